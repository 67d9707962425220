// The taxpayer selection dialog: the taxpayers with a declaration, the choice of one taxpayer
// (workspace), of a pair of one group (unification) and of a separation, the stored simulations
// of the mode and their printed list.

#include "BaseRegistro.h"

#include <common/Documentos.h>

#include "../reports/LeitorPdf.h"

#include <registry/IRegistrosSimulacao.h>
#include <registry/TAgrupamentoContribuintes.h>
#include <registry/TModeloGradeContribuintes.h>
#include <registry/telas/TfrmSelecaoContribuinte.h>

#include <controls/telas/TMOFlatButton.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace {

const QString ANA = QStringLiteral("52998224725");
const QString BRUNO = QStringLiteral("11144477735");
const QString CARLA = QStringLiteral("12345678909");

// Stored simulations kept in memory, installed for one test.
class TSimulacoesFalsas : public IRegistrosSimulacao
{
public:
    explicit TSimulacoesFalsas(TServicosPrograma& servicos) : FServicos(servicos)
    {
        FServicos.InstalarExterno<IRegistrosSimulacao>(this);
    }
    ~TSimulacoesFalsas() override { FServicos.Instalar<IRegistrosSimulacao>(nullptr); }

    Resultado<QList<TSimulacaoGravada>> Listar(const TExercicio& exercicio, QChar tipo) override
    {
        exercicios << exercicio.Ano();
        tipos << tipo;
        return lista;
    }
    ResultadoSimples ExcluirUnificacao(const TExercicio& exercicio, qint64 codigo) override
    {
        exercicios << exercicio.Ano();
        return Retirar(codigo);
    }
    Resultado<std::optional<TSeparacaoLida>> LerSeparacao(const TExercicio& exercicio,
                                                          qint64) override
    {
        exercicios << exercicio.Ano();
        return separacao;
    }
    ResultadoSimples DeletarSeparacao(const TExercicio& exercicio, qint64 codigo) override
    {
        exercicios << exercicio.Ano();
        return Retirar(codigo);
    }

    QList<TSimulacaoGravada> lista;
    std::optional<TSeparacaoLida> separacao;
    QList<qint64> excluidas;
    QList<QChar> tipos;
    // The exercise of each call.
    QList<int> exercicios;

private:
    ResultadoSimples Retirar(qint64 codigo)
    {
        excluidas << codigo;
        lista.removeIf([codigo](const TSimulacaoGravada& s) { return s.Codigo == codigo; });
        return {};
    }

private:
    TServicosPrograma& FServicos;
};

