#include "Relogio.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& Trava()
{
    static QMutex m;
    return m;
}

std::function<QDateTime()>& Funcao()
{
    static std::function<QDateTime()> f;
    return f;
}

}   // namespace

QDateTime AgoraLocal()
{
    std::function<QDateTime()> f;
    {
        QMutexLocker l(&Trava());
        f = Funcao();
    }
    return f ? f() : QDateTime::currentDateTime();
}

void DefinirRelogio(std::function<QDateTime()> relogio)
{
    QMutexLocker l(&Trava());
    Funcao() = std::move(relogio);
}
