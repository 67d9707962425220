-- Upgrade of the yearly database: "8" to "9", extra receipts and payments.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddCreateOutros

--! item: AddCreateOutros
CREATE TABLE Outros (
    OutrosId INTEGER PRIMARY KEY NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    AnoBase TEXT NOT NULL,
    Descricao TEXT,
    Valor REAL,
    TipoOutros INTEGER NOT NULL
);
