// Where a taxpayer's declaration lies in the tax program's folders: the receipt-less file, the
// receipt named by the index, the log lines of the mismatches, the previous exercise, and the
// change marker.

#include "BaseRegistro.h"

#include <registry/TContribuinte.h>

#include <declaration/arquivos/TIndiceDeclaracoes.h>

namespace {

class TContribuinteArquivoTest : public BaseRegistro
{
protected:
    // The index of the fake program: {cpf punctuated, receipt, rectifying}.
    void Indice(const QList<std::tuple<QString, QString, QString>>& entradas)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        for (const auto& [cpf, recibo, retificadora] : entradas)
            xml += "<item cpf=\"" + cpf.toUtf8() + "\" numReciboTransmitido=\"" + recibo.toUtf8()
                   + "\" declaracaoRetificadora=\"" + retificadora.toUtf8() + "\"/>";
        xml += "</declaracoes>";
        raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/iddeclaracoes.xml"), xml);
    }
    QString Declaracao(const QString& cpf, const QString& recibo,
                       const QString& programaRel = QStringLiteral("IRPF2025"),
                       const QByteArray& conteudo = "<DECLARACAO/>")
    {
        return raiz.CriarArquivo(programaRel + QStringLiteral("/aplicacao/Dados/") + cpf + u'/'
                                     + cpf + u'-' + recibo + QStringLiteral(".xml"),
                                 conteudo);
    }
};

TEST_F(TContribuinteArquivoTest, ArquivoSemReciboOuPeloReciboDoIndice)
{
    const QString cpf = QStringLiteral("52998224725");
    TContribuinte c(ex);
    // A CPF without a folder: empty and no log line.
    const int linhas0 = LinhasDeLog(QStringLiteral("|TContribuinte|CaminhoXMLDeclaracao|"));
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), QString());
    EXPECT_EQ(LinhasDeLog(QStringLiteral("|TContribuinte|CaminhoXMLDeclaracao|")), linhas0);

    // Folder with the receipt file; the index names that receipt.
    const QString transmitida = Declaracao(cpf, QStringLiteral("1234567890"));
    Indice(
        {{QStringLiteral("529.982.247-25"), QStringLiteral("1234567890"), QStringLiteral("0")}});
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), transmitida);
    EXPECT_TRUE(c.ExisteDeclaracao(cpf, true));

    // The index says another receipt: empty and one "não localizado" line.
    Indice(
        {{QStringLiteral("529.982.247-25"), QStringLiteral("0987654321"), QStringLiteral("0")}});
    const int naoLocalizado = LinhasDeLog(QStringLiteral("Recibo não localizado na pasta"));
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), QString());
    EXPECT_FALSE(c.ExisteDeclaracao(cpf, true));
    EXPECT_EQ(LinhasDeLog(QStringLiteral("Recibo não localizado na pasta")), naoLocalizado + 2);

    // No element in the index: empty and one "incompleto" line.
    Indice({});
    const int incompleto = LinhasDeLog(QStringLiteral("Recibo incompleto (no conteudo"));
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), QString());
    EXPECT_EQ(LinhasDeLog(QStringLiteral("Recibo incompleto (no conteudo")), incompleto + 1);

    // The receipt-less file wins whatever the index says.
    const QString usual = Declaracao(cpf, QStringLiteral("0000000000"));
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), usual);

    // Hostile CPFs build no path.
    EXPECT_EQ(c.CaminhoXMLDeclaracao(QStringLiteral("../52998224725"), true), QString());
    EXPECT_EQ(c.CaminhoXMLDeclaracao(QStringLiteral("5299822472"), true), QString());
}

