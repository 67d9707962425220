// The merge of the integration service's statuses: never backwards, marks of origin, taxpayers
// not asked, a service that fails.

#include "BaseRegistro.h"

#include <registry/TSituacaoRfb.h>

namespace {

// Answers with whatever the test put in resposta, or with a failure when falhar is set, and notes
// the CPFs it was asked about. Tests fill it before calling TSituacaoRfb and then read the
// taxpayer rows back from the database.
class TConsultaFalsa final : public IConsultaSituacaoRfb
{
public:
    Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                            const QString&) override
    {
        // Noted before the failure branch, so the list is available even when the query fails.
        perguntados = cpfs;
        if (falhar)
            return Resultado<std::vector<TRegistroSit_RFB>>::Falha(QStringLiteral("sem rede"));
        // The member is copied into the result, so resposta keeps its content if the service is
        // asked again.
        return resposta;
    }
    std::vector<TRegistroSit_RFB> resposta;
    QStringList perguntados;
    bool falhar = false;
};

}   // namespace

class SituacaoRfb : public BaseRegistro
{
protected:
    void SetUp() override
    {
        BaseRegistro::SetUp();
        consulta = std::make_shared<TConsultaFalsa>();
        servicos.Instalar<IConsultaSituacaoRfb>(consulta);
    }
    // Semear creates the taxpayer and the UPDATE then sets the columns the merge reads. The
    // defaults describe a row that will be asked about: it has a receipt and belongs to 2025.
    // Origin 5 differs from the 0 and 1 the merge writes, so an untouched origin can be told
    // apart.
    void Linha(const QString& cpf, const QString& status, int origem = 5,
               const QString& recibo = QStringLiteral("123456789012"),
               const QString& ano = QStringLiteral("2025"))
    {
        Semear(cpf);
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("UPDATE Contribuinte SET StatusReceita = ?, StatusRfbOrigem = ?, "
                                "NumRecibo = ?, AnoDeclaracao = ? WHERE Cpf = ?"),
                 {status, origem, recibo, ano, cpf});
    }
    QString Status(const QString& cpf)
    {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT StatusReceita FROM Contribuinte WHERE Cpf = ?"), {cpf});
    }
    // Returns the origin as text, so expectations compare with "0", "1" or "5" and not with
    // integers.
    QString Origem(const QString& cpf)
    {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT StatusRfbOrigem FROM Contribuinte WHERE Cpf = ?"), {cpf});
    }
    std::shared_ptr<TConsultaFalsa> consulta;
};

TEST_F(SituacaoRfb, RespostasMescladasSemRetroceder)
{
    struct TCaso
    {
        const char* nome;
        QString guardado;
        QString resposta;   // "" : the CPF is absent from the answer
        QString statusFinal;
        QString origemFinal;
    };
    // The status and the origin are decided separately. An answer of a lower level, or none at
    // all, keeps the status but sets the origin to 0. An accepted answer replaces the status and
    // sets it to 1. Creditada and Transmitida are not written when they come as answers, so both
    // columns stay as they were, origin 5 included.
    const QList<TCaso> casos{
        {"nivel menor", QStringLiteral("Em análise"), QStringLiteral("Em Processamento"),
         QStringLiteral("Em análise"), QStringLiteral("0")},
        {"transmitida vira retificada", QStringLiteral("Transmitida"),
         QStringLiteral("Retificada"), QStringLiteral("Retificada"), QStringLiteral("1")},
        {"creditada nao se grava", QStringLiteral("Transmitida"), QStringLiteral("Creditada"),
         QStringLiteral("Transmitida"), QStringLiteral("5")},
        {"transmitida nao se grava", QStringLiteral("Em análise"), QStringLiteral("Transmitida"),
         QStringLiteral("Em análise"), QStringLiteral("5")},
        {"ausente da resposta", QStringLiteral("Transmitida"), QString(),
         QStringLiteral("Transmitida"), QStringLiteral("0")},
    };
    // One CPF for each case, matched by index, because a single call merges all the cases at once.
    // A new case needs a further CPF here.
    const QStringList cpfs{QStringLiteral("52998224725"), QStringLiteral("12345678909"),
                           QStringLiteral("20001583824"), QStringLiteral("11144477735"),
                           QStringLiteral("98765432100")};
    for (int i = 0; i < casos.size(); ++i) {
        Linha(cpfs[i], casos[i].guardado);
        // An empty answer is left out of the list instead of being sent as an empty status; this
        // is how the case of the absent CPF arises.
        if (!casos[i].resposta.isEmpty())
            consulta->resposta.push_back({QString(), cpfs[i], QStringLiteral("2025"),
                                          casos[i].resposta, QString(), QString()});
    }
    // An empty CPF asks about all the eligible rows, so they must be in place before the call.
    TSituacaoRfb::AtualizarSituacaRFBApi(ex, QString(), 0);
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(Status(cpfs[i]), casos[i].statusFinal);
        EXPECT_EQ(Origem(cpfs[i]), casos[i].origemFinal);
    }
}

