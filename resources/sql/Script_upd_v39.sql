-- Upgrade of the yearly database: "38" to "39", payment type of a fee.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@IncluirCampo

--! item: IncluirCampo
ALTER TABLE Honorario ADD COLUMN TipoPagto INTEGER;
