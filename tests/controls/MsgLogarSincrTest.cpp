// The notice of the saved taxpayer and of the dashboard's browser settings: each page's buttons
// and results, and the help link.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <controls/Ganchos.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TfrmMsgLogarSincr.h>

#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes a PNG only when FISCOR_CAPTURAS names a folder that exists or can be created. Without the
// variable it does nothing, so the checks don't depend on it.
void Capturar(QWidget& tela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("FISCOR_CAPTURAS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        tela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

TEST(TfrmMsgLogarSincr, CadaPaginaComSeusBotoes)
{
    TServicosTeste servicos;
    TDialogosRoteirizados::Padrao().Limpar();
    // Only AjudaDashboard gets an address and every other request gets an empty string, so the
    // last check also proves which address the link asks for.
    servicos.Instalar(std::make_shared<TFonteEnderecos>(TFonteEnderecos{[](EnderecoFabricante e) {
        return e == EnderecoFabricante::AjudaDashboard
                   ? QStringLiteral("https://ajuda.exemplo/dashboard")
                   : QString();
    }}));
    {
        TfrmMsgLogarSincr aviso;
        aviso.SelecionarPagina(aviso.TabMsgDadosContr);
        aviso.show();
        EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Atenção"));
        EXPECT_EQ(aviso.focusWidget(), aviso.btnOk);
        EXPECT_EQ(aviso.size(), QSize(392, 213));
        QTest::mouseClick(aviso.btnOk, Qt::LeftButton);
        EXPECT_EQ(aviso.result(), TMOFlatButton::mrOk);
    }
    struct Caso
    {
        const char* nome;
        // A pointer to member lets the table name a button before any window exists;
        // `aviso.*c.botao` then finds it in the fresh window of each round.
        TMOFlatButton* TfrmMsgLogarSincr::*botao;
        int resultado;
    } casos[] = {
        {"Ajustar Agora", &TfrmMsgLogarSincr::btnAjustarAgora, TMOFlatButton::mrOk},
        {"Lembrar Depois", &TfrmMsgLogarSincr::btnLembrarDepois, TMOFlatButton::mrCancel},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmMsgLogarSincr aviso;
        aviso.SelecionarPagina(aviso.TabMsgDash);
        aviso.show();
        EXPECT_EQ((aviso.*c.botao)->text(), QString::fromUtf8(c.nome));
        // Taken before the click, while the page is still open, and in one case only because both
        // cases show the same page.
        if (c.resultado == TMOFlatButton::mrOk)
            Capturar(aviso, QStringLiteral("TfrmMsgLogarSincr"));
        QTest::mouseClick(aviso.*c.botao, Qt::LeftButton);
        EXPECT_EQ(aviso.result(), c.resultado);
    }
    TfrmMsgLogarSincr aviso;
    aviso.SelecionarPagina(aviso.TabMsgDash);
    // The signal is emitted directly with "#" as its link, so the address expected below has to
    // come from the installed source and not from the label.
    emit aviso.lblAqui->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(TDialogosRoteirizados::Padrao().Enderecos(),
              QList<QUrl>{QUrl(QStringLiteral("https://ajuda.exemplo/dashboard"))});
}

}   // namespace
