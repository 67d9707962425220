// The workspace's office tabs: the note, the hidden fee sheet and the fee evolution page, the
// agenda and pending-items tabs, the price-table check and the portal login.

#include "IFaturamentoAnalise.h"
#include "IPortalAreaTrabalho.h"
#include "IServicosAreaTrabalho.h"
#include "TAbaPendencias.h"
#include "TfrmAnaliseCaixa.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <common/TextoXml.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>
#include <registry/TAnotacao.h>
#include <registry/TContribuinte.h>
#include <registry/telas/TFrmMOAtrelarTabPreco.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ERRO_TOKEN =
    QStringLiteral("Não foi possivel obter o token de acesso tente novamente mais tarde.");

// The note's lines as the box holds them, each followed by a line break, in the stored form.
QString TextoArmazenado(const QString& texto)
{
    // Never a null text: the stored note may be empty, not missing.
    QString comQuebras = QStringLiteral("");
    // Splitting an empty text still gives one empty line, so without this return an empty box
    // would be stored as a single "\r\n" instead of an empty note.
    if (texto.isEmpty())
        return comQuebras;
    // The last line gets its break too: "a\nb" becomes "a\r\nb\r\n". A final break typed by the
    // user therefore counts as one more, empty line: "a\n" becomes "a\r\n\r\n".
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        comQuebras += linha + QStringLiteral("\r\n");
    return TrataXMLTexto(comQuebras);
}

// The stored note as the box shows it.
QString TextoDaCaixa(const QString& armazenado)
{
    // Takes back the steps of TextoArmazenado in reverse order: the text form first, then the line
    // breaks.
    QString t = TrataTextoXMLObs(armazenado);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops just the one break that TextoArmazenado adds after the last line. "a\r\n\r\n" has
    // become "a\n\n" by now and ends as "a\n", so a blank last line left by the user survives each
    // save and load.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

}   // namespace

// Fills tab pages that must already exist, and gives each the layout and fields the loading
// methods use unchecked: CarregarAbasEscritorio reaches for fAbaPendencias and the agenda page's
// layout, CarregarAnotacao for the note box. It has to run before any of them.
void TfrmAnaliseCaixa::MontarAbasEscritorio()
{
    // The note.
    auto* la = new QVBoxLayout(TabSheet9);
    auto* titulo = new QLabel(QStringLiteral("Anotações"), TabSheet9);
    edAnotacao = new QPlainTextEdit(TabSheet9);
    edAnotacao->setObjectName(QStringLiteral("edAnotacao"));
    // Lets eventFilter see the box lose the focus, which is when the note is saved.
    edAnotacao->installEventFilter(this);
    btnAnotacaoImprimir = new QPushButton(QStringLiteral("Imprimir / PDF"), TabSheet9);
    btnAnotacaoImprimir->setObjectName(QStringLiteral("btnAnotacaoImprimir"));
    btnAnotacaoImprimir->setEnabled(false);
    la->addWidget(titulo);
    la->addWidget(edAnotacao, 1);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(btnAnotacaoImprimir);
    la->addLayout(lb);
    // Follows the typing: a note of blanks or line breaks alone leaves nothing to print.
    // CarregarAnotacao blocks this signal and sets the button itself.
    connect(edAnotacao, &QPlainTextEdit::textChanged, this, [this] {
        btnAnotacaoImprimir->setEnabled(!edAnotacao->toPlainText().trimmed().isEmpty());
    });
    connect(btnAnotacaoImprimir, &QPushButton::clicked, this,
            [this] { btnAnotacaoImprimirClick(); });

    // The fee sheet (its tab is never shown).
    auto* lf = new QVBoxLayout(tabFaturamento);
    // One row fewer than the sheet has, because row 0 of the sheet is not shown;
    // CalcularFaturamento puts sheet row l in grid row l - 1.
    grdAnFaturamento = new QTableWidget(TFolhaHonorario::LINHAS - 1, 4, tabFaturamento);
    grdAnFaturamento->setObjectName(QStringLiteral("grdAnFaturamento"));
    grdAnFaturamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lf->addWidget(grdAnFaturamento, 1);
    auto* lt = new QHBoxLayout;
    lt->addWidget(new QLabel(QStringLiteral("Valor do recibo"), tabFaturamento));
    lblTotal = new QLabel(QStringLiteral("0,00"), tabFaturamento);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lt->addWidget(lblTotal);
    lblValorMinimo =
        new QLabel(QStringLiteral("Total de serviços inferior ao valor mínimo."), tabFaturamento);
    lblValorMinimo->setObjectName(QStringLiteral("lblValorMinimo"));
    lblValorMinimo->setVisible(false);
    lt->addWidget(lblValorMinimo);
    lt->addStretch(1);
    lf->addLayout(lt);

    // The fee evolution page: its form, or the notice that it is not available.
    auto* le = new QVBoxLayout(tbsEvolFaturamento);
    // The layout stays empty here; CriaFormEvolucaoFaturamento adds the form or the notice to it
    // on each visit.
    le->setContentsMargins(0, 0, 0, 0);

    // The pending items.
    auto* lp = new QVBoxLayout(tabPendencias);
    lp->setContentsMargins(0, 0, 0, 0);
    fAbaPendencias = new TAbaPendencias(FExercicio, FCPF, FNumero, tabPendencias);
    // The second function reads the flag that TrataLogin resets and sets, so its answer concerns
    // the latest login and means something only after the first function has run.
    fAbaPendencias->DefinirLogin([this] { return TrataLogin(); },
                                 [this] { return FCancelouLogin; });
    fAbaPendencias->DefinirIndicadores(
        [this] { ServicosAreaTrabalho().AtualizaIndicadores(fIndicadores); });
    // The tab is looked up by its page at each change rather than by a remembered position, so the
    // caption stays right if tabs are inserted, removed or moved.
    connect(fAbaPendencias, &TAbaPendencias::TotalMudou, this, [this](int n) {
        PageControl2->setTabText(PageControl2->indexOf(tabPendencias),
                                 QStringLiteral(" Pendências ( %1 )").arg(n));
    });
    lp->addWidget(fAbaPendencias);

    // The agenda, from the office's screens.
    auto* lg = new QVBoxLayout(tabAgenda);
    lg->setContentsMargins(0, 0, 0, 0);
}

