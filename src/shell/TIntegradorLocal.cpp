// The exchange of declarations and statuses with the local integrator.

#include "TIntegradorLocal.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <network/RequisicaoHttp.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Sends last year's declarations to the integrator in one JSON array and later reads its answers
// from one file per CPF. The Status column of RetornoFiscor links the two halves: EnviarJson sets
// 1 on the rows it is about to send, and ReceberJson looks only at rows with 1, moving them to 2
// on success or back to 0. Changes to that table go through Alterar, one transaction each. Both
// halves collect trace lines in FRastro, which GravarRastro writes out and empties.
const QString ROTINA = QStringLiteral("IntegradorLocal");
const QString MSG_CONEXAO = QStringLiteral(
    "Foi identificado problema de conexão com o integrador. Por favor verifique se o mesmo esta "
    "instalado e os serviços estão ativos.");

// Guards the CPFs that become part of a file path. An empty text fails and so does "123.456", but
// the length is not checked.
bool SoDigitos(const QString& texto)
{
    static const QRegularExpression onze(QStringLiteral("^[0-9]+$"));
    return onze.match(texto).hasMatch();
}

// A JSON string, quoted and escaped.
QString Json(const QString& texto)
{
    // The text is wrapped in a one-element array so that QJsonDocument does the escaping, then the
    // two brackets are cut off: ["a"] becomes "a" with its quotes kept.
    const QByteArray a = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString Hoje()
{
    return AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}   // namespace

// True means the statement ran and was committed, not that a row matched: an UPDATE that finds no
// row also gives true. The values are bound in the order of the question marks. A failed open or
// statement is logged here, so callers need not log it again.
bool TIntegradorLocal::Alterar(const QString& sql, const QVariantList& valores) const
{
    auto banco = FExercicio.AbrirBanco();
    if (!banco) {
        RegistrarLog(ROTINA, QStringLiteral("RetornoFiscor"), banco.Erro());
        return false;
    }
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return false;
    QSqlQuery q(banco.Valor());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        RegistrarLog(ROTINA, QStringLiteral("RetornoFiscor"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return false;
    }
    return t.Confirmar().Ok();
}

TIntegradorLocal::TIntegradorLocal(const TExercicio& exercicio, IIntegradorLocal& transporte)
    : FExercicio(exercicio), FTransporte(transporte)
{}

// Example: "A" gives the bytes 41 00, then the closing 00 00, which encode as "QQAAAA==". "A"
// followed by a line break gives the same, since the trimmed length is 1.
QString TIntegradorLocal::ConvertByteArrey(const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    const QString parte = texto.left(texto.trimmed().size());
    QByteArray bytes;
    bytes.reserve((parte.size() + 1) * 2);
    for (QChar c : parte) {
        // Low byte first, then high byte, whatever the byte order of the machine.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    return QString::fromLatin1(bytes.toBase64());
}

// Runs before the transport is called, because the body carries whole declarations. With https a
// non-empty host is enough; the checks on the host below apply to plain http.
bool TIntegradorLocal::EnderecoPermitido(const QUrl& endereco)
{
    const QString esquema = endereco.scheme().toLower();
    if (esquema == QStringLiteral("https"))
        return !endereco.host().isEmpty();
    if (esquema != QStringLiteral("http"))
        return !esquema.isEmpty();   // the transport refuses it as an unknown protocol
    const QString host = endereco.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name other than localhost gives a null address here and is refused. It is not looked
    // up, so a local machine reached over http must be given by its IP number.
    const QHostAddress ip(host);
    if (ip.isNull())
        return false;
    if (ip.isLoopback())
        return true;
    // The /12 range covers second numbers 16 to 31, so 172.20.x.x passes and 172.32.x.x does not.
    for (const char* rede : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16"}) {
        if (ip.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(rede))))
            return true;
    }
    return false;
}

QString TIntegradorLocal::CaminhoLogEnvio(const TExercicio& exercicio)
{
    return JuntarCaminho({RaizInstalacao(), exercicio.Exercicio(), QStringLiteral("log.txt")});
}

QString TIntegradorLocal::CaminhoLogRetorno(const TExercicio& exercicio)
{
    return JuntarCaminho({RaizInstalacao(), exercicio.Exercicio(), QStringLiteral("log2.txt")});
}

// The CPF goes into the file name as it is, so the caller must have checked it with SoDigitos
// first, as ReceberJson does.
QString TIntegradorLocal::CaminhoStatus(const TExercicio& exercicio, const QString& cpf)
{
    return ResolverCaminho(JuntarCaminho({exercicio.Pasta(), QStringLiteral("dados/retornostatus"),
                                          cpf + QStringLiteral(".json")}));
}

// A failed write is only logged and does not stop the exchange. The lines are dropped either way,
// so the next exchange starts with an empty trace.
void TIntegradorLocal::GravarRastro(const QString& arquivo)
{
    const ResultadoSimples gravacao = GravarArquivoAtomico(
        arquivo, (FRastro.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!gravacao)
        RegistrarLog(ROTINA, QStringLiteral("Rastro"), gravacao.Erro());
    FRastro.clear();
}

// Each CPF has its own transaction, so one failure leaves the others reset. There is no year in
// the condition: all rows of the CPF go to 0.
void TIntegradorLocal::ZerarStatus(const QStringList& cpfs)
{
    for (const QString& cpf : cpfs)
        Alterar(QStringLiteral("UPDATE RetornoFiscor SET Status = 0 WHERE CPF = ?"), {cpf});
}

// Works in two passes: the first decides from the table which CPFs go out and marks them, the
// second reads their files and builds the array. An error in either pass leaves a text in erro,
// which keeps the post from happening and is turned into a message at the end.
QStringList TIntegradorLocal::EnviarJson(const QStringList& cpfs, const QString& modo,
                                         const QString& endereco)
{
    QStringList mensagens;
    QString erro;
    bool inseguro = false;
    IIntegradorLocal::EFalha falha = IIntegradorLocal::EFalha::Nenhuma;
    QStringList enviados;
    const QString anoExerB = FExercicio.ExercicioAnterior(1);
    const QString pastaAnterior = GetIrpfPath(FExercicio.AnoTrabalho(), anoExerB, false);
    // The folder lookup can answer with an empty text or with the "not found" folder, so both are
    // ruled out before the folder is checked for the program itself.
    const bool instalado = !pastaAnterior.isEmpty()
                           && pastaAnterior != DiretorioIrpfNaoEncontrado()
                           && PastaTemProgramaIrpf(pastaAnterior, anoExerB);
    // In any other mode, or without the previous year's program, nothing is sent and the list of
    // messages comes back empty; the trace is still written.
    if (instalado && modo.toUpper() == QStringLiteral("NEXO")) {
        Rastrear(QStringLiteral("IRPF Instalado"));
        QStringList aEnviar;
        for (const QString& bruto : cpfs) {
            const QString cpf = bruto.trimmed();
            Rastrear(cpf);
            if (cpf.isEmpty())
                continue;
            if (!SoDigitos(cpf)) {
                Rastrear(QStringLiteral("ExisteCaracter"));
                continue;
            }
            // Tested before the table is touched, so a CPF without a declaration file does not get
            // a row or a new status.
            if (BuscaDiretorioXML(FExercicio.AnoTrabalho(), anoExerB, cpf, false).isEmpty()) {
                Rastrear(QStringLiteral("Não achou a declaração do ano passado "));
                continue;
            }
            auto banco = FExercicio.AbrirBanco();
            if (!banco) {
                erro = banco.Erro();
                break;
            }
            QSqlQuery q(banco.Valor());
            q.prepare(QStringLiteral("SELECT Status FROM RetornoFiscor WHERE CPF = ? AND "
                                     "AnoExercicio = ?"));
            q.addBindValue(cpf);
            q.addBindValue(FExercicio.AnoBase());
            if (!q.exec()) {
                erro = Tdm::MensagemErro(q.lastError(), banco.Valor());
                break;
            }
            // The status decides what happens. No row: one is inserted with 1 and the CPF is sent.
            // Status 0: it becomes 1 and the CPF is sent. Another value, such as 1 or 2: it
            // returns to 0 and the CPF is not sent in this call, so a following call would send
            // it. A CPF joins the list only if its change was committed.
            if (!q.next()) {
                if (Alterar(QStringLiteral("INSERT INTO RetornoFiscor (Protocolo, CPF, Status, "
                                           "AnoExercicio, data) VALUES ('', ?, 1, ?, ?)"),
                            {cpf, FExercicio.AnoBase(), Hoje()}))
                    aEnviar << cpf;
            } else if (q.value(0).toInt() != 0) {
                Alterar(QStringLiteral("UPDATE RetornoFiscor SET Status = 0 WHERE CPF = ?"),
                        {cpf});
            } else if (Alterar(QStringLiteral("UPDATE RetornoFiscor SET Status = 1 WHERE CPF = ? "
                                              "AND AnoExercicio = ?"),
                               {cpf, FExercicio.AnoBase()})) {
                aEnviar << cpf;
            }
        }

        QStringList itens;
        for (const QString& cpf : std::as_const(aEnviar)) {
            Rastrear(QStringLiteral("envia json"));
            QFile f(BuscaDiretorioXML(FExercicio.AnoTrabalho(), anoExerB, cpf, false));
            // The loop goes on to the other CPFs, but the text left in erro holds back the whole
            // batch, not just this declaration.
            if (!f.open(QIODevice::ReadOnly)) {
                erro = QStringLiteral("Não foi possível ler a declaração de ") + cpf;
                Rastrear(erro);
                continue;
            }
            const QString xml = QString::fromUtf8(f.readAll());
            // enviados and itens must grow together, because the reply is matched to the CPFs by
            // position.
            enviados << cpf;
            // Both years go one back: an AnoBase() of "2024" is sent as 2023, and an Ano() of 2025
            // as 2024. Filling %1 first is harmless to the later arguments, since Base64 text has
            // no percent sign for them to replace.
            itens << QStringLiteral(
                         "{\"protocol\":\"\",\"offer\":\"0d373ccd-7f36-0b17-890c-821067bfcced\","
                         "\"grouper\":\"\",\"system\":\"1f23a33b-3a82-0de1-702a-cd9bc5ad000e\","
                         "\"data\":%1,\"properties\":{\"anoBase\":%2,\"anoExercicio\":%3,"
                         "\"cpfContribuinte\":%4}}")
                         .arg(Json(ConvertByteArrey(xml)))
                         .arg(FExercicio.AnoBase().toInt() - 1)
                         .arg(FExercicio.Ano() - 1)
                         .arg(Json(cpf));
            Rastrear(
                QStringLiteral("CPF %1: declaração de %2 caracteres").arg(cpf).arg(xml.size()));
        }
        if (!itens.isEmpty() && erro.isEmpty()) {
            const QByteArray corpo =
                (QLatin1Char('[') + itens.join(QLatin1Char(',')) + QLatin1Char(']')).toUtf8();
            const QUrl url(endereco.trimmed() + QStringLiteral("/Post"));
            Rastrear(QStringLiteral("Envio de %1 declarações, %2 bytes, para %3")
                         .arg(itens.size())
                         .arg(corpo.size())
                         .arg(RequisicaoHttp::Descrever(url)));
            if (!endereco.trimmed().isEmpty()) {
                IIntegradorLocal::TResposta resposta;
                // This refusal leaves falha at Nenhuma, so a flag of its own is needed for the
                // message choice below to show the text unchanged.
                if (!EnderecoPermitido(url)) {
                    inseguro = true;
                    erro = QStringLiteral("O endereço do integrador não é seguro: use https ou "
                                          "um endereço da rede local.");
                } else {
                    resposta = FTransporte.Enviar(url, corpo);
                    erro = resposta.FErro;
                    falha = resposta.FFalha;
                }
                if (!resposta.FCorpo.trimmed().isEmpty()) {
                    Rastrear(QStringLiteral("Resposta de %1 bytes").arg(resposta.FCorpo.size()));
                    // A reply that is not a JSON array gives an empty list here, so the loop does
                    // not run and no protocol is stored.
                    const QJsonArray lista = QJsonDocument::fromJson(resposta.FCorpo).array();
                    for (int i = 0; i < lista.size(); ++i) {
                        const QJsonObject o = lista.at(i).toObject();
                        const QJsonValue sucesso = o.value(QStringLiteral("Success"));
                        // Success may come as a JSON boolean or as text. Both false and "false"
                        // mean failure; a missing field reads as an empty text and counts as
                        // success.
                        const bool falhou = sucesso.isBool()
                                                ? !sucesso.toBool()
                                                : sucesso.toString() == QStringLiteral("false");
                        // The bound on i matters when the reply has more items than were sent.
                        if (!falhou && i < enviados.size()) {
                            Alterar(
                                QStringLiteral("UPDATE RetornoFiscor SET Protocolo = ?, data = ? "
                                               "WHERE CPF = ? AND AnoExercicio = ?"),
                                {o.value(QStringLiteral("Protocol")).toString(), Hoje(),
                                 enviados.at(i), FExercicio.AnoBase()});
                        } else if (falhou) {
                            // With several failed items the last message replaces the earlier
                            // ones.
                            erro = o.value(QStringLiteral("ErrorMessage")).toString();
                        }
                    }
                    mensagens << QStringLiteral("Dados enviados com sucesso para o Fiscor Nexo");
                }
                if (!erro.isEmpty())
                    Rastrear(QStringLiteral("Erro: ") + erro);
            }
        }
    }
    // The order matters: the refused address comes first, then the exact text for a user who is
    // not logged in, then the failures that hint at a stopped service. So "HTTP 503" is shown with
    // the connection advice, while "HTTP 404" ends in the general request to send again.
    if (!erro.isEmpty()) {
        if (inseguro)
            mensagens << erro;
        else if (erro == QStringLiteral("Nenhum usuário logado no sistema."))
            mensagens << QStringLiteral(
                "Você nao esta logado no portal, por favor faça o login. ");
        else if (falha == IIntegradorLocal::EFalha::Recusada
                 || falha == IIntegradorLocal::EFalha::ErroServidor
                 || falha == IIntegradorLocal::EFalha::ProtocoloDesconhecido)
            mensagens << erro + QLatin1Char('\r') + MSG_CONEXAO;
        else
            mensagens << QStringLiteral("Não foi possivel enviar os dados para o Fiscor Nexo, por "
                                        "favor envie os dados novamente");
        // Back to 0, so that the next call sends these CPFs instead of only switching them off.
        // One failed item resets the whole batch, including those whose protocol was stored.
        ZerarStatus(enviados);
    }
    GravarRastro(CaminhoLogEnvio(FExercicio));
    return mensagens;
}

// Handles the rows one by one, so a missing or unreadable file for one CPF does not hold up the
// rest. With no waiting rows it returns early and leaves the trace file untouched.
void TIntegradorLocal::ReceberJson()
{
    auto banco = FExercicio.AbrirBanco();
    if (!banco) {
        RegistrarLog(ROTINA, QStringLiteral("ReceberJson"), banco.Erro());
        return;
    }
    // The CPFs are copied out and the query ends with its block, so no read cursor is open while
    // Alterar changes the same table.
    QStringList cpfs;
    {
        QSqlQuery q(banco.Valor());
        q.prepare(QStringLiteral("SELECT CPF FROM RetornoFiscor WHERE Status = 1 AND "
                                 "AnoExercicio = ?"));
        q.addBindValue(FExercicio.AnoBase());
        if (!q.exec()) {
            RegistrarLog(ROTINA, QStringLiteral("ReceberJson"),
                         Tdm::MensagemErro(q.lastError(), banco.Valor()));
            return;
        }
        while (q.next())
            cpfs << q.value(0).toString();
    }
    if (cpfs.isEmpty())
        return;
    for (const QString& cpf : std::as_const(cpfs)) {
        if (!SoDigitos(cpf))
            continue;   // never a path from a CPF that is not digits
        const QString arquivo = CaminhoStatus(FExercicio, cpf);
        QFile f(arquivo);
        // No file that can be opened means no answer yet: the row keeps status 1 and is looked at
        // again on the next call.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The file is read as Latin-1 and converted because QJsonDocument accepts only UTF-8: the
        // single byte E9 for "é" becomes C3 A9.
        const QByteArray texto = QString::fromLatin1(f.readAll()).toUtf8();
        // Closed before the removal below, since Windows does not delete a file that is still open
        // this way.
        f.close();
        const QJsonDocument doc = QJsonDocument::fromJson(texto);
        // An unreadable file is kept and its row stays at 1, so it is tried again next time.
        if (!doc.isObject()) {
            Rastrear(cpf + QStringLiteral(" arquivo de status ilegível"));
            continue;
        }
        const QJsonObject o = doc.object();
        const QJsonValue ano = o.value(QStringLiteral("AnoExercicio"));
        // The year may be a number or a text: 2024 and "2024" both give "2024" for the comparison.
        const QString anoTexto = ano.isDouble() ? QString::number(ano.toInt()) : ano.toString();
        // Only the number 1 counts as success. A missing Status, or the text "1", reads as 0 and
        // takes the other branch.
        if (o.value(QStringLiteral("Status")).toInt() == 1) {
            // The year comes from the file, not from the exercise, and the row must still be at 1;
            // a row switched off in the meantime is left alone.
            Alterar(QStringLiteral("UPDATE RetornoFiscor SET Status = 2 WHERE CPF = ? AND "
                                   "AnoExercicio = ? AND Status = 1"),
                    {cpf, anoTexto});
            Rastrear(cpf + QStringLiteral("Salvado com sucesso"));
        } else {
            Alterar(QStringLiteral("UPDATE RetornoFiscor SET Status = 0 WHERE CPF = ? AND "
                                   "AnoExercicio = ? AND Status = 1"),
                    {cpf, anoTexto});
            Rastrear(cpf + QStringLiteral("erro"));
        }
        // An answered file has to go, or it would be taken as the answer to a later sending of the
        // same CPF. A failed removal is only logged.
        if (!QFile::remove(arquivo))
            RegistrarLog(ROTINA, QStringLiteral("ReceberJson"),
                         QStringLiteral("Não foi possível apagar ") + arquivo);
    }
    GravarRastro(CaminhoLogRetorno(FExercicio));
}
