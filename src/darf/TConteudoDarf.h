#pragma once
// What one DARF slip shows, box by box, whatever the layout: the texts and the amounts that are
// printed (an amount left unset is not printed).

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QString>

#include <optional>

class TDarf;
class TDeclaracao;
struct TDarfOutro;
struct TQuotaDarf;

struct TConteudoDarf
{
    bool FOutro = false;           // an other DARF (its own layout rules), not a quota
    QString FNome;                 // box 01
    QString FTelefone;             // box 01
    QString FPeriodo;              // box 02
    QString FCpf;                  // box 03
    QString FCodigoReceita;        // box 04
    QString FReferencia;           // box 05 (other DARFs)
    QString FVencimento;           // box 06
    Valor FPrincipal;              // box 07
    std::optional<Valor> FMulta;   // box 08
    std::optional<Valor> FJuros;   // box 09
    std::optional<Valor> FTotal;   // box 10
    QString FObservacao;           // quota description or the DARF's observation
    QString FValidade;             // "Cálculos válidos para pagto até: ..." (other DARFs)

    // A quota slip: name, phone and CPF as given, the revenue code of the parameters; the
    // interest only when printed and above zero, the total only when printed.
    static TConteudoDarf DeQuota(const QString& nome, const QString& telefone, const QString& cpf,
                                 const TQuotaDarf& quota, const TDarf& darf,
                                 const QString& periodo, bool imprimeJuros, bool imprimeTotal);
    // The same with name, phone and CPF of the declaration.
    static TConteudoDarf DeQuota(const TDeclaracao& declaracao, const TQuotaDarf& quota,
                                 const TDarf& darf, const QString& periodo, bool imprimeJuros,
                                 bool imprimeTotal);
    // An other DARF: the CPF punctuated, the texts as stored, the validity up to the last day
    // of `hoje`'s month (the program clock's today when not given). An amount that is not a
    // Brazilian number counts as zero (the principal then shows 0,00); fine, interest and total
    // are printed only when above zero.
    static TConteudoDarf DeOutro(const TDarfOutro& darf, const QString& nome,
                                 const QString& telefone, const QDate& hoje = QDate());

    // "ddd.ddd.ddd-dd" from the CPF's characters in place (punctuation removed first).
    static QString CpfPontuado(const QString& cpf);
    // The last day of the date's month, "dd/mm/yyyy".
    static QString UltimoDiaDoMes(const QDate& data);
};
