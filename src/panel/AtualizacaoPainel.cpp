// The home panel's refresh.

#include "AtualizacaoPainel.h"

#include <common/ArquivoConfiguracao.h>
#include <common/RotinasProcesso.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <registry/BancoRegistro.h>
#include <registry/TCargaContribuintesRFB.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdlib>
#include <exception>
#include <utility>

namespace painel {

// Keeps two marker files from outliving their use, counts the declarations of an index that the
// registry lacks or holds stale, and carries such a count on a worker thread. The markers are
// judged by their last write time, not by their content. The worker runs the count it was given,
// closes its database connections, then blocks while the receptor's thread runs the step with the
// result.
void ValidaArquivoProcessamentoRede(const QDateTime& agora)
{
    const QFileInfo inc(CaminhoMarcadorInc());
    if (inc.exists()) {
        const QDateTime escrita = inc.lastModified().toLocalTime();
        // The date is compared too because secsTo sees only the time of day: yesterday's 10:00:00
        // read at 10:00:30 would look 30 s old. Within one day a gap of 80 s keeps the file and 81
        // s removes it, in either direction.
        if (escrita.date() != agora.date()
            || std::abs(escrita.time().secsTo(agora.time())) > SEGUNDOS_MARCADOR_VENCIDO)
            QFile::remove(inc.filePath());
    }
    const QFileInfo atu(CaminhoMarcadorAtu());
    if (atu.exists() && atu.lastModified().toLocalTime().date() != agora.date())
        QFile::remove(atu.filePath());
}

bool CriarMarcadorInc()
{
    QFile inc(CaminhoMarcadorInc());
    // NewOnly makes test and creation one step: the open fails when the file exists, so two copies
    // can't both get true.
    if (!inc.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    inc.close();
    return true;
}

void ApagarMarcadorInc()
{
    QFile::remove(CaminhoMarcadorInc());
}

int ContarDesatualizados(const TExercicio& exercicio, const QString& ano,
                         const QString& pastaPrograma)
{
    if (pastaPrograma.isEmpty())
        return 0;
    auto indice = TIndiceDeclaracoes::Ler(pastaPrograma);
    if (!indice || indice.Valor().Entradas().empty())
        return 0;
    const QString pastaDados = TIndiceDeclaracoes::PastaDados(pastaPrograma);
    // The registry's rows of the year, read once on this thread's own connection.
    auto q = registro::ConsultarRegistro(
        exercicio,
        QStringLiteral("SELECT Cpf, NomeArquivoXML FROM Contribuinte WHERE AnoDeclaracao = ?"),
        {ano});
    if (!q)
        return 0;
    QHash<QString, QString> registrados;
    while (q.Valor().next())
        registrados.insert(q.Valor().value(0).toString(), q.Valor().value(1).toString());
    int contagem = 0;
    QList<std::pair<QString, QString>> conhecidos;
    for (const TEntradaIndice& e : indice.Valor().Entradas()) {
        QString cpf = e.Cpf;
        // The lookup below needs the bare digits: 123.456.789-09 becomes 12345678909.
        cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        cpf = cpf.trimmed();
        if (cpf.isEmpty())
            continue;
        const auto registrado = registrados.constFind(cpf);
        if (registrado == registrados.cend())
            ++contagem;   // a declaration not yet in the registry
        else
            conhecidos.append({cpf, registrado.value()});
    }
    return contagem
           + TCargaContribuintesRFB::ContarAtualizacoesCPF(exercicio, conhecidos, pastaDados, 1);
}

}   // namespace painel

TMyThread::TMyThread(const TExercicio& exercicio, QObject* receptor, TContagem contagem,
                     TPassoPrincipal passo)
    : FExercicio(exercicio), FReceptor(receptor), FContagem(std::move(contagem)),
      FPasso(std::move(passo))
{
    // The object must be created with new, and its pointer not used once the thread has finished.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TMyThread::run()
{
    try {
        FResult = FContagem ? FContagem() : 0;
    } catch (const std::exception&) {
        // An exception leaving run() would end the program, so a failed count becomes 0.
        FResult = 0;
    }
    // This thread's connections go before the main thread's step runs.
    if (FExercicio.TemDados())
        FExercicio.Dados().FecharTodas();
    // Read after the count: Abandonar() does not interrupt a count under way.
    if (FAbandonado)
        return;
    const int resultado = FResult;
    auto passo = FPasso;
    // The receptor's thread needs a running event loop and must not wait for this thread before
    // the step has run, or both block forever.
    QMetaObject::invokeMethod(
        FReceptor, [passo, resultado] { passo(resultado); }, Qt::BlockingQueuedConnection);
}
