// The office's extra receipts and payments: list, total, rules, limit and writes.

#include "BaseAnalise.h"

#include <analysis/TOutros.h>

namespace {

// The parse result is dereferenced unchecked, so pass only literals known to parse. The decimal
// mark is a dot here, while Entrada takes typed text such as 1.500,00.
Valor Vp(const char* ponto)
{
    return *Valor::DeTextoPonto(QString::fromLatin1(ponto));
}

}   // namespace

// A registered taxpayer is ready before a test body runs, and Entrada prepares records that belong
// to it. Tests change fields on the returned object to reach another year or an unknown taxpayer.
class TOutrosTest : public BaseAnalise
{
protected:
    // The base set-up has to come before Cadastrar; the id kept here is the one Entrada copies
    // into its records.
    void SetUp() override
    {
        BaseAnalise::SetUp();
        id = Cadastrar(CPF_A);
    }
    // Fills a record in memory only; nothing is stored until InsertOutros is called on it. The
    // value goes through LerValorDigitado and is dereferenced unchecked, so invalid texts belong
    // in the Validar test.
    TOutros Entrada(const QString& descricao, const QString& valor, int tipo = 1)
    {
        TOutros o(ex);
        o.FContribuinteId = id;
        o.FAnoBase = 2024;
        o.FTipoOutros = tipo;
        o.FDescricao = descricao;
        o.FValor = *TOutros::LerValorDigitado(valor);
        return o;
    }
    qint64 id = 0;
};

TEST_F(TOutrosTest, InsereListaESoma)
{
    TOutros o = Entrada(QStringLiteral("Aluguel"), QStringLiteral("1.500,00"));
    ASSERT_TRUE(o.InsertOutros().Ok());
    // InsertOutros writes the new key back into the object, which the edit test relies on to
    // address its row.
    EXPECT_GT(o.FOutrosId, 0);
    const auto lista = o.CarregaOutros(id, 1);
    ASSERT_TRUE(lista.Ok());
    ASSERT_EQ(lista.Valor().Linhas.size(), 1);
    EXPECT_EQ(lista.Valor().Linhas.first().Descricao, QStringLiteral("Aluguel"));
    EXPECT_EQ(lista.Valor().Total, Vp("1500"));
    // Read alone, the column gives 1500; joined to other text inside SQL, as in the edit test, a
    // whole value gets a decimal part (-10.0).
    EXPECT_EQ(Um("SELECT Valor FROM Outros"), QStringLiteral("1500"));
}

TEST_F(TOutrosTest, EditarMantemIdAnoETipo)
{
    TOutros o = Entrada(QStringLiteral("Aluguel"), QStringLiteral("1.500,00"), 0);
    ASSERT_TRUE(o.InsertOutros().Ok());
    const qint64 outrosId = o.FOutrosId;
    // Only description and value are filled in on this second object, so the year, kind and id
    // compared below can only come from the stored row. The row uses kind 0, not the helper's
    // default of 1.
    TOutros e(ex);
    e.FDescricao = QStringLiteral("Reforma");
    e.FValor = Vp("-10");
    ASSERT_TRUE(e.EditOutros(outrosId).Ok());
    EXPECT_EQ(Um("SELECT OutrosId || '/' || AnoBase || '/' || TipoOutros || '/' || Descricao || "
                 "'/' || Valor FROM Outros"),
              QStringLiteral("%1/2024/0/Reforma/-10.0").arg(outrosId));
    ASSERT_TRUE(e.DeleteOutros(outrosId).Ok());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM Outros"), QStringLiteral("0"));
}

