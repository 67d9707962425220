// The issue run of fee receipts end to end: declarations in a fake tax program, the taxpayers'
// price table, the fee records recomputed, the PDFs read back with pdftotext and pdfinfo and the
// PIX QR code read by zbarimg from a 300 dpi rendering.

#include "../reports/LeitorPdf.h"
#include "BaseFaturamento.h"
#include "CapturaTela.h"

#include <billing/recibos/TEmissaoRecibos.h>
#include <billing/recibos/TPaginasRecibo.h>
#include <billing/recibos/TQrCodePix.h>
#include <common/PayloadPix.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The three taxpayers cover the combinations that matter: SetUp gives A a declaration and a price
// table, B a table but no declaration, and C a declaration but no table.
const QString CPF_A = QStringLiteral("52998224725");
const QString CPF_B = QStringLiteral("11144477735");
const QString CPF_C = QStringLiteral("39053344705");
// Each field is an id, a two-digit length and a value: 5406328.34 is field 54, six characters,
// 328.34. The last four characters are the checksum of everything before them, so changing one
// field means computing them again.
const QString PAYLOAD_ESPERADO = QStringLiteral(
    "00020126330014BR.GOV.BCB.PIX0111123456789095204000053039865406328.345802BR5924ESCRITORIO "
    "CONTABIL LTDA6009SAO PAULO62180514HONORARIOSIRPF6304328E");

// Answers no to each question and drops the notices, so an issue run neither waits for a user nor
// changes data on the strength of an answer.
class TDecisoes final : public IDecisoesFaturamento
{
public:
    bool CancelarBaixa(const QString&) override { return false; }
    bool LimparVencimento(const QString&) override { return false; }
    bool AtrelarTabela(const QString&, const QString&) override { return false; }
    void Avisar(const QString&) override {}
};

// Takes the unification records out of the calculation, so the fees expected below depend on the
// declaration, the price table and the fee record alone.
class TSemSimulacao final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return false; }
};

// Cancels after `depois` rows.
class TProgressoCancela final : public IProgresso
{
public:
    explicit TProgressoCancela(int depois) : FDepois(depois) {}
    void DefinirTotal(int) override {}
    void DefinirPasso(int) override {}
    // The progress texts serve as the row counter. Nothing resets the count, so each run that is
    // to be cancelled needs a new object.
    void DefinirTexto(const QString&) override { ++FTextos; }
    bool Cancelado() const override { return FTextos >= FDepois; }

private:
    int FDepois;
    int FTextos = 0;
};

// Blocks for up to 60 seconds and returns standard output only. A program that does not start
// gives an empty text, which then fails the caller's comparison.
QString Rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages count from 1; the default 0 asks for the text of the whole document.
QString Texto(const QString& pdf, int pagina = 0)
{
    const TLeitorPdf l(pdf);
    return pagina > 0 ? l.TextoPagina(pagina) : l.TextoTodo();
}

int Paginas(const QString& pdf)
{
    return TLeitorPdf(pdf).Paginas();
}

QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened gives a marker instead of an empty array, so a lost PDF is not
    // mistaken for an empty one when contents are compared.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nada>");
}

