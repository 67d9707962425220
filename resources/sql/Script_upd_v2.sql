-- Upgrade of the yearly database: "1.0" to "2", taxpayer mobile phone.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddColCelular

--! item: AddColCelular
ALTER TABLE Contribuinte ADD COLUMN Celular TEXT;
