// The install the database benchmarks run in.
#include "AmbienteBench.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/TServicosPrograma.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

// Builds a disposable install on disk and fills it with taxpayers. PrepararInstalacao comes first:
// it sets the root, installs the machine settings and makes the databases. PrepararProgramaIrpf
// then returns the program folder that GravarCopiasTipico needs for its files, and ComDigitos
// gives each copy a CPF with matching check digits.
QString ComDigitos(const QString& base)
{
    // Weights fall from size + 1 to 2. For "300000000" the sum is 3 * 10 = 30, the remainder 8 and
    // the digit 11 - 8 = 3. Remainders 0 and 1 give 0, since 11 - r would have two digits.
    auto dv = [](const QString& n) {
        int soma = 0;
        for (int i = 0; i < n.size(); ++i)
            soma += n.at(i).digitValue() * (int(n.size()) + 1 - i);
        const int r = soma % 11;
        return QString::number(r < 2 ? 0 : 11 - r);
    };
    QString c = base + dv(base);
    // The second digit also covers the first: "3000000003" sums to 33 + 6 = 39, remainder 6, digit
    // 5, so the result is "30000000035".
    return c + dv(c);
}

std::unique_ptr<Tdm> PrepararInstalacao(const QString& raiz)
{
    // Set before the calls below that ask for paths without being given raiz.
    qputenv("FISCOR_ROOT", raiz.toUtf8());
    // The machine settings of the root, for the whole run.
    static TServicosPrograma servicos;
    // Both statics last until the program ends; escopo, constructed later, is destroyed before the
    // servicos it refers to.
    static TEscopoServicos escopo(servicos);
    servicos.Instalar<IConfiguracoesMaquina>(
        CriarConfiguracoesEmArquivo(raiz + QStringLiteral("/reg.ini")));
    AtualizaPlataformaRefs(QStringLiteral("2025"));
    QDir().mkpath(raiz + QStringLiteral("/2025/Dados"));
    QDir().mkpath(raiz + QStringLiteral("/Fiscor"));
    auto dm = std::make_unique<Tdm>();
    CriarBancoAdm(*dm, Tdm::CaminhoBancoAdm());
    dm->CriarBancoAnual(dm->CaminhoBanco(EConexao::cn));
    // The yearly database brought up to date, as a start of the program leaves it.
    AtualizaEstrutura(*dm);
    AtualizaEstrutura2(*dm);
    dm->ApontarRegistroParaAdministracao();
    return dm;
}

QString PrepararProgramaIrpf(const QString& raiz)
{
    const QString programa = raiz + QStringLiteral("/IRPF2025");
    QDir().mkpath(programa + QStringLiteral("/aplicacao/dados"));
    // Opening for writing creates an empty jar, and the temporary closes it at once.
    QFile(programa + QStringLiteral("/irpf.jar")).open(QIODevice::WriteOnly);
    GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);
    return programa;
}

TCopiasDeclaracao GravarCopiasTipico(QSqlDatabase db, const QString& programa, int quantidade,
                                     const QString& insercao)
{
    QFile f(QStringLiteral(FISCOR_TEST_DATA "/declaration/data/bench/tipico.xml"));
    f.open(QIODevice::ReadOnly);
    const QString modelo = QString::fromUtf8(f.readAll())
                               .replace(QStringLiteral("cpfConjuge=\"987.654.321-00\""),
                                        QStringLiteral("cpfConjuge=\"\""));
    TCopiasDeclaracao copias;
    // One transaction spares a commit per row; it holds because all the queries use the same
    // connection.
    QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(db);
    ins.prepare(insercao);
    for (int i = 0; i < quantidade; ++i) {
        // Bases are nine digits, zero-padded and 7 apart, so no two copies share a CPF: i = 1
        // gives 300000007, then "30000000701".
        const QString cpf =
            ComDigitos(QStringLiteral("%1").arg(300000000 + i * 7, 9, 10, QLatin1Char('0')));
        const QString pasta = programa + QStringLiteral("/aplicacao/dados/") + cpf;
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QLatin1Char('/') + cpf + QStringLiteral("-0000000000.xml");
        QFile s(arquivo);
        s.open(QIODevice::WriteOnly);
        // replace() edits in place, so it works on a copy and modelo keeps the original CPF for
        // the next pass.
        s.write(QString(modelo).replace(QStringLiteral("111.444.777-35"), cpf).toUtf8());
        ins.bindValue(0, cpf);
        ins.exec();
        // Both lists grow together: the same index gives a CPF and its file.
        copias.Cpfs << cpf;
        copias.Arquivos << arquivo;
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    return copias;
}
