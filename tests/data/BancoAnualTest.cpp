// A new yearly database: its tables and columns in order, keys and references, the initial rows
// and the tax program's code tables.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExecutorScript.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Every table of a yearly database with its columns in order, after the numbered upgrade
// scripts have run. `depois` are the trailing columns that an upgrade script adds (a new
// database is made at version "1.0" without them); `novaDepois` marks a table that only an
// upgrade script creates.
struct TTabelaEsperada
{
    QString nome;
    // The full list after the upgrade chain, later columns included. What a new database has is
    // this list without its tail: Parametro has 16 names here and 12 in depois, so it starts with
    // 4.
    QStringList colunas;
    // Must repeat the end of colunas, name by name and in the same order. TabelasEColunasNaOrdem
    // asserts this before it uses the length to cut the list.
    QStringList depois;
    // Defaults to false, so an entry with three values describes a table of the new database.
    // Tests that look at a database straight after creation skip the entries where it is true.
    bool novaDepois = false;
};

// The expected schema that four tests share, each using the part it needs. To follow a new upgrade
// script, put an added column at the end of both colunas and depois, or add a new table with
// novaDepois = true; the totals 33 and 42 in the tests move with the number of entries.
const QList<TTabelaEsperada>& TabelasEsperadas()
{
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. Of the 42 entries, 9 are marked novaDepois. ParametrosSistema has an empty column list
    // on purpose: its columns are checked separately, by count and by first and last name.
    static const QList<TTabelaEsperada> t = {
        {"Parametro",
         {"ParametroId", "Exercicio", "AnoBase", "VersaoBanco", "TokenAcessoQUBERA",
          "ExibirMsgInfoPortal", "REFRESH_TOKEN", "DATA_ULT_TOKEN", "PLUGIN_QUBE",
          "INTEGRACAO_DASHBOARD_ATUALIZACAO", "INTEGRACAO_PENDENCIAS_ENVIADAS",
          "INTEGRACAO_PENDENCIAS_RETORNADAS", "INTEGRACAO_PLANILHAS_ENVIADAS",
          "INTEGRACAO_PLANILHAS_RETORNADAS", "ImportacaoTabelaPreco", "ImportacaoHonorario2016"},
         {"TokenAcessoQUBERA", "ExibirMsgInfoPortal", "REFRESH_TOKEN", "DATA_ULT_TOKEN",
          "PLUGIN_QUBE", "INTEGRACAO_DASHBOARD_ATUALIZACAO", "INTEGRACAO_PENDENCIAS_ENVIADAS",
          "INTEGRACAO_PENDENCIAS_RETORNADAS", "INTEGRACAO_PLANILHAS_ENVIADAS",
          "INTEGRACAO_PLANILHAS_RETORNADAS", "ImportacaoTabelaPreco", "ImportacaoHonorario2016"}},
        {"Geral",
         {"GeralId",
          "Rodape",
          "VincularBaixa",
          "ControlarMinimo",
          "Fisica",
          "NossoNumero",
          "Logo",
          "PorcentagemIRF",
          "NumeroCrc",
          "NumeroCnpjCpf",
          "Telefone",
          "Estado",
          "Municipio",
          "Cep",
          "Bairro",
          "Endereco",
          "Nome",
          "OpcaoEtiqueta",
          "OpcaoCarta",
          "OpcaoPlanilha",
          "ImprimirAutorizacao",
          "ImprimirGeral",
          "ImprimirDividas",
          "ImprimirBens",
          "ImprimirDoacoes",
          "ImprimirFPDependente",
          "ImprimirFPTitular",
          "ImprimirDeclarante",
          "ImprimirCarta",
          "Modo",
          "Ano",
          "Observacao",
          "Titulo",
          "AtividadeRuralDividas",
          "AtividaderuralBens",
          "PrimeiraAbertura",
          "RendaVariavelPrejuizoCompensar",
          "RendimentoTributavelPJExigSusp",
          "DescontoSimplificado",
          "RendaVariavelPrejuizo",
          "AtividadeRuralPrejuizo"},
         {}},
        {"Log",
         {"LogId", "DataLog", "Usuario", "Maquina", "ContribuinteId", "Titulo", "Descricao",
          "Tipo", "Status"},
         {}},
        {"Alerta",
         {"AlertaId", "Titulo", "Resumo", "Descricao", "DataInclusao", "OrigemId", "Status"},
         {}},
        {"Grupo",
         {"GrupoId", "Descricao", "RepresentanteId", "Email", "IdAntigo", "ReprIdAntigo",
          "CompartilhaIRPF", "Integrado"},
         {"CompartilhaIRPF", "Integrado"}},
        {"Contribuinte",
         {"ContribuinteId",
          "Cpf",
          "Nome",
          "Email",
          "Telefone",
          "GrupoId",
          "Observacao",
          "SaldoNegativo",
          "Fechado",
          "ValorPerdasCapital",
          "ValorOutros",
          "Travado",
          "ValorFatorSVM",
          "ValorFixo",
          "PorcentagemDesconto",
          "ValorDesconto",
          "GerouEP",
          "ConsiderarConjuge",
          "AnoExercicio",
          "IdAntigo",
          "DataNascimento",
          "StatusReceita",
          "StatusEnvioCarta",
          "Celular",
          "NumRecibo",
          "TipoDeclaracao",
          "AnoDeclaracao",
          "SaldoNeg",
          "PendenciaQtd",
          "ArquivoXmlValidado",
          "IdPortal",
          "NomeArquivoXML",
          "HashXML",
          "ModeloDeclaracao",
          "NumDependentes",
          "LoginPortal",
          "AtivoPortal",
          "Integrado",
          "INTEGRACAO_DATA",
          "INTEGRACAO_RETORNO",
          "INTEGRACAO_CODIGO_USUARIO",
          "GerouRAC",
          "DataUltPublicacao",
          "StatusDeclaracao",
          "IdTABELAPRECO"},
         {"HashXML", "ModeloDeclaracao", "NumDependentes", "LoginPortal", "AtivoPortal",
          "Integrado", "INTEGRACAO_DATA", "INTEGRACAO_RETORNO", "INTEGRACAO_CODIGO_USUARIO",
          "GerouRAC", "DataUltPublicacao", "StatusDeclaracao", "IdTABELAPRECO"}},
        {"Anotacao", {"ContribuinteId", "Anotacao", "Ano"}, {"Ano"}},
        {"Historico", {"HistoricoId", "Descricao", "IdAntigo"}, {}},
        {"Pendencia",
         {"PendenciaId", "Descricao", "ContribuinteId", "DataAlvo", "Entrega", "Observacoes",
          "INTEGRADO", "INTEGRACAO_DATA", "INTEGRACAO_RETORNO", "INTEGRACAO_GUID_PENDENCIA",
          "Integracao_Pendencia_Finalizada"},
         {"INTEGRADO", "INTEGRACAO_DATA", "INTEGRACAO_RETORNO", "INTEGRACAO_GUID_PENDENCIA",
          "Integracao_Pendencia_Finalizada"}},
        {"AnaliseCaixa",
         {"AnaliseCaixaId",
          "ContribuinteId",
          "AnoBase",
          "ResultSaldoCaixa",
          "ResultMediaMensal",
          "ResultValorOutros",
          "ResultValorPerdaCapital",
          "ResultDeclaracaoFechada",
          "ResultSaldoNegativo",
          "ResultValorOutrosPrejAtivRural",
          "ResultValorOutrosTotal",
          "ParamConsiderarParametros",
          "ParamRendaVariavelPrejuizo",
          "ParamDescontoSimplificado",
          "ParamRendTribPJExigSusp",
          "ParamRendaVariavelPrejuizoCompensar",
          "ParamAtividadeRuralPrejuizo",
          "DtPublicarPlanilha",
          "DtPublicarEvolPatDecGeral",
          "DtPublicarEvolPatDecTipo",
          "DtPublicarEvolPatRuralGeral",
          "DtPublicarEvolPatRuralTipo",
          "DtPublicarEvolCaixa",
          "DtPublicarEvolAtivRuralBrasil",
          "DtPublicarEvolAtivRuralExterior"},
         {"DtPublicarPlanilha", "DtPublicarEvolPatDecGeral", "DtPublicarEvolPatDecTipo",
          "DtPublicarEvolPatRuralGeral", "DtPublicarEvolPatRuralTipo", "DtPublicarEvolCaixa",
          "DtPublicarEvolAtivRuralBrasil", "DtPublicarEvolAtivRuralExterior"}},
        {"Outros",
         {"OutrosId", "ContribuinteId", "AnoBase", "Descricao", "Valor", "TipoOutros"},
         {}},
        {"Simulacao",
         {"SimulacaoId", "ContribuinteId", "AnoBase", "Descricao", "Arquivo", "TipoCompleta",
          "QtdeDependentesInformadoManualmente", "DataGeracao", "InicializarZerada",
          "XmlSimulacao"},
         {}},
        {"Imovel",
         {"ImovelId",
          "ContribuinteId",
          "Deletado",
          "Simulado",
          "ValorImpostoPagar",
          "ValorResultado2GanhoCapital",
          "ValorResultado3GanhoCapital",
          "ValorResultado4GanhoCapital",
          "ValorResultado5GanhoCapital",
          "ValorReducaoAplicNovoImovel_Red4",
          "ValorReducao1",
          "ValorReducao2",
          "ValorReducao3",
          "ValorAuxiliar1",
          "ValorAuxiliar2",
          "ValorAuxiliar3",
          "ValorAuxiliar4",
          "ValorPassivoReducaoRes1",
          "ValorLiquidoAlienacao",
          "ImportadoBensDeclaracao",
          "ValorExercicioAtual",
          "ValorExecicioAnterior",
          "Unidade",
          "Estado",
          "Registro",
          "Registrado",
          "Pais",
          "Numero",
          "NomePais",
          "NomeMunicipio",
          "NomeCartorio",
          "Municipio",
          "Matricula",
          "Logradouro",
          "Discriminacao",
          "Indice",
          "Complemento",
          "Codigo",
          "Cidade",
          "Cep",
          "Bairro",
          "AreaTotal",
          "CustoAquisicao",
          "ValorAplicacaoEmOutroImovel",
          "CustoCorretagem",
          "ValorAlienacaoImovel",
          "ValorAquisicaoImovel",
          "DataAlienacaoImovel",
          "DataAquisicaoImovel",
          "HouveOutraAlienacaoUltimos5Anos",
          "ContribuintePossuiOutroImovel",
          "SeraUsadoCompraOutroAte180dias",
          "ProprietarioResideImovel",
          "ValorTotalBensAlienadosMaior35Mil",
          "DescricaoImovel",
          "TipoBemId",
          "RendIsentosNaoTribut",
          "RendSujeitosTribExcl",
          "DiscriminacaoOrigem",
          "DescricaoLonga"},
         {"DescricaoLonga"}},
        {"FontePagadora",
         {"FontePagadoraId",
          "ContribuinteId",
          "Deletado",
          "ValorDeducoes",
          "ValorRendimentos",
          "ValorRIPPAIRRFSobre13Salario",
          "ValorRIPPA13Salario",
          "ValorRIPPAImpostoRetiroFonte",
          "ValorRIPPAContrPrevidenciaOficial",
          "ValorRIPPARendRecebidoPJ",
          "NumeroDeMesesRRA",
          "ValorImpostoDevidoRRA",
          "MesRecebimentoRRA",
          "ValorImpostoRetidoFonteRRA",
          "ValorPensaoAlimenticiaRRA",
          "ValorContribuicaoPrevOficialRRA",
          "RendimentosRecebidosRRA",
          "ExclusivaNaFonte",
          "AjusteAnual",
          "ValorDedImpPagoCarneLeao",
          "ValorDeducaoLivroCaixa",
          "ValorDeducaoPrevidenciaOficial",
          "ValorRendimentoExterior",
          "ValorOutrosRendimentos",
          "ValorRendimentoAlugueis",
          "ValorRendimentoTrabAssalariado",
          "NumeroNITPISPASEP",
          "ValorPJ13Salario",
          "ValorPJContrPrevidenciaSocial",
          "ValorPJIrpfSobre13Salario",
          "ValorPJImpostoRetidoFonte",
          "ValorPJRecebidoPJ",
          "NomeFontePagadora",
          "NumeroCpfCnpjFontePagadora",
          "DependenteNome",
          "DependenteId",
          "ReferenteTitular",
          "TipoRendimento",
          "Origem"},
         {}},
        {"Doacao",
         {"DoacaoId", "ContribuinteId", "Codigo", "ValorPago", "ValorParcelaNaoDedutivel",
          "NomeBeneficiario", "DependenteId", "UnidadeFederacaoId", "MunicipioId", "TipoFundo",
          "ValorImpostoDevido", "TipoDoacao", "ImovelId"},
         {}},
        {"Unificacao",
         {"UnificacaoId",
          "ContribuinteAId",
          "CpfA",
          "NomeA",
          "ContribuinteBId",
          "CpfB",
          "NomeB",
          "Data",
          "Hora",
          "unificada",
          "ContribuinteUId",
          "CpfU",
          "NomeU",
          "DataUnificacao",
          "HoraUnificacao",
          "Desfeita",
          "DataDesfeita",
          "codigoDependente",
          "Tipo",
          "QtdeDependente"},
         {"Tipo", "QtdeDependente"}},
        {"SeparacaoDependente",
         {"SeparacaoDependenteId", "UnificacaoId", "CPF", "Nome", "Codigo"},
         {},
         true},
        {"Darf",
         {"DarfId",          "Exercicio",        "AnoBase",         "DarfVctoQuota1",
          "DarfVctoQuota2",  "DarfVctoQuota3",   "DarfVctoQuota4",  "DarfVctoQuota5",
          "DarfVctoQuota6",  "DarfVctoQuota7",   "DarfVctoQuota8",  "DarfSelicQuota3",
          "DarfSelicQuota4", "DarfSelicQuota5",  "DarfSelicQuota6", "DarfSelicQuota7",
          "DarfSelicQuota8", "DarfImprJuros",    "DarfImprTotal",   "DarfImprFolhaSolta",
          "DarfImprHp",      "DarfCodigoReceita"},
         {}},
        {"Preco",
         {"PrecoId", "ValorFontePagadoraTitular", "ValorFontePagadoraDependente",
          "ValorDoacaoPagamento", "ValorDeclaracaoBens", "ValorGanhoCapital", "ValorRendaVariavel",
          "ValorImovelRural", "ValorRendPessoaFisicaExterior", "ValorRendPJExigSuspTitular",
          "ValorRendPJExigSuspDependente", "ValorSimulacaoUnificacao", "ValorRelatoriosAnalise",
          "ValorEvolucaoPatrimonial", "ValorMinimo", "ValorHora", "PrecoGrupoContribId"},
         {"ValorHora", "PrecoGrupoContribId"}},
        {"PrecoGrupoContrib", {"PrecoGrupoContribId", "Titulo", "Tipo", "TipoId"}, {}, true},
        {"Honorario",
         {"HonorarioId",
          "Data",
          "Hora",
          "Delecao",
          "Login",
          "_Situacao",
          "ContribuinteId",
          "Nome",
          "Valor",
          "DataPagamento",
          "ValorPagamento",
          "DataVencimento",
          "PrecoGrupoContribId",
          "AnoBase",
          "QtdeHoras",
          "ValorFatorSVM",
          "ValorFixo",
          "PorcentagemDesconto",
          "ValorDesconto",
          "TipoPagto"},
         {"DataVencimento", "PrecoGrupoContribId", "AnoBase", "QtdeHoras", "ValorFatorSVM",
          "ValorFixo", "PorcentagemDesconto", "ValorDesconto", "TipoPagto"}},
        {"TiposPagto",
         {"Codigo", "Apelido", "DoctoResp", "NomeResp", "ChavePix", "Observacao", "Conta",
          "Agencia", "Banco", "Tipo", "TipoChave", "Operacao", "TipoConta", "DigitoCC",
          "Municipio", "CodigoPais", "Pais"},
         {},
         true},
        {"Bancos", {"id", "Codigo", "Nome"}, {}, true},
        {"Agenda",
         {"AgendaId", "DataInicio", "DataTermino", "ContribuinteId", "ResponsavelNome",
          "ResponsavelTelefone", "Observacoes", "LocalCompromisso"},
         {"LocalCompromisso"}},
        {"Protocolo",
         {"ProtocoloId", "Data", "Para", "TotalItens", "Observacao", "ContribuinteId",
          "DataEntrega", "EntreguePara", "Delecao", "Login", "Assunto"},
         {}},
        {"ProtocoloItem",
         {"ProtocoloItemId", "ProtocoloId", "Numero", "HistoricoId", "Descricao", "Vencimento",
          "Competencia", "Valor"},
         {}},
        {"Telemetria",
         {"IdTelemetria", "Data", "CodigoCliente", "Identificador", "Json", "Enviado",
          "GuidSession", "Fixo"},
         {},
         true},
        {"RetornoFiscor",
         {"RetornoFiscorId", "Protocolo", "CPF", "Status", "AnoExercicio", "data"},
         {},
         true},
        {"ParametrosSistema", {}, {}, true},
        {"OcupacaoPrincipal1", {"OcupacaoPrincipal1Id", "Codigo", "Descricao"}, {}},
        {"OcupacaoPrincipal2", {"OcupacaoPrincipal2Id", "Codigo", "Descricao"}, {}},
        {"TipoPagamentoEfetuado", {"TipoPagamentoEfetuadoId", "Codigo", "Descricao"}, {}},
        {"UnidadeFederacao", {"UnidadeFederacaoId", "Sigla", "Nome"}, {}},
        {"Municipio", {"MunicipioId", "Codigo", "Nome", "UnidadeFederacaoId"}, {}},
        {"TipoDividaOnus", {"TipoDividaOnusId", "Codigo", "Descricao"}, {}},
        {"TipoDoacao", {"TipoDoacaoId", "Codigo", "Descricao"}, {}},
        {"NaturezaOcupacao", {"NaturezaOcupacaoId", "Codigo", "Descricao"}, {}},
        {"TipoDependente", {"TipoDependenteId", "Codigo", "Descricao"}, {}},
        {"TipoBemAtividadeRural", {"TipoBemAtividadeRuralId", "Codigo", "Descricao"}, {}},
        {"TipoBem", {"TipoBemId", "Codigo", "Descricao"}, {}},
        {"GrupoTipoBem22", {"GrupoTipoBem22Id", "Codigo", "Descricao"}, {}, true},
        {"TipoBem22",
         {"TipoBem22Id", "CodGrupoTipoId", "Codigo", "Descricao", "AnoAnt"},
         {},
         true},
    };
    return t;
}

