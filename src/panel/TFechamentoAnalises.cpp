// Closing and reopening the transmitted analyses.

#include "TFechamentoAnalises.h"

#include "StatusPainel.h"

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoIdentificadorDec.h>
#include <platform/ServicoDialogos.h>
#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <utility>

namespace {

// Closes or reopens the analyses of a list of taxpayers, one at a time. For each CPF, Executar
// finds the declaration file through FLocalizador, loads it, looks for a transmitted receipt and
// then updates the taxpayer's row for the year. A problem with one taxpayer is added to the
// collected messages and the walk continues. Cancelling is checked between taxpayers and has to be
// confirmed.
const QString CRLF = QStringLiteral("\r\n");

void Acrescentar(QString& erro, const QString& msg)
{
    if (!erro.isEmpty())
        erro += CRLF;
    erro += msg;
}

// Empty text gives false, so callers need no separate test for it.
bool SoDigitos(const QString& t)
{
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !t.isEmpty();
}

}   // namespace

TFechamentoAnalises::TFechamentoAnalises(const TExercicio& exercicio, QString ano,
                                         TLocalizador localizador)
    : FExercicio(exercicio), FAno(std::move(ano)), FLocalizador(std::move(localizador))
{
    if (!FLocalizador) {
        // The exercise is captured by value, so the stored function does not depend on the
        // caller's object staying alive.
        FLocalizador = [exercicio](const QString& cpf) {
            TContribuinte c(exercicio);
            return c.CaminhoXMLDeclaracao(cpf, true);
        };
    }
}

bool TFechamentoAnalises::Transmitida(const QString& recibo)
{
    const QString t = recibo.trimmed();
    if (!SoDigitos(t))
        return false;
    // The digits are examined as text, so a long receipt cannot overflow a number type: "0012"
    // counts as transmitted, "0000" does not.
    for (const QChar c : t) {
        if (c != QLatin1Char('0'))
            return true;
    }
    return false;
}

TResultadoFechamento TFechamentoAnalises::Executar(const QStringList& cpfs, bool reabrir,
                                                   IProgressoFechamento& progresso)
{
    TResultadoFechamento r;
    const QString pergunta =
        reabrir ? QStringLiteral("Confirma abertura de todas as análises transmitidas?")
                : QStringLiteral("Confirma fechamento de todas as análises transmitidas?");
    // Refusing returns the untouched result: FOk true, FCancelado false and no CPF in FAlterados.
    if (!PerguntarSimNao(pergunta))
        return r;
    if (!reabrir) {
        MostrarInformacao(
            QStringLiteral("Para os contribuintes sem tabela de preço atribuída, não "
                           "será efetuado o fechamento."),
            QStringLiteral("Aviso"));
    }
    const QString etapa = reabrir ? QStringLiteral("Abrindo análise de caixa")
                                  : QStringLiteral("Fechando análise de caixa");
    progresso.DefinirTotal(int(cpfs.size()));
    TDeclaracao declaracao;
    for (int i = 0; i < cpfs.size(); ++i) {
        progresso.DefinirMensagens(QString(), QString());
        progresso.DefinirPasso(i);
        progresso.DefinirTexto(QStringLiteral("Verificando contribuiente -"));
        const QString cpf = cpfs.at(i).trimmed();
        if (SoDigitos(cpf)) {
            progresso.DefinirMensagens(cpf, QStringLiteral("Lendo análise de caixa"));
            // One TDeclaracao serves the whole loop. It is cleared even when no file is found, or
            // the previous taxpayer's receipt would decide for this one.
            declaracao.LimparDados();
            const QString arquivo = FLocalizador(cpf);
            if (!arquivo.isEmpty())
                declaracao.CarregarXml(arquivo, true);
            TContribuinte contribuinte(FExercicio);
            if (!contribuinte.LerContribuinte(cpf)) {
                // An unregistered CPF adds a message but leaves FOk true, since that flag reports
                // failed updates.
                Acrescentar(r.FErro, QStringLiteral("Contribuinte não cadastrado: ") + cpf);
            } else {
                progresso.DefinirMensagens(cpf, QStringLiteral("Verificando análise de caixa"));
                // A receipt in either place is enough, the summary's or the identification's.
                const bool transmitida =
                    Transmitida(
                        declaracao.Resumo().IdentificadorDeclaracao().FNumReciboTransmitido)
                    || Transmitida(declaracao.Identificador().FNumReciboTransmitido);
                // The price table matters only for closing; reopening goes ahead without one.
                const bool qualifica = reabrir || contribuinte.FIdTabelaPreco > 0;
                if (qualifica && transmitida) {
                    progresso.DefinirMensagens(cpf, etapa);
                    auto feito = registro::ExecutarEmTransacao(
                        registro::ConexaoRegistro(FExercicio),
                        QStringLiteral("UPDATE Contribuinte SET Fechado = ?, StatusDeclaracao = ?"
                                       " WHERE Cpf = ? AND AnoDeclaracao = ?"),
                        {reabrir ? 0 : 1, reabrir ? painel::EM_ANDAMENTO : painel::FINALIZADA, cpf,
                         FAno});
                    if (feito) {
                        // Zero rows means the CPF has no row for FAno; it is then neither listed
                        // as changed nor reported as an error.
                        if (feito.Valor() > 0)
                            r.FAlterados << cpf;
                    } else {
                        r.FOk = false;
                        Acrescentar(r.FErro, feito.Erro());
                    }
                }
            }
        }
        // The test comes after the taxpayer's update, so a confirmed cancel keeps what was already
        // written, and r still lists those CPFs.
        if (progresso.Cancelado()) {
            if (PerguntarSimNao(QStringLiteral(
                    "Confirma cancelamento do processo de fechamento das análises?"))) {
                progresso.Concluir();
                MostrarInformacao(QStringLiteral("Processo cancelado!"));
                r.FCancelado = true;
                return r;
            }
            // Without this the same request would raise the question again after the next
            // taxpayer.
            progresso.LimparCancelamento();
        }
    }
    progresso.DefinirPasso(int(cpfs.size()));
    progresso.Concluir();
    MostrarInformacao(reabrir ? QStringLiteral("Processo de abertura realizado com sucesso!")
                              : QStringLiteral("Processo de fechamento realizado com sucesso!"));
    return r;
}