TEST_F(TOutrosTest, LimiteDeCinquentaPorContribuinteAnoETipo)
{
    // Other kinds and other years never count.
    ASSERT_TRUE(Entrada(QStringLiteral("p"), QStringLiteral("1,00"), 0).InsertOutros().Ok());
    TOutros outroAno = Entrada(QStringLiteral("a"), QStringLiteral("1,00"));
    outroAno.FAnoBase = 2023;
    ASSERT_TRUE(outroAno.InsertOutros().Ok());
    // If the two rows above counted, r48 would bring the count to 50 and r49 would already be
    // refused.
    for (int i = 1; i <= 49; ++i)
        ASSERT_TRUE(
            Entrada(QStringLiteral("r%1").arg(i), QStringLiteral("1,00")).InsertOutros().Ok());
    // The limit is inclusive: with 49 rows stored, one more still goes in.
    TOutros quinquagesima = Entrada(QStringLiteral("r50"), QStringLiteral("1,00"));
    EXPECT_TRUE(quinquagesima.InsertOutros().Ok());
    TOutros excedente = Entrada(QStringLiteral("r51"), QStringLiteral("1,00"));
    const ResultadoSimples r = excedente.InsertOutros();
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(),
              QStringLiteral("Limite de 50 registros foi atingido para este contribuinte."));
    // Fifty rows of 1,00 totalling 50 show that the refused record left nothing behind and that
    // the other kind and year stay out of the list.
    const auto lista = excedente.CarregaOutros(id, 1);
    ASSERT_TRUE(lista.Ok());
    EXPECT_EQ(lista.Valor().Linhas.size(), 50);
    EXPECT_EQ(lista.Valor().Total, Vp("50"));
}

TEST_F(TOutrosTest, ValidacoesNaOrdem)
{
    // An empty message means the input is accepted. The first row fails on both fields and expects
    // the description message, which fixes the order of the checks. The 35-letter text is longer
    // than 35 bytes in UTF-8, so the limit counts characters. The value limit applies to both
    // signs and includes the limit itself.
    struct Caso
    {
        const char* descricao;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"", "", "Para você efetuar a gravação a descrição tem que ser informada."},
        {"  ", "10,00", "Para você efetuar a gravação a descrição tem que ser informada."},
        {"Aluguel", " ", "Para você efetuar a gravação o valor tem que ser informado."},
        {"Aluguel", "0,00", "Valor informado não é válido."},
        {"Aluguel", "abc", "Valor informado não é válido."},
        {"Aluguel", "-10,00", ""},
        {"Aluguel", "1.500,00", ""},
        {"Descrição de exatamente 35 letras..", "1,00", ""},
        {"Descrição de mais de 35 letras......", "1,00",
         "A descrição pode ter no máximo 35 caracteres."},
        {"Aluguel", "1.000.000.000.000,00", ""},
        {"Aluguel", "-1.000.000.000.000,00", ""},
        {"Aluguel", "1.000.000.000.000,01", "O valor pode ser de no máximo 1.000.000.000.000,00."},
        {"Aluguel", "9.223.372.036.854,775807",
         "O valor pode ser de no máximo 1.000.000.000.000,00."},
        {"Aluguel", "-2.000.000.000.000,00",
         "O valor pode ser de no máximo 1.000.000.000.000,00."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.descricao) + "|" + c.valor);
        const ResultadoSimples r =
            TOutros::Validar(QString::fromUtf8(c.descricao), QString::fromUtf8(c.valor));
        // Success and message are checked together, so an accepted input must also leave Erro
        // empty.
        EXPECT_EQ(r.Ok(), std::string(c.mensagem).empty());
        EXPECT_EQ(r.Erro(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(*TOutros::LerValorDigitado(QStringLiteral("1.500,00")),
              *TOutros::LerValorDigitado(QStringLiteral("1500,00")));
}

TEST_F(TOutrosTest, NegativoGravadoEFalhaDesfeita)
{
    ASSERT_TRUE(Entrada(QStringLiteral("Ajuste"), QStringLiteral("-10,00")).InsertOutros().Ok());
    EXPECT_EQ(Um("SELECT Valor FROM Outros"), QStringLiteral("-10"));
    // A taxpayer that is not registered breaks the foreign key: nothing stays.
    TOutros o = Entrada(QStringLiteral("x"), QStringLiteral("5,00"));
    // This must be an id that no registered taxpayer has, or the insert would succeed.
    o.FContribuinteId = 9999;
    const ResultadoSimples r = o.InsertOutros();
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Erro().isEmpty());
    // The one remaining row is the Ajuste record from above: the failed insert undoes only its own
    // work.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM Outros"), QStringLiteral("1"));
}
