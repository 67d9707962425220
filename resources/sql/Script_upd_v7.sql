-- Upgrade of the yearly database: "6" to "7", receipt number again (already there after "4").
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddNumRecibo

--! item: AddNumRecibo
ALTER TABLE Contribuinte ADD COLUMN NumRecibo TEXT;
