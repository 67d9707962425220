#include "TfrmEmails.h"

#include "TFrmMOAtrelarGrupo.h"
#include "TfrmGrupo.h"

#include "../TContribuinte.h"
#include "../TGrupo.h"
#include "../TModeloGradeContribuintes.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <platform/ServicoDialogos.h>

#include <reports/ExportacaoPlanilhas.h>

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSemTabela = QStringLiteral("0 - Sem tabela definida");
constexpr int kColCpf = 0;
constexpr int kColNome = 1;

// The registry grid's headings over the loader's rows; sorting ignores case.
class TOrdenacaoCadastro : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        static const QStringList titulos = {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                                            QStringLiteral("E-mail"), QStringLiteral("Grupo")};
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao < titulos.size() ? titulos.at(secao) : QString();
        return QSortFilterProxyModel::headerData(secao, o, papel);
    }
};

TMOButton* Botao(const QString& legenda, const QString& nome, QWidget* pai)
{
    auto* b = new TMOButton(pai);
    b->SetCaption(legenda);
    b->setObjectName(nome);
    b->setFixedSize(102, 30);
    return b;
}

void Habilitar(TMOButton* b, bool habilitar)
{
    b->SetEnabled(habilitar);
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    return new QLabel(texto, pai);
}

}   // namespace

