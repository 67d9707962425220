-- Upgrade of the yearly database: "15" to "16", integration user code.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldContribuinte

--! item: AddFieldContribuinte
ALTER TABLE Contribuinte ADD COLUMN INTEGRACAO_CODIGO_USUARIO INT DEFAULT 0;
