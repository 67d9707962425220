-- Upgrade of the yearly database: "40" to "41", declaration file name.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@CriarCamposContribuintes

--! item: CriarCamposContribuintes
ALTER TABLE Contribuinte ADD COLUMN NomeArquivoXML VARCHAR(255);
