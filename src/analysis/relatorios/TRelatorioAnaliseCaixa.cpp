// The analysis report PDF of one year, drawn in memory and written in one step.

#include "TRelatorioAnaliseCaixa.h"

#include "TfrmGabaritoAnaliseCaixaAnoAtual.h"
#include "TfrmRelOutrosRendimentosPagtos.h"

#include <analysis/TAnaliseCaixa.h>
#include <analysis/TValoresAnaliseCaixa.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/GravacaoSegura.h>
#include <registry/TContribuinte.h>
#include <reports/TMolduraRelatorio.h>
#include <reports/TPedidoRelatorio.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Builds the PDF of one year's cash analysis and, for printing, marks the taxpayer's registry
// record. ImprimirPDF and GerarPDF follow the same path: Pasta picks the folder, NomeArquivo the
// name, Documento draws into memory and Gerar writes the bytes to disk. Completa steers the
// drawing and the file name alike, so the suffix matches the layout inside. ImprimirPDF goes on to
// MarcarGerouRAC, which changes the registry, while GerarPDF stops at the file and DadosEmail
// gathers what its message needs. Failures travel back as results carrying a message.
const QString ORIGEM = QStringLiteral("TRelatorioAnaliseCaixa");

}   // namespace

// Keeps references to the analysis and the values, so both must outlive this object. The office
// data is copied instead, which lets DefinirEscritorio replace it later.
TRelatorioAnaliseCaixa::TRelatorioAnaliseCaixa(const TAnaliseCaixa& caixa,
                                               const TValoresAnaliseCaixa& valores)
    : FCaixa(caixa), FValores(valores)
{
    // A failed load is not fatal: the report can still be drawn with the office name and footer
    // left empty, so the error goes to the log and construction continues.
    TParametros parametros(caixa.Exercicio());
    const ResultadoSimples r = parametros.Carregar(QString());
    if (r.Ok())
        FEscritorio = parametros.FEscritorio;
    else
        RegistrarLog(ORIGEM, QStringLiteral("Parametros"), r.Erro());
}

QString TRelatorioAnaliseCaixa::AvisoSemEmail()
{
    return QStringLiteral("Contribuinte não possui e-mail cadastrado. \rAcesse a rotina de Dados "
                          "do Contribuinte e cadastre um e-mail.");
}

// Tries three sources in turn and stops at the first that is not empty: the declaration's own
// number, the one in its identification, then the one held by the analysis. If all are empty the
// result is empty, and the file name simply lacks that part.
QString TRelatorioAnaliseCaixa::Cpf() const
{
    const QString cpf = FCaixa.Declaracao().CpfSemPontuacao();
    if (!cpf.isEmpty())
        return cpf;
    const QString daIdentificacao = RemoverPontoTraco(FCaixa.Declaracao().Identificador().Fcpf);
    return daIdentificacao.isEmpty() ? RemoverPontoTraco(FCaixa.FCPF) : daIdentificacao;
}

QString TRelatorioAnaliseCaixa::Exercicio() const
{
    // FAno may carry apostrophes around the year, so '2024' in quotes becomes plain 2024. AnoBase
    // depends on this, because toInt would reject the quoted form.
    return QString(FCaixa.FAno).remove(u'\'').trimmed();
}

// The base year is the one before the exercise: "2024" gives "2023". Text that is not a number
// gives an empty string rather than a wrong year.
QString TRelatorioAnaliseCaixa::AnoBase() const
{
    bool ok = false;
    const int exercicio = Exercicio().toInt(&ok);
    return ok ? QString::number(exercicio - 1) : QString();
}

bool TRelatorioAnaliseCaixa::Completa() const
{
    return TfrmGabaritoAnaliseCaixaAnoAtual::ModeloCompleto(
        FCaixa.Declaracao().Identificador().FtipoDeclaracao);
}

QString TRelatorioAnaliseCaixa::NomeArquivo() const
{
    // For exercise 2024, CPF 12345678901 and a complete declaration this gives
    // AC202312345678901DC.pdf. The name has no counter or time, so a second report of the same
    // kind in the same folder takes the place of the first.
    return QStringLiteral("AC") + AnoBase() + Cpf()
           + (Completa() ? QStringLiteral("DC.pdf") : QStringLiteral("DS.pdf"));
}