class SelecaoContribuinteTest : public BaseRegistro
{
protected:
    // The exercise the dialog works on: the base's, with its fake tax program.
    TExercicio exercicio = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);

    // Taxpayers registered with a declaration of the exercise in the fake tax program.
    void ComDeclaracao(const QList<std::pair<QString, QString>>& contribuintes)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        int recibo = 1000000000;
        for (const auto& [cpf, nome] : contribuintes) {
            Semear(cpf, nome);
            const QString r = QString::number(++recibo);
            raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf + u'/' + cpf + u'-'
                                  + r + QStringLiteral(".xml"),
                              "<DECLARACAO/>");
            xml += "<item cpf=\"" + FormatarCpf(cpf).toUtf8() + "\" numReciboTransmitido=\""
                   + r.toUtf8() + "\" declaracaoRetificadora=\"0\"/>";
        }
        xml += "</declaracoes>";
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/iddeclaracoes.xml"), xml);
    }

    static int Linha(TfrmSelecaoContribuinte& d, const QString& cpf)
    {
        const int coluna = d.Modelo()->ColunaCpf();
        for (int i = 0; i < d.Ordenacao()->rowCount(); ++i)
            if (d.Ordenacao()->index(i, coluna).data().toString() == cpf)
                return i;
        return -1;
    }

    static void Clicar(TfrmSelecaoContribuinte& d, int linha, bool duplo = false)
    {
        const QRect r = d.grdContribuintes->visualRect(d.Ordenacao()->index(linha, 1));
        if (duplo) {
            // A real double click: the first click selects, the second arrives as a double one.
            QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mousePress(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {}, r.center());
        }
    }

    // A taxpayer of the separation list: complete model, open, with `dependentes`.
    void ComDependentes(const QString& cpf, int dependentes)
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET ModeloDeclaracao = 1, Fechado = 0, "
                                "NumDependentes = ? WHERE Cpf = ?"),
                 {dependentes, cpf});
    }

    // A stored separation of `cpf` with `dependentes` dependants taken out.
    void SeparacaoGravada(int codigo, const QString& cpf, bool oficial, int dependentes)
    {
        Inserir(EConexao::cn, QStringLiteral("Unificacao"),
                {{QStringLiteral("UnificacaoId"), codigo},
                 {QStringLiteral("CpfA"), cpf},
                 {QStringLiteral("Tipo"), QStringLiteral("S")},
                 {QStringLiteral("QtdeDependente"), dependentes},
                 {QStringLiteral("unificada"), oficial ? 1 : 0}});
        for (int i = 0; i < dependentes; ++i)
            Inserir(EConexao::cn, QStringLiteral("SeparacaoDependente"),
                    {{QStringLiteral("UnificacaoId"), codigo},
                     {QStringLiteral("CPF"), QStringLiteral("3905334470%1").arg(i)}});
    }

    static void Simular(TfrmSelecaoContribuinte& d, const QString& cpf)
    {
        Clicar(d, Linha(d, cpf));
        QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    }

    static void DuploCliqueSimulacao(TfrmSelecaoContribuinte& d, int linha)
    {
        const QRect r = d.grdSimulacoes->visualRect(d.Simulacoes()->index(linha, 1));
        QTest::mouseClick(d.grdSimulacoes->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mousePress(d.grdSimulacoes->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(d.grdSimulacoes->viewport(), Qt::LeftButton, {}, r.center());
    }

    static void ExcluirSimulacao(TfrmSelecaoContribuinte& d, int linha)
    {
        d.grdSimulacoes->setCurrentIndex(d.Simulacoes()->index(linha, 0));
        QTest::keyClick(d.grdSimulacoes, Qt::Key_Delete);
    }

    // The yearly database at its last version (the simulation tables as the program has them).
    void SetUp() override
    {
        BaseRegistro::SetUp();
        const ResultadoSimples r1 = AtualizaEstrutura(tdm);
        ASSERT_TRUE(r1.Ok()) << r1.Erro().toStdString();
        const ResultadoSimples r2 = AtualizaEstrutura2(tdm);
        ASSERT_TRUE(r2.Ok()) << r2.Erro().toStdString();
    }

    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
};

TEST_F(SelecaoContribuinteTest, EspacoDeTrabalhoEscolheUmContribuinteComDeclaracao)
{
    ComDeclaracao({{QStringLiteral("52998224725"), QStringLiteral("Ana Souza")},
                   {QStringLiteral("11144477735"), QStringLiteral("Bruno Lima")}});
    Semear(QStringLiteral("12345678909"), QStringLiteral("Sem Declaração"));
    TfrmSelecaoContribuinte d(exercicio, 0);
    d.show();
    EXPECT_EQ(d.lblContribuintes->text(), QStringLiteral("  Contribuintes ( 2 )"));
    EXPECT_EQ(Linha(d, QStringLiteral("12345678909")), -1);
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    Clicar(d, Linha(d, QStringLiteral("11144477735")));
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.CpfA(), QStringLiteral("11144477735"));
    EXPECT_EQ(d.NomeA(), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(d.ID(), QStringLiteral("0"));

    TfrmSelecaoContribuinte duplo(exercicio, 0);
    duplo.show();
    Clicar(duplo, Linha(duplo, QStringLiteral("52998224725")), true);
    EXPECT_EQ(duplo.result(), QDialog::Accepted);
    EXPECT_EQ(duplo.CpfA(), QStringLiteral("52998224725"));
}

TEST_F(SelecaoContribuinteTest, BotaoSegueALinhaAtualComoQuerQueElaMude)
{
    ComDeclaracao({{QStringLiteral("52998224725"), QStringLiteral("Ana Souza")},
                   {QStringLiteral("11144477735"), QStringLiteral("Bruno Lima")}});
    TfrmSelecaoContribuinte d(exercicio, 0);
    d.show();
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    // A search moves the current row: the button follows without a click.
    QTest::keyClicks(d.edtPesquisa, QStringLiteral("Bru"));
    EXPECT_TRUE(d.grdContribuintes->currentIndex().isValid());
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    // The keys move it too, and so does clearing it.
    d.grdContribuintes->setFocus();
    QTest::keyClick(d.grdContribuintes, Qt::Key_Home);
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    d.grdContribuintes->setCurrentIndex({});
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    QTest::keyClicks(d.edtPesquisa, QStringLiteral("x"));   // "Brux": nobody, nothing moves
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
}

TEST_F(SelecaoContribuinteTest, UnificacaoExigeDoisContribuintesDoMesmoGrupo)
{
    ComDeclaracao({{QStringLiteral("52998224725"), QStringLiteral("Ana")},
                   {QStringLiteral("11144477735"), QStringLiteral("Bruno")},
                   {QStringLiteral("12345678909"), QStringLiteral("Carla")}});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 5 WHERE Cpf = '52998224725'"));

    TfrmSelecaoContribuinte d(exercicio, 1);
    d.show();
    auto marcar = [&d](const QString& cpf, bool marcado) {
        d.Ordenacao()->setData(d.Ordenacao()->index(Linha(d, cpf), 0),
                               marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    marcar(QStringLiteral("52998224725"), true);
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    marcar(QStringLiteral("11144477735"), true);
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Os contribuintes não fazem parte do mesmo grupo.")});
    EXPECT_TRUE(d.CpfA().isEmpty());
    EXPECT_TRUE(d.CpfB().isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);

    // Two taxpayers without group are of the same group.
    marcar(QStringLiteral("52998224725"), false);
    marcar(QStringLiteral("12345678909"), true);
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(QStringList({d.CpfA(), d.CpfB()}),
              QStringList({QStringLiteral("11144477735"), QStringLiteral("12345678909")}));
}

TEST_F(SelecaoContribuinteTest, AgrupadoOCabecalhoNaoEEscolhidoEOContribuinteSim)
{
    ComDeclaracao({{ANA, QStringLiteral("Ana Souza")}, {BRUNO, QStringLiteral("Bruno Lima")}});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 5 WHERE Cpf = ?"), {ANA});
    TfrmSelecaoContribuinte d(exercicio, 0);
    d.show();
    auto menu = [&d] {
        return QList<bool>{d.acAgrupar->isEnabled(), d.acExpandir->isEnabled(),
                           d.acContrair->isEnabled(), d.acDesagrupar->isEnabled()};
    };
    EXPECT_EQ(menu(), QList<bool>({true, false, false, false}));
    EXPECT_FALSE(d.acMarcarTodos->isVisible());
    d.cbxFiltroGrupos->setFocus();
    QTest::keyClick(d.cbxFiltroGrupos, Qt::Key_Down);   // "Mostrar Grupos"
    ASSERT_TRUE(d.Agrupado());
    EXPECT_EQ(menu(), QList<bool>({false, true, false, true}));
    TAgrupamentoContribuintes* g = d.Agrupamento();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->index(1, 0).data().toString(), QStringLiteral("Sócios (1)"));
    EXPECT_FALSE(d.grdContribuintes->isExpanded(g->index(1, 0)));

    // Selecionar on a heading row does nothing.
    const QModelIndex socios = g->index(1, 0);
    QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {},
                      d.grdContribuintes->visualRect(socios).center());
    EXPECT_EQ(d.grdContribuintes->currentIndex().row(), 1);
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    d.Aceitar();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.CpfA().isEmpty());

    d.acExpandir->trigger();
    EXPECT_EQ(menu(), QList<bool>({false, false, true, true}));
    const QModelIndex ana = g->index(0, TAgrupamentoContribuintes::ColunaDaOrigem(2), socios);
    QTest::mouseClick(d.grdContribuintes->viewport(), Qt::LeftButton, {},
                      d.grdContribuintes->visualRect(ana).center());
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.CpfA(), ANA);
    EXPECT_EQ(d.NomeA(), QStringLiteral("Ana Souza"));

    QTest::keyClick(d.cbxFiltroGrupos, Qt::Key_Up);   // "Mostrar Contribuintes"
    EXPECT_FALSE(d.Agrupado());
    EXPECT_EQ(d.grdContribuintes->model(), d.Ordenacao());
    EXPECT_EQ(menu(), QList<bool>({true, false, false, false}));
}

