-- Upgrade of the yearly database: "39" to "40", declaration year and file checks of the taxpayer.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@CriarCamposContribuintes

--! item: CriarCamposContribuintes
ALTER TABLE Contribuinte ADD COLUMN AnoDeclaracao CHAR(4);
ALTER TABLE Contribuinte ADD COLUMN SaldoNeg INTEGER;
ALTER TABLE Contribuinte ADD COLUMN ArquivoXmlValidado CHAR(1);
ALTER TABLE Contribuinte ADD COLUMN PendenciaQtd INTEGER;
