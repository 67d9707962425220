-- Upgrade of the yearly database: repair run when the taxpayer has no price table column (no version change).
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AdicionarCampoContribuinte

--! item: AdicionarCampoContribuinte
ALTER TABLE Contribuinte ADD COLUMN IdTABELAPRECO INTEGER;
