#pragma once
// Writing a file so that a failure never leaves it half-written: a temporary file in the target
// folder, flushed and synced, keeping the old file's permissions, then renamed over the target.

#include "Resultado.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Who may read a written file: as an old file allowed (a new one takes the system's default),
// or its owner only (0600 where the system allows), the temporary file as well from before the
// first byte is written, also when an older file had wider permissions.
//
// Escritorio is the office's own copies of clients' data (backups of declarations, operation
// journals, transfer copies, the daily log, the databases): on Windows the folder's permissions
// decide, since several PCs share the data folders; elsewhere the owner only (0600), or the owner
// and the folder's group when the folder is shared with its group (group-writable and
// set-group-id: 0660), never other accounts.
enum class AcessoArquivo
{
    Padrao,
    SomenteDono,
    Escritorio
};

// Flushes an open file's bytes to the disk (fsync, _commit on Windows); false when it failed.
bool SincronizarArquivo(QFile& arquivo);

// The levels of `pasta` that do not exist yet, the topmost first (empty when it exists).
QStringList PastasQueFaltam(const QString& pasta);

// Gives a file or folder just made the access of AcessoArquivo::Escritorio (folders 0700, or
// 02770 in a folder shared with its group). Nothing on Windows; false when it could not be set.
bool RestringirAcesso(const QString& caminho);

// Writes `conteudo` to `arquivo` atomically. A failure leaves any old file untouched and gives
// the cause in Portuguese.
ResultadoSimples GravarArquivoAtomico(const QString& arquivo, const QByteArray& conteudo,
                                      AcessoArquivo acesso = AcessoArquivo::Padrao);

// Removes the temporary files that an atomic write of `arquivo` left behind when its process was
// killed: files beside it named after it, a full stop and six letters or digits (the temporary
// files of those writes), older than the running process, so never one that a live write holds.
// Returns how many were removed; the paths of those that could not be are added to
// `naoRemovidos` (when given).
int RemoverTemporariosAntigos(const QString& arquivo, QStringList* naoRemovidos = nullptr);