TEST_F(SelecaoContribuinteTest, UnificacaoAgrupadaSegueAOrdemDaGrade)
{
    ComDeclaracao({{ANA, QStringLiteral("Ana")},
                   {BRUNO, QStringLiteral("Bruno")},
                   {CARLA, QStringLiteral("Carla")}});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (5, 'Sócios')"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET GrupoId = 5 WHERE Cpf IN (?, ?)"),
             {ANA, CARLA});
    TfrmSelecaoContribuinte d(exercicio, 1);
    d.show();
    d.acAgrupar->trigger();
    TAgrupamentoContribuintes* g = d.Agrupamento();
    ASSERT_EQ(g->rowCount(), 2);   // "Sem grupo definido" (Bruno), "Sócios" (Ana, Carla)

    // Marcar todos opens every group; in grid order Bruno comes first and Carla last.
    d.acMarcarTodos->trigger();
    EXPECT_TRUE(d.grdContribuintes->isExpanded(g->index(0, 0)));
    EXPECT_TRUE(d.grdContribuintes->isExpanded(g->index(1, 0)));
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(dialogos.Textos(),
              QStringList{QStringLiteral("Os contribuintes não fazem parte do mesmo grupo.")});
    EXPECT_NE(d.result(), QDialog::Accepted);

    d.acDesmarcarTodos->trigger();
    EXPECT_FALSE(d.btnSelecionar->isEnabled());
    const QModelIndex socios = g->index(1, 0);
    const int marca = TAgrupamentoContribuintes::ColunaDaOrigem(0);
    ASSERT_EQ(g->rowCount(socios), 2);
    for (int f = 0; f < 2; ++f)
        ASSERT_TRUE(g->setData(g->index(f, marca, socios), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(d.btnSelecionar->isEnabled());
    QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(QStringList({d.CpfA(), d.CpfB()}), QStringList({ANA, CARLA}));
}

TEST_F(SelecaoContribuinteTest, SeparacaoListaQuemTemDependentesEEscolheOsDoDialogoDeParametros)
{
    ComDeclaracao({{ANA, QStringLiteral("Ana")},
                   {BRUNO, QStringLiteral("Bruno")},
                   {CARLA, QStringLiteral("Carla")}});
    ComDependentes(ANA, 2);
    ComDependentes(BRUNO, 2);
    ComDependentes(CARLA, 0);
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE Cpf = ?"), {BRUNO});
    QStringList pedidos;
    QList<TSeparacaoDependente> escolhidos;
    servicos.Instalar(
        std::make_shared<TDialogoSeparacao>(TDialogoSeparacao{[&](const QString& cpf, QWidget*) {
            pedidos << cpf;
            return escolhidos;
        }}));

    TfrmSelecaoContribuinte d(exercicio, 2);
    d.show();
    EXPECT_EQ(d.windowTitle(),
              QStringLiteral("Selecionar Contribuintes / Simulação da Separação"));
    EXPECT_EQ(d.lblContribuintes->text(), QStringLiteral("  Contribuintes ( 1 )"));
    const int linha = Linha(d, ANA);
    ASSERT_GE(linha, 0);
    EXPECT_FALSE(d.grdContribuintes->isColumnHidden(8));
    EXPECT_EQ(d.Ordenacao()->index(linha, 8).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(d.Ordenacao()->index(linha, 7).data().toString(), QStringLiteral("Em Andamento"));

    // The parameters dialog cancelled: the dialog stays open and hands nothing back.
    Simular(d, ANA);
    EXPECT_EQ(pedidos, QStringList{ANA});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.CpfA().isEmpty());

    escolhidos = {{QStringLiteral("1"), QStringLiteral("Filho"), QStringLiteral("39053344705"),
                   QStringLiteral("01/02/2010")},
                  {QStringLiteral("2"), QStringLiteral("Filha"), QStringLiteral("71428793860"),
                   QStringLiteral("03/04/2012")}};
    Simular(d, ANA);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.CpfA(), ANA);
    EXPECT_EQ(d.NomeA(), QStringLiteral("Ana"));
    EXPECT_EQ(d.NrCpfs(), 2);
    EXPECT_EQ(d.NrDependente(), 2);
    EXPECT_EQ(d.ID(), QStringLiteral("0"));
    ASSERT_EQ(d.DepParam().size(), 2);
    EXPECT_EQ(d.DepParam().at(1).Cpf, QStringLiteral("71428793860"));
}

