#pragma once
// The attachments of a taxpayer e-mail: their total size against the limit, their contents in
// Base64 and the ZIP archives that replace them.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

// 10 MB: a message may carry this many bytes of attachments, not one more.
inline constexpr qint64 LIMITE_ANEXOS_EMAIL = 10LL * 1024 * 1024;

// The bytes of the listed files that exist.
qint64 TamanhoAnexos(const QStringList& arquivos);
bool AnexosExcedemLimite(qint64 bytes);
// The size in megabytes, two decimals, Brazilian notation: "1,25 mb".
QString TextoTamanhoMb(qint64 bytes);

// The files that exist, in order, with their contents in Base64. `Vazio` names the first file
// that gave no content (an empty file); then nothing is sent.
struct TAnexosCodificados
{
    QStringList Caminhos;
    QStringList Base64;
    QString Vazio;
};
Resultado<TAnexosCodificados> CodificarAnexos(const QStringList& arquivos);

// The ZIP archive that replaces a file: the same path with the extension ".zip".
QString ArquivoZipDe(const QString& arquivo);
