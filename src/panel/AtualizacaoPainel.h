#pragma once
// The home panel's refresh: the marker files shared with other copies of the program, the
// recorded state of the tax program's declaration index, the count of taxpayers whose data is
// stale (run off the main thread) and the worker that hands that count back to the main thread.

#include <data/TExercicio.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

namespace painel {

// INC.TXT older than this (by time of day), or from another day, is stale.
constexpr int SEGUNDOS_MARCADOR_VENCIDO = 80;

// Deletes a stale INC.TXT (another day or more than 80 s away) and an ATU.TXT of another day.
void ValidaArquivoProcessamentoRede(const QDateTime& agora);
// Creates INC.TXT exclusively: true when this copy made it.
bool CriarMarcadorInc();
void ApagarMarcadorInc();

// The taxpayers of the index of `pastaPrograma` whose registry row of `ano` is missing or stale
// (file gone, newer than the user's stamp, no stamp, no summary). Runs on the calling thread's
// own connections; 0 when the index is missing, unreadable or empty.
int ContarDesatualizados(const TExercicio& exercicio, const QString& ano,
                         const QString& pastaPrograma);

}   // namespace painel

// One background check: counts off the main thread, then runs the main thread's step with the
// count while it waits, and frees itself.
class TMyThread : public QThread
{
    Q_OBJECT
public:
    using TContagem = std::function<int()>;
    using TPassoPrincipal = std::function<void(int)>;

    // `receptor` lives on the main thread; `passo` runs there. The count runs on a copy of
    // `exercicio`, whose data module's connections of the worker thread are closed after it.
    TMyThread(const TExercicio& exercicio, QObject* receptor, TContagem contagem,
              TPassoPrincipal passo);

    // The receptor is going away: the main thread's step is not run.
    void Abandonar() { FAbandonado = true; }

    int FResult = 0;

protected:
    void run() override;

private:
    TExercicio FExercicio;
    QObject* FReceptor;
    std::atomic_bool FAbandonado = false;
    TContagem FContagem;
    TPassoPrincipal FPasso;
};
