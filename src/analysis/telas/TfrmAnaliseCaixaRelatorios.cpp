// The workspace's evolution reports: PDF, spreadsheet, e-mail and publishing on the portal.

#include "IEnvioEmailAnalise.h"
#include "TGraficosEvolucao.h"
#include "TfrmAnaliseCaixa.h"

#include <analysis/relatorios/TRelatoriosEvolucao.h>
#include <analysis/relatorios/TfrmEvolucaoPatrimonialPorBens.h>
#include <analysis/relatorios/TfrmRelEvolPatrimonial.h>
#include <analysis/relatorios/TfrmRelatorioEvolucaoPatrimonial.h>
#include <analysis/relatorios/TfrmRelatoriosAtividadeRural.h>
#include <common/ArquivoConfiguracao.h>
#include <common/ImpressoraVirtual.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <controls/Ganchos.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>
#include <reports/ExportacaoPlanilhas.h>

#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

// The first argument of every log entry made here; the second argument then names the step or the
// report that failed.
const QString ORIGEM = QStringLiteral("TfrmAnaliseCaixa");
// Shown for a failure to draw the report as well as for a failure to write it, since GerarPDF
// treats both as one result. The real cause goes to the log.
const QString MSG_PDF_ABERTO =
    QStringLiteral("Arquivo PDF já gerado. Verifique se este encontra-se aberto.");

// The key that ties a report together: Dados gives its names and messages, Grade its grid, and
// Documento its form. A new value has to be added in all three, and also in the function that maps
// the open tab page to it.
enum class ERelatorioEvolucao
{
    Caixa,
    PatrimonialGeral,
    PatrimonialTipo,
    RuralGeral,
    RuralTipo,
    AtivRuralBrasil,
    AtivRuralExterior,
    // Returned for a page that has no report. The PDF, spreadsheet and publishing runs stop on it
    // before they write a file, so neither Dados nor Grade has to give it anything useful.
    Nenhum
};

// The fixed texts of one report. Both prefixes are followed by the CPF and an extension to form
// the file name, so running a report again for the same taxpayer targets the same file.
struct TDadosRelatorio
{
    QString Prefixo;   // of the PDF
    // Passed to TDocumentoEvolucao by the print button only; publishing supplies a creator of its
    // own.
    QString Criador;
    QString PlanilhaPrefixo;   // of the spreadsheet
    // Opening sentence of the question asked after an interactive export, followed there by the
    // file path.
    QString PlanilhaMensagem;
};

// The prefixes must stay distinct, because reports of one taxpayer share a folder: the general
// asset report is REP plus the CPF and the one by type is REPT plus the CPF, so neither overwrites
// the other. ExecutarEmail builds its attachment paths from the same prefixes, so a change here
// reaches both the writer and the mail.
TDadosRelatorio Dados(ERelatorioEvolucao r)
{
    const QString pat =
        QStringLiteral("Arquivo XLS da evolução patrimonial foi gerado com sucesso.");
    const QString tipo =
        QStringLiteral("Arquivo XLS da evolução patrimonial por tipo foi gerado com sucesso.");
    const QString oito = QStringLiteral("Fiscor 8");
    // The switch has no default, which lets the compiler point out a report that was added to the
    // enum but not here.
    switch (r) {
    case ERelatorioEvolucao::Caixa:
        return {
            QStringLiteral("REAC"), QStringLiteral("Fiscor 24"),
            QStringLiteral("EvolucaoSaldoCaixa-"),
            QStringLiteral("Arquivo XLS da evolução do saldo de caixa foi gerado com sucesso.")};
    case ERelatorioEvolucao::PatrimonialGeral:
        return {QStringLiteral("REP"), oito, QStringLiteral("EvolucaoPatrimonialGeral-"), pat};
    case ERelatorioEvolucao::PatrimonialTipo:
        return {QStringLiteral("REPT"), oito, QStringLiteral("EvolucaoPatrimonialTipo-"), tipo};
    case ERelatorioEvolucao::RuralGeral:
        return {QStringLiteral("REPAtivRural"), oito,
                QStringLiteral("EvolucaoPatrimonialAtivRuralGeral-"), pat};
    case ERelatorioEvolucao::RuralTipo:
        return {QStringLiteral("REPTRural"), oito, QStringLiteral("EvolucaoPatrimonialRuralTipo-"),
                tipo};
    case ERelatorioEvolucao::AtivRuralBrasil:
        return {QStringLiteral("REARB"), oito, QStringLiteral("EvolucaoAtividadeRuralBrasil-"),
                QStringLiteral("Arquivo XLS da evolução da Atividade Rural no Brasil foi gerado "
                               "com sucesso.")};
    case ERelatorioEvolucao::AtivRuralExterior:
        return {QStringLiteral("REARE"), oito, QStringLiteral("EvolucaoAtividadeRuralExterior-"),
                QStringLiteral("Arquivo XLS da evolução da Atividade Rural no Exterior foi "
                               "gerado com sucesso.")};
    case ERelatorioEvolucao::Nenhum: break;
    }
    // Reached for Nenhum, with all four texts empty.
    return {};
}

