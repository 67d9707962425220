// The upkeep of declarations without screens: the prior-year transfer on the tax programs'
// files (with the stand-in integrity tool), the choice of shared declarations and the status
// letters.

#include "AmbientePreparacao.h"

#include <common/IProgresso.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <data/Tdm.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <preparation/manutencao/TCartaSituacao.h>
#include <preparation/manutencao/TSelecaoArquivosXml.h>
#include <preparation/manutencao/TTransferenciaValores.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <pugixml.hpp>

namespace {

// Runs the prior-year transfer, the choice of shared declarations and the status letters on files
// and a database under a temporary root, then compares the resulting bytes, messages and stored
// statuses. The transfer tests go through Executar and look at the declaration, the kept copy and
// the integrity tool's traces; the letter tests replace the mail service with a function that
// records what it is given. Ler returns empty bytes for a file that cannot be opened, so a test
// that expects an empty file also has to check that it exists.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ManutencaoTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        // The base prepares the root and the settings that the next steps write to.
        AmbientePreparacao::SetUp();
        // The stand-in integrity tool records its arguments and writes the .CONF.
        raiz.CriarArquivo(QStringLiteral("2025/Fiscorv10.jar"), "PK\x03\x04");
        ConfiguracoesMaquina().Gravar(ChaveFerramentaIntegridade(), QStringLiteral("Java"),
                                      QStringLiteral(FISCOR_FERRAMENTA_FALSA));
        // The file is only named here; the tool creates it when it runs. A test can therefore take
        // its absence as proof that the tool was not called.
        registro = raiz.Em(QStringLiteral("argumentos.txt"));
        // The path travels through the environment because the tool is a separate process, which
        // inherits it.
        qputenv("FISCOR_FALSA_REGISTRO", registro.toUtf8());
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process; left set, this one would reach the
        // tests that run afterwards.
        qunsetenv("FISCOR_FALSA_REGISTRO");
        AmbientePreparacao::TearDown();
    }
    // Swaps the last three characters, so 123.xml gives 123.CONF. The path must end in a
    // three-letter extension.
    QString Conf(const QString& xml) const
    {
        return xml.left(xml.size() - 3) + QStringLiteral("CONF");
    }
    QString registro;
    TProgressoSilencioso progresso;
};

}   // namespace

TEST_F(ManutencaoTest, PerguntasEAvisoDoExercicio)
{
    // The years are those of the exercise given, whatever the process-wide model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    const TTransferenciaValores transferencia(ex);
    const QStringList linhas = transferencia.PerguntaBens().split(u'\r');
    // The text breaks its lines with a bare carriage return. The count is asserted first because
    // the checks below index into the list.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], QStringLiteral("Esta rotina irá repetir os valores do campo"));
    EXPECT_EQ(linhas[1], QStringLiteral("\"Situação em 31/12/2023\" para o campo"));
    EXPECT_EQ(linhas[2], QStringLiteral("\"Situação em 31/12/2024\" da ficha Bens e"));
    EXPECT_EQ(linhas[3], QStringLiteral("Direitos no IRPF2025, sobrepondo-os,"));
    EXPECT_EQ(linhas[5], QStringLiteral("informações. Confirma?\""));
    EXPECT_EQ(transferencia.MensagemSemProgramaAnterior(),
              QStringLiteral("Você não possui o programa da Receita Federal do exercício de 2024 "
                             "instalado na máquina. A opção de transferir estará desabilitada."));
}

