/*
 * Checks TCompromisso against a test database: writing, reading and deleting single rows, refusing
 * bad input, finding clashes, and building the lists, planner items, texts and report data drawn
 * from the Agenda table. The fixture seeds two taxpayers and no appointments; tests add their own
 * through Agendar and read them back, some after changing the tables directly with SQL. Many
 * checks give ValorOu a fallback that differs from the expected value, so that a failed query
 * cannot pass as a right answer.
 */
#include "BaseEscritorio.h"

#include <office/InstalarEscritorio.h>
#include <office/agenda/TModeloCompromissos.h>

namespace {

class TCompromissoTest : public BaseEscritorio
{
protected:
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        maria = Semear(QStringLiteral("11144477735"), QStringLiteral("Maria Souza"));
    }
    qint64 jose = 0;
    qint64 maria = 0;
};

TEST_F(TCompromissoTest, IncluiLeAlteraEExclui)
{
    const QString id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                               QStringLiteral("10:00:00"), QStringLiteral("Ana"),
                               QStringLiteral("Sala 2"), QStringLiteral("Trazer informes"));
    ASSERT_FALSE(id.isEmpty());
    // The class has one date and two times, the table two combined columns: the day is repeated in
    // both, turned from dd/MM/yyyy into yyyy-MM-dd.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT DataInicio || '|' || DataTermino FROM Agenda")),
              QStringLiteral("2025-03-15 09:00:00|2025-03-15 10:00:00"));
    TCompromisso c(ex);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.Data, QStringLiteral("15/03/2025"));
    EXPECT_EQ(c.HoraInicio, QStringLiteral("09:00:00"));
    EXPECT_EQ(c.HoraTermino, QStringLiteral("10:00:00"));
    EXPECT_EQ(c.CpfContrib, QStringLiteral("52998224725"));
    EXPECT_EQ(c.ContribNome, QStringLiteral("José da Silva"));
    EXPECT_EQ(c.LocalCompromisso, QStringLiteral("Sala 2"));
    // Alterar writes the object's fields, so it follows a Ler that has filled them; just the end
    // time differs.
    c.HoraTermino = QStringLiteral("11:30:00");
    ASSERT_TRUE(c.Alterar(id.toLongLong()).Ok());
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.HoraTermino, QStringLiteral("11:30:00"));
    ASSERT_TRUE(c.Excluir(id.toLongLong()).Ok());
    // A missing row is not an error: Ler succeeds with false, and the fallback true makes a real
    // error fail here. The fields left from the earlier reading have to be cleared too.
    EXPECT_FALSE(c.Ler(id.toLongLong()).ValorOu(true));
    EXPECT_TRUE(c.Data.isEmpty());
}

TEST_F(TCompromissoTest, DataContribuinteOuHorasErradosFalhamSemGravar)
{
    struct Caso
    {
        const char* nome;
        QString data;
        QString contrib;
        // Rows that leave this out end after the fixed 09:00:00 start, so their refusal comes from
        // the date or the taxpayer.
        QString termino = QStringLiteral("10:00:00");
        QString mensagem = {};   // part of the refusal
    };
    const Caso casos[] = {
        {"data vazia", QString(), QString::number(jose)},
        {"data inexistente", QStringLiteral("31/02/2025"), QString::number(jose)},
        {"sem contribuinte", QStringLiteral("15/03/2025"), QString()},
        {"termina antes de começar", QStringLiteral("15/03/2025"), QString::number(jose),
         QStringLiteral("08:59:59"),
         QStringLiteral("A hora de término do compromisso (08:59:59) é anterior à hora de "
                        "início (09:00:00).")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCompromisso c(ex);
        c.Data = k.data;
        c.HoraInicio = QStringLiteral("09:00:00");
        c.HoraTermino = k.termino;
        c.ContribId = k.contrib;
        const auto r = c.Incluir();
        EXPECT_FALSE(r.Ok());
        // An empty text is contained in any string, so the message is checked just for the row
        // that gives one.
        EXPECT_TRUE(r.Erro().contains(k.mensagem)) << r.Erro().toStdString();
        EXPECT_FALSE(c.Alterar(1).Ok());
    }
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 0);
}

