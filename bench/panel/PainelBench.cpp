// The home panel: the reload (list, counters and totals) of 2,000 and of 10,000 taxpayers of one
// exercise (goals 50 ms and 200 ms), and the background check's count over an index of 2,000
// CPFs with nothing changed (goal 300 ms).

#include "../support/AmbienteBench.h"

#include <panel/AtualizacaoPainel.h>
#include <panel/TModeloPainel.h>

#include <common/ArquivoConfiguracao.h>
#include <registry/BancoRegistro.h>

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures the panel's reload for two exercises and the count of outdated declarations, all on one
// database built at first use. Exercise 2025 has declaration files, summaries and an index, while
// 2026 has only registry rows, so the two reloads differ in data as well as in size. Ambiente is
// called before each timed loop and keeps its result in a static object, so the building is not
// measured. The row and outdated counts are reported beside the times, to show what was really
// loaded.
constexpr int DECLARACOES = 2000;
constexpr int MAIOR = 10000;

// Programa is the tax program's folder, needed again by the count. Dm is destroyed before Raiz,
// the folder it was prepared in.
struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    QString Programa;
};

TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (a.Dm)
        return a;
    a.Dm = PrepararInstalacao(a.Raiz.path());
    a.Programa = PrepararProgramaIrpf(a.Raiz.path());
    QSqlDatabase db = registro::ConexaoRegistro(TExercicio(2025, a.Dm.get())).Valor();
    QSqlQuery q(db);
    // The numbers 1 to 25 must cover what the later update assigns, ContribuinteId % 25 + 1.
    for (int g = 1; g <= 25; ++g)
        q.exec(QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (%1, 'Grupo %1')")
                   .arg(g));
    // The exercise 2025: 2,000 declarations of the tax program, each registered with its file
    // and summary.
    const TCopiasDeclaracao copias = GravarCopiasTipico(
        db, a.Programa, DECLARACOES,
        QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, AnoDeclaracao, ArquivoXmlValidado)"
                       " VALUES (?, 'CONTRIBUINTE', '2025', 'S')"));
    QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
    // The file names, summaries and 2026 taxpayers are written in a single transaction, which
    // spares a commit per row.
    q.exec(QStringLiteral("BEGIN"));
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE Contribuinte SET NomeArquivoXML = ? WHERE Cpf = ?"));
    for (int i = 0; i < copias.Cpfs.size(); ++i) {
        const QString& cpf = copias.Cpfs.at(i);
        // Arquivos and Cpfs run in parallel: the same position is the same declaration.
        u.bindValue(0, copias.Arquivos.at(i));
        u.bindValue(1, cpf);
        u.exec();
        // The index writes the CPF with punctuation while the registry holds the digits:
        // 10000000019 becomes 100.000.000-19.
        indice += QStringLiteral("<item cpf=\"%1.%2.%3-%4\" nome=\"CONTRIBUINTE\" "
                                 "numReciboTransmitido=\"0000000000\" tipoDeclaracao=\"0\"/>")
                      .arg(cpf.left(3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.right(2))
                      .toUtf8();
    }
    // Takes every taxpayer in the table, so it must run before the 2026 rows are inserted; after
    // them it would give those a 2025 summary too.
    q.exec(QStringLiteral("INSERT INTO ResumoDeclaracao (Ano, CPF) SELECT '2025', Cpf FROM "
                          "Contribuinte"));
    // The exercise 2026: 10,000 taxpayers of the registry alone.
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral(
        "INSERT INTO Contribuinte (Cpf, Nome, AnoDeclaracao, ArquivoXmlValidado, NomeArquivoXML)"
        " VALUES (?, ?, '2026', 'S', 'x.xml')"));
    for (int i = 0; i < MAIOR; ++i) {
        // The nine-digit bases go from 500000000 to 500029997 in steps of 3, so none repeats.
        ins.bindValue(
            0, ComDigitos(QStringLiteral("%1").arg(500000000 + i * 3, 9, 10, QLatin1Char('0'))));
        ins.bindValue(1, QStringLiteral("CONTRIBUINTE %1").arg(i));
        ins.exec();
    }
    // Every state the counters count.
    q.exec(QStringLiteral(
        "UPDATE Contribuinte SET GrupoId = CASE WHEN ContribuinteId % 26 = 0 THEN NULL ELSE "
        "ContribuinteId % 25 + 1 END, Fechado = ContribuinteId % 3 = 0, SaldoNegativo = "
        "ContribuinteId % 7 = 0, PendenciaQtd = ContribuinteId % 5, StatusDeclaracao = CASE "
        "ContribuinteId % 2 WHEN 0 THEN 'Em Andamento' ELSE 'Não Inicializada' END, "
        "StatusReceita = CASE ContribuinteId % 4 WHEN 0 THEN 'Transmitida' WHEN 1 THEN 'Com "
        "pendência' ELSE 'Não transmitida' END"));
    // The update just run has no WHERE and reaches both exercises. Taxpayer 52, for example, gets
    // no group (52 % 26 = 0), stays open (52 % 3 = 1), has 2 pending items (52 % 5) and is "Em
    // Andamento" and "Transmitida".
    q.exec(QStringLiteral("COMMIT"));
    indice += "</declaracoes>";
    // Only the 2,000 declarations of 2025 are in this index.
    QFile f(a.Programa + QStringLiteral("/aplicacao/dados/idDeclaracoes.xml"));
    f.open(QIODevice::WriteOnly);
    f.write(indice);
    f.close();
    // Nothing changed since the user's last look.
    GravarUltimaAtualizacaoUsuario(QDateTime::currentDateTime().addSecs(60));
    // The stamp saved last lies a minute ahead, so the files written above count as older than it.
    return a;
}

void Recarga(benchmark::State& estado, const QString& ano)
{
    // Called for its effect: the database must exist before the model loads.
    Ambiente();
    TModeloPainel modelo;
    painel::TFiltrosPainel f;
    f.FAno = ano;
    const TExercicio exercicio(ano.toInt());
    for (auto _ : estado) {
        // The same model is loaded again each time, so from the second pass on the time includes
        // replacing the previous rows.
        auto r = modelo.Carregar(exercicio, f);
        benchmark::DoNotOptimize(r);
    }
    estado.counters["linhas"] = modelo.rowCount();
}

void Recarga2000(benchmark::State& estado)
{
    Recarga(estado, QStringLiteral("2025"));
}

void Recarga10000(benchmark::State& estado)
{
    Recarga(estado, QStringLiteral("2026"));
}

void ContagemSemMudanca(benchmark::State& estado)
{
    TAmbiente& a = Ambiente();
    const TExercicio exercicio(2025);
    int n = 0;
    for (auto _ : estado)
        n = painel::ContarDesatualizados(exercicio, QStringLiteral("2025"), a.Programa);
    // The count of the last pass; with the stamp ahead of the files, a number above zero would
    // mean the case is not measuring an unchanged index.
    estado.counters["desatualizados"] = n;
}

}   // namespace

BENCHMARK(Recarga2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Recarga10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContagemSemMudanca)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
