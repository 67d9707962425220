// Payment types: the document, phone and key checks, the duplicate rules against stored types,
// the deletion rule, and the bank list from the shipped list and the office's bancos.txt.

#include "BaseFaturamento.h"

#include <billing/pagamentos/BancosEmbutidos.h>
#include <billing/pagamentos/TBancos.h>
#include <billing/pagamentos/TTiposPagtoDAO.h>
#include <platform/Cp1252.h>

#include <QFile>

namespace {

using D = TTiposPagtoDAO;
// Text the caller passes as the first combo item. It has the same "id - text" shape as the stored
// types, and its 0 cannot clash with one of them, since saved ids are above 0.
const QString SEM_TIPO = QStringLiteral("0 - Sem tipo de pagamento informado");

TEST(TTiposPagtoChecagens, Documentos)
{
    struct Caso
    {
        const char* texto;
        bool valido;
    };
    // Punctuation is optional, but 11 or 14 digits must remain and the last two must be the check
    // digits. For 529982247 the weighted sums are 295 and 347, with remainders 9 and 6 by 11,
    // which give 2 and 5; so 25 passes and 26 fails. Repeated digits such as 111.111.111-11 and
    // the row of zeros satisfy this arithmetic and have to be refused by a rule of their own. A
    // letter does not count as a digit.
    const Caso casos[] = {
        {"529.982.247-25", true},      {"52998224725", true},     {"11.222.333/0001-81", true},
        {"11222333000181", true},      {"111.111.111-11", false}, {"529.982.247-26", false},
        {"11.222.333/0001-82", false}, {"5299822472", false},     {"1122233300018", false},
        {"00000000000000", false},     {"5299822472a", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(D::ValidarCPFCNPJ(QString::fromLatin1(c.texto)), c.valido);
    }
}

TEST(TTiposPagtoChecagens, CelularChaveAleatoriaEmail)
{
    // A mobile number is +55 followed by eleven digits. The refused ones are a digit short, start
    // with another country code, or have a space in place of a digit; that last one is as long as
    // the valid number, so counting characters would not be enough.
    EXPECT_TRUE(D::ValidarNumeroCelular(QStringLiteral("+5511987654321")));
    EXPECT_FALSE(D::ValidarNumeroCelular(QStringLiteral("+551198765432")));
    EXPECT_FALSE(D::ValidarNumeroCelular(QStringLiteral("+50912345678")));
    EXPECT_FALSE(D::ValidarNumeroCelular(QStringLiteral("+55 1198765432")));

    // A random key has 36 characters: hexadecimal groups of 8, 4, 4, 4 and 12 joined by hyphens,
    // in either case. The variants below break one rule at a time: length, a character outside the
    // hexadecimal set, a missing hyphen.
    const QString uuid = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    EXPECT_TRUE(D::ValidarNumeroPIX(uuid));
    EXPECT_TRUE(D::ValidarNumeroPIX(uuid.toUpper()));
    EXPECT_FALSE(D::ValidarNumeroPIX(uuid.left(35)));
    EXPECT_FALSE(D::ValidarNumeroPIX(uuid + QStringLiteral("abcd")));
    EXPECT_FALSE(D::ValidarNumeroPIX(QStringLiteral("123e4567-e12b-12d1-a456-42665544000g")));
    EXPECT_FALSE(D::ValidarNumeroPIX(QStringLiteral("123e4567xe12b-12d1-a456-426655440000")));
    // In a regular expression "$" also matches just before a final line break, so the pattern has
    // to be tied to the very end of the text. The last e-mail check covers the same case.
    EXPECT_FALSE(D::ValidarNumeroPIX(uuid + QLatin1Char('\n')));

    EXPECT_TRUE(D::ValidarEmail(QStringLiteral("ana.teste@escritorio.com.br")));
    // The part after the @ needs a dot.
    EXPECT_FALSE(D::ValidarEmail(QStringLiteral("ana@escritorio")));
    EXPECT_FALSE(D::ValidarEmail(QStringLiteral("ana@escritorio.com\n")));
}

class TTiposPagtoDAOTest : public BaseFaturamento
{
protected:
    // Fills in the kind and the nickname; the tests set the other fields they need before saving.
    TTiposPagto Tipo(int tipo, const QString& apelido)
    {
        TTiposPagto t;
        t.FTipo = tipo;
        t.FApelido = apelido;
        return t;
    }
    // Inserir writes the new id into the copy held here, so callers have to go on with the
    // returned object; the one they passed in keeps its old id. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    TTiposPagto Gravado(TTiposPagto t)
    {
        const ResultadoSimples r = dao.Inserir(t);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        EXPECT_GT(t.FTipoPgId, 0);
        return t;
    }
    // ex belongs to the base class and is therefore built before dao takes it.
    TTiposPagtoDAO dao{ex};
};

TEST_F(TTiposPagtoDAOTest, GravaLeAlteraEListas)
{
    TTiposPagto pix = Tipo(1, QStringLiteral("Nubank"));
    pix.FTipoChave = 3;
    pix.FChavePix = QStringLiteral("529.982.247-25");
    pix.FNomeResp = QStringLiteral("ESCRITORIO CONTABIL LTDA");
    pix.FMunicipio = QStringLiteral("SAO PAULO");
    pix.FCodigoPais = QStringLiteral("+55");
    pix.FPais = 0;
    pix = Gravado(pix);
    const TTiposPagto dinheiro = Gravado(Tipo(5, QStringLiteral("Caixa")));

    TTiposPagto lido = dao.GetRegistroPagto(pix.FTipoPgId);
    EXPECT_EQ(lido.FChavePix, pix.FChavePix);
    EXPECT_EQ(lido.FTipoChave, 3);
    EXPECT_EQ(lido.FMunicipio, pix.FMunicipio);
    lido.FApelido = QStringLiteral("Nubank PJ");
    ASSERT_TRUE(dao.Alterar(lido).Ok());
    EXPECT_EQ(dao.GetRegistroPagto(pix.FTipoPgId).FApelido, QStringLiteral("Nubank PJ"));
    // An id without a row gives an empty record and not an error, so a caller has to look at the
    // fields. Alterar, on the other hand, fails when its id matches no row.
    EXPECT_TRUE(dao.GetRegistroPagto(999).FApelido.isEmpty());
    TTiposPagto fantasma = lido;
    fantasma.FTipoPgId = 999;
    EXPECT_FALSE(dao.Alterar(fantasma).Ok());

    // Each stored type becomes "id - (kind) nickname", after the item passed in. The id at the
    // front lets the chosen text be traced back to its row.
    const Resultado<QStringList> itens = dao.PreencheCombobox(SEM_TIPO);
    ASSERT_TRUE(itens.Ok());
    EXPECT_EQ(itens.Valor(),
              (QStringList{
                  SEM_TIPO, QString::number(pix.FTipoPgId) + QStringLiteral(" - (Pix) Nubank PJ"),
                  QString::number(dinheiro.FTipoPgId) + QStringLiteral(" - (Dinheiro) Caixa")}));
    const auto check = dao.PreencheCheckCombobox();
    ASSERT_TRUE(check.Ok());
    ASSERT_EQ(check.Valor().size(), 2u);
    // Here the text has no id; the second part of the pair is the name of the kind alone.
    EXPECT_EQ(check.Valor()[0].first, QStringLiteral("(Pix) Nubank PJ"));
    EXPECT_EQ(check.Valor()[0].second, QStringLiteral("Pix"));
    EXPECT_EQ(dao.ListaInformacaoTipPagto(QStringLiteral("Apelido"), QStringLiteral("Caixa")),
              QString::number(dinheiro.FTipoPgId) + QStringLiteral(" - Caixa"));
    // A column name cannot be bound as an SQL parameter, so it has to be checked before it goes
    // into the statement. This one would make the condition true for all rows; the answer must be
    // empty.
    EXPECT_TRUE(
        dao.ListaInformacaoTipPagto(QStringLiteral("1=1 OR Apelido"), QStringLiteral("Caixa"))
            .isEmpty());
}

// In these checks Valor() is false when the value is already taken. The id argument leaves out the
// type being edited, and 0 leaves out none, as for a new type.
TEST_F(TTiposPagtoDAOTest, Duplicados)
{
    TTiposPagto pix = Tipo(1, QStringLiteral("PIX ITAU"));
    pix.FTipoChave = 3;
    pix.FChavePix = QStringLiteral("529.982.247-25");
    pix = Gravado(pix);
    TTiposPagto cnpj = Tipo(1, QStringLiteral("PIX CNPJ"));
    cnpj.FTipoChave = 3;
    cnpj.FChavePix = QStringLiteral("11.222.333/0001-81");
    cnpj = Gravado(cnpj);
    TTiposPagto conta = Tipo(6, QStringLiteral("Conta BB"));
    conta.FConta = QStringLiteral("12345");
    conta.FTipoConta = 1;
    conta.FBanco = QStringLiteral("11");
    conta = Gravado(conta);

    EXPECT_FALSE(dao.ValidaApelido(QStringLiteral("Pix Itau"), 0).Valor());
    EXPECT_TRUE(dao.ValidaApelido(QStringLiteral("Pix Itau"), pix.FTipoPgId).Valor());
    EXPECT_TRUE(dao.ValidaApelido(QStringLiteral("Pix Bradesco"), 0).Valor());

    // For key kind 3, a document, the digits are compared: the stored 529.982.247-25 and the typed
    // 52998224725 are the same key.
    EXPECT_FALSE(dao.ValidaPix(QStringLiteral("52998224725"), 0, 3).Valor());
    EXPECT_TRUE(dao.ValidaPix(QStringLiteral("52998224725"), pix.FTipoPgId, 3).Valor());
    EXPECT_FALSE(dao.ValidaPix(QStringLiteral("11222333000181"), 0, 3).Valor());
    EXPECT_TRUE(dao.ValidaPix(QStringLiteral("12345678909"), 0, 3).Valor());
    // A random or e-mail key is compared as typed, only trimmed.
    EXPECT_TRUE(dao.ValidaPix(QStringLiteral("52998224725"), 0, 1).Valor());
    // Trimmed, this equals the stored text including its punctuation. The stored key is of kind 3
    // and the one checked of kind 4, so a different kind does not make the key free.
    EXPECT_FALSE(dao.ValidaPix(QStringLiteral(" 529.982.247-25 "), 0, 4).Valor());

    // Another bank changes nothing: account and kind decide.
    EXPECT_FALSE(dao.ValidaConta(1, QStringLiteral("12345"), 0).Valor());
    EXPECT_TRUE(dao.ValidaConta(2, QStringLiteral("12345"), 0).Valor());
    EXPECT_TRUE(dao.ValidaConta(1, QStringLiteral("12345"), conta.FTipoPgId).Valor());
    // Kind 6 is already stored, by the account above, while no stored type has kind 2.
    EXPECT_FALSE(dao.ValidaTipo(6, 0).Valor());
    EXPECT_TRUE(dao.ValidaTipo(2, 0).Valor());
}

// A search that cannot run must come back as an error and not as a plain false, which would read
// as a duplicate. Dropping the table makes the three searches fail, and the database's message
// names the missing table.
TEST_F(TTiposPagtoDAOTest, BuscaQueFalhaReprovaComOTextoDoBanco)
{
    Executar(QStringLiteral("DROP TABLE TiposPagto"));
    // The three calls run before the first check, since the list is built whole, and it lives
    // until the loop ends.
    for (const Resultado<bool>& r :
         {dao.ValidaApelido(QStringLiteral("X"), 0), dao.ValidaConta(1, QStringLiteral("1"), 0),
          dao.ValidaPix(QStringLiteral("1"), 0, 3)}) {
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("TiposPagto"))) << r.Erro().toStdString();
    }
}