// The report of the asset tab's page and sub-page shown.
ERelatorioEvolucao RelatorioPatrimonial(const TfrmAnaliseCaixa& w)
{
    // The outer page selects which inner tab set counts: page 0 reads pagDeclaracoes, page 1 reads
    // pagRuralGeral. With outer page 1 and inner page 0, for example, the result is RuralGeral,
    // whatever page pagDeclaracoes is on.
    const bool declaracao = w.pagEvolPatrimonial->currentIndex() == 0;
    if (declaracao)
        return w.pagDeclaracoes->currentIndex() == 0 ? ERelatorioEvolucao::PatrimonialGeral
                                                     : ERelatorioEvolucao::PatrimonialTipo;
    if (w.pagEvolPatrimonial->currentIndex() == 1)
        return w.pagRuralGeral->currentIndex() == 0 ? ERelatorioEvolucao::RuralGeral
                                                    : ERelatorioEvolucao::RuralTipo;
    // Outer pages other than 0 and 1 have no report, which also covers the index -1 of a tab
    // widget without pages.
    return ERelatorioEvolucao::Nenhum;
}

// Unlike the asset tab, this one never yields Nenhum: page 0 is Brazil and any other index counts
// as abroad.
ERelatorioEvolucao RelatorioAtivRural(const TfrmAnaliseCaixa& w)
{
    return w.pagRural->currentIndex() == 0 ? ERelatorioEvolucao::AtivRuralBrasil
                                           : ERelatorioEvolucao::AtivRuralExterior;
}

// The grid that feeds both the PDF and the spreadsheet, so the two show the same data. It is a
// reference into the workspace and not a copy, so it must not be kept after the workspace or its
// models are gone.
const TGradeEvolucao& Grade(TfrmAnaliseCaixa& w, ERelatorioEvolucao r)
{
    switch (r) {
    case ERelatorioEvolucao::PatrimonialGeral: return w.EvolucaoPatrimonial();
    case ERelatorioEvolucao::PatrimonialTipo:
        // The cast is unchecked: grdTipo must have a TGradeEvolucao set directly as its model.
        // Putting a proxy model in between would compile and then break here; the same holds for
        // grdTiposBensRurais below.
        return *static_cast<const TGradeEvolucao*>(w.grdTipo->model());
    case ERelatorioEvolucao::RuralGeral: return w.EvolucaoAtivRural();
    case ERelatorioEvolucao::RuralTipo:
        return *static_cast<const TGradeEvolucao*>(w.grdTiposBensRurais->model());
    case ERelatorioEvolucao::AtivRuralBrasil: return w.EvolucaoRuralBrasil();
    case ERelatorioEvolucao::AtivRuralExterior: return w.EvolucaoRuralExterior();
    // Serves Caixa, and Nenhum as well, since a reference has to be returned in any case.
    default: return w.EvolucaoCaixa();
    }
}

// The five year headings are read from cells (0, 1) to (0, 5) of the cash grid whichever report is
// being made, so the cash grid has to be filled even when only an asset or rural report is wanted.
QStringList Anos(TfrmAnaliseCaixa& w)
{
    QStringList anos;
    for (int k = 1; k <= 5; ++k)
        anos << w.EvolucaoCaixa().Celula(0, k);
    return anos;
}

// The header of every page; a logo that cannot be read is told (unless silent) and left out.
TCabecalhoEvolucao Cabecalho(TfrmAnaliseCaixa& w, bool silencioso)
{
    TCabecalhoEvolucao c;
    c.Nome = w.lblContribuinteNome->text();
    c.Cpf = w.lblContribuinteCpf->text();
    c.Anos = Anos(w);
    TParametros parametros(w.ExercicioTrabalho());
    // A failed read of the parameters is only logged and the header is still built from what the
    // object holds, so the report is not stopped by it.
    const ResultadoSimples lidos = parametros.Carregar(QString());
    if (!lidos.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("Parametros"), lidos.Erro());
    c.Rodape = parametros.FEscritorio.FRodape;
    c.NomeEscritorio = parametros.FEscritorio.FNome;
    const Resultado<QImage> logo =
        LerLogoEvolucao(parametros.FEscritorio.FLogo, parametros.FEscritorio.FArquivoLogo);
    if (logo.Ok()) {
        c.Logo = logo.Valor();
    } else {
        RegistrarLog(ORIGEM, QStringLiteral("Logo"), logo.Erro());
        if (!silencioso)
            MostrarAviso(logo.Erro());
    }
    return c;
}