// Fixture that gives each test a yearly database as the creation script leaves it, at version
// "1.0" and before any upgrade. A test that needs the upgraded form runs the chain itself.
class BancoAnualTest : public ::testing::Test
{
protected:
    // The year comes first because the path from CaminhoBanco lies below it, and the folder must
    // exist because CriarBancoAnual does not make it (PastaDeDadosAusenteFalhaSemCriarNada shows
    // that). Creating and opening are separate steps: opening a missing database fails and does
    // not produce one.
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        // Kept in the fixture because a later test creates a second time at the same path and
        // compares the file's bytes.
        caminho = tdm.CaminhoBanco(EConexao::cn);
        const ResultadoSimples r = tdm.CriarBancoAnual(caminho);
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        const auto aberto = tdm.Abrir(EConexao::cn);
        ASSERT_TRUE(aberto.Ok()) << aberto.Erro().toStdString();
        db = aberto.Valor();
    }
    // Drops the handle before the members are destroyed, so no copy of the connection is left in
    // the fixture when tdm goes away.
    void TearDown() override { db = QSqlDatabase(); }

    // Collects the first column as strings, in the order the query gives them; a test that
    // compares the list must either order the query or sort afterwards. Errors are recorded
    // without stopping the test, and the result is then empty or short.
    QStringList Coluna(const QString& sql, const QVariantList& parametros = {})
    {
        QStringList r;
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (int i = 0; i < parametros.size(); ++i)
            q.bindValue(i, parametros.at(i));
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        while (q.next())
            r.append(q.value(0).toString());
        return r;
    }
    // Use Coluna instead where the number of rows matters: this returns the first one and says
    // nothing about the rest. "<nenhum>" means the query gave no row at all.
    QString Um(const QString& sql, const QVariantList& parametros = {})
    {
        const QStringList r = Coluna(sql, parametros);
        return r.isEmpty() ? QStringLiteral("<nenhum>") : r.constFirst();
    }
    // The names come in column order, so comparing with a list checks the order as well as the
    // presence. A missing table shows as an empty list, which differs from a non-empty
    // expectation.
    QStringList Colunas(const QString& tabela)
    {
        return Coluna(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                      {tabela});
    }

    // First member, so it is destroyed after tdm and db and the folder object outlasts the open
    // connections.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    QString caminho;
    QSqlDatabase db;
};

