-- Clean-up of the yearly database after its registry moved to the administration database.
-- Every statement stands alone: one that the database refuses (table missing) is
-- skipped and the next one runs.

--! item: ApagaTabelaBDFiscor
DROP TABLE Agenda;
DROP TABLE AnaliseCaixa;
DROP TABLE Anotacao;
DROP TABLE Bancos;
DROP TABLE Contribuinte;
DROP TABLE Grupo;
DROP TABLE Historico;
DROP TABLE Municipio;
DROP TABLE Outros;
DROP TABLE Pendencia;
DROP TABLE Preco;
DROP TABLE PrecoGrupoContrib;
DROP TABLE TipoPagamentoEfetuado;
DROP TABLE TiposPagto;
DROP TABLE UnidadeFederacao;
DROP TABLE ParametrosSistema;
DROP TABLE ProtocoloNovo;
DROP TABLE SeparacaoDependenteOld;
DROP TABLE UnificacaoOld;
