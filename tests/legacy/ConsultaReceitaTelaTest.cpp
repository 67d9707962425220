// The status query page over a stand-in page.

#include "NavegadorEcacFalso.h"

#include <legacy/TExtratoEcac.h>
#include <legacy/telas/TfrmConsultaSituacaoReceita.h>

#include <controls/telas/TMOFlatButton.h>

#include <CapturaTela.h>
#include <TDialogosRoteirizados.h>
#include <TServicosTeste.h>

#include <QTest>

#include <gtest/gtest.h>

namespace {

class ConsultaReceitaTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dlg.Limpar();
        ConfiguracoesMaquina().Gravar(TExtratoEcac::CHAVE_ENDERECOS,
                                      QStringLiteral("RFBRestituicao"),
                                      QStringLiteral("https://rfb.teste"));
        // The callback copies CarregaOk when a browser is made, not here, so a test can still set
        // it to false before opening its page.
        InstalarEcacFalso(
            Servicos, [this](TNavegadorEcacFalso& n) { n.CarregaOk = CarregaOk; }, &Navegador);
    }

    TServicosTeste Servicos;
    TDialogosRoteirizados& Dlg = TDialogosRoteirizados::Padrao();
    TNavegadorEcacFalso* Navegador = nullptr;
    bool CarregaOk = true;
};

}   // namespace

TEST_F(ConsultaReceitaTela, PreencheAoMostrarEDeNovoNoBotao)
{
    QStringList titulos;
    // Queued before Abrir is called, because the checks have to run while its window is open.
    Dlg.ResponderJanela([&](QDialog* janela) {
        auto* tela = static_cast<TfrmConsultaSituacaoReceita*>(janela);
        tela->show();
        QTest::qWait(20);
        EXPECT_EQ(Navegador->Abertas.size(), 1);
        EXPECT_EQ(Navegador->Abertas.first(), QStringLiteral("https://rfb.teste")
                                                  + TfrmConsultaSituacaoReceita::CAMINHO_PAGINA);
        EXPECT_EQ(Navegador->Campos.value(QStringLiteral("cpf")), QStringLiteral("11144477735"));
        EXPECT_EQ(Navegador->Campos.value(QStringLiteral("data_nascimento")),
                  QStringLiteral("01/02/1980"));
        // The count adds up over fills: 2 after showing, 4 after the button fills the reloaded
        // page again.
        EXPECT_EQ(Navegador->Tabs, 2);
        CapturarTela(*tela, QStringLiteral("TfrmConsultaSituacaoReceita"));

        // Spoils the field so that the value found after the click can only come from a new fill.
        Navegador->Campos[QStringLiteral("cpf")] = QStringLiteral("alterado pelo usuário");
        QTest::mouseClick(tela->btnPreencherDados, Qt::LeftButton);
        EXPECT_EQ(Navegador->Abertas.size(), 2);   // reloaded
        EXPECT_EQ(Navegador->Campos.value(QStringLiteral("cpf")), QStringLiteral("11144477735"));
        EXPECT_EQ(Navegador->Tabs, 4);
        tela->close();
        return 0;
    });
    // The spaces around the CPF are deliberate: the field above must receive the eleven digits
    // alone.
    TfrmConsultaSituacaoReceita::Abrir(nullptr, QStringLiteral(" 11144477735 "),
                                       QStringLiteral("01/02/1980"));
    EXPECT_EQ(Dlg.TitulosJanelas(), QStringList{QStringLiteral("Situação da Declaração na RFB")});
}

TEST_F(ConsultaReceitaTela, CpfVazioNadaAbreEPaginaForaDoAr)
{
    // Empty, blank and punctuated CPFs are all refused before a window or a browser exists; the
    // punctuation is not stripped.
    for (const QString& cpf : {QString(), QStringLiteral("   "), QStringLiteral("111.444.777-35")})
        TfrmConsultaSituacaoReceita::Abrir(nullptr, cpf, QStringLiteral("01/02/1980"));
    EXPECT_TRUE(Dlg.TitulosJanelas().isEmpty());
    EXPECT_EQ(Navegador, nullptr);

    CarregaOk = false;
    TfrmConsultaSituacaoReceita tela;
    // Sets the field directly, without Abrir, so no scripted window answer is needed.
    tela.FCPF = QStringLiteral("11144477735");
    tela.show();
    QTest::qWait(20);
    EXPECT_EQ(Dlg.Textos().last(),
              QStringLiteral("Houve um problema ao acessar o link, tente novamente."));
    EXPECT_TRUE(Navegador->Campos.isEmpty());
}
