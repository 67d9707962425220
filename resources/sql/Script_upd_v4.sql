-- Upgrade of the yearly database: "3" to "4", receipt number of the taxpayer.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddColRecibo

--! item: AddColRecibo
ALTER TABLE Contribuinte ADD COLUMN NumRecibo TEXT;
