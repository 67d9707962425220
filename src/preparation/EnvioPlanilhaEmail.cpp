// The worksheet e-mail.

#include "EnvioPlanilhaEmail.h"
#include "NomesArquivosPreparacao.h"

#include "CartasApresentacao.h"
#include "DeclaracaoImpressa.h"
#include "TExportaPlanilhaDados.h"
#include "impressos/CartaAutorizacao.h"
#include "impressos/PlanilhaPdf.h"

#include <common/ArquivoZip.h>
#include <common/Log.h>
#include <common/TModeloEmail.h>
#include <controls/TelasEmail.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/RaizInstalacao.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The digits 9998 are a placeholder that Assunto searches for. If the wording changes, they must
// stay in the text, or the subject goes out without the exercise.
const QString TEnvioPlanilhaEmail::ASSUNTO_PADRAO =
    QStringLiteral("Planilha para Elaboração da Declaração do Imposto de Renda de 9998");
// The user sees only this general text when a run stops; the step and the cause go to the log
// through falhar in Enviar.
const QString TEnvioPlanilhaEmail::MSG_ERRO =
    QStringLiteral("Ocorreu um erro ao enviar os emails. Verifique o arquivo de LOG.");
const QString TEnvioPlanilhaEmail::MSG_ENVIADOS = QStringLiteral("E-mail(s) enviado(s).");

// Builds the text in a fixed order: the verdict, then one line with the unsent names joined by
// commas, then one line per cause. With 0 sent, names A and B and one cause X, the result is
// "Nenhum e-mail foi enviado.", "Não enviado(s): A, B" and X, separated by quebra.
QString MensagemFimEnvioEmails(int enviados, const QStringList& naoEnviados,
                               const QStringList& causas, QChar quebra)
{
    // The negative wording needs both conditions: with nothing sent and nobody refused, the normal
    // closing text is used.
    QString msg = enviados == 0 && !naoEnviados.isEmpty()
                      ? QStringLiteral("Nenhum e-mail foi enviado.")
                      : TEnvioPlanilhaEmail::MSG_ENVIADOS;
    if (!naoEnviados.isEmpty())
        msg +=
            quebra + QStringLiteral("Não enviado(s): ") + naoEnviados.join(QStringLiteral(", "));
    for (const QString& causa : causas)
        msg += quebra + causa;
    return msg;
}

// A status other than zero means the service answered, so its trimmed reply is quoted in
// parentheses. With status zero there is no reply to quote and the error text is returned as it
// is.
QString CausaEmailNaoEnviado(const ResultadoEmail& r)
{
    if (r.Status() != 0)
        return QStringLiteral("O serviço de e-mail recusou o envio (") + r.Texto().trimmed() + u')'
               + u'.';
    return r.Erro();
}

namespace {

const QString TELA = QStringLiteral("frmPlanilhaEmail");
// Enviar appends the current value of passo to this prefix, so a log line points to the stage that
// was running.
const QString LOCAL = QStringLiteral("btnPlanilhaEmailClick() - Passo : ");

// A document found on disk: the name it travels under (as this program names it) and the
// file read, whatever the letter case on disk.
struct TAnexoPlanilha
{
    // Built from the expected name, not from what the disk lookup found, so the recipient gets the
    // same spelling whatever the case on disk.
    QString Nome;
    // The path that is opened and read for the attachment's bytes.
    QString Arquivo;
};

}   // namespace

// The posting function is injected and defaults to EnviarEmail, so a caller can pass another one
// with the same signature and run the whole flow without posting.
TEnvioPlanilhaEmail::TEnvioPlanilhaEmail(const TExercicio& exercicio, TEnviar enviar)
    : FExercicio(exercicio), FEnviar(std::move(enviar))
{}

// Works on a copy of the default subject, which stays intact for the next call. For exercise 2024
// the text ends in "Imposto de Renda de 2024".
QString TEnvioPlanilhaEmail::Assunto(const TExercicio& exercicio)
{
    QString a = ASSUNTO_PADRAO;
    a.replace(QStringLiteral("9998"), exercicio.Exercicio(), Qt::CaseInsensitive);
    return a;
}

QString TEnvioPlanilhaEmail::ArquivoModelo()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/Email.htm"));
}

