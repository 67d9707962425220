// The 2019 program's worksheet e-mail: the account chosen in "E-mail de Saída" sends each
// worksheet by SMTP to a stand-in server on 127.0.0.1; a cancelled choice sends nothing.

#include "../preparation/AmbientePreparacao.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorSmtp.h"

#include <common/ModeloAno.h>
#include <controls/NotificacaoEvento.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <legacy/InstalarLegado.h>
#include <legacy/telas/TfrmEmailSaida.h>
#include <office/email/TEmailConta.h>
#include <preparation/EnvioPlanilhaEmail.h>
#include <preparation/telas/TfrmPlanilhaEmail.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>

namespace {

const QString EMAIL_A = QStringLiteral("ana@exemplo.com.br");

class EmailSaidaPlanilhaTest : public AmbientePreparacao
{
protected:
    void SetUp() override
    {
        AmbientePreparacao::SetUp();
        // The dialog script is one shared object, so answers and texts left by an earlier test
        // have to go first.
        dialogos().Limpar();
        ASSERT_TRUE(parametros.Carregar(QString()).Ok());
        InserirContribuinte(CPF_A, QStringLiteral("ANA SOUZA"));
        QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
        // The taxpayer was inserted with CPF and name only; the address stored here is the one
        // expected later in RCPT TO.
        q.prepare(QStringLiteral("UPDATE Contribuinte SET Email = ? WHERE Cpf = ?"));
        q.addBindValue(EMAIL_A);
        q.addBindValue(CPF_A);
        ASSERT_TRUE(q.exec());
        EscreverDeclaracao(QStringLiteral("2025"), CPF_A, QByteArray());
        raiz.CriarArquivo(
            QStringLiteral("ProgramasRFB/IRPF2025/aplicacao/dados/iddeclaracoes.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes><item cpf=\"" + CPF_A.toUtf8()
                + "\" nome=\"ANA SOUZA\" declaracaoRetificadora=\"0\"/>"
                  "</declaracoes>");
        opcoes.Ano = EOpcaoAnoPreparacao::Atual;
        opcoes.Modelo1 = true;
        opcoes.Opcoes.Dividas = true;
        // The base year and the model show up in the attachment's name: PD, the CPF, then 2024M1.
        opcoes.AnoExercicioCabecalho = QStringLiteral("2025");
        opcoes.AnoBaseCabecalho = QStringLiteral("2024");
        opcoes.Marcados = {CPF_A};
    }
    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    void Conta(const QString& nome, const QString& senha, quint16 porta)
    {
        TEmailConta c;
        c.Caminho = exercicio.Pasta() + QStringLiteral("/Email");
        QDir().mkpath(c.Caminho);
        c.Nome = nome;
        c.Endereco = QStringLiteral("escritorio@silva.com.br");
        c.SenhaArquivo = senha;
        c.ServidorSMTP.Servidor = QStringLiteral("127.0.0.1");
        c.ServidorSMTP.Porta = QString::number(porta);
        ASSERT_TRUE(c.Gravar().Ok());
    }
    // The picker's script: the account, its password, then OK (Cancel when `cancelar`).
    void Escolher(const QString& conta, const QString& senha, bool cancelar = false)
    {
        // Captures by copy because the script runs after Escolher has returned, when its
        // parameters are gone. A window of another type gets 0, the value of QDialog::Rejected.
        dialogos().ResponderJanela([=](QDialog* d) {
            auto* f = qobject_cast<TfrmEmailSaida*>(d);
            if (!f)
                return 0;
            f->show();
            f->cbxNome->setCurrentText(conta);
            QTest::keyClicks(f->edSenha, senha);
            QTest::mouseClick(cancelar ? f->btnCancelar : f->btnOk, Qt::LeftButton);
            return f->result();
        });
    }

    TParametros parametros{TExercicio(2025)};
    TOpcoesEmailPlanilha opcoes;
    // The exercise of the 2019 program's services: the one the environment made.
    const TExercicio exercicio{2025, &modulo};
};

TEST_F(EmailSaidaPlanilhaTest, PlanilhaPelaContaEscolhidaPorSmtp)
{
    TRespondedorSmtp::Roteiro roteiro;
    // With neither STARTTLS nor AUTH offered, the exchange stays in plain text and needs no
    // certificate or login.
    roteiro.oferecerStartTls = false;
    roteiro.oferecerAuth = false;
    TRespondedorSmtp smtp(roteiro);
    Conta(QStringLiteral("Escritorio"), QStringLiteral("abc"), smtp.Porta());
    InstalarLegado(servicos, exercicio);
    QStringList eventos;   // the program's usage events of the run
    // Notes each event as its name and first quantity, with 0 when it carries none, for example
    // "EnvioPlanilhaDadosQtde:1".
    servicos.Instalar(std::make_shared<TNotificacaoEvento>(
        TNotificacaoEvento{[&eventos](const QString& evento, const TDadosEvento& dados) {
            eventos << evento + QLatin1Char(':') + QString::number(dados.Quantidades.value(0));
        }}));
    TfrmPlanilhaEmail tela(exercicio, opcoes, parametros);
    tela.show();
    QCoreApplication::processEvents();

    // Uses the right account and password, so the cancel alone explains why nothing is sent, no
    // event is raised and the progress panel is hidden.
    Escolher(QStringLiteral("Escritorio"), QStringLiteral("abc"), true);
    QTest::mouseClick(tela.btnPlanilhaEmail, Qt::LeftButton);
    EXPECT_TRUE(smtp.Mensagens().isEmpty());
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(tela.pnlImpressao->isHidden());

    // Forgets the cancelled picker, so the title list below holds just the second one.
    dialogos().Limpar();
    Escolher(QStringLiteral("Escritorio"), QStringLiteral("abc"));
    QTest::mouseClick(tela.btnPlanilhaEmail, Qt::LeftButton);
    EXPECT_EQ(dialogos().TitulosJanelas(), QStringList{QStringLiteral("E-mail de Saída")});
    // Has to be an ASSERT, since the checks below call first() on this list. On failure it prints
    // the dialog texts, where a refused step would show.
    ASSERT_EQ(smtp.Mensagens().size(), 1) << dialogos().Textos().join(u'|').toStdString();
    // The recipient comes from the taxpayer's record and the sender from the chosen account.
    EXPECT_TRUE(smtp.Comandos().contains(QStringLiteral("RCPT TO:<") + EMAIL_A + u'>'))
        << smtp.Comandos().join(u'\n').toStdString();
    EXPECT_TRUE(smtp.Comandos().contains(QStringLiteral("MAIL FROM:<escritorio@silva.com.br>")));
    // The worksheet travels as the message's attachment.
    EXPECT_TRUE(QString::fromLatin1(smtp.Mensagens().first())
                    .contains(QStringLiteral("PD") + CPF_A + QStringLiteral("2024M1."),
                              Qt::CaseInsensitive))
        << smtp.Mensagens().first().left(3000).toStdString();
    EXPECT_EQ(dialogos().Textos().last(), TEnvioPlanilhaEmail::MSG_ENVIADOS);
    // One entry for one worksheet sent; the list was never cleared, so the cancelled run added
    // nothing.
    EXPECT_EQ(eventos, QStringList{QStringLiteral("EnvioPlanilhaDadosQtde:1")});
}

}   // namespace
