// The analysis screen of one year and its extra values dialog, driven offscreen over a
// temporary install root with both databases and a fake tax-program tree.

#include "BaseAnalise.h"
#include "FilhoPorNome.h"
#include "TDialogosRoteirizados.h"

#include <analysis/IServicosSimulacao.h>
#include <analysis/TGradesDetalheAnalise.h>
#include <analysis/TServicosSimulacaoBanco.h>
#include <analysis/telas/IAnfitriaoAnalise.h>
#include <analysis/telas/IEnvioEmailAnalise.h>
#include <analysis/telas/IFaturamentoAnalise.h>
#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <analysis/telas/TfrmAnalise.h>
#include <analysis/telas/TfrmGraficosAnalise.h>
#include <analysis/telas/TfrmOutros.h>
#include <common/ConfigGraficos.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/legado/TContribuinteXML.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>
#include <registry/IConsultaSituacaoRfb.h>
#include <registry/TSituacaoRfb.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <pugixml.hpp>

namespace {

// Opens the analysis screen over declarations written to disk, works its buttons and actions by
// object name, and compares labels, registry rows, files and the calls the doubles kept. The first
// fixture wires the simulation and billing doubles; its Tela hands the screen its years,
// declaration, host and outside programs and then shows it, because showing is what loads the
// data. The second fixture adds a separated pair of declarations with their stored copies for the
// undo. The doubles are fixture members lent without ownership, so the screens, local to the
// tests, go first.
const QString CPF_D = QStringLiteral("52998224725");

// The workspace as the screen sees it: counts and records what it is asked.
class TAnfitriaoDuplo : public IAnfitriaoAnalise
{
public:
    // Tests compare this count before and after an action, or ask for at least one, as an opening
    // may refresh more than once.
    void AtualizarEvolucoes() override { ++Evolucoes; }
    void SetTipoDeclaracao(const QString& t) override { Tipo = t; }
    void ExecutaFechamentoAbaAnaliseCaixa() override { ++Fechamentos; }
    // Differs from the 300,00 a test sets on the screen, so the two amounts of a fee record cannot
    // be mixed up unnoticed.
    QString TotalHonorario() const override { return QStringLiteral("339,00"); }
    QString FiltroAno() const override { return QStringLiteral("2024"); }
    bool AbaDeAnoAtiva() const override { return AnoAtivo; }
    // Cleared by a test to show that the PDF needs an active year tab.
    bool AnoAtivo = true;
    int Evolucoes = 0;
    int Fechamentos = 0;
    QString Tipo;
};

class TJanelaDupla : public IJanelaPrincipalAnalise
{
public:
    void AbreDeclaracaoConjuge(const QString& c, const QString& cpf) override
    {
        Conjuges << c + QLatin1Char('/') + cpf;
    }
    // The position of the open tab by CPF, or -1 when that CPF has none.
    int LocalizaDeclaracaoAtiva(const QString& cpf) const override { return Abas.value(cpf, -1); }
    void FecharAbaAnaliseCaixaTitDep(int posicao) override { Fechadas << posicao; }
    QMap<QString, int> Abas;
    QList<int> Fechadas;
    QStringList Conjuges;
};

class TSimulacaoDupla : public IServicosSimulacao
{
public:
    // Three conditions: a unification ("U"), this CPF on side A, and in force ("S"). A separation
    // is not found here, even when it is in force.
    std::optional<TRegistroSimulacao> PesquisaCpfUnificado(const QString& cpf) override
    {
        if (Registro && Registro->Tipo == QLatin1String("U") && Registro->ContribACpf == cpf
            && Registro->Unificada == QLatin1String("S"))
            return Registro;
        return {};
    }
    // Takes a record of either type, in force or not; the caller judges its state.
    std::optional<TRegistroSimulacao> PesquisaCpf(const QString& cpf) override
    {
        if (Registro && Registro->ContribACpf == cpf)
            return Registro;
        return {};
    }
    std::optional<TRegistroSimulacao> Ler(int id) override
    {
        if (Registro && Registro->UnificacaoID == id)
            return Registro;
        return {};
    }
    QStringList DependentesSeparados(int) override { return Dependentes; }
    // Flips the held record to "N", so a later reading by the screen sees the undo. The id is kept
    // for the test to check and is not compared with the record.
    ResultadoSimples AtualizarDesfazer(int id) override
    {
        Desfeitas << id;
        if (Registro)
            Registro->Unificada = QStringLiteral("N");
        return {};
    }
    // Needs a separation still in force, while UnificacaoIdDepSeparado below finds the id of an
    // undone one as well and answers 0 for none.
    bool DependenteSeparado(const QString& cpf) override
    {
        return Registro && Registro->Unificada == QLatin1String("S") && Dependentes.contains(cpf);
    }
    int UnificacaoIdDepSeparado(const QString& cpf) override
    {
        return Registro && Dependentes.contains(cpf) ? Registro->UnificacaoID : 0;
    }
    bool ConfirmarSeparacaoComplementar(int tipo, const QString&, const QString&, int,
                                        QWidget*) override
    {
        Telas << tipo;
        // Answers as if the user had confirmed; the type is kept because the undo test expects 5.
        return true;
    }
    // Empty means that no simulation exists, and the searches above then find nothing.
    std::optional<TRegistroSimulacao> Registro;
    QStringList Dependentes;
    QList<int> Desfeitas;
    QList<int> Telas;
    QStringList Exercicios;   // the exercise of each request, as the program's factory got it
};

class TFaturamentoDuplo : public IFaturamentoAnalise
{
public:
    ResultadoSimples GerarAtualizarRegistroHonorario(const TPedidoHonorario& p) override
    {
        // Recorded and reported as done, so the size of the list tells whether the screen reached
        // billing.
        Pedidos << p;
        return {};
    }
    void MostrarReciboAnoAnterior(const QString& cpf, QWidget*) override { AnoAnterior << cpf; }
    QList<TPedidoHonorario> Pedidos;
    QStringList AnoAnterior;
};

// The screen's widgets and actions by name.
QTabWidget* Paginas(const TfrmAnalise& f)
{
    return Filho<QTabWidget>(f, "pgcAnaliseCaixa");
}

TMOButton* Botao(const TfrmAnalise& f, const char* nome)
{
    return Filho<TMOButton>(f, nome);
}

QAction* Acao(const TfrmAnalise& f, const char* nome)
{
    return Filho<QAction>(f, nome);
}

// Compares object names rather than captions, as captions may carry spaces or change with the
// data.
QString PaginaAtual(const TfrmAnalise& f)
{
    return Paginas(f)->currentWidget()->objectName();
}

// The captions in tab order, with the hidden tabs left out and the spaces kept, as in " Bens".
QStringList AbasVisiveis(const TfrmAnalise& f)
{
    QStringList t;
    QTabWidget* p = Paginas(f);
    for (int i = 0; i < p->count(); ++i) {
        if (p->isTabVisible(i))
            t << p->tabText(i);
    }
    return t;
}

QString Texto(const TfrmAnalise& f, const char* nome)
{
    QLabel* l = f.findChild<QLabel*>(QString::fromLatin1(nome));
    // A missing label gives a text that no check expects, so the comparison fails with a readable
    // value instead of following a null pointer.
    return l ? l->text().trimmed() : QStringLiteral("<sem rótulo>");
}

QByteArray LerArquivo(const QString& f)
{
    QFile a(f);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
}

}   // namespace

class AnaliseTelaTest : public BaseAnalise
{
protected:
    void SetUp() override
    {
        BaseAnalise::SetUp();
        // The script is shared by the process, so what an earlier test left must go before the
        // first screen opens.
        TDialogosRoteirizados::Padrao().Limpar();
        servicos.Instalar(std::make_shared<TFabricaServicosSimulacao>(TFabricaServicosSimulacao{
            [this](const TExercicio& e) -> std::shared_ptr<IServicosSimulacao> {
                // The exercise asked for is noted at each request, because the screen must ask for
                // its own year and not for the program's.
                simulacao.Exercicios << e.Exercicio();
                // The empty deleter keeps the shared pointer from destroying a member of the
                // fixture.
                return std::shared_ptr<IServicosSimulacao>(&simulacao, [](IServicosSimulacao*) {});
            }}));
        servicos.InstalarExterno<IFaturamentoAnalise>(&faturamento);
        // The office's option starts at "N"; the test of the refresh turns it to "S" with the
        // screen open.
        Opcoes(QStringLiteral("N"));
    }
    void TearDown() override { BaseAnalise::TearDown(); }

    // A screen of that base year over the declaration, shown (which opens it).
    std::unique_ptr<TfrmAnalise> Tela(TDeclaracao& d, const QString& anoBase = "2024",
                                      IAnfitriaoAnalise* anfitriao = nullptr)
    {
        auto f = std::make_unique<TfrmAnalise>(ex);
        // The other two years follow from this one: base year 2024 gives exercise 2025 and
        // previous year 2023.
        f->FAnoBase = anoBase;
        f->FExercicio = QString::number(anoBase.toInt() + 1);
        f->FAnoAnterior = QString::number(anoBase.toInt() - 1);
        // The screen is given a pointer to the caller's declaration, so the declaration has to
        // live longer than the screen.
        f->DefinirDeclaracao(&d);
        f->DefinirAnfitriao(anfitriao);
        f->DefinirJanela(&janela);
        // Stands in for the integrity tool: notes "cpf|file" and reports success, so an empty list
        // proves the tool was not called.
        f->Integridade = [this](const QString& cpf, const QString& xml) {
            integridade << cpf + QLatin1Char('|') + xml;
            return ResultadoSimples();
        };
        f->VerificacaoIntegridade = [] { return ResultadoSimples(); };
        // Notes "program arguments@folder" and reports a start, so no outside program runs in the
        // tests.
        f->IniciarPrograma = [this](const QString& p, const QStringList& a, const QString& pasta) {
            programas << p + QLatin1Char(' ') + a.join(QLatin1Char(' ')) + QLatin1Char('@')
                             + pasta;
            return true;
        };
        f->resize(1200, 800);
        // Comes last: the years, the declaration and the host must be in place before the opening
        // reads them.
        f->show();
        return f;
    }

