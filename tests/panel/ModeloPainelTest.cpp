// The home panel's list, counters and totals under its filters, and the batch close and reopen.

#include "BasePainel.h"

#include <panel/AtualizacaoPainel.h>
#include <panel/ConsultaPainel.h>
#include <panel/StatusPainel.h>
#include <panel/TFechamentoAnalises.h>
#include <panel/TModeloPainel.h>

using namespace painel;

namespace {

// Runs the home panel's model and the batch closing against a seeded database and checks what they
// return, what they store and which boxes they show. A panel test builds a filter, passes it to
// Carregar and then compares the model's rows with the summary that came back. A closing test
// scripts the dialog answers first, runs Executar with a fake progress, and then reads the
// registry rows and the recorded texts. The scripted dialogs are one shared object, so answers
// must be queued in the order the boxes appear, and the record is emptied between runs whose texts
// are compared.
QStringList Nomes(const TModeloPainel& m)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.Nome(i);
    return r;
}

// Puts the summary's counters in one fixed order, so that a case can state them as a single list.
// The expected lists below depend on this order: all, negative balance, pending, not started, in
// progress, finished, fine mesh.
QList<int> Contadores(const TResumoPainel& r)
{
    return {r.FTodas,       r.FSaldoNegativo, r.FComPendencia, r.FNaoIniciadas,
            r.FEmAndamento, r.FFinalizadas,   r.FMalhaFina};
}

// Stands in for the progress window and can act as a user who presses cancel at a chosen step. The
// flag stays raised until LimparCancelamento, so a run that goes on after "Não" has to clear it or
// Cancelado would still be true at the next row.
class ProgressoFalso : public IProgressoFechamento
{
public:
    void DefinirTotal(int) override {}
    void DefinirPasso(int passo) override
    {
        // The default of -1 matches no step counted from 0, so a test that leaves FCancelarNoPasso
        // alone never cancels.
        if (passo == FCancelarNoPasso)
            FCancelado = true;
    }
    void DefinirTexto(const QString&) override {}
    bool Cancelado() const override { return FCancelado; }
    void DefinirMensagens(const QString& cpf, const QString& etapa) override
    {
        if (!cpf.isEmpty())
            FMensagens << cpf + u':' + etapa;
    }
    void LimparCancelamento() override { FCancelado = false; }
    // How many boxes had been shown when the progress was taken down.
    void Concluir() override
    {
        // Takes a snapshot of the number of boxes, which lets a test prove the order between this
        // call and the last message.
        FCaixasAoConcluir = TDialogosRoteirizados::Padrao().Textos().size();
    }

    qsizetype FCaixasAoConcluir = -1;
    int FCancelarNoPasso = -1;
    bool FCancelado = false;
    QStringList FMensagens;
};

}   // namespace

class ModeloPainelTest : public BasePainel
{
protected:
    void SetUp() override
    {
        // The base is set up before the seeding, and this runs again for each test, so changes
        // made by one test do not reach the next.
        BasePainel::SetUp();
        SemearFixture();
    }
    // Gives the filter of 2025 with only the button chosen; the cases then narrow one more field
    // each, which keeps the cause of a changed count clear.
    TFiltrosPainel Filtro(int botao = FILTRO_TODAS)
    {
        TFiltrosPainel f;
        f.FAno = QStringLiteral("2025");
        f.FFiltro = botao;
        return f;
    }
    const TExercicio FExercicioTeste = TExercicio(2025).ComLocalizadorIrpf(&PastaProgramaIrpf);
    TModeloPainel modelo;
};