// A pie of the type report drawn on the workspace's hidden print chart.
QImage DesenharPizza(QChart& grafico, const TPizzaEvolucao& pizza)
{
    // The same chart serves one pie after another, so the previous series must go first; QChart
    // deletes the series it removes, and without this call the pies would pile up in one image.
    grafico.removeAllSeries();
    grafico.setTitle(pizza.Titulo);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    fonte.setBold(true);
    grafico.setTitleFont(fonte);
    grafico.setTitleBrush(QColor(0x35, 0xB4, 0x94));
    grafico.setBackgroundBrush(Qt::white);
    grafico.setBackgroundRoundness(0);
    grafico.legend()->setVisible(true);
    // Beside the pie: a row of five legends above it leaves no room for their texts.
    grafico.legend()->setAlignment(Qt::AlignRight);
    QFont legenda(QStringLiteral("Arial"));
    legenda.setPointSize(7);
    grafico.legend()->setFont(legenda);
    // Allocated without a parent because addSeries below hands it over to the chart, which deletes
    // it on the next redraw or at its own end.
    auto* serie = new QPieSeries;
    for (const TFatiaPizzaEvolucao& f : pizza.Fatias) {
        // A slice shows a share and needs a positive size, so the sign is dropped: a value of -300
        // takes as much of the pie as 300.
        QPieSlice* s = serie->append(f.Rotulo, std::abs(f.Valor));
        s->setColor(f.Cor);
        s->setLabelVisible(false);
    }
    grafico.addSeries(serie);
    // The chart lays itself out through posted events: let them run before drawing.
    QCoreApplication::sendPostedEvents();
    if (grafico.layout())
        grafico.layout()->activate();
    // Drawn at twice the pie's size in the page, for a sharp print.
    QImage imagem(560, 440, QImage::Format_RGB32);
    // With the ratio set to 2 before the painter is opened, the 560 by 440 pixels are addressed as
    // 280 by 220 units, which is the target rectangle used below and the geometry Documento gives
    // the chart.
    imagem.setDevicePixelRatio(2);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Rendering goes through the scene, so the chart must already have been added to one. The
    // source rectangle is the chart's own geometry, which keeps the rest of the scene out of the
    // image.
    grafico.scene()->render(&p, QRectF(0, 0, 280, 220), grafico.geometry());
    return imagem;
}

