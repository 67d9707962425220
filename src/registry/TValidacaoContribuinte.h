#pragma once
// The checks of a taxpayer typed on the registry screen before it is inserted or changed, the
// reading of the group and price-table entries and the copy of the typed fields into the record.

#include <platform/Resultado.h>

#include <QDate>
#include <QString>

#include <functional>

class TContribuinte;

// The registry screen's fields as typed (the phones as the masks show them, the group and the
// price table as their combo entries).
struct TDadosFormContribuinte
{
    QString Cpf;
    QString Nome;
    QString Email;
    QString Telefone;
    QString Celular;
    QString Observacao;
    QString EntradaGrupo;
    QString EntradaTabela;
    QDate DataNascimento;
    QString LoginPortal;

    // The fields into the record: CPF trimmed, a phone mask left without digits as empty, the
    // group id and price-table id read from their entries, the birth date as "dd/mm/yyyy".
    void CopiarPara(TContribuinte& c) const;
    // An edit: only the fields that differ from `mostrados` (what the screen showed of the
    // record when the edit began) go into the record, as CopiarPara takes them; every other
    // field keeps the record's stored text, also one the field could not show whole (a phone
    // longer than its mask, a note longer than the field).
    void CopiarAlteradosPara(TContribuinte& c, const TDadosFormContribuinte& mostrados) const;
};

// The field a refused check sends the user back to.
enum class ECampoContribuinte
{
    Nenhum,
    Cpf,
    Nome,
    Email,
    TabelaPreco,
    Observacao,
    LoginPortal
};

class TValidacaoContribuinte
{
public:
    // Whether a CPF is registered already: its id found, "" when not (a failure counts as not
    // registered).
    using TPesquisaCpf = std::function<Resultado<QString>(const QString& cpf)>;

    // `hoje`: the date the birth date must precede; `pesquisa` asks the registry of the
    // screen's exercise.
    TValidacaoContribuinte(const QDate& hoje, TPesquisaCpf pesquisa);

    // What a text field may hold (its column's use).
    static constexpr int TAMANHO_TEXTO = 255;
    static constexpr int TAMANHO_LOGIN_PORTAL = 100;

    // A new taxpayer: CPF given, with right check digits and not registered, name given on one
    // line, a valid birth date before today, e-mail given in the form name@domain.tld, and no
    // text longer than its field (name, e-mail and notes 255, portal login 100); the first check
    // that fails is the answer.
    ResultadoSimples ValidarInclusao(const TDadosFormContribuinte& dados);
    // A change: a price table is asked for when the year has tables to choose from; each field
    // the user changed from `mostrados` (what the screen showed when the edit began) meets the
    // inclusion's checks of that field (an e-mail left empty is accepted).
    ResultadoSimples ValidarAlteracao(const TDadosFormContribuinte& dados, bool haTabelas,
                                      const TDadosFormContribuinte* mostrados = nullptr);
    // The field of the last refusal (Nenhum after a success).
    ECampoContribuinte Campo() const { return FCampo; }

    // The text before the first "-" of a combo entry, trimmed.
    static QString ObterGrupoId(const QString& entrada);
    // The digits before the first "-" of a price-table entry as a number, 0 when none.
    static qint64 PegaCodigoTabela(const QString& entrada);
    // An address of the form name@domain.tld.
    static bool EmailValido(const QString& email);
    // A phone typed in part: more than one digit and fewer than `digitos`.
    static bool TelefoneIncompleto(const QString& texto, int digitos);

    // The entry of the price-table combo that means "no table".
    static const QString SEM_TABELA;

private:
    ResultadoSimples Recusar(const QString& mensagem, ECampoContribuinte campo);
    // The checks of the typed texts and the birth date; `mudou` tells which fields to check.
    ResultadoSimples ValidarCampos(const TDadosFormContribuinte& dados,
                                   const TDadosFormContribuinte* mostrados, bool inclusao);

    QDate FHoje;
    TPesquisaCpf FPesquisa;
    ECampoContribuinte FCampo = ECampoContribuinte::Nenhum;
};