    // The index of the current exercise's tax program, so the analysis can be closed.
    void Indice()
    {
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/dados/idDeclaracoes.xml"),
                          "<?xml version=\"1.0\"?><ids><id cpf=\"111.444.777-35\" "
                          "nome=\"Fulano de Tal\"/></ids>");
    }

    // The column name goes into the text because SQL cannot bind a name; the CPF is bound.
    QString Registro(const char* coluna, const QString& cpf = CPF_A)
    {
        return Um(QStringLiteral("SELECT %1 FROM Contribuinte WHERE Cpf = ?")
                      .arg(QString::fromLatin1(coluna)),
                  {cpf});
    }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    TSimulacaoDupla simulacao;
    TFaturamentoDuplo faturamento;
    TJanelaDupla janela;
    QStringList integridade;
    QStringList programas;
};

TEST_F(AnaliseTelaTest, ExemploAComAbasDoMenu)
{
    const qint64 id = Cadastrar(CPF_A);
    // Type 1 is a receipt and type 0, in the next line, a payment; both enter the balance checked
    // below.
    Outro(id, 1, QStringLiteral("1000.00"));
    Outro(id, 0, QStringLiteral("250.50"));
    auto d = Gravar(*DeclaracaoExemploA());
    TAnfitriaoDuplo anfitriao;
    auto f = Tela(*d, "2024", &anfitriao);
    EXPECT_EQ(Texto(*f, "lblSaldoCaixa"), QStringLiteral("13.534,31"));
    // A twelfth of the balance: 13.534,31 / 12 = 1.127,859, shown as 1.127,86.
    EXPECT_EQ(Texto(*f, "lblMediaMensal"), QStringLiteral("1.127,86"));
    EXPECT_EQ(Texto(*f, "lblTotalRendimentosGeral"), QStringLiteral("68.484,82"));
    EXPECT_EQ(Texto(*f, "lblTipoDeclaracao"), QStringLiteral("Completa"));
    EXPECT_EQ(Texto(*f, "lblTipo"), QStringLiteral("Original"));
    EXPECT_EQ(Botao(*f, "btnIR")->Caption(), QStringLiteral("IR 2025"));
    // At least one, as the number of refreshes during the opening is not fixed here.
    EXPECT_GE(anfitriao.Evolucoes, 1);
    EXPECT_EQ(anfitriao.Tipo, QStringLiteral("Completa"));
    EXPECT_EQ(f->FAnoSelecionado, QStringLiteral("2024"));
    // The detail pages start hidden and appear when their menu entry is used.
    EXPECT_EQ(AbasVisiveis(*f), QStringList{QStringLiteral("Análise Caixa")});

    Acao(*f, "actBens")->trigger();
    EXPECT_EQ(AbasVisiveis(*f),
              (QStringList{QStringLiteral("Análise Caixa"), QStringLiteral(" Bens")}));
    // Opening one detail page takes the previous one away, so " Bens" is gone from the list.
    Acao(*f, "actDependentes")->trigger();
    EXPECT_EQ(AbasVisiveis(*f),
              (QStringList{QStringLiteral("Análise Caixa"), QStringLiteral("Dependentes")}));
    EXPECT_EQ(PaginaAtual(*f), QStringLiteral("AdvTabSheet1"));
    // Going back to the cash analysis hides the detail page as well.
    Acao(*f, "actAnaliseCaixa")->trigger();
    EXPECT_EQ(AbasVisiveis(*f), QStringList{QStringLiteral("Análise Caixa")});

    // A block opens and closes by a click on its arrow, to its open height and back.
    auto* isentos = Filho<QWidget>(*f, "pnlRendIsentosDet");
    auto* seta = Filho<QLabel>(*f, "pnlRendIsentosDetSeta");
    // 32 is the height of the closed block, its title alone; open, this one takes 600.
    EXPECT_EQ(isentos->height(), 32);
    QTest::mouseClick(seta, Qt::LeftButton);
    EXPECT_EQ(isentos->height(), 600);
    QTest::mouseClick(seta, Qt::LeftButton);
    EXPECT_EQ(isentos->height(), 32);
}

TEST_F(AnaliseTelaTest, SemAnfitriaoNadaEPerguntado)
{
    const qint64 id = Cadastrar(CPF_A);
    Outro(id, 1, QStringLiteral("1000.00"));
    Outro(id, 0, QStringLiteral("250.50"));
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // The refresh and the outside call must both get along without a host, and the balance has to
    // be the same as with one.
    QTest::mouseClick(Botao(*f, "btnAtualizar"), Qt::LeftButton);
    f->AtualizarEvolucaoCaixaExterno();
    EXPECT_EQ(Texto(*f, "lblSaldoCaixa"), QStringLiteral("13.534,31"));
    EXPECT_TRUE(dialogos.Pedidos().isEmpty());
}

TEST_F(AnaliseTelaTest, AnoBase2015ListasInertesEAnaliseDesabilitada)
{
    const qint64 id = Cadastrar(CPF_A);
    Indice();
    // The declaration of exercise 2016 belongs to base year 2015. The index above is present, so
    // the disabled button below comes from the year.
    auto d = Gravar(*Nova(CPF_A, QStringLiteral("2016")));
    auto f = Tela(*d, "2015");
    EXPECT_FALSE(Botao(*f, "btnAnalise")->GetEnabled());
    EXPECT_EQ(Filho<QToolButton>(*f, "btnOutrosRecebimentos")->cursor().shape(), Qt::ArrowCursor);
    // The click is sent all the same, to prove that it opens nothing and that the arrow cursor is
    // not the only difference.
    Filho<QToolButton>(*f, "btnOutrosRecebimentos")->click();
    Filho<QToolButton>(*f, "btnOutrosPagamentos")->click();
    EXPECT_TRUE(dialogos.TitulosJanelas().isEmpty());

    // A year with the lists: the button opens the dialog of that base year.
    auto d24 = Gravar(*DeclaracaoExemploA());
    auto f24 = Tela(*d24);
    EXPECT_TRUE(Botao(*f24, "btnAnalise")->GetEnabled());
    // Values no real dialog would have, so a callback that never ran fails the checks below.
    int anoDialogo = -1;
    qint64 idDialogo = -1;
    dialogos.ResponderJanela([&](QDialog* j) {
        auto* o = qobject_cast<TfrmOutros*>(j);
        // Shown inside the callback, before its year and taxpayer are read.
        o->show();
        anoDialogo = o->AnoBase;
        idDialogo = o->ContribuinteId;
        return 0;
    });
    Filho<QToolButton>(*f24, "btnOutrosRecebimentos")->click();
    EXPECT_EQ(dialogos.TitulosJanelas(), QStringList{QStringLiteral("Outros Recebimentos")});
    EXPECT_EQ(anoDialogo, 2024);
    // The dialog works on the registry's id of the taxpayer, the one Cadastrar returned.
    EXPECT_EQ(idDialogo, id);
}

TEST_F(AnaliseTelaTest, OpcaoDoConjuge)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // Without a spouse's CPF in the declaration the box can be neither used nor ticked.
    EXPECT_FALSE(Filho<QCheckBox>(*f, "chkConsiderarDadosConjuge")->isEnabled());
    EXPECT_FALSE(Filho<QCheckBox>(*f, "chkConsiderarDadosConjuge")->isChecked());

    auto com = DeclaracaoExemploA();
    com->DadosContribuinte().FCPFConjuge = QStringLiteral("123.456.789-09");
    auto d2 = Gravar(*com);
    // Read before the opening, so that a save made by the opening alone would show as a
    // difference.
    const QString antes = Registro("ConsiderarConjuge");
    auto f2 = Tela(*d2);
    EXPECT_TRUE(Filho<QCheckBox>(*f2, "chkConsiderarDadosConjuge")->isEnabled());
    // Opening never saves the option.
    EXPECT_EQ(Registro("ConsiderarConjuge"), antes);
    EXPECT_TRUE(dialogos.Pedidos().isEmpty());
}

TEST_F(AnaliseTelaTest, SaldoNegativoAoFechar)
{
    Cadastrar(CPF_A);
    // Only payments: a negative balance.
    auto negativa = [](const QString& exercicio) {
        // No income and one payment of 2.000,00, so the balance falls below zero whatever the
        // exercise.
        auto d = Nova(CPF_A, exercicio);
        auto& p = d->Pagamentos().Add();
        p.FCodigo = QStringLiteral("10");
        p.FValorPago = QStringLiteral("2.000,00");
        return d;
    };
    raiz.CriarPasta(QStringLiteral("IRPF2020/aplicacao/dados"));
    // The folder has to be registered before a declaration of that exercise is written.
    GravarDiretorioIRPF(QStringLiteral("IRPF2020"), raiz.Em(QStringLiteral("IRPF2020")));
    auto d19 = Gravar(*negativa(QStringLiteral("2020")));
    // Kept to show that opening and closing an old year leaves the flag of the current one alone.
    const QString antes = Registro("SaldoNegativo");
    {
        auto f = Tela(*d19, "2019");
        f->close();
    }
    EXPECT_EQ(Registro("SaldoNegativo"), antes);
    // Nor does the old store of exercise 2020 come into being by closing the screen.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2020/Dados/Contribuinte.xml"))));

    auto d24 = Gravar(*negativa(QStringLiteral("2025")));
    auto f = Tela(*d24);
    // Already set by the opening, before the screen is closed.
    EXPECT_EQ(Registro("SaldoNegativo").toDouble(), 1.0);
    // Written elsewhere after the opening: survives the closing.
    Executar(QStringLiteral("UPDATE Contribuinte SET GerouEP = 1 WHERE Cpf = ?"), {CPF_A});
    f->close();
    // The closing must not write back a whole row read at the opening: that would turn GerouEP to
    // its old value.
    EXPECT_EQ(Registro("GerouEP").toInt(), 1);
    EXPECT_EQ(Registro("SaldoNegativo").toDouble(), 1.0);
}