// The whole PDF of a report, drawn in memory.
Resultado<QByteArray> Documento(TfrmAnaliseCaixa& w, ERelatorioEvolucao r, const QString& criador,
                                bool silencioso)
{
    // Built once for the document, so an unreadable logo brings up at most one warning however
    // many pages follow.
    const TCabecalhoEvolucao c = Cabecalho(w, silencioso);
    const QStringList anos = c.Anos;
    const TGradeEvolucao& g = Grade(w, r);
    TDocumentoEvolucao documento(criador);
    switch (r) {
    case ERelatorioEvolucao::Caixa: {
        std::unique_ptr<TfrmRelatorioEvolucaoPatrimonial> f;
        // The check on the grid chooses between two forms: when it is true the Pge class is used.
        // Both are handled through the base pointer, so filling and drawing below are the same for
        // either. The other cases follow this pattern with their own last argument.
        if (ContaCaracterCampoGrid(g, 5, 20))
            f = std::make_unique<TfrmRelatorioEvolucaoPatrimonialPge>(anos);
        else
            f = std::make_unique<TfrmRelatorioEvolucaoPatrimonial>(anos);
        f->AtualizarDadosAnalise(g, w.EvolucaoCaixa().qtdeLinhasRelEvoPatri, c,
                                 w.FGraficosCaixa->ImagemLinha(), w.FGraficosCaixa->ImagemPizza());
        // The page is opened with the form's own size, so the form has to be chosen first, and it
        // is filled before it is drawn.
        f->Desenhar(documento.NovaPagina(f->Tamanho()));
        break;
    }
    case ERelatorioEvolucao::PatrimonialGeral: {
        std::unique_ptr<TfrmRelEvolPatrimonial> f;
        if (ContaCaracterCampoGrid(g, 5, 5))
            f = std::make_unique<TfrmRelEvolPatrimonialPge>(anos);
        else
            f = std::make_unique<TfrmRelEvolPatrimonial>(anos);
        f->AtualizarDados(g, c, w.FGraficosPatrimonio->ImagemLinha(),
                          w.FGraficosPatrimonio->ImagemPizza());
        f->Desenhar(documento.NovaPagina(f->Tamanho()));
        break;
    }
    case ERelatorioEvolucao::RuralGeral: {
        std::unique_ptr<TfrmEvPatrAtivRural> f;
        if (ContaCaracterCampoGrid(g, 5, 2))
            f = std::make_unique<TfrmEvPatrAtivRuralPge>(anos);
        else
            f = std::make_unique<TfrmEvPatrAtivRural>(anos);
        f->AtualizarDadosAtivRural(g, c, w.FGraficosAtivRural->ImagemPizza(),
                                   w.FGraficosAtivRural->ImagemLinha());
        f->Desenhar(documento.NovaPagina(f->Tamanho()));
        break;
    }
    case ERelatorioEvolucao::AtivRuralBrasil:
    case ERelatorioEvolucao::AtivRuralExterior: {
        const bool brasil = r == ERelatorioEvolucao::AtivRuralBrasil;
        std::unique_ptr<TfrmRelatoriosAtividadeRural> f;
        // The last argument differs between the two grids: 14 for Brazil and 13 for abroad.
        if (ContaCaracterCampoGrid(g, 5, brasil ? 14 : 13))
            f = std::make_unique<TfrmRelatoriosAtividadeRuralPge>(anos);
        else
            f = std::make_unique<TfrmRelatoriosAtividadeRural>(anos);
        // One form class holds both layouts, so the flag has to choose the charts, the fill method
        // and the matching page panel together; mixing them would draw a panel that was not
        // filled.
        TGraficosEvolucao* graficos = brasil ? w.FGraficosRuralBrasil : w.FGraficosRuralExterior;
        if (brasil) {
            f->AtualizarRelatAtivRuralBrasil(g, c, graficos->ImagemLinha(),
                                             graficos->ImagemPizza());
            f->prpEvolucaoAtividadeRuralBrasil.Desenhar(
                documento.NovaPagina(f->prpEvolucaoAtividadeRuralBrasil.Tamanho()));
        } else {
            f->AtualizarRelatAtivRuralExterior(g, c, graficos->ImagemLinha(),
                                               graficos->ImagemPizza());
            f->prpEvolucaoAtividadeRuralExterior.Desenhar(
                documento.NovaPagina(f->prpEvolucaoAtividadeRuralExterior.Tamanho()));
        }
        break;
    }
    case ERelatorioEvolucao::PatrimonialTipo:
    case ERelatorioEvolucao::RuralTipo: {
        const bool rural = r == ERelatorioEvolucao::RuralTipo;
        std::unique_ptr<TfrmEvolucaoPatrimonialPorBens> f;
        if (rural)
            f = std::make_unique<TfrmEvPatrAtivRuralPBens>(anos);
        else
            f = std::make_unique<TfrmEvolucaoPatrimonialPorBens>(anos);
        // The hidden print chart, redrawn for each pie.
        const QString nome =
            rural ? QStringLiteral("tcImpressaoRural") : QStringLiteral("tcImpressao");
        // The scene owns the chart once it is added and lives on the stack, so the chart is
        // deleted at the end of this case. The callback below holds a bare pointer to it and must
        // not be kept beyond that point.
        QGraphicsScene cena;
        auto* grafico = new QChart;
        grafico->setObjectName(nome);
        cena.addItem(grafico);
        grafico->setGeometry(QRectF(0, 0, 280, 220));
        // This form receives the document itself instead of a ready page, and no page is opened
        // here. It calls back for each pie, and DesenharPizza returns a finished image, so reusing
        // the one chart does not alter pies already drawn.
        f->AtualizarDadosPorTipo(documento, g, c, [grafico](const TPizzaEvolucao& p) {
            return DesenharPizza(*grafico, p);
        });
        break;
    }
    // A failure with no text. The callers turn Nenhum away earlier, so this only closes the
    // switch.
    case ERelatorioEvolucao::Nenhum: return Resultado<QByteArray>::Falha(QString());
    }
    // Called once the form has drawn its pages; the finished bytes are returned and nothing has
    // touched the disk yet.
    return documento.Concluir();
}

// GerouEP "S" on the taxpayer's registry record, read again by CPF.
void MarcarGerouEP(const TExercicio& exercicio, const QString& cpf)
{
    TContribuinte c(exercicio);
    const Resultado<QString> id = c.PesquisarCpf(cpf);
    // The search can succeed and still find no one, in which case the id is empty. Both outcomes
    // are logged, with different texts, and leave before the update, which needs a numeric id.
    if (!id.Ok() || id.Valor().isEmpty()) {
        RegistrarLog(ORIGEM, QStringLiteral("GerouEP"),
                     id.Ok() ? QStringLiteral("Contribuinte não encontrado: ") + cpf : id.Erro());
        return;
    }
    // The update goes through the object that has just done the search, with this one field
    // changed. A failure is only logged, because the report file has already been made by then.
    c.FGerouEP = QStringLiteral("S");
    const ResultadoSimples r = c.AlterarContribuinte(id.Valor().toLongLong(), true);
    if (!r.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("GerouEP"), r.Erro());
}

