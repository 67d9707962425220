// The exercise-year model and the per-year data folders.

#include "ModeloAno.h"

#include "Log.h"

#include <platform/ConfiguracoesMaquina.h>
#include <platform/RaizInstalacao.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QRegularExpression>

namespace {

// The exercise-year state of the whole process. The years below hold until AtualizaPlataformaRefs
// succeeds; it leaves the mode and the last error alone, which have their own setters.
struct Modelo
{
    QString proximoExercicio = QStringLiteral("2025");
    QString atualExercicio = QStringLiteral("2024");
    QString atualAnoBase = QStringLiteral("2023");
    QString anoBaseAnterior = QStringLiteral("2022");
    QString anoParaDiretorios = QStringLiteral("2024");
    QString anoBaseVariavel = QStringLiteral("2024");
    QString dataEntregaIrpf = QStringLiteral("30/04/2024");
    QString nomeExecuvel = QStringLiteral("Fiscorv24.exe");
    bool modoExibir = false;
    int ultimoErro = 0;
    QString ultimoErroDescricao;
};

// Guards every field of g_modelo: read through Ler, write under a QWriteLocker.
QReadWriteLock g_trava;
Modelo g_modelo;

// Runs `f` under the read lock and returns its result by value, so the copy outlives the lock. `f`
// must not call a function that writes the model: the write lock would wait for this thread's own
// read lock.
template <typename F>
auto Ler(F f)
{
    QReadLocker l(&g_trava);
    return f(g_modelo);
}

// The year held in a global minus `menos`, as text. The globals are always whole numbers once
// set; a corrupt one gives an empty text rather than a wrong year.
QString Menos(const QString& ano, int menos)
{
    bool ok = false;
    const int n = ano.toInt(&ok);
    return ok ? QString::number(n - menos) : QString();
}

const QString CHAVE_PRODUTO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor");

// Looks at the form alone, not at the check digits: 11111111111 passes.
bool EhCpf(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{11}$"));
    return re.match(s).hasMatch();
}

// Gives <base>/<cpf>/<exercicio>/<tipo>, such as .../12345678909/2024/PDFs, and creates what is
// missing. The CPF is checked first because it becomes a folder name. An invalid CPF is the one
// failure returned; a folder that could not be created is logged and its path still returned, so
// success does not prove that the folder exists.
Resultado<QString> DiretorioGravacao(const QString& cpf, const QString& exercicio,
                                     const QString& tipo)
{
    if (!EhCpf(cpf))
        return Resultado<QString>::Falha(
            QStringLiteral("CPF inválido para a pasta de gravação: \"%1\". Informe os 11 dígitos.")
                .arg(cpf));
    const QString base = DiretorioRelatoriosCartas();
    const QString r =
        base + QLatin1Char('/') + cpf + QLatin1Char('/') + exercicio + QLatin1Char('/') + tipo;
    if (QFileInfo(r).isDir())
        return r;
    // One level at a time, each only when missing; a failure is found by the caller's write.
    QDir d;
    // The order matters: mkdir creates a single level and needs its parent. After a failed level
    // the loop goes on, so the deeper ones fail and are logged as well.
    for (const QString& nivel :
         {base, base + QLatin1Char('/') + cpf,
          base + QLatin1Char('/') + cpf + QLatin1Char('/') + exercicio, r}) {
        if (!QFileInfo(nivel).isDir() && !d.mkdir(nivel))
            RegistrarLog(QStringLiteral("unRotinasComuns"), QStringLiteral("DiretorioGravacao"),
                         QStringLiteral("Não foi possível criar a pasta ") + nivel);
    }
    return r;
}

}   // namespace