TfrmEmails::TfrmEmails(QWidget* pai) : TfrmMOFormBase(pai), FContribuinte(new TContribuinte)
{
    setWindowTitle(QStringLiteral("Dados dos Contribuintes"));
    setObjectName(QStringLiteral("frmEmails"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pgcPrincipal = new QTabWidget(this);
    raiz->addWidget(pgcPrincipal);
    auto* pagina = new QWidget(pgcPrincipal);
    pgcPrincipal->addTab(pagina, QStringLiteral("Contribuinte"));
    auto* layout = new QVBoxLayout(pagina);

    auto* barra = new QHBoxLayout;
    btnInserir = Botao(QStringLiteral("&Inserir"), QStringLiteral("btnInserir"), pagina);
    btnEditar = Botao(QStringLiteral("&Editar"), QStringLiteral("btnEditar"), pagina);
    btnAtribuirGrupo =
        Botao(QStringLiteral("Atribuir &Grupo"), QStringLiteral("btnAtribuirGrupo"), pagina);
    btnAtribuirTabPreco = Botao(QStringLiteral("&Atribuir Tab. Preço "),
                                QStringLiteral("btnAtribuirTabPreco"), pagina);
    btnSalvar = Botao(QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"), pagina);
    btnCancelar = Botao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"), pagina);
    for (auto* b :
         {btnInserir, btnEditar, btnAtribuirGrupo, btnAtribuirTabPreco, btnSalvar, btnCancelar})
        barra->addWidget(b);
    Habilitar(btnAtribuirGrupo, true);
    barra->addStretch(1);
    btnMaisAcoes = new QToolButton(pagina);
    btnMaisAcoes->setObjectName(QStringLiteral("btnMaisAcoes"));
    btnMaisAcoes->setText(QStringLiteral("Mais Ações"));
    btnMaisAcoes->setPopupMode(QToolButton::InstantPopup);
    btnMaisAcoes->setFixedSize(102, 30);
    ppmMaisAcoes = new QMenu(btnMaisAcoes);
    actExportar = ppmMaisAcoes->addAction(QStringLiteral("Exportar"));
    btnMaisAcoes->setMenu(ppmMaisAcoes);
    barra->addWidget(btnMaisAcoes);
    connect(actExportar, &QAction::triggered, this, [this] { actExportarExecute(); });
    layout->addLayout(barra);

    auto* dados = new QGridLayout;
    edCPF = new QLineEdit(pagina);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->setMaxLength(11);
    edCPF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCPF));
    edContribuinte = new QLineEdit(pagina);
    edContribuinte->setObjectName(QStringLiteral("edContribuinte"));
    cbxGrupo = new TMOFlatComboBox(pagina);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    edDataNasc = new QDateEdit(pagina);
    edDataNasc->setObjectName(QStringLiteral("edDataNasc"));
    edDataNasc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edDataNasc->setMinimumDate(QDate(1899, 12, 31));
    edDataNasc->setCalendarPopup(true);
    edTelefone = new QLineEdit(pagina);
    edTelefone->setObjectName(QStringLiteral("edTelefone"));
    edTelefone->setInputMask(QStringLiteral("(00) 99999999;_"));
    edCelular = new QLineEdit(pagina);
    edCelular->setObjectName(QStringLiteral("edCelular"));
    edCelular->setInputMask(QStringLiteral("(00) 999999999;_"));
    edEmail = new QLineEdit(pagina);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    cbxTabelaPreco = new TMOFlatComboBox(pagina);
    cbxTabelaPreco->setObjectName(QStringLiteral("cbxTabelaPreco"));
    cbxTabelaPreco->addItem(kSemTabela);
    edObservacao = new QLineEdit(pagina);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edLoginPortal = new QLineEdit(pagina);
    edLoginPortal->setObjectName(QStringLiteral("edLoginPortal"));
    dados->addWidget(Rotulo(QStringLiteral("CPF"), pagina), 0, 0);
    dados->addWidget(Rotulo(QStringLiteral("Contribuinte"), pagina), 0, 1, 1, 3);
    dados->addWidget(Rotulo(QStringLiteral("Grupo"), pagina), 0, 4);
    dados->addWidget(edCPF, 1, 0);
    dados->addWidget(edContribuinte, 1, 1, 1, 3);
    dados->addWidget(cbxGrupo, 1, 4);
    dados->addWidget(Rotulo(QStringLiteral("Data Nascimento"), pagina), 2, 0);
    dados->addWidget(Rotulo(QStringLiteral("Telefone"), pagina), 2, 1);
    dados->addWidget(Rotulo(QStringLiteral("Celular"), pagina), 2, 2);
    dados->addWidget(Rotulo(QStringLiteral("Conta de e-mail"), pagina), 2, 3);
    dados->addWidget(Rotulo(QStringLiteral("Tabela de Preços"), pagina), 2, 4);
    dados->addWidget(edDataNasc, 3, 0);
    dados->addWidget(edTelefone, 3, 1);
    dados->addWidget(edCelular, 3, 2);
    dados->addWidget(edEmail, 3, 3);
    dados->addWidget(cbxTabelaPreco, 3, 4);
    dados->addWidget(Rotulo(QStringLiteral("Observações (Máximo 255 caracteres)"), pagina), 4, 0,
                     1, 4);
    dados->addWidget(edObservacao, 5, 0, 1, 4);
    lblTitulo = Rotulo(QStringLiteral("Contribuintes ( 0 )"), pagina);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    edtPesquisa = new QLineEdit(pagina);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    dados->addWidget(lblTitulo, 6, 0);
    dados->addWidget(edtPesquisa, 6, 1, 1, 3);
    dados->addWidget(Rotulo(QStringLiteral("Login Portal"), pagina), 4, 4);
    dados->addWidget(edLoginPortal, 5, 4);
    dados->setColumnStretch(3, 1);
    layout->addLayout(dados);

    FModelo = new TModeloGradeContribuintes(this);
    FOrdenacao = new TOrdenacaoCadastro(this);
    FOrdenacao->setSourceModel(FModelo);
    FOrdenacao->setSortCaseSensitivity(Qt::CaseInsensitive);
    grdContribuinte = new QTableView(pagina);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    grdContribuinte->setModel(FOrdenacao);
    grdContribuinte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContribuinte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContribuinte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContribuinte->setSortingEnabled(true);
    grdContribuinte->verticalHeader()->hide();
    grdContribuinte->horizontalHeader()->setStretchLastSection(true);
    grdContribuinte->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdContribuinte, 1);

    popup = new QMenu(this);
    acMarcarTodos = popup->addAction(QStringLiteral("Marcar todos"));
    acDesmarcarTodos = popup->addAction(QStringLiteral("Desmarcar todos"));
    connect(acMarcarTodos, &QAction::triggered, this, [this] { Marcartodos1Click(true); });
    connect(acDesmarcarTodos, &QAction::triggered, this, [this] { Marcartodos1Click(false); });
    connect(grdContribuinte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popup->popup(grdContribuinte->viewport()->mapToGlobal(p));
    });

    FfrmGrupo = new TfrmGrupo(pgcPrincipal);
    FfrmGrupo->setWindowFlags(Qt::Widget);
    pgcPrincipal->addTab(FfrmGrupo, QStringLiteral("Grupos"));
    pgcPrincipal->setCurrentIndex(0);

    connect(btnInserir, &TMOButton::clicked, this, [this] { Inserir(); });
    connect(btnEditar, &TMOButton::clicked, this, [this] { Editar(); });
    connect(btnSalvar, &TMOButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &TMOButton::clicked, this, [this] { Cancelar(); });
    connect(btnAtribuirGrupo, &TMOButton::clicked, this, [this] { AtribuirGrupo(); });
    connect(grdContribuinte, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ClicarLinha(i); });
    connect(grdContribuinte->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        if (FOrdenacao->rowCount() > 0)
            grdContribuinte->setCurrentIndex(FOrdenacao->index(0, kColCpf));
        PosClickGrid();
    });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { Pesquisar(t); });
    connect(edEmail, &QLineEdit::editingFinished, this, [this] { SairEmail(); });
    // A partly typed number does not fill the mask, so the check runs on leaving the field.
    edTelefone->installEventFilter(this);
    edCelular->installEventFilter(this);
    connect(FModelo, &QAbstractItemModel::dataChanged, this,
            [this] { Habilitar(btnAtribuirTabPreco, AlgumMarcado()); });
}

