-- Upgrade of the yearly database: "21" to "22", declaration statuses cleared.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@LimparStatusDeclaracao

--! item: LimparStatusDeclaracao
UPDATE Contribuinte SET StatusReceita = NULL, StatusEnvioCarta = NULL, Fechado = 0;
