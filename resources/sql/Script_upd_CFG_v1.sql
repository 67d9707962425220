-- Upgrade of the administration database: "0" to "1", declaration summaries and the change stamp.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@CriarTabelaResumoIRPF
@CriarTabelaResumoBens
@CriartabelaHistLog
@CriarTrigersTabelas

--! item: CriarTabelaResumoIRPF
CREATE TABLE ResumoDeclaracao (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Ano CHAR (4) NOT NULL,
    ImpostoRestituir REAL (18, 2) NOT NULL DEFAULT 0,
    SaldoImpostoPagar REAL (18, 2) NOT NULL DEFAULT 0,
    SaldoCaixa REAL (18, 2) NOT NULL DEFAULT 0,
    Situacao CHAR (8),
    CPF VARCHAR (11),
    tipoTributacao INTEGER,
    BensDireitosAtual REAL (18, 2) NOT NULL DEFAULT 0,
    Tipo INTEGER,
    CPFAusente CHAR (1)
);

--! item: CriarTabelaResumoBens
CREATE TABLE ResumoBensDireitos (
    CPF VARCHAR (20),
    ANO CHAR (4),
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    GRUPO INTEGER,
    VALOR NUMERIC (18, 2)
);

--! item: CriartabelaHistLog
CREATE TABLE IF NOT EXISTS HistLog (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    descricao TEXT NOT NULL,
    data_atualizacao DATETIME DEFAULT CURRENT_TIMESTAMP
);
INSERT OR IGNORE INTO HistLog (id, descricao) VALUES (1, 'Modificacao');

--! item: CriarTrigersTabelas
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_insert AFTER INSERT ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_update AFTER UPDATE ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_delete AFTER DELETE ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_pendencia_insert AFTER INSERT ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_pendencia_update AFTER UPDATE ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_pendencia_DELETE AFTER DELETE ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_honorario_insert AFTER INSERT ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_honorario_update AFTER UPDATE ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_honorario_DELETE AFTER DELETE ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
