/*
 * Exercises protocol slips and the catalogue of item descriptions against real database files. The
 * fixture seeds one contributor and one catalogue entry, and a builder makes slips that refer to
 * both by id, so seeding has to come before building. Results are checked through the reading and
 * listing methods, through direct SQL where the stored type or a NULL matters, and in one test
 * through the table model. The later tests swap the program variant, the data module or the files
 * on disk to show which source a listing depends on.
 */
#include "BaseEscritorio.h"

#include <controls/VariantePrograma.h>
#include <office/protocolos/THistorico.h>
#include <office/protocolos/TModeloProtocolos.h>
#include <office/protocolos/TProtocolo.h>
#include <registry/BancoRegistro.h>

#include <QDir>
#include <QFile>

namespace {

class TProtocoloTest : public BaseEscritorio
{
protected:
    // The base set-up runs first because `ex` and the seeding helper come from it. `historico`
    // falls back to an empty string when the insert fails, and the assertion then stops the test
    // before a slip with an empty code can be built.
    void SetUp() override
    {
        BaseEscritorio::SetUp();
        jose = Semear(QStringLiteral("52998224725"), QStringLiteral("José da Silva"));
        THistorico h(ex);
        h.Descricao = QStringLiteral("Recibo de honorários");
        historico = h.Incluir().ValorOu(QString());
        ASSERT_FALSE(historico.isEmpty());
    }

    // Builds a slip in memory without storing it. Item 1 carries an amount and a due date and the
    // others leave both empty, so a slip of two or more items covers both cases. With 0 the item
    // list stays empty and `totalitens` is "0".
    STR_PTC Protocolo(int itens)
    {
        STR_PTC p;
        p.data = QStringLiteral("10/03/2026");
        p.hora = QStringLiteral("14:25:00");
        p.para = QStringLiteral("José da Silva");
        p.contribuinteid = QString::number(jose);
        p.assunto = QStringLiteral("Documentos do IRPF 2025");
        p.totalitens = QString::number(itens);
        for (int i = 1; i <= itens; ++i) {
            STR_IPTC it;
            it.numero = QString::number(i);
            it.historico = historico;
            it.descricao = QStringLiteral("Item %1").arg(i);
            // The amount goes in with a decimal point, while reading gives it back with a comma,
            // as "1234,50".
            it.valor = i == 1 ? QStringLiteral("1234.50") : QString();
            it.vencimento = i == 1 ? QStringLiteral("05/04/2026") : QString();
            it.competencia = QStringLiteral("03/2026");
            p.itens << it;
        }
        return p;
    }

