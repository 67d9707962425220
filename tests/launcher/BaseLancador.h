#pragma once
// What the launcher tests share: a temporary install root with the main program and the
// settings, the loopback responder as service centre and download host, a fixed clock, the
// scripted dialogs, a starter that records what would be started and fake Junctra tools.

#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TRespondedorHttp.h"

#include <common/Criptografia.h>
#include <launcher/IExecutorProgramas.h>
#include <launcher/IFerramentasJunctra.h>
#include <launcher/TLancador.h>
#include <launcher/telas/ExecucaoLancador.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QUuid>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

// The starter of the tests: records each start and starts nothing.
class TExecutorGravador : public IExecutorProgramas
{
public:
    struct TInicio
    {
        QString programa;
        QStringList argumentos;
        QString pasta;
    };
    // Reports success for any program, so the launcher goes on as if it had started.
    bool Iniciar(const QString& programa, const QStringList& argumentos,
                 const QString& pasta) override
    {
        Inicios.append({programa, argumentos, pasta});
        return true;
    }
    // "program arg1 arg2" of each start, the program by its file name.
    QStringList Linhas() const
    {
        // Separators are converted first so that a Windows path with backslashes is cut down to
        // its file name. Arguments are joined without quotes and the folder is left out: a start
        // of "C:\x\Fiscorv25.exe" with "a" and "b" gives "Fiscorv25.exe a b".
        QStringList r;
        for (const TInicio& i : Inicios)
            r << (QStringList{QFileInfo(QDir::fromNativeSeparators(i.programa)).fileName()}
                  + i.argumentos)
                     .join(QLatin1Char(' '));
        return r;
    }
    QList<TInicio> Inicios;
};

// The Junctra tools of the tests: "protection" wraps the text in P(...), the registry is a map,
// and every call is recorded.
class TJunctraFalso : public IFerramentasJunctra
{
public:
    Resultado<QString> Proteger(const QString& texto) override
    {
        Chamadas << QStringLiteral("Proteger ") + texto;
        return QStringLiteral("P(") + texto + QLatin1Char(')');
    }
    Resultado<QString> Desproteger(const QString& texto) override
    {
        // Recorded before the check, so a call that fails is listed too.
        Chamadas << QStringLiteral("Desproteger ") + texto;
        if (!texto.startsWith(QLatin1String("P(")) || !texto.endsWith(QLatin1Char(')')))
            return Resultado<QString>::Falha(QStringLiteral("dado protegido inválido"));
        // Drops the two characters of "P(" and the closing one: "P(abc)" has 6, so 3 are taken
        // from position 2, giving "abc". "P()" succeeds with an empty text.
        return texto.mid(2, texto.size() - 3);
    }
    Resultado<QString> Ler(const QString& chave, const QString& nome) override
    {
        Chamadas << QStringLiteral("Ler ") + nome;
        // A value that was not stored comes back as an empty text with success, not as a failure.
        return Registro.value(chave + QLatin1Char('|') + nome);
    }
    ResultadoSimples Gravar(const QString& chave, const QString& nome,
                            const QString& valor) override
    {
        Chamadas << QStringLiteral("Gravar ") + nome + QLatin1Char(' ') + valor;
        Registro.insert(chave + QLatin1Char('|') + nome, valor);
        return {};
    }
    // Keyed by "key|name", the form a test has to use when it fills or inspects the map directly.
    QMap<QString, QString> Registro;
    QStringList Chamadas;
};

class BaseLancador : public ::testing::Test
{
protected:
    // The clock of the run and the default day for the scrambling key. Both must stay the same
    // date, or the two sides would use different keys.
    static inline const QDateTime AGORA{QDate(2026, 12, 16), QTime(10, 0, 0)};
#ifdef Q_OS_WIN
    static inline const QString PRINCIPAL = QStringLiteral("Fiscorv25.exe");
#else
    static inline const QString PRINCIPAL = QStringLiteral("Fiscorv25");
#endif

