-- Upgrade of the yearly database: "26" to "27", 2016 fee import flag.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriaCampoParametroCtrlHonorario

--! item: CriaCampoParametroCtrlHonorario
ALTER TABLE Parametro ADD COLUMN ImportacaoHonorario2016 INT DEFAULT 0;