TEST_F(TTiposPagtoDAOTest, TipoUsadoPorHonorarioNaoSeExclui)
{
    const TTiposPagto usado = Gravado(Tipo(2, QStringLiteral("Boleto")));
    const TTiposPagto livre = Gravado(Tipo(5, QStringLiteral("Dinheiro")));
    const int contribuinte = Contribuinte(QStringLiteral("52998224725"), QStringLiteral("Ana"));
    // The fee row points to the type through TipoPagto; that reference alone is what blocks the
    // deletion.
    Executar(QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, Nome, "
                            "Valor, AnoBase, TipoPagto) VALUES ('2025-01-01', '1899-12-30', 0, "
                            "?, 'Ana', 10, '2024', ?)"),
             {contribuinte, usado.FTipoPgId});
    EXPECT_FALSE(dao.ValidarExclusao(usado.FTipoPgId).Valor());
    EXPECT_TRUE(dao.ValidarExclusao(livre.FTipoPgId).Valor());
    ASSERT_TRUE(dao.Excluir(livre).Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposPagto")), 1);
}

class TBancosTest : public BaseFaturamento
{
protected:
    // Joins code and name so that one comparison covers both. The id is the position in the bank
    // list counted from 1.
    QString Banco(int id)
    {
        return Ler(QStringLiteral("SELECT Codigo || '|' || Nome FROM Bancos WHERE id = ?"), {id})
            .toString();
    }
};

