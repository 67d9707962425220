// The exchange with the local integrator: the request body, the statuses in RetornoFiscor, the
// messages, the addresses refused for plain http, the traces and the status files read back.

#include "BaseShell.h"
#include "TRespondedorHttp.h"

#include <platform/ConfiguracoesMaquina.h>
#include <shell/TIntegradorHttp.h>
#include <shell/TIntegradorLocal.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Sends declarations through TIntegradorLocal and checks each exchange from several sides: the
// body posted, the messages returned, the row left in RetornoFiscor and the log. SetUp lays out an
// annual database and a program folder for the year before, with declarations for CPF_A and CPF_B
// and none for CPF_SEM. Most tests put TDuploIntegrador in place of the network, setting its
// answer before the call and reading its records after it; the last one uses the real client
// against a local server. Across the tests a row's status goes to 1 when sent, back to 0 on
// failure or a repeated request, and to 2 when a status file confirms it.
const QString CPF_A = QStringLiteral("28461597346");
const QString CPF_B = QStringLiteral("35719482628");
const QString CPF_SEM = QStringLiteral("46182935782");   // no declaration last year
// The tail of the connection messages: the error text and a carriage return come before it.
const QString CONEXAO = QStringLiteral(
    "Foi identificado problema de conexão com o integrador. Por favor verifique se o mesmo esta "
    "instalado e os serviços estão ativos.");

// Stands in for the network: it gives the prepared answer to each call and keeps what it was
// given. Address and body are appended together, so the same index in both lists belongs to the
// same call, and empty lists prove that nothing was posted.
class TDuploIntegrador : public IIntegradorLocal
{
public:
    TResposta Enviar(const QUrl& endereco, const QByteArray& corpo) override
    {
        enderecos.append(endereco);
        corpos.append(corpo);
        return resposta;
    }
    // Stays in force until a test replaces it, so a second send gets the same answer as the first.
    TResposta resposta;
    QList<QUrl> enderecos;
    QList<QByteArray> corpos;
};

class TIntegradorLocalTest : public BaseShell
{
protected:
    void SetUp() override
    {
        BaseShell::SetUp();
        // The fixed day is what the data column must later show as 20/05/2025.
        servicos.FixarRelogio(QDateTime(QDate(2025, 5, 20), QTime(9, 0)));
        CriarAnual();
        // Both structure updates need the annual database created just above, and the tests need
        // the RetornoFiscor table before their first query.
        ASSERT_TRUE(AtualizaEstrutura(*tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(*tdm).Ok());
        const QString programas = raiz.CriarPasta(QStringLiteral("ProgramasRFB"));
        // The integrator finds the declarations through this machine setting, so it must point
        // into the test's folder before any send.
        ASSERT_TRUE(ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"),
                                                  QStringLiteral("PastaProgramasRFB"), programas));
        // An empty jar is enough for the program to count as installed: the send test looks for
        // "IRPF Instalado" in the log.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF2024/irpf.jar"), {});
        // CPF_SEM is left out so that one requested CPF has no file to send.
        for (const QString& cpf : {CPF_A, CPF_B}) {
            // One arg call fills both places of the CPF, folder and file name. The text holds
            // accents to test the encoding and the word SEGREDO, which the send test looks for in
            // the log to see whether content leaked into it.
            raiz.CriarArquivo(
                QStringLiteral("ProgramasRFB/IRPF2024/aplicacao/dados/%1/%1-0000000000"
                               ".xml")
                    .arg(cpf),
                (QStringLiteral("<declaracao cpf=\"%1\">SEGREDO ção</declaracao>\n").arg(cpf))
                    .toUtf8());
        }
    }

    // Joins both columns so that one comparison covers them: "1|PROT-A" is sent with a protocol,
    // "0|" is reset without one, and "<nenhum>" means that there is no row.
    QString Status(const QString& cpf)
    {
        return Um(BancoAnual(), QStringLiteral("SELECT Status || '|' || Protocolo FROM "
                                               "RetornoFiscor WHERE CPF = '%1'")
                                    .arg(cpf));
    }

