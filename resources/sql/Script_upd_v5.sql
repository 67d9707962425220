-- Upgrade of the yearly database: "4" to "5", long description of the properties.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddColDescricaoImovel
@UpdDescricaoLongaImovel

--! item: AddColDescricaoImovel
ALTER TABLE Imovel ADD COLUMN DescricaoLonga TEXT;

--! item: UpdDescricaoLongaImovel
UPDATE Imovel SET DescricaoLonga = Discriminacao WHERE DescricaoLonga IS NULL;