TEST_F(AnaliseTelaTest, CorDaSituacaoRfb)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    // The comparison is exact: "Em análise" is orange, while "em análise" falls into the grey of
    // the unknown states.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("Em análise"), QStringLiteral("#FF8000")},
        {QStringLiteral("Com pendência"), QStringLiteral("#FE0101")},
        {QStringLiteral("Creditada"), QStringLiteral("#00C800")},
        {QStringLiteral("em análise"), QStringLiteral("#818181")},
        {QStringLiteral("Qualquer outra"), QStringLiteral("#818181")}};
    for (const auto& [status, cor] : casos) {
        SCOPED_TRACE(status.toStdString());
        Executar(QStringLiteral("UPDATE Contribuinte SET StatusReceita = ? WHERE Cpf = ?"),
                 {status, CPF_A});
        // A new screen for each state, since the row was changed outside and is read on opening.
        auto f = Tela(*d);
        QLabel* situacao = Filho<QLabel>(*f, "lblStatusRFB");
        EXPECT_EQ(situacao->text(), status);
        // The colours are read from the label's properties, so the test does not depend on how the
        // style is written.
        EXPECT_EQ(situacao->property("corFundo").toString(), cor);
        EXPECT_EQ(situacao->property("corTexto").toString(), QStringLiteral("#FFFFFF"));
    }
}

namespace {

// The declaration-status service: answers one status for every CPF asked.
class TConsultaDupla : public IConsultaSituacaoRfb
{
public:
    Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                            const QString& exercicio) override
    {
        // Kept as "cpf,cpf/exercise", one entry per call and not per CPF.
        Perguntas << cpfs.join(QLatin1Char(',')) + QLatin1Char('/') + exercicio;
        std::vector<TRegistroSit_RFB> r;
        for (const QString& c : cpfs)
            r.push_back(
                {QStringLiteral("Ana"), c, exercicio, QStringLiteral("Em análise"), {}, {}});
        return r;
    }
    QStringList Perguntas;
};

}   // namespace

TEST_F(AnaliseTelaTest, AtualizarPerguntaASituacao)
{
    Cadastrar(CPF_A);
    // A stored state that differs from the service's answer, together with a receipt number and
    // the year 2025.
    Executar(QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Transmitida', "
                            "NumRecibo = '1234567890', AnoDeclaracao = '2025' WHERE Cpf = ?"),
             {CPF_A});
    auto consulta = std::make_shared<TConsultaDupla>();
    // Installed before the screen exists, because the question is asked while it opens.
    servicos.Instalar<IConsultaSituacaoRfb>(consulta);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // Taken out once the opening is done; the checks below read what the double and the label
    // already hold.
    servicos.Instalar<IConsultaSituacaoRfb>(nullptr);
    EXPECT_FALSE(consulta->Perguntas.isEmpty());
    EXPECT_EQ(consulta->Perguntas.first(), CPF_A + QStringLiteral("/2025"));
    QLabel* situacao = Filho<QLabel>(*f, "lblStatusRFB");
    // The service's answer has replaced the stored "Transmitida", and the colour follows the new
    // text.
    EXPECT_EQ(situacao->text(), QStringLiteral("Em análise"));
    EXPECT_EQ(situacao->property("corFundo").toString(), QStringLiteral("#FF8000"));
}

TEST_F(AnaliseTelaTest, FecharSemRendimentosPergunta)
{
    Cadastrar(CPF_A);
    Indice();
    // An empty declaration: no taxable income, which is what brings up the question on closing.
    auto d = Gravar(*Nova(CPF_A));
    auto f = Tela(*d);
    ASSERT_TRUE(Botao(*f, "btnAnalise")->GetEnabled());
    EXPECT_EQ(Filho<QLabel>(*f, "lblStatusDeclaracao")->text(), QStringLiteral("Em aberto"));
    EXPECT_EQ(Botao(*f, "btnAnalise")->Caption(), QStringLiteral("Fechar Análise"));

    // Cancel first: the question appears, but neither the registry nor the label changes.
    dialogos.Responder(RespostaDialogo::Cancelar);
    QTest::mouseClick(Botao(*f, "btnAnalise"), Qt::LeftButton);
    ASSERT_EQ(dialogos.Pedidos().size(), 1);
    EXPECT_TRUE(dialogos.Pedidos().first().texto.startsWith(
        QStringLiteral("Esta declaração não possuí redimentos tributáveis")));
    EXPECT_EQ(Registro("Fechado").toInt(), 0);
    EXPECT_EQ(Filho<QLabel>(*f, "lblStatusDeclaracao")->text(), QStringLiteral("Em aberto"));

    // The same click answered with Ok closes the analysis, and the button then offers the opposite
    // action.
    dialogos.Responder(RespostaDialogo::Ok);
    QTest::mouseClick(Botao(*f, "btnAnalise"), Qt::LeftButton);
    EXPECT_EQ(Registro("Fechado").toInt(), 1);
    EXPECT_EQ(Filho<QLabel>(*f, "lblStatusDeclaracao")->text(), QStringLiteral("Fechado"));
    EXPECT_EQ(Botao(*f, "btnAnalise")->Caption(), QStringLiteral("Abrir Análise"));
    // Closed: the extra values open read-only.
    dialogos.ResponderJanela([](QDialog* j) {
        auto* o = qobject_cast<TfrmOutros*>(j);
        o->show();
        // "C" is the state in which the dialog opens read-only: nothing can be added or confirmed.
        EXPECT_EQ(o->Tipo, QStringLiteral("C"));
        EXPECT_FALSE(o->btnNovo->isEnabled());
        EXPECT_FALSE(o->btnOK->isEnabled());
        return 0;
    });
    QTest::mouseClick(Filho<QToolButton>(*f, "btnOutrosPagamentos"), Qt::LeftButton);
    EXPECT_EQ(dialogos.TitulosJanelas().size(), 1);

    // And reopened without a question.
    QTest::mouseClick(Botao(*f, "btnAnalise"), Qt::LeftButton);
    EXPECT_EQ(Registro("Fechado").toInt(), 0);
    // Still the two questions of the closings: reopening added none.
    EXPECT_EQ(dialogos.Pedidos().size(), 2);
}

TEST_F(AnaliseTelaTest, TransferirValoresDoAnoAnterior)
{
    Cadastrar(CPF_A);
    auto decl = DeclaracaoExemploA();
    // Three cases: 1.000,00 against 0,00 is carried over; 500,00 against 500,00 stays; the third
    // has no previous value and keeps 0,00.
    auto& a = decl->Bens().Add();
    a.FCodigo = QStringLiteral("11");
    a.FValorExercicioAnterior = QStringLiteral("1.000,00");
    a.FValorExercicioAtual = QStringLiteral("0,00");
    auto& b = decl->Bens().Add();
    b.FCodigo = QStringLiteral("21");
    b.FValorExercicioAnterior = QStringLiteral("500,00");
    b.FValorExercicioAtual = QStringLiteral("500,00");
    auto& c = decl->Bens().Add();
    c.FCodigo = QStringLiteral("31");
    c.FValorExercicioAtual = QStringLiteral("0,00");
    auto d = Gravar(*decl);
    // The path is kept because the file is read and rewritten on disk, apart from the object in
    // memory.
    const QString arquivo = d->Arquivo();
    TAnfitriaoDuplo anfitriao;
    auto f = Tela(*d, "2024", &anfitriao);

    // No: nothing written, the screen still refreshes.
    const QByteArray antes = LerArquivo(arquivo);
    int evolucoes = anfitriao.Evolucoes;
    dialogos.Responder(RespostaDialogo::Nao);
    QTest::mouseClick(Botao(*f, "btnTransferir"), Qt::LeftButton);
    EXPECT_EQ(LerArquivo(arquivo), antes);
    // Compared with the count taken before the click, as the opening has already refreshed the
    // host.
    EXPECT_GT(anfitriao.Evolucoes, evolucoes);
    EXPECT_TRUE(integridade.isEmpty());

    dialogos.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Botao(*f, "btnTransferir"), Qt::LeftButton);
    // Called once, for the rewritten file and with the taxpayer's CPF.
    EXPECT_EQ(integridade, QStringList{CPF_A + QLatin1Char('|') + arquivo});
    // Parsed from disk, so the check covers what was saved and not what the screen holds.
    pugi::xml_document x;
    ASSERT_TRUE(x.load_file(QFile::encodeName(arquivo).constData()));
    pugi::xml_node bens = x.document_element().child("bens");
    EXPECT_STREQ(bens.attribute("totalExercicioAtual").value(), "131.000,00");
    QStringList atuais;
    for (pugi::xml_node n : bens.children())
        atuais << QString::fromUtf8(n.attribute("valorExercicioAtual").value());
    // The values also prove that the items kept their order.
    EXPECT_EQ(atuais, (QStringList{QStringLiteral("1.000,00"), QStringLiteral("500,00"),
                                   QStringLiteral("0,00")}));
    const QStringList copias =
        QDir(raiz.Em(QStringLiteral("2025/Transferencias"))).entryList(QDir::Files);
    // One copy after two clicks: the answer "Não" left none. It holds the bytes from before the
    // change.
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(LerArquivo(raiz.Em(QStringLiteral("2025/Transferencias/")) + copias.first()), antes);

    // A malformed file: a message, the bytes as they were, no integrity tool.
    QFile g(arquivo);
    // Truncated and cut off in the middle of an element, so the parser must refuse it.
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    g.write("<DECLARACAOIRPF><bens>");
    g.close();
    // Emptied so that the call of the successful transfer does not count here.
    integridade.clear();
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(Botao(*f, "btnTransferir"), Qt::LeftButton);
    EXPECT_EQ(LerArquivo(arquivo), QByteArray("<DECLARACAOIRPF><bens>"));
    EXPECT_TRUE(integridade.isEmpty());
    // The question and then the failure; the parser's own reason may follow the fixed beginning.
    ASSERT_EQ(dialogos.Textos().size(), 2);
    EXPECT_TRUE(dialogos.Textos().at(1).startsWith(
        QStringLiteral("Não foi possível transferir os valores: ")));
}

