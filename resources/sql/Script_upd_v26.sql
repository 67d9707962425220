-- Upgrade of the yearly database: "25" to "26", price table import flag.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriaCampoParametroCtrlTabPreco

--! item: CriaCampoParametroCtrlTabPreco
ALTER TABLE Parametro ADD COLUMN ImportacaoTabelaPreco INT DEFAULT 0;