// Works in two stages: the forms are first filled with data, then drawn into a PDF held in memory.
// Nothing is written to disk here, so a failure at any point costs the caller no file.
Resultado<QByteArray>
TRelatorioAnaliseCaixa::Documento(const TOpcoesRelatorioAnalise& opcoes) const
{
    const TIdentificador& id = FCaixa.Declaracao().Identificador();
    TDadosGabaritoAnalise dados;
    dados.Nome = id.Fnome;
    // The page shows the CPF as the identification stores it, whereas Cpf() strips the punctuation
    // for file and folder names.
    dados.Cpf = id.Fcpf;
    dados.Exercicio = Exercicio();
    dados.AnoBase = AnoBase();
    dados.RendTribPJExigSusp = FCaixa.FParametrosCaixa.FRendTribPJExigSusp;
    dados.DescontoSimplificado = FCaixa.FParametrosCaixa.FDescontoSimplificado;
    dados.NomeEmpresa = opcoes.NomeEmpresa;
    // Without a path or an existing file, Logo stays a null image.
    if (!opcoes.CaminhoLogo.isEmpty() && QFileInfo::exists(opcoes.CaminhoLogo))
        dados.Logo = QImage(opcoes.CaminhoLogo);
    dados.Rodape = FEscritorio.FRodape;
    dados.NomeEscritorio = FEscritorio.FNome;
    dados.SaldoNegativo = FCaixa.FSaldoCaixa.EhNegativo();

    const bool completa = Completa();
    TfrmGabaritoAnaliseCaixaAnoAtual gabarito(FValores, dados);
    // The filling method chosen here must pair with the drawing method chosen below. Both tests
    // use the same `completa`, so they cannot disagree.
    if (completa)
        gabarito.PreencheGabaritoAnalise();
    else
        gabarito.PreencheGabaritoAnaliseSimples();

    TfrmRelOutrosRendimentosPagtos outros;
    bool imprimirOutros = false;
    // The list is read before the document is started. A read error fails the whole report instead
    // of silently leaving the page out, while a list with nothing to print just leaves
    // imprimirOutros false.
    if (opcoes.PaginaOutros) {
        const Resultado<QList<TLinhaOutros>> lista = FCaixa.LerOutrosPagRend();
        if (!lista.Ok()) {
            RegistrarLog(ORIGEM, QStringLiteral("LerOutrosPagRend"), lista.Erro());
            return Resultado<QByteArray>::Falha(lista.Erro());
        }
        imprimirOutros = outros.CarregaOutrosRendimentosPagtos(
            completa ? QStringLiteral("C") : QStringLiteral("S"), lista.Valor(), id.Fnome, id.Fcpf,
            dados.Exercicio, dados.AnoBase, FEscritorio.FRodape, FEscritorio.FNome);
    }

    // The buffer writes through a pointer to `bytes`, so `bytes` is declared first and outlives
    // it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // This inner block ends the life of the page frame before `bytes` is returned, so nothing
        // still holds the buffer as its output by then.
        TPedidoRelatorio pedido;
        pedido.TextoTitulo = QStringLiteral("Análise do Caixa");
        TMolduraRelatorio paginas(pedido);
        const ResultadoSimples inicio = paginas.Iniciar(&buffer);
        if (!inicio)
            return Resultado<QByteArray>::Falha(inicio.Erro());
        if (completa)
            gabarito.DesenharCompleta(paginas.Pintor());
        else
            gabarito.DesenharSimplificada(paginas.Pintor());
        if (imprimirOutros) {
            // The new page has to be started before the second form draws, or its content would
            // land on top of the analysis page.
            paginas.NovaPagina();
            outros.Desenhar(paginas.Pintor());
        }
        const ResultadoSimples fim = paginas.Concluir();
        if (!fim)
            return Resultado<QByteArray>::Falha(fim.Erro());
    }
    return bytes;
}

ResultadoSimples TRelatorioAnaliseCaixa::Gerar(const TOpcoesRelatorioAnalise& opcoes,
                                               const QString& caminho) const
{
    // The document is complete in memory before the path is touched, so a drawing failure cannot
    // disturb a report already there.
    const Resultado<QByteArray> pdf = Documento(opcoes);
    if (!pdf.Ok())
        return ResultadoSimples::Falha(pdf.Erro());
    const ResultadoSimples gravacao = GravarArquivoAtomico(caminho, pdf.Valor());
    if (!gravacao) {
        const QString msg = QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                                .arg(QDir::toNativeSeparators(caminho), gravacao.Erro());
        RegistrarLog(ORIGEM, QStringLiteral("Gerar"), msg);
        return ResultadoSimples::Falha(msg);
    }
    return {};
}

