-- Creation script of the yearly database Fiscor.adb (schema version "1.0"); the numbered
-- upgrade scripts raise it to the current version.
-- Columns that hold a taxpayer, group, history or protocol id carry no FOREIGN KEY: those
-- registry tables move to the administration database, and SQLite cannot check a reference into
-- another file. The program keeps these references whole (a taxpayer's rows are deleted in both
-- databases). References to the code tables, to Imovel and to Unificacao stay enforced.
--! opcoes: PararNoPrimeiroErro Eventos

--! item: Principal
@OcupacaoPrincipal1
@OcupacaoPrincipal2
@TipoPagamentoEfetuado
@UnidadeFederacao
@Municipio
@TipoDividaOnus
@TipoDoacao
@NaturezaOcupacao
@TipoDependente
@TipoBemAtividadeRural
@TipoBem
@Alerta
@Parametro
@Preco
@Geral
@Log
@Historico
@Grupo
@Contribuinte
@AnaliseCaixa
@Unificacao
@Anotacao
@Honorario
@Protocolo
@ProtocoloItem
@Agenda
@Pendencia
@Imovel
@FontePagadora
@Doacao
@Darf
@DadosPrimarios
@Simulacao
@Outros

--! item: OcupacaoPrincipal1
CREATE TABLE IF NOT EXISTS OcupacaoPrincipal1 (
    OcupacaoPrincipal1Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL
);

--! item: OcupacaoPrincipal2
CREATE TABLE IF NOT EXISTS OcupacaoPrincipal2 (
    OcupacaoPrincipal2Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL
);

