/*
 * Merges the status answers of the online service into the Contribuinte table, ranking each text
 * by its place in a fixed ladder. A merge selects the pending CPFs into a list, asks the service
 * once for the whole list, then compares each accepted answer with the stored text and writes row
 * by row. It works on a second connection pointed at the registry's file and closes it at the end.
 * The marks set by hand go through the registry's own connection and do not consult the ladder.
 */
#include "TSituacaoRfb.h"

#include "BancoRegistro.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <platform/TServicosPrograma.h>

#include <data/Tdm.h>

#include <QSet>

#include <array>

namespace {

const QString kOrigem = QStringLiteral("SituacaoRFB");

// The index is the level, so the order is the rule of the merge: with "Cancelada" (7) stored, an
// answer "Em análise" (2) is behind and does not replace it. Moving an entry changes which answers
// win.
const std::array<const char16_t*, 10> kNiveis = {u"Transmitida",
                                                 u"Em Processamento",
                                                 u"Em análise",
                                                 u"Com pendência",
                                                 u"Retificada",
                                                 u"Tratamento manual",
                                                 u"Em fila de restituição",
                                                 u"Cancelada",
                                                 u"Processadas",
                                                 u"Creditada"};

// The second administration connection, pointed at the registry's database file.
Resultado<QSqlDatabase> ConexaoGeral(const TExercicio& exercicio)
{
    Tdm& dados = exercicio.Dados();
    const QString alvo = dados.CaminhoBanco(dados.ConexaoRegistro());
    // The path has to be right before Abrir; it is set again only when it differs from the
    // registry's file.
    if (dados.CaminhoBanco(EConexao::fdcGeral) != alvo)
        dados.DefinirCaminho(EConexao::fdcGeral, alvo);
    return dados.Abrir(EConexao::fdcGeral);
}

// Only these answers are merged: "Transmitida", "Creditada" and unknown texts are not.
bool StatusAceito(const QString& s)
{
    // The match is exact, accents and capitals included, so a text spelled otherwise counts as
    // unknown.
    static const QSet<QString> aceitos{
        QStringLiteral("Em Processamento"),  QStringLiteral("Em análise"),
        QStringLiteral("Com pendência"),     QStringLiteral("Retificada"),
        QStringLiteral("Tratamento manual"), QStringLiteral("Em fila de restituição"),
        QStringLiteral("Cancelada"),         QStringLiteral("Processadas")};
    return aceitos.contains(s);
}

// Logs a failure with its CPF and returns nothing, so one row that cannot be written does not stop
// the rest of the merge.
void Gravar(const Resultado<QSqlDatabase>& banco, const QString& sql, const QVariantList& valores,
            const QString& cpf)
{
    const auto r = registro::ExecutarEmTransacao(banco, sql, valores);
    if (!r)
        RegistrarLog(kOrigem, QStringLiteral("AtualizarSituacaRFBApi"),
                     QStringLiteral("Erro : CPF ") + cpf + QStringLiteral(": ") + r.Erro());
}

}   // namespace

int TSituacaoRfb::GetNivelStatus(const QString& status)
{
    for (std::size_t i = 0; i < kNiveis.size(); ++i)
        if (status == QString::fromUtf16(kNiveis[i]))
            return static_cast<int>(i);
    // An unknown text shares level 0 with "Transmitida", so a stored text outside the ladder never
    // holds back an accepted answer, whose level is at least 1.
    return 0;
}

QString TSituacaoRfb::GetStatusDeclaracao(int nivel)
{
    if (nivel < 0 || nivel >= static_cast<int>(kNiveis.size()))
        return {};
    return QString::fromUtf16(kNiveis[static_cast<std::size_t>(nivel)]);
}

bool TSituacaoRfb::CPFExisteNaLista(const std::vector<TRegistroSit_RFB>& lista, const QString& cpf)
{
    for (const TRegistroSit_RFB& r : lista)
        if (r.CPF == cpf)
            return true;
    return false;
}

// CPFs are compared as plain text, so both sides must use the same formatting. A CPF repeated in
// `cpfs` is repeated in the result.
QStringList TSituacaoRfb::ObterCPFsNaoEncontrados(const std::vector<TRegistroSit_RFB>& lista,
                                                  const QStringList& cpfs)
{
    QStringList faltam;
    for (const QString& c : cpfs)
        if (!CPFExisteNaLista(lista, c))
            faltam << c;
    return faltam;
}