    qint64 jose = 0;
    QString historico;
};

// Twelve items are enough to tell numeric from text order: sorted as text, "10" would come before
// "2".
TEST_F(TProtocoloTest, DozeItensVoltamEmOrdem)
{
    TProtocolo t(ex);
    t.PTC = Protocolo(12);
    const auto numero = t.AdicionarPtc();
    ASSERT_TRUE(numero.Ok()) << numero.Erro().toStdString();
    TProtocolo lido(ex);
    ASSERT_TRUE(lido.LePtc(numero.Valor()).Ok());
    ASSERT_EQ(lido.PTC.itens.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(lido.PTC.itens.at(i).numero, QString::number(i + 1));
    EXPECT_EQ(lido.PTC.itens.at(0).valor, QStringLiteral("1234,50"));
    EXPECT_EQ(lido.PTC.itens.at(0).vencimento, QStringLiteral("05/04/2026"));
    // An empty amount reads back as "0,00", whereas an empty due date stays empty; the query at
    // the end shows that the date is stored as NULL and not as an empty string.
    EXPECT_EQ(lido.PTC.itens.at(1).valor, QStringLiteral("0,00"));
    EXPECT_TRUE(lido.PTC.itens.at(1).vencimento.isEmpty());
    // The builder sets no CPF, so this value has to come from the contributor that
    // `contribuinteid` points to.
    EXPECT_EQ(lido.PTC.cpf, QStringLiteral("52998224725"));
    EXPECT_EQ(lido.PTC.data, QStringLiteral("10/03/2026"));
    EXPECT_EQ(lido.PTC.hora, QStringLiteral("14:25:00"));
    EXPECT_TRUE(lido.PTC.dataentrega.isEmpty());
    EXPECT_EQ(
        Um(EConexao::fdcFiscorCfg,
           QStringLiteral("SELECT Vencimento IS NULL FROM ProtocoloItem WHERE Numero = '2'")),
        QStringLiteral("1"));
}

// Each case spoils the third of four items, so two good items come before the bad one. The zero
// counts after the loop show that neither the slip nor those first items remain stored.
TEST_F(TProtocoloTest, ValorInvalidoOuHistoricoDesconhecidoNaoGravaNada)
{
    struct Caso
    {
        const char* nome;
        QString valor;
        QString historico;
        const char* trecho;
    };
    const Caso casos[] = {
        {"valor com letra", QStringLiteral("12,3x"), {}, "Item 3: valor inválido"},
        {"histórico desconhecido", {}, QStringLiteral("999"), "Item 3: histórico \"999\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TProtocolo t(ex);
        t.PTC = Protocolo(4);
        // A null string means that the case leaves this field as the builder filled it, so one
        // fault is tested at a time. Index 2 is the item that the message calls "Item 3".
        if (!k.valor.isNull())
            t.PTC.itens[2].valor = k.valor;
        if (!k.historico.isNull())
            t.PTC.itens[2].historico = k.historico;
        const auto r = t.AdicionarPtc();
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(k.trecho))) << r.Erro().toStdString();
    }
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("Protocolo"), QStringLiteral("1")), 0);
    EXPECT_EQ(Contar(EConexao::fdcFiscorCfg, QStringLiteral("ProtocoloItem"), QStringLiteral("1")),
              0);
    TProtocolo vazio(ex);
    vazio.PTC = Protocolo(0);
    EXPECT_EQ(vazio.AdicionarPtc().Erro(), QStringLiteral("Protocolo sem item."));
}

// `LePtc` refills `t.PTC` from the database, so the amount handed to `AlterarPtc` is now "1234,50"
// with a comma. It must still be stored as the number 1234.5, not as text.
TEST_F(TProtocoloTest, AlteraComValorEmVirgulaEEntrega)
{
    TProtocolo t(ex);
    t.PTC = Protocolo(2);
    const QString numero = t.AdicionarPtc().ValorOu(QString());
    ASSERT_TRUE(t.LePtc(numero).Ok());
    t.PTC.dataentrega = QStringLiteral("05/03/2026");
    t.PTC.entreguepara = QStringLiteral("Maria");
    t.PTC.hora = QStringLiteral("15:00:00");
    // The item and the declared total are reduced together, keeping `totalitens` equal to the
    // length of the list.
    t.PTC.itens.removeLast();
    t.PTC.totalitens = QStringLiteral("1");
    ASSERT_TRUE(t.AlterarPtc(numero).Ok());
    // The query needs no filter because the removed item must be gone from the table, leaving one
    // row. `typeof` puts "real" before the number; an amount kept as text would give "text"
    // instead.
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg, QStringLiteral("SELECT typeof(Valor) || Valor FROM "
                                                        "ProtocoloItem")),
              QStringLiteral("real1234.5"));
    TProtocolo lido(ex);
    ASSERT_TRUE(lido.LePtc(numero).Ok());
    EXPECT_EQ(lido.PTC.itens.size(), 1);
    EXPECT_EQ(lido.PTC.hora, QStringLiteral("15:00:00"));
    const auto lista = TProtocolo::Listar(ex);
    ASSERT_EQ(lista.Valor().size(), 1);
    EXPECT_EQ(lista.Valor().at(0).Entregue, QStringLiteral("05/03/2026"));
    TModeloProtocolos modelo;
    // The fallback of -1 keeps a failed load apart from a successful load of zero rows.
    ASSERT_EQ(modelo.Carregar(ex).ValorOu(-1), 1);
    EXPECT_EQ(modelo.data(modelo.index(0, TModeloProtocolos::Entregue), Qt::DisplayRole),
              QStringLiteral("05/03/2026"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Número"));
    // Ticking goes through the check-state role of column 0, and `Marcados` answers with slip
    // numbers, not row indexes.
    modelo.setData(modelo.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(modelo.Marcados(), QStringList{numero});
}

// With the variant flag true, a slip is listed when its contributor has a declaration file; with
// false, the same slip is listed without one. The slip itself stays unchanged throughout.
TEST_F(TProtocoloTest, ListaDe2019SoComDeclaracaoDoExercicio)
{
    TProtocolo t(ex);
    t.PTC = Protocolo(1);
    ASSERT_TRUE(t.AdicionarPtc().Ok());
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{true}));
    EXPECT_TRUE(TProtocolo::Listar(ex).Valor().isEmpty());
    const QString cpf = QStringLiteral("52998224725");
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/aplicacao/Dados/") + cpf));
    QFile arquivo(programa + QStringLiteral("/aplicacao/Dados/") + cpf + QLatin1Char('/') + cpf
                  + QStringLiteral(".xml"));
    // An empty file is enough, since the check is satisfied by the file being there at
    // `Dados/<cpf>/<cpf>.xml`.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    EXPECT_TRUE(TProtocolo::ExisteDeclaracao(ex, cpf, true));
    EXPECT_FALSE(TProtocolo::ExisteDeclaracao(ex, QStringLiteral("11144477735"), true));
    ASSERT_EQ(TProtocolo::Listar(ex).Valor().size(), 1);
    EXPECT_EQ(TProtocolo::Listar(ex).Valor().at(0).Cpf, cpf);
    // The current build lists it either way.
    servicos.Instalar(std::make_shared<TVariantePrograma>(TVariantePrograma{false}));
    arquivo.remove();
    EXPECT_EQ(TProtocolo::Listar(ex).Valor().size(), 1);
}

