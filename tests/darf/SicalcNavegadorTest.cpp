// The bar-coded DARF on the real embedded browser (Chromium) against stand-in SICALC pages on
// 127.0.0.1: the connection through the quick-calculation pages and the web application, a
// quota prepared with the due dates, fine and interest that the page offers and the captcha cut
// from the page's own snapshot, the captcha sent, the DARF window saved as a PDF, and the
// reconnection for the next quota.

#include "BaseCentralDarf.h"
#include "TRespondedorHttp.h"

#include <controls/telas/NavegadorEmbutido.h>
#include <controls/telas/TMOFlatButton.h>
#include <darf/telas/TfrmDarfCodBarras.h>
#include <online/telas/TMotorWebEngine.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// The settings key under which SetUp writes the server's address and the two captcha element ids.
const QString ENDERECOS = QStringLiteral("SOFTWARE/Tarvel/TvFiscor/Enderecos");
// Serves both as the route answered and as the first path expected in Caminhos(), so the two
// cannot drift apart.
const QString RAPIDO = QStringLiteral("/sicalc/rapido/contribuinte/0211/01");

// The declared charset matches toUtf8(), so accented text such as the DARF page's reaches the
// browser intact.
TRespondedorHttp::Resposta Pagina(const QString& html)
{
    TRespondedorHttp::Resposta r;
    r.corpo = html.toUtf8();
    r.cabecalhos.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    return r;
}

// A stage of the web application, written by the page's script from base64 so that the page's
// source never holds the markers the screen waits for.
QString Etapa(const QString& html)
{
    // Yields a quoted JavaScript literal: <p> becomes 'PHA+'. Base64 has no quotes or backslashes,
    // so nothing needs escaping. The page decodes it with atob, which gives one character per
    // byte, so a stage must stay plain ASCII.
    return QStringLiteral("'") + QString::fromLatin1(html.toUtf8().toBase64())
           + QStringLiteral("'");
}

