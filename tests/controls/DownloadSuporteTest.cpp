// The remote-support download window against a stand-in server on 127.0.0.1: the program is put
// in "Temp" and started only when its SHA-256 is the configured one; a mismatch, a refused
// address or a missing setting starts nothing and leaves the folder without the program.

#include <controls/telas/TfrmDownload.h>

#include "CapturaTela.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"
#include "TServicosTeste.h"

#include <platform/ConfiguracoesMaquina.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString CHAVE = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\SuporteRemoto");

QByteArray Programa(int tamanho = 300 * 1024)
{
    QByteArray corpo(tamanho, '\0');
    for (int i = 0; i < tamanho; ++i)
        corpo[i] = char(i * 7 + 3);
    return corpo;
}

QString Hex(const QByteArray& corpo)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(corpo, QCryptographicHash::Sha256).toHex());
}

QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DownloadSuporteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogos().Limpar();
        corpo = Programa();
        servidor.Responder(QStringLiteral("/qs.exe"), {200, corpo, {}, false});
        Configurar(servidor.Endereco(QStringLiteral("/qs.exe")), Hex(corpo));
    }

    void Configurar(const QString& endereco, const QString& sha)
    {
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("Endereco"), endereco);
        ConfiguracoesMaquina().Gravar(CHAVE, QStringLiteral("Sha256"), sha);
    }

    TOpcoesSuporteRemoto Opcoes() const
    {
        TOpcoesSuporteRemoto o = TOpcoesSuporteRemoto::DaMaquina(raiz.Caminho());
        o.PausaFinalMs = 10;
        return o;
    }

    // The window as the dialog service shows it: modally, until it closes by itself.
    void MostrarModal()
    {
        dialogos().ResponderJanela([this](QDialog* janela) {
            auto* d = static_cast<TfrmDownload*>(janela);
            QObject::connect(d, &QDialog::windowTitleChanged, d,
                             [this](const QString& t) { titulos << t; });
            return d->exec();
        });
    }

    QString Temp() const { return QDir(raiz.Caminho()).filePath(QStringLiteral("Temp")); }
    QString Exe() const { return QDir(Temp()).filePath(QStringLiteral("TeamViewerQS.exe")); }

    static TDialogosRoteirizados& dialogos() { return TDialogosRoteirizados::Padrao(); }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    TRespondedorHttp servidor;
    QByteArray corpo;
    QStringList titulos;
};

