#pragma once
// The file work of undoing an officialized unification: the unified declaration kept as it now
// stands (declD), A and B put back from the backups taken at officialization (and into the
// office's shared folder when sharing is on), the backups renamed with a stamp so that a later
// officialization writes new ones, then the record marked undone. Checks and plans
// everything first in a journal on disk (TDiarioOperacao); a failure before the record is marked
// puts every touched file back, and a stopped program's journal is finished or put back by the
// next run.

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
    // The backups whose stamped name was taken already, left unstamped (the undo itself
    // succeeded).
    const QStringList& Avisos() const { return FAvisos; }

    // Test seam: the journal's steps (see TDiarioOperacao::AoPasso).
    std::function<void(int passo, bool depois)> AoPasso;

private:
    TPastasUnificacao FPastas;
    TOperacoesArquivoDesfazer FOp;
    QStringList FAvisos;
};
