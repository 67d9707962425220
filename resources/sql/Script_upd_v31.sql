-- Upgrade of the yearly database: "30" to "31", telemetry emptied.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@Deleta_Telemetria

--! item: Deleta_Telemetria
DELETE FROM Telemetria;
