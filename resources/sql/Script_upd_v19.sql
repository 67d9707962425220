-- Upgrade of the yearly database: "18" to "19", integration of the pending items.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldPendencia

--! item: AddFieldPendencia
ALTER TABLE Pendencia ADD COLUMN INTEGRADO CHAR(1) DEFAULT 'N';
ALTER TABLE Pendencia ADD COLUMN INTEGRACAO_DATA REAL;
ALTER TABLE Pendencia ADD COLUMN INTEGRACAO_RETORNO TEXT;
ALTER TABLE Pendencia ADD COLUMN INTEGRACAO_GUID_PENDENCIA TEXT;