TEST_F(SelecaoContribuinteTest, SeparacaoSemDependenteLivreAbreASeparacaoQueNaoFoiOficializada)
{
    ComDeclaracao({{ANA, QStringLiteral("Ana")}});
    ComDependentes(ANA, 2);
    int chamadas = 0;
    servicos.Instalar(
        std::make_shared<TDialogoSeparacao>(TDialogoSeparacao{[&](const QString&, QWidget*) {
            ++chamadas;
            return QList<TSeparacaoDependente>();
        }}));
    for (const bool oficial : {false, true}) {
        SCOPED_TRACE(oficial ? "oficializada" : "simulada");
        Executar(EConexao::cn, QStringLiteral("DELETE FROM SeparacaoDependente"));
        Executar(EConexao::cn, QStringLiteral("DELETE FROM Unificacao"));
        // Both dependants taken out at once, or one in a separation made official and the
        // other in a simulation.
        if (oficial) {
            SeparacaoGravada(1, ANA, true, 1);
            SeparacaoGravada(2, ANA, false, 1);
        } else {
            SeparacaoGravada(1, ANA, false, 2);
        }
        EXPECT_EQ(TfrmSelecaoContribuinte::NrDependentesUtilizados(exercicio, ANA).Valor(), 2);

        TfrmSelecaoContribuinte d(exercicio, 2);
        d.show();
        Simular(d, ANA);
        EXPECT_EQ(d.result() == QDialog::Accepted, !oficial);
        EXPECT_EQ(d.CpfA(), oficial ? QString() : ANA);
        EXPECT_EQ(d.NrCpfs(), 0);
        EXPECT_EQ(d.NrDependente(), oficial ? 0 : 2);
        EXPECT_EQ(d.ID(), QStringLiteral("0"));
    }
    EXPECT_EQ(chamadas, 0);
}