    void SetUp() override
    {
        pastaLancador = raiz.CriarPasta(QStringLiteral("programa"));
        raiz.CriarArquivo(PRINCIPAL, "programa principal");
        raiz.CriarArquivo(QStringLiteral("FiscorCFG.ini"), "[Config]\r\n");
        Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor"), QStringLiteral("CodigoCliente"),
                   QStringLiteral("42"));
        // The path must be the one ResponderCentral answers on and PedidoRecebido filters by.
        Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\CentralServico"),
                   QStringLiteral("Endereco"), servidor.Endereco(QStringLiteral("/central")));
        // The responder runs on the loopback address, so that host has to be among the permitted
        // ones for an installer served from it.
        Configurar(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao"),
                   QStringLiteral("HostsPermitidos"), QStringLiteral("127.0.0.1"));
        opcoes.FPastaLancador = pastaLancador;
        opcoes.FRelogio = [] { return AGORA; };
        opcoes.FFormatoHora = [] { return QStringLiteral("HH:mm:ss"); };
        opcoes.FVersaoArquivo = [](const QString&) { return QStringLiteral("25.11.0.0"); };
        // Pauses return at once, so waits cost the tests no time.
        opcoes.FPausa = [](int) {};
        // A fresh name for each test, so that tests running at the same time don't share a lock.
        // Repeated calls of Executar within one test do use the same name.
        nomeTrava = QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    static void Configurar(const QString& chave, const QString& nome, const QString& valor)
    {
        ConfiguracoesMaquina().Gravar(chave, nome, valor);
    }

    // Without an argument the launcher gets a null pointer for the tools. A test that wants them
    // passes its own TJunctraFalso and keeps it alive during the call.
    int Executar(IFerramentasJunctra* junctra = nullptr)
    {
        return ExecutarLancador(dialogos, gravador, junctra, opcoes, nomeTrava);
    }

    static QString Embaralhar(const QString& texto, const QDate& data)
    {
        const TRegraCentralServico regra = RegraCentralServicoPadrao();
        return CriptografarTexto(texto, RetornarChaveCriptografia(data, regra), regra);
    }

    // The SOAP answer of the service centre with `mensagem` and the answer text scrambled with
    // the key of `chave`.
    void ResponderCentral(const QString& resposta, const QString& mensagem = QStringLiteral("OK"),
                          const QDate& chave = AGORA.date())
    {
        // Only the answer text is scrambled. The message goes into the XML as it is, so it must
        // already be valid there. Passing another day as `chave` gives an answer whose key differs
        // from that of the clock's day.
        const QString dinamico = Embaralhar(resposta, chave);
        const QByteArray corpo =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<ExecutarXMLResponse xmlns=\"http://tempuri.org/\"><ExecutarXMLResult>"
            "<Numero>0</Numero><Mensagem>"
            + mensagem.toUtf8() + "</Mensagem><Dinamico>" + dinamico.toUtf8()
            + "</Dinamico></ExecutarXMLResult></ExecutarXMLResponse></soap:Body>"
              "</soap:Envelope>";
        servidor.Responder(QStringLiteral("/central"), {200, corpo, {}, false});
    }

    // "S" with the installer at `url`.
    static QString RespostaNovaVersao(const QString& url)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retorno>"
                              "<ExisteVersaoMaisRecente>S</ExisteVersaoMaisRecente>"
                              "<info versao=\"25.12.0.0\" url=\"%1\"/></retorno>")
            .arg(url);
    }
    static QString RespostaSemVersao()
    {
        return QStringLiteral("<retorno><ExisteVersaoMaisRecente>N</ExisteVersaoMaisRecente>"
                              "</retorno>");
    }

    // The last request the service centre received, unscrambled with the key of the test's day.
    QString PedidoRecebido() const
    {
        const QList<TRespondedorHttp::Pedido> pedidos = servidor.Pedidos();
        // Walks from the newest request back, skipping other paths such as installer downloads.
        for (auto it = pedidos.crbegin(); it != pedidos.crend(); ++it) {
            const TRespondedorHttp::Pedido& p = *it;
            if (p.caminho != QLatin1String("/central"))
                continue;
            QXmlStreamReader xml(p.corpo);
            // The reader also reports its end on malformed XML, so a broken body ends the loop and
            // the search goes on with the request before it.
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement
                    && xml.name() == QLatin1String("v_sXMLCriptografado")) {
                    const TRegraCentralServico regra = RegraCentralServicoPadrao();
                    // A text that can't be unscrambled gives an empty string, the same result as
                    // when no request was found.
                    return DescriptografarTexto(xml.readElementText(),
                                                RetornarChaveCriptografia(AGORA.date(), regra),
                                                regra)
                        .ValorOu(QString());
                }
            }
        }
        return {};
    }

    static QByteArray Ler(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString Update(const QString& nome = QStringLiteral("Fiscor_AutoUpdate.exe")) const
    {
        return pastaLancador + QStringLiteral("/Update/") + nome;
    }

    // Members are destroyed in reverse order, so the temporary root, declared first, outlives the
    // responder and the recorders. GoogleTest creates a new fixture object per test, which is why
    // the records start out empty.
    TRaizTemporaria raiz;
    TRespondedorHttp servidor;
    TDialogosRoteirizados dialogos;
    TExecutorGravador gravador;
    TOpcoesLancador opcoes;
    QString pastaLancador;
    QString nomeTrava;
};
