-- Upgrade of the administration database: "1" to "2", origin of the status at the tax authority.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@updCampoContribuinte

--! item: updCampoContribuinte
ALTER TABLE Contribuinte ADD COLUMN StatusRfbOrigem INTEGER;