--! item: TipoPagamentoEfetuado
CREATE TABLE IF NOT EXISTS TipoPagamentoEfetuado (
    TipoPagamentoEfetuadoId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: UnidadeFederacao
CREATE TABLE IF NOT EXISTS UnidadeFederacao (
    UnidadeFederacaoId INTEGER PRIMARY KEY NOT NULL,
    Sigla TEXT NOT NULL,
    Nome TEXT NOT NULL
);

--! item: Municipio
CREATE TABLE IF NOT EXISTS Municipio (
    MunicipioId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Nome TEXT NOT NULL,
    UnidadeFederacaoId INTEGER NOT NULL,
    CONSTRAINT FK_MunicipioId_UfId FOREIGN KEY (UnidadeFederacaoId)
        REFERENCES UnidadeFederacao (UnidadeFederacaoId)
);

--! item: TipoDividaOnus
CREATE TABLE IF NOT EXISTS TipoDividaOnus (
    TipoDividaOnusId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: TipoDoacao
CREATE TABLE IF NOT EXISTS TipoDoacao (
    TipoDoacaoId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: NaturezaOcupacao
CREATE TABLE IF NOT EXISTS NaturezaOcupacao (
    NaturezaOcupacaoId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL
);

--! item: TipoDependente
CREATE TABLE IF NOT EXISTS TipoDependente (
    TipoDependenteId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: TipoBemAtividadeRural
CREATE TABLE IF NOT EXISTS TipoBemAtividadeRural (
    TipoBemAtividadeRuralId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT
);

--! item: TipoBem
CREATE TABLE IF NOT EXISTS TipoBem (
    TipoBemId INTEGER PRIMARY KEY NOT NULL,
    Codigo TEXT NOT NULL,
    Descricao TEXT NOT NULL
);

--! item: Alerta
CREATE TABLE Alerta (
    AlertaId INTEGER PRIMARY KEY NOT NULL,
    Titulo TEXT NOT NULL,
    Resumo TEXT,
    Descricao TEXT,
    DataInclusao REAL NOT NULL,
    OrigemId INTEGER NOT NULL,
    Status INTEGER NOT NULL
);

--! item: Parametro
CREATE TABLE Parametro (
    ParametroId INTEGER PRIMARY KEY NOT NULL,
    Exercicio TEXT NOT NULL,
    AnoBase TEXT NOT NULL,
    VersaoBanco TEXT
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
    ValorMinimo REAL NOT NULL DEFAULT 0
);

--! item: Geral
CREATE TABLE Geral (
    GeralId INTEGER PRIMARY KEY NOT NULL,
    Rodape TEXT,
    VincularBaixa INTEGER NOT NULL DEFAULT 0,
    ControlarMinimo INTEGER NOT NULL DEFAULT 0,
    Fisica INTEGER NOT NULL DEFAULT 0,
    NossoNumero TEXT,
    Logo TEXT NOT NULL DEFAULT 'C:\Tarvel.win\TvFiscor\2017\logo.jpg',
    PorcentagemIRF REAL NOT NULL DEFAULT 0,
    NumeroCrc TEXT,
    NumeroCnpjCpf TEXT,
    Telefone TEXT,
    Estado TEXT,
    Municipio TEXT,
    Cep TEXT,
    Bairro TEXT,
    Endereco TEXT,
    Nome TEXT,
    OpcaoEtiqueta INTEGER NOT NULL DEFAULT 0,
    OpcaoCarta INTEGER NOT NULL DEFAULT 0,
    OpcaoPlanilha INTEGER NOT NULL DEFAULT 0,
    ImprimirAutorizacao INTEGER NOT NULL DEFAULT 0,
    ImprimirGeral INTEGER NOT NULL DEFAULT 0,
    ImprimirDividas INTEGER NOT NULL DEFAULT 0,
    ImprimirBens INTEGER NOT NULL DEFAULT 0,
    ImprimirDoacoes INTEGER NOT NULL DEFAULT 0,
    ImprimirFPDependente INTEGER NOT NULL DEFAULT 0,
    ImprimirFPTitular INTEGER NOT NULL DEFAULT 0,
    ImprimirDeclarante INTEGER NOT NULL DEFAULT 0,
    ImprimirCarta INTEGER NOT NULL DEFAULT 0,
    Modo INTEGER NOT NULL DEFAULT 0,
    Ano TEXT DEFAULT '2017',
    Observacao TEXT,
    Titulo TEXT,
    AtividadeRuralDividas INTEGER NOT NULL DEFAULT 0,
    AtividaderuralBens INTEGER NOT NULL DEFAULT 0,
    PrimeiraAbertura INTEGER NOT NULL DEFAULT 0,
    RendaVariavelPrejuizoCompensar INTEGER NOT NULL DEFAULT 0,
    RendimentoTributavelPJExigSusp INTEGER NOT NULL DEFAULT 0,
    DescontoSimplificado INTEGER NOT NULL DEFAULT 0,
    RendaVariavelPrejuizo INTEGER NOT NULL DEFAULT 0,
    AtividadeRuralPrejuizo INTEGER NOT NULL DEFAULT 0
);

--! item: Log
CREATE TABLE Log (
    LogId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    DataLog REAL NOT NULL,
    Usuario TEXT,
    Maquina TEXT,
    ContribuinteId INTEGER,
    Titulo TEXT,
    Descricao TEXT,
    Tipo INTEGER NOT NULL DEFAULT 0,
    Status INTEGER NOT NULL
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
    ReprIdAntigo INTEGER
);

--! item: Contribuinte
CREATE TABLE Contribuinte (
    ContribuinteId INTEGER PRIMARY KEY NOT NULL,
    Cpf TEXT NOT NULL,
    Nome TEXT NOT NULL,
    Email TEXT,
    Telefone TEXT,
    GrupoId INTEGER,
    Observacao TEXT,
    SaldoNegativo REAL NOT NULL DEFAULT 0,
    Fechado INTEGER NOT NULL DEFAULT 0,
    ValorPerdasCapital REAL NOT NULL DEFAULT 0,
    ValorOutros REAL NOT NULL DEFAULT 0,
    Travado INTEGER NOT NULL DEFAULT 0,
    ValorFatorSVM REAL NOT NULL DEFAULT 0,
    ValorFixo REAL NOT NULL DEFAULT 0,
    PorcentagemDesconto REAL NOT NULL,
    ValorDesconto REAL NOT NULL DEFAULT 0,
    GerouEP INTEGER NOT NULL DEFAULT 0,
    ConsiderarConjuge INTEGER NOT NULL DEFAULT 0,
    AnoExercicio TEXT,
    IdAntigo INTEGER,
    DataNascimento REAL,
    StatusReceita TEXT,
    StatusEnvioCarta TEXT,
    Celular TEXT,
    NumRecibo TEXT,
    TipoDeclaracao INTEGER,
    AnoDeclaracao CHAR(4),
    SaldoNeg INTEGER,
    PendenciaQtd INTEGER,
    ArquivoXmlValidado CHAR(1),
    IdPortal INTEGER,
    NomeArquivoXML VARCHAR(255)
);

--! item: AnaliseCaixa
CREATE TABLE AnaliseCaixa (
    AnaliseCaixaId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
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
    ParamAtividadeRuralPrejuizo INTEGER NOT NULL DEFAULT 0
);

--! item: Unificacao
CREATE TABLE Unificacao (
    UnificacaoId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteAId INTEGER NOT NULL,
    CpfA TEXT NOT NULL,
    NomeA TEXT NOT NULL,
    ContribuinteBId INTEGER NOT NULL,
    CpfB TEXT NOT NULL,
    NomeB TEXT NOT NULL,
    Data REAL NOT NULL,
    Hora REAL NOT NULL,
    unificada INTEGER NOT NULL DEFAULT 0,
    ContribuinteUId INTEGER,
    CpfU TEXT,
    NomeU TEXT,
    DataUnificacao REAL,
    HoraUnificacao REAL,
    Desfeita INTEGER NOT NULL DEFAULT 0,
    DataDesfeita REAL,
    codigoDependente TEXT
);

--! item: Anotacao
CREATE TABLE Anotacao (
    ContribuinteId INTEGER PRIMARY KEY NOT NULL,
    Anotacao TEXT
);

--! item: Honorario
CREATE TABLE Honorario (
    HonorarioId INTEGER PRIMARY KEY NOT NULL,
    Data REAL NOT NULL,
    Hora REAL NOT NULL,
    Delecao Datetime,
    Login Varchar(40),
    _Situacao INTEGER NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    Nome TEXT NOT NULL,
    Valor REAL NOT NULL,
    DataPagamento REAL,
    ValorPagamento REAL
);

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
    Assunto TEXT NOT NULL
);

--! item: ProtocoloItem
CREATE TABLE ProtocoloItem (
    ProtocoloItemId INTEGER PRIMARY KEY NOT NULL,
    ProtocoloId INTEGER NOT NULL,
    Numero TEXT NOT NULL,
    HistoricoId INTEGER NOT NULL,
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
    ContribuinteId INTEGER NOT NULL,
    ResponsavelNome TEXT NOT NULL,
    ResponsavelTelefone TEXT NOT NULL,
    Observacoes TEXT NOT NULL
);

--! item: Pendencia
CREATE TABLE Pendencia (
    PendenciaId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Descricao TEXT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    DataAlvo REAL NOT NULL,
    Entrega REAL,
    Observacoes TEXT
);

--! item: Imovel
CREATE TABLE Imovel (
    ImovelId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    Deletado INTEGER NOT NULL DEFAULT 0,
    Simulado INTEGER NOT NULL DEFAULT 0,
    ValorImpostoPagar REAL NOT NULL DEFAULT 0,
    ValorResultado2GanhoCapital REAL NOT NULL DEFAULT 0,
    ValorResultado3GanhoCapital REAL NOT NULL DEFAULT 0,
    ValorResultado4GanhoCapital REAL NOT NULL DEFAULT 0,
    ValorResultado5GanhoCapital REAL NOT NULL DEFAULT 0,
    ValorReducaoAplicNovoImovel_Red4 REAL NOT NULL DEFAULT 0,
    ValorReducao1 REAL NOT NULL DEFAULT 0,
    ValorReducao2 REAL NOT NULL DEFAULT 0,
    ValorReducao3 REAL NOT NULL DEFAULT 0,
    ValorAuxiliar1 REAL NOT NULL DEFAULT 0,
    ValorAuxiliar2 REAL NOT NULL DEFAULT 0,
    ValorAuxiliar3 REAL NOT NULL DEFAULT 0,
    ValorAuxiliar4 REAL NOT NULL DEFAULT 0,
    ValorPassivoReducaoRes1 REAL NOT NULL DEFAULT 0,
    ValorLiquidoAlienacao REAL NOT NULL DEFAULT 0,
    ImportadoBensDeclaracao INTEGER NOT NULL DEFAULT 0,
    ValorExercicioAtual REAL NOT NULL DEFAULT 0,
    ValorExecicioAnterior REAL NOT NULL DEFAULT 0,
    Unidade TEXT,
    Estado TEXT,
    Registro TEXT,
    Registrado INTEGER NOT NULL DEFAULT 0,
    Pais TEXT,
    Numero TEXT,
    NomePais TEXT,
    NomeMunicipio TEXT,
    NomeCartorio TEXT,
    Municipio TEXT,
    Matricula TEXT,
    Logradouro TEXT,
    Discriminacao TEXT,
    Indice TEXT,
    Complemento TEXT,
    Codigo TEXT,
    Cidade TEXT,
    Cep TEXT,
    Bairro TEXT,
    AreaTotal REAL NOT NULL DEFAULT 0,
    CustoAquisicao REAL NOT NULL DEFAULT 0,
    ValorAplicacaoEmOutroImovel REAL NOT NULL DEFAULT 0,
    CustoCorretagem REAL NOT NULL DEFAULT 0,
    ValorAlienacaoImovel REAL NOT NULL DEFAULT 0,
    ValorAquisicaoImovel REAL NOT NULL DEFAULT 0,
    DataAlienacaoImovel REAL,
    DataAquisicaoImovel REAL,
    HouveOutraAlienacaoUltimos5Anos INTEGER NOT NULL DEFAULT 0,
    ContribuintePossuiOutroImovel INTEGER NOT NULL DEFAULT 0,
    SeraUsadoCompraOutroAte180dias INTEGER NOT NULL DEFAULT 0,
    ProprietarioResideImovel INTEGER NOT NULL DEFAULT 0,
    ValorTotalBensAlienadosMaior35Mil REAL NOT NULL DEFAULT 0,
    DescricaoImovel TEXT,
    TipoBemId INTEGER NOT NULL REFERENCES TipoBem (TipoBemId),
    RendIsentosNaoTribut REAL NOT NULL DEFAULT 0,
    RendSujeitosTribExcl REAL NOT NULL DEFAULT 0,
    DiscriminacaoOrigem TEXT
);

--! item: FontePagadora
CREATE TABLE FontePagadora (
    FontePagadoraId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    Deletado INTEGER NOT NULL DEFAULT 0,
    ValorDeducoes REAL NOT NULL DEFAULT 0,
    ValorRendimentos REAL NOT NULL DEFAULT 0,
    ValorRIPPAIRRFSobre13Salario REAL NOT NULL DEFAULT 0,
    ValorRIPPA13Salario REAL NOT NULL DEFAULT 0,
    ValorRIPPAImpostoRetiroFonte REAL NOT NULL DEFAULT 0,
    ValorRIPPAContrPrevidenciaOficial REAL NOT NULL DEFAULT 0,
    ValorRIPPARendRecebidoPJ REAL NOT NULL DEFAULT 0,
    NumeroDeMesesRRA REAL NOT NULL DEFAULT 0,
    ValorImpostoDevidoRRA REAL NOT NULL,
    MesRecebimentoRRA INTEGER NOT NULL DEFAULT 0,
    ValorImpostoRetidoFonteRRA REAL NOT NULL DEFAULT 0,
    ValorPensaoAlimenticiaRRA REAL NOT NULL DEFAULT 0,
    ValorContribuicaoPrevOficialRRA REAL NOT NULL DEFAULT 0,
    RendimentosRecebidosRRA REAL NOT NULL DEFAULT 0,
    ExclusivaNaFonte INTEGER NOT NULL DEFAULT 0,
    AjusteAnual INTEGER NOT NULL DEFAULT 0,
    ValorDedImpPagoCarneLeao REAL NOT NULL DEFAULT 0,
    ValorDeducaoLivroCaixa REAL NOT NULL DEFAULT 0,
    ValorDeducaoPrevidenciaOficial REAL NOT NULL DEFAULT 0,
    ValorRendimentoExterior REAL NOT NULL DEFAULT 0,
    ValorOutrosRendimentos REAL NOT NULL DEFAULT 0,
    ValorRendimentoAlugueis REAL NOT NULL DEFAULT 0,
    ValorRendimentoTrabAssalariado REAL NOT NULL DEFAULT 0,
    NumeroNITPISPASEP TEXT,
    ValorPJ13Salario REAL NOT NULL DEFAULT 0,
    ValorPJContrPrevidenciaSocial REAL NOT NULL DEFAULT 0,
    ValorPJIrpfSobre13Salario REAL NOT NULL DEFAULT 0,
    ValorPJImpostoRetidoFonte REAL NOT NULL DEFAULT 0,
    ValorPJRecebidoPJ REAL NOT NULL DEFAULT 0,
    NomeFontePagadora TEXT,
    NumeroCpfCnpjFontePagadora TEXT,
    DependenteNome TEXT,
    DependenteId INTEGER,
    ReferenteTitular TEXT NOT NULL DEFAULT 0,
    TipoRendimento REAL,
    Origem INTEGER
);

--! item: Doacao
CREATE TABLE Doacao (
    DoacaoId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    Codigo TEXT NOT NULL,
    ValorPago REAL NOT NULL DEFAULT 0,
    ValorParcelaNaoDedutivel REAL,
    NomeBeneficiario TEXT,
    DependenteId INTEGER,
    UnidadeFederacaoId INTEGER REFERENCES UnidadeFederacao (UnidadeFederacaoId),
    MunicipioId INTEGER REFERENCES Municipio (MunicipioId),
    TipoFundo INTEGER,
    ValorImpostoDevido REAL,
    TipoDoacao INTEGER,
    ImovelId INTEGER REFERENCES Imovel (ImovelId)
);

--! item: Darf
CREATE TABLE Darf (
    DarfId INTEGER PRIMARY KEY NOT NULL,
    Exercicio TEXT,
    AnoBase TEXT,
    DarfVctoQuota1 REAL,
    DarfVctoQuota2 REAL,
    DarfVctoQuota3 REAL,
    DarfVctoQuota4 REAL,
    DarfVctoQuota5 REAL,
    DarfVctoQuota6 REAL,
    DarfVctoQuota7 REAL,
    DarfVctoQuota8 REAL,
    DarfSelicQuota3 REAL DEFAULT 0,
    DarfSelicQuota4 REAL DEFAULT 0,
    DarfSelicQuota5 REAL DEFAULT 0,
    DarfSelicQuota6 REAL DEFAULT 0,
    DarfSelicQuota7 REAL DEFAULT 0,
    DarfSelicQuota8 REAL DEFAULT 0,
    DarfImprJuros INTEGER NOT NULL DEFAULT 0,
    DarfImprTotal INTEGER NOT NULL DEFAULT 0,
    DarfImprFolhaSolta INTEGER NOT NULL DEFAULT 0,
    DarfImprHp INTEGER NOT NULL DEFAULT 0,
    DarfCodigoReceita TEXT NOT NULL DEFAULT 0211
);

--! item: DadosPrimarios
@InserirOcupacaoPrincipal
@InserirTipoPagamentoEfetuado
@InserirUnidadeFederacao
@InserirTipoDividaOnus
@InserirTipoDoacao
@InserirNaturezaOcupacional
@InserirTipoDependente
@InserirTipoBemAtividadeRural
@InserirTipoBem
@InserirMunicipio
INSERT INTO Parametro (ParametroId, Exercicio, AnoBase, VersaoBanco)
VALUES (1, '2017', '2016', '1.0');
INSERT INTO Darf (DarfId, Exercicio, AnoBase,
    DarfVctoQuota1, DarfVctoQuota2, DarfVctoQuota3, DarfVctoQuota4,
    DarfVctoQuota5, DarfVctoQuota6, DarfVctoQuota7, DarfVctoQuota8,
    DarfSelicQuota3, DarfSelicQuota4, DarfSelicQuota5, DarfSelicQuota6,
    DarfSelicQuota7, DarfSelicQuota8,
    DarfImprJuros, DarfImprTotal, DarfImprFolhaSolta, DarfImprHp, DarfCodigoReceita)
VALUES (1, '2017', '2016',
    date('2017-04-28'), date('2017-05-31'), date('2017-06-30'), date('2017-07-31'),
    date('2017-08-31'), date('2017-09-29'), date('2017-10-31'), date('2017-11-30'),
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, '0211');
INSERT INTO Geral (Logo) VALUES ('C:\Tarvel.win\TvFiscor\2017\Logo-Merrin Oskand.jpg');

--! item: InserirOcupacaoPrincipal
!carregar OcupacaoPrincipal1 ocupacaoprincipal1.csv OcupacaoPrincipal1Id=key Codigo=code Descricao=description
!carregar OcupacaoPrincipal2 ocupacaoprincipal2.csv OcupacaoPrincipal2Id=key Codigo=code Descricao=description

--! item: InserirTipoPagamentoEfetuado
!carregar TipoPagamentoEfetuado tipopagamentoefetuado.csv TipoPagamentoEfetuadoId=key Codigo=code Descricao=description

--! item: InserirUnidadeFederacao
!carregar UnidadeFederacao unidadefederacao.csv UnidadeFederacaoId=key Sigla=sigla Nome=nome

--! item: InserirTipoDividaOnus
!carregar TipoDividaOnus tipodividaonus.csv TipoDividaOnusId=key Codigo=code Descricao=description

--! item: InserirTipoDoacao
!carregar TipoDoacao tipodoacao.csv TipoDoacaoId=key Codigo=code Descricao=description

--! item: InserirNaturezaOcupacional
!carregar NaturezaOcupacao naturezaocupacao.csv NaturezaOcupacaoId=key Codigo=code Descricao=description

--! item: InserirTipoDependente
!carregar TipoDependente tipodependente.csv TipoDependenteId=key Codigo=code Descricao=description

--! item: InserirTipoBemAtividadeRural
!carregar TipoBemAtividadeRural tipobematividaderural.csv TipoBemAtividadeRuralId=key Codigo=code Descricao=description

--! item: InserirTipoBem
!carregar TipoBem tipobem.csv TipoBemId=key Codigo=code Descricao=description

--! item: InserirMunicipio
!carregar Municipio municipio.csv MunicipioId=key Codigo=code Nome=name UnidadeFederacaoId=state_key

--! item: Simulacao
CREATE TABLE Simulacao (
    SimulacaoId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    AnoBase TEXT NOT NULL,
    Descricao TEXT,
    Arquivo TEXT,
    TipoCompleta INTEGER NOT NULL DEFAULT 0,
    QtdeDependentesInformadoManualmente INTEGER NOT NULL DEFAULT 0,
    DataGeracao REAL NOT NULL,
    InicializarZerada INTEGER NOT NULL DEFAULT 0,
    XmlSimulacao BLOB
);

--! item: Outros
CREATE TABLE Outros (
    OutrosId INTEGER PRIMARY KEY NOT NULL,
    ContribuinteId INTEGER NOT NULL,
    AnoBase TEXT NOT NULL,
    Descricao TEXT,
    Valor REAL,
    TipoOutros INTEGER NOT NULL
);