TEST_F(TProtocoloTest, CadastroAindaNoBancoAnualEhODoExercicio)
{
    // A data module whose registry has not moved to the administration database: the
    // description, the protocol, its count and the list are those of the exercise's yearly
    // database (2025), not of the process-wide year (2019) nor of the administration database.
    Tdm anual{EsperasSemPausa()};
    const TExercicio e(2025, &anual);
    ASSERT_TRUE(QFile::exists(e.CaminhoBanco()));
    // The contributor is inserted again, with the same id, because the one seeded by the fixture
    // lives in another database and the builder refers to `jose`.
    const auto banco = registro::ConexaoRegistro(e);
    ASSERT_TRUE(banco.Ok()) << banco.Erro().toStdString();
    const auto semeado =
        registro::Executar(banco.Valor(),
                           QStringLiteral("INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, "
                                          "PorcentagemDesconto) VALUES (?, '52998224725', ?, 0)"),
                           {jose, QStringLiteral("José da Silva")});
    ASSERT_TRUE(semeado.Ok()) << semeado.Erro().toStdString();
    THistorico h(e);
    h.Descricao = QStringLiteral("Recibo de honorários");
    // Replaces the fixture's code with the one issued by the yearly database, so the slip built
    // below refers to an entry that exists there.
    historico = h.Incluir().ValorOu(QString());
    ASSERT_FALSE(historico.isEmpty());
    TProtocolo t(e);
    t.PTC = Protocolo(1);
    const QString numero = t.AdicionarPtc().ValorOu(QString());
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(TProtocolo::TotalPtc(e).ValorOu(-1), 1);
    ASSERT_EQ(TProtocolo::Listar(e).Valor().size(), 1);
    EXPECT_EQ(TProtocolo::Listar(e).Valor().at(0).Numero, numero);
    // The same calls with the fixture's exercise must find nothing, which shows that the slip was
    // not written to both databases.
    EXPECT_EQ(TProtocolo::TotalPtc(ex).ValorOu(-1), 0);
    EXPECT_TRUE(TProtocolo::Listar(ex).Valor().isEmpty());
    anual.FecharTodas();
}

