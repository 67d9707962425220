// The move of the registry into the administration database at 200, 2,000 and 10,000 taxpayers
// (a yearly database filled from a generated office), beside its limit measured in the same run:
// the same rows inserted by plain SQL in one transaction into a new administration database.

#include "../escritorio/GeradorEscritorio.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <data/migracao/ImportacaoBancoAdm.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/TServicosPrograma.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Both timed cases begin each iteration in Restaurar, which copies a filled template database over
// the yearly one and deletes the administration one, so no iteration sees what an earlier one
// wrote. Modelo builds that template on first request for a size and keeps its path here, so later
// iterations and the other case pay only for a file copy. All of it shares one temporary root and
// one Tdm, whose connections have to be closed before database files are deleted or copied. Raiz
// is declared first, so it is destroyed last and the directory outlives the Tdm working in it.
struct TAmbiente
{
    QTemporaryDir Raiz;
    std::unique_ptr<Tdm> Dm;
    std::map<int, QString> Modelos;   // yearly database filled for each size
};

// Set up on the first call and shared afterwards; a non-null Dm marks the setup as done. The Tdm
// is created last, once the root variable, the settings service, the platform references and the
// directories are in place.
TAmbiente& Ambiente()
{
    static TAmbiente a;
    if (!a.Dm) {
        qputenv("FISCOR_ROOT", a.Raiz.path().toUtf8());
        // The machine settings of the root, for the whole run.
        static TServicosPrograma servicos;
        // Static like the services it refers to, and declared after them, so it ends before they
        // are destroyed.
        static TEscopoServicos escopo(servicos);
        servicos.Instalar<IConfiguracoesMaquina>(
            CriarConfiguracoesEmArquivo(a.Raiz.path() + QStringLiteral("/registro.ini")));
        AtualizaPlataformaRefs(QStringLiteral("2025"));
        QDir().mkpath(a.Raiz.path() + QStringLiteral("/2025/Dados"));
        QDir().mkpath(a.Raiz.path() + QStringLiteral("/Fiscor"));
        a.Dm = std::make_unique<Tdm>();
    }
    return a;
}

// A failed statement is printed with its error and reported as false; it does not stop the caller.
bool Sql(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// SQLite keeps recent writes in the -wal file and its index in -shm. Left behind, they could be
// taken as belonging to the next database created under the same name. Removing a file that does
// not exist does nothing.
void ApagarBanco(const QString& caminho)
{
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(caminho + QLatin1String(sufixo));
}

// The yearly database of an office of that size: per taxpayer a registry row with its dates, a
// pending item, a note, an appointment, a cash analysis, an extra receipt and a donation.
const QString& Modelo(int quantidade)
{
    TAmbiente& a = Ambiente();
    auto it = a.Modelos.find(quantidade);
    // The reference stays valid when other sizes are added later, because a std::map does not move
    // its entries.
    if (it != a.Modelos.end())
        return it->second;
    Tdm& d = *a.Dm;
    d.FecharTodas();
    const QString anual = d.CaminhoBanco(EConexao::cn);
    ApagarBanco(anual);
    ApagarBanco(Tdm::CaminhoBancoAdm());
    d.CriarBancoAnual(anual);
    AtualizaEstrutura(d);
    AtualizaEstrutura2(d);
    const QSqlDatabase cn = d.Abrir(EConexao::cn).Valor();
    // One transaction for the whole fill; otherwise SQLite would commit each taxpayer's insert
    // separately.
    Sql(cn, QStringLiteral("BEGIN"));
    QSqlQuery c(cn);
    c.prepare(QStringLiteral(
        "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto, "
        "DataNascimento, INTEGRACAO_DATA) VALUES (?, ?, ?, 0, julianday('1980-05-17'), "
        "'2024-03-01 10:20:30')"));
    for (int i = 0; i < quantidade; ++i) {
        // Ids start at 1 while the generator's index starts at 0: index 0 becomes id 1, and for
        // 200 taxpayers the last id is 200.
        c.bindValue(0, i + 1);
        c.bindValue(1, CpfGerado(i));
        c.bindValue(2, NomeGerado(i));
        c.exec();
    }
    const QString n = QString::number(quantidade);
    // This and the following inserts select from Contribuinte, so each adds exactly one row per
    // taxpayer: with 200 taxpayers, seven tables of 200 rows, 1,400 in all.
    Sql(cn, QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo) SELECT "
                           "'Informe do banco', ContribuinteId, julianday('2024-04-10') FROM "
                           "Contribuinte"));
    Sql(cn, QStringLiteral("INSERT INTO Anotacao (ContribuinteId, Anotacao) SELECT "
                           "ContribuinteId, 'Trazer recibos de ' || Nome FROM Contribuinte"));
    // The taxpayer's id also serves as AgendaId, unique here because each taxpayer has one
    // appointment.
    Sql(cn, QStringLiteral("INSERT INTO Agenda (AgendaId, DataInicio, DataTermino, "
                           "ContribuinteId, ResponsavelNome, ResponsavelTelefone, Observacoes) "
                           "SELECT ContribuinteId, julianday('2024-04-03 09:00'), "
                           "julianday('2024-04-03 10:00'), ContribuinteId, 'Ana', '1133334444', "
                           "'Trazer informes' FROM Contribuinte"));
    Sql(cn, QStringLiteral("INSERT INTO AnaliseCaixa (ContribuinteId, AnoBase, ResultSaldoCaixa, "
                           "ResultMediaMensal, ResultValorOutros, ResultValorPerdaCapital, "
                           "ResultValorOutrosPrejAtivRural, ResultValorOutrosTotal) SELECT "
                           "ContribuinteId, '2023', 1000.5, 83.37, 0, 0, 0, 0 FROM Contribuinte"));
    Sql(cn, QStringLiteral("INSERT INTO Outros (OutrosId, ContribuinteId, AnoBase, Descricao, "
                           "Valor, TipoOutros) SELECT ContribuinteId, ContribuinteId, '2023', "
                           "'Venda de carro', 25000.0, 1 FROM Contribuinte"));
    Sql(cn, QStringLiteral("INSERT INTO Doacao (ContribuinteId, Codigo, ValorPago) SELECT "
                           "ContribuinteId, '80', 100.0 FROM Contribuinte"));
    Sql(cn, QStringLiteral("COMMIT"));
    (void)n;
    // Closed before the copy so that the main file holds everything: only that file is copied, not
    // its -wal.
    d.FecharTodas();
    const QString modelo = a.Raiz.path() + QStringLiteral("/modelo-%1.adb").arg(quantidade);
    ApagarBanco(modelo);
    QFile::copy(anual, modelo);
    return a.Modelos.emplace(quantidade, modelo).first->second;
}