class TEmissaoRecibosTest : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        // The base comes first because the folders and the database used below belong to it. Saved
        // program paths are cleared before the new one is written, so a path left by another test
        // cannot lead to the wrong declarations.
        BaseFaturamento::SetUp();
        LimparPathsSalvos();
        // The search for tax programs is confined to an empty folder, which keeps an installation
        // on the test machine out of the results. The fake program is reached through the path
        // saved below.
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        const QString programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        raiz.CriarArquivo(QStringLiteral("IRPF2025/IRPF2025.exe"), "programa");
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);
        Declaracao(CPF_A, QStringLiteral("ANA DE TESTE"));
        Declaracao(CPF_C, QStringLiteral("CARLA SEM TABELA"));

        // The table id is set explicitly because the price row and the taxpayers refer to it as 4.
        Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, "
                                "Tipo, TipoId) VALUES (4, 'Tabela A', '1', 0)"));
        Executar(QStringLiteral("INSERT INTO Preco (ValorFontePagadoraTitular, "
                                "ValorFontePagadoraDependente, ValorDoacaoPagamento, "
                                "ValorDeclaracaoBens, ValorMinimo, ValorHora, "
                                "PrecoGrupoContribId, ANOBASE) "
                                "VALUES (10, 8, 5, 3, 150, 50, 4, 2024)"));
        // The third argument attaches the price table. Carla goes without it, which is what makes
        // her the row without a table.
        Contribuinte(CPF_A, QStringLiteral("Ana"), 4);
        Contribuinte(CPF_B, QStringLiteral("BRUNO SEM DECLARACAO"), 4);
        Contribuinte(CPF_C, QStringLiteral("Carla"));

        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        p.FEscritorio.FNome = QStringLiteral("ESCRITORIO CONTABIL LTDA");
        p.FEscritorio.FMunicipio = QStringLiteral("São Paulo");
        // The withholding rate is 1,5 %, so a receipt of 150,00 loses 2,25. With the minimum
        // control on Sim, the minimum is a floor for the fee and not an extra charge.
        p.FEscritorio.FIrf = QStringLiteral("1,5");
        p.FEscritorio.FControlarMinimo = QStringLiteral("Sim");
        ASSERT_TRUE(p.Salvar().Ok());
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        BaseFaturamento::TearDown();
    }
    // Writes the sample declaration, then loads it and saves it again with the given name, CPF and
    // a known address. A failed ASSERT leaves only this helper, not the test that called it.
    void Declaracao(const QString& cpf, const QString& nome)
    {
        const QString pasta = QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf;
        raiz.CriarPasta(pasta);
        const QString arquivo = raiz.Em(pasta + u'/' + cpf + QStringLiteral("-0000000000.xml"));
        SalvarDeclaracaoExemplo(arquivo);
        TDeclaracao d;
        ASSERT_EQ(d.CarregarXml(arquivo), 0);
        d.Identificador().Fnome = nome;
        d.Identificador().Fcpf = cpf;
        d.DadosContribuinte().FTipoLogradouro = QStringLiteral("RUA");
        d.DadosContribuinte().FLogradouro = QStringLiteral("DAS FLORES");
        d.DadosContribuinte().FNumero = QStringLiteral("10");
        ASSERT_TRUE(d.SalvarXML(arquivo).Ok());
    }
    // The key is stored with its punctuation on purpose: the receipt and the QR code must show it
    // as bare digits, 12345678909.
    void Pix(const QString& apelido = QStringLiteral("PIX ESC"))
    {
        Executar(QStringLiteral("INSERT INTO TiposPagto (Apelido, DoctoResp, NomeResp, ChavePix, "
                                "Tipo, TipoChave, Municipio, Banco) VALUES (?, '12345678000195', "
                                "'ESCRITORIO CONTABIL LTDA', '123.456.789-09', 1, 3, "
                                "'SAO PAULO', '0')"),
                 {apelido});
    }
    // The table's name is part of the row itself and is not looked up here. Carla's rows say
    // SEM_TABELA even after a test attaches a table to her in the database, so such tests write
    // their rows by hand.
    QList<TLinhaEmissao> Linhas(const QStringList& cpfs)
    {
        QList<TLinhaEmissao> l;
        for (const QString& c : cpfs)
            l << TLinhaEmissao{
                c, c, c == CPF_C ? TEmissaoRecibos::SEM_TABELA : QStringLiteral("Tabela A"), true};
        return l;
    }
    // Each call builds a new issuer, so what carries over between calls is the database and the
    // files. Questions pile up in `perguntas` and all get the same answer, `sim`.
    Resultado<TResultadoEmissao> Emitir(const QList<TLinhaEmissao>& linhas, const TOpcoesRecibo& o,
                                        bool sim = true)
    {
        TEmissaoRecibos e(
            ex, decisoes,
            [this, sim](const QString& q) {
                perguntas << q;
                return sim;
            },
            std::make_shared<TSemSimulacao>());
        TProgressoSilencioso p;
        return e.Emitir(linhas, o, p);
    }
    // Gives the path whether or not the file exists, so it also serves to check that a receipt was
    // not written.
    QString Recibo(const QString& cpf) { return TEmissaoRecibos::CaminhoRecibo(ex, cpf).Valor(); }

    TDecisoes decisoes;
    QStringList perguntas;
};

