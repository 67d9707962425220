#pragma once
// The 2019 launcher: starts the 2019 build of the main program once no copy of it runs, and hands
// the download of a newer version to the updater program; an installer the updater left in the
// Update folder is offered at the next start.

#include "TLancador.h"

#include <QDateTime>
#include <QString>

#include <functional>

class IExecutorProgramas;
class IProcessos;
class IServicoDialogos;

struct TOpcoesLancador2019
{
    // The launcher's own folder (Update is there; outside Windows the programs are also looked
    // for there). Empty: the executable's folder.
    QString FPastaLancador;
    std::function<QDateTime()> FRelogio;   // empty: the system's clock
    // Runs an offered installer also outside Windows (where it is kept and not run).
    bool FExecutarInstalador = false;
};

class TLancador2019
{
public:
    TLancador2019(IServicoDialogos& dialogos, IExecutorProgramas& programas,
                  const IProcessos& processos, TOpcoesLancador2019 opcoes = {});

    void Executar(ITelasLancador& telas);

    // Value DIR_P (default) of "SOFTWARE\Tarvel\TvFiscor\2019" when not empty, else
    // <install root>/2019.
    static QString DiretorioDados();
    // "<data folder>/Fiscorv10.exe" ("Fiscorv10" outside Windows, where the launcher's folder is
    // looked in too); "" when not found.
    QString CaminhoProgramaPrincipal() const;
    // The updater: "<data folder>/FiscorAutoUpdate.exe", likewise.
    QString CaminhoAtualizador() const;
    // True when a running process's executable is `nome` (letter case ignored; outside Windows a
    // trailing ".exe" of `nome` is ignored).
    bool ProcessoEmExecucao(const QString& nome) const;

    // Starts the 2019 main program unless a copy of it runs already.
    void AbrirFiscor();
    // Starts the updater for FUrlVersaoAtual unless one runs already.
    void IniciarDownloadNovaVersao();
    // The question's "&Sim": the installer of an earlier start, verified again against the
    // manifest of FUrlVersaoAtual, renamed with its time stamp and started. False when there is
    // none or it does not verify (the question stays).
    bool AbrirInstaladorBaixado();

    QString DiretorioUpdate;   // "<launcher folder>/Update"
    QString fExisteVersaoMaisRecente;
    QString FUrlVersaoAtual;
    quint32 FCodigoCliente = 0;

private:
    QDateTime Agora() const;
    QString PastaLancador() const;
    QString Procurar(const QString& nome) const;
    void RegistrarLog(const QString& rotina, const QString& mensagem) const;

    IServicoDialogos& FDialogos;
    IExecutorProgramas& FProgramas;
    const IProcessos& FProcessos;
    TOpcoesLancador2019 FOpcoes;
    bool FEncerrar = false;
};
