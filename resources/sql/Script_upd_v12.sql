-- Upgrade of the yearly database: "11" to "12", declaration model, dependants, unification kind, groups.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddNovosCamposSprint24

--! item: AddNovosCamposSprint24
ALTER TABLE Contribuinte ADD COLUMN ModeloDeclaracao INTEGER;
ALTER TABLE Contribuinte ADD COLUMN NumDependentes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Unificacao ADD COLUMN Tipo TEXT NOT NULL DEFAULT 'U';
ALTER TABLE Unificacao ADD COLUMN QtdeDependente INTEGER;
ALTER TABLE Grupo ADD COLUMN CompartilhaIRPF CHAR(1) DEFAULT 'N';
ALTER TABLE Grupo ADD COLUMN Integrado CHAR(1) DEFAULT 'N';