TEST_F(TProtocoloTest, ExcluidoSaiDaListaEDaContagem)
{
    TProtocolo t(ex);
    t.PTC = Protocolo(1);
    const QString numero = t.AdicionarPtc().ValorOu(QString());
    ASSERT_TRUE(t.DeletarPtc(numero).Ok());
    EXPECT_EQ(TProtocolo::TotalPtc(ex).ValorOu(-1), 0);
    EXPECT_TRUE(TProtocolo::Listar(ex).Valor().isEmpty());
    // A deleted slip can still be read by its number, although the list and the count leave it
    // out. The unknown number below shows that reading does fail when there is no such slip.
    EXPECT_TRUE(TProtocolo(ex).LePtc(numero).Ok());
    EXPECT_EQ(TProtocolo(ex).LePtc(QStringLiteral("77")).Erro(),
              QStringLiteral("Protocolo não encontrado."));
}

TEST_F(TProtocoloTest, HistoricosVinculadosNaoSaemECodigosLongosVoltamInteiros)
{
    TProtocolo t(ex);
    t.PTC = Protocolo(1);
    ASSERT_TRUE(t.AdicionarPtc().Ok());
    THistorico h(ex);
    // The fallback is the opposite of the expected outcome, so a database error cannot pass for
    // the right answer. The deletion of entry 1000 further down does the same with the values
    // swapped.
    EXPECT_EQ(h.Excluir(historico.toLongLong()).ValorOu(THistorico::EExclusao::Excluido),
              THistorico::EExclusao::Vinculado);
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("INSERT INTO Historico (HistoricoId, Descricao) VALUES (1000, ?)"),
             {QStringLiteral("Aspas \"e\" apóstrofo '")});
    const auto lista = THistorico::Listar(ex);
    ASSERT_EQ(lista.Valor().size(), 2);
    // Codes are padded with spaces to three characters, so 1 becomes "  1"; the four digits of
    // 1000 must come back uncut.
    EXPECT_EQ(lista.Valor().at(0).Codigo, QStringLiteral("  1"));
    EXPECT_EQ(lista.Valor().at(1).Codigo, QStringLiteral("1000"));
    ASSERT_TRUE(h.Ler(1000).ValorOu(false));
    EXPECT_EQ(h.Descricao, QStringLiteral("Aspas \"e\" apóstrofo '"));
    EXPECT_EQ(h.Excluir(1000).ValorOu(THistorico::EExclusao::Vinculado),
              THistorico::EExclusao::Excluido);
}

// The import file is looked for in the folder of the year before the given exercise: 2024 for
// 2025. It has to exist before `ArquivoImportacao` gives a path.
TEST_F(TProtocoloTest, ImportaHistoricosDoAnoAnterior)
{
    EXPECT_TRUE(THistorico::ArquivoImportacao(ex).isEmpty());
    raiz.CriarArquivo(QStringLiteral("2024/Dados/Historico.xml"),
                      "<?xml version=\"1.0\"?><Fiscor><Historicos>"
                      "<Historico descricao=\"Carn\xc3\xaa-le\xc3\xa3o\"/>"
                      "<Historico descricao=\"DARF\"/></Historicos></Fiscor>");
    const QString arquivo = THistorico::ArquivoImportacao(ex);
    ASSERT_FALSE(arquivo.isEmpty());
    // The year before the exercise given, not before the process-wide one.
    EXPECT_TRUE(THistorico::ArquivoImportacao(TExercicio(2026)).isEmpty());
    EXPECT_EQ(THistorico::Importar(ex, arquivo).ValorOu(-1), 2);
    // Importing the same file again adds its entries a second time: 1 from the fixture plus 2 plus
    // 2 makes the 5 expected below.
    EXPECT_EQ(THistorico::Importar(ex, arquivo).ValorOu(-1), 2);
    EXPECT_EQ(THistorico::Listar(ex).Valor().size(), 5);
    // Malformed XML must fail as a whole and leave the count at 5.
    const QString ruim = raiz.CriarArquivo(QStringLiteral("2024/Dados/Ruim.xml"), "<Fiscor><");
    EXPECT_FALSE(THistorico::Importar(ex, ruim).Ok());
    EXPECT_EQ(THistorico::Listar(ex).Valor().size(), 5);
}

}   // namespace