void TfrmAnaliseCaixa::CarregarAbasEscritorio()
{
    if (!fAbaAgenda) {
        fAbaAgenda = ServicosAreaTrabalho().CriarAbaAgenda(FExercicio, FCPF, FNumero, tabAgenda);
        if (fAbaAgenda)
            tabAgenda->layout()->addWidget(fAbaAgenda);
        else
            tabAgenda->layout()->addWidget(new QLabel(
                ServicoNaoInstalado(QStringLiteral("Agenda da área de trabalho")), tabAgenda));
    } else {
        // On a reload the agenda widget made the first time is kept and only refreshed.
        ServicosAreaTrabalho().AtualizarAbaAgenda(fAbaAgenda);
    }
    // The text comes from the header's label, so the header must be filled before this runs; it is
    // handed over before the items are loaded.
    fAbaPendencias->DefinirEmail(lblContribuinteNome->text());
    fAbaPendencias->Carregar();
}

// Watches two kinds of object: the note box, and the grids that carry the "ajustarColunas"
// property (an object without it reads as false). It consumes no event itself; the base class
// decides the result.
bool TfrmAnaliseCaixa::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == edAnotacao && e->type() == QEvent::FocusOut)
        SalvarAnotacao();
    // A grid's width known only once its tab is shown, or narrowed by its scroll bar: its
    // columns are fitted to it again.
    // Once the layout has settled (a resize inside a resize is answered by the same pass).
    if (e->type() == QEvent::Resize && isVisible() && objeto->property("ajustarColunas").toBool()
        && !FAjustandoColunas) {
        // Raised while a fitting is queued, so a burst of resizes from several grids ends in one
        // pass over all of them. It is lowered just before the fitting, so a resize arriving later
        // can queue a new one. With this form as the timer's context, a queued pass is dropped if
        // the form is destroyed first.
        FAjustandoColunas = true;
        QTimer::singleShot(0, this, [this] {
            FAjustandoColunas = false;
            AjustarColunasEvolucoes();
        });
    }
    return TfrmMOFormBase::eventFilter(objeto, e);
}

void TfrmAnaliseCaixa::CarregarAnotacao()
{
    TAnotacao anotacao(FExercicio);
    const Resultado<bool> lida = anotacao.Ler(FCPF);
    // Leaving here on a first load keeps FAnotacaoCarregada false, so SalvarAnotacao does nothing
    // and the empty box cannot overwrite a stored note that could not be read.
    if (!lida) {
        MostrarErro(lida.Erro());
        return;
    }
    if (!lida.Valor()) {
        // Every taxpayer opened here has a note row afterwards.
        anotacao.FContribuinte = FCPF;
        anotacao.FAnotacao = QStringLiteral("");
        // A failure is shown but does not stop the loading: SalvarAnotacao looks for the row again
        // and adds it if it is still missing.
        const Resultado<bool> incluida = anotacao.Incluir();
        if (!incluida)
            MostrarErro(incluida.Erro());
    }
    // Filling the box is not an edit, so textChanged is held back; that is why the print button is
    // set by hand below.
    const QSignalBlocker b(edAnotacao);
    edAnotacao->setPlainText(TextoDaCaixa(anotacao.FAnotacao));
    btnAnotacaoImprimir->setEnabled(!anotacao.FAnotacao.isEmpty());
    FAnotacaoCarregada = true;
}