TEST_F(ModeloPainelTest, ListaContadoresETotaisSobOsFiltros)
{
    // One filter with the rows, counters and delivery totals it must give.
    struct Caso
    {
        const char* nome;
        TFiltrosPainel filtro;
        QStringList lista;
        QList<int> contadores;
        int naoTransmitidas, entregues;
    };
    TFiltrosPainel semGrupo = Filtro();
    // -1 asks for the contributors without a group, which is not the same as leaving FGrupo at its
    // default, where all six are listed.
    semGrupo.FGrupo = -1;
    TFiltrosPainel malha = Filtro(FILTRO_MALHA_FINA);
    // The filter takes the position of the status in ItensSituacaoRfb, not its text, so it is
    // looked up here and survives a reordering of the list.
    malha.FSituacao = int(ItensSituacaoRfb().indexOf(COM_PENDENCIA));
    TFiltrosPainel porcento = Filtro();
    // "%" and "_" are wildcards in LIKE. Taken as such, "%" would list all six rows and "AN_"
    // would find ANA; as plain characters they match no name.
    porcento.FPesquisa = QStringLiteral("%");
    TFiltrosPainel sublinhado = Filtro();
    sublinhado.FPesquisa = QStringLiteral("AN_");
    TFiltrosPainel porCpf = Filtro();
    // Seven digits from inside a CPF, typed without punctuation, are enough to find the row.
    porCpf.FPesquisa = QStringLiteral("3334445");
    TFiltrosPainel grupo2 = Filtro();
    grupo2.FGrupo = 2;
    // The button narrows the list and the delivery totals but not the counters: "não iniciadas"
    // lists 2 rows with totals 1 and 1, while the counters stay at 6, 1, 2, 2, 2, 2, 1. Group,
    // status and search text narrow the counters as well. Not started, in progress and finished
    // add up to the first counter (2 + 2 + 2 = 6); the other three overlap with them.
    const QList<Caso> casos{
        {"todas",
         Filtro(),
         {"ANA", "BRUNO", "CARLA", "DANIEL", "EDUARDO", "FABIO"},
         {6, 1, 2, 2, 2, 2, 1},
         2,
         4},
        {"não iniciadas",
         Filtro(FILTRO_NAO_INICIADAS),
         {"ANA", "FABIO"},
         {6, 1, 2, 2, 2, 2, 1},
         1,
         1},
        {"sem grupo", semGrupo, {"CARLA", "EDUARDO"}, {2, 0, 0, 0, 1, 1, 0}, 1, 1},
        {"com pendência e malha fina", malha, {"DANIEL"}, {1, 0, 0, 0, 0, 1, 1}, 0, 1},
        {"grupo G2", grupo2, {"DANIEL", "FABIO"}, {2, 0, 1, 1, 0, 1, 1}, 0, 2},
        {"% literal", porcento, {}, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"_ literal", sublinhado, {}, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"CPF", porCpf, {"CARLA"}, {1, 0, 0, 0, 0, 1, 0}, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto r = modelo.Carregar(FExercicioTeste, c.filtro);
        // An assertion that stops the test is needed here, because the lines below read Valor(),
        // which only makes sense after a successful load.
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(Nomes(modelo), c.lista);
        EXPECT_EQ(Contadores(r.Valor()), c.contadores);
        EXPECT_EQ(r.Valor().FNaoTransmitidas, c.naoTransmitidas);
        EXPECT_EQ(r.Valor().FEntregues, c.entregues);
    }
    auto r = modelo.Carregar(FExercicioTeste, Filtro());
    EXPECT_EQ(r.Valor().FTransmitidas, 2);
    // A row without any tax-authority status is neither delivered nor "not transmitted".
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET StatusReceita = NULL WHERE Cpf = ?"), {C});
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET StatusReceita = '' WHERE Cpf = ?"), {F});
    const auto semStatus = modelo.Carregar(FExercicioTeste, Filtro());
    // CARLA and FABIO both counted as delivered before, so losing their status takes FEntregues
    // from 4 to 2. FNaoTransmitidas stays at 2, which shows that NULL and the empty text are not
    // counted there instead.
    EXPECT_EQ(semStatus.Valor().FNaoTransmitidas, 2);
    EXPECT_EQ(semStatus.Valor().FEntregues, 2);
    r = modelo.Carregar(FExercicioTeste, Filtro());
    // The status column says "Finalizada" for a closed analysis; the group its fallback.
    EXPECT_EQ(modelo.index(2, TModeloPainel::COL_STATUS).data().toString(), FINALIZADA);
    // Row 2 is CARLA, since the rows come in name order; she is also one of the two rows that the
    // "sem grupo" case lists.
    EXPECT_EQ(modelo.index(2, TModeloPainel::COL_GRUPO).data().toString(), SEM_GRUPO);
    EXPECT_EQ(modelo.index(0, TModeloPainel::COL_CPF).data().toString(),
              QStringLiteral("111.222.333-96"));
    // The image column carries the balance mark under a role of its own, so it is read with
    // PAPEL_SALDO and not as display text.
    EXPECT_EQ(modelo.index(0, TModeloPainel::COL_IMAGEM).data(TModeloPainel::PAPEL_SALDO), 1);
}

TEST_F(ModeloPainelTest, BotaoSemLinhasEsvaziaAListaEOContadorNovoDecide)
{
    // Reopens every row so that the finished button has a count of 0.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    // Pressed: nothing closed, so nothing listed.
    auto r = modelo.Carregar(FExercicioTeste, Filtro(FILTRO_FINALIZADAS), true);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.Valor().FBotaoVazio);
    EXPECT_EQ(modelo.rowCount(), 0);
    // An empty button empties the list only: the counter of all rows still says 6.
    EXPECT_EQ(r.Valor().FTodas, 6);
    // A reload with that button and a fresh count above 0 takes its condition at once.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET Fechado = 1 WHERE Cpf = ?"), {C});
    // The third argument is left out, so this is a reload and not a press. The count is now 1, and
    // the list must follow that fresh count and not the empty result of the press before it.
    r = modelo.Carregar(FExercicioTeste, Filtro(FILTRO_FINALIZADAS));
    EXPECT_EQ(Nomes(modelo), QStringList{QStringLiteral("CARLA")});
    EXPECT_EQ(r.Valor().FFiltro, FILTRO_FINALIZADAS);
    // The other spelling of the status counts as the fine mesh too.
    Executar(
        EConexao::fdcFiscorCfg,
        QStringLiteral("UPDATE Contribuinte SET StatusReceita = 'Com Pendência' WHERE Cpf = ?"),
        {D});
    r = modelo.Carregar(FExercicioTeste, Filtro(FILTRO_MALHA_FINA));
    EXPECT_EQ(Nomes(modelo), QStringList{QStringLiteral("DANIEL")});
    // Preparation mode: nothing.
    r = modelo.Carregar(FExercicioTeste, Filtro(), false, true);
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(r.Valor().FTodas, 0);
}

