-- Upgrade of the yearly database: "34" to "35", payment types rebuilt.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@AlterTabelaTiposPagto

--! item: AlterTabelaTiposPagto
CREATE TABLE nova_tipos_pagto (
    Codigo INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Apelido VARCHAR (20) NOT NULL,
    DoctoResp VARCHAR (18),
    NomeResp VARCHAR (60),
    ChavePix VARCHAR (50),
    Observacao VARCHAR (255),
    Conta VARCHAR (10),
    Agencia CHAR (5),
    Banco VARCHAR (30),
    Tipo INTEGER,
    TipoChave INTEGER,
    Operacao VARCHAR (5),
    TipoConta INTEGER,
    DigitoCC CHAR (2),
    Municipio VARCHAR (30),
    CodigoPais VARCHAR (4),
    Pais INTEGER
);
INSERT INTO nova_tipos_pagto (Codigo, Apelido, DoctoResp, NomeResp, ChavePix, Observacao, Conta, Agencia, Banco, Tipo, TipoChave, Operacao, TipoConta, DigitoCC, Municipio, CodigoPais, Pais)
    SELECT Codigo, Apelido, DoctoResp, NomeResp, ChavePix, Observacao, Conta, Agencia, Banco, Tipo, TipoChave, Operacao, TipoConta, DigitoCC, Municipio, CodigoPais, Pais FROM TiposPagto;
DROP TABLE TiposPagto;
ALTER TABLE nova_tipos_pagto RENAME TO TiposPagto;
