-- Upgrade of the administration database: "5" to "6", indexes of the per-taxpayer look-ups
-- (cash analysis, extra values, pending items, fees and the dashboard summaries).
-- Run by the step routine inside the step's transaction; an index that is already there is
-- kept, any other failure undoes the whole step.

--! item: Principal
@CriarIndices

--! item: CriarIndices
CREATE INDEX IF NOT EXISTS IX_AnaliseCaixa_Contribuinte ON AnaliseCaixa (ContribuinteId, AnoBase);
CREATE INDEX IF NOT EXISTS IX_Outros_Contribuinte ON Outros (ContribuinteId, AnoBase);
CREATE INDEX IF NOT EXISTS IX_Pendencia_Contribuinte ON Pendencia (ContribuinteId);
CREATE INDEX IF NOT EXISTS IX_Honorario_Contribuinte ON Honorario (ContribuinteId, AnoBase);
CREATE INDEX IF NOT EXISTS IX_ResumoDeclaracao_Cpf ON ResumoDeclaracao (CPF, Ano);
CREATE INDEX IF NOT EXISTS IX_ResumoBensDireitos_Cpf ON ResumoBensDireitos (CPF, ANO);
