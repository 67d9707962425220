-- Upgrade of the yearly database: "22" to "23", cash report flag.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriarCampoGerouRAC

--! item: CriarCampoGerouRAC
ALTER TABLE Contribuinte ADD COLUMN GerouRAC INTEGER NOT NULL DEFAULT 0;