TEST_F(AnaliseTelaTest, ProgramaDoIrSemEsperar)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    QTest::mouseClick(Botao(*f, "btnIR"), Qt::LeftButton);
    const QString pasta = raiz.Em(QStringLiteral("IRPF2025"));
    ASSERT_EQ(programas.size(), 1);
    // The part after "@" is the working folder: the program is started from its own directory,
    // with the full path of its jar.
    EXPECT_TRUE(programas.first().endsWith(QStringLiteral("-jar ") + pasta
                                           + QStringLiteral("/irpf.jar@") + pasta))
        << programas.first().toStdString();
}

// A tax program that cannot start is said.
TEST_F(AnaliseTelaTest, ProgramaDoIrQueNaoIniciaEDito)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // Replaced after Tela, which installs a launcher that reports success.
    f->IniciarPrograma = [](const QString&, const QStringList&, const QString&) { return false; };
    dialogos.Limpar();
    QTest::mouseClick(Botao(*f, "btnIR"), Qt::LeftButton);
    ASSERT_EQ(dialogos.Textos().size(), 1);
    // Only the beginning is compared; the year named is the exercise, 2025, and not the base year.
    EXPECT_TRUE(dialogos.Textos().first().startsWith(
        QStringLiteral("Não foi possível iniciar o programa da Receita Federal de 2025")));
}

TEST_F(AnaliseTelaTest, DeducaoPorDependentePorAno)
{
    // Totals for three dependents: 3 x 2.156,52 for 2014, 3 x 2.275,08 for 2020 and 3 x 1.974,72
    // for 2012.
    const QList<QPair<int, QString>> casos = {{2014, QStringLiteral("6.469,56")},
                                              {2020, QStringLiteral("6.825,24")},
                                              {2012, QStringLiteral("5.924,16")}};
    // One declaration serves all cases, so the year passed in is what decides the amount.
    auto d = Nova(CPF_A);
    for (int i = 0; i < 3; ++i)
        d->Dependentes().Add().FNome = QStringLiteral("Filho %1").arg(i);
    for (const auto& [ano, total] : casos) {
        SCOPED_TRACE(ano);
        const TGradeDetalhe g = TGradesDetalheAnalise::Dependentes(*d, ano);
        // Three dependents and the line of the total, which comes last.
        ASSERT_EQ(g.Linhas.size(), 4);
        EXPECT_EQ(g.Linhas.last().at(2), total);
        EXPECT_EQ(g.Linhas.last().at(1), QStringLiteral("Total de dedução com dependentes:"));
    }
    // Without dependents there is no total line either: the grid is empty.
    EXPECT_TRUE(TGradesDetalheAnalise::Dependentes(*Nova(CPF_A), 2024).Linhas.isEmpty());
}

TEST_F(AnaliseTelaTest, GradesDeBensEImpostos)
{
    Cadastrar(CPF_A);
    {
        // The block ends the query before the screen opens and reads the same tables.
        QSqlQuery q(tdm.Abrir(EConexao::cn).Valor());
        // Tables are created if absent and then emptied, so the rows are the same whether or not
        // the database already had them.
        for (const char* sql :
             {"CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (GrupoTipoBem22Id INTEGER PRIMARY KEY, "
              "Codigo TEXT, Descricao TEXT)",
              "CREATE TABLE IF NOT EXISTS TipoBem22 (TipoBem22Id INTEGER PRIMARY KEY, "
              "CodGrupoTipoId INTEGER, Codigo TEXT, Descricao TEXT, AnoAnt TEXT)",
              "DELETE FROM TipoBem22", "DELETE FROM GrupoTipoBem22",
              "INSERT INTO GrupoTipoBem22 VALUES (1, '01', 'Imóveis'), (2, '02', 'Móveis')",
              "INSERT INTO TipoBem22 VALUES (1, 1, '11', 'Apartamento', '11'), "
              "(18, 2, '99', 'Outros bens móveis', '29')"})
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
    }
    auto decl = DeclaracaoExemploA();
    auto& b = decl->Bens().Add();
    b.FCodigo = QStringLiteral("26");
    // 420 characters, long enough to need a taller row in the grid.
    b.FDiscriminacao = QString(420, QLatin1Char('x'));
    b.FValorExercicioAnterior = QStringLiteral("10,00");
    b.FValorExercicioAtual = QStringLiteral("20,00");
    // Agrees with the instalments set next: 4 x 250,00 = 1.000,00.
    decl->Resumo().CalculoImposto().FSaldoImpostoPagar = QStringLiteral("1.000,00");
    decl->Resumo().CalculoImposto().Parcelamento().FNumQuotas = QStringLiteral("4");
    decl->Resumo().CalculoImposto().Parcelamento().FValorQuota = QStringLiteral("250,00");
    auto d = Gravar(*decl);
    auto f = Tela(*d);
    QTableWidget* bens = Filho<QTableWidget>(*f, "grdBens");
    ASSERT_GE(bens->rowCount(), 2);
    // The group and the type are shown with the codes of the seeded tables, "02" and "99", not
    // with the "26" of the declaration.
    EXPECT_EQ(bens->item(0, 1)->text(), QStringLiteral("02"));
    EXPECT_TRUE(bens->item(0, 2)->text().startsWith(QStringLiteral("99 - ")));
    EXPECT_EQ(bens->rowHeight(0), 88);
    // One asset at row 0, so the totals stand right below it.
    EXPECT_EQ(bens->item(1, 3)->text(), QStringLiteral("Totais:"));
    // 140 characters ask for 44 and 70 ask for no extra height, given as 0; the 420 characters
    // above led to 88.
    EXPECT_EQ(TGradesDetalheAnalise::AlturaDescricaoBem(QString(140, QLatin1Char('y'))), 44);
    EXPECT_EQ(TGradesDetalheAnalise::AlturaDescricaoBem(QString(70, QLatin1Char('y'))), 0);

    Acao(*f, "actImpostos")->trigger();
    // isHidden tells whether the panel itself was hidden, even if a parent is not on show, which
    // isVisible would mix in.
    EXPECT_FALSE(Filho<QWidget>(*f, "pnlQuotas")->isHidden());
    EXPECT_EQ(Texto(*f, "lblQuotas"), QStringLiteral("Quotas 4"));
    EXPECT_EQ(Texto(*f, "lblValorQuota"), QStringLiteral("250,00"));
    EXPECT_EQ(Texto(*f, "lblSaldoImposto"), QStringLiteral("1.000,00"));

    auto sem = Gravar(*DeclaracaoExemploA());
    auto f2 = Tela(*sem);
    // Without instalments in the declaration the panel stays away.
    EXPECT_TRUE(Filho<QWidget>(*f2, "pnlQuotas")->isHidden());
}

TEST_F(AnaliseTelaTest, RegistroDeHonorario)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    TAnfitriaoDuplo anfitriao;
    auto f = Tela(*d, "2024", &anfitriao);
    // Set by hand, apart from the total, which comes from the host: the record must hold 300,00
    // and 339,00 in their own fields.
    f->FValorHonorario = QStringLiteral("300,00");
    f->GerarAtualizarRegistroHonorario();
    ASSERT_EQ(faturamento.Pedidos.size(), 1);
    EXPECT_EQ(faturamento.Pedidos.first().ValorTotal, QStringLiteral("339,00"));
    EXPECT_EQ(faturamento.Pedidos.first().ValorHonorario, QStringLiteral("300,00"));
    // The exercise is sent, one more than the base year 2024 of the screen.
    EXPECT_EQ(faturamento.Pedidos.first().Exercicio, QStringLiteral("2025"));
    EXPECT_EQ(faturamento.Pedidos.first().Cpf, CPF_A);

    // The unified side of an officialized unification: nothing is written.
    simulacao.Registro = TRegistroSimulacao{9,     QStringLiteral("S"),     QStringLiteral("U"), 0,
                                            CPF_A, QStringLiteral("Fulano")};
    f->GerarAtualizarRegistroHonorario();
    // Still the first request: the unification in force, with this taxpayer on side A, stopped the
    // second.
    EXPECT_EQ(faturamento.Pedidos.size(), 1);
}

TEST_F(AnaliseTelaTest, HonorarioRecusadoNaoEGravado)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // The workspace's sheet refused the fee: its total is empty, and nothing is asked.
    f->FValorHonorario.clear();
    f->GerarAtualizarRegistroHonorario();
    // An empty fee ends the call before billing is reached, so no record with a blank amount is
    // made.
    EXPECT_TRUE(faturamento.Pedidos.isEmpty());
}

