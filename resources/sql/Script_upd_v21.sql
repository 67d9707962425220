-- Upgrade of the yearly database: "20" to "21", finished integration of a pending item.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddFieldPendencia

--! item: AddFieldPendencia
ALTER TABLE Pendencia ADD COLUMN Integracao_Pendencia_Finalizada CHAR(1) DEFAULT 'N';