void TfrmAnaliseCaixa::SalvarAnotacao()
{
    if (!FAnotacaoCarregada || !edAnotacao)
        return;
    TAnotacao anotacao(FExercicio);
    // The row is read again at each save. The result answers two questions: whether the read
    // worked, and, through its value, whether the row exists, which chooses between Salvar and
    // Incluir.
    Resultado<bool> r = anotacao.Ler(FCPF);
    if (r) {
        anotacao.FContribuinte = FCPF;
        anotacao.FAnotacao = TextoArmazenado(edAnotacao->toPlainText());
        r = r.Valor() ? anotacao.Salvar(FCPF) : anotacao.Incluir();
    }
    if (!r) {
        // The box keeps its text; the closing goes on.
        RegistrarLog(QStringLiteral("edAnotacaoExit"), FCPF, QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(r.Erro());
    }
}

void TfrmAnaliseCaixa::btnAnotacaoImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Analise Caixa-Anotações"), false);
    // Only the office's name is taken from the parameters, and a failed load does not stop the
    // printing.
    TParametros parametros(FExercicio);
    (void)parametros.Carregar(QString());
    TPedidoRelatorio p;
    p.Tipo = 4;
    p.TipoComponente = QStringLiteral("M");
    // Must stay equal to the object name given to the note box in MontarAbasEscritorio; the
    // request carries this name, not the text.
    p.NomeComponente = QStringLiteral("edAnotacao");
    p.NomeArquivoSaida = QStringLiteral("anotacoes_") + RemoverPonto(lblContribuinteCpf->text())
                         + QStringLiteral(".PDF");
    p.Mensagem2 = parametros.FEscritorio.FNome;
    p.TextoTitulo = QStringLiteral("       Fiscor - ANOTAÇÕES");
    p.TextoCabecalho = QStringLiteral("Contribuinte: ") + lblContribuinteCpf->text()
                       + QStringLiteral(" - ") + lblContribuinteNome->text();
    p.TextoCabecalhoEmLinha = true;
    p.DataEmissao = QStringLiteral("Emitido em: ") + AgoraLocal().date().toString(u"dd/MM/yyyy");
    p.FonteTitulo = {QStringLiteral("verdana"), 8, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 6, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 6, false};
    p.FonteRodape = {QStringLiteral("verdana"), 6, false};
    // With an output folder set, the request asks for no notice about the created file, as the
    // silent mode of sDiretorioSalvar requires.
    p.InformaCriacaoDoArquivo = sDiretorioSalvar.isEmpty();
    p.PastaSalvar = sDiretorioSalvar;
    ImprimirRelatorio(this, FExercicio, p);
    // The workspace in the second slot is logged a second time, under the spouse's entry.
    if (FNumero == 1)
        RegistrarImpressao(QStringLiteral("Analise Caixa\\Conjuge-Anotações"), false);
}

void TfrmAnaliseCaixa::ConfigurarGrideFaturamento()
{
    grdAnFaturamento->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Qtde"), QStringLiteral("Preço Unitário"),
         QStringLiteral("Sub-total")});
    // Removes the cells but keeps the headers just set and the number of rows.
    grdAnFaturamento->clearContents();
}

void TfrmAnaliseCaixa::CarregarFaturamento()
{
    // The calculation goes first, so that the screens below are handed the total it leaves and not
    // an earlier one.
    CalcularFaturamento();
    // The analysis screens write the fee record with it.
    for (TfrmAnalise* tela : FTelas)
        if (tela)
            tela->FValorHonorario = TotalHonorario();
}

