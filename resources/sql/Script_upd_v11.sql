-- Upgrade of the yearly database: "10" to "11", fees without base year belong to 2016.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@UpdHonorarioAnobase

--! item: UpdHonorarioAnobase
UPDATE Honorario SET AnoBase = '2016', PrecoGrupoContribId = 1
 WHERE AnoBase IS NULL OR AnoBase = '';
