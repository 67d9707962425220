#pragma once
// The demonstration data's tests: the declaration model the demo program is built with.

#include "BaseShell.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class BaseDemonstracao : public BaseShell
{
protected:
    QByteArray Modelo()
    {
        QFile f(QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    const QString nomeModelo = QStringLiteral("JOSE DA SILVA & FILHOS");
};
