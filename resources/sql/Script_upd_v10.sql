-- Upgrade of the yearly database: "9" to "10", price groups, hourly price, fee details, meeting place.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddPrecoGrupoContrib
@AddPrecoFields
@AddHonorarioFields
@AddFieldAgenda

--! item: AddPrecoGrupoContrib
CREATE TABLE PrecoGrupoContrib (
    PrecoGrupoContribId INTEGER PRIMARY KEY NOT NULL,
    Titulo TEXT NOT NULL,
    Tipo TEXT,
    TipoId INTEGER
);

--! item: AddPrecoFields
ALTER TABLE Preco ADD COLUMN ValorHora REAL NOT NULL DEFAULT 0;
ALTER TABLE Preco ADD COLUMN PrecoGrupoContribId INTEGER;

--! item: AddHonorarioFields
ALTER TABLE Honorario ADD COLUMN DataVencimento REAL;
ALTER TABLE Honorario ADD COLUMN PrecoGrupoContribId INTEGER;
ALTER TABLE Honorario ADD COLUMN AnoBase TEXT;
ALTER TABLE Honorario ADD COLUMN QtdeHoras INTEGER;
ALTER TABLE Honorario ADD COLUMN ValorFatorSVM REAL NOT NULL DEFAULT 0;
ALTER TABLE Honorario ADD COLUMN ValorFixo REAL NOT NULL DEFAULT 0;
ALTER TABLE Honorario ADD COLUMN PorcentagemDesconto REAL;
ALTER TABLE Honorario ADD COLUMN ValorDesconto REAL NOT NULL DEFAULT 0;

--! item: AddFieldAgenda
ALTER TABLE Agenda ADD COLUMN LocalCompromisso TEXT;