TEST_F(DownloadSuporteTest, BaixaConfereColocaEIniciaComProgresso)
{
    MostrarModal();
    const ResultadoSimples r = ChamarSuporteRemoto(nullptr, Opcoes());
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_EQ(Ler(Exe()), corpo);
    EXPECT_EQ(dialogos().Abertos(), QStringList{Exe()});
    EXPECT_FALSE(QFile::exists(Exe() + QStringLiteral(".parcial")));
    // The caption followed the transfer up to its end, in whole percentages.
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_EQ(titulos.last(), QStringLiteral("Progresso: 100%"));
    for (const QString& t : titulos)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Progresso: ")) && t.endsWith(u'%'))
            << t.toStdString();
    EXPECT_TRUE(dialogos().Textos().isEmpty());
    ASSERT_EQ(servidor.Pedidos().size(), 1);   // no manifest: the hash is the setting's

    // A second call finds the verified program in place and starts it without downloading.
    dialogos().Limpar();
    EXPECT_TRUE(ChamarSuporteRemoto(nullptr, Opcoes()));
    EXPECT_EQ(dialogos().Abertos(), QStringList{Exe()});
    EXPECT_TRUE(dialogos().TitulosJanelas().isEmpty());
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

TEST_F(DownloadSuporteTest, JanelaMostraOAvancoEOFim)
{
    // A slower look at the window itself: its texts while it works and its closing result.
    TOpcoesSuporteRemoto o = Opcoes();
    o.PausaFinalMs = 300;
    TfrmDownload d(o);
    EXPECT_EQ(d.lblMensagem->text(), QStringLiteral("Baixando o TeamViewer, aguarde..."));
    EXPECT_EQ(d.size(), QSize(375, 124));
    d.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return d.lblMensagem->text() == QStringLiteral("Download finalizado"); }, 10000));
    EXPECT_EQ(d.pbProgresso->value(), d.pbProgresso->maximum());
    CapturarTela(d, QStringLiteral("TfrmDownload"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.Concluido(); }, 10000));
    EXPECT_EQ(d.lblMensagem->text(), QStringLiteral("Abrindo o TeamViewer ..."));
    EXPECT_TRUE(d.Iniciado());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 5000));
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(DownloadSuporteTest, NadaIniciaSemConferir)
{
    struct Caso
    {
        const char* nome;
        QString endereco;
        QString sha;
        bool abreJanela;     // the settings allow a try
        const char* texto;   // part of the message shown
    };
    const QString bom = servidor.Endereco(QStringLiteral("/qs.exe"));
    const Caso casos[] = {
        {"hash diferente", bom, Hex("outro programa"), true, "não confere com o SHA-256"},
        {"servidor sem o arquivo", servidor.Endereco(QStringLiteral("/nada.exe")), Hex(corpo),
         true, "Não foi possível conectar ao Acesso Remoto"},
        {"http fora desta máquina", QStringLiteral("http://suporte.exemplo.com.br/qs.exe"),
         Hex(corpo), false, "não usa HTTPS"},
        {"sem endereço", QString(), Hex(corpo), false,
         "Endereço não configurado neste computador."},
        {"sem hash", bom, QString(), false, "SHA-256"},
        {"hash que não é hash", bom, QStringLiteral("1234"), false, "SHA-256"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos().Limpar();
        QFile::remove(Exe());
        Configurar(c.endereco, c.sha);
        MostrarModal();
        const ResultadoSimples r = ChamarSuporteRemoto(nullptr, Opcoes());
        EXPECT_FALSE(r);
        EXPECT_TRUE(dialogos().Abertos().isEmpty());
        EXPECT_FALSE(QFile::exists(Exe()));
        EXPECT_FALSE(QFile::exists(Exe() + QStringLiteral(".parcial")));
        EXPECT_EQ(dialogos().TitulosJanelas().size(), c.abreJanela ? 1 : 0);
        ASSERT_EQ(dialogos().Pedidos().size(), 1);
        EXPECT_TRUE(dialogos().Pedidos().first().texto.contains(QString::fromUtf8(c.texto)))
            << dialogos().Pedidos().first().texto.toStdString();
        if (c.abreJanela) {
            EXPECT_EQ(dialogos().Pedidos().first().tipo, TipoDialogo::Erro);
            EXPECT_TRUE(dialogos().Pedidos().first().texto.startsWith(TfrmDownload::MSG_FALHA
                                                                      + QLatin1Char('\r')));
        }
    }
}

TEST_F(DownloadSuporteTest, ProgramaAlteradoEmTempEBaixadoDeNovo)
{
    // A file of that name that is not the configured program is never started: it is replaced
    // by the verified download.
    QDir().mkpath(Temp());
    {
        QFile f(Exe());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("trocado");
    }
    MostrarModal();
    EXPECT_TRUE(ChamarSuporteRemoto(nullptr, Opcoes()));
    EXPECT_EQ(Ler(Exe()), corpo);
    EXPECT_EQ(dialogos().Abertos(), QStringList{Exe()});
    EXPECT_EQ(servidor.Pedidos().size(), 1);
}

TEST_F(DownloadSuporteTest, FecharDuranteOTransferenciaCancela)
{
    // A transfer that stalls half-way: closing the window stops it; nothing is left nor started
    // and no error box follows.
    TRespondedorHttp::Resposta parado{200, corpo, {}, false};
    parado.parcial = 1000;
    servidor.Responder(QStringLiteral("/qs.exe"), parado);
    TfrmDownload d(Opcoes());
    d.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return d.windowTitle().startsWith(QStringLiteral("Progresso: ")); }, 10000));
    d.close();
    EXPECT_TRUE(d.isVisible());   // still stopping the transfer
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 10000));
    EXPECT_FALSE(d.Resultado());
    EXPECT_FALSE(d.Iniciado());
    EXPECT_FALSE(QFile::exists(Exe()));
    EXPECT_FALSE(QFile::exists(Exe() + QStringLiteral(".parcial")));
    EXPECT_TRUE(dialogos().Pedidos().isEmpty());
}

}   // namespace
