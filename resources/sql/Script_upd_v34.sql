-- Upgrade of the yearly database: "33" to "34", payment type place (already there after "33").
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@updateTabelaTiposPagto

--! item: updateTabelaTiposPagto
ALTER TABLE TiposPagto ADD COLUMN Municipio VARCHAR(30);
ALTER TABLE TiposPagto ADD COLUMN CodigoPais VARCHAR(4);
ALTER TABLE TiposPagto ADD COLUMN Pais INTEGER;
