-- Upgrade of the yearly database: "12" to "13", portal login of the taxpayer.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddCamposContribuinte

--! item: AddCamposContribuinte
ALTER TABLE Contribuinte ADD COLUMN LoginPortal VARCHAR (100);
ALTER TABLE Contribuinte ADD COLUMN AtivoPortal CHAR(1) DEFAULT 'N';
ALTER TABLE Contribuinte ADD COLUMN Integrado CHAR(1) DEFAULT 'N';