// Row 11 of the receipt, from the yearly database's unification records: Ana is declaration B
// of Bruno's unification, so her receipt charges the simulation once (its quantity, as
// declaration A, stays 0).
TEST_F(TEmissaoRecibosTest, UnificacaoComoDeclaracaoBCobradaNoRecibo)
{
    Executar(QStringLiteral("UPDATE Preco SET ValorSimulacaoUnificacao = 70"));
    QSqlQuery q(ex.AbrirBanco().Valor());
    ASSERT_TRUE(q.exec(
        QStringLiteral(
            "INSERT INTO Unificacao (ContribuinteAId, CpfA, NomeA, ContribuinteBId, CpfB, NomeB, "
            "Data, Hora) VALUES (2, '")
        + CPF_B + QStringLiteral("', 'BRUNO', 1, '") + CPF_A + QStringLiteral("', 'ANA', 0, 0)")))
        << q.lastError().text().toStdString();
    TEmissaoRecibos e(ex, decisoes, [](const QString&) { return true; });
    TOpcoesRecibo completa;
    completa.Completa = true;
    TEntradaRecibo entrada;
    const Resultado<TReciboHonorario> r = e.Compor(CPF_A, completa, &entrada);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(entrada.Simulacoes, 0);
    EXPECT_TRUE(entrada.TemUnificacao);
    // The list counts from zero, so index 10 is row 11. The 70,00 comes from the unification flag,
    // since the quantity is 0.
    EXPECT_EQ(r.Valor().Linhas[10].Valor, QStringLiteral("70,00"));
}

}   // namespace

// Carla stands between the other two on purpose: skipping her must not break the pairing of Ana
// and Bruno on one page of the batch.
TEST_F(TEmissaoRecibosTest, TresMarcadasUmaSemTabela)
{
    TOpcoesRecibo completa;
    completa.Completa = true;
    const auto r = Emitir(Linhas({CPF_A, CPF_C, CPF_B}), completa);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // One question covers the whole run: the warning about missing tables and the request to go
    // on, joined by a line break.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0],
              TEmissaoRecibos::MENSAGEM_SEM_TABELA + u'\n' + TEmissaoRecibos::PERGUNTA_PROSSEGUIR);
    EXPECT_EQ(r.Valor().Arquivos, (QStringList{Recibo(CPF_A), Recibo(CPF_B)}));
    CapturarPaginaPdf(Recibo(CPF_A), QStringLiteral("PdfReciboHonorarioCompleto"));
    EXPECT_TRUE(Recibo(CPF_A).endsWith(QStringLiteral("/") + CPF_A
                                       + QStringLiteral("/2025/PDFs/"
                                                        "rec_honorario_2025_52998224725.PDF")));
    EXPECT_FALSE(QFile::exists(Recibo(CPF_C)));
    EXPECT_EQ(r.Valor().Lote, TEmissaoRecibos::CaminhoLote(ex));
    EXPECT_TRUE(r.Valor().Lote.endsWith(QStringLiteral("RelatoriosCartas/"
                                                       "rec_honorario_2025_LOTE.PDF")));
    // Both fee records recomputed (the annual fee: 89 raised to the minimum 150).
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 2);
    EXPECT_EQ(Ler(QStringLiteral("SELECT h.Valor FROM Honorario h JOIN Contribuinte c ON "
                                 "c.ContribuinteId = h.ContribuinteId WHERE c.Cpf = ?"),
                  {CPF_A})
                  .toDouble(),
              150.0);

    // One-copy receipts paired on one two-copy page.
    EXPECT_EQ(Paginas(r.Valor().Lote), 1);
    const QString lote = Texto(r.Valor().Lote);
    EXPECT_TRUE(lote.contains(QStringLiteral("ANA DE TESTE")));
    EXPECT_TRUE(lote.contains(QStringLiteral("BRUNO SEM DECLARACAO")));
    // Bruno has no declaration, yet his receipt is complete enough to carry his CPF, here with
    // punctuation. Ana's own receipt is checked further down with bare digits, as SetUp stored
    // them in her declaration.
    EXPECT_TRUE(lote.contains(QStringLiteral("CPF Nº 111.444.777-35")));
    EXPECT_EQ(lote.count(QStringLiteral("RECIBO DE HONORÁRIOS")), 2);

    const QString a = Texto(Recibo(CPF_A));
    EXPECT_EQ(Paginas(Recibo(CPF_A)), 1);
    // The expected texts are UTF-8 bytes with accents, so they are converted explicitly; on
    // failure the message names the one that is missing.
    for (const char* t :
         {"RECIBO DE HONORÁRIOS", "ESCRITORIO CONTABIL LTDA", "ELABORAÇÃO DECLARAÇÃO FÍSICA 2025",
          "CPF Nº 52998224725", "RUA DAS FLORES, 10 -", "Descrição dos Serviços",
          "Fontes Pagadoras", "Valor Mínimo (Declaração)", "150,00", "Recebemos:"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(t))) << t;
}

