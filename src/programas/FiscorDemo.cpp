// Makes the demonstration data in the install root given as argument (or FISCOR_ROOT): the
// current exercise and the 2019 program's; an exercise that already has data is left alone.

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
    const QByteArray declaracao = modelo.readAll();
    for (const QString& exercicio : DadosDemonstracao::Exercicios()) {
        // Each exercise on a data module of its own, as each program has.
        Tdm dados;
        const auto r =
            DadosDemonstracao::Criar(declaracao, QStringLiteral("JOSE DA SILVA & FILHOS"),
                                     TExercicio(exercicio.toInt(), &dados));
        if (!r) {
            erro << "Falha ao criar os dados de demonstração de " << exercicio << ": " << r.Erro()
                 << "\n";
            return 1;
        }
        saida << (r.Valor() ? "Dados de demonstração de " : "Dados já existentes de ") << exercicio
              << (r.Valor() ? " criados em " : " em ") << qEnvironmentVariable("FISCOR_ROOT")
              << "\n";
    }
    return 0;
}
