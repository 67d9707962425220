-- Upgrade of the yearly database: "23" to "24", last publication date.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriaCampoDataUltPublicacao

--! item: CriaCampoDataUltPublicacao
ALTER TABLE Contribuinte ADD COLUMN DataUltPublicacao REAL;
