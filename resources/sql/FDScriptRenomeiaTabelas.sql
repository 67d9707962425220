-- Registry tables of the yearly database kept under an old name after the move.
-- Every statement stands alone: one that the database refuses (table missing) is
-- skipped and the next one runs.

--! item: RenomeiaabelaBDFiscor
ALTER TABLE Contribuinte RENAME TO Contribuinte_Old;
ALTER TABLE Grupo RENAME TO Grupo_Old;
ALTER TABLE PrecoGrupoContrib RENAME TO PrecoGrupoContrib_Old;
