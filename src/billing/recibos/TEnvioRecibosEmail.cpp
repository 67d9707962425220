// The e-mail of fee receipts.

#include "TEnvioRecibosEmail.h"

#include "TEmissaoRecibos.h"

#include <common/ArquivoZip.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/ModelosDocumento.h>
#include <common/RotinasTexto.h>
#include <controls/TelasEmail.h>
#include <platform/Cp1252.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

// Mails fee receipts that already exist as PDFs, one message per chosen taxpayer, and creates the
// message template when it is absent. Enviar drives the run: it makes sure the template exists,
// counts the rows it will visit, then for each of them fills the body, finds the PDF, optionally
// zips it and hands everything to the FEnviar function. Trouble with the template or an attachment
// ends the run through one shared failure path, while a refusal by the sender is recorded and the
// loop goes on. The template is written and read through the same path and the same encoding, so
// those two sides must change together.
const QString TEnvioRecibosEmail::ASSUNTO_PADRAO = QStringLiteral(
    "Recibo da Elaboração da Declaração do Imposto de Renda do Exercício 9998 - Ano Base 9997");
const QString TEnvioRecibosEmail::MSG_ERRO =
    QStringLiteral("Ocorreu um erro ao enviar os emails. Verifique o arquivo de LOG.");

namespace {

const QString TELA = QStringLiteral("frmFaturamentoRecibo");

}   // namespace

TEnvioRecibosEmail::TEnvioRecibosEmail(const TExercicio& exercicio, TEnviar enviar)
    : FExercicio(exercicio), FEnviar(std::move(enviar))
{}

QString TEnvioRecibosEmail::Assunto(const TExercicio& exercicio)
{
    QString a = ASSUNTO_PADRAO;
    // For exercise 2025 with base year 2024 the title ends in "Exercício 2025 - Ano Base 2024".
    // The two marker years must stay in ASSUNTO_PADRAO, or the text goes out without the real
    // years.
    a.replace(QStringLiteral("9998"), exercicio.Exercicio(), Qt::CaseInsensitive);
    a.replace(QStringLiteral("9997"), exercicio.AnoBase(), Qt::CaseInsensitive);
    return a;
}

QString TEnvioRecibosEmail::ArquivoModelo()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/EmailRecibo.htm"));
}