// Five assets, one of which qualifies. Item 11 has a prior value and exactly 0,00 now, so it is
// filled. Item 12 has 0, which is not the same text; item 13 lacks the prior value, item 14 the
// current one, and item 15 has an empty prior value.
TEST_F(ManutencaoTest, BensSoOsZeradosComOTotalECopiaDoOriginal)
{
    const QByteArray bens =
        "<bens totalExercicioAnterior=\"9,00\" totalExercicioAtual=\"10.000,00\">"
        "<item codigo=\"11\" valorExercicioAnterior=\"1.500,00\" valorExercicioAtual=\"0,00\" "
        "discriminacao=\"Casa\"/>"
        "<item codigo=\"12\" valorExercicioAnterior=\"200,00\" valorExercicioAtual=\"0\"/>"
        "<item codigo=\"13\" valorExercicioAtual=\"0,00\"/>"
        "<item codigo=\"14\" valorExercicioAnterior=\"300,00\"/>"
        "<item codigo=\"15\" valorExercicioAnterior=\"\" valorExercicioAtual=\"0,00\"/>"
        "</bens><!-- nota -->";
    const QString xml = EscreverDeclaracao(QStringLiteral("2025"), CPF_A, bens);
    // Kept before the run, both to build the expected result and to compare with the copy the
    // transfer puts aside.
    const QByteArray original = Ler(xml);

    const TTransferenciaValores t(ex);
    const auto r = t.Executar(ETransferencia::Bens, {CPF_A}, progresso);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor().Processados, 1);
    EXPECT_TRUE(r.Valor().FalhasIntegridade.isEmpty());

    // Only the zeroed asset and the total change; declaration, order and comment stay.
    QByteArray esperado = original;
    // The total grows by the amount copied, 10.000,00 plus 1.500,00. It is not summed again from
    // the items, which would give a different figure here.
    esperado.replace("totalExercicioAtual=\"10.000,00\"", "totalExercicioAtual=\"11.500,00\"");
    esperado.replace("valorExercicioAnterior=\"1.500,00\" valorExercicioAtual=\"0,00\"",
                     "valorExercicioAnterior=\"1.500,00\" valorExercicioAtual=\"1.500,00\"");
    EXPECT_EQ(Ler(xml).toStdString(), esperado.toStdString());

    // The old bytes under Transferencias, the tool given the path as one argument.
    const QStringList copias =
        QDir(JuntarCaminho({ex.Pasta(), QStringLiteral("Transferencias")})).entryList(QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    // The copy's name is the declaration's name, an underscore and a suffix. The suffix has to
    // differ between runs, or the second copy would replace the first.
    EXPECT_TRUE(copias[0].startsWith(QFileInfo(xml).fileName() + u'_'));
    EXPECT_EQ(Ler(JuntarCaminho({ex.Pasta(), QStringLiteral("Transferencias"), copias[0]})),
              original);
    EXPECT_TRUE(QFileInfo::exists(Conf(xml)));
    // The tool is given a copy of the declaration under its own name, beside it.
    const QFileInfo copiaDaFerramenta(QString::fromUtf8(Ler(registro)).split(u'\n').value(2));
    EXPECT_EQ(copiaDaFerramenta.fileName(), QFileInfo(xml).fileName());
    // Going up two levels from the tool's copy reaches the declaration's folder, so the copy sits
    // in a subfolder there and can keep the same file name.
    EXPECT_EQ(QFileInfo(copiaDaFerramenta.path()).path(), QFileInfo(xml).path());

    // A second run changes nothing and keeps a second copy beside the first.
    ASSERT_TRUE(t.Executar(ETransferencia::Bens, {CPF_A}, progresso).Ok());
    // Item 11 now holds 1.500,00 and no longer counts as zeroed, so neither it nor the total is
    // raised again.
    EXPECT_EQ(Ler(xml).toStdString(), esperado.toStdString());
    EXPECT_EQ(QDir(JuntarCaminho({ex.Pasta(), QStringLiteral("Transferencias")}))
                  .entryList(QDir::Files)
                  .size(),
              2);
}

TEST_F(ManutencaoTest, SemBensArquivoIgualEFerramentaRodada)
{
    const QString xml = EscreverDeclaracao(QStringLiteral("2025"), CPF_A,
                                           "<identificacao cpf=\"" + CPF_A.toUtf8() + "\"/>");
    const QByteArray original = Ler(xml);
    ASSERT_TRUE(TTransferenciaValores(ex).Executar(ETransferencia::Bens, {CPF_A}, progresso).Ok());
    EXPECT_EQ(Ler(xml).toStdString(), original.toStdString());
    // Having nothing to transfer does not skip the integrity step: the CONF file is still produced
    // for the unchanged declaration.
    EXPECT_TRUE(QFileInfo::exists(Conf(xml)));
}