TfrmEmails::~TfrmEmails()
{
    // Leaving a field while the children go would run this screen's checks on a dead form.
    const auto filhos = findChildren<QObject*>();
    for (QObject* filho : filhos)
        disconnect(filho, nullptr, this, nullptr);
    delete FContribuinte;
}

void TfrmEmails::showEvent(QShowEvent* e)
{
    TfrmMOFormBase::showEvent(e);
    if (FMostrado)
        return;
    FMostrado = true;
    Habilitar(btnInserir, true);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    Habilitar(btnAtribuirTabPreco, false);
    for (QLineEdit* ed : {edCPF, edContribuinte, edEmail, edObservacao, edLoginPortal})
        Aparencia::MontaEditPadraoCadastro(ed);
    Aparencia::MontaEditPadrao(edtPesquisa);
    edCPF->setMaxLength(11);
    edLoginPortal->setMaxLength(100);
    edObservacao->setMaxLength(255);
    HabilitarCampos(false);
    edDataNasc->setDate(AgoraLocal().date());
    AtualizaGrid(false);
    cbxGrupo->clear();
    TGrupo grupo;
    cbxGrupo->addItems(grupo.CarregarCombobox());
    if (FContribuinte->TotalContribuintes() == 0 && FiscorVersaoAnteriorExiste()) {
        if (!PerguntarSimNao(QStringLiteral(
                "Não foi encontrado nenhum contribuinte no programa atual da Receita Federal. "
                "Podemos importar os contribuintes do ano anterior?"))) {
            Habilitar(btnInserir, false);
            return;
        }
        const ResultadoSimples r = FContribuinte->Importar(
            QDir(DIR_P_AnoExerB()).filePath(QStringLiteral("Dados/Contribuinte.xml")));
        if (!r.Ok())
            RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("Importar"),
                         QStringLiteral("Erro : ") + r.Erro());
        // The imported taxpayers are listed at once.
        AtualizaGrid(false);
    }
    if (FOrdenacao->rowCount() > 0) {
        grdContribuinte->setCurrentIndex(FOrdenacao->index(0, kColCpf));
        MostrarCpf(CpfDaLinha(0));
    }
    grdContribuinte->setFocus();
}

void TfrmEmails::AtualizaGrid(bool AAnoAtual)
{
    const ResultadoSimples r = FContribuinte->CarregarListView(*FModelo, AAnoAtual, true);
    if (!r.Ok())
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("AtualizaGrid"),
                     QStringLiteral("Erro : ") + r.Erro());
    lblTitulo->setText(QStringLiteral("Contribuintes ( %1 )").arg(FModelo->Quantidade()));
    grdContribuinte->sortByColumn(kColNome, Qt::AscendingOrder);
    for (int c = 4; c < FModelo->columnCount(); ++c)
        grdContribuinte->setColumnHidden(c, true);
    grdContribuinte->setColumnWidth(kColCpf, 95);
    grdContribuinte->setColumnWidth(kColNome, 450);
    grdContribuinte->setColumnWidth(2, 165);
}

QString TfrmEmails::CpfDaLinha(int linhaVisivel) const
{
    return FOrdenacao->index(linhaVisivel, kColCpf).data().toString();
}

bool TfrmEmails::AlgumMarcado() const
{
    for (int i = 0; i < FModelo->Quantidade(); ++i) {
        if (FModelo->Linha(i).Marcado)
            return true;
    }
    return false;
}

