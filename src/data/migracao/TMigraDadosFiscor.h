#pragma once
// Starts a new exercise year from a copy of the previous year's database and files: the agenda,
// fees, protocols, alerts and log emptied, the base-year columns added and the declaration
// statuses cleared.
//
// The database is copied with VACUUM INTO through a connection that only reads the previous
// year's file, so a copy taken while another workstation writes to it is consistent. The copy
// is made under a temporary name in the new year's Dados folder, emptied there, and takes the
// name Fiscor.adb only when complete: the new year never sees a half-made database, and a
// database that appeared meanwhile (another workstation was faster) is never overwritten.

#include <data/Tdm.h>

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>

class TMigraDadosFiscor
{
public:
    // Called after a complete copy (the start-up runs the first part of the upgrade chain).
    using TOnAfterMigrate = std::function<void()>;

    // `anoAtivo` is the exercise year being started ("2025"); empty or not a non-zero whole
    // number fails with the parameter message. `conexao` is the yearly connection of the data
    // module `dados` that the copy points at the new file.
    static Resultado<TMigraDadosFiscor> Create(Tdm& dados, EConexao conexao,
                                               const QString& anoAtivo);

    int AnoAtual() const { return FAnoAtual; }
    int GetAnoCopiaAnterior() const { return FAnoAtual - 1; }
    void SetOnAfterMigrate(TOnAfterMigrate f) { FOnAfterMigrate = std::move(f); }

    // The copy; the result says whether it was made. False when there is nothing to copy (the
    // new year has its database, or the previous one has none) or when the copy could not be
    // made (the new year's Dados folder is missing); true once the new year's database is in
    // place, and the callback then runs. A base-year column that could not be added, or a file
    // of Dados or EMAIL that could not be copied, is logged and does not undo the copy. A
    // failure while copying (the previous database locked, disk full) is the message
    // "Ocorreu um problema ao copiar a base de dados" + CR LF + the cause; the new year is
    // then left without a database. A temporary copy that a run killed half-way left in the new
    // year's Dados folder is removed first.
    Resultado<bool> ExecutaMigracao();
    // The previous year's Fiscor.adb exists and the current year's does not.
    bool PodeAtualizar() const;
    bool Prepare() { return true; }
    // Copies the previous database into the current Dados folder under a temporary name and
    // points the connection at it. False when the previous database or the current Dados
    // folder is missing.
    Resultado<bool> CopiaDB();
    // XML and RTF files of Dados, e-mail account files of EMAIL; a file that cannot be copied
    // is logged and skipped; always true.
    bool CopiaArquivosAuxiliares();
    bool CopiaArquivosXML();
    bool CopiaArquivosRFT();
    bool CopiaArquivosEmail();
    // Adds to `lista` the names of the files (not folders) of `pasta` matching `mascara`.
    static void ListarArquivos(const QString& pasta, const QString& mascara, QStringList& lista);

    // Work on the database the connection points at. Failed statements are logged and ignored.
    bool ZeraTabelasFiscor();   // Agenda, Alerta, Honorario, Log, ProtocoloItem, Protocolo
    // Doacao, FontePagadora, Pendencia, Preco; false when any of them failed.
    bool AtualizaTabelasAnoBase();
    bool AtualizaEstruturaDB() { return AtualizaTabelasAnoBase(); }
    void LimparStatusDeclaracao();
    // Adds ANOBASE INT when missing; a non-integer ANOBASE gets the previous year in every
    // row. False when the table does not exist, unless it is one that the registry move took
    // to the administration database (Pendencia, Preco): that is logged and true.
    bool AtualizaAnoBase(const QString& tabela);
    // Runs one of this class's own statements; errors are logged and ignored; true.
    bool ExecCommand(const QString& sql);

    // <install root>/<year>/Dados/ and <install root>/<year>/EMAIL/ of the two years.
    QString CaminhoDadosFiscorAnoAtual() const;
    QString CaminhoDadosFiscorAnterior() const;
    QString CaminhoBancoFiscorAnoAtual() const { return CaminhoDadosFiscorAnoAtual(); }
    QString CaminhoBancoFiscorAnterior() const { return CaminhoDadosFiscorAnterior(); }
    QString CaminhoEmailFiscorAnoAtual() const;
    QString CaminhoEmailFiscorAnterior() const;

private:
    TMigraDadosFiscor(Tdm& dados, EConexao conexao, int ano)
        : FDados(&dados), FAnoAtual(ano), FConnection(conexao)
    {}
    void CopiarArquivos(const QString& origem, const QString& destino, const QString& mascara);
    // Points the connection at `caminho`, leaving it on its own rule when that is the file.
    void ApontarConexao(const QString& caminho);
    void DescartarTemporario();

    Tdm* FDados;
    int FAnoAtual = 0;
    TOnAfterMigrate FOnAfterMigrate;
    EConexao FConnection;
    QString FTemporario;   // the copy being prepared, until it takes its name
};
