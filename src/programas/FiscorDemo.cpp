// Makes the demonstration data in the install root given as argument (or FISCOR_ROOT); an
// install root that already has data is left alone.

#include <data/Tdm.h>
#include <shell/DadosDemonstracao.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        qputenv("FISCOR_ROOT", QDir(args.at(1)).absolutePath().toUtf8());
    if (qEnvironmentVariableIsEmpty("FISCOR_ROOT")) {
        erro << "Uso: FiscorDemo <pasta raiz>\n";
        return 2;
    }
    QDir().mkpath(qEnvironmentVariable("FISCOR_ROOT"));
    QFile modelo(QStringLiteral(":/demo/declaracao.xml"));
    if (!modelo.open(QIODevice::ReadOnly)) {
        erro << "Modelo de declaração ausente.\n";
        return 1;
    }
    Tdm dados;
    const auto r =
        DadosDemonstracao::Criar(modelo.readAll(), QStringLiteral("JOSE DA SILVA & FILHOS"));
    if (!r) {
        erro << "Falha ao criar os dados de demonstração: " << r.Erro() << "\n";
        return 1;
    }
    saida << (r.Valor() ? "Dados de demonstração criados em " : "Dados já existentes em ")
          << qEnvironmentVariable("FISCOR_ROOT") << "\n";
    return 0;
}