TEST_F(TEmissaoRecibosTest, ValoresDoReciboNoPdf)
{
    // The first run exists to create the fee record, because the update of the hours needs a row
    // to change. The later runs recompute the fee but keep the hours typed into the record.
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), {}).Ok());
    Executar(QStringLiteral("UPDATE Honorario SET QtdeHoras = 2"));
    TOpcoesRecibo o;
    o.Completa = true;
    // Traced: 89 for the items plus 2 hours at 50 gives 189,00, already above the minimum of 150.
    // Withholding 1,5 % is 2,835, cut to 2,83, which leaves 186,17.
    auto r = Emitir(Linhas({CPF_A}), o);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    QString t = Texto(Recibo(CPF_A));
    for (const char* v : {"189,00", "2,83", "186,17", "100,00", "Valor por hora"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;

    TParametros p(ex);
    // The settings are read back before one of them changes, so saving keeps the office name and
    // the withholding rate that the next receipts still need.
    ASSERT_TRUE(p.Atualizar().Ok());
    p.FEscritorio.FControlarMinimo = QStringLiteral("Não");
    ASSERT_TRUE(p.Salvar().Ok());
    // Without the floor the minimum is added: 89 + 150 + 100 = 339,00. The withholding of 5,085 is
    // cut to 5,08 and the net is 333,92.
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), o).Ok());
    t = Texto(Recibo(CPF_A));
    for (const char* v : {"339,00", "5,08", "333,92"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;

    // The registry's fixed fee first, no discount.
    Executar(QStringLiteral("UPDATE Contribuinte SET ValorFixo = 400"));
    // A discount of 10 % on 400 would be 40,00. The receipt must show 0,00 instead, then 1,5 % of
    // 400 withheld (6,00) and 394,00 net.
    Executar(QStringLiteral("UPDATE Honorario SET PorcentagemDesconto = 10"));
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), o).Ok());
    t = Texto(Recibo(CPF_A));
    for (const char* v : {"400,00", "0,00", "6,00", "394,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;
}

// Each run here ends before issuing, so the checks at the end apply to all of them: no fee record,
// no receipt of Ana and no batch file.
TEST_F(TEmissaoRecibosTest, SoLinhasSemTabelaOuNenhumaMarcada)
{
    auto r = Emitir(Linhas({CPF_C}), {});
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), TEmissaoRecibos::MENSAGEM_SEM_TABELA);
    // With no row left to issue there is nothing to ask, so the message comes back as an error at
    // once.
    EXPECT_TRUE(perguntas.isEmpty());
    QList<TLinhaEmissao> nenhuma = Linhas({CPF_A});
    // The row has a table and a declaration; clearing its mark is the one reason for the refusal.
    nenhuma[0].Marcada = false;
    r = Emitir(nenhuma, {});
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), TEmissaoRecibos::MENSAGEM_SELECIONE);
    // Declined question, and payment data asked for with no type ticked.
    r = Emitir(Linhas({CPF_A, CPF_C}), {}, false);
    // Giving up is not an error: the result is Ok and the flag tells the caller that nothing was
    // issued.
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.Valor().Desistiu);
    TOpcoesRecibo o;
    o.ExibirNoRecibo = true;
    r = Emitir(Linhas({CPF_A}), o);
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Erro(), TEmissaoRecibos::MENSAGEM_TIPO_PAGTO);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Honorario")), 0);
    EXPECT_FALSE(QFile::exists(Recibo(CPF_A)));
    EXPECT_FALSE(QFile::exists(TEmissaoRecibos::CaminhoLote(ex)));
}

