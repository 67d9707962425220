-- Upgrade of the yearly database: "5" to "6", hash of the declaration file.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddColHashContribuinte

--! item: AddColHashContribuinte
ALTER TABLE Contribuinte ADD COLUMN HashXML VARCHAR(40);
