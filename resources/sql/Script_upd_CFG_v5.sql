-- Upgrade of the administration database: "4" to "5", per-user flags of the home panel.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@IncluirTabelaFiscorCFG

--! item: IncluirTabelaFiscorCFG
CREATE TABLE FiscorCfg (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UsuarioWindows VARCHAR (40),
    ExibirMsgAlertaDesk INTEGER,
    DataCriacao CHAR (20),
    DataAtualizacao CHAR (20)
);