TEST_F(TEmissaoRecibosTest, PaginasDoLoteEDoProprioArquivo)
{
    // Attaches table 4 to Carla as well, so that all three can be priced. The rows are written by
    // hand for the same reason, on an emptied list.
    Executar(QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 4"));
    // "1 via" x 3: a two-copy page (1, 2) and a one-copy page (3).
    auto r = Emitir(Linhas({CPF_A, CPF_B, CPF_C}).mid(0, 0)
                        << TLinhaEmissao{CPF_A, {}, QStringLiteral("Tabela A"), true}
                        << TLinhaEmissao{CPF_B, {}, QStringLiteral("Tabela A"), true}
                        << TLinhaEmissao{CPF_C, {}, QStringLiteral("Tabela A"), true},
                    {});
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    const QString lote = r.Valor().Lote;
    // Receipts are paired in the order of the rows: three of them fill two pages, with Carla alone
    // on the second.
    ASSERT_EQ(Paginas(lote), 2);
    const QString p1 = Texto(lote, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("ANA DE TESTE")));
    EXPECT_TRUE(p1.contains(QStringLiteral("BRUNO SEM DECLARACAO")));
    const QString p2 = Texto(lote, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("CARLA SEM TABELA")));
    EXPECT_EQ(p2.count(QStringLiteral("RECIBO DE HONORÁRIOS")), 1);

    // "2 vias": the own file is one two-copy page, the batch one page per receipt.
    TOpcoesRecibo o;
    o.DuasVias = true;
    r = Emitir(Linhas({CPF_A, CPF_B}), o);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(Paginas(Recibo(CPF_A)), 1);
    // Both copies sit on the same page, so the name is found twice in a one-page file.
    EXPECT_EQ(Texto(Recibo(CPF_A)).count(QStringLiteral("ANA DE TESTE")), 2);
    EXPECT_EQ(Paginas(r.Valor().Lote), 2);

    // "2 vias" shown with the payment data: two equal one-copy pages.
    Pix();
    o.ExibirNoRecibo = true;
    o.TiposPagto = {QStringLiteral("(Pix) PIX ESC")};
    r = Emitir(Linhas({CPF_A, CPF_B}), o);
    ASSERT_TRUE(r.Ok());
    // The payment data takes up the room of the second copy, so the file grows from one page to
    // two. Comparing their texts proves that the copies match.
    ASSERT_EQ(Paginas(Recibo(CPF_A)), 2);
    EXPECT_EQ(Texto(Recibo(CPF_A), 1), Texto(Recibo(CPF_A), 2));
    EXPECT_TRUE(Texto(Recibo(CPF_A), 1).contains(QStringLiteral("Chave Pix: 12345678909")));
    // Two taxpayers with two one-copy pages each make four.
    EXPECT_EQ(Paginas(r.Valor().Lote), 4);

    // A damaged office logo: the receipts go out without it, one warning for the run.
    raiz.CriarArquivo(QStringLiteral("logo.jpg"), QByteArray("\xFF\xD8\xFF\xE0 cortado"));
    TParametros par(ex);
    ASSERT_TRUE(par.Atualizar().Ok());
    par.FEscritorio.FArquivoLogo = raiz.Em(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(par.Salvar().Ok());
    r = Emitir(Linhas({CPF_A, CPF_B}), {});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().Arquivos.size(), 2);
    // Two receipts were issued with the same broken logo, and the warning still appears once.
    ASSERT_EQ(r.Valor().Avisos.size(), 1);
    EXPECT_TRUE(r.Valor().Avisos[0].contains(QStringLiteral("logotipo")));

    // One taxpayer: no batch, and an old batch does not stay as if it were this run's.
    r = Emitir(Linhas({CPF_B}), {});
    ASSERT_TRUE(r.Ok());
    // The run before this one issued two receipts and left a batch file. An empty path alone would
    // not show that the old file was removed, so the disk is checked too.
    EXPECT_TRUE(r.Valor().Lote.isEmpty());
    EXPECT_FALSE(QFile::exists(TEmissaoRecibos::CaminhoLote(ex)));
}