class SicalcNavegadorTest : public BaseCentralDarf
{
protected:
    // The factory, the settings and the routes are all in place before a test builds the screen,
    // which starts connecting without a further call from the test.
    void SetUp() override
    {
        BaseCentralDarf::SetUp();
        // The engine itself, its pauses shortened.
        servicos.Instalar(std::make_shared<TFabricaNavegador>(
            TFabricaNavegador{[](QWidget* pai, ESessaoNavegador sessao) {
                auto n = CriarNavegadorWebEngine(pai, sessao);
                n->DefinirEscalaPausas(0.3);
                return n;
            }}));
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("Sicalc"), servidor.Endereco());
        // These two values must equal the ids of the button and the text field in the stage called
        // principal; renaming one side alone would leave the screen looking for elements that the
        // page lacks.
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcCaptchaRecarregar"),
                                      QStringLiteral("recarregar"));
        ConfiguracoesMaquina().Gravar(ENDERECOS, QStringLiteral("SicalcCaptchaTexto"),
                                      QStringLiteral("textoCaptcha"));
        Paginas();
        // The 3 given here agrees with the three rows that the test expects in grdQuotas.
        Declarar(CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("3.000,00"),
                 QStringLiteral("3"), QStringLiteral("1.000,00"), QStringLiteral("0,00"), false);
    }

    // Each page carries the script or button that leads to the next, so the browser moves by real
    // navigation: the Continuar button goes to the municipality, SetaPagina to the revenue codes.
    // The web application is a single address whose content changes in place.
    void Paginas()
    {
        servidor.Responder(
            RAPIDO, Pagina(QStringLiteral(
                        "<html><body><p>Informe o CPF e a data de nascimento</p>"
                        "<input id=\"cpfFormatado\"><input id=\"nascimento\">"
                        "<input type=\"button\" value=\"Continuar\" "
                        "onclick=\"location.href='/sicalc/rapido/municipio'\"></body></html>")));
        servidor.Responder(
            QStringLiteral("/sicalc/rapido/municipio"),
            Pagina(QStringLiteral(
                "<html><body><form name=\"frmMunic\"><input name=\"municipio\"></form>"
                "<script>document.frmMunic.municipio.focus();"
                "function SetaPagina(){location.href='/sicalc/rapido/receitas';}</script>"
                "</body></html>")));
        servidor.Responder(QStringLiteral("/sicalc/rapido/receitas"),
                           Pagina(QStringLiteral("<html><body><script>var CodigoDasReceitas = "
                                                 "['0211'];</script></body></html>")));
        QString opcoes;
        // Runs from 11/05/2025 to 18/12/2025, the first and last dates that the test checks in
        // DatasVenc().
        for (int k = 1; k <= 8; ++k)
            opcoes +=
                QStringLiteral("<option value='%1/%2/2025'>%1/%2/2025</option>")
                    .arg(QString::number(10 + k), QString::number(4 + k).rightJustified(2, u'0'));
        const QString parametros =
            QStringLiteral("<span>DescPerApur</span><input name=\"PA\" placeholder=\"AAAA\">"
                           "<input name=\"PADesFormatada\"><input name=\"TxtValRec\">");
        const QString vencimentos =
            QStringLiteral("<input type=\"hidden\" name=\"CD_TIPO_DATA_VENCIMENTO\" value=\"1\">"
                           "<select name=\"mVcto\">")
            + opcoes + QStringLiteral("</select>");
        // The red block stands in for the captcha image. Its position and size must match the area
        // that the screen cuts from the snapshot, or the size and colour checks at the end fail.
        const QString principal = QStringLiteral(
            "<input name=\"Num_Princ\"><input name=\"Num_DV\">"
            "<input type=\"hidden\" name=\"VA_MULTA_MORA_ATUALIZADO\" value=\"2,00\">"
            "<input type=\"hidden\" name=\"VA_JUROS_MORA_IMPOSTO_ATUALIZADO\" value=\"10,00\">"
            "<input id=\"textoCaptcha\"><button id=\"recarregar\">novo</button>"
            "<div style=\"position:absolute;left:285px;top:296px;width:179px;height:50px;"
            "background:#ff0000\"></div>");
        const QString resposta = QStringLiteral("<input type=\"button\" value=\"Imprimir\">");
        // CriticarDados puts the next stage into the element c, so the fourth call shows the
        // Imprimir button and a fifth changes nothing. Num_Princ is read before the content is
        // replaced, because the field disappears with it; its value later goes into the DARF
        // window's address. The name is joined from two pieces so that the source does not contain
        // that marker.
        servidor.Responder(
            QStringLiteral("/SicalcWeb/UF.asp"),
            Pagina(QStringLiteral(
                       "<html><body style=\"margin:0\"><div id=\"c\"><input name=\"CodReceita\">"
                       "<script>var CodigoDasReceitas = ['0211'];</script></div><script>"
                       "var etapas = [")
                   + Etapa(parametros) + u',' + Etapa(vencimentos) + u',' + Etapa(principal) + u','
                   + Etapa(resposta)
                   + QStringLiteral(
                       "]; var passo = 0; var cpf = ''; function CriticarDados(){"
                       "var n = document.getElementsByName('Num_' + 'Princ')[0];"
                       "if(n) cpf = n.value;"
                       "if(passo < etapas.length){document.getElementById('c').innerHTML = "
                       "atob(etapas[passo]); passo++;}}"
                       "function DadosContribuinteJSDarf(destino){"
                       "window.open('/Darf/senda.asp?cpf=' + cpf, 'darf');}"
                       "</script></body></html>")));
        servidor.Responder(QStringLiteral("/Darf/senda.asp"),
                           Pagina(QStringLiteral("<html><body><h1>DARF</h1><p>Documento de "
                                                 "Arrecadação de Receitas Federais</p>"
                                                 "</body></html>")));
    }

    // The pages asked for, in order (the browser's own icon requests left out).
    QStringList Caminhos() const
    {
        // Chromium asks for the icon on its own account, which would upset the exact comparison of
        // the list. The query is kept apart in consulta, so a path compares equal whatever its
        // parameters.
        QStringList c;
        for (const auto& p : servidor.Pedidos())
            if (p.caminho != QStringLiteral("/favicon.ico"))
                c << p.caminho;
        return c;
    }

    TRespondedorHttp servidor;
};