// Sets all the years from two digits: the third and fourth of `ano`, or the first two of the
// program's version when `ano` is empty. The century comes from today's date. In this century
// "2024" gives n = 24: next exercise 2025, current 2024, base year 2023, the one before 2022, and
// Fiscorv24.exe. On failure the model keeps its values.
ResultadoSimples AtualizaPlataformaRefs(const QString& ano)
{
    const QString fonte = ano.isEmpty() ? Versao().left(2) : ano.mid(2, 2);
    bool ok = false;
    const int n = fonte.size() == 2 ? fonte.toInt(&ok) : 0;
    // `ok` stays false unless there are exactly two characters, so at(0) and at(1) are reached
    // only when they exist. The digit tests refuse texts such as "+5", which toInt accepts.
    if (!ok || n < 0 || !fonte.at(0).isDigit() || !fonte.at(1).isDigit())
        return ResultadoSimples::Falha(QStringLiteral("Ano de exercício inválido: \"%1\".")
                                           .arg(ano.isEmpty() ? Versao() : ano));

    const QDate hoje = QDate::currentDate();
    const QString p = QString::number(hoje.year()).left(2);
    // One lock covers all the assignments, so no reader meets a half-changed set of years.
    QWriteLocker l(&g_trava);
    g_modelo.proximoExercicio = p + QString::number(n + 1);
    g_modelo.atualExercicio = p + QString::number(n);
    g_modelo.atualAnoBase = p + QString::number(n - 1);
    g_modelo.anoBaseAnterior = p + QString::number(n - 2);
    g_modelo.anoParaDiretorios = p + QString::number(n);
    g_modelo.anoBaseVariavel = p + QString::number(n);
    // This year follows today's date, not `ano`.
    g_modelo.dataEntregaIrpf = QStringLiteral("30/04/") + QString::number(hoje.year() + 1);
    g_modelo.nomeExecuvel =
        QStringLiteral("Fiscorv") + QString::number(n) + QStringLiteral(".exe");
    return {};
}

QString PROXIMO_EXERCICIO()
{
    return Ler([](const Modelo& m) { return m.proximoExercicio; });
}
QString ATUAL_EXERCICIO()
{
    return Ler([](const Modelo& m) { return m.atualExercicio; });
}
QString ATUAL_ANOBASE()
{
    return Ler([](const Modelo& m) { return m.atualAnoBase; });
}
QString ANOBASE_ANTERIOR()
{
    return Ler([](const Modelo& m) { return m.anoBaseAnterior; });
}
QString ANO_PARA_DIRETORIOS()
{
    return Ler([](const Modelo& m) { return m.anoParaDiretorios; });
}
QString ANOBASE_VARIAVEL()
{
    return Ler([](const Modelo& m) { return m.anoBaseVariavel; });
}
QString DataEntregaIrpf()
{
    return Ler([](const Modelo& m) { return m.dataEntregaIrpf; });
}
QString NomeExecuvel()
{
    return Ler([](const Modelo& m) { return m.nomeExecuvel; });
}

// The letters count back from the current exercise: with 2024, A is 2024 and F is 2019.
QString AnoExerA()
{
    return ATUAL_EXERCICIO();
}
QString AnoExerB()
{
    return Menos(ATUAL_EXERCICIO(), 1);
}
QString AnoExerC()
{
    return Menos(ATUAL_EXERCICIO(), 2);
}
QString AnoExerD()
{
    return Menos(ATUAL_EXERCICIO(), 3);
}
QString AnoExerE()
{
    return Menos(ATUAL_EXERCICIO(), 4);
}
QString AnoExerF()
{
    return Menos(ATUAL_EXERCICIO(), 5);
}
// The same count from the base year: with 2023, A is 2023 and G is 2017. After
// AtualizaPlataformaRefs, AnoBaseA equals AnoExerB.
QString AnoBaseA()
{
    return ATUAL_ANOBASE();
}
QString AnoBaseB()
{
    return Menos(ATUAL_ANOBASE(), 1);
}
QString AnoBaseC()
{
    return Menos(ATUAL_ANOBASE(), 2);
}
QString AnoBaseD()
{
    return Menos(ATUAL_ANOBASE(), 3);
}
QString AnoBaseE()
{
    return Menos(ATUAL_ANOBASE(), 4);
}
QString AnoBaseF()
{
    return Menos(ATUAL_ANOBASE(), 5);
}
QString AnoBaseG()
{
    return Menos(ATUAL_ANOBASE(), 6);
}

// Reads the flag set by DefinirModoExibir; false until then.
bool ConsultarVersaoPreparacao()
{
    return Ler([](const Modelo& m) { return m.modoExibir; });
}

// Takes both values under one lock, so they belong to the same moment; two separate getter calls
// could have a change between them.
TAnoTrabalho AnoTrabalhoDoModelo()
{
    return Ler([](const Modelo& m) { return TAnoTrabalho{m.atualExercicio, m.modoExibir}; });
}

void DefinirModoExibir(bool ligado)
{
    QWriteLocker l(&g_trava);
    g_modelo.modoExibir = ligado;
}

bool ModoDeExecucao()
{
    return false;
}

int UltimoErro()
{
    return Ler([](const Modelo& m) { return m.ultimoErro; });
}
QString UltimoErroDescricao()
{
    return Ler([](const Modelo& m) { return m.ultimoErroDescricao; });
}

