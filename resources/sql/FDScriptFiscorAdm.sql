-- Creation script of the administration database FiscorAdm.adb: the registry of every
-- exercise year, fees, price tables, agenda, protocols, parameters and the dashboard summaries.
-- The triggers of Contribuinte, Pendencia and Honorario keep the change stamp (HistLog row 1).
--! opcoes: PararNoPrimeiroErro Eventos

--! item: Principal
@TipoPagamentoEfetuado
@UnidadeFederacao
@Municipio
@Preco
@Historico
@Grupo
@LogHist
@Contribuinte
@Anotacao
@Honorario
@Protocolo
@ProtocoloItem
@Agenda
@Pendencia
@AnaliseCaixa
@Outros
@TiposPagto
@PrecoGrupoContrib
@ParametrosSistema
@Bancos
@FiscorCFG
@InserirUnidadeFederacao
@InserirTipoPagamentoEfetuado
@InserirMunicipio
@ResumoDeclaracao
@ResumoBensDireitos
@Indices

--! item: TipoPagamentoEfetuado
CREATE TABLE TipoPagamentoEfetuado (
    TipoPagamentoEfetuadoId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: UnidadeFederacao
CREATE TABLE UnidadeFederacao (
    UnidadeFederacaoId INTEGER PRIMARY KEY NOT NULL,
    Sigla TEXT NOT NULL,
    Nome TEXT NOT NULL
);

--! item: Municipio
CREATE TABLE Municipio (
    MunicipioId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Nome TEXT NOT NULL,
    UnidadeFederacaoId INTEGER NOT NULL,
    CONSTRAINT FK_MunicipioId_UfId FOREIGN KEY (UnidadeFederacaoId)
        REFERENCES UnidadeFederacao (UnidadeFederacaoId)
);

--! item: Preco
CREATE TABLE Preco (
    PrecoId INTEGER PRIMARY KEY NOT NULL,
    ValorFontePagadoraTitular REAL NOT NULL DEFAULT 0,
    ValorFontePagadoraDependente REAL NOT NULL DEFAULT 0,
    ValorDoacaoPagamento REAL NOT NULL DEFAULT 0,
    ValorDeclaracaoBens REAL NOT NULL,
    ValorGanhoCapital REAL NOT NULL DEFAULT 0,
    ValorRendaVariavel REAL NOT NULL DEFAULT 0,
    ValorImovelRural REAL NOT NULL DEFAULT 0,
    ValorRendPessoaFisicaExterior REAL NOT NULL DEFAULT 0,
    ValorRendPJExigSuspTitular REAL NOT NULL DEFAULT 0,
    ValorRendPJExigSuspDependente REAL NOT NULL DEFAULT 0,
    ValorSimulacaoUnificacao REAL NOT NULL DEFAULT 0,
    ValorRelatoriosAnalise REAL NOT NULL DEFAULT 0,
    ValorEvolucaoPatrimonial REAL NOT NULL DEFAULT 0,
    ValorMinimo REAL NOT NULL DEFAULT 0,
    ValorHora REAL NOT NULL DEFAULT 0,
    PrecoGrupoContribId INTEGER,
    ANOBASE INT
);

--! item: Historico
CREATE TABLE Historico (
    HistoricoId INTEGER PRIMARY KEY NOT NULL,
    Descricao TEXT NOT NULL,
    IdAntigo INTEGER
);

--! item: Grupo
CREATE TABLE Grupo (
    GrupoId INTEGER PRIMARY KEY NOT NULL,
    Descricao TEXT NOT NULL,
    RepresentanteId INTEGER,
    Email TEXT,
    IdAntigo INTEGER,
    ReprIdAntigo INTEGER,
    CompartilhaIRPF CHAR(1) DEFAULT 'N',
    Integrado CHAR(1) DEFAULT 'N'
);

--! item: LogHist
CREATE TABLE IF NOT EXISTS HistLog (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    descricao TEXT NOT NULL,
    data_atualizacao DATETIME DEFAULT CURRENT_TIMESTAMP
);
INSERT OR IGNORE INTO HistLog (id, descricao) VALUES (1, 'Modificacao');

--! item: Contribuinte
CREATE TABLE Contribuinte (
    ContribuinteId INTEGER PRIMARY KEY NOT NULL,
    Cpf TEXT NOT NULL UNIQUE,
    Nome TEXT NOT NULL,
    Email TEXT,
    Telefone TEXT,
    GrupoId INTEGER REFERENCES Grupo (GrupoId),
    Observacao TEXT,
    SaldoNegativo REAL DEFAULT 0,
    Fechado INTEGER DEFAULT 0,
    ValorPerdasCapital REAL DEFAULT 0,
    ValorOutros REAL DEFAULT 0,
    Travado INTEGER DEFAULT 0,
    ValorFatorSVM REAL DEFAULT 0,
    ValorFixo REAL DEFAULT 0,
    PorcentagemDesconto REAL DEFAULT 0,
    ValorDesconto REAL DEFAULT 0,
    GerouEP INTEGER DEFAULT 0,
    ConsiderarConjuge INTEGER DEFAULT 0,
    AnoExercicio TEXT,
    IdAntigo INTEGER,
    DataNascimento REAL,
    StatusReceita TEXT,
    StatusEnvioCarta TEXT,
    Celular TEXT,
    NumRecibo TEXT,
    TipoDeclaracao INTEGER,
    HashXML VARCHAR (40),
    ModeloDeclaracao INTEGER,
    NumDependentes INTEGER DEFAULT 0,
    LoginPortal VARCHAR (100),
    AtivoPortal CHAR (1) DEFAULT 'N',
    Integrado CHAR (1) DEFAULT 'N',
    INTEGRACAO_DATA REAL,
    INTEGRACAO_RETORNO TEXT,
    INTEGRACAO_CODIGO_USUARIO INT DEFAULT 0,
    GerouRAC INTEGER DEFAULT 0,
    DataUltPublicacao REAL,
    StatusDeclaracao TEXT DEFAULT 'Não Inicializada',
    IdTABELAPRECO INTEGER,
    AnoDeclaracao CHAR (4) DEFAULT '2024',
    SaldoNeg INTEGER,
    ArquivoXmlValidado CHAR (1),
    PendenciaQtd INTEGER,
    idPortal INTEGER,
    NomeArquivoXML VARCHAR (255),
    StatusRfbOrigem INTEGER (1)
);
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_insert AFTER INSERT ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_update AFTER UPDATE ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_contribuinte_delete AFTER DELETE ON Contribuinte
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;

--! item: Anotacao
CREATE TABLE Anotacao (
    ContribuinteId INTEGER PRIMARY KEY NOT NULL REFERENCES Contribuinte (ContribuinteId),
    Anotacao TEXT NOT NULL,
    Ano CHAR (4)
);

--! item: Honorario
CREATE TABLE Honorario (
    HonorarioId INTEGER PRIMARY KEY NOT NULL,
    Data REAL NOT NULL,
    Hora REAL NOT NULL,
    _Situacao INTEGER NOT NULL,
    ContribuinteId INTEGER NOT NULL REFERENCES Contribuinte (ContribuinteId),
    Nome TEXT NOT NULL,
    Valor REAL NOT NULL,
    DataPagamento REAL,
    ValorPagamento REAL,
    DataVencimento REAL,
    PrecoGrupoContribId INTEGER,
    AnoBase TEXT,
    QtdeHoras INTEGER,
    ValorFatorSVM REAL NOT NULL DEFAULT 0,
    ValorFixo REAL NOT NULL DEFAULT 0,
    PorcentagemDesconto REAL,
    ValorDesconto REAL NOT NULL DEFAULT 0,
    TipoPagto INTEGER
);
CREATE TRIGGER IF NOT EXISTS trg_honorario_insert AFTER INSERT ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_honorario_update AFTER UPDATE ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_honorario_DELETE AFTER DELETE ON Honorario
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;

--! item: Protocolo
CREATE TABLE Protocolo (
    ProtocoloId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Data REAL NOT NULL,
    Para TEXT NOT NULL,
    TotalItens INTEGER NOT NULL,
    Observacao TEXT,
    ContribuinteId INTEGER NOT NULL,
    DataEntrega REAL,
    EntreguePara REAL,
    Delecao Datetime,
    Login Varchar(40),
    Assunto TEXT NOT NULL,
    CONSTRAINT FK_contrib_id FOREIGN KEY (ContribuinteId)
        REFERENCES Contribuinte (ContribuinteId)
);

--! item: ProtocoloItem
CREATE TABLE ProtocoloItem (
    ProtocoloItemId INTEGER PRIMARY KEY NOT NULL,
    ProtocoloId INTEGER NOT NULL REFERENCES Protocolo (ProtocoloId),
    Numero TEXT NOT NULL,
    HistoricoId INTEGER NOT NULL REFERENCES Historico (HistoricoId),
    Descricao TEXT NOT NULL,
    Vencimento REAL,
    Competencia TEXT,
    Valor REAL
);

--! item: Agenda
CREATE TABLE Agenda (
    AgendaId INTEGER PRIMARY KEY NOT NULL,
    DataInicio REAL NOT NULL,
    DataTermino REAL NOT NULL,
    ContribuinteId INTEGER NOT NULL REFERENCES Contribuinte (ContribuinteId),
    ResponsavelNome TEXT NOT NULL,
    ResponsavelTelefone TEXT NOT NULL,
    Observacoes TEXT NOT NULL,
    LocalCompromisso TEXT
);

--! item: Pendencia
CREATE TABLE Pendencia (
    PendenciaId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Descricao TEXT NOT NULL,
    ContribuinteId INTEGER NOT NULL REFERENCES Contribuinte (ContribuinteId),
    DataAlvo REAL NOT NULL,
    Entrega REAL,
    Observacoes TEXT,
    INTEGRADO CHAR(1) DEFAULT 'N',
    INTEGRACAO_DATA REAL,
    INTEGRACAO_RETORNO TEXT,
    INTEGRACAO_GUID_PENDENCIA TEXT,
    Integracao_Pendencia_Finalizada char(1) DEFAULT 'N',
    ANOBASE INT
);
CREATE TRIGGER IF NOT EXISTS trg_pendencia_insert AFTER INSERT ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_pendencia_update AFTER UPDATE ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;
CREATE TRIGGER IF NOT EXISTS trg_pendencia_DELETE AFTER DELETE ON Pendencia
BEGIN
    UPDATE HistLog SET data_atualizacao = DATETIME(CURRENT_TIMESTAMP, '+0 hours')
     WHERE id = 1;
END;

--! item: AnaliseCaixa
CREATE TABLE AnaliseCaixa (
    AnaliseCaixaId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL REFERENCES Contribuinte (ContribuinteId),
    AnoBase TEXT NOT NULL,
    ResultSaldoCaixa REAL NOT NULL,
    ResultMediaMensal REAL NOT NULL,
    ResultValorOutros REAL NOT NULL,
    ResultValorPerdaCapital REAL NOT NULL,
    ResultDeclaracaoFechada INTEGER NOT NULL DEFAULT 0,
    ResultSaldoNegativo INTEGER NOT NULL DEFAULT 0,
    ResultValorOutrosPrejAtivRural REAL NOT NULL,
    ResultValorOutrosTotal REAL NOT NULL,
    ParamConsiderarParametros INTEGER NOT NULL DEFAULT 0,
    ParamRendaVariavelPrejuizo INTEGER NOT NULL DEFAULT 0,
    ParamDescontoSimplificado INTEGER NOT NULL DEFAULT 0,
    ParamRendTribPJExigSusp INTEGER NOT NULL DEFAULT 0,
    ParamRendaVariavelPrejuizoCompensar INTEGER NOT NULL DEFAULT 0,
    ParamAtividadeRuralPrejuizo INTEGER NOT NULL DEFAULT 0,
    DtPublicarPlanilha REAL,
    DtPublicarEvolPatDecGeral REAL,
    DtPublicarEvolPatDecTipo REAL,
    DtPublicarEvolPatRuralGeral REAL,
    DtPublicarEvolPatRuralTipo REAL,
    DtPublicarEvolCaixa REAL,
    DtPublicarEvolAtivRuralBrasil REAL,
    DtPublicarEvolAtivRuralExterior REAL
);

--! item: Outros
CREATE TABLE Outros (
    OutrosId INTEGER PRIMARY KEY NOT NULL,
    ContribuinteId INTEGER NOT NULL REFERENCES Contribuinte (ContribuinteId),
    AnoBase TEXT NOT NULL,
    Descricao TEXT,
    Valor REAL,
    TipoOutros INTEGER NOT NULL
);

--! item: TiposPagto
CREATE TABLE TiposPagto (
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

--! item: PrecoGrupoContrib
CREATE TABLE PrecoGrupoContrib (
    PrecoGrupoContribId INTEGER PRIMARY KEY AUTOINCREMENT,
    Titulo TEXT,
    Tipo TEXT,
    TipoId INTEGER
);

--! item: ParametrosSistema
CREATE TABLE ParametrosSistema (
    Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    TipoPessoa CHAR (1),
    Cnpj CHAR (20),
    Crc CHAR (20),
    Irf DECIMAL (15, 2),
    Nome VARCHAR (60),
    Endereco VARCHAR (60),
    Bairro VARCHAR (40),
    Municipio VARCHAR (30),
    Estado CHAR (2),
    Cep VARCHAR (9),
    telefone VARCHAR (20),
    ArquivoLogo VARCHAR (255),
    ControlarMinimo CHAR (3),
    VincularBaixa CHAR (3),
    Rodape VARCHAR (150),
    CaminhoDeclaracoesXML VARCHAR (255),
    HabilitarCompartilhamento CHAR (1),
    ServicoSincronizacao VARCHAR (20),
    LocalArmazenamentoDeclaracao VARCHAR (255),
    UrlJunctra VARCHAR (255),
    DescontoSimplificado CHAR (1),
    RendTribPjExigSusp CHAR (1),
    RendaVariavelPrejuizo CHAR (1),
    RendaVariavelPrejuizoCompensar CHAR (1),
    AtividadeRuralPrejuizo CHAR (1),
    AtividadeRuralBens CHAR (1),
    AtividadeRuralDividas CHAR (1),
    IdadeMinimaCpfDependente CHAR (2),
    IdadeMinimaCpfAlimentado CHAR (2),
    PercentualdespesasMedicas CHAR (2),
    OrdemDeclaracao INTEGER (5),
    Tema VARCHAR (30),
    AssistiuVideo CHAR (3),
    PainelCompromisso CHAR (1),
    MenuReduzido CHAR (1),
    LarguraPainelEsquerdo CHAR (3),
    GerouRG VARCHAR (2),
    AutoUpdate INTEGER,
    OtimizarBanco CHAR (3),
    AtualizacaoStatus VARCHAR (10),
    MostraMsgEcac VARCHAR (3),
    NossoNumero VARCHAR (30),
    CodigoTarvel VARCHAR (20),
    DescServico VARCHAR (40),
    QtdVias INTEGER,
    Titulo VARCHAR (15),
    Observacao VARCHAR (100),
    Ano CHAR (4),
    Modo STRING (15),
    ImprimirCarta CHAR (1),
    ImprimirDeclarante CHAR (1),
    ImprimirFPDependente CHAR (1),
    ImprimirDoacoes CHAR (1),
    ImprimirBens CHAR (1),
    ImprimirDividas CHAR (1),
    ImprimirGeral CHAR (1),
    ImprimirAutorizacao CHAR (1),
    OpcaoPlanilha CHAR (1),
    OpcaoEtiqueta CHAR (1),
    AnoExercicio CHAR (4),
    AnoBase CHAR (4),
    DataFinalEntregaDeclaracao DATE,
    ImprimirFPTitular CHAR (1),
    OpcaoCarta CHAR (1),
    PrimeiraAbertura CHAR (1),
    UrJunctra VARCHAR (255),
    Processamento DECIMAL (15, 2) DEFAULT 0,
    FontesPg DECIMAL (15, 2) DEFAULT 0,
    DoacoesPagtos DECIMAL (15, 2) DEFAULT 0,
    DeclBens DECIMAL (15, 2) DEFAULT 0,
    GanhoCapital DECIMAL (15, 2) DEFAULT 0,
    RendaVariavel DECIMAL (15, 2) DEFAULT 0,
    ImoveisListados DECIMAL (15, 2) DEFAULT 0,
    ValorMinimo DECIMAL (15, 2) DEFAULT 0,
    PessoaFisica DECIMAL (15, 2) DEFAULT 0,
    RendPJExigSuspTit DECIMAL (15, 2) DEFAULT 0,
    RendPJExigSuspDep DECIMAL (15, 2) DEFAULT 0,
    TransferenciaExecutada CHAR (3),
    Release VARCHAR (10) DEFAULT 0,
    TipoImpAP INTEGER DEFAULT 0
);

--! item: Bancos
CREATE TABLE Bancos (
    id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Codigo CHAR (3) NOT NULL,
    Nome VARCHAR (50) NOT NULL
);

--! item: FiscorCFG
CREATE TABLE FiscorCfg (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UsuarioWindows VARCHAR (40),
    ExibirMsgAlertaDesk INTEGER,
    DataCriacao CHAR (20),
    DataAtualizacao CHAR (20)
);

--! item: InserirUnidadeFederacao
!carregar UnidadeFederacao unidadefederacao.csv UnidadeFederacaoId=key Sigla=sigla Nome=nome

--! item: InserirTipoPagamentoEfetuado
!carregar TipoPagamentoEfetuado tipopagamentoefetuado.csv TipoPagamentoEfetuadoId=key Codigo=code Descricao=description

--! item: InserirMunicipio
!carregar Municipio municipio.csv MunicipioId=key Codigo=code Nome=name UnidadeFederacaoId=state_key

--! item: ResumoDeclaracao
CREATE TABLE ResumoDeclaracao (
    ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Ano CHAR (4) NOT NULL,
    ImpostoRestituir REAL (15, 2) NOT NULL DEFAULT 0,
    SaldoImpostoPagar REAL (15, 2) NOT NULL DEFAULT 0,
    SaldoCaixa REAL (15, 2) NOT NULL DEFAULT 0,
    Situacao CHAR (8),
    CPF VARCHAR (11),
    tipoTributacao INTEGER,
    BensDireitosAtual REAL (15, 2) NOT NULL DEFAULT 0,
    Tipo INTEGER,
    CPFAusente CHAR (1)
);

--! item: ResumoBensDireitos
CREATE TABLE ResumoBensDireitos (
    CPF VARCHAR (20),
    ANO CHAR (4),
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    GRUPO INTEGER,
    VALOR NUMERIC (15, 2)
);

--! item: Indices
CREATE INDEX IX_AnaliseCaixa_Contribuinte ON AnaliseCaixa (ContribuinteId, AnoBase);
CREATE INDEX IX_Outros_Contribuinte ON Outros (ContribuinteId, AnoBase);
CREATE INDEX IX_Pendencia_Contribuinte ON Pendencia (ContribuinteId);
CREATE INDEX IX_Honorario_Contribuinte ON Honorario (ContribuinteId, AnoBase);
CREATE INDEX IX_ResumoDeclaracao_Cpf ON ResumoDeclaracao (CPF, Ano);
CREATE INDEX IX_ResumoBensDireitos_Cpf ON ResumoBensDireitos (CPF, ANO);