// Reports one problem at a time. The checks run from "nobody ticked" to "no address" to "no type",
// so a missing type is not mentioned while a ticked row still lacks an address.
TEnvioPlanilhaEmail::TVerificacao
TEnvioPlanilhaEmail::Verificar(const QList<TLinhaEmailPlanilha>& linhas, bool pdf, bool excel)
{
    TVerificacao v;
    bool algum = false;
    bool semEmail = false;
    // Rows that are not ticked are ignored, so an empty address there does not block the send.
    for (const TLinhaEmailPlanilha& l : linhas)
        if (l.Marcada) {
            algum = true;
            if (l.Email.isEmpty())
                semEmail = true;
        }
    const bool tipo = pdf || excel;
    if (!algum && !tipo)
        v.Mensagem = QStringLiteral("Selecione pelo menos um contribuinte e um tipo da planilha "
                                    "(PDF/EXCEL),e tente enviar novamente.");
    else if (!algum)
        v.Mensagem =
            QStringLiteral("Selecione pelo menos um contribuinte e tente enviar novamente.");
    else if (semEmail)
        v.SemEmail = true;
    else if (!tipo) {
        v.Mensagem = QStringLiteral("Selecione pelo menos um tipo tipo da planilha (PDF/EXCEL), e "
                                    "tente enviar novamente.");
        // Set only in this branch. When both the taxpayer and the type are missing, the combined
        // message is given and this flag stays false.
        v.SemTipo = true;
    }
    return v;
}

// With exercise 2024 and base year 2023, Seguinte gives 2024, Atual gives 2023, Anterior gives
// 2022 and Nenhuma gives an empty string.
QString TEnvioPlanilhaEmail::AnoAutorizacao(const TExercicio& exercicio, EOpcaoAnoPreparacao ano)
{
    switch (ano) {
    case EOpcaoAnoPreparacao::Seguinte: return exercicio.Exercicio();
    case EOpcaoAnoPreparacao::Atual: return exercicio.AnoBase();
    case EOpcaoAnoPreparacao::Anterior: return QString::number(exercicio.AnoBase().toInt() - 1);
    case EOpcaoAnoPreparacao::Nenhuma: break;
    }
    return QString();
}