TEST_F(AnaliseTelaTest, LegendasDoImpostoARestituirOuAPagar)
{
    Cadastrar(CPF_A);
    struct Caso
    {
        const char* restituir;
        const char* legendaSaldo;
        const char* legendaTotal;
    };
    // Both captions hang on the refund: 98,00 picks the refund texts and 0,00 the texts for tax to
    // pay.
    const Caso casos[] = {
        {"98,00", "Valor do imposto a restituir", "Total do imposto retido"},
        {"0,00", "Valor do imposto a pagar", "Total do imposto pago"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.restituir);
        // A fresh declaration per case, so the refund set for one does not reach the other.
        auto decl = DeclaracaoExemploA();
        decl->Resumo().CalculoImposto().FImpostoRestituir = QString::fromUtf8(c.restituir);
        auto d = Gravar(*decl);
        auto f = Tela(*d);
        EXPECT_EQ(Texto(*f, "lblLegendaSaldoImposto"), QString::fromUtf8(c.legendaSaldo));
        EXPECT_EQ(Texto(*f, "lblLegendaTotalImposto"), QString::fromUtf8(c.legendaTotal));
    }
}

// "Atualizar" reads the office's options again: a setting changed with the screen open
// applies without opening it again.
TEST_F(AnaliseTelaTest, AtualizarLeDeNovoAsOpcoesDoEscritorio)
{
    Cadastrar(CPF_A);
    auto decl = DeclaracaoExemploA();
    // The income whose inclusion the office's option governs: left out with "N", counted with "S".
    decl->RendimentosPJES().ColecaoRendPJESTitular().FTotaisRendPJExigSuspensa =
        QStringLiteral("2.000,00");
    auto d = Gravar(*decl);
    auto f = Tela(*d);
    EXPECT_EQ(Texto(*f, "lblRendTributacaoES"), QStringLiteral("0,00"));
    // Written while the screen is open; the label changes only after the click that follows.
    Opcoes(QStringLiteral("S"));
    QTest::mouseClick(Botao(*f, "btnAtualizar"), Qt::LeftButton);
    EXPECT_EQ(Texto(*f, "lblRendTributacaoES"), QStringLiteral("2.000,00"));
}

// Every change of the screen's tabs, "Gráficos" included, ticks all of "Contribuinte x
// Cônjuge" and stores it.
TEST_F(AnaliseTelaTest, MudancaDeAbaMarcaTodoOComparativoDoConjuge)
{
    Cadastrar(CPF_A);
    TRDadosPosGraficos guardado;
    ASSERT_TRUE(GetConfigGraficos(ex.Pasta(), QStringLiteral("C"), CPF_A, guardado).Ok());
    // All ticks are cleared and stored before the screen is built, so a selection of six lines can
    // come only from the change of tab.
    guardado.CCItem.fill(0);
    ASSERT_TRUE(SetConfigGraficosContrib(ex.Pasta(), CPF_A, guardado).Ok());
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    auto* graficos = Filho<TfrmGraficosAnalise>(*f, "frmGraficos");
    EXPECT_EQ(graficos->Selecao(4).Linhas.size(), 1);   // as stored: "Total" alone
    Acao(*f, "actBens")->trigger();
    // The five ticked lines and "Total".
    EXPECT_EQ(graficos->Selecao(4).Linhas.size(), 6);
    // Read back from the store, so the check covers the saving and not just the boxes on screen.
    ASSERT_TRUE(GetConfigGraficos(ex.Pasta(), QStringLiteral("C"), CPF_A, guardado).Ok());
    EXPECT_EQ(guardado.CCItem[0], 1);
    EXPECT_EQ(guardado.CCItem[4], 1);

    // Cleared again so that the change to the charts page has something to restore.
    graficos->CheckAll(4, false);
    EXPECT_EQ(graficos->Selecao(4).Linhas.size(), 1);
    Acao(*f, "actGraficos")->trigger();
    EXPECT_EQ(PaginaAtual(*f), QStringLiteral("TabComparativos"));
    EXPECT_EQ(graficos->Selecao(4).Linhas.size(), 6);
}

// Before 2017 the spouse block judges "closed" by the old store of the exercise.
TEST_F(AnaliseTelaTest, AbrirDeclaracaoDoConjugeAntesDe2017PeloArmazemAntigo)
{
    Cadastrar(CPF_A);
    // The program set to the exercise 2020: the exercise 2016 is the oldest of its five.
    DefinirExercicio(QStringLiteral("2020"));
    const QString irpf = raiz.CriarPasta(QStringLiteral("IRPF2016"));
    // The exercise needs its own program tree, with data folder and jar, registered below before
    // declarations are written into it.
    raiz.CriarPasta(QStringLiteral("IRPF2016/aplicacao/dados"));
    raiz.CriarArquivo(QStringLiteral("IRPF2016/irpf.jar"), "");
    GravarDiretorioIRPF(QStringLiteral("IRPF2016"), irpf);
    // The spouse's declaration has to exist for the button to have something to open.
    Gravar(*Nova(CPF_CONJUGE, QStringLiteral("2016")));
    auto decl = Nova(CPF_A, QStringLiteral("2016"));
    decl->DadosContribuinte().FCPFConjuge = QStringLiteral("123.456.789-09");
    auto d = Gravar(*decl);
    const QString legado =
        raiz.CriarPasta(QStringLiteral("2016/Dados")) + QStringLiteral("/Contribuinte.xml");
    // Adds the taxpayer on the first call and alters the same entry on the second, told apart by
    // whether the search finds an id.
    const auto guardarLegado = [&](const char* fechado) {
        TContribuinteXML x(legado, ex.Exercicio());
        const QString id = x.PesquisarCpf(CPF_A);
        x.DefinirCpf(CPF_A);
        x.DefinirFechado(QString::fromLatin1(fechado));
        ASSERT_TRUE(id.isEmpty() ? x.AdicionarContribuinte() : x.AlterarContribuinte(id.toInt()));
    };
    struct Caso
    {
        const char* legado;
        const char* registro;
        bool habilitado;
    };
    // The registry says the opposite of the old store in both cases, so a screen that asked the
    // registry would fail both.
    const Caso casos[] = {{"S", "0", false}, {"N", "1", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("legado ") + c.legado + ", registro " + c.registro);
        guardarLegado(c.legado);
        Executar(QStringLiteral("UPDATE Contribuinte SET Fechado = ? WHERE Cpf = ?"),
                 {QString::fromLatin1(c.registro), CPF_A});
        auto f = Tela(*d, "2015");
        // The block is opened first, as a user would do before reaching its button.
        QTest::mouseClick(Filho<QLabel>(*f, "pnlRConjugeDetSeta"), Qt::LeftButton);
        EXPECT_EQ(Filho<TMOFlatButton>(*f, "btnAbrirDeclaracaoConjuge")->isEnabled(),
                  c.habilitado);
    }
}

namespace {

// The e-mail window: regenerates the screen's PDF, as the real one does on showing.
class TEmailDuplo : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    void Enviar(const TPedidoEmailAnalise& p, const std::function<QString()>& regenerar,
                QWidget*) override
    {
        // The request arrives with a PDF already made, and regenerar makes another; one e-mail
        // therefore runs the screen's generation twice.
        Pedidos << p;
        Regerados << regenerar();
    }
    QList<TPedidoEmailAnalise> Pedidos;
    QStringList Regerados;
};

}   // namespace

TEST_F(AnaliseTelaTest, EmailSoComJanelaECadastroRegeraOPdfDestaTela)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    {
        auto f = Tela(*d);
        // Two conditions guard the action, and each is left out in turn: first the window, then
        // the address.
        EXPECT_FALSE(Acao(*f, "actEnviarEmail")->isEnabled());   // no e-mail window installed
    }
    TEmailDuplo email;
    // Lent by address: the double is a local of this test, so it has to be uninstalled before the
    // test ends.
    servicos.InstalarExterno<IEnvioEmailAnalise>(&email);
    {
        auto f = Tela(*d);
        EXPECT_FALSE(Acao(*f, "actEnviarEmail")->isEnabled());   // no address registered
    }
    Executar(QStringLiteral("UPDATE Contribuinte SET Email = 'ana@exemplo.com.br' WHERE Cpf = ?"),
             {CPF_A});
    auto f = Tela(*d);
    // A second screen over the same declaration, to show that the regeneration goes to the screen
    // that sent the e-mail.
    auto outra = Tela(*d);
    QList<bool> exibir;
    int n = 0;
    // Notes the report flag at each run and numbers the files: pdf1 is the copy for the request,
    // pdf2 the regeneration.
    auto gerar = [&](TfrmAnalise& t) {
        exibir << t.bExibeRelatorio;
        return raiz.Em(QStringLiteral("pdf%1.pdf").arg(++n));
    };
    f->AoGerarPDF = gerar;
    outra->AoGerarPDF = [](TfrmAnalise&) { return QStringLiteral("outra.pdf"); };
    QStringList locais;
    servicos.Instalar(std::make_shared<TRegistroEnvioEmail>(
        TRegistroEnvioEmail{[&locais](const QString& local) { locais << local; }}));
    ASSERT_TRUE(Acao(*f, "actEnviarEmail")->isEnabled());
    Acao(*f, "actEnviarEmail")->trigger();
    EXPECT_EQ(locais, QStringList{QStringLiteral("Análise")});
    // Without a replacement: the e-mail's copy first, then the window's regeneration writes
    // this screen's full report, not opened, and marks the first report in the registry.
    auto real = Tela(*d);
    Acao(*real, "actEnviarEmail")->trigger();
    // Removed before the checks that can leave the test early, so no pointer to the local double
    // stays behind.
    servicos.Instalar<IEnvioEmailAnalise>(nullptr);
    ASSERT_EQ(email.Regerados.size(), 2);
    const QString pdf =
        raiz.Em(QStringLiteral("RelatoriosCartas/") + CPF_A + QStringLiteral("/2025/PDFs/AC2024")
                + CPF_A + QStringLiteral("DC.pdf"));
    // Compared as absolute paths, as the two texts may be written differently for one file.
    EXPECT_EQ(QFileInfo(email.Pedidos.at(1).ArquivoPDF).absoluteFilePath(),
              QFileInfo(pdf).absoluteFilePath());
    EXPECT_EQ(QFileInfo(email.Regerados.at(1)).absoluteFilePath(),
              QFileInfo(pdf).absoluteFilePath());
    EXPECT_EQ(real->FArquivoPDF, email.Regerados.at(1));
    // The flag is cleared for the regeneration only and must be back afterwards, or the next print
    // would not open.
    EXPECT_TRUE(real->bExibeRelatorio);
    EXPECT_EQ(Registro("GerouRAC").toInt(), 1);
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    // The second e-mail's entries are dropped, so the checks below speak of the first one alone.
    email.Regerados.removeLast();
    email.Pedidos.removeLast();
    ASSERT_EQ(email.Pedidos.size(), 1);
    EXPECT_EQ(email.Pedidos.first().Email, QStringLiteral("ana@exemplo.com.br"));
    EXPECT_EQ(email.Pedidos.first().Cpf, CPF_A);
    EXPECT_EQ(email.Pedidos.first().Ano, QStringLiteral("2024"));
    EXPECT_EQ(email.Pedidos.first().ArquivoPDF, raiz.Em(QStringLiteral("pdf1.pdf")));
    EXPECT_EQ(email.Regerados, QStringList{raiz.Em(QStringLiteral("pdf2.pdf"))});
    EXPECT_EQ(f->FArquivoPDF, raiz.Em(QStringLiteral("pdf2.pdf")));
    // First the copy with the flag set, then the regeneration with it cleared.
    EXPECT_EQ(exibir, (QList<bool>{true, false}));
    EXPECT_TRUE(f->bExibeRelatorio);
    // The other screen produced nothing, even though it shows the same declaration.
    EXPECT_TRUE(outra->FArquivoPDF.isEmpty());
}

