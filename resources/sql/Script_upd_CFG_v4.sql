-- Upgrade of the administration database: "3" to "4", printing option of the payment slip.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@IncluirCampoParamSistema

--! item: IncluirCampoParamSistema
ALTER TABLE ParametrosSistema ADD COLUMN TipoImpAP INTEGER DEFAULT 0;