TEST_F(BancoAnualTest, TabelasEColunasNaOrdem)
{
    QStringList esperadas;
    for (const TTabelaEsperada& t : TabelasEsperadas()) {
        // Tables that an upgrade script creates must not be there yet. Being left out of
        // esperadas, one that did exist would make the comparison of the two sorted lists fail.
        if (t.novaDepois)
            continue;
        esperadas.append(t.nome);
        SCOPED_TRACE(t.nome.toStdString());
        // How many columns the table has at creation. For Grupo that is 8 - 2 = 6: the list up to
        // ReprIdAntigo, without CompartilhaIRPF and Integrado.
        const qsizetype agora = t.colunas.size() - t.depois.size();
        // Checks the expectation and not the database. If depois were not the exact tail of
        // colunas, the cut on the next line would fall in the wrong place and its failure would
        // mislead.
        ASSERT_EQ(t.colunas.mid(agora), t.depois);   // added columns come last
        EXPECT_EQ(Colunas(t.nome), t.colunas.mid(0, agora));
    }
    esperadas.sort();
    QStringList existentes = Coluna(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
    existentes.sort();
    EXPECT_EQ(existentes, esperadas);
    // 33 is the 42 entries less the 9 that are created by an upgrade script. It fails when an
    // entry is added or a novaDepois mark is changed without thought for this test.
    EXPECT_EQ(esperadas.size(), 33);
    // Keys and nothing else: no index of our own, no trigger, no view.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                    "('trigger', 'view') OR "
                                    "(type = 'index' AND sql IS NOT NULL)")),
              QStringList());
}