TEST_F(AnaliseTelaTest, ImprimirPdfDoAnoEDaComparacao)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    Acao(*f, "actImprimirPDF")->trigger();
    const QString pasta =
        raiz.Em(QStringLiteral("RelatoriosCartas/") + CPF_A + QStringLiteral("/2025/PDFs"));
    // "AC", the base year, the CPF and "DC", in a folder named after the exercise: 2024 in the
    // name, 2025 in the path.
    const QString esperado = pasta + QStringLiteral("/AC2024") + CPF_A + QStringLiteral("DC.pdf");
    EXPECT_EQ(QFileInfo(f->FArquivoPDF).absoluteFilePath(),
              QFileInfo(esperado).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(esperado));
    EXPECT_EQ(dialogos.Abertos(), QStringList{f->FArquivoPDF});
    // Printing also marks the report as made in the taxpayer's row.
    EXPECT_EQ(Registro("GerouRAC").toInt(), 1);

    // A save folder: the file goes there and nothing is opened.
    dialogos.Limpar();
    // A folder per taxpayer; with it set the screen works silently, for a run over many.
    f->sDiretorioSalvar = raiz.CriarPasta(QStringLiteral("lote/") + CPF_A);
    Acao(*f, "actImprimirPDF")->trigger();
    EXPECT_TRUE(f->FArquivoPDF.startsWith(f->sDiretorioSalvar));
    EXPECT_TRUE(QFileInfo::exists(f->FArquivoPDF));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());

    // On the charts page: the comparison of the page shown, which becomes the file of the
    // last run.
    f->sDiretorioSalvar.clear();
    // The last file of the analysis is kept, to show that the comparison gets a name of its own.
    const QString analise = f->FArquivoPDF;
    Acao(*f, "actGraficos")->trigger();
    Acao(*f, "actImprimirPDF")->trigger();
    ASSERT_EQ(dialogos.Abertos().size(), 1);
    const QString comparacao = dialogos.Abertos().first();
    EXPECT_NE(comparacao, analise);
    EXPECT_TRUE(QFileInfo::exists(comparacao));
    EXPECT_EQ(f->FArquivoPDF, comparacao);
    EXPECT_EQ(f->sNomeArquivo, comparacao);
    // Regenerated for an e-mail (the report flag cleared): written, not opened.
    dialogos.Limpar();
    // Deleted so that its existence below proves a new writing.
    QFile::remove(comparacao);
    f->bExibeRelatorio = false;
    Acao(*f, "actImprimirPDF")->trigger();
    EXPECT_TRUE(QFileInfo::exists(comparacao));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    f->bExibeRelatorio = true;
    // A file that cannot be written: the message, unless a save folder is set; the name of
    // the last run stays.
    QFile::remove(comparacao);
    // A folder under the file's name makes the writing fail without relying on locks or
    // permissions.
    ASSERT_TRUE(QDir().mkpath(comparacao));
    Acao(*f, "actImprimirPDF")->trigger();
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Arquivo PDF já gerado. Verifique se "
                                                            "este encontra-se aberto.")});
    dialogos.Limpar();
    f->sDiretorioSalvar = raiz.CriarPasta(QStringLiteral("lote/") + CPF_A);
    Acao(*f, "actImprimirPDF")->trigger();
    EXPECT_TRUE(dialogos.Textos().isEmpty());
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
    // The failed runs did not touch the name of the last good one.
    EXPECT_EQ(f->sNomeArquivo, comparacao);
}

TEST_F(AnaliseTelaTest, PdfSoComUmAnoAtivoNoAnfitriao)
{
    Cadastrar(CPF_A);
    auto d = Gravar(*DeclaracaoExemploA());
    TAnfitriaoDuplo anfitriao;
    auto f = Tela(*d, "2024", &anfitriao);
    // Turned off after the opening, so only the printing meets a host without an active year.
    anfitriao.AnoAtivo = false;
    dialogos.Limpar();
    Acao(*f, "actImprimirPDF")->trigger();
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Arquivo PDF não foi gerado. ")});
    EXPECT_TRUE(f->FArquivoPDF.isEmpty());
    // A print that was refused does not mark the report as made.
    EXPECT_EQ(Registro("GerouRAC").toInt(), 0);
}

TEST_F(AnaliseTelaTest, BotoesSeguemAPagina)
{
    Cadastrar(CPF_A);
    Indice();
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    ASSERT_TRUE(Botao(*f, "btnAnalise")->GetEnabled());
    Acao(*f, "actGraficos")->trigger();
    // The comparison's list is already filled when its page appears.
    EXPECT_GT(Filho<QTableWidget>(*f, "sgListaGrafico01")->rowCount(), 0);
    EXPECT_EQ(PaginaAtual(*f), QStringLiteral("TabComparativos"));
    // On the charts page the actions that change or reload the declaration are off; starting the
    // tax program is not.
    EXPECT_FALSE(Botao(*f, "btnAtualizar")->GetEnabled());
    EXPECT_FALSE(Botao(*f, "btnTransferir")->GetEnabled());
    EXPECT_FALSE(Botao(*f, "btnAnalise")->GetEnabled());
    EXPECT_TRUE(Botao(*f, "btnIR")->GetEnabled());
    // The page is changed through the tab control here and not by an action: the buttons follow
    // the page however it is reached.
    Paginas(*f)->setCurrentWidget(Filho<QWidget>(*f, "tabAnaliseCaixa"));
    EXPECT_TRUE(Botao(*f, "btnAtualizar")->GetEnabled());
    EXPECT_TRUE(Botao(*f, "btnTransferir")->GetEnabled());
    EXPECT_TRUE(Botao(*f, "btnAnalise")->GetEnabled());

    Acao(*f, "actFaturamento")->trigger();
    EXPECT_EQ(PaginaAtual(*f), QStringLiteral("tbsFaturamento"));
    EXPECT_TRUE(Botao(*f, "btnAtualizar")->GetEnabled());
    // The fee page differs from the charts: refreshing is allowed, closing the analysis is not.
    EXPECT_FALSE(Botao(*f, "btnAnalise")->GetEnabled());
    EXPECT_TRUE(Botao(*f, "btnGerarPDF")->GetEnabled());   // the screen of the current exercise

    // The previous exercise's fee, after "Faturamento", on the current exercise's screen only.
    const QList<QAction*> acoes = Filho<QMenu>(*f, "ppmMaisAcoes")->actions();
    const qsizetype i = acoes.indexOf(Acao(*f, "actFaturamento"));
    ASSERT_GE(i, 0);
    // value() gives a null pointer past the end, so an entry missing after "Faturamento" fails the
    // check without a crash.
    EXPECT_EQ(acoes.value(i + 1), Acao(*f, "actReciboAnoAnterior"));
    EXPECT_EQ(Acao(*f, "actReciboAnoAnterior")->text(), QStringLiteral("Recibo ano anterior"));
    EXPECT_TRUE(Acao(*f, "actReciboAnoAnterior")->isVisible());
    Acao(*f, "actReciboAnoAnterior")->trigger();
    EXPECT_EQ(faturamento.AnoAnterior, QStringList{CPF_A});
    auto anterior = Tela(*d, "2023");
    // The same declaration under base year 2023: what hides the entry is the year of the screen.
    EXPECT_FALSE(Acao(*anterior, "actReciboAnoAnterior")->isVisible());
}