// The PDF run of a report into `pasta` (the taxpayer's PDF folder or the save folder): the
// file path, or empty after a failure (told when not silent). Nothing is opened here.
QString GerarPDF(TfrmAnaliseCaixa& w, ERelatorioEvolucao r, const QString& pasta,
                 const QString& criador, bool silencioso, const QString& mensagemFalha)
{
    // For the cash report the name is REAC, then the CPF, then .PDF. ExecutarEmail builds the same
    // name to attach the file, so both places must change together.
    const QString arquivo =
        QDir(pasta).filePath(Dados(r).Prefixo + w.CPF() + QStringLiteral(".PDF"));
    const Resultado<QByteArray> pdf = Documento(w, r, criador, silencioso);
    // Folds a drawing failure and a writing failure into one result, so that a single branch logs
    // and reports them; nothing is written when the drawing failed.
    ResultadoSimples gravado =
        pdf.Ok() ? GravarPdfEvolucao(arquivo, pdf.Valor()) : ResultadoSimples::Falha(pdf.Erro());
    if (!gravado.Ok()) {
        RegistrarLog(ORIGEM, Dados(r).Prefixo, QStringLiteral("Erro : ") + gravado.Erro());
        if (!silencioso)
            MostrarAviso(mensagemFalha);
        return {};
    }
    return arquivo;
}

// The print run. A filled sDiretorioSalvar means silent mode: the PDF goes to that folder, no
// message is shown and the file is not opened. Otherwise it goes to the taxpayer's PDF folder and
// is opened.
void ExecutarPDF(TfrmAnaliseCaixa& w, ERelatorioEvolucao r)
{
    if (r == ERelatorioEvolucao::Nenhum)
        return;
    const bool silencioso = !w.sDiretorioSalvar.isEmpty();
    const Resultado<QString> pdfs = w.ExercicioTrabalho().PastaPDFs(w.CPF());
    // In silent mode a failure to get the PDF folder does not matter, because that folder is not
    // used; its value is read further down only in interactive mode.
    if (!pdfs.Ok() && !silencioso) {
        RegistrarLog(ORIGEM, QStringLiteral("DiretorioGravacaoPDFs"), pdfs.Erro());
        MostrarAviso(pdfs.Erro());
        return;
    }
    const QString pasta = silencioso ? w.sDiretorioSalvar : pdfs.Valor();
    const QString arquivo = GerarPDF(w, r, pasta, Dados(r).Criador, silencioso, MSG_PDF_ABERTO);
    if (arquivo.isEmpty())
        return;
    if (!silencioso && QFileInfo::exists(arquivo))
        Dialogos().AbrirArquivo(arquivo);
    // Reached only after the file was written, so a failed run does not set the mark.
    MarcarGerouEP(w.ExercicioTrabalho(), w.CPF());
}

// The spreadsheet run. Here sDiretorioSalvar only switches the messages off: the file always goes
// to the taxpayer's XLS folder, and that is where ExecutarEmail looks for it.
void ExecutarExportacao(TfrmAnaliseCaixa& w, ERelatorioEvolucao r)
{
    if (r == ERelatorioEvolucao::Nenhum)
        return;
    const bool silencioso = !w.sDiretorioSalvar.isEmpty();
    const Resultado<QString> pasta = w.ExercicioTrabalho().PastaXLS(w.CPF());
    if (!pasta.Ok()) {
        RegistrarLog(ORIGEM, QStringLiteral("DiretorioGravacaoXLS"), pasta.Erro());
        if (!silencioso)
            MostrarAviso(pasta.Erro());
        return;
    }
    const QString arquivo =
        QDir(pasta.Valor()).filePath(Dados(r).PlanilhaPrefixo + w.CPF() + QStringLiteral(".xlsx"));
    const ResultadoSimples gravado = SalvaGridXLSSemMascara(Grade(w, r), arquivo);
    if (!gravado.Ok()) {
        // The flag marks only a spreadsheet that was written.
        RegistrarLog(ORIGEM, Dados(r).PlanilhaPrefixo, QStringLiteral("Erro : ") + gravado.Erro());
        return;
    }
    if (!silencioso && QFileInfo::exists(arquivo)) {
        const QString quebra = r == ERelatorioEvolucao::PatrimonialGeral ? QStringLiteral("\r\r")
                                                                         : QStringLiteral("\r\n");
        // Answering no skips just the opening; the file stays and the taxpayer is still marked
        // below.
        if (PerguntarSimNao(Dados(r).PlanilhaMensagem + QStringLiteral("\r\n")
                            + QDir::toNativeSeparators(arquivo) + quebra
                            + QStringLiteral("Deseja visualizá-lo?")))
            Dialogos().AbrirArquivo(arquivo);
    }
    MarcarGerouEP(w.ExercicioTrabalho(), w.CPF());
}

// Help text for the e-mail window, the same for all the reports.
QString InformacaoEmail()
{
    return QStringLiteral("Selecione o formato desejado de arquivo, para envio do relatório.\r"
                          "Marcar a opção \"Compactar (.ZIP) \" otimiza o tempo de envio do \r"
                          "e-mail.");
}