// A round trip: the registry's factor, fixed value and discounts go into the request with the
// newest declaration, and the values the sheet returns go back to the registry. It ends early on a
// refused calculation, on an empty total, and, after showing the sheet, for a taxpayer without a
// registry id.
void TfrmAnaliseCaixa::CalcularFaturamento()
{
    TContribuinte registro(FExercicio);
    const Resultado<QString> id = registro.PesquisarCpf(FCPF);
    TParametros parametros(FExercicio);
    (void)parametros.Carregar(QString());
    TPedidoFolhaHonorario pedido;
    // A null pointer tells the calculation that the newest year's file was not found.
    pedido.Declaracao = FEncontrados[0] ? FDeclaracoes[0].get() : nullptr;
    pedido.Cpf = FCPF;
    // Zero stands for "not in the registry": a failed search or an id that is not a number. The
    // sheet is still computed and shown, but the check further down keeps it from being stored.
    pedido.ContribuinteId = id.Ok() ? id.Valor().toLongLong() : 0;
    pedido.AnoBase = FExercicio.AnoBase();
    pedido.ControlarMinimo =
        parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");
    pedido.GerouRG = parametros.FGerouRG.trimmed() == QStringLiteral("S");
    pedido.GerouEP = registro.FGerouEP.trimmed() == QStringLiteral("S");
    pedido.FatorSVM = registro.FFatorSVM;
    pedido.ValorFixo = registro.FValorFixo;
    pedido.DescontoP = registro.FDescontoP;
    pedido.DescontoV = registro.FDescontoV;
    const TFolhaHonorario folha = FaturamentoAnalise().FolhaHonorario(pedido);
    if (!folha.Erro.isEmpty()) {
        // Refused as the billing screens refuse it: no fee, nothing stored, and the analysis
        // screens' fee rule finds no total to write.
        RegistrarLog(QStringLiteral("CalcularFaturamento"), FCPF,
                     QStringLiteral("Erro : ") + folha.Erro);
        lblTotal->clear();
        lblValorMinimo->setVisible(false);
        if (sDiretorioSalvar.isEmpty())
            MostrarAviso(QStringLiteral("O honorário deste contribuinte não foi calculado.\r")
                         + folha.Erro);
        return;
    }
    if (folha.Total.isEmpty())
        return;   // no billing in this program
    // Starts at 1 to skip the sheet's row 0, so row 1 lands in grid row 0. The grid owns the items
    // and deletes the ones they replace, so repeated calculations do not pile them up.
    for (int l = 1; l < TFolhaHonorario::LINHAS; ++l)
        for (int c = 0; c < 4; ++c)
            grdAnFaturamento->setItem(l - 1, c,
                                      new QTableWidgetItem(folha.Celulas[size_t(l)][size_t(c)]));
    lblTotal->setText(folha.Total);
    lblValorMinimo->setVisible(folha.AbaixoDoMinimo);
    if (pedido.ContribuinteId <= 0)
        return;
    registro.FFatorSVM = folha.FatorSVM;
    registro.FValorFixo = folha.ValorFixo;
    registro.FDescontoP = folha.DescontoP;
    registro.FDescontoV = folha.DescontoV;
    // Uses the same object the search filled, with only the four values above replaced. A failed
    // write is logged without a message, and the total on the screen stays.
    const ResultadoSimples gravado = registro.AlterarContribuinte(pedido.ContribuinteId, true);
    if (!gravado)
        RegistrarLog(QStringLiteral("CalcularFaturamento"), FCPF,
                     QStringLiteral("Erro : ") + gravado.Erro());
}

void TfrmAnaliseCaixa::CriaFormEvolucaoFaturamento()
{
    // Each visit makes the form anew; the earlier one goes rather than piling up.
    delete fFrmEvolucaoFaturamento;
    // Cleared at once, because the creation below may give null and AtualizaEvolucaoFaturamento
    // tests this pointer before using it.
    fFrmEvolucaoFaturamento = nullptr;
    // No field holds the notice of an earlier visit, so it is found by the object name set at the
    // end of this method; the two names must match.
    const auto avisos = tbsEvolFaturamento->findChildren<QLabel*>(
        QStringLiteral("lblEvolucaoIndisponivel"), Qt::FindDirectChildrenOnly);
    qDeleteAll(avisos);
    TContribuinte registro(FExercicio);
    (void)registro.PesquisarCpf(FCPF);
    fFrmEvolucaoFaturamento = FaturamentoAnalise().CriarEvolucaoFaturamento(
        FCPF, lblContribuinteNome->text(), registro.FEmail, tbsEvolFaturamento);
    if (fFrmEvolucaoFaturamento) {
        tbsEvolFaturamento->layout()->addWidget(fFrmEvolucaoFaturamento);
        fFrmEvolucaoFaturamento->show();
        return;
    }
    auto* aviso = new QLabel(ServicoNaoInstalado(QStringLiteral("Evolução do faturamento")),
                             tbsEvolFaturamento);
    aviso->setObjectName(QStringLiteral("lblEvolucaoIndisponivel"));
    aviso->setAlignment(Qt::AlignCenter);
    tbsEvolFaturamento->layout()->addWidget(aviso);
}

