-- Upgrade of the administration database: schema version column (run at every start, no version change).
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@updTabelaParamSistema

--! item: updTabelaParamSistema
ALTER TABLE ParametrosSistema ADD COLUMN Release VARCHAR(10) DEFAULT 0;