TEST_F(ManutencaoTest, PagamentosDuasVezesSemRepetirNemValoresPagos)
{
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A,
                       "<pagamentos totalPagamentos=\"900,00\">"
                       "<item codigo=\"10\" nomeBeneficiario=\"Clínica\" valorPago=\"500,00\" "
                       "parcelaNaoDedutivel=\"0,00\" niBeneficiario=\"11222333000181\"/>"
                       "<item codigo=\"26\" valorPago=\"400,00\" nomeBeneficiario=\"Escola\"/>"
                       "</pagamentos>");
    const QString atual = EscreverDeclaracao(
        QStringLiteral("2025"), CPF_A,
        "<pagamentos totalPagamentos=\"50,00\"><item codigo=\"99\" valorPago=\"50,00\"/>"
        "</pagamentos>");
    // CPF_B has no declaration of 2024: skipped without a message.
    const QString soAtual = EscreverDeclaracao(QStringLiteral("2025"), CPF_B, "<pagamentos/>");
    const QByteArray antesB = Ler(soAtual);
    const TTransferenciaValores t(ex);
    // The first pass adds last year's two items; the second must recognise them although their
    // amounts were left out, otherwise the section would end with five items instead of three.
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = t.Executar(ETransferencia::Pagamentos, {CPF_A, CPF_B}, progresso);
        ASSERT_TRUE(r.Ok());
        // The second run finds last year's items there already and says so.
        EXPECT_EQ(r.Valor().JaTransferidos, vez ? QStringList{CPF_A} : QStringList());
    }
    EXPECT_EQ(Ler(soAtual), antesB);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(atual.toUtf8().constData()));
    const pugi::xml_node secao = doc.document_element().child("pagamentos");
    // Items arrive without amounts, so the section's total stays at its own 50,00 and does not
    // take in the 900,00 of last year.
    EXPECT_STREQ(secao.attribute("totalPagamentos").value(), "50,00");
    QStringList itens;
    // Each item is flattened to name=value pairs in document order, so one comparison covers the
    // items, their attributes and the order of both.
    for (pugi::xml_node i : secao.children("item")) {
        QStringList atributos;
        for (pugi::xml_attribute a : i.attributes())
            atributos << QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value());
        itens << atributos.join(u' ');
    }
    const QString clinica =
        QStringLiteral("codigo=10 nomeBeneficiario=Clínica niBeneficiario=11222333000181");
    const QString escola = QStringLiteral("codigo=26 nomeBeneficiario=Escola");
    // The existing item stays first and keeps its amount. The transferred ones follow in last
    // year's order, without valorPago and parcelaNaoDedutivel but with the beneficiary's details.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("codigo=99 valorPago=50,00"), clinica, escola}));
}

TEST_F(ManutencaoTest, DoacoesCriamASecaoQueFalta)
{
    EscreverDeclaracao(QStringLiteral("2024"), CPF_A,
                       "<doacoes><item codigo=\"80\" valorPago=\"10,00\"/></doacoes>");
    const QString atual = EscreverDeclaracao(QStringLiteral("2025"), CPF_A, "<bens/>");
    ASSERT_TRUE(
        TTransferenciaValores(ex).Executar(ETransferencia::Doacoes, {CPF_A}, progresso).Ok());
    // The new section goes after the existing one, inside the root. Both ways of writing an empty
    // element are accepted, with or without a space before the slash, since they mean the same in
    // XML.
    EXPECT_TRUE(Ler(atual).contains("<bens /><doacoes><item codigo=\"80\" /></doacoes></classe>")
                || Ler(atual).contains("<bens/><doacoes><item codigo=\"80\"/></doacoes></classe>"))
        << Ler(atual).toStdString();
}

TEST_F(ManutencaoTest, FalhaParaNoContribuinteComOCpfEArquivoIntacto)
{
    const QString xml = EscreverDeclaracao(
        QStringLiteral("2025"), CPF_A,
        "<bens totalExercicioAtual=\"0,00\"><item valorExercicioAnterior=\"1,00\" "
        "valorExercicioAtual=\"0,00\"/></bens>");
    const QString xmlB = EscreverDeclaracao(
        QStringLiteral("2025"), CPF_B,
        "<bens totalExercicioAtual=\"0,00\"><item valorExercicioAnterior=\"1,00\" "
        "valorExercicioAtual=\"0,00\"/></bens>");
    const QByteArray antes = Ler(xml);
    const QByteArray antesB = Ler(xmlB);
    // The old bytes cannot be kept (a file where the folder should be): nothing is written.
    const QString bloqueio = raiz.CriarArquivo(QStringLiteral("bloqueio"), "x");
    // The second argument says where the old bytes are kept. Its parent is a regular file, so the
    // folder cannot be created and the run fails at its first step on CPF_A.
    const TTransferenciaValores t(ex, JuntarCaminho({bloqueio, QStringLiteral("Transferencias")}));
    const auto r = t.Executar(ETransferencia::Bens, {CPF_A, CPF_B}, progresso);
    ASSERT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().startsWith(QStringLiteral("Não foi possível transferir os valores de ")
                                    + CPF_A + QStringLiteral(": ")))
        << r.Erro().toStdString();
    EXPECT_EQ(Ler(xml), antes);
    // CPF_B could have been transferred as well; its unchanged bytes show that the run stopped at
    // the first failure.
    EXPECT_EQ(Ler(xmlB), antesB);
    // No record and no CONF file: keeping the old bytes comes before both the writing and the
    // integrity tool.
    EXPECT_FALSE(QFileInfo::exists(registro));
    EXPECT_FALSE(QFileInfo::exists(Conf(xml)));
}

