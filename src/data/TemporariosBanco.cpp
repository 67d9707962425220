// Temporary names of the database work and the removal of those a killed run left behind.

#include "TemporariosBanco.h"

#include <common/Log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {

// Taken at load time: a file last written before it belongs to an earlier run.
const QDateTime INICIO = QDateTime::currentDateTimeUtc();

}   // namespace

// The time is fixed when the program loads, so each call gives the same moment, however late the
// first clean-up runs.
QDateTime InicioDoProcesso()
{
    return INICIO;
}

// The random part keeps two runs on one target from sharing a file. The target's full path comes
// first, so the temporary lies in the folder where RemoverTemporariosAbandonados looks.
QString NomeTemporarioBanco(const QString& alvo, const QString& sufixo)
{
    // Id128 writes the identifier without braces or hyphens, so its first 12 characters are the
    // hexadecimal digits the clean-up pattern expects.
    return alvo + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12)
           + QLatin1Char('.') + sufixo;
}

QStringList RemoverTemporariosAbandonados(const QString& alvo, const QString& sufixo)
{
    QStringList removidos;
    const QFileInfo info(alvo);
    const QDir pasta = info.absoluteDir();
    if (!pasta.exists())
        return removidos;
    // Name and suffix are escaped so that the dot of "Fiscor.adb" matches only a dot; the anchors
    // keep the target itself out.
    const QRegularExpression nome(
        QStringLiteral("^%1\\.[0-9a-f]{12}\\.%2(-wal|-shm|-journal)?$")
            .arg(QRegularExpression::escape(info.fileName()), QRegularExpression::escape(sufixo)),
        QRegularExpression::CaseInsensitiveOption);
    const QDateTime inicio = InicioDoProcesso();
    // Qt leaves hidden and system files out of the listing unless asked for them.
    const QFileInfoList arquivos =
        pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : arquivos) {
        if (!nome.match(f.fileName()).hasMatch())
            continue;
        // Both times are in UTC; a file written at the very moment of the start stays.
        if (f.lastModified().toUTC() >= inicio)
            continue;
        const QString caminho = QDir::toNativeSeparators(f.absoluteFilePath());
        if (QFile::remove(f.absoluteFilePath())) {
            RegistrarLog(QStringLiteral("TemporariosBanco"),
                         QStringLiteral("Arquivo temporário de uma execução interrompida "
                                        "removido"),
                         caminho);
            removidos << f.absoluteFilePath();
        } else {
            RegistrarLog(QStringLiteral("TemporariosBanco"),
                         QStringLiteral("Arquivo temporário de uma execução interrompida não "
                                        "pôde ser removido"),
                         caminho);
        }
    }
    return removidos;
}
