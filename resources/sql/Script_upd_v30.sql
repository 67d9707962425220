-- Upgrade of the yearly database: "29" to "30", declaration status.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriaCampo_StatusDeclaracao_Contribuinte

--! item: CriaCampo_StatusDeclaracao_Contribuinte
ALTER TABLE Contribuinte ADD COLUMN StatusDeclaracao TEXT DEFAULT 'Não Inicializada';
