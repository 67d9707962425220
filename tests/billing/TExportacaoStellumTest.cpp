// The export of fees to Stellum: the export store on its own, the 318-character lines of a
// worked example byte for byte, stable document numbers, the pricing rules and the runs that
// must leave nothing behind.

#include "BaseStellum.h"

#include <billing/exportacao/CFaturamento.h>
#include <billing/exportacao/TExportacaoStellum.h>
#include <billing/precos/TPrecos.h>
#include <common/FormatoN.h>
#include <common/IProgresso.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

using namespace stellum;

// Each case works in the folders of the base, with its sample taxpayers, and looks at the two
// files a run touches: the text for Stellum (Esperado) and the store that remembers the number
// given to each CPF (Loja). Both are compared as raw bytes, so a change in padding, order or line
// ending fails here even when the values are right.
class TExportacaoStellumTest : public BaseStellum
{};

TEST_F(TExportacaoStellumTest, ExemploByteAByte)
{
    const auto r = Exportar({ANA, BETO});
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor().Arquivo, Esperado());
    EXPECT_EQ(r.Valor().Exportados, 2);
    const QByteArray b = Bytes(Esperado());
    // A line is 318 characters plus CR and LF, 320 bytes in all, so two taxpayers make 640 and the
    // second line begins at offset 320.
    ASSERT_EQ(b.size(), 640);
    const QByteArray l1 = b.left(320);
    EXPECT_EQ(l1.mid(0, 20), QByteArray("FISCOR10J1          "));
    EXPECT_EQ(l1.mid(20, 18), QByteArray(18, ' '));
    EXPECT_EQ(l1.mid(38, 8), QByteArray("20251217"));
    EXPECT_EQ(l1.mid(46, 3), QByteArray("BOL"));
    EXPECT_EQ(l1.mid(49, 12), QByteArray("FISCOR10J1  "));
    EXPECT_EQ(l1.mid(62, 8), QByteArray("20260110"));
    EXPECT_EQ(l1.mid(75, 5), QByteArray("00000"));
    // Amounts are right-aligned in 16 columns: ten blanks and then the six characters of 235,42.
    EXPECT_EQ(l1.mid(80, 16), QByteArray(10, ' ') + "235,42");
    EXPECT_EQ(l1.mid(96, 12), QByteArray("12345       "));
    EXPECT_EQ(l1.mid(133, 5), QByteArray("101  "));
    EXPECT_EQ(l1.mid(173, 14), QByteArray("52998224725   "));
    EXPECT_EQ(l1.mid(187, 131), QByteArray(131, ' '));
    EXPECT_EQ(l1.right(2), QByteArray("\r\n"));
    const QByteArray l2 = b.mid(320);
    EXPECT_EQ(l2.mid(0, 20), QByteArray("FISCOR10J2          "));
    EXPECT_EQ(l2.mid(80, 16), QByteArray(10, ' ') + "147,75");
    EXPECT_EQ(l2.mid(173, 14), QByteArray("11144477735   "));
    // The hash covers the columns that no slice above looks at, such as offsets 61, 70 to 74 and
    // 108 to 132. A deliberate change of layout therefore needs a new hash as well as new slices.
    EXPECT_EQ(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(),
              QByteArray("d7d3049ea49658fb1f445ce53334adce97c4554ec6229a86e22dfa87f84b738b"));

    // The store is read afresh from disk, so these checks see what the run saved. It keeps dates
    // as dd/mm/yyyy where the exported line has yyyymmdd, and the amount already padded to its 16
    // columns.
    CFaturamento loja(Loja());
    ASSERT_TRUE(loja.AbrirArquivo().Ok());
    EXPECT_EQ(loja.TotalExportacao(), 2);
    EXPECT_EQ(loja.PesquisaCpf(BETO), QStringLiteral("2"));
    EXPECT_EQ(loja.m_UltimoNumeroGerado, 2);
    ASSERT_TRUE(loja.LerExportacao(1));
    EXPECT_EQ(loja.m_EXPORTACAO.CpfCliente, ANA);
    EXPECT_EQ(loja.m_EXPORTACAO.DataMovimento, QStringLiteral("17/12/2025"));
    EXPECT_EQ(loja.m_EXPORTACAO.Vencimento, QStringLiteral("10/01/2026"));
    EXPECT_EQ(loja.m_EXPORTACAO.ValorMovimento, QStringLiteral("          235,42"));
    EXPECT_EQ(loja.m_EXPORTACAO.Gerado, QStringLiteral("SIM"));
    EXPECT_EQ(loja.m_EXPORTACAO.SituacaoDocumento, QStringLiteral(" "));
    EXPECT_EQ(loja.m_EXPORTACAO.CodigoCliente, QString());

    // A second run repeats every number and adds nothing.
    const QByteArray lojaAntes = Bytes(Loja());
    ASSERT_TRUE(Exportar({ANA, BETO}).Ok());
    EXPECT_EQ(Bytes(Esperado()), b);
    EXPECT_EQ(Bytes(Loja()), lojaAntes);
    // In another order, new taxpayers after them: the old numbers stay theirs.
    Executar(QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 4 WHERE Cpf = ?"), {CAIO});
    // Lines follow the order of the request, not that of the numbers: CAIO is new to the store,
    // takes 3 and comes first, while BETO keeps 2 although ANA is absent this time.
    ASSERT_TRUE(Exportar({CAIO, BETO}).Ok());
    const QByteArray c = Bytes(Esperado());
    EXPECT_EQ(c.mid(0, 20), QByteArray("FISCOR10J3          "));
    EXPECT_EQ(c.mid(320, 20), QByteArray("FISCOR10J2          "));
}

