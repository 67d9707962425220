-- Upgrade of the yearly database: "14" to "15", dependant separations, portal token, integration.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddTableSeparacao
@AddFielsParametro
@AddFieldContribuinte

--! item: AddTableSeparacao
CREATE TABLE IF NOT EXISTS SeparacaoDependente (
    SeparacaoDependenteId INTEGER PRIMARY KEY NOT NULL,
    UnificacaoId INTEGER NOT NULL REFERENCES Unificacao (UnificacaoId),
    CPF TEXT,
    Nome TEXT,
    Codigo TEXT
);

--! item: AddFielsParametro
ALTER TABLE Parametro ADD COLUMN TokenAcessoQUBERA TEXT;
ALTER TABLE Parametro ADD COLUMN ExibirMsgInfoPortal BOOLEAN DEFAULT TRUE;

--! item: AddFieldContribuinte
ALTER TABLE Contribuinte ADD COLUMN INTEGRACAO_DATA REAL;
ALTER TABLE Contribuinte ADD COLUMN INTEGRACAO_RETORNO TEXT;
