-- Upgrade of the yearly database: "45" to "46", asset codes of 2025.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@AlteracoesBens2025

--! item: AlteracoesBens2025
!carregar TipoBem22 tipobem22.csv TipoBem22Id=key CodGrupoTipoId=group_key Codigo=code Descricao=description quando inserted_by=v46
!atualizar TipoBem22 tipobem22.csv Descricao=description onde TipoBem22Id=key quando inserted_by=v29