TEST_F(SituacaoRfb, SoPerguntaTransmitidasNaoProcessadasDoExercicio)
{
    // Each of the first three rows fails one condition: already processed, no receipt, or another
    // year. Only the fourth meets them all and is asked about.
    Linha(QStringLiteral("52998224725"), QStringLiteral("Processadas"));
    Linha(QStringLiteral("12345678909"), QStringLiteral("Transmitida"), 5, QString());
    Linha(QStringLiteral("20001583824"), QStringLiteral("Transmitida"), 5,
          QStringLiteral("123456789012"), QStringLiteral("2024"));
    Linha(QStringLiteral("11144477735"), QStringLiteral("Transmitida"));
    // The process-wide model on the previous year: the exercise given still chooses the rows.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2024")).Ok());
    TSituacaoRfb::AtualizarSituacaRFBApi(ex, QString(), 0);
    // The model is shared by the whole process, so it goes back to 2025 before the result is
    // checked; otherwise later tests would run on 2024.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    EXPECT_EQ(consulta->perguntados, QStringList{QStringLiteral("11144477735")});
}

TEST_F(SituacaoRfb, FalhaDoServicoNaoMudaNada)
{
    // Origin 1 is stored on purpose. If a failure were treated like an answer without this CPF,
    // the origin would become 0 and the test would see it.
    Linha(QStringLiteral("11144477735"), QStringLiteral("Em análise"), 1);
    consulta->falhar = true;
    TSituacaoRfb::AtualizarSituacaRFBApi(ex, QString(), 0);
    EXPECT_EQ(Status(QStringLiteral("11144477735")), QStringLiteral("Em análise"));
    EXPECT_EQ(Origem(QStringLiteral("11144477735")), QStringLiteral("1"));
    EXPECT_GE(LinhasDeLog(QStringLiteral("sem rede")), 1);
}

TEST_F(SituacaoRfb, UmCpfDevolveAResposta)
{
    Linha(QStringLiteral("11144477735"), QStringLiteral("Transmitida"));
    // The year is left empty in this answer, and the status must still be taken for the CPF asked
    // about.
    consulta->resposta.push_back({QString(), QStringLiteral("11144477735"), QString(),
                                  QStringLiteral("Com pendência"), QString(), QString()});
    QString status;
    // With a single CPF the status also comes back through the pointer; the following lines check
    // that it was stored as well, with origin 1.
    TSituacaoRfb::AtualizarSituacaRFBApi(ex, QStringLiteral("11144477735"), 0, &status);
    EXPECT_EQ(status, QStringLiteral("Com pendência"));
    EXPECT_EQ(TSituacaoRfb::RetornaStatusRfbCPF(ex, QStringLiteral("11144477735")),
              QStringLiteral("Com pendência"));
    EXPECT_EQ(TSituacaoRfb::RetornaIntegracaoRfbCPF(ex, QStringLiteral("11144477735")), 1);
    // Ending the integration sets the origin back to 0, after which the row no longer counts as
    // coming from the service.
    ASSERT_TRUE(TSituacaoRfb::EncerraIntegracaoPortalRFB(ex, QStringLiteral("11144477735")).Ok());
    EXPECT_EQ(TSituacaoRfb::RetornaIntegracaoRfbCPF(ex, QStringLiteral("11144477735")), 0);
    // Marking a sent declaration writes the status directly. The merge would ignore Transmitida as
    // an answer, but here it replaces Com pendência.
    ASSERT_TRUE(TSituacaoRfb::MarcaStatusEnvioDeclaracao(ex, QStringLiteral("11144477735"),
                                                         QStringLiteral("Transmitida"))
                    .Ok());
    EXPECT_EQ(Status(QStringLiteral("11144477735")), QStringLiteral("Transmitida"));
}

TEST(NiveisStatus, Escada)
{
    // Creditada has level 9, and the number after it has no status. Empty text and Não transmitida
    // both give level 0, and numbers outside the ladder give an empty string instead of failing.
    EXPECT_EQ(TSituacaoRfb::GetNivelStatus(QStringLiteral("Creditada")), 9);
    EXPECT_EQ(TSituacaoRfb::GetNivelStatus(QString()), 0);
    EXPECT_EQ(TSituacaoRfb::GetNivelStatus(QStringLiteral("Não transmitida")), 0);
    EXPECT_EQ(TSituacaoRfb::GetNivelStatus(QStringLiteral("Em fila de restituição")), 6);
    EXPECT_EQ(TSituacaoRfb::GetStatusDeclaracao(10), QString());
    EXPECT_EQ(TSituacaoRfb::GetStatusDeclaracao(-1), QString());
    EXPECT_EQ(TSituacaoRfb::GetStatusDeclaracao(2), QStringLiteral("Em análise"));
    // Only the CPF field is filled, as the comparison looks at nothing else. CPF 1 is in the
    // answer and 2 is not, so 2 alone is returned.
    const std::vector<TRegistroSit_RFB> lista{{QString(), QStringLiteral("1"), {}, {}, {}, {}}};
    EXPECT_EQ(
        TSituacaoRfb::ObterCPFsNaoEncontrados(lista, {QStringLiteral("2"), QStringLiteral("1")}),
        QStringList{QStringLiteral("2")});
}