void TSituacaoRfb::AtualizarSituacaRFBApi(const TExercicio& exercicio, const QString& cpf,
                                          int modo, QString* status)
{
    // Cleared before any early return, so the caller never reads a text left from an earlier call.
    if (status)
        status->clear();
    const std::shared_ptr<IConsultaSituacaoRfb> consulta =
        ServicosPrograma().Obter<IConsultaSituacaoRfb>();
    if (!consulta)
        return;
    {
        const auto banco = ConexaoGeral(exercicio);
        if (!banco) {
            RegistrarLog(kOrigem, QStringLiteral("AtualizarSituacaRFBApi"),
                         QStringLiteral("Erro : ") + banco.Erro());
            return;
        }
        // COALESCE lets a row with a NULL status through: NULL <> 'Processadas' is not true in SQL
        // and would drop it. A blank receipt number excludes the row.
        QString sql = QStringLiteral(
            "SELECT Cpf FROM Contribuinte WHERE COALESCE(StatusReceita, '') <> 'Processadas' "
            "AND TRIM(COALESCE(NumRecibo, '')) <> '' AND AnoDeclaracao = ?");
        // The values follow the order of the placeholders: the year first, then the optional CPF.
        QVariantList valores{exercicio.Exercicio()};
        if (!cpf.isEmpty()) {
            sql += QStringLiteral(" AND Cpf = ?");
            valores << cpf;
        }
        QStringList cpfs;
        {
            // The rows are copied to `cpfs` and the query ends with this inner block, so no read
            // is still open during the service call and the updates.
            auto q = registro::Executar(banco.Valor(), sql, valores);
            if (!q) {
                RegistrarLog(kOrigem, QStringLiteral("AtualizarSituacaRFBApi"),
                             QStringLiteral("Erro : ") + q.Erro());
                exercicio.Dados().Fechar(EConexao::fdcGeral);
                return;
            }
            while (q.Valor().next())
                cpfs << q.Valor().value(0).toString();
        }
        if (!cpfs.isEmpty()) {
            const auto resposta = consulta->SitucaoRFBCpfs(cpfs, exercicio.Exercicio());
            if (!resposta) {
                // Nothing is known about the asked taxpayers: every mark stays as it was.
                RegistrarLog(kOrigem, QStringLiteral("AtualizarSituacaRFBApi"),
                             QStringLiteral("Erro : ") + resposta.Erro());
            } else {
                const QString origem0 =
                    QStringLiteral("UPDATE Contribuinte SET StatusRfbOrigem = 0 WHERE Cpf = ?");
                for (const TRegistroSit_RFB& r : resposta.Valor()) {
                    // A skipped answer changes neither column. Its CPF still counts as answered,
                    // so the loop over missing CPFs below does not clear its mark either.
                    if (!StatusAceito(r.StatusEcac) || !cpfs.contains(r.CPF))
                        continue;
                    // Set before the levels are compared, so the caller gets the service's text
                    // even when the row keeps a more advanced one.
                    if (!cpf.isEmpty() && status)
                        *status = r.StatusEcac;
                    // Read afresh for each answer rather than taken from the first SELECT, so a
                    // second answer for the same CPF is measured against what the first one wrote.
                    const int guardado = GetNivelStatus(RetornaStatusRfbCPF(exercicio, r.CPF));
                    const int novo = GetNivelStatus(r.StatusEcac);
                    if (guardado > novo) {
                        // The stored status is ahead and stays; only the origin mark may be
                        // cleared. That happens for a single CPF when `modo` is not 0, and for the
                        // whole list when `modo` is 0. An equal level goes to the other branch,
                        // which writes the text again and sets the mark to 1.
                        if ((!cpf.isEmpty() && modo != 0) || (cpf.isEmpty() && modo == 0))
                            Gravar(banco, origem0, {r.CPF}, r.CPF);
                    } else {
                        Gravar(banco,
                               QStringLiteral("UPDATE Contribuinte SET StatusRfbOrigem = 1, "
                                              "StatusReceita = ? WHERE Cpf = ?"),
                               {r.StatusEcac, r.CPF}, r.CPF);
                    }
                }
                // CPFs that were asked for but not answered lose the origin mark whatever `modo`
                // is; their StatusReceita is kept.
                for (const QString& c : ObterCPFsNaoEncontrados(resposta.Valor(), cpfs))
                    Gravar(banco, origem0, {c}, c);
            }
        }
    }
    exercicio.Dados().Fechar(EConexao::fdcGeral);
}

// A connection or query failure also gives "", so the caller cannot tell it from an unregistered
// CPF. The connection is left open, as the merge calls this in its loop while still using it.
QString TSituacaoRfb::RetornaStatusRfbCPF(const TExercicio& exercicio, const QString& cpf)
{
    const auto banco = ConexaoGeral(exercicio);
    if (!banco)
        return {};
    auto q = registro::Executar(
        banco.Valor(), QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"),
        {cpf});
    return q && q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

// A failed query gives 0 as well, the same value as a cleared mark.
int TSituacaoRfb::RetornaIntegracaoRfbCPF(const TExercicio& exercicio, const QString& cpf)
{
    auto q = registro::ConsultarRegistro(
        exercicio, QStringLiteral("SELECT StatusRfbOrigem FROM Contribuinte WHERE Cpf = ?"),
        {cpf});
    return q && q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

ResultadoSimples TSituacaoRfb::EncerraIntegracaoPortalRFB(const TExercicio& exercicio,
                                                          const QString& cpf)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(exercicio),
        QStringLiteral("UPDATE Contribuinte SET StatusRfbOrigem = 0 WHERE Cpf = ?"), {cpf});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// Writes the text without comparing levels, so unlike the merge it can move a status backwards.
// StatusRfbOrigem is not touched.
ResultadoSimples TSituacaoRfb::MarcaStatusEnvioDeclaracao(const TExercicio& exercicio,
                                                          const QString& cpf,
                                                          const QString& status)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(exercicio),
        QStringLiteral("UPDATE Contribuinte SET StatusReceita = ? WHERE Cpf = ?"), {status, cpf});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

ResultadoSimples TSituacaoRfb::MarcaCartaEnviada(const TExercicio& exercicio, const QString& cpf)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(exercicio),
        QStringLiteral("UPDATE Contribuinte SET StatusEnvioCarta = 'Enviada' WHERE Cpf = ?"),
        {cpf});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}
