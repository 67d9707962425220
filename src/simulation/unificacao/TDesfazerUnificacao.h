#pragma once
// The file work of undoing an officialized unification: the unified declaration kept as it now
// stands (declD), A and B put back from the backups taken at officialization (and into the
// office's shared folder when sharing is on), the record marked undone, then the backups
// renamed with a stamp so that a later officialization writes new ones. Checks everything
// first; a failure before the record is marked puts every touched file back.

#include "TOficializacaoUnificacao.h"

#include <QStringList>

class TDesfazerUnificacao
{
public:
    explicit TDesfazerUnificacao(
        TPastasUnificacao pastas,
        TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao());

    // What must hold before anything changes; the cause when it does not.
    ResultadoSimples Verificar(qint64 id) const;
    // The undo of the record `id`.
    ResultadoSimples Desfazer(qint64 id);
    // The stamped renames of the backups that failed (the undo itself succeeded).
    const QStringList& Avisos() const { return FAvisos; }

private:
    TPastasUnificacao FPastas;
    TOperacoesArquivoDesfazer FOp;
    QStringList FAvisos;
};