// A taxpayer without a price table doesn't fail the run; he is left out and returned in SemTabela.
// When nobody is left to export, the result is still Ok but Arquivo is empty, so a caller must
// look at Arquivo before using it.
TEST_F(TExportacaoStellumTest, SemTabelaFicaDeForaEListado)
{
    const auto r = Exportar({CAIO, ANA});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().SemTabela, QStringList{CAIO});
    EXPECT_EQ(r.Valor().Exportados, 1);
    EXPECT_EQ(Bytes(Esperado()).size(), 320);
    const auto s = Exportar({CAIO});
    ASSERT_TRUE(s.Ok());
    EXPECT_TRUE(s.Valor().Arquivo.isEmpty());
    EXPECT_EQ(s.Valor().SemTabela, QStringList{CAIO});
}

// The CPF may arrive with dots and dash. The price is still found, 235,42 as for the bare digits,
// but the text goes to the line and to the store as it was given, and its 14 characters fill the
// field exactly.
TEST_F(TExportacaoStellumTest, CpfComoAListaMostra)
{
    const QString pontuado = QStringLiteral("529.982.247-25");
    const auto r = Exportar({pontuado});
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.Valor().Exportados, 1);
    const QByteArray l = Bytes(Esperado());
    EXPECT_EQ(l.mid(80, 16), QByteArray(10, ' ') + "235,42");
    EXPECT_EQ(l.mid(173, 14), QByteArray("529.982.247-25"));
    CFaturamento loja(Loja());
    ASSERT_TRUE(loja.AbrirArquivo().Ok());
    EXPECT_EQ(loja.PesquisaCpf(pontuado), QStringLiteral("1"));
}