TEST_F(TEmissaoRecibosTest, CancelarGuardaOReciboQueAguardava)
{
    // The limit is reached with the first row, so Bruno is never issued. Ana's receipt was waiting
    // for a partner on the batch page and must still be written to her own file.
    TProgressoCancela cancela(1);
    TEmissaoRecibos e(ex, decisoes, {}, std::make_shared<TSemSimulacao>());
    QList<TLinhaEmissao> l = Linhas({CPF_A, CPF_B});
    auto r = e.Emitir(l, {}, cancela);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().Arquivos, QStringList{Recibo(CPF_A)});
    EXPECT_TRUE(r.Valor().Lote.isEmpty());

    // A new counter is needed because the first one is already past its limit. At 3, the cancel
    // comes with the last row: the three receipts exist, and the batch holds the pair plus the one
    // that was waiting.
    TProgressoCancela depoisDeTres(3);
    Executar(QStringLiteral("UPDATE Contribuinte SET IdTABELAPRECO = 4"));
    l << TLinhaEmissao{CPF_C, {}, QStringLiteral("Tabela A"), true};
    r = e.Emitir(l, {}, depoisDeTres);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Valor().Arquivos.size(), 3);
    EXPECT_EQ(Paginas(r.Valor().Lote), 2);
}

TEST_F(TEmissaoRecibosTest, QrCodePixLidoPorUmLeitor)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg ausente";
    // The name is stored with capitals and requested below in lower case, so the payment type must
    // be found without regard to case. The receipt prints it as requested.
    Pix(QStringLiteral("Pix Escritório"));
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), {}).Ok());
    // The fixed value needs an existing fee record, which the run above created. 333,33 tells
    // cutting from rounding: 1,5 % is 4,99995, so rounding would give 5,00 and a net of 328,33
    // instead of 328,34.
    Executar(QStringLiteral("UPDATE Honorario SET ValorFixo = 333.33"));
    TOpcoesRecibo o;
    o.ExibirNoRecibo = true;
    o.TiposPagto = {QStringLiteral("(Pix) pix escritório")};
    const auto r = Emitir(Linhas({CPF_A}), o);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor().Avisos.isEmpty());
    const QString pdf = Recibo(CPF_A);
    const QString t = Texto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Chave Pix: 12345678909")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pague via PIX por meio do QR Code ao lado")));
    // 333,33 less 1,5 % withheld (4,99, cut to the cent).
    for (const char* v : {"333,33", "4,99", "328,34"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v;
    EXPECT_TRUE(t.contains(QStringLiteral("1.Tipo de pagamento: (Pix) pix escritório")));

    QTemporaryDir tmp;
    // With -singlefile the image is named p.png with no page number, so the next command can name
    // it in advance.
    Rodar(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, tmp.filePath(QStringLiteral("p"))});
    // The raw mode leaves out the symbol type that zbarimg would print before the content;
    // trimming removes the final line break.
    const QString lido =
        Rodar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                          tmp.filePath(QStringLiteral("p.png"))});
    EXPECT_EQ(lido.trimmed(), PAYLOAD_ESPERADO);
    // The checksum covers the text up to and including its own id and length, 6304, so exactly the
    // last four characters are left out.
    EXPECT_EQ(CRC16CCITTHex(PAYLOAD_ESPERADO.chopped(4)), QStringLiteral("328E"));
    EXPECT_TRUE(PAYLOAD_ESPERADO.contains(QStringLiteral("5406328.34")));
}

// A discount above the total is refused with the field named and the receipt stays as it was;
// a discount that leaves a net of 0,00 prints the totals and no code.
TEST_F(TEmissaoRecibosTest, DescontoAcimaDoTotalELiquidoZero)
{
    Pix(QStringLiteral("Pix Escritório"));
    TOpcoesRecibo o;
    o.ExibirNoRecibo = true;
    o.TiposPagto = {QStringLiteral("(Pix) pix escritório")};
    // This run creates the fee record that the updates below change and the receipt that the
    // refused run must leave alone.
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), o).Ok());
    const QString pdf = Recibo(CPF_A);

    const QByteArray anterior = Bytes(pdf);
    // The fixed value is cleared so that the total is the minimum, 150,00, and the discount
    // exceeds it. The comparison of bytes below shows that the refusal comes before the file is
    // touched.
    Executar(QStringLiteral("UPDATE Honorario SET ValorFixo = 0, ValorDesconto = 99999"));
    const auto recusado = Emitir(Linhas({CPF_A}), o);
    ASSERT_FALSE(recusado.Ok());
    EXPECT_EQ(recusado.Erro(), TEmissaoRecibos::MENSAGEM_ERRO_PDF
                                   + QStringLiteral("\r\nRecibo de ANA DE TESTE: Desconto (R$): o "
                                                    "valor 99.999,00 é maior que o total do "
                                                    "recibo, 150,00."));
    EXPECT_EQ(Bytes(pdf), anterior);

    // Net 0,00 (150,00 less 147,75 and 1,5 % of 150,00): the lines without a code and one
    // warning; the totals as printed.
    Executar(QStringLiteral("UPDATE Honorario SET ValorDesconto = 147.75"));
    const auto z = Emitir(Linhas({CPF_A}), o);
    ASSERT_TRUE(z.Ok()) << z.Erro().toStdString();
    ASSERT_EQ(z.Valor().Avisos.size(), 1);
    const QString tz = Texto(pdf);
    EXPECT_TRUE(tz.contains(QStringLiteral("Chave Pix: 12345678909")));
    EXPECT_FALSE(tz.contains(QStringLiteral("Pague via PIX")));
    // The labels of the four totals, then their values in the same order.
    EXPECT_TRUE(tz.contains(QStringLiteral("Total\nDesconto\nIRF\nTotal\n"))) << tz.toStdString();
    EXPECT_TRUE(tz.contains(QStringLiteral("150,00\n147,75\n2,25\n0,00\n"))) << tz.toStdString();
}