void TfrmEmails::Marcartodos1Click(bool marcar)
{
    for (int i = 0; i < FModelo->Quantidade(); ++i)
        FModelo->Marcar(i, marcar);
    Habilitar(btnAtribuirTabPreco, marcar && FModelo->Quantidade() > 0);
}

void TfrmEmails::ClicarLinha(const QModelIndex& indice)
{
    const QString cpf = CpfDaLinha(indice.row()).trimmed();
    if (cpf.isEmpty() || ExisteCaracter(cpf))
        return;
    if (btnSalvar->GetEnabled()) {
        if (!PerguntarSimNao(QStringLiteral("Você está em modo de edição de outro registro, "
                                            "confirma o cancelamento da edição?"))) {
            edEmail->setFocus();
            return;
        }
        Cancelar();
        grdContribuinte->setCurrentIndex(indice);
    }
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnAtribuirTabPreco, AlgumMarcado());
    MostrarCpf(cpf);
}

void TfrmEmails::PosClickGrid()
{
    const QString cpf = CpfDaLinha(grdContribuinte->currentIndex().row()).trimmed();
    if (cpf.isEmpty() || ExisteCaracter(cpf))
        return;
    Habilitar(btnInserir, false);
    Habilitar(btnAtribuirTabPreco, false);
    Habilitar(btnEditar, true);
    MostrarCpf(cpf);
}

void TfrmEmails::MostrarCpf(const QString& cpf)
{
    const auto id = FContribuinte->PesquisarCpf(cpf);
    if (id && !id.Valor().isEmpty()) {
        PreencherCampos();
        Habilitar(btnInserir, true);
        Habilitar(btnEditar, true);
    } else {
        if (!id)
            RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("PesquisarCpf"),
                         QStringLiteral("Erro : ") + id.Erro());
        Habilitar(btnInserir, true);
        Habilitar(btnEditar, false);
    }
}

void TfrmEmails::PreencherCampos()
{
    const TContribuinte& c = *FContribuinte;
    edCPF->setText(c.FCpf);
    edContribuinte->setText(c.FNome);
    edEmail->setText(c.FEmail);
    edTelefone->setText(c.FTelefone);
    edCelular->setText(c.FCelular);
    edObservacao->setText(c.FObservacao);
    edLoginPortal->setText(c.FLoginPortal);
    const QString nasc = c.FDataNascimento.trimmed();
    const QDate nascimento = QDate::fromString(nasc, QStringLiteral("dd/MM/yyyy"));
    edDataNasc->setDate(nascimento.isValid() ? nascimento : QDate(1899, 12, 31));
    cbxGrupo->setCurrentIndex(0);
    const QString grupo = c.FGrupoId.trimmed();
    if (!grupo.isEmpty() && grupo != QStringLiteral("0")) {
        for (int i = 0; i < cbxGrupo->count(); ++i) {
            if (ObterGrupoId(cbxGrupo->itemText(i)) == grupo) {
                cbxGrupo->setCurrentIndex(i);
                break;
            }
        }
    }
    cbxTabelaPreco->setCurrentIndex(0);
}

void TfrmEmails::HabilitarCampos(bool habilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edCPF, edContribuinte, cbxGrupo, edDataNasc,
                                                      edTelefone, edCelular, edEmail,
                                                      cbxTabelaPreco, edObservacao, edLoginPortal})
        w->setEnabled(habilitar);
}

void TfrmEmails::LimparCampos()
{
    for (QLineEdit* ed :
         {edCPF, edContribuinte, edEmail, edLoginPortal, edTelefone, edCelular, edObservacao})
        ed->clear();
    cbxGrupo->setCurrentIndex(0);
    cbxTabelaPreco->setCurrentIndex(0);
    edDataNasc->setDate(AgoraLocal().date());
}

void TfrmEmails::Inserir()
{
    sOperacao = QStringLiteral("Inserir");
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, true);
    Habilitar(btnCancelar, true);
    HabilitarCampos(true);
    LimparCampos();
    edCPF->setFocus();
}

void TfrmEmails::Editar()
{
    sOperacao = QStringLiteral("Alterar");
    Habilitar(btnInserir, false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, true);
    Habilitar(btnCancelar, true);
    HabilitarCampos(true);
    edCPF->setEnabled(false);
    edContribuinte->setEnabled(false);
    edEmail->setFocus();
    if (FContribuinte->FIntegrado)
        edLoginPortal->setEnabled(false);
}