TEST_F(TCompromissoTest, ConflitoDoResponsavelEhSobreposicaoComLimites)
{
    const QString id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                               QStringLiteral("10:00:00"));
    struct Caso
    {
        const char* nome;
        // Id of the appointment being edited, left out of the search so that it does not clash
        // with itself; empty for a new one.
        QString idProprio;
        QString resp;
        QString ini;
        QString fim;
        bool conflita;
    };
    // Both ends belong to the interval: against 09:00:00 to 10:00:00, a start at 10:00:00 clashes
    // and one at 10:00:01 does not. The case from 08:00:00 to 12:00:00 has both ends outside, so
    // looking for an end within the other appointment would miss it.
    const Caso casos[] = {
        {"começa quando a outra termina",
         {},
         QStringLiteral("Ana"),
         QStringLiteral("10:00:00"),
         QStringLiteral("11:00:00"),
         true},
        {"envolve a outra",
         {},
         QStringLiteral("Ana"),
         QStringLiteral("08:00:00"),
         QStringLiteral("12:00:00"),
         true},
        {"um segundo depois",
         {},
         QStringLiteral("Ana"),
         QStringLiteral("10:00:01"),
         QStringLiteral("11:00:00"),
         false},
        {"outra pessoa",
         {},
         QStringLiteral("Bruno"),
         QStringLiteral("09:00:00"),
         QStringLiteral("10:00:00"),
         false},
        {"o próprio compromisso", id, QStringLiteral("Ana"), QStringLiteral("09:30:00"),
         QStringLiteral("10:30:00"), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const auto r = TCompromisso::VerificarConflitoAgendaResponsavel(
            ex, k.idProprio, k.resp, QStringLiteral("15/03/2025"), k.ini, k.fim);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_EQ(r.Valor(), k.conflita);
    }
}

TEST_F(TCompromissoTest, ConflitoDoContribuinteValeODiaInteiro)
{
    // A start at 23:59:55 must still count, so the range searched has to reach the very end of the
    // day.
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("23:59:55"),
            QStringLiteral("23:59:59"));
    EXPECT_TRUE(TCompromisso::VerificarConflitoAgendaContribuinte(ex, QString::number(jose),
                                                                  QStringLiteral("15/03/2025"))
                    .ValorOu(false));
    EXPECT_FALSE(TCompromisso::VerificarConflitoAgendaContribuinte(ex, QString::number(jose),
                                                                   QStringLiteral("16/03/2025"))
                     .ValorOu(true));
    EXPECT_FALSE(TCompromisso::VerificarConflitoAgendaContribuinte(ex, QString::number(maria),
                                                                   QStringLiteral("15/03/2025"))
                     .ValorOu(true));
}