void TfrmAnaliseCaixa::AtualizaEvolucaoFaturamento()
{
    // There is nothing to refresh before the first visit to the page, or when the page holds only
    // the notice.
    if (fFrmEvolucaoFaturamento)
        FaturamentoAnalise().AtualizarEvolucaoFaturamento(fFrmEvolucaoFaturamento);
}

bool TfrmAnaliseCaixa::TestaTabelaContribuinte()
{
    TContribuinte registro(FExercicio);
    const Resultado<QString> id = registro.PesquisarCpf(FCPF);
    // A taxpayer not found is asked about with id 0 instead of being refused here, so the billing
    // service gives the answer in both cases.
    const qint64 contribuinte = id.Ok() ? id.Valor().toLongLong() : 0;
    return FaturamentoAnalise().TemTabelaPrecos(FExercicio.AnoBase(), contribuinte);
}

bool TfrmAnaliseCaixa::GetTabelaContribuinte()
{
    if (TestaTabelaContribuinte())
        return true;
    MostrarAviso(QStringLiteral("Contribuinte ainda não tem tabela de preços definida.\r"
                                "Selecione uma tabela para continuar."));
    TContribuinte registro(FExercicio);
    (void)registro.PesquisarCpf(FCPF);
    // Prefers the CPF as the registry holds it and falls back to the workspace's own when the
    // search filled none.
    const QString cpf = registro.FCpf.trimmed().isEmpty() ? FCPF : registro.FCpf.trimmed();
    TFrmMOAtrelarTabPreco dialogo(FExercicio, this, cpf);
    if (Dialogos().ExibirJanela(&dialogo) != TMOFlatButton::mrOk)
        return false;
    // An OK from the dialog does not itself prove that a table was attached, so the check is made
    // again and its answer is the result.
    return TestaTabelaContribuinte();
}

// Tries the sources from the least to the most intrusive: the stored token, a renewal with the
// stored refresh token, then the login window. Callers must tell three outcomes apart: a token, a
// success with an empty text (no portal, no connection, or a login not attempted), and a failure
// (a login attempted without a token).
Resultado<QString> TfrmAnaliseCaixa::TrataLogin()
{
    // Reset on every call, so a login cancelled earlier is not taken for a cancellation of this
    // one.
    FCancelouLogin = false;
    const std::shared_ptr<IPortalAreaTrabalho> portal =
        ServicosPrograma().Obter<IPortalAreaTrabalho>();
    if (!portal)
        return QString();
    if (!portal->InternetDisponivel()) {
        MostrarAviso(QStringLiteral("Sem conexão com a internet\r\nPor favor, verifique a conexão "
                                    "com a internet e tente novamente."));
        return QString();
    }
    QString token;
    if (!portal->AccessTokenExpirado())
        token = portal->AccessToken().ValorOu(QString());
    // A stored token that is still valid goes back as it is, with nothing written again.
    if (!token.isEmpty())
        return token;
    QString renovacao;
    const QString guardada = portal->RefreshToken().ValorOu(QString());
    // Renewal is only for an expired token. One that is not expired but came back empty skips this
    // step and leads to the login window.
    if (!guardada.isEmpty() && portal->AccessTokenExpirado()) {
        renovacao = guardada;
        token = portal->GerarAccessToken(guardada);
    }
    bool tentou = false;
    if (token.isEmpty()) {
        const TLoginInterativoPortal login = portal->LoginInterativo(this);
        // Both values are replaced together, so a refresh token whose renewal gave nothing is not
        // stored beside the token of a new login.
        token = login.Token;
        renovacao = login.RefreshToken;
        FCancelouLogin = login.Cancelado;
        tentou = login.Tentou;
    }
    if (token.isEmpty()) {
        if (tentou)
            return Resultado<QString>::Falha(QStringLiteral("Atenção ocorreu um erro: \r\n")
                                             + ERRO_TOKEN);
        return QString();
    }
    // Reached only with a renewed or newly obtained token. If storing it fails, the failure is
    // logged and the caller still gets the token for the work at hand.
    const ResultadoSimples gravado = portal->GravaTokenLogin(token, renovacao);
    if (!gravado)
        RegistrarLog(QStringLiteral("TrataLogin"), QString(),
                     QStringLiteral("Erro : ") + gravado.Erro());
    return token;
}
