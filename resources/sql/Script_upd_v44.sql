-- Upgrade of the yearly database: "43" to "44", note year, unification and protocol tables rebuilt.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@CriarCampoAnotacao
@RemoverChaveEstrangeira
@IncluiCampoProtocolo
@AlteracaoProtocolo
@IncluirCampoContribuinte

--! item: CriarCampoAnotacao
ALTER TABLE Anotacao ADD COLUMN Ano CHAR(4);

--! item: RemoverChaveEstrangeira
-- The old tables stay (UnificacaoOld, SeparacaoDependenteOld) until the registry moves to
-- the administration database.
ALTER TABLE Unificacao RENAME TO UnificacaoOld;
CREATE TABLE Unificacao (
    UnificacaoId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteAId INTEGER NOT NULL,
    CpfA TEXT NOT NULL,
    NomeA TEXT NOT NULL,
    ContribuinteBId INTEGER NOT NULL,
    CpfB TEXT NOT NULL,
    NomeB TEXT NOT NULL,
    Data REAL NOT NULL,
    Hora REAL NOT NULL,
    unificada INTEGER NOT NULL DEFAULT 0,
    ContribuinteUId INTEGER,
    CpfU TEXT,
    NomeU TEXT,
    DataUnificacao REAL,
    HoraUnificacao REAL,
    Desfeita INTEGER NOT NULL DEFAULT 0,
    DataDesfeita REAL,
    codigoDependente TEXT,
    Tipo TEXT NOT NULL DEFAULT 'U',
    QtdeDependente INTEGER
);
ALTER TABLE SeparacaoDependente RENAME TO SeparacaoDependenteOld;
CREATE TABLE SeparacaoDependente (
    SeparacaoDependenteId INTEGER PRIMARY KEY NOT NULL,
    UnificacaoId INTEGER NOT NULL REFERENCES Unificacao (UnificacaoId),
    CPF TEXT,
    Nome TEXT,
    Codigo TEXT
);
INSERT INTO Unificacao (UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, CpfB, NomeB, Data, Hora, unificada, ContribuinteUId, CpfU, NomeU, DataUnificacao, HoraUnificacao, Desfeita, DataDesfeita, codigoDependente, Tipo, QtdeDependente)
    SELECT UnificacaoId, ContribuinteAId, CpfA, NomeA, ContribuinteBId, CpfB, NomeB, Data, Hora, unificada, ContribuinteUId, CpfU, NomeU, DataUnificacao, HoraUnificacao, Desfeita, DataDesfeita, codigoDependente, Tipo, QtdeDependente FROM UnificacaoOld;
INSERT INTO SeparacaoDependente (SeparacaoDependenteId, UnificacaoId, CPF, Nome, Codigo)
    SELECT SeparacaoDependenteId, UnificacaoId, CPF, Nome, Codigo FROM SeparacaoDependenteOld;

--! item: IncluiCampoProtocolo
ALTER TABLE Protocolo ADD COLUMN Delecao DATETIME;
ALTER TABLE Protocolo ADD COLUMN Login VARCHAR(40);

--! item: AlteracaoProtocolo
-- The taxpayer it refers to is kept by the program, as in the creation script: the
-- registry moves to the administration database, where SQLite cannot check it from here.
CREATE TABLE ProtocoloNovo (
    ProtocoloId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Data REAL NOT NULL,
    Para TEXT NOT NULL,
    TotalItens INTEGER NOT NULL,
    Observacao TEXT,
    ContribuinteId INTEGER NOT NULL,
    DataEntrega REAL,
    EntreguePara REAL,
    Delecao Datetime,
    Login Varchar(40),
    Assunto TEXT NOT NULL
);
INSERT INTO ProtocoloNovo (ProtocoloId, Data, Para, TotalItens, Observacao, ContribuinteId, DataEntrega, EntreguePara, Assunto, Login, Delecao)
    SELECT ProtocoloId, Data, Para, TotalItens, Observacao, ContribuinteId, DataEntrega, EntreguePara, Assunto, Login, Delecao FROM Protocolo;
DROP TABLE Protocolo;
ALTER TABLE ProtocoloNovo RENAME TO Protocolo;

--! item: IncluirCampoContribuinte
ALTER TABLE Contribuinte ADD COLUMN IdPortal INTEGER;