TEST_F(SicalcNavegadorTest, QuotaGeradaNoSicalcDePe)
{
    TfrmDarfCodBarras t(exercicio, CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("0211"));
    t.show();
    // qWaitFor keeps the event loop running, without which the browser could not load anything. On
    // a timeout the message gives the last status and the texts of the dialogs shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Status() == QStringLiteral("Conectado."); }, 60000))
        << t.Status().toStdString() << " | "
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString();
    // Compared as a whole list, so an extra, repeated or misplaced request fails here too.
    EXPECT_EQ(Caminhos(), (QStringList{RAPIDO, QStringLiteral("/sicalc/rapido/municipio"),
                                       QStringLiteral("/sicalc/rapido/receitas"),
                                       QStringLiteral("/SicalcWeb/UF.asp")}));
    ASSERT_EQ(t.grdQuotas->rowCount(), 3);

    // The first quota: SICALC's own due date, its fine and interest, the captcha cut out.
    t.butGerarDarfClick();
    // Checked with no wait in between: butGerarDarfClick goes through the stages and cuts the
    // captcha before it returns.
    ASSERT_EQ(t.Status(), QStringLiteral("Captcha gerado."))
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString();
    EXPECT_EQ(t.DatasVenc().value(0), QStringLiteral("11/05/2025"));
    EXPECT_EQ(t.DatasVenc().value(7), QStringLiteral("18/12/2025"));
    // Interest stands in column 3 and the fine in column 4, the reverse of their order in the
    // page, so the different values 10,00 and 2,00 would reveal a swap.
    EXPECT_EQ(t.grdQuotas->item(0, 3)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(t.grdQuotas->item(0, 4)->text(), QStringLiteral("2,00"));
    const QImage captcha(raiz.Em(QStringLiteral("2025/Dados/CAPTCHA_DARF.JPG")));
    ASSERT_FALSE(captcha.isNull());
    EXPECT_EQ(captcha.size(), QSize(179, 50));
    // Limits and not exact values, because JPEG is lossy and pure red may come back slightly
    // changed.
    const QColor meio = captcha.pixelColor(captcha.rect().center());
    EXPECT_GT(meio.red(), 200);
    EXPECT_LT(meio.green(), 60);

    // The captcha typed and sent: the DARF window, its PDF, the quota marked, connected again.
    t.edCaptcha->setText(QStringLiteral("ab12"));
    t.butOKClick();
    // An assertion that stops the test, since the window is used and deleted further down.
    ASSERT_NE(t.JanelaDarf(), nullptr)
        << t.Status().toStdString() << " | "
        << TDialogosRoteirizados::Padrao().Textos().join(u'|').toStdString() << " | "
        << Caminhos().join(u',').toStdString();
    const QString pdf = PastaPdf(CPF_A) + QStringLiteral("/DARF_SICALC_Q1.PDF");
    // Waits for content and not mere existence. A new QFileInfo is made at each try, so no earlier
    // size is reused, and a missing file counts as 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 0; }, 60000));
    // Needed before the loop, which would pass without checking anything if the address had not
    // been requested.
    EXPECT_TRUE(Caminhos().contains(QStringLiteral("/Darf/senda.asp")));
    for (const auto& p : servidor.Pedidos()) {
        if (p.caminho == QStringLiteral("/Darf/senda.asp")) {
            // The nine digits that the screen typed into Num_Princ, carried through the page's
            // script.
            EXPECT_EQ(p.consulta, QStringLiteral("cpf=111444777"));
        }
    }
    EXPECT_EQ(t.grdQuotas->item(0, 5)->text(), QStringLiteral("Sim"));
    EXPECT_EQ(t.Status(), QStringLiteral("Conectado."));
    // One request for the first connection and one for the reconnection after the DARF.
    EXPECT_EQ(Caminhos().count(RAPIDO), 2);
    // Destroyed by the test itself, while the screen is still alive.
    delete t.JanelaDarf();
}

}   // namespace