// One slot for the whole process, not one per thread: the last call replaces both code and
// description.
void DefinirUltimoErro(int codigo, const QString& descricao)
{
    QWriteLocker l(&g_trava);
    g_modelo.ultimoErro = codigo;
    g_modelo.ultimoErroDescricao = descricao;
}

// A configured, non-empty folder for the year wins; otherwise it is the year's folder under the
// installation root. The folder is neither checked nor created. RegistrarLog finds its file
// through this function, so logging from here would recurse without end.
QString DIR_Exercicio(const QString& ano)
{
    const auto valor = ConfiguracoesMaquina().Ler(
        CHAVE_PRODUTO + QLatin1Char('\\') + ano + QStringLiteral("\\DIR_P"), QString());
    if (valor && !valor->isEmpty())
        return *valor;
    return RaizInstalacao() + QLatin1Char('/') + ano;
}

// Follows anoParaDiretorios, which AtualizaPlataformaRefs sets to the same year as the current
// exercise.
QString DIR_P()
{
    return DIR_Exercicio(ANO_PARA_DIRETORIOS());
}
QString DIR_P_AnoExerA()
{
    return DIR_P();
}
QString DIR_P_AnoExerB()
{
    // Each earlier year is looked up under its own setting, so its folder need not lie beside the
    // current one.
    return DIR_Exercicio(Menos(ANO_PARA_DIRETORIOS(), 1));
}
QString DIR_P_AnoExerC()
{
    return DIR_Exercicio(Menos(ANO_PARA_DIRETORIOS(), 2));
}
QString DIR_P_AnoExerD()
{
    return DIR_Exercicio(Menos(ANO_PARA_DIRETORIOS(), 3));
}
QString DIR_P_AnoExerE()
{
    return DIR_Exercicio(Menos(ANO_PARA_DIRETORIOS(), 4));
}
QString DIR_P_AnoExerF()
{
    return DIR_Exercicio(Menos(ANO_PARA_DIRETORIOS(), 5));
}
// The argument has no effect: both values give the current data folder.
QString DIR_PSelecionado(bool)
{
    return DIR_P();
}
// The functions named after a year stay on that year whatever the model holds.
QString DIR_P2011()
{
    return DIR_Exercicio(QStringLiteral("2011"));
}
QString DIR_P2012()
{
    return DIR_Exercicio(QStringLiteral("2012"));
}
QString DIR_P2013()
{
    return DIR_Exercicio(QStringLiteral("2013"));
}
QString DIR_P2014()
{
    return DIR_Exercicio(QStringLiteral("2014"));
}
QString DIR_P2015()
{
    return DIR_Exercicio(QStringLiteral("2015"));
}
QString DIR_P2016()
{
    return DIR_Exercicio(QStringLiteral("2016"));
}

// Unlike DIR_Exercicio, there is no fallback: an empty text means that no folder is configured or
// that it does not exist, and the caller must test for it.
QString DIR_SYNC()
{
    const auto valor = ConfiguracoesMaquina().Ler(CHAVE_PRODUTO, QStringLiteral("Sincronizador"));
    if (valor && !valor->isEmpty() && QFileInfo(*valor).isDir())
        return *valor;
    return {};
}

// Lies directly under the installation root, so a year's configured data folder does not move it;
// the year comes below the CPF instead.
QString DiretorioRelatoriosCartas()
{
    return RaizInstalacao() + QStringLiteral("/RelatoriosCartas");
}

// Uses the exercise the model holds at the time of the call. PDFs and XLS share the CPF and year
// folders and part only at the last level.
Resultado<QString> DiretorioGravacaoPDFs(const QString& cpf)
{
    return DiretorioGravacao(cpf, ATUAL_EXERCICIO(), QStringLiteral("PDFs"));
}

// For an exercise other than the model's, which is left unchanged.
Resultado<QString> DiretorioGravacaoPDFs(const QString& cpf, const QString& exercicio)
{
    return DiretorioGravacao(cpf, exercicio, QStringLiteral("PDFs"));
}

Resultado<QString> DiretorioGravacaoXLS(const QString& cpf)
{
    return DiretorioGravacao(cpf, ATUAL_EXERCICIO(), QStringLiteral("XLS"));
}

Resultado<QString> DiretorioGravacaoXLS(const QString& cpf, const QString& exercicio)
{
    return DiretorioGravacao(cpf, exercicio, QStringLiteral("XLS"));
}
