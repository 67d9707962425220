-- Upgrade of the yearly database: "7" to "8", kind of declaration.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddTipoDeclaracao

--! item: AddTipoDeclaracao
ALTER TABLE Contribuinte ADD COLUMN TipoDeclaracao INTEGER;
