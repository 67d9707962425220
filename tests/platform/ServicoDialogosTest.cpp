// Tests of the dialog service shortcuts, the silent default, identity and the install root.

#include <platform/Identidade.h>
#include <platform/RaizInstalacao.h>
#include <platform/ServicoDialogos.h>
#include <platform/TServicosPrograma.h>

#include "ImpressaoQt.h"
#include "TDialogosRoteirizados.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

class ServicoDialogos : public ::testing::Test
{
protected:
    // Padrao() is shared by the tests, so requests recorded by one would add to the counts and
    // indexes checked in the next.
    void SetUp() override { TDialogosRoteirizados::Padrao().Limpar(); }
};

TEST_F(ServicoDialogos, AtalhosPassamPeloServicoInstalado)
{
    TDialogosRoteirizados& d = TDialogosRoteirizados::Padrao();
    MostrarInformacao(QStringLiteral("Processo concluído."));
    MostrarAviso(QStringLiteral("Verifique."), QStringLiteral("Fiscor"));
    MostrarErro(QStringLiteral("Falhou."));
    // The answer must be queued before the question that consumes it.
    d.Responder(RespostaDialogo::Sim);
    EXPECT_TRUE(PerguntarSimNao(QStringLiteral("Continuar?")));
    d.Responder(RespostaDialogo::Nao);
    // The third argument makes yes the default while the queued answer is no, so a false result
    // proves that the answer outranks the default.
    EXPECT_FALSE(PerguntarSimNao(QStringLiteral("Apagar?"), QStringLiteral("Atenção"), true));

    // Three messages and two questions. This is an ASSERT because the indexes below need all five.
    ASSERT_EQ(d.Pedidos().size(), 5);
    const auto& p = d.Pedidos();
    EXPECT_EQ(p[0].tipo, TipoDialogo::Informacao);
    // No title was given for this one, so it shows the default title; the second request shows
    // that an explicit one replaces it.
    EXPECT_EQ(p[0].titulo, u"Atenção");
    EXPECT_EQ(p[0].texto, u"Processo concluído.");
    EXPECT_EQ(p[1].tipo, TipoDialogo::Aviso);
    EXPECT_EQ(p[1].titulo, u"Fiscor");
    EXPECT_EQ(p[2].tipo, TipoDialogo::Erro);
    EXPECT_EQ(p[3].tipo, TipoDialogo::Pergunta);
    EXPECT_EQ(p[3].botoes, (QList<RespostaDialogo>{RespostaDialogo::Sim, RespostaDialogo::Nao}));
    // Without a third argument the default is no, and passing true turns it into yes, as the last
    // request shows. Callers that leave it out get the negative answer whenever nobody replies.
    EXPECT_EQ(p[3].padrao, RespostaDialogo::Nao);
    EXPECT_EQ(p[4].padrao, RespostaDialogo::Sim);
}

TEST_F(ServicoDialogos, PerguntaSemRoteiroRespondeOPadrao)
{
    // Nothing is queued here, so the scripted service answers with the default carried by the
    // request.
    EXPECT_TRUE(PerguntarSimNao(QStringLiteral("?"), QStringLiteral("Atenção"), true));
    EXPECT_FALSE(PerguntarSimNao(QStringLiteral("?")));
}

TEST_F(ServicoDialogos, ServicoSilenciosoRespondeOPadraoEMostraNada)
{
    // Services without dialogs.
    TServicosPrograma servicos;
    // Makes the empty services object the current one until the test ends. The shortcuts then find
    // no installed dialog service and have to answer by themselves.
    TEscopoServicos escopo(servicos);
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.botoes = {RespostaDialogo::Repetir, RespostaDialogo::Cancelar};
    // The default is the second button on purpose: a service that simply took the first one would
    // answer Repetir and fail.
    p.padrao = RespostaDialogo::Cancelar;
    EXPECT_EQ(Dialogos().Mostrar(p), RespostaDialogo::Cancelar);
    EXPECT_TRUE(PerguntarSimNao(QStringLiteral("?"), QStringLiteral("Atenção"), true));
    EXPECT_FALSE(PerguntarSimNao(QStringLiteral("?")));
    MostrarErro(QStringLiteral("ninguém vê"));
    // An empty path stands for nothing chosen. The starting folder "/tmp" must not come back as if
    // the user had picked it.
    EXPECT_EQ(Dialogos().EscolherPasta(QStringLiteral("Pasta"), QStringLiteral("/tmp")),
              QString());
    EXPECT_EQ(Dialogos().EscolherArquivo(QStringLiteral("Arquivo"), QString(), QString(), true),
              QString());
    // The scripted service recorded nothing, so none of the calls above leaked past the scope to
    // it.
    EXPECT_TRUE(TDialogosRoteirizados::Padrao().Pedidos().isEmpty());
}

TEST(RaizInstalacao, VariavelDeAmbienteDefineARaiz)
{
    // The environment belongs to the whole process, so the value is kept here and written back at
    // the end.
    const QByteArray antes = qgetenv("FISCOR_ROOT");
    qputenv("FISCOR_ROOT", "/opt/escritorio/Tarvel.win/TvFiscor/");
    // The closing slash is dropped, and the manufacturer's root is the parent of the install root.
    EXPECT_EQ(RaizInstalacao(), u"/opt/escritorio/Tarvel.win/TvFiscor");
    EXPECT_EQ(RaizFabricante(), u"/opt/escritorio/Tarvel.win");
    qunsetenv("FISCOR_ROOT");
#ifndef Q_OS_WIN
    // The root is worked out again after the variable changes: a value cached by the calls above
    // would fail here. Without the variable it falls back to a fixed path under the home folder.
    EXPECT_EQ(RaizInstalacao(), QDir::homePath() + QStringLiteral("/Tarvel.win/TvFiscor"));
    EXPECT_EQ(RaizFabricante(), QDir::homePath() + QStringLiteral("/Tarvel.win"));
#endif
    qputenv("FISCOR_ROOT", antes);
}

TEST(Identidade, UsuarioMaquinaEVersoes)
{
    EXPECT_FALSE(NomeUsuarioSistema().isEmpty());
    EXPECT_LE(NomeUsuarioSistema().size(), 256);
    EXPECT_LE(NomeMaquinaSistema().size(), 127);
    EXPECT_EQ(NomeMaquinaSistema(), NomeMaquinaSistema().trimmed());
    EXPECT_FALSE(DescricaoSistemaOperacional().isEmpty());

    // The version is read from this test program itself, so these literals must follow the version
    // it is built with. A file without version data, a missing file and an unknown key all give an
    // empty string, not an error.
    EXPECT_EQ(VersaoDoArquivo(QCoreApplication::applicationFilePath()), u"25.11.0.0");
    EXPECT_EQ(VersaoDoArquivo(QStringLiteral("/bin/sh")), QString());
    EXPECT_EQ(VersaoDoArquivo(QStringLiteral("/nao/existe.exe")), QString());
    EXPECT_EQ(InformacaoDeVersao(QStringLiteral("FileVersion")), u"25.11.0.0");
    EXPECT_EQ(InformacaoDeVersao(QStringLiteral("ProductVersion")), u"25.0.0");
    EXPECT_EQ(InformacaoDeVersao(QStringLiteral("CompanyName")), u"Tarvel");
    EXPECT_EQ(InformacaoDeVersao(QStringLiteral("ProductName")), u"Fiscor");
    EXPECT_EQ(InformacaoDeVersao(QStringLiteral("Inexistente")), QString());
}