TEST_F(TBancosTest, ListaEmbutidaPelaPosicao)
{
    const QStringList& l = BancosEmbutidos();
    ASSERT_EQ(l.size(), 258);
    // Positions count because the stored ids follow them: index 135 here is id 136 in the table.
    // The code cannot serve as a key, since 237 stands at both 41 and 193. Inserting or reordering
    // lines would shift the ids.
    EXPECT_EQ(l.at(0), QStringLiteral("654 Banco A.J.Renner S.A."));
    EXPECT_EQ(l.at(10), QStringLiteral("001 Banco do Brasil S.A."));
    EXPECT_EQ(l.at(16), QStringLiteral("033 Banco Santander (Brasil) S.A."));
    EXPECT_EQ(l.at(41), QStringLiteral("237 Banco Bradesco S.A."));
    EXPECT_EQ(l.at(48), QStringLiteral("104 Caixa Econômica Federal"));
    EXPECT_EQ(l.at(84), QStringLiteral("341 Itaú Unibanco S.A."));
    EXPECT_EQ(l.at(135), QStringLiteral("000 Selecionar"));
    EXPECT_EQ(l.at(193), QStringLiteral("237 Next"));
    EXPECT_EQ(l.at(196), QStringLiteral("260 NU Pagamentos S.A. – Nubank"));
    EXPECT_EQ(l.at(257), QStringLiteral("396 Hub Pagamentos S.A"));
    for (const QString& linha : l) {
        SCOPED_TRACE(linha.toStdString());
        // Three digits, a space and a name: the shape of a line in the bank file.
        EXPECT_TRUE(linha.at(0).isDigit() && linha.at(1).isDigit() && linha.at(2).isDigit());
        EXPECT_EQ(linha.at(3), QLatin1Char(' '));
        EXPECT_FALSE(linha.mid(4).trimmed().isEmpty());
        // The file is written in code page 1252, so each line has to survive the trip there and
        // back without loss.
        EXPECT_EQ(DecodificarCp1252(CodificarCp1252(linha)), linha);
    }
}

