-- Upgrade of the yearly database: "2" to "3", alerts dated in 1905 get a recent date.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@UpdDtAlertaERR

--! item: UpdDtAlertaERR
UPDATE Alerta SET DataInclusao = DateTime('now', '-2 day')
 WHERE substr(CAST(DataInclusao AS TEXT), 1, 4) = '1905';
