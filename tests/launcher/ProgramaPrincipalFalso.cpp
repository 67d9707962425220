// Stands in for the main program in the launcher's tests: writes the arguments it was started
// with, one per line, to "argumentos.txt" beside itself, and ends.

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile registro(QCoreApplication::applicationDirPath() + QStringLiteral("/argumentos.txt"));
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    registro.write(app.arguments().mid(1).join(QLatin1Char('\n')).toUtf8());
    return 0;
}