TEST_F(TBancosTest, TabelaVaziaArquivoEDeNovo)
{
    // The year model on another exercise: the file is the given exercise's.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    const QString arquivo = TBancos(ex).CaminhoArquivo();
    EXPECT_EQ(arquivo, raiz.Em(QStringLiteral("2025/Dados/bancos.txt")));
    TTiposPagtoDAO dao(ex);
    ASSERT_TRUE(dao.GerarArquivoBancos().Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Bancos")), 258);
    // With the count also 258, a highest id of 258 means that the ids run from 1 without gaps.
    EXPECT_EQ(Contar(QStringLiteral("SELECT MAX(id) FROM Bancos")), 258);
    // Names are stored in capitals and without accents, so "Caixa Econômica Federal" becomes
    // "CAIXA ECONOMICA FEDERAL", while the dash in the Nubank line stays. The "Selecionar" entry
    // keeps its case.
    EXPECT_EQ(Banco(1), QStringLiteral("654|BANCO A.J.RENNER S.A."));
    EXPECT_EQ(Banco(136), QStringLiteral("000|Selecionar"));
    EXPECT_EQ(Banco(42), QStringLiteral("237|BANCO BRADESCO S.A."));
    EXPECT_EQ(Banco(194), QStringLiteral("237|NEXT"));
    EXPECT_EQ(Banco(197), QStringLiteral("260|NU PAGAMENTOS S.A. – NUBANK"));
    EXPECT_EQ(Banco(49), QStringLiteral("104|CAIXA ECONOMICA FEDERAL"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT MAX(LENGTH(Nome)) FROM Bancos")), 50);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Equal counts show that no line ends in a bare line feed and that the last line is terminated
    // too.
    EXPECT_EQ(bytes.count("\r\n"), 258);
    EXPECT_EQ(bytes.count('\n'), 258);
    // The dash is the single byte 0x96 in code page 1252; in UTF-8 it would take three bytes.
    EXPECT_TRUE(bytes.contains(QByteArray("260 NU Pagamentos S.A. \x96 Nubank\r\n")));
    EXPECT_TRUE(bytes.startsWith("654 Banco A.J.Renner S.A.\r\n"));

    // A second run neither adds rows nor changes a byte of the file.
    ASSERT_TRUE(dao.GerarArquivoBancos().Ok());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Bancos")), 258);
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), bytes);
}

TEST_F(TBancosTest, LinhasDoEscritorio)
{
    TTiposPagtoDAO dao(ex);
    // The first run creates the file and fills the table, so the lines appended next are the
    // office's own and their ids go on from 258.
    ASSERT_TRUE(dao.GerarArquivoBancos().Ok());
    QFile f(TBancos(ex).CaminhoArquivo());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Six lines that yield three rows: the two lines for 12 give a single row, ABC is not a
    // numeric code, and 777 has no name. Short codes are padded, so 45 becomes 045. The literal is
    // split after \xe9 because a hexadecimal escape takes in all the hexadecimal digits that
    // follow, and the "d" of "dito" is one.
    f.write("999 BANCO TESTE\r\n12 X\r\n 12 X\r\nABC BANCO\r\n777 \r\n 45 Cr\xe9"
            "dito Sul\r\n");
    f.close();
    ASSERT_TRUE(dao.GerarArquivoBancos().Ok());
    EXPECT_EQ(Banco(259), QStringLiteral("999|BANCO TESTE"));
    EXPECT_EQ(Banco(260), QStringLiteral("012|X"));
    EXPECT_EQ(Banco(261), QStringLiteral("045|CREDITO SUL"));
    // The 258 shipped banks plus the three accepted lines.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Bancos")), 261);
}

TEST_F(TBancosTest, SaltoParaMilEmTabelaVazia)
{
    QStringList linhas;
    // Codes are padded to three digits, as in "007 BANCO 7". With 137 lines there is one at the
    // jump and one after it.
    for (int i = 1; i <= 137; ++i)
        linhas << QStringLiteral("%1 BANCO %2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    TBancos bancos(ex);
    const QString arquivo = raiz.Em(QStringLiteral("outros.txt"));
    ASSERT_TRUE(bancos.GravarBancos(arquivo, linhas).Ok());
    ASSERT_TRUE(bancos.LerArquivoBancos(arquivo).Ok());
    EXPECT_EQ(Banco(135), QStringLiteral("135|BANCO 135"));
    EXPECT_EQ(Banco(1000), QStringLiteral("136|BANCO 136"));
    EXPECT_EQ(Banco(1001), QStringLiteral("137|BANCO 137"));
}

TEST_F(TBancosTest, ErroDeLeitura)
{
    TBancos bancos(ex);
    const ResultadoSimples r = bancos.LerArquivoBancos(raiz.Em(QStringLiteral("nada.txt")));
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(
        r.Erro().startsWith(QStringLiteral("Ocorreu um erro ao ler o arquivo de bancos: ")));
    // The message has to be longer than its fixed beginning, so that the cause of the failure
    // follows it.
    EXPECT_GT(r.Erro().size(), TBancos::ERRO_LEITURA.size());
}

}   // namespace
