// The DARF e-mail.

#include "TEnvioDarfEmail.h"

#include "TDarf.h"
#include "TSituacaoDarf.h"
#include "TfrmGabaritoDarf.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/TModeloEmail.h>
#include <common/Valor.h>
#include <controls/NotificacaoEvento.h>
#include <controls/TelasEmail.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/CaminhoArquivo.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

// Makes the DARF PDF of one taxpayer after another and mails it. Enviar walks the screen's rows,
// takes the amount and address from the centre's entries, has GeraDarfPDF write the file and
// passes it with the template's body to FEnviar. GeraDarfPDF goes from the declaration's XML to
// the tax situation, from there to quotas and pages, and then to the path ArquivoPdf gives. The
// object's state is the sender function alone; progress and log lines go out through the follower.
const QString TEnvioDarfEmail::ASSUNTO_PADRAO =
    QStringLiteral("DARF relacionado à Declaração do Imposto de Renda de 9999");
const QString TEnvioDarfEmail::NENHUM = QStringLiteral("Não foi selecionado nenhum declarante.");
const QString TEnvioDarfEmail::SEM_EMAIL =
    QStringLiteral("Contribuinte selecionado não possui e-mail cadastrado");
const QString TEnvioDarfEmail::SEM_COTAS =
    QStringLiteral("Contribuinte selecionado não possui cotas");
const QString TEnvioDarfEmail::ENVIADO = QStringLiteral("E-mail enviado.");
const QString TEnvioDarfEmail::SEPARADOR = QStringLiteral("_________");

namespace {

const QString ORIGEM = QStringLiteral("frmDarfEmail");

// Tells whether a CPF can be used as it stands: one with dots or a dash fails at the first such
// character. An empty text passes the loop untouched, so the last line has to turn it down.
bool SoDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return !texto.isEmpty();
}

}   // namespace

// FEnviar is the one way out for an e-mail, so another sender can be passed in without touching
// the loop in Enviar.
TEnvioDarfEmail::TEnvioDarfEmail(TEnviar enviar) : FEnviar(std::move(enviar)) {}

QString TEnvioDarfEmail::Assunto(const TExercicio& exercicio)
{
    QString a = ASSUNTO_PADRAO;
    a.replace(QStringLiteral("9999"), exercicio.Exercicio(), Qt::CaseInsensitive);
    return a;
}

QString TEnvioDarfEmail::ArquivoModelo()
{
    return QDir(RaizInstalacao()).filePath(QStringLiteral("Modelos/EmailDarf.htm"));
}

// A failure to get the folder is passed on with its own message, so callers need to test the
// result before using the path.
Resultado<QString> TEnvioDarfEmail::ArquivoPdf(const TExercicio& exercicio, const QString& cpf)
{
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<QString>::Falha(pasta.Erro());
    return QDir(pasta.Valor()).filePath(QStringLiteral("DARF") + cpf + QStringLiteral(".PDF"));
}

// Each step returns its own failure, and nothing on disk is touched until the pages are ready. A
// caller has three outcomes to tell apart: a failure, a success with an empty path (no tax to pay,
// no file) and a success with the path of the new file.
Resultado<QString> TEnvioDarfEmail::GeraDarfPDF(const QString& cpf, const TDarf& darf,
                                                const TOpcoesEmailDarf& opcoes,
                                                const TRetratoDadosIrpf* retrato)
{
    using R = Resultado<QString>;
    const TExercicio& exercicio = darf.Exercicio();
    const QString xml =
        BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.Exercicio(), cpf, false, retrato);
    auto declaracao = std::make_unique<TDeclaracao>();
    if (xml.isEmpty())
        return R::Falha(QStringLiteral("Declaração não localizada no programa do IRPF ")
                        + exercicio.Exercicio() + u'.');
    if (declaracao->CarregarXml(xml) != 0)
        return R::Falha(declaracao->ErroCarga());
    const Resultado<TSituacaoDarf> situacao = TSituacaoDarf::DaDeclaracao(*declaracao);
    if (!situacao)
        return R::Falha(situacao.Erro());
    // No tax to pay is a success and not an error, so the caller has to test for an empty path as
    // well as for failure.
    if (situacao.Valor().FValorImpostoPagar <= Valor())
        return QString();
    const auto quotas =
        TQuotaDarf::DoContribuinte(situacao.Valor(), opcoes.Escolha, darf, opcoes.ImprimeJuros);
    if (!quotas)
        return R::Falha(quotas.Erro());
    QList<TPaginaDarf> paginas;
    // Name, telephone and CPF come from the declaration just loaded, not from the row on the
    // screen. The pages keep the order of the quotas.
    for (const TQuotaDarf& q : quotas.Valor())
        paginas << TfrmGabaritoDarf::Preencher(
            declaracao->Identificador().nome(), declaracao->DadosContribuinte().Telefone(),
            declaracao->Cpf(), q, darf, opcoes.ImprimeJuros, opcoes.ImprimeTotal, opcoes.Rodape);
    const R arquivo = ArquivoPdf(exercicio, cpf);
    if (!arquivo)
        return arquivo;
    // The old file goes first. When it cannot be removed, for example because a viewer holds it
    // open, the method stops here with a message the user can act on.
    if (QFileInfo::exists(arquivo.Valor()) && !QFile::remove(arquivo.Valor()))
        return R::Falha(QStringLiteral("Não foi possível substituir o arquivo ")
                        + QDir::toNativeSeparators(arquivo.Valor())
                        + QStringLiteral(": verifique se ele está aberto."));
    const ResultadoSimples gravado = TfrmGabaritoDarf::Gravar(arquivo.Valor(), paginas);
    if (!gravado)
        return R::Falha(gravado.Erro());
    return arquivo;
}

