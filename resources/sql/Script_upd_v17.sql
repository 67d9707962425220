-- Upgrade of the yearly database: "16" to "17", portal refresh token.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldParametro

--! item: AddFieldParametro
ALTER TABLE Parametro ADD COLUMN REFRESH_TOKEN TEXT;
ALTER TABLE Parametro ADD COLUMN DATA_ULT_TOKEN REAL;