// After both runs of the upgrade chain: every table with all its columns in order, the two
// tables the unification rebuild keeps for the registry move, and no other.
TEST_F(BancoAnualTest, AposACadeiaDeAtualizacaoTemTodasAsColunas)
{
    // The two runs go in this order on the database that SetUp made, taking it from version "1.0"
    // to "46". Both must report success before the schema is worth comparing.
    ASSERT_TRUE(AtualizaEstrutura(tdm));
    ASSERT_TRUE(AtualizaEstrutura2(tdm));
    // The connection is asked for again after the chain, so the queries below go through what tdm
    // has open now and not through the handle from before the upgrade.
    const auto aberto = tdm.Abrir(EConexao::cn);
    ASSERT_TRUE(aberto.Ok());
    db = aberto.Valor();
    EXPECT_EQ(Um(QStringLiteral("SELECT VersaoBanco FROM Parametro")), QStringLiteral("46"));

    // These two are not in TabelasEsperadas, since they are what the rebuild leaves behind and not
    // part of the schema proper. They are added here by name so that the comparison still rejects
    // any other extra table.
    QStringList esperadas = {QStringLiteral("UnificacaoOld"),
                             QStringLiteral("SeparacaoDependenteOld")};
    for (const TTabelaEsperada& t : TabelasEsperadas()) {
        esperadas.append(t.nome);
        // Applies to ParametrosSistema, whose list is empty. Its name is already in esperadas, so
        // its existence is still checked; comparing columns with an empty list would fail.
        if (t.colunas.isEmpty())
            continue;
        SCOPED_TRACE(t.nome.toStdString());
        EXPECT_EQ(Colunas(t.nome), t.colunas);
    }
    // Here novaDepois plays no part: all 42 entries count, plus the two Old tables, which makes
    // 44.
    EXPECT_EQ(esperadas.size(), 42 + 2);
    esperadas.sort();
    QStringList existentes = Coluna(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
    existentes.sort();
    EXPECT_EQ(existentes, esperadas);
    // SQLite stores no SQL text for the indexes it makes itself behind UNIQUE and PRIMARY KEY. The
    // condition on sql therefore leaves those out and would catch an index made by a CREATE INDEX
    // statement.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                    "('trigger', 'view') OR "
                                    "(type = 'index' AND sql IS NOT NULL)")),
              QStringList());

    // The yearly copy of the system parameters: up to TransferenciaExecutada, Cep of eight.
    const QStringList parametros = Colunas(QStringLiteral("ParametrosSistema"));
    // The administration database has 81 columns in its table of the same name: these 79 followed
    // by Release and TipoImpAP. A column added to one of them has to be weighed against the other.
    EXPECT_EQ(parametros.size(), 79);
    EXPECT_EQ(parametros.constFirst(), QStringLiteral("Id"));
    EXPECT_EQ(parametros.constLast(), QStringLiteral("TransferenciaExecutada"));
    EXPECT_EQ(Um(QStringLiteral("SELECT type FROM pragma_table_info('ParametrosSistema') "
                                "WHERE name = 'Cep'")),
              QStringLiteral("VARCHAR (8)"));
    // Keys and defaults the chain gives.
    EXPECT_TRUE(Um(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                  "'PrecoGrupoContrib'"))
                    .contains(QStringLiteral("AUTOINCREMENT")));
    // The default is returned as it stands in the SQL, quotes included. The accented letters also
    // show that the upgrade script's text came through in the right encoding.
    EXPECT_EQ(Um(QStringLiteral("SELECT dflt_value FROM pragma_table_info('Contribuinte') "
                                "WHERE name = 'StatusDeclaracao'")),
              QStringLiteral("'Não Inicializada'"));
    // The column names are quoted because "table" and "to" are SQL keywords. SQLite can carry a
    // reference along when a table is renamed, so this makes sure the key points at Unificacao and
    // not at UnificacaoOld.
    EXPECT_EQ(Um(QStringLiteral("SELECT \"table\" || '.' || \"to\" FROM "
                                "pragma_foreign_key_list('SeparacaoDependente')")),
              QStringLiteral("Unificacao.UnificacaoId"));
    EXPECT_EQ(Um(QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list('TipoBem22')")),
              QStringLiteral("GrupoTipoBem22"));
    // Protocolo belongs to the registry that moves to the administration database, so even after
    // the chain it must not refer to another table.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('Protocolo')")),
              QStringLiteral("0"));
}