    QByteArray Ler(const QString& arquivo)
    {
        QFile f(arquivo);
        // The marker keeps a missing file apart from an empty one, and shows up in the output when
        // a comparison fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    // The exchange's exercise, on the test's data module.
    TExercicio Exercicio() const { return TExercicio(2025, tdm.get()); }

    TDuploIntegrador duplo;
    // Has no final slash, since the integrator appends "/Post" to it.
    const QString endereco = QStringLiteral("http://127.0.0.1:8787");
};

// The text is trimmed at the end, written as UTF-16 with the low byte first, and followed by two
// zero bytes before the Base64 step. "A" is 41 00, then 00 00: four bytes, "QQAAAA==". "AB" makes
// six bytes and so needs no padding. An empty text stays empty, without the two zero bytes.
TEST_F(TIntegradorLocalTest, ConversaoEmBase64DoTextoEmUtf16)
{
    struct Caso
    {
        const char* nome;
        QString texto;
        QString base64;
    };
    const Caso casos[] = {
        {"uma letra", QStringLiteral("A"), QStringLiteral("QQAAAA==")},
        {"vazio", QString(), QString()},
        {"brancos no fim ficam de fora", QStringLiteral("A  "), QStringLiteral("QQAAAA==")},
        {"acento", QStringLiteral("ç"), QStringLiteral("5wAAAA==")},
        {"duas letras", QStringLiteral("AB"), QStringLiteral("QQBCAAAA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TIntegradorLocal::ConvertByteArrey(c.texto), c.base64);
    }
}

TEST_F(TIntegradorLocalTest, EnderecosAceitosParaHttpSimples)
{
    struct Caso
    {
        const char* endereco;
        bool aceito;
    };
    const Caso casos[] = {
        {"http://127.0.0.1:8080/Post", true},
        {"http://localhost/Post", true},
        {"http://10.1.2.3/Post", true},
        {"http://172.16.0.9/Post", true},
        {"http://172.31.255.1/Post", true},
        {"http://192.168.0.10/Post", true},
        {"http://172.32.0.1/Post", false},
        {"http://192.0.2.1/Post", false},
        {"http://integrador.exemplo.com/Post", false},
        {"https://integrador.exemplo.com/Post", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TIntegradorLocal::EnderecoPermitido(QUrl(QString::fromUtf8(c.endereco))),
                  c.aceito)
            << c.endereco;
}

TEST_F(TIntegradorLocalTest, EnviaAsDeclaracoesNaOrdemDosCamposEGuardaOsProtocolos)
{
    // The items carry no CPF, so the answers are matched to the declarations by position: the
    // first to CPF_A, the second to CPF_B.
    duplo.resposta.FCorpo = R"([{"Success":"true","Protocol":"PROT-A","ErrorMessage":""},)"
                            R"({"Success":"true","Protocol":"PROT-B","ErrorMessage":""}])";
    TIntegradorLocal integrador(Exercicio(), duplo);
    // Five entries become two items: the second is CPF_A again with punctuation, the third is
    // empty and CPF_SEM has no declaration file.
    const QStringList msgs =
        integrador.EnviarJson({CPF_A, QStringLiteral("284.615.973-46"), QString(), CPF_SEM, CPF_B},
                              QStringLiteral("Nexo"), endereco);
    EXPECT_EQ(msgs, QStringList{QStringLiteral("Dados enviados com sucesso para o Fiscor Nexo")});
    ASSERT_EQ(duplo.corpos.size(), 1);
    EXPECT_EQ(duplo.enderecos.constFirst(), QUrl(endereco + QStringLiteral("/Post")));

    const QByteArray corpo = duplo.corpos.constFirst();
    const QString declaracao = QStringLiteral("<declaracao cpf=\"%1\">SEGREDO ção</declaracao>\n");
    // Compared as text because the order of the fields is part of what is checked, and parsing
    // into an object would lose it. For exercise 2025 the declarations are last year's, so
    // anoExercicio is 2024 and anoBase 2023. The closing comma shows that a second item follows.
    const QString esperado =
        QStringLiteral("[{\"protocol\":\"\",\"offer\":\"0d373ccd-7f36-0b17-890c-821067bfcced\","
                       "\"grouper\":\"\",\"system\":\"1f23a33b-3a82-0de1-702a-cd9bc5ad000e\","
                       "\"data\":\"%1\",\"properties\":{\"anoBase\":2023,\"anoExercicio\":2024,"
                       "\"cpfContribuinte\":\"%2\"}},")
            .arg(TIntegradorLocal::ConvertByteArrey(declaracao.arg(CPF_A)), CPF_A);
    EXPECT_TRUE(QString::fromUtf8(corpo).startsWith(esperado)) << corpo.toStdString();
    // The second item is checked by parsing, as its field order was already shown by the first.
    const QJsonArray itens = QJsonDocument::fromJson(corpo).array();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(1)
                  .toObject()
                  .value(QStringLiteral("properties"))
                  .toObject()
                  .value(QStringLiteral("cpfContribuinte"))
                  .toString(),
              CPF_B);

    EXPECT_EQ(Status(CPF_A), QStringLiteral("1|PROT-A"));
    EXPECT_EQ(Status(CPF_B), QStringLiteral("1|PROT-B"));
    // A CPF without a declaration gets no row at all, not a row with status 0.
    EXPECT_EQ(Status(CPF_SEM), QStringLiteral("<nenhum>"));
    // The row keeps the declaration's year, 2024, not the exchange's 2025.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT AnoExercicio || ' ' || data FROM "
                                              "RetornoFiscor WHERE CPF = '%1'")
                                   .arg(CPF_A)),
              QStringLiteral("2024 20/05/2025"));