TEST_F(TCompromissoTest, MesCasaTambemOAno)
{
    Agendar(jose, QStringLiteral("02/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"));
    Agendar(jose, QStringLiteral("02/03/2024"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"));
    Agendar(jose, QStringLiteral("02/04/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"));
    // Any day picks its month: 10 March selects all of March 2025. The other two rows fail on the
    // year and on the month.
    const auto r = TCompromisso::Listar(ex, EFiltroAgenda::Mes, QDate(2025, 3, 10));
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.Valor().size(), 1);
    EXPECT_EQ(r.Valor().at(0).Data, QStringLiteral("02/03/2025"));
    // The whole last day is included, as the second appointment starts at 09:00 on 2 April. Both
    // are José's, so the 2 counts appointments, not distinct taxpayers.
    EXPECT_EQ(TCompromisso::getQtContribuinteAgenda(ex, QStringLiteral("2025-03-02"),
                                                    QStringLiteral("2025-04-02"))
                  .ValorOu(-1),
              2);
}

TEST_F(TCompromissoTest, QuarentaCompromissosQuarentaLinhas)
{
    // Days run from 01 to 28, then from 01 to 12 again. As 28 is even, i and i + 28 share
    // taxpayer, date and times: 0 and 28 are both Maria's on 01/03, apart just in P0 and P28. Each
    // must still be a line of its own.
    for (int i = 0; i < 40; ++i)
        Agendar(i % 2 ? jose : maria,
                QStringLiteral("%1/03/2025").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                QStringLiteral("08:00:00"), QStringLiteral("08:30:00"),
                QStringLiteral("P%1").arg(i));
    TModeloCompromissos modelo;
    const auto r = TCompromisso::Listar(ex, EFiltroAgenda::Todos, {});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(modelo.Carregar(r.Valor()), 40);
    EXPECT_EQ(modelo.rowCount(), 40);
    // Row 3 is a position in the model, not an id. Marcados answers with the row's id as a number,
    // where Linha holds it as text.
    modelo.setData(modelo.index(3, TModeloCompromissos::Marca), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(modelo.Marcados().size(), 1);
    EXPECT_EQ(QString::number(modelo.Marcados().at(0)), modelo.Linha(3).Id);
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 40);
}

TEST_F(TCompromissoTest, PosicaoNaSemana)
{
    // Slots are half hours from midnight: 09:30 is 9 * 2 + 1 = 19 and 10:00 is 20. 12 March 2025
    // is a Wednesday, three days after Sunday, hence column 3.
    const TItemPlanner p =
        TCompromisso::Posicao(EFiltroAgenda::Semana, QDate(2025, 3, 12),
                              QStringLiteral("09:30:00"), QStringLiteral("10:00:00"));
    EXPECT_EQ(p.SlotInicio, 19);
    EXPECT_EQ(p.SlotTermino, 20);
    EXPECT_EQ(p.Coluna, 3);
    Agendar(jose, QStringLiteral("12/03/2025"), QStringLiteral("09:30:00"),
            QStringLiteral("10:00:00"));
    Agendar(jose, QStringLiteral("16/03/2025"), QStringLiteral("09:30:00"),
            QStringLiteral("10:00:00"));
    // The week of Saturday the 15th begins on Sunday the 9th, so Sunday the 16th already belongs
    // to the next.
    const auto itens =
        TCompromisso::CarregarPlanner(ex, EFiltroAgenda::Semana, QDate(2025, 3, 15));
    ASSERT_TRUE(itens.Ok());
    ASSERT_EQ(itens.Valor().size(), 1);
    EXPECT_EQ(itens.Valor().at(0).Coluna, 3);
    EXPECT_EQ(itens.Valor().at(0).Titulo, QStringLiteral("José da Silva"));
}

TEST_F(TCompromissoTest, TextoDoDia)
{
    // A day without appointments gives an empty text; the fallback "x" keeps an error from looking
    // the same.
    EXPECT_EQ(TCompromisso::CarregarStrings(ex, QDate(2025, 3, 15)).ValorOu(QStringLiteral("x")),
              QString());
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"));
    EXPECT_EQ(TCompromisso::CarregarStrings(ex, QDate(2025, 3, 15)).ValorOu(QString()),
              QStringLiteral("001 <font size=\"10\"><b>José da Silva</b></font><br>"
                             "<font size=\"9\">15/03/2025 09:00:00 às 10:00:00</font><br><br>"));
}

TEST_F(TCompromissoTest, LeituraParaOsRelatorios)
{
    const QString id =
        Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                QStringLiteral("10:00:00"), QStringLiteral("Ana"), QStringLiteral("Sala 2"));
    InstalarEscritorio(servicos);
    const auto r = FonteCompromissosAtual()(ex, id.toLongLong());
    ASSERT_TRUE(r.Ok());
    // Ok says that the query worked, the optional whether the row exists: the unknown id 9999
    // gives an empty one. The arrow below needs a value, hence the ASSERT.
    ASSERT_TRUE(r.Valor().has_value());
    EXPECT_EQ(r.Valor()->Contribuinte, QStringLiteral("José da Silva"));
    EXPECT_EQ(r.Valor()->Local, QStringLiteral("Sala 2"));
    EXPECT_FALSE(TCompromisso::LerParaRelatorio(ex, 9999).Valor().has_value());
}