void TfrmEmails::Cancelar()
{
    if (sOperacao == QStringLiteral("Inserir"))
        LimparCampos();
    HabilitarCampos(false);
    Habilitar(btnInserir, true);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    grdContribuinte->setFocus();
    PosClickGrid();
}

void TfrmEmails::CopiarCampos()
{
    TContribuinte& c = *FContribuinte;
    c.FCpf = edCPF->text().trimmed();
    c.FNome = edContribuinte->text();
    c.FEmail = edEmail->text();
    // The masked texts as shown; a mask left blank stores nothing.
    c.FTelefone = ExtrairNumeros(edTelefone->displayText()).isEmpty() ? QString()
                                                                      : edTelefone->displayText();
    c.FCelular =
        ExtrairNumeros(edCelular->displayText()).isEmpty() ? QString() : edCelular->displayText();
    c.FObservacao = edObservacao->text();
    c.FGrupoId = ObterGrupoId(cbxGrupo->currentText());
    c.FIdTabelaPreco = PegaCodigoTabela(cbxTabelaPreco->currentText());
    c.FDataNascimento = edDataNasc->date().toString(QStringLiteral("dd/MM/yyyy"));
    c.FLoginPortal = edLoginPortal->text();
}

void TfrmEmails::Avisar(const QString& texto, QWidget* foco)
{
    MostrarAviso(texto);
    if (foco)
        foco->setFocus();
}

void TfrmEmails::Salvar()
{
    QString passo = QStringLiteral("1");
    const QString cpfAtual = CpfDaLinha(grdContribuinte->currentIndex().row());
    ResultadoSimples r;
    if (sOperacao != QStringLiteral("Alterar")) {
        const QString cpf = edCPF->text().trimmed();
        if (cpf.isEmpty())
            return Avisar(QStringLiteral("O CPF precisa ser informado."), edCPF);
        if (!ValidaCPF(cpf))
            return Avisar(QStringLiteral("CPF com dígitos validadores inválidos. Verifique."),
                          edCPF);
        passo = QStringLiteral("2");
        TContribuinte existente;
        const auto id = existente.PesquisarCpf(cpf);
        if (id && !id.Valor().isEmpty())
            return Avisar(QStringLiteral("CPF já cadastrado."), edCPF);
        if (edContribuinte->text().trimmed().isEmpty())
            return Avisar(QStringLiteral("O nome do contribuinte precisa ser informado."),
                          edContribuinte);
        if (edDataNasc->date() >= AgoraLocal().date())
            return Avisar(QStringLiteral("A data de nascimento deve ser anterior à data atual."),
                          edContribuinte);
        if (edEmail->text().isEmpty())
            return Avisar(QStringLiteral("O campo e-mail é obrigatório."), edEmail);
        passo = QStringLiteral("3");
        FContribuinte->LimparInformacoes();
        CopiarCampos();
        r = FContribuinte->AdicionarContribuinte(true);
    } else {
        // A price table is asked for only when the year has price tables to choose from.
        const bool haTabelas = cbxTabelaPreco->count() > 1;
        const QString tabela = cbxTabelaPreco->currentText();
        if (haTabelas && (tabela.isEmpty() || tabela == kSemTabela))
            return Avisar(QStringLiteral("A tabela de preços precisa ser informada."),
                          cbxTabelaPreco);
        if (FContribuinte->FIntegrado) {
            PedidoDialogo p;
            p.tipo = TipoDialogo::Pergunta;
            p.titulo = QStringLiteral("Atenção");
            p.texto = QStringLiteral(
                "Atenção! Contribuinte integrado ao portal, as informações alteradas não serão "
                "sincronizadas. Certifique-se de que a alteração realizada no Fiscor não "
                "impactará o usuário correspondente no QUBE. Confirma S/N?");
            p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
            p.padrao = RespostaDialogo::Nao;
            if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
                return;
        }
        passo = QStringLiteral("4");
        CopiarCampos();
        r = FContribuinte->AlterarContribuinte(FContribuinte->FID.toLongLong(), true);
    }
    if (!r.Ok()) {
        RegistrarLog(QStringLiteral("unEmailContribuinte"),
                     QStringLiteral("Salvar - Passo : ") + passo,
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(
            QStringLiteral("Não foi possível salvar os dados. Verifique o arquivo de LOG."));
        return;
    }
    const QString salvo = FContribuinte->FCpf;
    HabilitarCampos(false);
    Habilitar(btnEditar, false);
    Habilitar(btnSalvar, false);
    Habilitar(btnCancelar, false);
    AtualizaGrid(false);
    Habilitar(btnInserir, true);
    const QString alvo = sOperacao == QStringLiteral("Alterar") ? cpfAtual : salvo;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        if (CpfDaLinha(i) == alvo) {
            grdContribuinte->setCurrentIndex(FOrdenacao->index(i, kColCpf));
            break;
        }
    }
    grdContribuinte->setFocus();
    PosClickGrid();
    MostrarInformacao(QStringLiteral("Cadastro salvo com sucesso!"));
}