    // The log has to say whose declaration was sent but must hold its content in neither form,
    // encoded or plain.
    const QByteArray log = Ler(TIntegradorLocal::CaminhoLogEnvio(Exercicio()));
    EXPECT_TRUE(log.contains("IRPF Instalado"));
    EXPECT_TRUE(log.contains("ExisteCaracter"));
    EXPECT_TRUE(log.contains(CPF_A.toUtf8()));
    EXPECT_FALSE(log.contains(TIntegradorLocal::ConvertByteArrey(declaracao.arg(CPF_A)).toUtf8()));
    EXPECT_FALSE(log.contains("SEGREDO"));

    // Already sent: the next call resets the rows and sends nothing; the one after sends again.
    const QStringList segunda =
        integrador.EnviarJson({CPF_A, CPF_B}, QStringLiteral("NEXO"), endereco);
    EXPECT_TRUE(segunda.isEmpty());
    // Still one post, the first: this call reached the table but not the network.
    EXPECT_EQ(duplo.corpos.size(), 1);
    // The status goes back to 0 while the protocol of the first send stays in the row.
    EXPECT_EQ(Status(CPF_A), QStringLiteral("0|PROT-A"));
    // With the row at 0 the declaration goes out again. The three calls spell the mode Nexo, NEXO
    // and nexo, and each is accepted.
    integrador.EnviarJson({CPF_A}, QStringLiteral("nexo"), endereco);
    EXPECT_EQ(duplo.corpos.size(), 2);
}

// Whatever the kind of failure, both rows must end at 0 so that the next call sends them again. A
// refused connection, a server error and an unknown protocol show the error text with the
// connection advice; any other failure shows the general message and leaves its own text, such as
// "Tempo esgotado", out.
TEST_F(TIntegradorLocalTest, FalhasDeConexaoVoltamOsStatusAZero)
{
    struct Caso
    {
        const char* nome;
        IIntegradorLocal::EFalha falha;
        QString erro;
        QString mensagem;
    };
    const QString generica = QStringLiteral("Não foi possivel enviar os dados para o Fiscor Nexo, "
                                            "por favor envie os dados novamente");
    const Caso casos[] = {
        {"recusada", IIntegradorLocal::EFalha::Recusada, QStringLiteral("Conexão recusada"),
         QStringLiteral("Conexão recusada\r") + CONEXAO},
        {"erro 500", IIntegradorLocal::EFalha::ErroServidor, QStringLiteral("HTTP 500"),
         QStringLiteral("HTTP 500\r") + CONEXAO},
        {"protocolo", IIntegradorLocal::EFalha::ProtocoloDesconhecido,
         QStringLiteral("Unknown Protocol"), QStringLiteral("Unknown Protocol\r") + CONEXAO},
        {"outra", IIntegradorLocal::EFalha::Outra, QStringLiteral("Tempo esgotado"), generica},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows from the case before would change what a send does, since an already sent CPF is
        // reset instead of posted.
        Executar(BancoAnual(), QStringLiteral("DELETE FROM RetornoFiscor"));
        // Starts from a blank answer so that no field of the previous case stays set.
        duplo.resposta = {};
        duplo.resposta.FFalha = c.falha;
        duplo.resposta.FErro = c.erro;
        TIntegradorLocal integrador(Exercicio(), duplo);
        EXPECT_EQ(integrador.EnviarJson({CPF_A, CPF_B}, QStringLiteral("Nexo"), endereco),
                  QStringList{c.mensagem});
        EXPECT_EQ(Status(CPF_A), QStringLiteral("0|"));
        EXPECT_EQ(Status(CPF_B), QStringLiteral("0|"));
    }
}