TEST_F(SelecaoContribuinteTest, SimulacaoExcluidaSomeDaListaDoModo)
{
    TSimulacoesFalsas falsas(servicos);
    falsas.lista = {{4, ANA + QStringLiteral(" - Ana"), BRUNO + QStringLiteral(" - Bruno"),
                     QStringLiteral("10/03/2026"), QStringLiteral("14:25:00"), false}};
    // The simulations of the dialog's own exercise, not of the year model's (2025).
    TfrmSelecaoContribuinte d(TExercicio(2026, &tdm), 1);
    d.show();
    EXPECT_EQ(falsas.tipos, QList<QChar>{u'U'});
    EXPECT_EQ(d.lblSimulacoes->text(), QStringLiteral("  Simulações ( 1 )"));
    EXPECT_EQ(d.Simulacoes()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Segundo Contribuinte"));

    ExcluirSimulacao(d, 0);   // answered "Não"
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral(
                                     "Você deseja realmente excluir o registro selecionado?")});
    EXPECT_TRUE(falsas.excluidas.isEmpty());

    dialogos.Responder(RespostaDialogo::Sim);
    ExcluirSimulacao(d, 0);
    EXPECT_EQ(falsas.excluidas, QList<qint64>{4});
    EXPECT_EQ(d.lblSimulacoes->text(), QStringLiteral("  Simulações ( 0 )"));
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(falsas.exercicios.isEmpty());
    EXPECT_EQ(falsas.exercicios.count(2026), falsas.exercicios.size());
}