TEST_F(TExportacaoStellumTest, NumerosLongosEValores)
{
    // Positions are 1-based, so 50 writes at offset 49. The text has 13 characters: the 20-column
    // field pads it with seven blanks and the 12-column one drops the last zero, and in neither
    // case may the buffer grow or shift.
    QString b(318, QLatin1Char(' '));
    TExportacaoStellum::AtualizaBuffer(b, QStringLiteral("FISCOR10J1000"), 1, 20);
    TExportacaoStellum::AtualizaBuffer(b, QStringLiteral("FISCOR10J1000"), 50, 12);
    EXPECT_EQ(b.mid(0, 20), QStringLiteral("FISCOR10J1000       "));
    EXPECT_EQ(b.mid(49, 12), QStringLiteral("FISCOR10J100"));
    EXPECT_EQ(b.size(), 318);

    // The store numbers on from its last number: 999 gives 1000.
    CFaturamento loja(Loja());
    ASSERT_TRUE(loja.AbrirArquivo().Ok());
    // The caller sets the last number before adding, and the new record takes it as its code. An
    // empty record numbered 999 is enough to make the next export give 1000.
    loja.m_UltimoNumeroGerado = 999;
    loja.AdicionarExportacao({});
    ASSERT_TRUE(loja.FecharArquivo().Ok());
    ASSERT_TRUE(Exportar({ANA}).Ok());
    const QByteArray l = Bytes(Esperado());
    EXPECT_EQ(l.mid(0, 20), QByteArray("FISCOR10J1000       "));
    EXPECT_EQ(l.mid(49, 12), QByteArray("FISCOR10J100"));
    CFaturamento depois(Loja());
    ASSERT_TRUE(depois.AbrirArquivo().Ok());
    EXPECT_EQ(depois.PesquisaCpf(ANA), QStringLiteral("1000"));

    // One paying source of the taxpayer at 120 against a minimum of 300 gives each branch of the
    // rule its own total.
    TPrecos p;
    p[TPrecos::FontePagadoraTitular] = Valor::DeInteiro(120);
    p[TPrecos::Minimo] = Valor::DeInteiro(300);
    TDeclaracao d{QString()};
    d.RendimentosPJ().ColecaoRendPJTitular().Add();
    struct Caso
    {
        const char* nome;
        bool controlar;
        const char* irf;
        const char* esperado;
    };
    // With the minimum controlled the larger of 120 and 300 is charged; otherwise both are added,
    // 420. The last field is a withholding percentage: 1,5 on 300 takes off 4,50 and leaves
    // 295,50, while a text that is no number takes off nothing.
    const Caso casos[] = {
        {"minimo maior", true, "0", "300,00"},
        {"minimo somado", false, "0", "420,00"},
        {"taxa invalida vale zero", false, "x", "420,00"},
        {"retencao cortada", true, "1,5", "295,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(
            TExportacaoStellum::CalculaFaturamento(d, p, c.controlar, QString::fromLatin1(c.irf))
                .EmTextoBR(2, Arredonda::MeioParaCima),
            QString::fromLatin1(c.esperado));
    }
    // The withholding is cut to whole cents, not rounded: 1,5% of 333.33 is 4.99995, taken as
    // 4.99, which leaves 328.34. Rounding it to 5.00 would give 328.33.
    TPrecos q;
    q[TPrecos::Minimo] = Valor::Fixo("333.33");
    EXPECT_EQ(TExportacaoStellum::CalculaFaturamento(TDeclaracao{QString()}, q, true,
                                                     QStringLiteral("1,5")),
              Valor::Fixo("328.34"));
    // The thousands point counts towards the width: 1.234,50 has eight characters, so eight blanks
    // go before it.
    q[TPrecos::Minimo] = Valor::Fixo("1234.5");
    EXPECT_EQ(FormatoN(TExportacaoStellum::CalculaFaturamento(TDeclaracao{QString()}, q, true,
                                                              QStringLiteral("0")),
                       16, 2, Arredonda::MeioParaCima),
              QStringLiteral("        1.234,50"));
}

// The failures share one store, so their order matters: the last two blocks damage the EXP folder
// and then the store itself, and the cases before them need both intact.
TEST_F(TExportacaoStellumTest, FalhasNaoDeixamNada)
{
    // A first good run gives the store its content.
    ASSERT_TRUE(Exportar({ANA}).Ok());
    // The good run's text is removed so that finding one later can only mean that a failed run
    // wrote it.
    QFile::remove(Esperado());
    const QByteArray loja = Bytes(Loja());

    auto nadaMudou = [&] {
        EXPECT_FALSE(QFileInfo::exists(Esperado()));
        EXPECT_EQ(Bytes(Loja()), loja);
    };
    {
        SCOPED_TRACE("conta");
        // The check mark stands for a character that the account field can't take. The run must
        // refuse it before any number is given out.
        const auto r = Exportar({ANA, BETO}, QString::fromUtf8("12\u2713"));
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Erro(), QStringLiteral("Conta corrente inválida."));
        nadaMudou();
        // The category is passed to the class directly; a tab in it is refused like a bad account.
        TExportacaoStellum e(ex);
        const auto s = e.Exportar({ANA}, QStringLiteral("1"), QStringLiteral("1\t"),
                                  QDate(2026, 1, 10), progresso);
        EXPECT_EQ(s.Erro(), QStringLiteral("Categoria inválida."));
    }
    {
        SCOPED_TRACE("cancelada");
        // Reports a cancellation from the first time it is asked, so the run has to stop without
        // having saved a number or a line.
        struct TCancelado final : IProgresso
        {
            void DefinirTotal(int) override {}
            void DefinirPasso(int) override {}
            void DefinirTexto(const QString&) override {}
            bool Cancelado() const override { return true; }
        } cancelado;
        TExportacaoStellum e(ex);
        const auto r = e.Exportar({ANA, BETO}, QStringLiteral("12345"), QStringLiteral("101"),
                                  QDate(2026, 1, 10), cancelado);
        ASSERT_FALSE(r.Ok());
        nadaMudou();
    }
    {
        SCOPED_TRACE("EXP inacessível");
        ASSERT_TRUE(QDir(raiz.Em(QStringLiteral("2025/EXP"))).removeRecursively());
        // A plain file with the folder's name makes the text impossible to write. The store must
        // then stay as it was, or BETO would hold a number for a line that was never delivered.
        raiz.CriarArquivo(QStringLiteral("2025/EXP"), "um arquivo no lugar da pasta");
        const auto r = Exportar({ANA, BETO});
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")))
            << r.Erro().toStdString();
        EXPECT_EQ(Bytes(Loja()), loja);
        QFile::remove(raiz.Em(QStringLiteral("2025/EXP")));
    }
    {
        SCOPED_TRACE("loja danificada");
        QFile f(Loja());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The XML breaks off with both elements open. The run must report this and keep the bytes:
        // starting from an empty store instead would hand out numbers from 1 again.
        f.write("<Faturamento><Exportacoes UltimoDocumentoGerado=\"2\">");
        f.close();
        const QByteArray danificada = Bytes(Loja());
        const auto r = Exportar({ANA, BETO});
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Não foi possível ler o arquivo de "
                                                       "exportações ")))
            << r.Erro().toStdString();
        EXPECT_FALSE(QFileInfo::exists(Esperado()));
        EXPECT_EQ(Bytes(Loja()), danificada);
    }
}