TEST_F(TCompromissoTest, ContribuinteRemovidoAindaLe)
{
    const QString id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                               QStringLiteral("10:00:00"));
    // Deleting the taxpayer straight from the table leaves the appointment without an owner. It
    // must still be readable, with an empty CPF, while Listar with its last argument true leaves
    // it out.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte WHERE Cpf = ?"),
             {QStringLiteral("52998224725")});
    TCompromisso c(ex);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_TRUE(c.CpfContrib.isEmpty());
    EXPECT_EQ(TCompromisso::Listar(ex, EFiltroAgenda::Todos, {}, {}, true).Valor().size(), 0);
}

TEST_F(TCompromissoTest, DataZeroDeLinhaAntigaLeVazia)
{
    const QString id = Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
                               QStringLiteral("10:00:00"));
    // This date reads as no date at all, while the time part of the same columns is still used.
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Agenda SET DataInicio = '1899-12-30 09:00:00', "
                            "DataTermino = '1899-12-30 10:00:00'"));
    TCompromisso c(ex);
    ASSERT_TRUE(c.Ler(id.toLongLong()).ValorOu(false));
    EXPECT_EQ(c.Data, QString());
    EXPECT_EQ(c.HoraInicio, QStringLiteral("09:00:00"));
    EXPECT_EQ(c.HoraTermino, QStringLiteral("10:00:00"));
}

TEST_F(TCompromissoTest, ExcluiDoContribuinte)
{
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:00:00"),
            QStringLiteral("10:00:00"));
    Agendar(maria, QStringLiteral("15/03/2025"), QStringLiteral("11:00:00"),
            QStringLiteral("12:00:00"));
    TCompromisso c(ex);
    // Deletes by CPF, not by appointment id, and needs no Ler first. A CPF without appointments is
    // not an error.
    ASSERT_TRUE(c.ExcluirDoContribuinte(QStringLiteral("52998224725")).Ok());
    EXPECT_TRUE(c.ExcluirDoContribuinte(QStringLiteral("00000000000")).Ok());
    EXPECT_EQ(TCompromisso::TotalCompromissos(ex).ValorOu(-1), 1);
}

TEST_F(TCompromissoTest, GradeDoDiaEMesDoAno)
{
    Agendar(jose, QStringLiteral("15/03/2025"), QStringLiteral("09:30:00"),
            QStringLiteral("10:00:00"));
    Agendar(maria, QStringLiteral("15/03/2025"), QStringLiteral("11:00:00"),
            QStringLiteral("12:00:00"));
    Agendar(maria, QStringLiteral("16/03/2025"), QStringLiteral("11:00:00"),
            QStringLiteral("12:00:00"));
    Agendar(maria, QStringLiteral("15/03/2024"), QStringLiteral("11:00:00"),
            QStringLiteral("12:00:00"));
    // The day's grid leaves out the appointment whose taxpayer is gone.
    Executar(EConexao::fdcFiscorCfg, QStringLiteral("DELETE FROM Contribuinte WHERE Cpf = ?"),
             {QStringLiteral("52998224725")});
    const auto dia = TCompromisso::CarregaGridCompromissoHome(ex, QDate(2025, 3, 15));
    ASSERT_TRUE(dia.Ok());
    ASSERT_EQ(dia.Valor().size(), 1);
    EXPECT_EQ(dia.Valor().at(0).Contribuinte, QStringLiteral("Maria Souza"));
    EXPECT_EQ(dia.Valor().at(0).HoraInicio, QStringLiteral("11:00:00"));
    // The month view: March of that year only, each item with its day and start.
    const auto mes = TCompromisso::CarregarPlannerMonthView(ex, QDate(2025, 3, 1));
    ASSERT_TRUE(mes.Ok());
    // The month view keeps José's ownerless appointment, which the day's grid drops. His 09:30
    // comes first, then Maria's on the 15th and the 16th; the checks by position rely on this
    // order by start.
    ASSERT_EQ(mes.Valor().size(), 3);
    EXPECT_EQ(mes.Valor().at(0).Data, QDate(2025, 3, 15));
    EXPECT_EQ(mes.Valor().at(0).Inicio, QTime(9, 30));
    EXPECT_EQ(mes.Valor().at(2).Data, QDate(2025, 3, 16));
}

}   // namespace