// One refused item holds back the whole batch: CPF_A was accepted and keeps its protocol P1, yet
// its status goes to 0 like that of CPF_B. Both messages are returned in the order of the items,
// and the integrator's text about no logged user is replaced by the program's own request to log
// in.
TEST_F(TIntegradorLocalTest, ItemRecusadoPeloIntegrador)
{
    duplo.resposta.FCorpo =
        R"([{"Success":"true","Protocol":"P1","ErrorMessage":""},)"
        R"({"Success":"false","Protocol":"","ErrorMessage":"Nenhum usuário logado no sistema."}])";
    TIntegradorLocal integrador(Exercicio(), duplo);
    EXPECT_EQ(integrador.EnviarJson({CPF_A, CPF_B}, QStringLiteral("Nexo"), endereco),
              (QStringList{QStringLiteral("Dados enviados com sucesso para o Fiscor Nexo"),
                           QStringLiteral("Você nao esta logado no portal, por favor faça o "
                                          "login. ")}));
    EXPECT_EQ(Status(CPF_A), QStringLiteral("0|P1"));
    EXPECT_EQ(Status(CPF_B), QStringLiteral("0|"));
}

// The address is refused before anything is posted. The message must mention https, the way to use
// such an address, and the row stays at 0 so that the declaration can be sent later.
TEST_F(TIntegradorLocalTest, EnderecoForaDaRedeLocalNaoRecebeNada)
{
    TIntegradorLocal integrador(Exercicio(), duplo);
    const QStringList msgs =
        integrador.EnviarJson({CPF_A}, QStringLiteral("Nexo"), QStringLiteral("http://192.0.2.1"));
    EXPECT_TRUE(duplo.corpos.isEmpty());
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs.constFirst().contains(QStringLiteral("https")));
    EXPECT_EQ(Status(CPF_A), QStringLiteral("0|"));
}