// Takes a row through generation, lookup and posting before it starts the next one. An early
// return therefore leaves earlier e-mails sent and later rows untouched, and the counts gathered
// so far are not returned.
Resultado<TResultadoEmailPlanilha>
TEnvioPlanilhaEmail::Enviar(const QList<TLinhaEmailPlanilha>& linhas,
                            const TOpcoesEmailPlanilha& opcoes, const QString& assunto, bool pdf,
                            bool excel, const TParametros& parametros,
                            IAcompanhamentoEmailPlanilha& acompanhamento) const
{
    using R = Resultado<TResultadoEmailPlanilha>;
    // falhar captures this by reference and logs its value at the time of the failure, so it has
    // to be updated before the work it describes.
    int passo = 1;
    const auto falhar = [&](const QString& erro) {
        RegistrarLog(USUARIO(), Maquina(), TELA, LOCAL + QString::number(passo),
                     QStringLiteral("Erro : ") + erro);
        return R::Falha(MSG_ERRO);
    };
    const QString anoAutorizacao = AnoAutorizacao(FExercicio, opcoes.Ano);
    const bool seguinte = opcoes.Ano == EOpcaoAnoPreparacao::Seguinte;
    const bool anterior = opcoes.Ano == EOpcaoAnoPreparacao::Anterior;
    const bool carta = opcoes.Opcoes.CartaApresentacao;
    const bool autorizacao = opcoes.Opcoes.CartaAutorizacao;
    // With the year option Nenhuma the PDF is neither made nor looked up, even if its type is
    // ticked.
    const bool planilhaPdf = pdf && opcoes.Ano != EOpcaoAnoPreparacao::Nenhuma;
    // Read once, so the documents of one run carry the same date even if the run passes midnight.
    const QDate hoje = QDate::currentDate();
    passo = 8;
    TResultadoEmailPlanilha resultado;
    str_Declaracao declaracao;
    // The worksheet generators add their pages to a batch; the e-mail keeps none of it.
    TLotePlanilhas lote;
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (const TLinhaEmailPlanilha& l : linhas) {
        const QString cpf = l.Cpf.trimmed();
        const QString email = l.Email.trimmed();
        // Such rows are skipped silently: they count neither as sent nor as unsent. The test uses
        // the trimmed values, so an address made only of spaces counts as empty.
        if (email.isEmpty() || !l.Marcada || cpf.isEmpty())
            continue;
        passo = 10;
        LeDeclaracao(FExercicio, declaracao, cpf, l.Nome);
        acompanhamento.Situacao(QStringLiteral("Gerando Planilha de Dados do(a) Sr(a):"), l.Nome);

        const Resultado<QString> pastaPdf = FExercicio.PastaPDFs(cpf);
        if (!pastaPdf)
            return falhar(pastaPdf.Erro());
        const Resultado<QString> pastaXls = FExercicio.PastaXLS(cpf);
        if (!pastaXls)
            return falhar(pastaXls.Erro());
        // This one path is the workbook's destination, the name looked up later and the base of
        // the zip's name, so the three steps have to keep sharing it.
        const QString planilha = QDir(pastaXls.Valor()).filePath(NomePlanilhaDados(cpf));
        if (excel) {
            passo = 11;
            TPedidoPlanilhaDados pedido;
            pedido.Cpf = cpf;
            pedido.Nome = l.Nome;
            // With exercise 2024 and base year 2023, Atual passes 2024 here and the other options
            // pass 2023. The heading years come separately from the screen's options.
            pedido.ExercicioArquivo = opcoes.Ano == EOpcaoAnoPreparacao::Atual
                                          ? FExercicio.Exercicio()
                                          : FExercicio.AnoBase();
            pedido.ExercicioCabecalho = opcoes.AnoExercicioCabecalho;
            pedido.AnoBaseCabecalho = opcoes.AnoBaseCabecalho;
            pedido.ProximoExercicio = seguinte;
            pedido.Outras = OutrasInformacoes(declaracao, opcoes.Observacao);
            pedido.Destino = planilha;
            const Resultado<QString> feita = GerarPlanilhaDados(FExercicio, pedido);
            if (!feita)
                return falhar(feita.Erro());
        }
        if (carta) {
            passo = 12;
            const Resultado<QString> feita =
                CartaApresentacaoPDF(FExercicio, cpf, declaracao, parametros, hoje);
            if (!feita)
                return falhar(feita.Erro());
            passo = 13;
        }
        if (autorizacao) {
            const Resultado<QString> feita = Modelo2CartaAutorizacaoPDF(
                FExercicio, cpf, declaracao, parametros, anoAutorizacao, hoje);
            if (!feita)
                return falhar(feita.Erro());
            passo = 14;
        }
        if (planilhaPdf) {
            // Always the current base year's worksheet, whatever the year option.
            passo = (anterior ? 15 : seguinte ? 20 : 18) + (opcoes.Modelo1 ? 0 : 1);
            const Resultado<QString> feita =
                opcoes.Modelo1 ? GeraPDFPlanilhaM1(FExercicio, declaracao, cpf, l.Nome, false,
                                                   lote, seguinte, opcoes.Opcoes, parametros, hoje)
                               : GeraPDFPlanilhaM2(FExercicio, declaracao, cpf, l.Nome, false,
                                                   lote, seguinte, parametros, hoje);
            // A failure here only warns. Whether the row can go on is settled by the lookup
            // further down, which needs a file on disk.
            if (!feita)
                acompanhamento.AvisoPlanilha(feita.Erro());
        }
        acompanhamento.Situacao(QStringLiteral("Enviando e-mail para o(a) Sr(a):"), l.Nome);

        passo = 22;
        const QString remetente = NomeRemetenteEmail();
        QString corpo;
        const TModeloEmail modelo = TModeloEmail::Ler(ArquivoModelo());
        // Without the template file the body stays empty and the e-mail is still posted; a
        // template that exists but cannot be assembled ends the run.
        if (modelo.Existe) {
            passo = 24;
            const Resultado<QString> montado = MontarCorpoEmail(
                modelo.Texto, remetente, FExercicio.Exercicio(), FExercicio.AnoBase());
            if (!montado)
                return falhar(montado.Erro());
            corpo = montado.Valor();
        }

        // One place per kind asked, in this order; a place whose file is missing ends the run.
        QList<TAnexoPlanilha> anexos;
        const QDir pdfs(pastaPdf.Valor());
        // Tries the names in order and attaches the first one that is a regular file, so a call
        // adds at most one attachment. ResolverCaminho comes first because the case on disk may
        // differ from the name asked for.
        const auto anexar = [&](int p, const QStringList& nomes, const QDir& pasta) -> bool {
            passo = p;
            for (const QString& nome : nomes) {
                const QString arquivo = ResolverCaminho(pasta.filePath(nome));
                if (QFileInfo(arquivo).isFile()) {
                    anexos << TAnexoPlanilha{pasta.filePath(nome), arquivo};
                    return true;
                }
            }
            return false;
        };
        const auto ausente = [&](const QString& nome) {
            return falhar(QStringLiteral("Arquivo não encontrado: ") + nome);
        };
        const QString ca = AnexoPreparacao(NomeCartaApresentacao(cpf));
        if (carta && !anexar(27, {ca}, pdfs))
            return ausente(pdfs.filePath(ca));
        const QString cat = AnexoPreparacao(NomeCartaAutorizacao(cpf));
        if (autorizacao && !anexar(29, {cat}, pdfs))
            return ausente(pdfs.filePath(cat));
        if (planilhaPdf) {
            const int numeroModelo = opcoes.Modelo1 ? 1 : 2;
            const QString atual =
                AnexoPreparacao(NomePlanilhaPdf(cpf, FExercicio.AnoBase(), numeroModelo));
            QStringList nomes;
            // The previous year's worksheet is tried first and the current base year's is the
            // fallback. If neither exists, the error names the first one.
            if (anterior)
                nomes << AnexoPreparacao(
                    NomePlanilhaPdf(cpf, FExercicio.AnoBaseAnterior(1), numeroModelo));
            nomes << atual;
            if (!anexar(opcoes.Modelo1 ? 26 : 34, nomes, pdfs))
                return ausente(pdfs.filePath(nomes.first()));
        }
        if (excel) {
            passo = 35;
            const QString achada = ResolverCaminho(planilha);
            if (!QFileInfo(achada).isFile())
                return ausente(planilha);
            // Cuts the last five characters, the length of an extension such as ".xlsx", before
            // adding ".zip". A workbook name with an extension of another length would be cut in
            // the wrong place.
            const QString zip = planilha.left(planilha.size() - 5) + QStringLiteral(".zip");
            const ResultadoSimples z = GravarZip(achada, zip);
            if (!z)
                return falhar(z.Erro());
            anexos << TAnexoPlanilha{zip, zip};
        }

        passo = 43;
        QStringList base64;
        QStringList caminhos;
        // The two lists are filled together, so the content and the name of an attachment share
        // the same index. An unreadable file ends the run before this row is posted.
        for (const TAnexoPlanilha& a : anexos) {
            QFile f(a.Arquivo);
            if (!f.open(QIODevice::ReadOnly))
                return falhar(f.errorString() + QStringLiteral(": ") + a.Arquivo);
            base64 << QString::fromLatin1(f.readAll().toBase64());
            caminhos << a.Nome;
        }
        passo = 46;
        const ResultadoEmail r = FEnviar(
            assunto, RemetenteEmail(NomeExibicaoEmail(remetente)), corpo,
            NomeExibicaoEmail(l.Nome) + QStringLiteral(" <") + email + u'>', base64, caminhos);
        if (r.Ok()) {
            ++resultado.Enviados;
        } else {
            // Unlike the document failures, a refused e-mail is only logged and recorded, and the
            // loop goes on with the next row.
            RegistrarLog(USUARIO(), Maquina(), TELA, LOCAL + QString::number(passo),
                         QStringLiteral("Erro : ") + cpf + QStringLiteral(" - ") + r.Texto());
            resultado.NaoEnviados << l.Nome;
            const QString causa = CausaEmailNaoEnviado(r);
            // Names are added for each refusal, but a cause is kept once: three rows refused for
            // the same reason give three names and one cause.
            if (!resultado.Causas.contains(causa))
                resultado.Causas << causa;
        }
    }
    passo = 47;
    return resultado;
}
