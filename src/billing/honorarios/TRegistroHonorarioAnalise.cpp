// The fee record of a base year as the analysis screen keeps it.

#include "TRegistroHonorarioAnalise.h"

#include "THonorario.h"
#include "TPreco.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <data/TExercicio.h>
#include <registry/TContribuinte.h>

#include <QDateTime>

// Writes a taxpayer's fee for the year before the given exercise and answers what was done. The
// search by CPF and base year decides the path: id 0 leads to a new record, another id to a
// rewrite of the record found. A new record also takes the price group of the taxpayer's table,
// when one can be read. A paid record must first pass the comparison with the screen's fee and
// then the user's question; both come before the fields are changed, so Mantido means nothing was
// written.
Resultado<TRegistroHonorarioAnalise::EAcao>
TRegistroHonorarioAnalise::Gerar(const TExercicio& exercicio, const QString& cpf,
                                 const QString& nome, const QString& anoExercicio,
                                 const QString& valorTotal, const QString& valorHonorario,
                                 const std::function<bool(const QString&)>& perguntar)
{
    // The base year is the exercise minus one: "2024" gives "2023".
    const QString anoBase = QString::number(anoExercicio.toInt() - 1);
    const Valor novo = ConverteString(valorTotal);
    // A fee is never negative: such a value is refused and nothing is written.
    if (novo.EhNegativo())
        return Resultado<EAcao>::Falha(
            QStringLiteral("O honorário de %1 não pode ser negativo: %2.")
                .arg(cpf, valorTotal.trimmed()));
    THonorario h;
    const qint64 id = h.PesquisaCpfAnoBase(exercicio, cpf, anoBase);
    const QDateTime agora = AgoraLocal();
    if (id == 0) {
        THonorario r;
        r.Data = agora.date();
        r.Hora = agora.time();
        r.Status = 0;
        r.Cpf = cpf;
        // A blank name is replaced by the CPF on insertion; a rewrite keeps the stored name
        // instead.
        r.Nome = nome.trimmed().isEmpty() ? cpf : nome;
        r.ValorHonorario = novo;
        r.AnoBase = anoBase;
        TContribuinte c(exercicio);
        const Resultado<QString> contribuinte = c.PesquisarCpf(cpf);
        if (!contribuinte)
            return Resultado<EAcao>::Falha(contribuinte.Erro());
        TPreco preco(exercicio);
        // An empty answer means the CPF has no registered taxpayer. Then, or when no price record
        // is found, the fee is still inserted and its price group keeps the default.
        if (!contribuinte.Valor().isEmpty()
            && preco.LerContribuinte(anoBase, contribuinte.Valor().toLongLong()))
            r.PrecogrupoContribId = preco.PrecoGrupoContribId();
        const ResultadoSimples ok = r.Incluir(exercicio);
        if (!ok)
            return Resultado<EAcao>::Falha(ok.Erro());
        return EAcao::Inserido;
    }
    if (h.Baixada()) {
        // The stored fee is compared with the screen's fee, not with the total about to be
        // written.
        if (h.ValorHonorario == ConverteString(valorHonorario))
            return EAcao::Mantido;
        const QString pergunta =
            QStringLiteral("Honorário já pago em ")
            + h.Pagto_data.toString(QStringLiteral("dd/MM/yyyy"))
            + QStringLiteral(" com valor de R$ ")
            + FormatoN(h.Pagto_valor, 0, 2, Arredonda::MeioParaCima)
            + QStringLiteral(". Deseja atualizar os dados do recibo e cancelar a baixa de "
                             "pagamento?");
        // Without a callback there is nobody to consent, so the payment stays.
        if (!perguntar || !perguntar(pergunta))
            return EAcao::Mantido;
    }
    h.Data = agora.date();
    h.Hora = agora.time();
    h.Status = 0;
    h.Cpf = cpf;
    if (!nome.trimmed().isEmpty())
        h.Nome = nome;
    h.ValorHonorario = novo;
    // Payment date and value are cleared together with the new fee, so the old payment does not
    // stay beside a changed value.
    h.Pagto_data = QDate();
    h.Pagto_valor = Valor();
    const Resultado<int> r = h.Alterar(exercicio, id);
    if (!r)
        return Resultado<EAcao>::Falha(r.Erro());
    return EAcao::Reescrito;
}
