// The attachments of a taxpayer e-mail.

#include "TAnexosEmail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Measures, encodes and names e-mail attachments. Sizes are raw file bytes, before Base64 makes
// them about a third longer. Missing paths and folders are skipped both when adding up and when
// encoding, so the two agree on what counts.
qint64 TamanhoAnexos(const QStringList& arquivos)
{
    qint64 total = 0;
    for (const QString& a : arquivos) {
        const QFileInfo info(a);
        if (info.exists() && info.isFile())
            total += info.size();
    }
    return total;
}

bool AnexosExcedemLimite(qint64 bytes)
{
    return bytes > LIMITE_ANEXOS_EMAIL;
}

QString TextoTamanhoMb(qint64 bytes)
{
    // Hundredths of a megabyte, rounded half up, in whole numbers.
    const qint64 mega = 1024 * 1024;
    // Adding half a megabyte before dividing rounds to nearest: 1310720 bytes give 131596288 /
    // 1048576 = 125, shown as "1,25 mb".
    const qint64 centesimos = (bytes * 100 + mega / 2) / mega;
    QString inteiro = QString::number(centesimos / 100);
    // Dots go in from the right, so earlier insertions don't shift later positions: "1234567"
    // becomes "1234.567", then "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro + QLatin1Char(',')
           + QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'))
           + QStringLiteral(" mb");
}

Resultado<TAnexosCodificados> CodificarAnexos(const QStringList& arquivos)
{
    TAnexosCodificados saida;
    for (const QString& a : arquivos) {
        const QFileInfo info(a);
        if (!info.exists() || !info.isFile())
            continue;
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly))
            return Resultado<TAnexosCodificados>::Falha(
                QStringLiteral("Não foi possível ler o arquivo %1: %2.")
                    .arg(QDir::toNativeSeparators(a), f.errorString()));
        const QByteArray base64 = f.readAll().toBase64();
        // Stops at the first file without content; the lists then hold only the files before it,
        // so Vazio must be checked before using them.
        if (base64.isEmpty()) {
            saida.Vazio = a;
            return saida;
        }
        saida.Caminhos << a;
        saida.Base64 << QString::fromLatin1(base64);
    }
    return saida;
}

QString ArquivoZipDe(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
}