TEST_F(BancoAnualTest, ReferenciasSoAsTabelasQueFicamNoBancoAnual)
{
    // The registry tables (Contribuinte, Grupo, Historico, Protocolo) move to the
    // administration database, so no yearly table refers to them through a FOREIGN KEY.
    QStringList referencias;
    for (const TTabelaEsperada& t : TabelasEsperadas()) {
        if (t.novaDepois)
            continue;
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(
            QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)")));
        q.bindValue(0, t.nome);
        ASSERT_TRUE(q.exec());
        while (q.next())
            referencias.append(t.nome + QStringLiteral(".") + q.value(0).toString()
                               + QStringLiteral("->") + q.value(1).toString() + QStringLiteral(".")
                               + q.value(2).toString());
    }
    // Sorted because the result should depend neither on the order of TabelasEsperadas nor on the
    // order in which SQLite reports the keys.
    referencias.sort();
    // These five are the full set. ContribuinteId columns, as in Doacao and Imovel, are absent:
    // they hold keys of taxpayers who may be registered in the other database, and a constraint
    // would refuse such rows.
    EXPECT_EQ(referencias, (QStringList{
                               "Doacao.ImovelId->Imovel.ImovelId",
                               "Doacao.MunicipioId->Municipio.MunicipioId",
                               "Doacao.UnidadeFederacaoId->UnidadeFederacao.UnidadeFederacaoId",
                               "Imovel.TipoBemId->TipoBem.TipoBemId",
                               "Municipio.UnidadeFederacaoId->UnidadeFederacao.UnidadeFederacaoId",
                           }));
    EXPECT_TRUE(Um(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Municipio'"))
                    .contains(QStringLiteral("FK_MunicipioId_UfId")));
}

TEST_F(BancoAnualTest, LinhasIniciais)
{
    // Comparing with a list of one element proves there is exactly one row. In SQL, joining NULL
    // to a text gives NULL, so a single missing value would turn the whole line into an empty
    // string and fail the test. The "1.0" is where the upgrade chain starts.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT ParametroId || '|' || Exercicio || '|' || AnoBase "
                                    "|| '|' || VersaoBanco FROM Parametro")),
              QStringList{QStringLiteral("1|2017|2016|1.0")});
    // The ten rate and print columns are added up so that one "0.0" covers them; a NULL among them
    // would make the sum, and with it the whole line, NULL. The tax code keeps its leading zero
    // here because the row sets it explicitly, unlike a row that relies on the column default.
    EXPECT_EQ(Coluna(QStringLiteral(
                  "SELECT DarfId || '|' || Exercicio || '|' || AnoBase || '|' || "
                  "DarfVctoQuota1 || '|' || DarfVctoQuota2 || '|' || DarfVctoQuota3 || '|' || "
                  "DarfVctoQuota4 || '|' || DarfVctoQuota5 || '|' || DarfVctoQuota6 || '|' || "
                  "DarfVctoQuota7 || '|' || DarfVctoQuota8 || '|' || "
                  "(DarfSelicQuota3 + DarfSelicQuota4 + DarfSelicQuota5 + DarfSelicQuota6 + "
                  "DarfSelicQuota7 + DarfSelicQuota8 + DarfImprJuros + DarfImprTotal + "
                  "DarfImprFolhaSolta + DarfImprHp) || '|' || DarfCodigoReceita FROM Darf")),
              QStringList{QStringLiteral("1|2017|2016|2017-04-28|2017-05-31|2017-06-30|"
                                         "2017-07-31|2017-08-31|2017-09-29|2017-10-31|"
                                         "2017-11-30|0.0|0211")});
    // ifnull is needed for Nome, which is NULL in the initial row: without it the whole joined
    // line would be NULL. The doubled backslashes are C++ escapes, and the stored path has single
    // ones.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT Logo || '|' || Ano || '|' || VincularBaixa || '|' "
                                    "|| PorcentagemIRF || '|' || ifnull(Nome, 'nulo') "
                                    "FROM Geral")),
              QStringList{QStringLiteral(
                  "C:\\Tarvel.win\\TvFiscor\\2017\\Logo-Merrin Oskand.jpg|2017|0|0.0|nulo")});
    // The column default is a different path from the one in the initial row, so both are pinned.
    // It is reported as SQL text, hence the single quotes inside the expected string.
    EXPECT_EQ(Um(QStringLiteral("SELECT dflt_value FROM pragma_table_info('Geral') "
                                "WHERE name = 'Logo'")),
              QStringLiteral("'C:\\Tarvel.win\\TvFiscor\\2017\\logo.jpg'"));

    // The tables that start with rows: the eleven code tables and the three with one settings row
    // each. Any other table of a new database must be empty, so a table that gains initial rows
    // has to be listed here.
    const QStringList codigos = {"OcupacaoPrincipal1",
                                 "OcupacaoPrincipal2",
                                 "TipoPagamentoEfetuado",
                                 "UnidadeFederacao",
                                 "Municipio",
                                 "TipoDividaOnus",
                                 "TipoDoacao",
                                 "NaturezaOcupacao",
                                 "TipoDependente",
                                 "TipoBemAtividadeRural",
                                 "TipoBem",
                                 "Parametro",
                                 "Darf",
                                 "Geral"};
    for (const TTabelaEsperada& t : TabelasEsperadas()) {
        if (t.novaDepois || codigos.contains(t.nome))
            continue;
        SCOPED_TRACE(t.nome.toStdString());
        // A table name cannot be a bound value, so it is joined to the text; the names come from
        // the list above and not from data. A wrong name makes the query fail and return
        // "<nenhum>", which is not "0".
        EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM ") + t.nome), QStringLiteral("0"));
    }
}

TEST_F(BancoAnualTest, QuantidadesDasTabelasDeCodigos)
{
    // Count, lowest and highest key together show whether the keys run without gaps: for
    // OcupacaoPrincipal2, 134 - 3 + 1 = 132 equals the count, so the keys are unbroken but begin
    // at 3. A data file with a row missing in the middle would break that balance.
    const struct
    {
        const char* tabela;
        int linhas;
        int primeira;
        int ultima;
    } casos[] = {
        {"UnidadeFederacao", 27, 1, 27},
        {"Municipio", 5565, 1, 5565},
        {"TipoPagamentoEfetuado", 34, 1, 34},
        {"TipoDividaOnus", 6, 1, 6},
        {"TipoDoacao", 10, 1, 10},
        {"NaturezaOcupacao", 22, 1, 22},
        {"TipoDependente", 10, 1, 10},
        {"TipoBemAtividadeRural", 11, 1, 11},
        {"TipoBem", 50, 1, 50},
        {"OcupacaoPrincipal1", 21, 1, 21},
        {"OcupacaoPrincipal2", 132, 3, 134},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.tabela);
        SCOPED_TRACE(c.tabela);
        // Relies on the naming rule that the key column is the table's name plus "Id", as in
        // TipoBemId. A code table that breaks the rule cannot be added to this list.
        const QString chave = t + QStringLiteral("Id");
        // %1 appears twice and both places receive the key column, while %2 receives the table.
        // For UnidadeFederacao the query returns "27|1|27".
        EXPECT_EQ(Um(QStringLiteral("SELECT count(*) || '|' || min(%1) || '|' || max(%1) FROM %2")
                         .arg(chave, t)),
                  QStringLiteral("%1|%2|%3").arg(c.linhas).arg(c.primeira).arg(c.ultima));
    }
}

TEST_F(BancoAnualTest, EstadosEMunicipios)
{
    // The state keys follow the alphabetical order of the abbreviations. SP is the 26th in the
    // list checked next, so its key is 26; other data refers to states by these numbers, so they
    // must not shift.
    EXPECT_EQ(Um(QStringLiteral("SELECT UnidadeFederacaoId FROM UnidadeFederacao WHERE Sigla = ?"),
                 {QStringLiteral("SP")}),
              QStringLiteral("26"));
    // ORDER BY 1 means the first result column and not a constant. Joining the rows into one
    // string lets a single comparison cover both the set and the count.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT Sigla FROM UnidadeFederacao ORDER BY 1")).join(','),
              QStringLiteral("AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,RR,"
                             "RS,SC,SE,SP,TO"));
    // AP sorts after AM, which makes it the fourth. The accent in the name would come out wrong if
    // the data file were read in another encoding.
    EXPECT_EQ(Um(QStringLiteral("SELECT Nome FROM UnidadeFederacao WHERE UnidadeFederacaoId = 4")),
              QStringLiteral("Amapá"));

    // Per state, in state order: the tax authority's table as the data files hold it (AL has
    // 102 and PI 224 municipalities).
    EXPECT_EQ(Coluna(QStringLiteral("SELECT count(*) FROM Municipio GROUP BY UnidadeFederacaoId "
                                    "ORDER BY UnidadeFederacaoId"))
                  .join(','),
              QStringLiteral("22,102,62,16,417,184,1,78,246,217,853,78,141,143,223,185,224,399,"
                             "92,167,52,15,496,293,75,645,139"));
    // Looks up one row by key; the calls use both ends of the table. Key 5565 equals the sum of
    // the 27 state counts above, so the last row belongs to state 27.
    const QString linha =
        QStringLiteral("SELECT Codigo || '|' || Nome || '|' || UnidadeFederacaoId FROM Municipio "
                       "WHERE MunicipioId = ?");
    // The code is text: as a number, "0643" would lose its leading zero and no longer be four
    // characters long.
    EXPECT_EQ(Um(linha, {1}), QStringLiteral("0643|Acrelândia|1"));
    EXPECT_EQ(Um(linha, {5565}), QStringLiteral("9643|Xambioá|27"));
    // Reaches the same row by another way: the highest key within state 27 is also the highest of
    // the table.
    EXPECT_EQ(Um(QStringLiteral("SELECT Nome FROM Municipio WHERE UnidadeFederacaoId = 27 "
                                "ORDER BY MunicipioId DESC LIMIT 1")),
              QStringLiteral("Xambioá"));
    // SQLite compares text byte by byte here, so the lookup also depends on the accented letter
    // being stored in the same form as the bound value.
    EXPECT_EQ(Um(QStringLiteral("SELECT Codigo || '|' || UnidadeFederacaoId FROM Municipio "
                                "WHERE Nome = ?"),
                 {QStringLiteral("São Paulo")}),
              QStringLiteral("7107|26"));
    // Keys follow the states: no municipality of a later state before one of an earlier state.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM Municipio a JOIN Municipio b "
                                "ON b.MunicipioId = a.MunicipioId + 1 "
                                "WHERE b.UnidadeFederacaoId < a.UnidadeFederacaoId")),
              QStringLiteral("0"));
    // Codes are the four-digit codes of the tax authority, unique, leading zeros kept.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM Municipio WHERE length(Codigo) <> 4 "
                                "OR Codigo GLOB '*[^0-9]*'")),
              QStringLiteral("0"));
    // As many different codes as rows means no code is repeated. count(DISTINCT) passes over NULL,
    // so a missing code would lower the number too.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(DISTINCT Codigo) FROM Municipio")),
              QStringLiteral("5565"));
}