TEST_F(ManutencaoTest, FalhaDaIntegridadeSeguidaPelosDemais)
{
    const QString xml = EscreverDeclaracao(QStringLiteral("2025"), CPF_A, "<bens/>");
    const QString xmlB = EscreverDeclaracao(QStringLiteral("2025"), CPF_B, "<bens/>");
    int chamadas = 0;
    // The third argument takes the place of the integrity tool. The function counts its calls and
    // always fails, so two calls show that one failure does not stop the next taxpayer.
    const TTransferenciaValores t(ex, QString(), [&](const QString&, const QString&) {
        ++chamadas;
        return ResultadoSimples::Falha(QStringLiteral("ferramenta falhou"));
    });
    const auto r = t.Executar(ETransferencia::Bens, {CPF_A, CPF_B}, progresso);
    // Integrity failures are collected in the result with the CPF in front, and the call itself
    // still succeeds; a caller has to look at the list.
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(r.Valor().FalhasIntegridade.size(), 2);
    EXPECT_TRUE(r.Valor().FalhasIntegridade[0].startsWith(CPF_A));
}

// ---- The choice of shared declarations.

TEST_F(ManutencaoTest, SelecaoListaOsCompartilhadosMaisNovos)
{
    const QString servidor = raiz.CriarPasta(QStringLiteral("Servidor"));
    const QString local = raiz.CriarPasta(QStringLiteral("Local"));
    // The 200 ms put the comparison by whole seconds to the test: 700 ms later is 09:30:15.900,
    // still the same second and not listed, while 1000 ms later is 09:30:16.200 and counts as
    // newer.
    const QDateTime base(QDate(2025, 4, 10), QTime(9, 30, 15, 200));
    struct TCaso
    {
        QString cpf;
        int servidorMs;   // shared file's time after `base`; -1: no shared file
        int localMs;      // -1: no local file
        bool listado;
    };
    const QList<TCaso> casos{
        {CPF_A, 1000, 0, true},     // one second newer
        {CPF_B, 700, 0, false},     // the same second
        {CPF_C, 1000, -1, false},   // no local copy
        {QStringLiteral("12345678909"), -1, 0, false},
    };
    for (const TCaso& c : casos) {
        for (auto [pasta, ms] : {std::pair{servidor, c.servidorMs}, std::pair{local, c.localMs}}) {
            if (ms < 0)
                continue;
            const QString a = raiz.CriarArquivo(
                QDir(raiz.Caminho())
                    .relativeFilePath(TSelecaoArquivosXml::ArquivoDeclaracao(pasta, c.cpf)),
                "<classe/>");
            QFile f(a);
            // Qt sets a file's time through an open handle, so the file is opened before its
            // modification time is changed.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(base.addMSecs(ms), QFileDevice::FileModificationTime));
        }
    }
    InserirContribuinte(CPF_A, QStringLiteral("Ana Souza"));
    QByteArray lista;
    for (const TCaso& c : casos)
        lista += c.cpf.toLatin1() + "-0000000000.xml\r\n";
    // The first eleven characters of this line are ../../x/123, as long as a CPF but not digits.
    // The reader must drop the line, leaving the four entries of casos.
    lista += "../../x/12345-0000000000.xml\r\n";
    raiz.CriarArquivo(QStringLiteral("Servidor/ListaArquivosServidor.txt"), lista);

    const QStringList cpfs =
        TSelecaoArquivosXml::LerListaServidor(TSelecaoArquivosXml::ArquivoListaServidor(servidor));
    EXPECT_EQ(cpfs.size(), casos.size());
    EXPECT_FALSE(cpfs.contains(QStringLiteral("../../x/123")));
    TContribuinte c(ex);
    // The names come through a function, so the comparison itself needs no database; here it looks
    // them up in the taxpayer register.
    const auto linhas = TSelecaoArquivosXml::Comparar(
        cpfs, servidor, local, [&](const QString& cpf) { return c.LerNomeContribuinte(cpf); });
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Cpf, CPF_A);
    EXPECT_EQ(linhas[0].Nome, QStringLiteral("Ana Souza"));
    // This is the local file's time. The shared one is a second later, at 09:30:16, so the row
    // shows the age of the copy that would be replaced.
    EXPECT_EQ(linhas[0].DataAlteracao, QStringLiteral("10/04/2025 09:30:15"));
    EXPECT_EQ(linhas[0].Arquivo,
              QFileInfo(TSelecaoArquivosXml::ArquivoDeclaracao(local, CPF_A)).absoluteFilePath());
}