// A folder given by the caller is used as it is, without a check here. Otherwise the exercise
// supplies the taxpayer's PDF folder, and a failure there is logged and passed on to the caller.
Resultado<QString> TRelatorioAnaliseCaixa::Pasta(const QString& diretorioSalvar) const
{
    if (!diretorioSalvar.isEmpty())
        return diretorioSalvar;
    const Resultado<QString> pasta = FCaixa.Exercicio().PastaPDFs(Cpf());
    if (!pasta.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("DiretorioGravacaoPDFs"), pasta.Erro());
    return pasta;
}

// The flag comes last, so a report that could not be written never marks the record. The reverse
// can happen: if marking fails the call reports failure although the PDF is already on disk.
Resultado<QString> TRelatorioAnaliseCaixa::ImprimirPDF(const QString& diretorioSalvar,
                                                       const TOpcoesRelatorioAnalise& opcoes) const
{
    const Resultado<QString> pasta = Pasta(diretorioSalvar);
    if (!pasta.Ok())
        return pasta;
    const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo());
    const ResultadoSimples r = Gerar(opcoes, arquivo);
    if (!r.Ok())
        return Resultado<QString>::Falha(r.Erro());
    // Falls back to the id text of the registry record when the analysis has no positive id. Text
    // that is not a number converts to 0, which MarcarGerouRAC treats as nothing to mark.
    const qint64 id = FCaixa.FContribuinteID > 0 ? FCaixa.FContribuinteID
                                                 : FCaixa.FContribuinte.FID.toLongLong();
    const ResultadoSimples flag = MarcarGerouRAC(FCaixa.Exercicio(), id);
    if (!flag.Ok())
        return Resultado<QString>::Falha(flag.Erro());
    return arquivo;
}

Resultado<QString> TRelatorioAnaliseCaixa::GerarPDF() const
{
    const Resultado<QString> pasta = Pasta(QString());
    if (!pasta.Ok())
        return pasta;
    const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo());
    TOpcoesRelatorioAnalise opcoes;
    // Logo and company name stay empty by default, but the extra page is on by default and has to
    // be switched off explicitly.
    opcoes.PaginaOutros = false;
    const ResultadoSimples r = Gerar(opcoes, arquivo);
    if (!r.Ok())
        return Resultado<QString>::Falha(r.Erro());
    return arquivo;
}

// Takes the path as given and does not look at the file, so GerarPDF should have succeeded first.
// A registry address made of blanks counts as missing and brings the warning.
TDadosEmailAnalise TRelatorioAnaliseCaixa::DadosEmail(const QString& arquivoPdf) const
{
    TDadosEmailAnalise e;
    e.Nome = FCaixa.Declaracao().Identificador().Fnome;
    e.Cpf = Cpf();
    e.Ano = AnoBase();
    e.ArquivoPdf = arquivoPdf;
    e.Email = FCaixa.FContribuinte.FEmail.trimmed();
    if (e.Email.isEmpty())
        e.AvisoSemEmail = AvisoSemEmail();
    return e;
}

ResultadoSimples TRelatorioAnaliseCaixa::MarcarGerouRAC(const TExercicio& exercicio,
                                                        qint64 contribuinteId)
{
    // No valid id means there is no record to mark, which counts as success so that the report
    // itself still succeeds.
    if (contribuinteId <= 0)
        return {};
    // The record is read afresh by id, so the update starts from the stored data and not from the
    // copy held by the analysis.
    TContribuinte registro(exercicio);
    if (!registro.LerContribuinte(contribuinteId)) {
        const QString msg =
            QStringLiteral("Não foi possível ler o contribuinte %1 para marcar o relatório "
                           "gerado.")
                .arg(contribuinteId);
        RegistrarLog(ORIGEM, QStringLiteral("MarcarGerouRAC"), msg);
        return ResultadoSimples::Falha(msg);
    }
    // Any value but "N", an empty one included, ends the work here. Later reports therefore skip
    // both the update and the refresh.
    if (registro.FGerouRAC != u"N")
        return {};
    registro.FGerouRAC = QStringLiteral("S");
    const ResultadoSimples r = registro.AlterarContribuinte(contribuinteId, true);
    // A failed update returns before the refresh, which would have no change to pick up.
    if (!r.Ok())
        return r;
    // The refresh walks every taxpayer with the object it is given: one of its own.
    TContribuinte atualizacao(exercicio);
    atualizacao.Atualizar();
    return {};
}