TEST_F(BancoAnualTest, BensEOcupacoes)
{
    // Ordered by key and not by code, so the list also proves that the keys follow the code order.
    // Codes have gaps and keys do not: the fourth row is code 11.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT Codigo FROM TipoBem ORDER BY TipoBemId")).join(','),
              QStringLiteral("01,02,03,11,12,13,14,15,16,17,18,19,21,22,23,24,25,26,29,31,32,39,"
                             "41,45,46,47,49,51,52,53,54,59,61,62,63,64,69,71,72,73,74,79,91,92,"
                             "93,94,95,96,97,99"));
    // Reads one row by key, with code and description joined so that a shift of the rows by one
    // place shows in both.
    const QString bem =
        QStringLiteral("SELECT Codigo || '|' || Descricao FROM TipoBem WHERE TipoBemId = ?");
    // In this older table the descriptions end with a full stop. The 2022 table holds the same
    // asset as "Prédio residencial" without one, so the two texts are not interchangeable.
    EXPECT_EQ(Um(bem, {1}), QStringLiteral("01|Prédio residencial."));
    EXPECT_EQ(Um(bem, {4}), QStringLiteral("11|Apartamento."));
    EXPECT_EQ(Um(bem, {48}), QStringLiteral("96|Leasing."));
    EXPECT_EQ(Um(bem, {49}), QStringLiteral("97|VGBL-Vida gerador de Benefício Livre."));
    // Key 50 carries code 99, as 98 is not in use. A code can therefore not be worked out from the
    // key.
    EXPECT_EQ(Um(bem, {50}), QStringLiteral("99|Outros bens e direitos."));

    // The second occupation table starts at key 3, so lookups by key 1 or 2 would give "<nenhum>".
    const QString ocup =
        QStringLiteral("SELECT Codigo || '|' || Descricao FROM OcupacaoPrincipal2 "
                       "WHERE OcupacaoPrincipal2Id = ?");
    // Checks the code alone. The bar at the end of the prefix closes it, so a longer code that
    // merely starts with 01101 would not match.
    EXPECT_TRUE(Um(ocup, {3}).startsWith(QStringLiteral("01101|")));
    EXPECT_EQ(Um(ocup, {133}), QStringLiteral("20050|Bombeiro Militar"));
    EXPECT_EQ(Um(ocup, {134}),
              QStringLiteral("21000|Outras ocupações não especificadas anteriormente"));
    // Five digits: a group of the first table followed by three digits, in code order.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM OcupacaoPrincipal2 o WHERE "
                                "length(o.Codigo) <> 5 OR NOT EXISTS (SELECT 1 FROM "
                                "OcupacaoPrincipal1 g WHERE g.Codigo = substr(o.Codigo, 1, 2))")),
              QStringLiteral("0"));
    // Compares each row with the one whose key is next. The test with <= catches equal codes as
    // well as falling ones, and comparing as text is enough because all codes have five digits.
    // The join skips a pair where a key is missing, but the keys 3 to 134 have no gap.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM OcupacaoPrincipal2 a JOIN "
                                "OcupacaoPrincipal2 b ON b.OcupacaoPrincipal2Id = "
                                "a.OcupacaoPrincipal2Id + 1 WHERE b.Codigo <= a.Codigo")),
              QStringLiteral("0"));
    EXPECT_EQ(Um(QStringLiteral("SELECT Codigo || '|' || Descricao FROM OcupacaoPrincipal1 "
                                "WHERE OcupacaoPrincipal1Id = 9")),
              QStringLiteral("09|TÉCNICOS DE NÍVEL MÉDIO DAS CIÊNCIAS BI0LÓGICAS, BIOQUÍMICAS, "
                             "DA SAÚDE E AFINS"));

    // Here too key and code differ: key 13 is code 19 and the last key, 34, is code 99.
    const QString pagamento =
        QStringLiteral("SELECT Codigo || '|' || Descricao FROM TipoPagamentoEfetuado "
                       "WHERE TipoPagamentoEfetuadoId = ?");
    EXPECT_EQ(Um(pagamento, {13}), QStringLiteral("19|Terapeutas ocupacionais no exterior"));
    EXPECT_EQ(Um(pagamento, {34}), QStringLiteral("99|Outros."));
    EXPECT_EQ(Um(QStringLiteral("SELECT Descricao FROM TipoDependente WHERE Codigo = '31'")),
              QStringLiteral("Pais, avós e bisavós que, em 2015, receberam rendimentos, "
                             "tributáveis ou não, até R$ 22.499,13."));
}