// The unification and separation tables of a yearly database, with these rows.
void SemearSimulacoes(const QSqlDatabase& banco, const char* unificacoes, const char* dependentes)
{
    QSqlQuery q(banco);
    // The unification table is rebuilt from scratch, so its rows are those given here; the
    // dependents' table is created only if missing and keeps what it has.
    for (const char* sql :
         {"DROP TABLE IF EXISTS Unificacao",
          "CREATE TABLE Unificacao (UnificacaoId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
          "ContribuinteAId INTEGER NOT NULL, CpfA TEXT NOT NULL, NomeA TEXT NOT NULL, "
          "ContribuinteBId INTEGER NOT NULL, CpfB TEXT NOT NULL, NomeB TEXT NOT NULL, "
          "Data REAL NOT NULL, Hora REAL NOT NULL, unificada INTEGER NOT NULL DEFAULT 0, "
          "Desfeita INTEGER NOT NULL DEFAULT 0, DataDesfeita REAL, "
          "Tipo TEXT NOT NULL DEFAULT 'U', QtdeDependente INTEGER)",
          "CREATE TABLE IF NOT EXISTS SeparacaoDependente (SeparacaoDependenteId INTEGER "
          "PRIMARY KEY NOT NULL, UnificacaoId INTEGER NOT NULL, CPF TEXT, Nome TEXT, "
          "Codigo TEXT)"})
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
    const QString linhas = QStringLiteral(
        "INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
        "CpfB, NomeB, Data, Hora, unificada, Tipo, QtdeDependente) VALUES ");
    ASSERT_TRUE(q.exec(linhas + QString::fromUtf8(unificacoes)))
        << unificacoes << q.lastError().text().toStdString();
    // The list of dependents may be empty, and VALUES without a row would be a syntax error.
    if (*dependentes) {
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SeparacaoDependente VALUES ")
                           + QString::fromUtf8(dependentes)))
            << dependentes << q.lastError().text().toStdString();
    }
}

TEST_F(AnaliseTelaTest, RegistrosDaSeparacaoNoBancoDoAno)
{
    // One separation in force, number 7, with two dependents; side B is left blank.
    SemearSimulacoes(tdm.Abrir(EConexao::cn).Valor(),
                     "(7, 1, '11144477735', 'Ana', 0, '', '', 0, 0, 1, 'S', 2)",
                     "(1, 7, '52998224725', 'D', '21'), (2, 7, '12345678909', 'E', '22')");
    TServicosSimulacaoBanco s(ex);
    const auto r = s.PesquisaCpf(CPF_A);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->UnificacaoID, 7);
    // The column holds the number 1 and the record says "S"; the type in the next check is a text
    // "S" of its own.
    EXPECT_EQ(r->Unificada, QStringLiteral("S"));
    EXPECT_EQ(r->Tipo, QStringLiteral("S"));
    EXPECT_EQ(r->QtdeDependente, 2);
    EXPECT_EQ(r->ContribACpf, CPF_A);
    EXPECT_FALSE(s.PesquisaCpfUnificado(CPF_A));   // a separation is no unification
    // In the order of the rows, which the screen's undo gets as well.
    EXPECT_EQ(s.DependentesSeparados(7), (QStringList{CPF_D, CPF_CONJUGE}));
    EXPECT_TRUE(s.DependenteSeparado(CPF_D));
    EXPECT_EQ(s.UnificacaoIdDepSeparado(CPF_D), 7);
    EXPECT_FALSE(s.DependenteSeparado(CPF_B));
    // Marking the undo is the records' own: without them nothing is changed.
    EXPECT_FALSE(s.AtualizarDesfazer(7).Ok());
    // The refusal is followed by a new reading, to show that the row still stands as in force.
    EXPECT_EQ(s.Ler(7)->Unificada, QStringLiteral("S"));
}

// The records a screen is served are those of the exercise it gives, while the process model
// says another year: the program's factory is asked for that exercise, and without one the
// records are read from that exercise's own yearly database.
TEST_F(AnaliseTelaTest, RegistrosDaSimulacaoDoExercicioDado)
{
    // The folder must be there before the yearly database can be created in it.
    raiz.CriarPasta(QStringLiteral("2026/Dados"));
    const TExercicio e2026(2026, &tdm);
    ASSERT_TRUE(tdm.CriarBancoAnual(e2026.CaminhoBanco()).Ok());
    // The taxpayer's unification is officialized in 2025 and only simulated in 2026.
    SemearSimulacoes(ex.AbrirBanco().Valor(),
                     "(25, 1, '11144477735', 'Ana', 2, '22233344405', 'Beto', 0, 0, 1, 'U', 0)",
                     "");
    SemearSimulacoes(e2026.AbrirBanco().Valor(),
                     "(26, 1, '11144477735', 'Ana', 2, '22233344405', 'Beto', 0, 0, 0, 'U', 0)",
                     "");
    // A third year, which neither database has: reading by the process model would find neither
    // record.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2027")).Ok());

    // Addresses are compared, as the factory hands out the fixture's own double.
    EXPECT_EQ(ServicosSimulacao(e2026).get(), &simulacao);
    EXPECT_EQ(ServicosSimulacao(ex).get(), &simulacao);
    EXPECT_EQ(simulacao.Exercicios, (QStringList{QStringLiteral("2026"), QStringLiteral("2025")}));

    // Without the factory the services fall back to the database of the exercise they are given.
    servicos.Instalar<TFabricaServicosSimulacao>(nullptr);
    struct TCaso
    {
        const TExercicio& exercicio;
        int id;
        bool oficializada;
    };
    // Record 25 is in force in 2025 and record 26 is not in 2026, although both name the same
    // taxpayer.
    for (const TCaso& c : {TCaso{ex, 25, true}, TCaso{e2026, 26, false}}) {
        SCOPED_TRACE(c.exercicio.Exercicio().toStdString());
        const std::shared_ptr<IServicosSimulacao> s = ServicosSimulacao(c.exercicio);
        const auto r = s->PesquisaCpf(CPF_A);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->UnificacaoID, c.id);
        EXPECT_EQ(s->PesquisaCpfUnificado(CPF_A).has_value(), c.oficializada);
        EXPECT_TRUE(s->Ler(c.id));
        // The other year's id must not be found, which rules out that both read one database.
        EXPECT_FALSE(s->Ler(c.id == 25 ? 26 : 25));
    }
}

// ------------------------------------------------------------ undo of a separation

class DesfazerTelaTest : public AnaliseTelaTest
{
protected:
    void SetUp() override
    {
        AnaliseTelaTest::SetUp();
        // Fixed to the second, for the undo also leaves copies stamped with the time.
        servicos.FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));
        Cadastrar(CPF_A);
        Cadastrar(CPF_D, QStringLiteral("Dependente"));
        titular = Gravar(*DeclaracaoExemploA());
        dependente = Gravar(*Nova(CPF_D));
        // The folder's number is that of the simulation record below; the undo looks for its
        // copies there.
        const QString sep = QStringLiteral("2025/Simulacao/Separacao/SIM_7/");
        // A recognisable text instead of a real declaration, so the restored file can be told from
        // any other.
        raiz.CriarArquivo(sep + QStringLiteral("decl_T_") + CPF_A
                              + QStringLiteral("-0000000000.XML"),
                          "titular original");
        raiz.CriarArquivo(sep + QStringLiteral("decl_T_") + CPF_A
                              + QStringLiteral("-0000000000.CONF"),
                          "conf original");
        // The declaration as the separation left it. It equals the file in use, which is how the
        // undo sees that nothing was changed since.
        raiz.CriarArquivo(sep + QStringLiteral("decl_ST_") + CPF_A
                              + QStringLiteral("-0000000000.xml"),
                          LerArquivo(titular->Arquivo()));
        raiz.CriarArquivo(sep + QStringLiteral("decl_SDep_") + CPF_D
                              + QStringLiteral("-0000000000.xml"),
                          LerArquivo(dependente->Arquivo()));
        simulacao.Registro = TRegistroSimulacao{
            7, QStringLiteral("S"), QStringLiteral("S"), 1, CPF_A, QStringLiteral("Fulano")};
        // The dependent of the separation, whose own screen can undo it too.
        simulacao.Dependentes = {CPF_D};
        // Two positions that differ, so closing the wrong tab would show.
        janela.Abas = {{CPF_A, 4}, {CPF_D, 5}};
    }
    QStringList Desfeitos() const
    {
        // Only the files renamed as undone; the untouched copies in the folder are not listed.
        return QDir(raiz.Em(QStringLiteral("2025/Simulacao/Separacao/SIM_7")))
            .entryList({QStringLiteral("*desfeito")}, QDir::Files);
    }
    std::unique_ptr<TDeclaracao> titular;
    std::unique_ptr<TDeclaracao> dependente;
};

TEST_F(DesfazerTelaTest, DaTelaDoTitular)
{
    const QString arquivoA = titular->Arquivo();
    TAnfitriaoDuplo anfitriao;
    auto f = Tela(*titular, "2024", &anfitriao);
    ASSERT_TRUE(Acao(*f, "btnDesfazer1")->isVisible());
    dialogos.Limpar();
    // Two answers for two questions; the third text checked below is the closing notice.
    dialogos.Responder(RespostaDialogo::Sim);
    dialogos.Responder(RespostaDialogo::Sim);
    Acao(*f, "btnDesfazer1")->trigger();
    EXPECT_EQ(simulacao.Telas, QList<int>{5});
    EXPECT_EQ(simulacao.Desfeitas, QList<int>{7});
    // The stored original is back in the place of the declaration the separation had changed.
    EXPECT_EQ(LerArquivo(arquivoA), QByteArray("titular original"));
    // The dependent's declaration existed only through the separation, so its folder goes.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("IRPF2025/aplicacao/dados/") + CPF_D)));
    // The dependent's tab, at 5, is closed through the main window; the screen's own tab goes
    // through the host.
    EXPECT_EQ(janela.Fechadas, QList<int>{5});
    EXPECT_EQ(anfitriao.Fechamentos, 1);
    ASSERT_EQ(dialogos.Textos().size(), 3);
    EXPECT_TRUE(dialogos.Textos().at(2).startsWith(
        QStringLiteral("A separação da declaração foi desfeita com sucesso.")));
    // decl_T_ (2), decl_ST_ (1), decl_SDep_ (1) and the stamped copies.
    EXPECT_EQ(Desfeitos().filter(QStringLiteral("decl_T_")).size(), 2);
    // The filter looks for the whole piece "decl_SDep_", so the copies of the taxpayer are not
    // counted.
    EXPECT_EQ(Desfeitos().filter(QStringLiteral("decl_SDep_")).size(), 1);
    EXPECT_FALSE(Desfeitos().filter(QStringLiteral("decl_DDS_")).isEmpty());
}