TEST_F(SelecaoContribuinteTest, SimulacaoOficializadaNaoEhEscolhidaNemExcluida)
{
    struct Caso
    {
        int tela;
        QString aoEscolher;
        QString aoExcluir;
    };
    const Caso casos[] = {
        {1,
         QStringLiteral("Declarações unificadas. Não é possível visualizar simulações já "
                        "unificadas."),
         QStringLiteral("Declarações unificadas. Somente é possível excluir simulações que não "
                        "estiverem unificadas.")},
        {2,
         QStringLiteral("Declaração já separada. Não é possível visualizar simulações com "
                        "separação já oficializada."),
         QStringLiteral("Separação desta declaração já foi oficializada no PGD IRPF.\nSomente é "
                        "possível excluir simulações, quando a separação ainda não foi "
                        "oficializada.")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tela);
        dialogos.Limpar();
        TSimulacoesFalsas falsas(servicos);
        falsas.lista = {{7, ANA + QStringLiteral(" - Ana"), QStringLiteral("Varios"),
                         QStringLiteral("10/03/2026"), QStringLiteral("14:25:00"), true}};
        TfrmSelecaoContribuinte d(exercicio, caso.tela);
        d.show();
        DuploCliqueSimulacao(d, 0);
        ExcluirSimulacao(d, 0);
        EXPECT_EQ(dialogos.Textos(), QStringList({caso.aoEscolher, caso.aoExcluir}));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.ID(), QStringLiteral("0"));
        EXPECT_TRUE(falsas.excluidas.isEmpty());
    }
}

TEST_F(SelecaoContribuinteTest, SeparacaoGravadaEscolhidaDevolveSeuContribuinteEDependentes)
{
    TSimulacoesFalsas falsas(servicos);
    falsas.lista = {{9, ANA + QStringLiteral(" - Ana"), QStringLiteral("Varios"),
                     QStringLiteral("10/03/2026"), QStringLiteral("14:25:00"), false}};
    falsas.separacao = TSeparacaoLida{ANA, QStringLiteral("Ana"), 3};
    TfrmSelecaoContribuinte d(exercicio, 2);
    d.show();
    EXPECT_EQ(falsas.tipos, QList<QChar>{u'S'});
    DuploCliqueSimulacao(d, 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ID(), QStringLiteral("9"));
    EXPECT_EQ(d.CpfA(), ANA);
    EXPECT_EQ(d.NrCpfs(), 3);
}

TEST_F(SelecaoContribuinteTest, ImprimirGeraAListaDasSimulacoesDoModoEmPdf)
{
    Inserir(EConexao::cn, QStringLiteral("Unificacao"),
            {{QStringLiteral("UnificacaoId"), 3},
             {QStringLiteral("CpfA"), ANA},
             {QStringLiteral("NomeA"), QStringLiteral("Ana")},
             {QStringLiteral("CpfB"), BRUNO},
             {QStringLiteral("NomeB"), QStringLiteral("Bruno")},
             {QStringLiteral("Tipo"), QStringLiteral("U")}});
    TfrmSelecaoContribuinte d(exercicio, 1);
    d.show();
    ASSERT_TRUE(d.btnImprimir->isVisible());
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    const QString arquivo =
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("simulacoes_realizadas.PDF"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(dialogos.Abertos(), QStringList{arquivo});
    const QString texto = TLeitorPdf(arquivo).TextoTodo();
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE SIMULAÇÕES (Unificação)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(ANA)) << texto.toStdString();

    TfrmSelecaoContribuinte caixa(exercicio, 0);
    caixa.show();
    EXPECT_FALSE(caixa.btnImprimir->isVisible());
    EXPECT_FALSE(caixa.grdSimulacoes->isVisible());
}

}   // namespace
