-- Upgrade of the yearly database: "44" to "45", no change to the tables.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@SemAlteracao

--! item: SemAlteracao
-- Nothing to change.
