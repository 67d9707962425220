-- Upgrade of the yearly database: "17" to "18", portal plug-in flag.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldParametro

--! item: AddFieldParametro
ALTER TABLE Parametro ADD COLUMN PLUGIN_QUBE BOOLEAN DEFAULT FALSE;