// The asset tables of the 2022 layout come from the same data file in three steps: the first
// rows, their old-layout codes, then the later rows and the rewritten descriptions.
TEST_F(BancoAnualTest, BensDoLeiaute2022NosArquivosDeDados)
{
    // Runs the data commands on tables made just for this test, since a new yearly database does
    // not have them yet. In a command the name left of = is the table's column and the one on the
    // right the data file's; "quando" picks the file's rows and "onde" the row to change. The
    // group table is loaded first because TipoBem22 refers to it.
    const auto s = TScriptSql::DeTexto(
        QStringLiteral("bens22"),
        QStringLiteral(
            "--! opcoes: PararNoPrimeiroErro\n"
            "--! item: A\n"
            "CREATE TABLE GrupoTipoBem22 (GrupoTipoBem22Id INTEGER PRIMARY KEY NOT NULL,\n"
            "  Codigo TEXT NOT NULL, Descricao TEXT NOT NULL);\n"
            "CREATE TABLE TipoBem22 (TipoBem22Id INTEGER PRIMARY KEY NOT NULL,\n"
            "  CodGrupoTipoId INTEGER NOT NULL REFERENCES GrupoTipoBem22 (GrupoTipoBem22Id),\n"
            "  Codigo TEXT NOT NULL, Descricao TEXT NOT NULL, AnoAnt CHAR(2));\n"
            "!carregar GrupoTipoBem22 grupotipobem22.csv GrupoTipoBem22Id=key Codigo=code "
            "Descricao=description\n"
            "!carregar TipoBem22 tipobem22.csv TipoBem22Id=key CodGrupoTipoId=group_key Codigo=code "
            "Descricao=description_v29 quando inserted_by=v29\n"
            "!atualizar TipoBem22 tipobem22.csv AnoAnt=ano_ant onde TipoBem22Id=key "
            "quando inserted_by=v29\n"
            "!carregar TipoBem22 tipobem22.csv TipoBem22Id=key CodGrupoTipoId=group_key Codigo=code "
            "Descricao=description quando inserted_by=v46\n"
            "!atualizar TipoBem22 tipobem22.csv Descricao=description onde TipoBem22Id=key "
            "quando inserted_by=v29\n"));
    ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    TTransacao t(db);
    // The script has the option to stop at the first error, so FPrimeiroErro in the message names
    // the command that broke the load and not a consequence of it.
    const TResultadoScript r = TExecutorScript(db).Executar(s.Valor());
    ASSERT_TRUE(r.Ok()) << r.FPrimeiroErro.toStdString();

    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM GrupoTipoBem22")), QStringLiteral("9"));
    // Key 9 has code 99. TipoBem22 stores the group's key, so its rows begin with 9 and not with
    // 99.
    EXPECT_EQ(Um(QStringLiteral("SELECT Codigo || '|' || Descricao FROM GrupoTipoBem22 "
                                "WHERE GrupoTipoBem22Id = 9")),
              QStringLiteral("99|Outros bens e direitos"));
    // Together with the two checks below: the keys go from 1 to 66, but 65 is left out, and that
    // leaves 65 rows. Code that goes through the keys must allow for the gap.
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM TipoBem22")), QStringLiteral("65"));
    EXPECT_EQ(Um(QStringLiteral("SELECT count(*) FROM TipoBem22 WHERE TipoBem22Id = 65")),
              QStringLiteral("0"));
    EXPECT_EQ(Um(QStringLiteral("SELECT min(TipoBem22Id) || '|' || max(TipoBem22Id) FROM "
                                "TipoBem22")),
              QStringLiteral("1|66"));
    // ifnull turns a missing old code into an empty text; otherwise joining it would make the
    // whole line NULL.
    const QString linha = QStringLiteral(
        "SELECT CodGrupoTipoId || '|' || Codigo || '|' || Descricao || '|' || ifnull(AnoAnt, '') "
        "FROM TipoBem22 WHERE TipoBem22Id = ?");
    // Samples of rows from the loads and the final rewriting of descriptions. A line that ends in
    // a bar has no old code, such as key 61. Where there is one it may differ from the new code:
    // key 17 is 05 in group 2 and was 25 in the old layout.
    const struct
    {
        int chave;
        const char* esperado;
    } linhas[] = {
        {1, "1|01|Prédio residencial|01"},
        {4, "1|11|Apartamento|11"},
        {10, "1|17|Benfeitorias até 1988|17"},
        {17, "2|05|Quadro, objeto de arte, de coleção, antiguidade etc.|25"},
        {58, "9|07|Juros sobre capital próprio creditado, Mas não pago|"},
        {59, "9|99|Outros bens e direitos|99"},
        {60, "3|03|Holding Patrimonial - ações ou quotas adquiridas por integralização de bens "
             "(já declarados) ao capital|"},
        {61, "2|06|Joia|"},
        {62, "1|19|Garagem avulsa|"},
        {63, "7|12|Fundos de Investimentos em Empresas Emergente - FIEE Lei 11.312/2006, "
             "art 2º|"},
        {64, "7|13|Fundo multimercado Lei 14.754/2023, art. 25 combinado com o art. 40|"},
        {66, "9|08|Leasing com opção de compra a ser exercida no final do contrato|"},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.chave);
        EXPECT_EQ(Um(linha, {l.chave}), QString::fromUtf8(l.esperado));
    }
    // The old-layout code of every row, by key ("" for none).
    const QString anoAnt = QStringLiteral(
        "01,02,03,11,12,13,14,15,16,17,18,19,21,22,23,24,25,29,31,32,39,41,45,,47,46,49,51,52,59,"
        "61,63,64,69,,,73,74,,,,71,,72,,79,81,82,,,89,91,92,93,94,95,97,,99,,,,,,");
    // The text has 65 places. Places 1 to 64 are the keys of the same number, and the last one is
    // key 66 because 65 does not exist. Place 24, for example, is empty: that asset had no code in
    // the old layout. Places 25 and 26 hold 47 and then 46, so the old codes do not rise with the
    // key.
    EXPECT_EQ(Coluna(QStringLiteral("SELECT ifnull(AnoAnt, '') FROM TipoBem22 "
                                    "ORDER BY TipoBem22Id"))
                  .join(','),
              anoAnt);
}

TEST_F(BancoAnualTest, RestricoesDasTabelas)
{
    QSqlQuery q(db);
    // A municipality of a state that does not exist is refused.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Municipio (MunicipioId, Codigo, Nome, "
                                         "UnidadeFederacaoId) VALUES (?, ?, ?, ?)")));
    q.addBindValue(9999);
    q.addBindValue(QStringLiteral("0001"));
    q.addBindValue(QStringLiteral("Lugar Nenhum"));
    // The states end at key 27, so 28 is the first that does not exist. The municipality's own
    // key, 9999, is beyond the 5565 in use and cannot clash, which leaves the state as the cause.
    // The refusal also shows that foreign keys are enforced on the connection.
    q.addBindValue(28);
    EXPECT_FALSE(q.exec());
    // A taxpayer without PorcentagemDesconto is refused; without Fechado it takes 0.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, ?)")));
    q.addBindValue(QStringLiteral("11144477735"));
    q.addBindValue(QStringLiteral("Maria"));
    // The same taxpayer is accepted below once PorcentagemDesconto is given, so the missing column
    // is the cause here and not the CPF or the name.
    EXPECT_FALSE(q.exec());
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO Contribuinte (Cpf, Nome, PorcentagemDesconto) VALUES (?, ?, ?)")));
    q.addBindValue(QStringLiteral("11144477735"));
    q.addBindValue(QStringLiteral("Maria"));
    q.addBindValue(0);
    ASSERT_TRUE(q.exec());
    EXPECT_EQ(Um(QStringLiteral("SELECT Fechado FROM Contribuinte")), QStringLiteral("0"));
    // A row for a taxpayer who is registered only in the administration database is kept.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Simulacao (ContribuinteId, AnoBase, "
                                         "DataGeracao) VALUES (?, ?, julianday('now'))")));
    // Taxpayer 777 has no row in this database. Simulacao has no foreign key on ContribuinteId
    // (see ReferenciasSoAsTabelasQueFicamNoBancoAnual), so the insert goes through even though
    // foreign keys are enforced.
    q.addBindValue(777);
    q.addBindValue(QStringLiteral("2024"));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // The tax code's default is written as a number and stored as "211".
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Darf (DarfId) VALUES (2)")));
    // Three characters, against the "0211" of row 1 that the creation script writes as text. Code
    // that compares tax codes may meet both forms.
    EXPECT_EQ(Um(QStringLiteral("SELECT DarfCodigoReceita FROM Darf WHERE DarfId = 2")),
              QStringLiteral("211"));
}

TEST_F(BancoAnualTest, CriarSobreBancoExistenteFalhaSemMudarNada)
{
    // Everything is closed before the file is read, so the bytes on disk are complete and no
    // journal of an open connection appears in the file list.
    tdm.FecharTodas();
    db = QSqlDatabase();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A hash of the whole file stands for its content. It would reveal even a change that leaves
    // the tables looking the same.
    const QByteArray antes = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    f.close();
    const QDir pasta(QFileInfo(caminho).absolutePath());
    // The list is taken as well as the hash, so that a temporary file left behind by the refused
    // creation would be noticed.
    const QStringList arquivosAntes = pasta.entryList(QDir::Files);

    const ResultadoSimples r = tdm.CriarBancoAnual(caminho);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("já existe")));
    // Reopening reads from the start again, and the result must equal the hash taken before the
    // refused call.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), antes);
    EXPECT_EQ(pasta.entryList(QDir::Files), arquivosAntes);
}