// The image has one pixel per module, which is why pixel positions can be read as module
// positions. A QR code of version v has 17 + 4v modules a side: 41 for version 6 and 45 for
// version 7.
TEST_F(TEmissaoRecibosTest, QrCodeCasaComOPayloadModuloAModulo)
{
    const auto qr = TQrCodePix::Gerar(PAYLOAD_ESPERADO);
    ASSERT_TRUE(qr.Ok());
    const QImage& img = qr.Valor();
    // Level M with the modes chosen per segment: version 6 (41 modules; 8-bit alone would need
    // version 7), with the quiet zone of 4.
    EXPECT_EQ(img.width(), 41 + 8);
    EXPECT_EQ(img.width(), img.height());
    // Rows 0 and 3 are the outer and inner edges of the top quiet zone, which must stay white
    // across the full width. The symbol itself starts at 4.
    for (int i = 0; i < img.width(); ++i) {
        EXPECT_EQ(qGray(img.pixel(i, 0)), 255);
        EXPECT_EQ(qGray(img.pixel(i, 3)), 255);
    }
    // The finder pattern's corner.
    EXPECT_EQ(qGray(img.pixel(4, 4)), 0);
    // An empty payload is an error and not an empty image.
    EXPECT_FALSE(TQrCodePix::Gerar(QString()).Ok());
}

TEST_F(TEmissaoRecibosTest, GravacaoQueFalhaMantemOArquivoAnterior)
{
    ASSERT_TRUE(Emitir(Linhas({CPF_A}), {}).Ok());
    const QString pdf = Recibo(CPF_A);
    // A folder where the file should be: the receipt cannot be written.
    const QString b = Recibo(CPF_B);
    // The folder takes the very name of Bruno's PDF. Ana's receipt can still be written, yet the
    // run as a whole fails and leaves no batch.
    QDir().mkpath(b);
    auto r = Emitir(Linhas({CPF_A, CPF_B}), {});
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(TEmissaoRecibos::MENSAGEM_NAO_GERADO + u' '))
        << r.Erro().toStdString();
    EXPECT_FALSE(QFile::exists(TEmissaoRecibos::CaminhoLote(ex)));
    // Removed so that the obstacle does not outlive this part of the test.
    QDir().rmdir(b);

    // A read-only folder keeps the older file byte for byte.
    const QByteArray antes = Bytes(pdf);
    // Five hours raise the fee from 150,00 to 339,00, so a receipt written now would differ from
    // the old one. Without this change, equal bytes would prove nothing.
    Executar(QStringLiteral("UPDATE Honorario SET QtdeHoras = 5"));
    const QString pasta = QFileInfo(pdf).absolutePath();
    // Taking the write permission from the folder, not from the file, also stops the creation of a
    // new file beside the old one.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    r = Emitir(Linhas({CPF_A}), {});
    // Restored before the first check, so that a failure or a skip cannot leave a folder that the
    // cleanup is unable to delete.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner);
    // A user with administrator rights writes in spite of the permissions. The failure cannot be
    // provoked then, so the test is skipped.
    if (r.Ok())
        GTEST_SKIP() << "a pasta continua gravável (root)";
    EXPECT_TRUE(r.Erro().startsWith(TEmissaoRecibos::MENSAGEM_NAO_GERADO));
    EXPECT_EQ(Bytes(pdf), antes);
}