// The report's PDF and spreadsheet made silently into their folders, then the e-mail window.
void ExecutarEmail(TfrmAnaliseCaixa& w, ERelatorioEvolucao r, const QString& tipoMensagem,
                   const QString& arquivoMensagem, const QString& assunto, const QString& titulo,
                   bool apagarPlanilha)
{
    IEnvioEmailAnalise& envio = EnvioEmailAnalise();
    if (!envio.Disponivel()) {
        MostrarInformacao(ServicoNaoInstalado(QStringLiteral("Janelas de e-mail das análises")));
        return;
    }
    TContribuinte contribuinte(w.ExercicioTrabalho());
    const Resultado<QString> id = contribuinte.PesquisarCpf(w.CPF());
    // A failed search and a blank e-mail address get the same message. The check comes before any
    // file is made, so nothing is generated for a taxpayer who cannot be written to.
    if (!id.Ok() || contribuinte.FEmail.trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("Contribuinte sem e-mail cadastrado.\rCadastre o e-mail "
                                         "em dados dos contribuintes."));
        return;
    }
    const Resultado<QString> pdfs = w.ExercicioTrabalho().PastaPDFs(w.CPF());
    const Resultado<QString> xls = w.ExercicioTrabalho().PastaXLS(w.CPF());
    if (!pdfs.Ok() || !xls.Ok()) {
        MostrarAviso(!pdfs.Ok() ? pdfs.Erro() : xls.Erro());
        return;
    }
    const QString planilha =
        QDir(xls.Valor()).filePath(Dados(r).PlanilhaPrefixo + w.CPF() + QStringLiteral(".xlsx"));
    const QString pdf =
        QDir(pdfs.Valor()).filePath(Dados(r).Prefixo + w.CPF() + QStringLiteral(".PDF"));
    // Setting the save folder puts the button handlers below into silent mode, and choosing the
    // PDF folder makes the PDF land exactly at the path computed above. All the early returns
    // stand before this line, so none of them leaves the workspace silent.
    w.sDiretorioSalvar = pdfs.Valor();
    // Removing the earlier spreadsheet first keeps an old file from being attached as if it were
    // new, should the export fail.
    if (apagarPlanilha && QFile::exists(planilha))
        QFile::remove(planilha);
    // The handlers take no report and work it out again from the open tab page, so r must be the
    // report shown at this moment. Going through them also records the print and the usage event,
    // as a click would.
    switch (r) {
    case ERelatorioEvolucao::Caixa:
        w.btnGerarPDFAnaliseClick();
        w.btnExcelClick();
        break;
    case ERelatorioEvolucao::AtivRuralBrasil:
    case ERelatorioEvolucao::AtivRuralExterior:
        w.butGeraPDFAtivRuralClick();
        w.butExpExcelAtivRuralClick();
        break;
    default:
        w.btnGerarPDFClick();
        w.btnExportarClick();
        break;
    }
    TPedidoEmailRelatorio pedido;
    pedido.ArquivoXLS = planilha;
    pedido.ArquivoPDF = pdf;
    pedido.TipoMensagem = tipoMensagem;
    pedido.ArquivoMensagem = arquivoMensagem;
    pedido.Informacao = InformacaoEmail();
    pedido.Assunto = assunto;
    pedido.EmailContribuinte = contribuinte.FEmail.trimmed();
    pedido.NomeContribuinte = contribuinte.FNome;
    pedido.Titulo = titulo;
    pedido.Exercicio = w.ExercicioSlot(0);
    // The base year is the year before the exercise: 2024 gives 2023. Text that is not a number
    // converts to 0 and would give -1.
    pedido.AnoBase = QString::number(pedido.Exercicio.toInt() - 1);
    envio.EnviarRelatorio(pedido, &w);
    // Returns the buttons to interactive mode, and only after the e-mail window call has come
    // back.
    w.sDiretorioSalvar.clear();
}

// Publishing runs in order: check the printer, make the PDF, hand it to PublicarDocumento, mark
// the taxpayer. It does not pass through the print handlers, so it makes no print record or usage
// event here.
void ExecutarPublicacao(TfrmAnaliseCaixa& w, ERelatorioEvolucao r, const QString& criador,
                        const QString& mensagemFalha)
{
    // Publishing needs the portal's virtual printer alone, not the online services.
    if (getPathImpressoarQubera().trimmed().isEmpty()) {
        if (PerguntarSimNao(QStringLiteral("Para utilizar este recurso é necessário possuir a "
                                           "impressora virtual do Qubera. Deseja baixar o "
                                           "instalador da impressora agora?"))) {
            // The installer's address comes from the machine settings. A missing value becomes
            // empty text, and the same warning covers both an empty address and one that could not
            // be opened.
            const QString endereco =
                ConfiguracoesMaquina()
                    .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Enderecos"),
                         QStringLiteral("ImpressoraVirtual"))
                    .value_or(QString())
                    .trimmed();
            if (endereco.isEmpty() || !Dialogos().AbrirEndereco(QUrl(endereco)))
                MostrarAviso(QStringLiteral("Endereço não configurado neste computador."));
        } else {
            MostrarAviso(QStringLiteral(
                "Sem a impressora virtual não será possível publicar este documento."));
        }
        // Ends the run even when the download page was opened; the user has to publish again once
        // the printer is installed.
        return;
    }
    // Tested after the printer, so the offer to install it also appears on a page that has nothing
    // to publish. With the printer present, such a page simply does nothing.
    if (r == ERelatorioEvolucao::Nenhum)
        return;
    const Resultado<QString> pdfs = w.ExercicioTrabalho().PastaPDFs(w.CPF());
    if (!pdfs.Ok()) {
        MostrarAviso(pdfs.Erro());
        return;
    }
    // Always the PDF folder, whatever the save folder, and never opened.
    const QString arquivo = GerarPDF(w, r, pdfs.Valor(), criador, false, mensagemFalha);
    if (arquivo.isEmpty())
        return;
    w.PublicarDocumento(arquivo);
    MarcarGerouEP(w.ExercicioTrabalho(), w.CPF());
}

}   // namespace

