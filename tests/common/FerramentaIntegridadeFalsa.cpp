// Stands in for the Java runtime running the integrity tool in tests: checks and records its
// arguments, waits as its environment says, then writes the declaration's .CONF or not.
//
//   FISCOR_FALSA_REGISTRO  file that receives the arguments, one per line (UTF-8)
//   FISCOR_FALSA_PID       file that receives this process's id
//   FISCOR_FALSA_ESPERA    milliseconds to wait before the end (0)
//   FISCOR_FALSA_GERAR     "0": end without writing the .CONF
//   FISCOR_FALSA_CODIGO    exit code (0)
//   FISCOR_FALSA_CONTEUDO  "1": the .CONF names the declaration's bytes ("conf de <sha1>"), so a
//                          test sees whether each integrity file belongs to its declaration

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

namespace {

void Gravar(const QByteArray& variavel, const QByteArray& conteudo)
{
    const QString arquivo = qEnvironmentVariable(variavel.constData());
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    Gravar("FISCOR_FALSA_REGISTRO", args.join(QLatin1Char('\n')).toUtf8());
    Gravar("FISCOR_FALSA_PID", QByteArray::number(QCoreApplication::applicationPid()));

    // The tool is always run as: -jar <tool> <declaration>.
    if (args.size() != 3 || args.at(0) != QLatin1String("-jar") || !QFileInfo(args.at(1)).isFile()
        || !QFileInfo(args.at(2)).isFile())
        return 2;

    const int espera = qEnvironmentVariableIntValue("FISCOR_FALSA_ESPERA");
    if (espera > 0)
        QThread::msleep(static_cast<unsigned long>(espera));

    if (qgetenv("FISCOR_FALSA_GERAR") != "0") {
        const QString xml = args.at(2);
        QFile conf(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 3;
        if (qgetenv("FISCOR_FALSA_CONTEUDO") == "1") {
            QFile declaracao(xml);
            if (!declaracao.open(QIODevice::ReadOnly))
                return 3;
            conf.write("conf de "
                       + QCryptographicHash::hash(declaracao.readAll(), QCryptographicHash::Sha1)
                             .toHex());
        } else {
            conf.write("CONF gerado para " + QFileInfo(xml).fileName().toUtf8() + "\r\n");
        }
    }
    return qEnvironmentVariableIntValue("FISCOR_FALSA_CODIGO");
}
