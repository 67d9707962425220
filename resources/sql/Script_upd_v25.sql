-- Upgrade of the yearly database: "24" to "25", publication dates of the cash analysis reports.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriaCamposAnaliseCaixaPublicacao

--! item: CriaCamposAnaliseCaixaPublicacao
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarPlanilha REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolPatDecGeral REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolPatDecTipo REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolPatRuralGeral REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolPatRuralTipo REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolCaixa REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolAtivRuralBrasil REAL;
ALTER TABLE AnaliseCaixa ADD COLUMN DtPublicarEvolAtivRuralExterior REAL;
