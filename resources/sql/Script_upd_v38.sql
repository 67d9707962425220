-- Upgrade of the yearly database: "37" to "38", old-layout codes of the 2022 asset codes.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@CriarCampoTipoBem22
@UpdDados

--! item: CriarCampoTipoBem22
ALTER TABLE TipoBem22 ADD COLUMN AnoAnt CHAR(2);

--! item: UpdDados
!atualizar TipoBem22 tipobem22.csv AnoAnt=ano_ant onde TipoBem22Id=key quando inserted_by=v29
