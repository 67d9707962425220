-- Upgrade of the yearly database: repair run when the price group key is not AUTOINCREMENT (no version change).
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AlterarAutoincrement

--! item: AlterarAutoincrement
ALTER TABLE PrecoGrupoContrib RENAME TO PrecoGrupoContrib_temp;
CREATE TABLE PrecoGrupoContrib (
    PrecoGrupoContribId INTEGER PRIMARY KEY AUTOINCREMENT,
    Titulo TEXT,
    Tipo TEXT,
    TipoId INTEGER
);
INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, Tipo, TipoId)
    SELECT PrecoGrupoContribId, Titulo, Tipo, TipoId FROM PrecoGrupoContrib_temp;
DROP TABLE PrecoGrupoContrib_temp;