void TfrmEmails::AtribuirGrupo()
{
    QStringList cpfs;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        if (FOrdenacao->index(i, kColCpf).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            cpfs << CpfDaLinha(i);
    }
    if (cpfs.isEmpty()) {
        MostrarInformacao(QStringLiteral("Nenhum contribuinte selecionado!"));
        return;
    }
    TFrmMOAtrelarGrupo dialogo(this, cpfs.join(QLatin1Char(';')));
    const int resultado = Dialogos().ExibirJanela(&dialogo);
    if (resultado == TMOFlatButton::mrOk && dialogo.CpfsNaoAlterados().isEmpty())
        MostrarInformacao(QStringLiteral("Grupo atribuido com sucesso!"));
    else if (resultado == TMOFlatButton::mrOk)
        MostrarInformacao(QStringLiteral("Grupo não atribuido!\n")
                          + dialogo.CpfsNaoAlterados().join(QLatin1Char('\n')));
    else
        MostrarInformacao(QStringLiteral("Grupo não atribuido!"));
    AtualizaGrid(false);
    PosClickGrid();
}

void TfrmEmails::Pesquisar(const QString& texto)
{
    if (texto.size() == 1) {
        bool numero = false;
        texto.toInt(&numero);
        FColunaPesquisa = numero ? kColCpf : kColNome;
    }
    if (texto.isEmpty())
        return;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        if (FOrdenacao->index(i, FColunaPesquisa)
                .data()
                .toString()
                .contains(texto, Qt::CaseInsensitive)) {
            grdContribuinte->setCurrentIndex(FOrdenacao->index(i, FColunaPesquisa));
            return;
        }
    }
}

void TfrmEmails::SairEmail()
{
    static const QRegularExpression formato(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    const QString email = edEmail->text();
    if (!email.isEmpty() && formato.match(email).hasMatch()) {
        edLoginPortal->setText(email);
        return;
    }
    if (email.isEmpty())
        return;
    MostrarInformacao(QStringLiteral("E-mail inválido!"));
    edEmail->setFocus();
}

bool TfrmEmails::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && objeto == edTelefone)
        ValidarTelefone(edTelefone, 10, QStringLiteral("Numero de telefone inválido!"));
    else if (e->type() == QEvent::FocusOut && objeto == edCelular)
        ValidarTelefone(edCelular, 11, QStringLiteral("Numero de celular inválido!"));
    return TfrmMOFormBase::eventFilter(objeto, e);
}

void TfrmEmails::ValidarTelefone(QLineEdit* campo, int minimo, const QString& mensagem)
{
    if (ExtrairNumeros(campo->displayText()).isEmpty()) {
        campo->clear();
        return;
    }
    const int digitos = int(ExtrairNumeros(campo->displayText()).size());
    if (digitos > 1 && digitos < minimo)
        MostrarInformacao(mensagem);
}

bool TfrmEmails::ValidaCPF(const QString& cpf)
{
    if (cpf.size() != 11)
        return false;
    for (const QChar ch : cpf) {
        if (!ch.isDigit() || ch.unicode() > 127)
            return false;
    }
    if (cpf == QString(11, cpf.at(0)))
        return false;
    auto digito = [&cpf](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (cpf.at(i).unicode() - '0') * (n + 1 - i);
        const int r = 11 - soma % 11;
        return r >= 10 ? 0 : r;
    };
    return cpf.at(9).unicode() - '0' == digito(9) && cpf.at(10).unicode() - '0' == digito(10);
}

QString TfrmEmails::ObterGrupoId(const QString& entrada)
{
    const int traco = entrada.indexOf(QLatin1Char('-'));
    return (traco < 0 ? entrada : entrada.left(traco)).trimmed();
}

