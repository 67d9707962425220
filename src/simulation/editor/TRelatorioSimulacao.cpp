// The simulation's PDF: the cash analysis page filled from the editor's texts.

#include "TRelatorioSimulacao.h"

#include "../documento/TSimulacaoAnaliseCaixa.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/GravacaoSegura.h>
#include <reports/TMolduraRelatorio.h>
#include <reports/TPedidoRelatorio.h>

#include <QBuffer>
#include <QDir>

namespace simulacao {

namespace {

const QString ORIGEM = QStringLiteral("TRelatorioSimulacao");
// Gravar puts this in front of the cause of each failure it returns; Documento passes its causes
// on bare, so the prefix appears once in the message.
const QString FALHA_PDF = QStringLiteral("Não foi possível gerar o arquivo PDF: ");

}   // namespace

// Resolves a label of the report in a fixed order: rows that are zero in a simulation, labels with
// a source of their own, the label's own name among the editor's texts, and last the box with the
// same ending. The first rule that applies decides, so an entry in an earlier table hides a text
// stored under the label itself.
QString TOrigemCamposSimulacao::Texto(const QString& nome) const
{
    static const QMap<QString, QString> PROPRIOS = {
        {QStringLiteral("lblRendTributacaoES1"), QStringLiteral("edRendTribExigSusp1")},
        {QStringLiteral("lblRendTributacaoES2"), QStringLiteral("edRendTribExigSusp2")},
        {QStringLiteral("lblTotalRendimentosGeral"), QStringLiteral("lblTotalRendimentos")},
        {QStringLiteral("lblGeralDeducoes"), QStringLiteral("lblTotalPagamentos")},
        {QStringLiteral("lblOutros"), QStringLiteral("edOutros")}};
    // Rows of the analysis that a simulation has as zero.
    static const QStringList ZERADOS = {QStringLiteral("lblTotalOutrosRendimentos"),
                                        QStringLiteral("lblRAtividadeRuralTotal"),
                                        QStringLiteral("lblRVariacaoPatrimonialConjuge")};
    if (ZERADOS.contains(nome))
        return QStringLiteral("0,00");
    const auto proprio = PROPRIOS.constFind(nome);
    // A label found here returns even when the editor sent no text for its source; the value is
    // then empty and the later rules are not tried.
    if (proprio != PROPRIOS.cend())
        return FTextos.value(proprio.value());
    if (FTextos.contains(nome))
        return FTextos.value(nome);
    // Swaps the prefix: "lblRendIsentos3" loses its first three characters and becomes
    // "edRendIsentos3". A box that is not among the texts gives an empty string.
    if (nome.startsWith(u"lbl")) {
        const QString caixa = QStringLiteral("ed") + nome.mid(3);
        return FTextos.value(caixa);
    }
    return {};
}

// The simulation is kept by reference and read again on each call, so it must outlive the report.
// The texts and the base year are taken over as they stand now; later edits on the screen do not
// reach this object.
TRelatorioSimulacao::TRelatorioSimulacao(const TSimulacaoAnaliseCaixa& simulacao,
                                         QMap<QString, QString> textos, QString anoBase)
    : FSimulacao(simulacao), FOrigem(std::move(textos)), FAnoBase(std::move(anoBase))
{
    TParametros parametros(simulacao.Exercicio());
    // Failing to read the parameters does not stop the report: the cause is logged and the office
    // keeps its default values, which DefinirEscritorio can still replace.
    const ResultadoSimples r = parametros.Carregar(QString());
    if (r.Ok())
        FEscritorio = parametros.FEscritorio;
    else
        RegistrarLog(ORIGEM, QStringLiteral("Parametros"), r.Erro());
}

// The declaration's CPF comes first; the simulation parameters supply it only when the declaration
// has none. Both the file name and the choice of folder go through here, so they agree on the
// taxpayer.
QString TRelatorioSimulacao::Cpf() const
{
    const QString cpf = FSimulacao.Declaracao().CpfSemPontuacao();
    return cpf.isEmpty() ? FSimulacao.FParametrosSimulacao.FCPF : cpf;
}

// With year "2024" and the complete model the name is "SAC2024", then the CPF, then "DC.pdf". The
// model is part of the name, so the two models of one year do not overwrite each other.
QString TRelatorioSimulacao::NomeArquivo(const QString& ano, bool completa) const
{
    return QStringLiteral("SAC") + ano + Cpf()
           + (completa ? QStringLiteral("DC.pdf") : QStringLiteral("DS.pdf"));
}

// Builds the page in memory: the data for the heading is collected, the template is filled through
// FOrigem and then drawn on the painter of the report frame. No file is touched here, which lets
// Gravar give up before the folder changes.
Resultado<QByteArray> TRelatorioSimulacao::Documento(bool completa) const
{
    const TIdentificador& id = FSimulacao.Declaracao().Identificador();
    TDadosGabaritoAnalise dados;
    dados.Nome = id.Fnome;
    dados.Cpf = id.Fcpf;
    // The models differ only in the base year: the complete one takes it from the simulation's
    // exercise, the simplified one from the year passed by the editor.
    if (completa) {
        dados.Exercicio = FSimulacao.Exercicio().Exercicio();
        dados.AnoBase = FSimulacao.Exercicio().AnoBase();
    } else {
        dados.Exercicio = FSimulacao.Exercicio().Exercicio();
        dados.AnoBase = FAnoBase;
    }
    dados.RendTribPJExigSusp = FSimulacao.FParametrosCaixa.FRendTribPJExigSusp;
    dados.DescontoSimplificado = FSimulacao.FParametrosCaixa.FDescontoSimplificado;
    dados.Rodape = FEscritorio.FRodape;
    dados.NomeEscritorio = FEscritorio.FNome;
    dados.SaldoNegativo = FSimulacao.FSaldoNegativo == u"S";
    dados.TituloSimulacao = TITULO;

    TfrmGabaritoAnaliseCaixaAnoAtual gabarito(FOrigem, dados);
    // Filling comes before drawing, and both steps must use the same model, hence the same test on
    // completa here and after the page is started.
    if (completa)
        gabarito.PreencheGabaritoAnalise();
    else
        gabarito.PreencheGabaritoAnaliseSimples();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TPedidoRelatorio pedido;
    pedido.TextoTitulo = QStringLiteral("Simulação");
    TMolduraRelatorio pagina(pedido);
    const ResultadoSimples inicio = pagina.Iniciar(&buffer);
    if (!inicio)
        return Resultado<QByteArray>::Falha(inicio.Erro());
    if (completa)
        gabarito.DesenharCompleta(pagina.Pintor());
    else
        gabarito.DesenharSimplificada(pagina.Pintor());
    // The bytes are handed out only after the frame has been concluded successfully, so a
    // half-written PDF is not returned.
    const ResultadoSimples fim = pagina.Concluir();
    if (!fim)
        return Resultado<QByteArray>::Falha(fim.Erro());
    return bytes;
}

// Finds the folder, renders the whole PDF and only then writes it in one atomic step, so a failure
// while drawing leaves an existing file alone. The year given here goes into the file name only;
// the years printed on the page are chosen in Documento.
Resultado<QString> TRelatorioSimulacao::Gravar(bool completa, const QString& ano) const
{
    const Resultado<QString> pasta = FSimulacao.Exercicio().PastaPDFs(Cpf());
    if (!pasta.Ok()) {
        RegistrarLog(ORIGEM, QStringLiteral("DiretorioGravacaoPDFs"), pasta.Erro());
        return Resultado<QString>::Falha(FALHA_PDF + pasta.Erro());
    }
    const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo(ano, completa));
    const Resultado<QByteArray> pdf = Documento(completa);
    if (!pdf.Ok())
        return Resultado<QString>::Falha(FALHA_PDF + pdf.Erro());
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, pdf.Valor());
    if (!gravacao) {
        RegistrarLog(ORIGEM, QStringLiteral("Gravar"), gravacao.Erro());
        return Resultado<QString>::Falha(FALHA_PDF + gravacao.Erro());
    }
    return arquivo;
}

Resultado<QString> TRelatorioSimulacao::Imprimir(bool completa) const
{
    return Gravar(completa, FAnoBase);
}

// Unlike Imprimir, the model follows the declaration's type and the name carries the exercise year
// instead of the base year. Where those years differ, the two calls write different files even for
// the same model.
Resultado<QString> TRelatorioSimulacao::GerarPDF() const
{
    return Gravar(TfrmGabaritoAnaliseCaixaAnoAtual::ModeloCompleto(
                      FSimulacao.Declaracao().Identificador().FtipoDeclaracao),
                  FSimulacao.Exercicio().Exercicio());
}

}   // namespace simulacao