TEST_F(ManutencaoTest, ListaXmlComCrLfOuVazia)
{
    const QString arquivo = TSelecaoArquivosXml::ArquivoListaXml(ex);
    EXPECT_EQ(arquivo, JuntarCaminho(
                           {ex.Pasta(), QStringLiteral("Dados"), QStringLiteral("ListaXML.txt")}));
    ASSERT_TRUE(TSelecaoArquivosXml::GravarListaXml({CPF_A, CPF_B}, arquivo).Ok());
    EXPECT_EQ(Ler(arquivo),
              (CPF_A + QStringLiteral("\r\n") + CPF_B + QStringLiteral("\r\n")).toLatin1());
    // An empty list still writes the file and clears the two lines left by the call above, so an
    // old selection cannot remain.
    ASSERT_TRUE(TSelecaoArquivosXml::GravarListaXml({}, arquivo).Ok());
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(Ler(arquivo), QByteArray());
}

// ---- The status letters.

namespace {

// One call to the mail function as the test saw it; anexos holds the paths of the attachments, not
// their contents.
struct TEnvio
{
    QString assunto, remetente, corpo, destinatario;
    QStringList anexos;
};

}   // namespace

class CartaSituacaoTest : public AmbientePreparacao
{
protected:
    // Reads the stored letter status. A null status gives an empty string, while a failed query or
    // a missing taxpayer gives a question mark, so a letter not sent is not confused with a
    // missing row.
    QString Carta(const QString& cpf)
    {
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        q.prepare(QStringLiteral(
            "SELECT COALESCE(StatusEnvioCarta, '') FROM Contribuinte WHERE Cpf = ?"));
        q.addBindValue(cpf);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("?");
    }
    TCartaSituacao Run(int statusFalha = 0)
    {
        return TCartaSituacao(ex, [this, statusFalha](const QString& assunto, const QString& rem,
                                                      const QString& corpo, const QString& dest,
                                                      const QStringList&,
                                                      const QStringList& caminhos) {
            // The call is recorded before the answer is chosen, so envios also contains letters
            // that were refused. With statusFalha at 0 the answer is 200; any other value is
            // returned as the refusal.
            envios << TEnvio{assunto, rem, corpo, dest, caminhos};
            return statusFalha ? ResultadoEmail::Resposta(statusFalha, QStringLiteral("erro"))
                               : ResultadoEmail::Resposta(200, QStringLiteral("ok"));
        });
    }
    QList<TEnvio> envios;
    TProgressoSilencioso progresso;
};

TEST_F(CartaSituacaoTest, ParaNoContribuinteSemEmail)
{
    for (const QString& cpf : {CPF_A, CPF_B, CPF_C})
        InserirContribuinte(cpf, QStringLiteral("Nome ") + cpf);
    const QList<TLinhaCarta> linhas{
        {CPF_A, QStringLiteral("Ana"), QStringLiteral("ana@x.com.br"), true},
        {CPF_B, QStringLiteral("Beto"), QString(), true},
        {CPF_C, QStringLiteral("Caio"), QStringLiteral("caio@x.com.br"), true}};
    // The year at the end of the subject is replaced by that of the exercise, so 9999 becomes
    // 2025.
    const auto r = Run().Enviar(
        linhas, TCartaSituacao::Assunto(ex, QStringLiteral("Situação da Declaração do IRPF 9999")),
        progresso);
    // A missing address is reported by the SemEmail flag, not as a failure. What came before
    // stands: Ana's letter is sent and marked, Beto stops the run and Caio is never tried.
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.Valor().SemEmail);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].assunto, QStringLiteral("Situação da Declaração do IRPF 2025"));
    EXPECT_EQ(envios[0].destinatario, QStringLiteral("Ana <ana@x.com.br>"));
    EXPECT_EQ(Carta(CPF_A), QStringLiteral("Enviada"));
    EXPECT_EQ(Carta(CPF_B), QString());
    EXPECT_EQ(Carta(CPF_C), QString());
}

