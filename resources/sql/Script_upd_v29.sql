-- Upgrade of the yearly database: "28" to "29", asset codes of the 2022 layout.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@CriarTabelaGrupoTipoBem22
@CriarTabelaTipoBem22
@IserirTabelaGrupoTipoBem22
@IserirTabelaTipoBem22

--! item: CriarTabelaGrupoTipoBem22
CREATE TABLE IF NOT EXISTS GrupoTipoBem22 (
    GrupoTipoBem22Id INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL
);

--! item: CriarTabelaTipoBem22
CREATE TABLE IF NOT EXISTS TipoBem22 (
    TipoBem22Id INTEGER PRIMARY KEY NOT NULL,
    CodGrupoTipoId INTEGER NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL,
    CONSTRAINT FK_CodGrupoTipoId_CodGrupoTipoId FOREIGN KEY (CodGrupoTipoId)
        REFERENCES GrupoTipoBem22 (GrupoTipoBem22Id)
);

--! item: IserirTabelaGrupoTipoBem22
!carregar GrupoTipoBem22 grupotipobem22.csv GrupoTipoBem22Id=key Codigo=code Descricao=description

--! item: IserirTabelaTipoBem22
!carregar TipoBem22 tipobem22.csv TipoBem22Id=key CodGrupoTipoId=group_key Codigo=code Descricao=description_v29 quando inserted_by=v29