// Rows are handled one at a time, and the result is the count of accepted e-mails. A failure
// returned from inside the loop carries just its message, so the count reached by then is not
// reported, though the follower has already been told of each e-mail sent.
Resultado<int> TEnvioDarfEmail::Enviar(const QList<TLinhaEmailDarf>& linhas,
                                       const QList<QStringList>& selecionados,
                                       const QString& assunto, const TDarf& darf,
                                       const TOpcoesEmailDarf& opcoes,
                                       IAcompanhamentoEmailDarf& acompanhamento) const
{
    using R = Resultado<int>;
    int enviados = 0;
    // The data folder listed and its index read once for the run.
    std::shared_ptr<const TRetratoDadosIrpf> retrato;
    for (const TLinhaEmailDarf& l : linhas) {
        const QString cpf = l.Cpf.trimmed();
        // Unticked rows and rows without a numeric CPF or a name are passed over silently: no
        // status, no log line, no pause.
        if (!SoDigitos(cpf) || l.Nome.trimmed().isEmpty() || !l.Marcada)
            continue;
        acompanhamento.Situacao(QStringLiteral("Gerando DARF em PDF do(a) Sr(a):"), l.Nome);
        acompanhamento.Registrar(l.Nome);

        // The centre's entry gives the address and the amount.
        QString email = l.Email;
        QString imposto;
        // The first entry with this CPF wins, and its address replaces the row's even when it is
        // empty. The row's own address serves when no entry matches.
        for (const QStringList& s : selecionados)
            if (s.value(0) == cpf) {
                imposto = s.value(1);
                email = s.value(2);
                break;
            }
        // An amount that cannot be read counts as zero, which leaves the taxpayer without an
        // e-mail.
        const bool comCotas = Valor::DeTextoBR(imposto).value_or(Valor()) > Valor();
        const bool comEmail = !email.trimmed().isEmpty();

        // Read at the first row that qualifies, so a run with no usable row never reads the data
        // folder. Later rows share the same snapshot.
        if (!retrato)
            retrato =
                RetratoDadosIrpf(darf.Exercicio().AnoTrabalho(), darf.Exercicio().Exercicio());
        // The PDF is made before the amount and address are weighed, so a taxpayer who gets no
        // e-mail can still have a new file in the folder. A failure here is logged and the run
        // goes on.
        const Resultado<QString> pdf = GeraDarfPDF(cpf, darf, opcoes, retrato.get());
        if (!pdf)
            RegistrarLog(ORIGEM, QStringLiteral("GeraDarfPDF"),
                         cpf + QStringLiteral(": ") + pdf.Erro());
        bool pronto = pdf.Ok() && !pdf.Valor().isEmpty();
        if (comCotas && comEmail) {
            acompanhamento.Situacao(QStringLiteral("Enviando e-mail para o(a) Sr(a):"), l.Nome);
        } else {
            pronto = false;
            // The amount is judged first: a taxpayer with neither amount nor address is reported
            // as SEM_COTAS.
            const QString motivo = comCotas ? SEM_EMAIL : SEM_COTAS;
            acompanhamento.Situacao(motivo, l.Nome);
            acompanhamento.Registrar(motivo);
        }
        // Gives the user a second to read the status before the next taxpayer overwrites it.
        if (!pronto)
            acompanhamento.Pausar(1000);

        if (pronto) {
            QString corpo;
            const TModeloEmail modelo = TModeloEmail::Ler(ArquivoModelo());
            const QString remetente = NomeRemetenteEmail();
            // Without a template the body stays empty and the e-mail still goes. A template that
            // is there but cannot be composed ends the run.
            if (modelo.Existe) {
                const Resultado<QString> montado =
                    MontarCorpoEmail(modelo.Texto, remetente, darf.Exercicio().Exercicio(),
                                     darf.Exercicio().AnoBase());
                if (!montado)
                    return R::Falha(montado.Erro());
                corpo = montado.Valor();
            }
            const QString anexo = ResolverCaminho(pdf.Valor());
            QFile f(anexo);
            if (!f.open(QIODevice::ReadOnly))
                return R::Falha(QStringLiteral("Não foi possível ler o arquivo ")
                                + QDir::toNativeSeparators(pdf.Valor()) + QStringLiteral(": ")
                                + f.errorString());
            // The whole file is held in memory as base64 text. Content and path go to FEnviar as
            // two lists with one item each, matched by position.
            const QString base64 = QString::fromLatin1(f.readAll().toBase64());
            const ResultadoEmail r =
                FEnviar(assunto, RemetenteEmail(NomeExibicaoEmail(remetente)), corpo,
                        NomeExibicaoEmail(l.Nome) + QStringLiteral(" <") + email.trimmed() + u'>',
                        {base64}, {pdf.Valor()});
            // A refused e-mail is logged and the loop moves on to the next taxpayer, unlike the
            // template and file failures above, which return.
            if (r.Ok()) {
                ++enviados;
                NotificarEvento(QStringLiteral("EnvioDarf"), {cpf, {}, {}});
                acompanhamento.Registrar(ENVIADO);
                acompanhamento.Enviado();
            } else {
                const QString linha = QStringLiteral("E-mail não enviado: ") + r.Texto();
                acompanhamento.Registrar(linha);
                RegistrarLog(ORIGEM, QStringLiteral("btnPlanilhaEmailClick"),
                             cpf + QStringLiteral(" - ") + linha);
            }
        }
        // Closes the taxpayer's block in the log whether or not the e-mail went. Rows passed over
        // at the top of the loop do not get here.
        acompanhamento.Situacao(QStringLiteral("Processo finalizado"), QString());
        acompanhamento.Registrar(SEPARADOR);
    }
    return enviados;
}
