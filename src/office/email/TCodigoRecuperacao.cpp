// The one-time recovery code of the e-mail set-up.

#include "TCodigoRecuperacao.h"

#include <QRandomGenerator>

QString TCodigoRecuperacao::Gerar()
{
    static const QString SIMBOLOS =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString codigo;
    for (int i = 0; i < TAMANHO; ++i)
        codigo +=
            SIMBOLOS.at(qsizetype(QRandomGenerator::system()->bounded(int(SIMBOLOS.size()))));
    // A new code starts with no wrong tries, whatever the old one had used up.
    FCodigo = codigo;
    FErros = 0;
    return codigo;
}

bool TCodigoRecuperacao::Conferir(const QString& texto)
{
    // Without this check an empty text would equal a cleared code and pass.
    if (FCodigo.isEmpty())
        return false;
    if (texto == FCodigo) {
        FCodigo.clear();
        return true;
    }
    // The fifth wrong text clears the code, so the right one is then refused too.
    if (++FErros >= TENTATIVAS)
        FCodigo.clear();
    return false;
}