qint64 TfrmEmails::PegaCodigoTabela(const QString& entrada)
{
    QString digitos;
    for (const QChar ch : entrada) {
        if (ch == QLatin1Char('-'))
            break;
        if (ch.isDigit())
            digitos += ch;
    }
    return digitos.toLongLong();
}

std::unique_ptr<QStandardItemModel> TfrmEmails::CarregaGrid(int ATipo)
{
    static const QStringList titulos = {QStringLiteral("CPF"),
                                        QStringLiteral("Contribuinte"),
                                        QStringLiteral("E-mail"),
                                        QStringLiteral("Grupo"),
                                        QStringLiteral("Nascimento"),
                                        QStringLiteral("Telefone"),
                                        QStringLiteral("Celular"),
                                        QStringLiteral("Tributação"),
                                        QStringLiteral("Tipo"),
                                        QStringLiteral("Status"),
                                        QStringLiteral("No. Recibo"),
                                        QStringLiteral("Situação RFB"),
                                        QStringLiteral("Situação"),
                                        QStringLiteral("Saldo"),
                                        QStringLiteral("Média"),
                                        QStringLiteral("TP"),
                                        QStringLiteral("Valor"),
                                        QStringLiteral("Quotas"),
                                        QStringLiteral("Banco"),
                                        QStringLiteral("Agencia"),
                                        QStringLiteral("CC"),
                                        QStringLiteral("Emissão"),
                                        QStringLiteral("VL"),
                                        QStringLiteral("Vencimento"),
                                        QStringLiteral("Pagto"),
                                        QStringLiteral("Observação"),
                                        QStringLiteral("Tabela de Preços")};
    auto grade = std::make_unique<QStandardItemModel>(0, 32);
    for (int c = 0; c < titulos.size(); ++c)
        grade->setHeaderData(c + 3, Qt::Horizontal, titulos.at(c));
    if (ATipo != 2)
        return grade;
    for (int i = 0; i < FOrdenacao->rowCount(); ++i) {
        if (FOrdenacao->index(i, kColCpf).data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        TContribuinte c;
        const auto id = c.PesquisarCpf(CpfDaLinha(i));
        if (!id || id.Valor().isEmpty())
            continue;
        QList<QStandardItem*> linha;
        for (int col = 0; col < 32; ++col)
            linha << new QStandardItem;
        linha[3]->setText(c.FCpf);
        linha[4]->setText(c.FNome);
        linha[5]->setText(c.FEmail);
        linha[6]->setText(c.FDescGrupo);
        linha[7]->setText(c.FDataNascimento);
        linha[8]->setText(c.FTelefone);
        linha[9]->setText(c.FCelular);
        linha[28]->setText(c.FObservacao);
        grade->appendRow(linha);
    }
    return grade;
}

void TfrmEmails::actExportarExecute()
{
    if (!AlgumMarcado()) {
        MostrarAviso(QStringLiteral("Não foi selecionado nenhum contribuinte."));
        return;
    }
    const std::unique_ptr<QStandardItemModel> grade = CarregaGrid(2);
    const QString arquivo = Dialogos().EscolherArquivo(
        QStringLiteral("Salvar"),
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("contribuintes.csv")),
        QStringLiteral("CSV (*.csv)"), true);
    if (arquivo.isEmpty())
        return;
    if (QFileInfo::exists(arquivo)) {
        PedidoDialogo p;
        p.tipo = TipoDialogo::Pergunta;
        p.titulo = QStringLiteral("Atenção");
        p.texto = QStringLiteral("O arquivo ") + QFileInfo(arquivo).fileName()
                  + QStringLiteral(" já existe, deseja sobrescrever?");
        p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
        p.padrao = RespostaDialogo::Nao;
        if (Dialogos().Mostrar(p) != RespostaDialogo::Sim) {
            MostrarInformacao(QStringLiteral("Processo de exportação cancelado pelo usuário."));
            return;
        }
    }
    const ResultadoSimples r = MontaContribuinteCSV(*grade, arquivo);
    if (!r.Ok()) {
        RegistrarLog(QStringLiteral("unEmailContribuinte"), QStringLiteral("Exportar"),
                     QStringLiteral("Erro : ") + r.Erro());
        MostrarErro(QStringLiteral(
            "Não foi possível exportar os contribuintes, pois o arquivo está em uso."));
        return;
    }
    MostrarInformacao(QStringLiteral("O arquivo foi gerado com sucesso."));
}