// Builds the row of four buttons for one tab: 0 for assets, 1 for cash, 2 for rural activity. The
// index is not checked, so it must be one of these. The bar is returned without a parent, and the
// caller must place it in a layout or widget that takes ownership.
QWidget* TfrmAnaliseCaixa::MontarBotoesEvolucao(int aba)
{
    static const char* const NOMES[3][4] = {
        {"btnGerarPDF", "btnExportar", "btnEmailEPatrimonial", "btnPublicarEvPat"},
        {"btnGerarPDFAnalise", "btnExcel", "EmailEvolSaldoCx", "btnPublicarEvCaixa"},
        {"butGeraPDFAtivRural", "butExpExcelAtivRural", "btnEmailEvoAtivRural",
         "btnPublicarEvAtivRural"}};
    using Acao = void (TfrmAnaliseCaixa::*)();
    // Must keep the same row and column order as NOMES and LEGENDAS, because one pair of indexes
    // reads them all; swapping two entries in one table alone would give a button the wrong
    // action.
    static const Acao ACOES[3][4] = {
        {&TfrmAnaliseCaixa::btnGerarPDFClick, &TfrmAnaliseCaixa::btnExportarClick,
         &TfrmAnaliseCaixa::MOButton1Click, &TfrmAnaliseCaixa::btnPublicarEvPatClick},
        {&TfrmAnaliseCaixa::btnGerarPDFAnaliseClick, &TfrmAnaliseCaixa::btnExcelClick,
         &TfrmAnaliseCaixa::EmailEvolSaldoCxClick, &TfrmAnaliseCaixa::btnPublicarEvCaixaClick},
        {&TfrmAnaliseCaixa::butGeraPDFAtivRuralClick, &TfrmAnaliseCaixa::butExpExcelAtivRuralClick,
         &TfrmAnaliseCaixa::btnEmailEvoAtivRuralClick,
         &TfrmAnaliseCaixa::btnPublicarEvAtivRuralClick}};
    static const char* const LEGENDAS[4] = {"Imprimir / PDF", "Exportar p/ Excel",
                                            "&Enviar E-Mail", "Publicar"};
    auto* barra = new QWidget;
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        auto* b = new TMOFlatButton(QString::fromUtf8(LEGENDAS[i]), barra);
        b->setObjectName(QString::fromLatin1(NOMES[aba][i]));
        b->setMinimumWidth(120);
        // As low as a tab: the bar sits in the corner of the tabs or beside a check box.
        b->setFixedHeight(24);
        const Acao acao = ACOES[aba][i];
        // The member pointer is captured by value, since the loop variable is gone when the click
        // comes. Having the form as context ends the connection when the form is destroyed.
        connect(b, &QAbstractButton::clicked, this, [this, acao] { (this->*acao)(); });
        l->addWidget(b);
    }
    return barra;
}

// The print and the usage event are recorded before the report is worked out, so a click counts
// even when the page has no report or the PDF fails. The year sent is the exercise minus one: 2024
// is reported as 2023.
void TfrmAnaliseCaixa::btnGerarPDFClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Evolução Patrimonial"), false);
    NotificarEvento(QStringLiteral("UtilizacaoGraficos"),
                    {{},
                     {},
                     {QStringLiteral("Gráficos do caixa"), QStringLiteral("Evolução patrimonial"),
                      QString::number(ExercicioSlot(0).toInt() - 1)}});
    ExecutarPDF(*this, RelatorioPatrimonial(*this));
    // When FNumero is 1, a second record is added under the Conjuge name, so that one print leaves
    // two entries. The cash and rural handlers do the same.
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Evolução Patrimonial"), false);
}