ResultadoSimples TEnvioRecibosEmail::GerarHTMLRecibo()
{
    const QString vazio = QStringLiteral("<p>&nbsp;</p>");
    // The $ANO_BASE, $ANO_EXERCICIO and $EMITENTE marks are stored literally, since the template
    // serves every taxpayer and exercise; they are replaced only in the body that Enviar builds in
    // memory.
    const QStringList linhas = {
        QStringLiteral("<html><head><title>EmailRecibo.htm</title></head>"),
        QStringLiteral("<body><br><br>"),
        QStringLiteral("<p style=\"font-family: serif; margin: 12px; font-size: 12pt;\">Prezado "
                       "cliente,</p>"),
        QStringLiteral("<div>&nbsp;</div>") + vazio + QStringLiteral("<br>"),
        QStringLiteral("<p style=\"font-family:serif; margin: 8px; font-size: 12pt;\">Estamos "
                       "enviando anexo o Recibo referente a sua Elaboração da Declaração de "
                       "Imposto de Renda - Pessoa Física, Ano-Calendário $ANO_BASE, Exercício "
                       "$ANO_EXERCICIO.</p>"),
        vazio + QStringLiteral("<br><br><br><br><br>"),
        QStringLiteral("<p style=\"font-family: serif; margin: 5px; font-size: "
                       "12pt;\">Atenciosamente,</p>"),
        QStringLiteral("<p style=\"font-family: serif; margin: 5px; font-size: "
                       "12pt;\">$EMITENTE</p>"),
        vazio + QStringLiteral("<br><br><br>"),
        QStringLiteral("<p style=\"font-size: 8pt;\">Tarvel Fiscor</p>"),
        QStringLiteral("<br>"),
        QStringLiteral("<p style=\"font-size: 12pt;\">Esta mensagem e quaisquer arquivos "
                       "transmitidos com ela foram direcionados somente aos destinatários "
                       "relacionados e podem conter informações confidenciais. Caso tenha "
                       "recebido este e-mail por engano,\rpor favor comunique o remetente "
                       "imediatamente e a seguir apague a mensagem.</p>"),
        QStringLiteral("<p style=\"color: red; font-size: 7pt;\">Antes de imprimir pense no seu "
                       "compromisso com o meio ambiente, se possível leia somente na tela.</p>"),
    };
    const QString arquivo = ArquivoModelo();
    // QSaveFile does not create folders, so a missing Modelos folder would make the open below
    // fail.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // The text goes to a temporary file that takes the template's place only on commit, so a
    // failed write leaves an existing template as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoSimples::Falha(f.errorString());
    // Windows-1252 must match the decoding in Enviar, otherwise the accented letters come out
    // garbled. The result of the write is not tested here because commit fails after a write
    // error.
    f.write(CodificarCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    if (!f.commit())
        return ResultadoSimples::Falha(f.errorString());
    return {};
}

int TEnvioRecibosEmail::Contachecados(const QList<TLinhaEnvioRecibo>& linhas)
{
    // Uses the same test as the skip at the top of Enviar's loop, so the progress total equals the
    // rows visited there. With five rows, four ticked and one of those without a table, it gives
    // 3. Rows without an e-mail address are counted too.
    int n = 0;
    for (const TLinhaEnvioRecibo& l : linhas)
        if (l.Marcada && l.Tabela != TEmissaoRecibos::SEM_TABELA)
            ++n;
    return n;
}

QString TEnvioRecibosEmail::NomeExibicao(const QString& nome)
{
    return NomeExibicaoEmail(nome);
}

Resultado<TResultadoEnvioRecibos>
TEnvioRecibosEmail::Enviar(const QList<TLinhaEnvioRecibo>& linhas, const QString& assunto,
                           bool zipado, IProgresso& progresso) const
{
    using R = Resultado<TResultadoEnvioRecibos>;
    // Holds the step label for the log. It has to be updated before the work it describes, because
    // falhar captures it by reference and logs its value at the moment of failure.
    QString passo = QStringLiteral("1");
    // The detailed cause goes only to the log; the caller gets the general MSG_ERRO. A failure
    // returned this way carries no counts, even when earlier messages have already gone out.
    auto falhar = [&](const QString& erro) {
        RegistrarLog(USUARIO(), Maquina(), TELA,
                     QStringLiteral("btnEnviarEmail() - Passo : ") + passo,
                     QStringLiteral("Erro : ") + erro);
        return R::Falha(MSG_ERRO);
    };
    passo = QStringLiteral("3");
    // The default is written only when the file is absent, so a template edited by the office is
    // kept.
    if (!QFileInfo::exists(ArquivoModelo())) {
        const ResultadoSimples g = GerarHTMLRecibo();
        if (!g)
            return falhar(g.Erro());
    }
    passo = QStringLiteral("4");
    const int total = Contachecados(linhas);
    progresso.DefinirTotal(total);
    const QString exercicio = FExercicio.Exercicio();
    const QString remetente = NomeRemetenteEmail();
    TResultadoEnvioRecibos resultado;
    int contador = 0;
    for (const TLinhaEnvioRecibo& l : linhas) {
        if (!l.Marcada || l.Tabela == TEmissaoRecibos::SEM_TABELA)
            continue;
        // Checked before a row is started, so a message is never abandoned halfway. Cancelling is
        // still a successful result: it carries the counts so far with Cancelado set.
        if (progresso.Cancelado()) {
            resultado.Cancelado = true;
            break;
        }
        passo = QStringLiteral("5");
        // Raised before the address check, so a row without e-mail still advances the progress
        // towards the total, though it enters neither Enviados nor NaoEnviados.
        ++contador;
        // The digits alone form the key for the PDF folder and the file name below, so a CPF typed
        // with dots and a dash finds the same receipt.
        const QString cpf = ApenasNumeros(l.Cpf);
        // The CPF and the name go in through a single arg call, so a percent mark followed by a
        // digit inside a name is not taken for another placeholder.
        progresso.DefinirTexto(
            QStringLiteral("Total %1/%2\n%3 - %4").arg(contador).arg(total).arg(cpf, l.Nome));
        progresso.DefinirPasso(contador);
        if (l.Email.trimmed().isEmpty())
            continue;
        passo = QStringLiteral("6");
        QString corpo;
        QFile modelo(ArquivoModelo());
        if (modelo.open(QIODevice::ReadOnly)) {
            corpo = DecodificarCp1252(modelo.readAll());
            // The sender's own placeholder first: the common replacement would take its
            // "$emitente" for the office's name and leave the closing "$".
            corpo.replace(QStringLiteral("$emitente$"), remetente);
            const Resultado<QString> trocado =
                TrocaAnosDocto(corpo, exercicio, FExercicio.AnoBase());
            if (!trocado)
                return falhar(trocado.Erro());
            corpo = trocado.Valor();
        }
        passo = QStringLiteral("8");
        const Resultado<QString> pasta = FExercicio.PastaPDFs(cpf);
        if (!pasta)
            return falhar(pasta.Erro());
        // Must give the same name that the issue run writes, for example
        // rec_honorario_2025_12345678909.PDF; a change of pattern on one side only would end the
        // run at the check below.
        QString anexo = QDir(pasta.Valor())
                            .filePath(QStringLiteral("rec_honorario_") + exercicio + u'_' + cpf
                                      + QStringLiteral(".PDF"));
        if (!QFileInfo::exists(anexo))
            return falhar(QStringLiteral("Arquivo não encontrado: ") + anexo);
        if (zipado) {
            passo = QStringLiteral("10");
            // Cuts the four characters of ".PDF", so the ZIP lies beside the receipt under the
            // same base name.
            const QString zip = anexo.left(anexo.size() - 4) + QStringLiteral(".zip");
            const ResultadoSimples z = GravarZip(anexo, zip);
            if (!z)
                return falhar(z.Erro());
            anexo = zip;
        }
        passo = QStringLiteral("12");
        QFile f(anexo);
        if (!f.open(QIODevice::ReadOnly))
            return falhar(f.errorString() + QStringLiteral(": ") + anexo);
        const QString base64 = QString::fromLatin1(f.readAll().toBase64());
        passo = QStringLiteral("15");
        // The two lists run in parallel, one entry each: the encoded content and the path it came
        // from, which is the ZIP's path when zipping was chosen.
        const ResultadoEmail r =
            FEnviar(assunto, RemetenteEmail(NomeExibicao(remetente)), corpo,
                    NomeExibicao(l.Nome) + QStringLiteral(" <") + l.Email.trimmed() + u'>',
                    {base64}, {anexo});
        if (r.Ok()) {
            ++resultado.Enviados;
        } else {
            // A refusal concerns this recipient alone, so it is logged with his CPF and listed by
            // name, and the loop carries on with the next row, unlike the failures sent through
            // falhar.
            RegistrarLog(USUARIO(), Maquina(), TELA,
                         QStringLiteral("btnEnviarEmail() - Passo : ") + passo,
                         QStringLiteral("Erro : ") + cpf + QStringLiteral(" - ") + r.Texto());
            resultado.NaoEnviados << l.Nome;
        }
        passo = QStringLiteral("18");
    }
    return resultado;
}