TEST_F(BancoAnualTest, ScriptDeCriacaoSobreBancoProntoParaNaPrimeiraTabelaSemIfNotExists)
{
    TTransacao t(db);
    ASSERT_TRUE(t.Inicio().Ok());
    // Runs the creation script straight on the finished database, past the check for an existing
    // file that CriarBancoAnual makes. This shows what the script does by itself when its tables
    // are already there.
    const TResultadoScript r = tdm.ExecutarScript(db, QStringLiteral("script"));
    // One failure and an interruption together mean that the script stopped there and did not go
    // on to collect an error for each later table.
    EXPECT_TRUE(r.FInterrompido);
    EXPECT_EQ(r.FFalhas, 1);
    EXPECT_EQ(r.FExecutados, 11);   // the eleven code tables "IF NOT EXISTS"
    // Alerta is the first table created without IF NOT EXISTS, so it is the one named in the
    // error.
    EXPECT_TRUE(r.FPrimeiroErro.contains(QStringLiteral("Alerta")))
        << r.FPrimeiroErro.toStdString();
    // The failure is in the day's log.
    QFile log(raiz.Em(QStringLiteral("2025/Log/FSC")
                      + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    // The bars are the field separators of the log line, so the texts are matched as whole fields.
    // The start of the run and its failure are two separate entries.
    EXPECT_TRUE(texto.contains("|CriacaoDados|Executando o script script|"));
    EXPECT_TRUE(texto.contains("|CriacaoDados|Falha ao executar script|"));
}

TEST(CriacaoBancoAnual, PastaDeDadosAusenteFalhaSemCriarNada)
{
    // No fixture here: its SetUp would make the very folder whose absence is being tested.
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    const QString caminho = tdm.CaminhoBanco(EConexao::cn);
    const ResultadoSimples r = tdm.CriarBancoAnual(caminho);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("não existe"))) << r.Erro().toStdString();
    // Not even the year's folder may appear. A failed creation must leave nothing behind that
    // could later pass for a prepared year.
    EXPECT_FALSE(QFileInfo::exists(raiz.Em(QStringLiteral("2025"))));
}

TEST(CriacaoBancoAnual, ScriptQueFalhaNaoDeixaArquivo)
{
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    const QString pasta = raiz.CriarPasta(QStringLiteral("2025/Dados"));
    // The first statement succeeds and the second fails, so the error comes when part of the
    // database has been built. With a script that failed at once, the clean-up would hardly be put
    // to the test.
    const auto script =
        TScriptSql::DeTexto(QStringLiteral("falho"),
                            QStringLiteral("--! opcoes: PararNoPrimeiroErro\n--! item: A\n"
                                           "CREATE TABLE a (x);\nINSERT INTO b VALUES (1);\n"));
    ASSERT_TRUE(script.Ok());
    const QString caminho = pasta + QStringLiteral("/Fiscor.adb");
    const ResultadoSimples r = tdm.CriarBanco(caminho, script.Valor());
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erro().contains(QStringLiteral("no such table: b"))) << r.Erro().toStdString();
    // The folder must be empty, so neither a database nor a temporary file survives the failure.
    EXPECT_TRUE(QDir(pasta).isEmpty());
    // An open afterwards still finds no database instead of an empty one.
    tdm.DefinirCaminho(EConexao::cn, caminho);
    // SQLite by default creates an empty file when it opens a path that does not exist. Abrir must
    // fail instead, and the folder is looked at again afterwards to make sure that trying left no
    // file.
    EXPECT_FALSE(tdm.Abrir(EConexao::cn).Ok());
    EXPECT_TRUE(QDir(pasta).isEmpty());
}

// What a creation killed half-way left beside the database goes at the next creation of the
// same file: only our own temporary names of that step, and only files older than the running
// program (another program's creation going on now keeps its file).
TEST(CriacaoBancoAnual, TemporariosDeCriacaoInterrompidaSaoRemovidos)
{
    // antigo says whether the file is dated back before the test program started, and fica whether
    // it must still be there after the creation.
    struct Arquivo
    {
        const char* nome;
        bool antigo;
        bool fica;
    };
    // The first three go: the temporary database and the -journal and -wal files that SQLite keeps
    // beside one. The other four stay, each for one reason: it is recent, its ending is that of
    // another step, it belongs to another database, or the part between the name and the ending is
    // missing.
    const Arquivo arquivos[] = {
        {"Fiscor.adb.0123456789ab.criando", true, false},
        {"Fiscor.adb.0123456789ab.criando-journal", true, false},
        {"Fiscor.adb.0123456789ab.criando-wal", true, false},
        {"Fiscor.adb.fedcba987654.criando", false, true},
        {"Fiscor.adb.0123456789ab.copiando", true, true},
        {"Outro.adb.0123456789ab.criando", true, true},
        {"Fiscor.adb.criando", true, true},
    };
    // The clean-up has to happen in both cases, also when the creation itself is then refused
    // because the database exists.
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "banco já existe" : "banco novo");
        TRaizTemporaria raiz;
        Tdm tdm{EsperasSemPausa()};
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        const QString caminho = tdm.CaminhoBanco(EConexao::cn);
        // The existing database is made before the leftovers are placed, so that they meet just
        // the creation under test and not this one.
        if (existe) {
            ASSERT_TRUE(tdm.CriarBancoAnual(caminho).Ok());
        }
        // Fiscor.adb is expected either way: made by the call under test, or there already and
        // kept. With the four files that stay, the folder ends with five.
        QStringList esperados{QStringLiteral("Fiscor.adb")};
        for (const Arquivo& a : arquivos) {
            const QString p2 =
                raiz.CriarArquivo(QStringLiteral("2025/Dados/") + QLatin1String(a.nome), "resto");
            if (a.antigo) {
                QFile f(p2);
                // setFileTime needs an open file. ReadWrite keeps the content, while opening for
                // writing alone would empty it.
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                // One hour back puts the file before the start of the running program, which is
                // the line between a dead creation's leftovers and one still going on.
                ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
            }
            if (a.fica)
                esperados << QLatin1String(a.nome);
        }
        esperados.sort();
        // With existe the call must report failure, and the comparison of the folder that follows
        // still expects the old leftovers to be gone.
        EXPECT_EQ(tdm.CriarBancoAnual(caminho).Ok(), !existe);
        EXPECT_EQ(QDir(raiz.Em(QStringLiteral("2025/Dados"))).entryList(QDir::Files, QDir::Name),
                  esperados);
    }
}

TEST(CriacaoBancoAnual, StatusDoScriptChegaAoSinal)
{
    TRaizTemporaria raiz;
    Tdm tdm{EsperasSemPausa()};
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    raiz.CriarPasta(QStringLiteral("2025/Dados"));
    QStringList status;
    // Connected before the creation starts, as a signal sent earlier would be lost. The lambda
    // runs directly within the emit, so status is complete when CriarBancoAnual returns.
    QObject::connect(&tdm, &Tdm::StatusScript, [&](const QString& s) { status.append(s); });
    ASSERT_TRUE(tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn)).Ok());
    // The whole list is compared, so a message sent twice, or another one added to the creation,
    // fails the test as much as a missing one.
    EXPECT_EQ(status, QStringList{QStringLiteral("Iniciando a criação da base de dados")});
    // Only the database itself is left in the folder.
    EXPECT_EQ(QDir(raiz.Em(QStringLiteral("2025/Dados"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Fiscor.adb")});
}

}   // namespace