TEST_F(CartaSituacaoTest, RecusadaNaoFicaEnviadaENomeada)
{
    InserirContribuinte(CPF_A, QStringLiteral("Ana"));
    const auto r =
        Run(500).Enviar({{CPF_A, QStringLiteral("Ana"), QStringLiteral("a@x.com"), true}},
                        QStringLiteral("Assunto"), progresso);
    ASSERT_TRUE(r.Ok());
    // The status is written after the service accepts the letter, so a refusal leaves it empty and
    // the letter can be sent again.
    EXPECT_EQ(Carta(CPF_A), QString());
    EXPECT_EQ(TCartaSituacao::MensagemFim(r.Valor()),
              QStringLiteral("Nenhum e-mail foi enviado.\rNão enviado(s): Ana\rO serviço de "
                             "e-mail recusou o envio (500 - erro)."));
}

TEST_F(CartaSituacaoTest, ModeloNomeEscapadoELogo)
{
    InserirContribuinte(CPF_A, QStringLiteral("A&B"));
    raiz.CriarArquivo(QStringLiteral("Modelos/logo_email.jpg"), "\xFF\xD8\xFF");
    // Without a template the body is empty and the logo still goes.
    auto r = Run().Enviar(
        {{CPF_A, QStringLiteral("A&B <x>\r\n\"y\""), QStringLiteral("a@x.com"), true}},
        QStringLiteral("Assunto"), progresso);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].corpo, QString());
    EXPECT_EQ(envios[0].anexos, QStringList{TCartaSituacao::ArquivoLogo()});
    // Angle brackets, quotes and line breaks are taken out of the name because they have a meaning
    // in a recipient line; the ampersand has none there and stays.
    EXPECT_EQ(envios[0].destinatario, QStringLiteral("A&B xy <a@x.com>"));

    raiz.CriarArquivo(
        QStringLiteral("Modelos/Email_Carta_Enviada.html"),
        CodificarCp1252(QStringLiteral("<p>Olá $NOME_CONTRIBUINTE, IRPF $ANO_EXERCICIO</p>")));
    // Emptied so that index 0 is the letter written from the template and not the one sent without
    // it.
    envios.clear();
    r = Run().Enviar({{CPF_A, QStringLiteral("A&B"), QStringLiteral("a@x.com"), true}},
                     QStringLiteral("Assunto"), progresso);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(envios.size(), 1);
    // In the HTML body the name's ampersand is escaped, while the recipient above keeps it plain.
    // The accented letter also shows that the template is read as Windows-1252, the encoding it
    // was saved in.
    EXPECT_EQ(envios[0].corpo, QStringLiteral("<p>Olá A&amp;B, IRPF 2025</p>"));
}

TEST_F(CartaSituacaoTest, CancelarParaAntesDoProximo)
{
    for (const QString& cpf : {CPF_A, CPF_B})
        InserirContribuinte(cpf, cpf);
    // Cancelled once the first letter went.
    class TCancelaDepois final : public IProgresso
    {
    public:
        // Keeps a reference and not a copy, so it notices letters added later; the list has to
        // outlive this object.
        explicit TCancelaDepois(const QList<TEnvio>& e) : FEnvios(e) {}
        void DefinirTotal(int) override {}
        void DefinirPasso(int) override {}
        void DefinirTexto(const QString&) override {}
        // False until the first letter is recorded and true from then on, which places the
        // cancellation between the first and the second taxpayer.
        bool Cancelado() const override { return !FEnvios.isEmpty(); }

    private:
        const QList<TEnvio>& FEnvios;
    } cancela(envios);
    const auto r = Run().Enviar({{CPF_A, QStringLiteral("Ana"), QStringLiteral("a@x.com"), true},
                                 {CPF_B, QStringLiteral("Beto"), QStringLiteral("b@x.com"), true}},
                                QStringLiteral("Assunto"), cancela);
    // Cancelling is a normal end with a flag. The letter already sent keeps its status, and the
    // next taxpayer is left untouched.
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.Valor().Cancelado);
    EXPECT_EQ(envios.size(), 1);
    EXPECT_EQ(Carta(CPF_A), QStringLiteral("Enviada"));
    EXPECT_EQ(Carta(CPF_B), QString());
}