TEST_F(TContribuinteArquivoTest, CpfComZeroProcuradoPontuadoEReciboPorPasta)
{
    const QString cpf = QStringLiteral("01234567890");
    const QString transmitida = Declaracao(cpf, QStringLiteral("1234567890"));
    Indice(
        {{QStringLiteral("012.345.678-90"), QStringLiteral("1234567890"), QStringLiteral("1")}});
    TContribuinte c(ex);
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), transmitida);
    const auto indice = TIndiceDeclaracoes::Ler(programa);
    ASSERT_TRUE(indice.Ok());
    EXPECT_EQ(c.NumeroRecibo(cpf, programa, &indice.Valor()), QStringLiteral("1234567890"));
    EXPECT_EQ(c.DiretorioPorNumeroRecibo(cpf, programa, &indice.Valor()), transmitida);
    EXPECT_EQ(c.NumeroRecibo(QStringLiteral("52998224725"), programa, &indice.Valor()), QString());
    EXPECT_EQ(TContribuinte::getTipoDeclaracao(ex, cpf), 1);
    EXPECT_EQ(TContribuinte::getTipoDeclaracao(ex, cpf, &indice.Valor()), 1);
    EXPECT_EQ(TContribuinte::getTipoDeclaracao(ex, QStringLiteral("52998224725")), 0);

    // A new taxpayer takes its declaration type from the index.
    c.FCpf = cpf;
    c.FNome = QStringLiteral("Zé");
    ASSERT_TRUE(c.AdicionarContribuinte(false).Ok());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT TipoDeclaracao FROM Contribuinte WHERE Cpf = ?"), {cpf}),
              QStringLiteral("1"));
}

TEST_F(TContribuinteArquivoTest, ExercicioAnteriorEPreparacao)
{
    const QString cpf = QStringLiteral("52998224725");
    const QString anterior = raiz.CriarPasta(QStringLiteral("IRPF2024"));
    GravarDiretorioIRPF(QStringLiteral("IRPF2024"), anterior);
    const QString antiga =
        Declaracao(cpf, QStringLiteral("0000000000"), QStringLiteral("IRPF2024"));
    TContribuinte c(ex);
    // Not the current year: the previous exercise's program.
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, false), antiga);
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true), QString());
    // The preparation grid finds the previous exercise's receipt-less file.
    EXPECT_EQ(c.CaminhoXMLDeclaracao(cpf, true, nullptr, true), antiga);
}

TEST_F(TContribuinteArquivoTest, MarcaDeAlteracaoDoArquivoDaDeclaracao)
{
    const QString cpf = QStringLiteral("52998224725");
    TContribuinte c(ex);
    EXPECT_TRUE(c.DeclaracaoAnoAtualAtualizada(cpf));   // no file
    const QString arquivo =
        Declaracao(cpf, QStringLiteral("0000000000"), QStringLiteral("IRPF2025"), QByteArray());
    Semear(cpf);
    EXPECT_TRUE(c.DeclaracaoAnoAtualAtualizada(cpf));   // empty file
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf + u'/' + cpf
                          + QStringLiteral("-0000000000.xml"),
                      "<DECLARACAO versao=\"1\"/>");
    EXPECT_TRUE(c.DeclaracaoAnoAtualAtualizada(cpf));
    ASSERT_TRUE(c.AtualizaHashXML(cpf).Ok());
    EXPECT_EQ(Um(EConexao::fdcFiscorCfg,
                 QStringLiteral("SELECT length(HashXML) FROM Contribuinte WHERE Cpf = ?"), {cpf}),
              QStringLiteral("40"));
    EXPECT_FALSE(c.DeclaracaoAnoAtualAtualizada(cpf));
    raiz.CriarArquivo(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf + u'/' + cpf
                          + QStringLiteral("-0000000000.xml"),
                      "<DECLARACAO versao=\"2\"/>");
    EXPECT_TRUE(c.DeclaracaoAnoAtualAtualizada(cpf));
    // Not in the registry: to be read.
    Declaracao(QStringLiteral("11144477735"), QStringLiteral("0000000000"));
    EXPECT_TRUE(c.DeclaracaoAnoAtualAtualizada(QStringLiteral("11144477735")));
    Q_UNUSED(arquivo);
}

}   // namespace