TEST_F(TIntegradorLocalTest, SemModoNexoOuSemEnderecoNadaEEnviado)
{
    TIntegradorLocal integrador(Exercicio(), duplo);
    EXPECT_TRUE(integrador.EnviarJson({CPF_A}, QStringLiteral("Client"), endereco).isEmpty());
    // Another mode ends the call before the table is touched, unlike the blank address below,
    // which already leaves a row. Two spaces count as no address.
    EXPECT_EQ(Status(CPF_A), QStringLiteral("<nenhum>"));
    // An empty address: nothing posted, no message, the row keeps its new status.
    EXPECT_TRUE(
        integrador.EnviarJson({CPF_A}, QStringLiteral("Nexo"), QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(duplo.corpos.isEmpty());
    EXPECT_EQ(Status(CPF_A), QStringLiteral("1|"));
}

TEST_F(TIntegradorLocalTest, ArquivosDeStatusDoIntegrador)
{
    // The three rows start alike, at status 1 without a protocol, so each difference at the end
    // comes from that CPF's file.
    for (const QString& cpf : {CPF_A, CPF_B, CPF_SEM})
        Executar(BancoAnual(),
                 QStringLiteral("INSERT INTO RetornoFiscor (Protocolo, CPF, Status, "
                                "AnoExercicio, data) VALUES ('', ?, 1, '2024', "
                                "'20/05/2025')"),
                 {cpf});
    // One file of each kind: status 1 confirms the delivery and moves the row to 2, text that
    // isn't JSON changes nothing, and status 0 sends the row back to 0.
    raiz.CriarArquivo(QStringLiteral("2025/dados/retornostatus/%1.json").arg(CPF_A),
                      R"({"Status":1,"AnoExercicio":"2024"})");
    raiz.CriarArquivo(QStringLiteral("2025/dados/retornostatus/%1.json").arg(CPF_B),
                      "isto nao e JSON");
    raiz.CriarArquivo(QStringLiteral("2025/dados/retornostatus/%1.json").arg(CPF_SEM),
                      R"({"Status":0,"AnoExercicio":"2024"})");
    // The statuses are read and kept for the exchange's exercise, whatever the year model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    TIntegradorLocal integrador(Exercicio(), duplo);
    integrador.ReceberJson();
    EXPECT_EQ(Status(CPF_A), QStringLiteral("2|"));
    // The file that was read is removed, while the unreadable one below stays in place, with its
    // row still at 1.
    EXPECT_FALSE(QFile::exists(TIntegradorLocal::CaminhoStatus(Exercicio(), CPF_A)));
    EXPECT_EQ(Status(CPF_B), QStringLiteral("1|"));
    EXPECT_TRUE(QFile::exists(TIntegradorLocal::CaminhoStatus(Exercicio(), CPF_B)));
    EXPECT_EQ(Status(CPF_SEM), QStringLiteral("0|"));
    const QByteArray log = Ler(TIntegradorLocal::CaminhoLogRetorno(Exercicio()));
    // The log line joins CPF and result with nothing between them, and the search text is built
    // the same way.
    EXPECT_TRUE(log.contains((CPF_A + QStringLiteral("Salvado com sucesso")).toUtf8()));
    EXPECT_TRUE(log.contains((CPF_SEM + QStringLiteral("erro")).toUtf8()));
}

TEST_F(TIntegradorLocalTest, ClienteRealContraOServidorLocal)
{
    // Listens on this machine, so its address passes the rule for plain http.
    TRespondedorHttp servidor;
    TRespondedorHttp::Resposta r;
    r.corpo = R"([{"Success":"true","Protocol":"REAL-1","ErrorMessage":""}])";
    servidor.Responder(QStringLiteral("/Post"), r);
    TIntegradorHttp http;
    TIntegradorLocal integrador(Exercicio(), http);
    EXPECT_EQ(integrador.EnviarJson({CPF_A}, QStringLiteral("Nexo"), servidor.Endereco()),
              QStringList{QStringLiteral("Dados enviados com sucesso para o Fiscor Nexo")});
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.constFirst().metodo, QStringLiteral("POST"));
    // Header names are looked up in lower case, and the start alone is compared because a charset
    // may follow the type.
    EXPECT_TRUE(pedidos.constFirst()
                    .cabecalhos.value(QStringLiteral("content-type"))
                    .startsWith(QStringLiteral("application/json")));
    EXPECT_EQ(QJsonDocument::fromJson(pedidos.constFirst().corpo).array().size(), 1);
    EXPECT_EQ(Status(CPF_A), QStringLiteral("1|REAL-1"));

    // Nobody listening: the connection message.
    Executar(BancoAnual(), QStringLiteral("DELETE FROM RetornoFiscor"));
    // The row was deleted just before because at status 1 the call would reset it without trying
    // the network. The port is one where nothing listens, so the connection itself fails.
    const QString fechado =
        QStringLiteral("http://127.0.0.1:%1").arg(TRespondedorHttp::PortaFechada());
    const QStringList msgs = integrador.EnviarJson({CPF_A}, QStringLiteral("Nexo"), fechado);
    ASSERT_EQ(msgs.size(), 1);
    // Only the end is compared, as the error text before it comes from the network layer and can
    // differ between systems.
    EXPECT_TRUE(msgs.constFirst().endsWith(CONEXAO)) << msgs.constFirst().toStdString();
    EXPECT_EQ(Status(CPF_A), QStringLiteral("0|"));
}

}   // namespace
