#pragma once
// The file work of undoing an officialized separation: the titular's declaration put back from
// the copy kept when the separation was made, the dependant's own declaration removed (one
// dependant), the used copies marked "desfeito". Checks and plans everything first in a journal
// on disk (TDiarioOperacao), keeps every replaced file under a stamped name and puts it all back
// when a step fails; a stopped program's journal is finished or put back by the next run.

#include <common/TDiarioOperacao.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The separation as the database knows it.
struct TDadosSeparacao
{
    int Id = 0;
    bool Oficializada = false;     // Unificada "S" and Tipo "S"
    QString CpfTitular;            // declaration A
    QString NomeTitular;
    QStringList CpfsDependentes;   // the separated dependants, in order
};

class TDesfazerSeparacao
{
public:
    // `pastaIrpf`: the tax program's folder of the year (holds aplicacao/dados);
    // `pastaSeparacao`: the separation's folder of copies (…/Simulacao/Separacao/SIM_<id>).
    TDesfazerSeparacao(QString pastaIrpf, QString pastaSeparacao,
                       TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao());

    // What must hold before anything changes (one dependant: the first one's folder is
    // removed). Fails with the cause.
    ResultadoSimples Verificar(const TDadosSeparacao& dados, bool umDependente) const;
    // Lines for the confirmation: each current declaration that differs from the copy made
    // when the separation was officialized.
    QStringList Alteracoes(const TDadosSeparacao& dados, bool umDependente) const;

    // The undo. `marcarDesfeita` marks the record undone (after the files are in place); when it
    // or any file step fails, every file is put back and the failure comes back. Renaming the
    // used copies runs last; a failure there is only logged and listed in Avisos().
    ResultadoSimples Desfazer(const TDadosSeparacao& dados, bool umDependente,
                              const std::function<ResultadoSimples()>& marcarDesfeita);

    const QStringList& Avisos() const { return FAvisos; }

    // The used copies marked: each file that still has its name takes the ending "desfeito" (a
    // file already marked is left), after the record is marked, by the undo or by the next
    // start that finishes a stopped one (the journal's data "usadas" names them, one a line).
    // Answers what could not be renamed (logged too).
    static QStringList MarcarUsadas(const QStringList& arquivos,
                                    const TOperacoesArquivoDesfazer& operacoes);

    // Test seam: the journal's steps (see TDiarioOperacao::AoPasso).
    std::function<void(int passo, bool depois)> AoPasso;

    // <irpf>/aplicacao/dados/<cpf>/<cpf> (the three files add their endings).
    QString BaseDeclaracao(const QString& cpf) const;
    // The three endings of a declaration's files, as the separation copies are named.
    static QStringList Terminacoes();
    // "ddMMyyyy_hhmmss" of the clock now.
    static QString Carimbo();

private:
    QString Resolvido(const QString& caminho) const;
    // The kept copies of these bases that exist now (each ending tried).
    QStringList Existentes(const QStringList& bases, const QStringList& terminacoes) const;

    QString FPastaIrpf;
    QString FPastaSeparacao;
    TOperacoesArquivoDesfazer FOp;
    QStringList FAvisos;
};