TEST_F(DesfazerTelaTest, DaTelaDoDependenteFechaOTitular)
{
    simulacao.Registro->UnificacaoID = 7;
    TAnfitriaoDuplo anfitriao;
    // The same undo started from the other side.
    auto f = Tela(*dependente, "2024", &anfitriao);
    ASSERT_TRUE(Acao(*f, "btnDesfazer1")->isVisible());
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    dialogos.Responder(RespostaDialogo::Sim);
    Acao(*f, "btnDesfazer1")->trigger();
    EXPECT_EQ(simulacao.Desfeitas, QList<int>{7});
    // Now it is the taxpayer's tab, at 4, that is closed from outside.
    EXPECT_EQ(janela.Fechadas, QList<int>{4});
    EXPECT_EQ(anfitriao.Fechamentos, 1);
}

TEST_F(DesfazerTelaTest, TitularAlteradoAvisaNaPergunta)
{
    QFile a(titular->Arquivo());
    ASSERT_TRUE(a.open(QIODevice::Append));
    // A comment after the last element: still valid XML, but the bytes no longer equal the
    // decl_ST_ copy.
    a.write("<!-- mexida -->");
    a.close();
    const QByteArray mexida = LerArquivo(titular->Arquivo());
    auto f = Tela(*titular);
    dialogos.Limpar();
    dialogos.Responder(RespostaDialogo::Sim);
    // Confirmed at first and refused at the second question, the one that carries the warning.
    dialogos.Responder(RespostaDialogo::Nao);
    Acao(*f, "btnDesfazer1")->trigger();
    ASSERT_EQ(dialogos.Textos().size(), 2);
    EXPECT_TRUE(dialogos.Textos().at(1).contains(QStringLiteral("titular foi alterada")));
    EXPECT_EQ(LerArquivo(titular->Arquivo()), mexida);
    // Stopped before the record was marked, so file and record still agree.
    EXPECT_TRUE(simulacao.Desfeitas.isEmpty());
}

TEST_F(DesfazerTelaTest, SemCopiaOriginalNadaMuda)
{
    // Without this copy there is nothing to put back, and the undo has to find that out before it
    // changes anything.
    QFile::remove(raiz.Em(QStringLiteral("2025/Simulacao/Separacao/SIM_7/decl_T_") + CPF_A
                          + QStringLiteral("-0000000000.XML")));
    const QByteArray antes = LerArquivo(titular->Arquivo());
    auto f = Tela(*titular);
    dialogos.Limpar();
    // One answer is enough: the processing stops with an error before a second question.
    dialogos.Responder(RespostaDialogo::Sim);
    Acao(*f, "btnDesfazer1")->trigger();
    ASSERT_EQ(dialogos.Textos().size(), 2);
    EXPECT_TRUE(
        dialogos.Textos().at(1).startsWith(QStringLiteral("Ocorreram erros no processamento.")));
    EXPECT_EQ(LerArquivo(titular->Arquivo()), antes);
    EXPECT_TRUE(QFileInfo::exists(dependente->Arquivo()));
    EXPECT_TRUE(simulacao.Desfeitas.isEmpty());
    // Not even the copies that do exist were renamed, so the undo can be tried again once the
    // missing one is back.
    EXPECT_TRUE(Desfeitos().isEmpty());
}

TEST_F(DesfazerTelaTest, NemUnificadaNemSeparada)
{
    // Undone elsewhere after the screen's refresh: the record read again on resizing.
    auto f = Tela(*titular);
    EXPECT_TRUE(Acao(*f, "btnDesfazer1")->isVisible());
    simulacao.Registro->Unificada = QStringLiteral("N");
    // The new size makes the screen read the record again; its entry stays usable until it is
    // clicked.
    f->resize(1100, 700);
    dialogos.Limpar();
    Acao(*f, "btnDesfazer1")->trigger();
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Declarações desunificadas, feche e acesse o "
                                         "contribuinte novamente, para verificação de valores.")});
    // The notice also turns the entry off, and no undo was asked of the records.
    EXPECT_FALSE(Acao(*f, "btnDesfazer1")->isEnabled());
    EXPECT_TRUE(simulacao.Desfeitas.isEmpty());

    // Neither at the refresh: the entry is hidden and disabled.
    simulacao.Registro.reset();
    // The refresh finds no record at all, so the entry goes away instead of waiting for a click.
    QTest::mouseClick(Botao(*f, "btnAtualizar"), Qt::LeftButton);
    EXPECT_FALSE(Acao(*f, "btnDesfazer1")->isVisible());
    EXPECT_FALSE(Acao(*f, "btnDesfazer1")->isEnabled());
}

// ------------------------------------------------------------ extra values dialog

TEST_F(AnaliseTelaTest, OutrosIncluiEditaExclui)
{
    const qint64 id = Cadastrar(CPF_A);
    TfrmOutros o(ex);
    // Type 1 is the receipts, which the title below confirms; the three fields must be set before
    // the dialog is shown and loads its list.
    o.TipoOutros = 1;
    o.AnoBase = 2024;
    o.ContribuinteId = id;
    o.show();
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Outros Recebimentos"));
    // With an empty list there is nothing to edit.
    EXPECT_FALSE(o.btnEditar->isEnabled());

    QTest::mouseClick(o.btnNovo, Qt::LeftButton);
    QTest::keyClicks(o.edtDescricao, QStringLiteral("Aluguel"));
    // Zero is the refused value; a negative one passes further down.
    o.edtValor->setText(QStringLiteral("0,00"));
    QTest::mouseClick(o.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Valor informado não é válido.")});
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Outros")), QStringLiteral("0"));

    // The form keeps the description after the refusal, so only the value is corrected.
    o.edtValor->setText(QStringLiteral("1.500,25"));
    QTest::mouseClick(o.btnOK, Qt::LeftButton);
    // Typed as 1.500,25 and stored as the number 1500.25, with type and year taken from the
    // dialog's fields.
    EXPECT_EQ(Um(QStringLiteral("SELECT Descricao || '|' || Valor || '|' || TipoOutros || '|' "
                                "|| AnoBase FROM Outros")),
              QStringLiteral("Aluguel|1500.25|1|2024"));
    EXPECT_EQ(o.lblValTotal->text(), QStringLiteral("1.500,25"));
    EXPECT_TRUE(o.btnEditar->isEnabled());

    // No row is clicked first: the item just saved is the one that opens for editing.
    QTest::mouseClick(o.btnEditar, Qt::LeftButton);
    EXPECT_EQ(o.edtDescricao->text(), QStringLiteral("Aluguel"));
    o.edtValor->setText(QStringLiteral("-20,00"));
    QTest::mouseClick(o.btnOK, Qt::LeftButton);
    // The edit replaced the value of the same row.
    EXPECT_EQ(Um(QStringLiteral("SELECT Valor FROM Outros")), QStringLiteral("-20"));

    dialogos.Responder(RespostaDialogo::Sim);
    QTest::mouseClick(o.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM Outros")), QStringLiteral("0"));
    // The total comes back to zero with the last row deleted.
    EXPECT_EQ(o.lblValTotal->text(), QStringLiteral("0,00"));
}

TEST_F(AnaliseTelaTest, OutrosAoFecharRecalculaATela)
{
    const qint64 id = Cadastrar(CPF_A);
    Indice();   // the analysis can be open, so the list is editable
    auto d = Gravar(*DeclaracaoExemploA());
    auto f = Tela(*d);
    // The starting point, so the amount at the end can come only from the dialog.
    EXPECT_EQ(Texto(*f, "lblTotalOutrosRendimentos"), QStringLiteral("0,00"));
    // Plays the user inside the dialog: a new receipt of 1.000,00 is confirmed before the callback
    // returns and the dialog is over.
    dialogos.ResponderJanela([](QDialog* j) {
        auto* o = qobject_cast<TfrmOutros*>(j);
        o->show();
        o->btnNovo->click();
        QTest::keyClicks(o->edtDescricao, QStringLiteral("Venda"));
        o->edtValor->setText(QStringLiteral("1.000,00"));
        o->btnOK->click();
        return 0;
    });
    Filho<QToolButton>(*f, "btnOutrosRecebimentos")->click();
    // The row belongs to the taxpayer of the screen. The dialogs seen are printed on failure, as a
    // refused entry would have left a message there.
    EXPECT_EQ(Um(QStringLiteral("SELECT ContribuinteId FROM Outros")), QString::number(id))
        << dialogos.Textos().join(QLatin1Char('|')).toStdString()
        << dialogos.TitulosJanelas().join(QLatin1Char('|')).toStdString();
    // No refresh was clicked: the return from the dialog is what recalculates the screen.
    EXPECT_EQ(Texto(*f, "lblTotalOutrosRendimentos"), QStringLiteral("1.000,00"));
}