// The cash tab has a single report, so no page index is read here.
void TfrmAnaliseCaixa::btnGerarPDFAnaliseClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Evolução do Saldo de Caixa)"), false);
    NotificarEvento(
        QStringLiteral("UtilizacaoGraficos"),
        {{},
         {},
         {QStringLiteral("Gráficos do caixa"), QStringLiteral("Evolução do saldo de caixa"),
          QString::number(ExercicioSlot(0).toInt() - 1)}});
    ExecutarPDF(*this, ERelatorioEvolucao::Caixa);
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Evolução do Saldo de Caixa"),
                           false);
}

// Same sequence as the asset handler, but the report depends on whether the Brazil page is open.
void TfrmAnaliseCaixa::butGeraPDFAtivRuralClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Evolução da Atividade Rural"), false);
    NotificarEvento(
        QStringLiteral("UtilizacaoGraficos"),
        {{},
         {},
         {QStringLiteral("Gráficos do caixa"), QStringLiteral("Evolução da atividade rural"),
          QString::number(ExercicioSlot(0).toInt() - 1)}});
    ExecutarPDF(*this, RelatorioAtivRural(*this));
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Evolução da Atividade Rural"),
                           false);
}

void TfrmAnaliseCaixa::btnExportarClick()
{
    ExecutarExportacao(*this, RelatorioPatrimonial(*this));
}

void TfrmAnaliseCaixa::btnExcelClick()
{
    ExecutarExportacao(*this, ERelatorioEvolucao::Caixa);
}

void TfrmAnaliseCaixa::butExpExcelAtivRuralClick()
{
    ExecutarExportacao(*this, RelatorioAtivRural(*this));
    unsetCursor();
}

// The final true has ExecutarEmail delete the earlier spreadsheet before exporting again.
void TfrmAnaliseCaixa::MOButton1Click()
{
    ExecutarEmail(*this, RelatorioPatrimonial(*this), QStringLiteral("EVO"),
                  QStringLiteral("EmailEvolucaoPat.Html"),
                  QStringLiteral("Relatórios de Evolução Patrimonial do Imposto de Renda do "
                                 "Exercício 9998 - Ano Base 9997"),
                  QStringLiteral("Relatório Evolução Patrimonial"), true);
}

// Passes false at the end, so here the existing spreadsheet is not deleted beforehand; the export
// writes to the same path.
void TfrmAnaliseCaixa::EmailEvolSaldoCxClick()
{
    ExecutarEmail(*this, ERelatorioEvolucao::Caixa, QStringLiteral("EVOSDCX"),
                  QStringLiteral("Emailevosdcx.Html"),
                  QStringLiteral("Relatórios de Evolução Saldo de Caixa do Imposto de Renda do "
                                 "Exercício 9998 - Ano Base 9997"),
                  QStringLiteral("Relatório evolução saldo de caixa"), false);
}

void TfrmAnaliseCaixa::btnEmailEvoAtivRuralClick()
{
    ExecutarEmail(*this, RelatorioAtivRural(*this), QStringLiteral("EVOATVRURAL"),
                  QStringLiteral("Emailevoatrural.Html"),
                  QStringLiteral("Relatórios de Evolução da Atividade Rural do Imposto de Renda "
                                 "do Exercício 9998 - Ano Base 9997"),
                  QStringLiteral("Relatório evolução da atividade rural"), true);
}

// Only the general asset report can be published from this tab. The other pages are turned into
// Nenhum, and ExecutarPublicacao then stops without making a file once it has checked the printer.
void TfrmAnaliseCaixa::btnPublicarEvPatClick()
{
    const ERelatorioEvolucao r = RelatorioPatrimonial(*this);
    ExecutarPublicacao(
        *this, r == ERelatorioEvolucao::PatrimonialGeral ? r : ERelatorioEvolucao::Nenhum,
        QStringLiteral("Fiscor 10"), QStringLiteral("Problemas na geração do arquivo."));
}

void TfrmAnaliseCaixa::btnPublicarEvCaixaClick()
{
    ExecutarPublicacao(*this, ERelatorioEvolucao::Caixa, QStringLiteral("Fiscor 8"),
                       MSG_PDF_ABERTO);
}

void TfrmAnaliseCaixa::btnPublicarEvAtivRuralClick()
{
    ExecutarPublicacao(*this, RelatorioAtivRural(*this), QStringLiteral("Fiscor 8"),
                       MSG_PDF_ABERTO);
}

// The last step of publishing: the PDF must already be on disk, as only its path is passed to the
// virtual printer.
void TfrmAnaliseCaixa::PublicarDocumento(const QString& arquivo)
{
    TContribuinte contribuinte(FExercicio);
    (void)contribuinte.PesquisarCpf(FCPF);
    const ResultadoSimples r = IniciarImpressoraVirtual(
        ChamadaImpressoraVirtual(arquivo, contribuinte.FIntegracaoCodigoUsuario));
    // The printer is started without waiting for it; a failure only goes to the log.
    if (!r.Ok())
        RegistrarLog(ORIGEM, QStringLiteral("PublicarDocumento"), r.Erro());
}