TEST_F(ModeloPainelTest, GruposDoAnoUmaVezCada)
{
    auto g = GruposDoAno(FExercicioTeste, QStringLiteral("2025"));
    ASSERT_TRUE(g.Ok());
    QStringList d;
    for (const auto& [id, descricao] : g.Valor())
        d << descricao;
    // The order of the groups is not part of what is checked, so the descriptions are sorted
    // before the comparison. DANIEL and FABIO share G2, which must still appear once.
    d.sort();
    EXPECT_EQ(d, (QStringList{QStringLiteral("G1"), QStringLiteral("G2")}));
}

TEST_F(ModeloPainelTest, FechaEReabreSoAsTransmitidasComTabelaDePreco)
{
    SemearDeclaracoes({B, C, D});
    // The last two entries are a malformed CPF and an empty one. They must be passed over without
    // failing the run or appearing in FAlterados.
    const QStringList todos{A, B, C, D, E, F, QStringLiteral("123.456"), QString()};
    TFechamentoAnalises fechamento(FExercicioTeste, QStringLiteral("2025"));
    ProgressoFalso progresso;
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    TResultadoFechamento r = fechamento.Executar(todos, false, progresso);
    EXPECT_TRUE(r.FOk) << r.FErro.toStdString();
    // D has a seeded declaration like B and C, yet the closing leaves it out. The reopening
    // further down does include it, so the two directions do not share one condition.
    EXPECT_EQ(r.FAlterados, (QStringList{B, C}));
    EXPECT_EQ(Status(B), FINALIZADA);
    EXPECT_EQ(Fechado(B), QStringLiteral("1"));
    EXPECT_EQ(Fechado(C), QStringLiteral("1"));
    EXPECT_EQ(Status(A), NAO_INICIALIZADA);
    EXPECT_EQ(Fechado(E), QStringLiteral("0"));
    EXPECT_EQ(Status(F), NAO_INICIALIZADA);
    const QStringList textos = TDialogosRoteirizados::Padrao().Textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Para os contribuintes sem tabela de preço "
                                               "atribuída, não será efetuado o fechamento.")));
    EXPECT_EQ(textos.constLast(), QStringLiteral("Processo de fechamento realizado com sucesso!"));
    // The progress is gone before the closing box.
    EXPECT_EQ(progresso.FCaixasAoConcluir, textos.size() - 1);

    // Empties the recorded texts, so that constLast below can only come from the reopening.
    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    r = fechamento.Executar(todos, true, progresso);
    EXPECT_EQ(r.FAlterados, (QStringList{B, C, D}));
    for (const QString& cpf : {B, C, D}) {
        EXPECT_EQ(Status(cpf), EM_ANDAMENTO);
        EXPECT_EQ(Fechado(cpf), QStringLiteral("0"));
    }
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos().constLast(),
              QStringLiteral("Processo de abertura realizado com sucesso!"));

    // "Não" at the confirmation: nothing at all.
    TDialogosRoteirizados::Padrao().Limpar();
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Nao);
    r = fechamento.Executar(todos, false, progresso);
    // Declining is not an error: FOk stays true, the list of changes is empty and the confirmation
    // is the only box shown.
    EXPECT_TRUE(r.FOk);
    EXPECT_TRUE(r.FAlterados.isEmpty());
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Textos().size(), 1);
}

