-- Upgrade of the yearly database: "19" to "20", dashboard integration counters.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldParametro

--! item: AddFieldParametro
ALTER TABLE Parametro ADD COLUMN INTEGRACAO_DASHBOARD_ATUALIZACAO REAL;
ALTER TABLE Parametro ADD COLUMN INTEGRACAO_PENDENCIAS_ENVIADAS INT DEFAULT 0;
ALTER TABLE Parametro ADD COLUMN INTEGRACAO_PENDENCIAS_RETORNADAS INT DEFAULT 0;
ALTER TABLE Parametro ADD COLUMN INTEGRACAO_PLANILHAS_ENVIADAS INT DEFAULT 0;
ALTER TABLE Parametro ADD COLUMN INTEGRACAO_PLANILHAS_RETORNADAS INT DEFAULT 0;
