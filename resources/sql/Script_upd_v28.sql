-- Upgrade of the yearly database: "27" to "28", returns of the declaration-sharing service.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriarTabelaRetornoFiscor

--! item: CriarTabelaRetornoFiscor
CREATE TABLE IF NOT EXISTS RetornoFiscor (
    RetornoFiscorId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Protocolo TEXT NOT NULL,
    CPF TEXT NOT NULL,
    Status INTEGER NOT NULL,
    AnoExercicio TEXT,
    data TEXT NOT NULL
);