// The yearly database back as the office left it, and no administration database.
void Restaurar(int quantidade)
{
    TAmbiente& a = Ambiente();
    // Fetched before anything is deleted, since the first request for a size builds the template
    // at the yearly path itself.
    const QString& modelo = Modelo(quantidade);
    a.Dm->FecharTodas();
    const QString anual = a.Dm->CaminhoBanco(EConexao::cn);
    // QFile::copy refuses to overwrite, so the old file has to go first.
    ApagarBanco(anual);
    ApagarBanco(Tdm::CaminhoBancoAdm());
    QFile::copy(modelo, anual);
}

void Movimento(benchmark::State& estado)
{
    const int quantidade = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        // The restore, and on the first iteration for a size the building of the template, stay
        // out of the measured time.
        estado.PauseTiming();
        Restaurar(quantidade);
        estado.ResumeTiming();
        const ResultadoSimples r = ImportaDadosBancoAdm(TExercicio(2025, Ambiente().Dm.get()));
        if (!r)
            estado.SkipWithError("movimento falhou");
    }
    // Counts taxpayers, not rows: 3 iterations at 10,000 give 30,000 items.
    estado.SetItemsProcessed(estado.iterations() * quantidade);
}

// The limit: a new administration database and the same tables' rows put there by plain SQL
// in one transaction.
void SqlSimples(benchmark::State& estado)
{
    const int quantidade = static_cast<int>(estado.range(0));
    TAmbiente& a = Ambiente();
    for (auto _ : estado) {
        estado.PauseTiming();
        Restaurar(quantidade);
        const QString anual = a.Dm->CaminhoBanco(EConexao::cn);
        estado.ResumeTiming();
        const QString adm = Tdm::CaminhoBancoAdm();
        // Creating the schema is inside the measured time, as are opening, attaching and closing
        // below.
        a.Dm->CriarBanco(adm, QStringLiteral("FDScriptFiscorAdm"));
        {
            // The inner block destroys the connection object and its queries before
            // removeDatabase, which Qt requires to be called with none still in use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench.sql"));
            db.setDatabaseName(adm);
            db.open();
            QSqlQuery anexar(db);
            anexar.prepare(QStringLiteral("ATTACH DATABASE ? AS anual"));
            anexar.addBindValue(anual);
            anexar.exec();
            Sql(db, QStringLiteral("BEGIN"));
            for (const QString& t : TabelasImportacaoAdm()) {
                if (t == QLatin1String("Honorario"))
                    continue;
                QSqlQuery colunas(db);
                // Keeps only the columns both schemas have, matched by name. If the yearly table
                // has A, B, C and the new one C, A, the list holds A and C. A table missing from
                // either side yields no columns and is skipped below.
                colunas.exec(QStringLiteral("SELECT a.name FROM pragma_table_info('%1', "
                                            "'anual') a JOIN pragma_table_info('%1', 'main') m "
                                            "ON m.name = a.name")
                                 .arg(t));
                QStringList lista;
                while (colunas.next())
                    lista << colunas.value(0).toString();
                if (lista.isEmpty())
                    continue;
                const QString c = lista.join(QStringLiteral(", "));
                // The same list names the target and the source columns, so values match even
                // where the two schemas order them differently.
                Sql(db,
                    QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM anual.%1").arg(t, c));
            }
            Sql(db, QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench.sql"));
    }
    estado.SetItemsProcessed(estado.iterations() * quantidade);
}

}   // namespace

// The count is fixed at 3 because each iteration carries an untimed restore, which a search for a
// suitable count would repeat many times.
BENCHMARK(Movimento)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(SqlSimples)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    // Created before the benchmarks run, since Qt needs the application object to load its SQL
    // drivers; Ambiente is first built inside a benchmark, after this.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