TEST_F(ModeloPainelTest, SoALinhaDoExercicioMuda)
{
    SemearDeclaracoes({B, C});
    // C's registry row belongs to another exercise: the run of 2025 leaves it alone.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET AnoDeclaracao = '2024', Fechado = 0 "
                            "WHERE Cpf = ?"),
             {C});
    TFechamentoAnalises fechamento(FExercicioTeste, QStringLiteral("2025"));
    ProgressoFalso progresso;
    TDialogosRoteirizados::Padrao().Responder(RespostaDialogo::Sim);
    const TResultadoFechamento r = fechamento.Executar({B, C}, false, progresso);
    // C has a declaration just as B does, so the year in its registry row is the only thing
    // changed here that can keep it out.
    EXPECT_EQ(r.FAlterados, QStringList{B});
    EXPECT_EQ(Fechado(B), QStringLiteral("1"));
    EXPECT_EQ(Fechado(C), QStringLiteral("0"));
}

TEST_F(ModeloPainelTest, CancelarPerguntaESoCanceladoEncerra)
{
    SemearDeclaracoes({B, C, D});
    TFechamentoAnalises fechamento(FExercicioTeste, QStringLiteral("2025"));
    auto& d = TDialogosRoteirizados::Padrao();

    // Cancel after the first row, "Não": the run goes on to the end.
    ProgressoFalso continua;
    // Step 0 is A, which the reopening does not change, so B and C appear in FAlterados only if
    // the run really went on after the question.
    continua.FCancelarNoPasso = 0;
    d.Responder(RespostaDialogo::Sim);   // confirmation
    d.Responder(RespostaDialogo::Nao);   // cancel?
    TResultadoFechamento r = fechamento.Executar({A, B, C}, true, continua);
    EXPECT_FALSE(r.FCancelado);
    EXPECT_EQ(r.FAlterados, (QStringList{B, C}));
    EXPECT_EQ(d.Textos().constLast(),
              QStringLiteral("Processo de abertura realizado com sucesso!"));

    // Cancel and "Sim": "Processo cancelado!" and no success message.
    d.Limpar();
    // Every row starts open, whatever the run above left behind.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("UPDATE Contribuinte SET Fechado = 0"));
    ProgressoFalso cancela;
    cancela.FCancelarNoPasso = 0;
    d.Responder(RespostaDialogo::Sim);   // confirmation
    d.Responder(RespostaDialogo::Ok);    // the price-table notice
    d.Responder(RespostaDialogo::Sim);   // cancel?
    r = fechamento.Executar({B, C}, false, cancela);
    EXPECT_TRUE(r.FCancelado);
    // The cancel is raised at B's own step, and B is still finished and reported. Cancelling keeps
    // the work already done and spares only the rows that come after, here C.
    EXPECT_EQ(r.FAlterados, QStringList{B});
    EXPECT_EQ(Fechado(C), QStringLiteral("0"));
    const QStringList textos = d.Textos();
    EXPECT_EQ(textos.constLast(), QStringLiteral("Processo cancelado!"));
    EXPECT_FALSE(textos.contains(QStringLiteral("Processo de fechamento realizado com sucesso!")));
}

// Needs no database, so it is a plain TEST without the fixture.
TEST(ConsultaPainel, EscapaOsCuringasEAmarraOsValores)
{
    // The backslash is the escape character itself, so it has to be doubled too; otherwise the one
    // typed in "a\b" would be read as escaping the b.
    EXPECT_EQ(EscaparLike(QStringLiteral("50%_a\\b")), QStringLiteral("50\\%\\_a\\\\b"));
    TFiltrosPainel f;
    f.FAno = QStringLiteral("2025");
    f.FPesquisa = QStringLiteral("O'Brien");
    const TComando c = ComandoLista(f, false);
    // The text must travel as a bound value, with the wildcards added around it there. Written
    // into the SQL, the apostrophe of O'Brien would end the string literal.
    EXPECT_FALSE(c.FSql.contains(QStringLiteral("O'Brien")));
    EXPECT_TRUE(c.FValores.contains(QStringLiteral("%O'Brien%")));
    EXPECT_TRUE(TFechamentoAnalises::Transmitida(QStringLiteral("1234567890")));
    // Being all digits is not enough: a number made of zeros counts as not transmitted, and so do
    // text with a letter and an empty value.
    EXPECT_FALSE(TFechamentoAnalises::Transmitida(QStringLiteral("0000000000")));
    EXPECT_FALSE(TFechamentoAnalises::Transmitida(QStringLiteral("12a")));
    EXPECT_FALSE(TFechamentoAnalises::Transmitida(QString()));
}