TEST_F(TExportacaoStellumTest, UmaExportacaoPorVez)
{
    // The test holds the lock of the store itself, as a second running export would. The run gives
    // up with its own message before it creates either file.
    QLockFile outra(raiz.Em(QStringLiteral("2025/Dados/Faturamento.lck")));
    ASSERT_TRUE(outra.tryLock(0));
    const auto r = Exportar({ANA});
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), TExportacaoStellum::MSG_EM_ANDAMENTO);
    EXPECT_FALSE(QFileInfo::exists(Esperado()));
    EXPECT_FALSE(QFileInfo::exists(Loja()));
}

TEST_F(TExportacaoStellumTest, Loja)
{
    // A store without a file opens as an empty one, and a read that finds nothing returns false
    // and leaves the current record blank.
    CFaturamento loja(Loja());
    ASSERT_TRUE(loja.AbrirArquivo().Ok());
    EXPECT_EQ(loja.TotalExportacao(), 0);
    EXPECT_FALSE(loja.LerExportacao(1));
    EXPECT_EQ(loja.m_EXPORTACAO, STR_EXPORTACAO{});
    for (int i = 1; i <= 10; ++i) {
        STR_EXPORTACAO r;
        r.CpfCliente = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
        // The code given by the caller is replaced by the last number on adding, which is why the
        // searches below return 10 and 3 and not this text.
        r.Codigo = QStringLiteral("ignorado");
        loja.m_UltimoNumeroGerado = i;
        loja.AdicionarExportacao(r);
    }
    EXPECT_EQ(loja.PesquisaCpf(QStringLiteral("00000000010")), QStringLiteral("10"));
    // The search compares the CPF as text, so the same digits with dots and dash are another key.
    EXPECT_EQ(loja.PesquisaCpf(QStringLiteral("000.000.000-10")), QString());
    ASSERT_TRUE(loja.FecharArquivo().Ok());

    CFaturamento outra(Loja());
    ASSERT_TRUE(outra.AbrirArquivo().Ok());
    EXPECT_EQ(outra.TotalExportacao(), 10);
    EXPECT_EQ(outra.PesquisaCpf(QStringLiteral("00000000003")), QStringLiteral("3"));
    EXPECT_EQ(outra.m_UltimoNumeroGerado, 10);
    STR_EXPORTACAO novo;
    novo.Codigo = QStringLiteral("3");
    novo.CpfCliente = QStringLiteral("00000000003");
    novo.ValorMovimento = QStringLiteral("1,00");
    // Changing a record replaces it whole under the same number; its neighbours and the last
    // number given stay as they were.
    outra.AlterarExportacao(3, novo);
    ASSERT_TRUE(outra.LerExportacao(3));
    EXPECT_EQ(outra.m_EXPORTACAO, novo);
    EXPECT_EQ(outra.PesquisaCpf(QStringLiteral("00000000004")), QStringLiteral("4"));
    EXPECT_EQ(outra.m_UltimoNumeroGerado, 10);
    // Records are read by number, not by position: with 2 deleted and 11 added there are ten left,
    // and 11 is still found. The gap isn't filled again.
    ASSERT_TRUE(outra.DeletarExportacao(2));
    outra.m_UltimoNumeroGerado = 11;
    outra.AdicionarExportacao({});
    EXPECT_TRUE(outra.LerExportacao(11));
    const QByteArray texto = outra.Conteudo();
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(texto.contains("<Faturas"));
    EXPECT_TRUE(texto.contains("UltimoDocumentoGerado=\"11\""));
}

}   // namespace
