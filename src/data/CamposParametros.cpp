// The one table of the office parameters: database column, old file place, defaults.

#include "CamposParametros.h"

#include "TParametros.h"

namespace {

// Each row carries a lambda without captures, which converts to the plain function pointer in
// Campo, so the table holds no TParametros and one row serves any instance. The argument may be a
// path: C(FEscritorio.FNome) yields p.FEscritorio.FNome. The return type has to be spelled
// QString&; without it the lambda would return a copy and no longer match the pointer type.
// Through the reference a caller can both read and assign the field, as long as the TParametros
// lives. The field itself must be a QString, so rows typed Inteiro, Numero or Data hold text too.
#define C(expr) [](TParametros& p) -> QString& { return p.expr; }
// Not in the 2019 program's file.
#define FORA nullptr, nullptr, nullptr, nullptr
using T = ETipoParametro;

// Rows are filled by position, and most members are const char*, so two swapped values still
// compile. A nullptr says the place does not exist, while "" is a real empty value. The import and
// the 2019 file differ on purpose: IdadeMinimaCpfDependente has no attribute to import and starts
// at "0", yet the 2019 file creates it with "8" and also writes "8" for an empty one. Values
// starting with "@" are markers the reader has to replace, not store. Spelling matters as well,
// since XML names are case-sensitive: column "GerouRG" is read from attribute "gerouRG". Moving
// rows changes the order in which the 2019 attributes are written.
const TCampoParametro CAMPOS[] = {
    {"Tema", nullptr, "Tema", "Tarvel Tecnologia", "Tarvel Tecnologia", T::Texto, C(FTema), FORA},
    {"AssistiuVideo", nullptr, "AssistiuVideo", "Não", "Não", T::Texto, C(FAssistiuVideo), FORA},
    {"TransferenciaExecutada", nullptr, "TransferenciaExecutada", "Não", "Não", T::Texto,
     C(FTransferenciaExecutada), FORA},
    {"PainelCompromisso", nullptr, "PainelCompromisso", "2", "", T::Texto, C(FPainelCompromisso),
     FORA},
    {"MenuReduzido", nullptr, "MenuReduzido", "0", "N", T::Texto, C(FMenuReduzido), FORA},
    {"LarguraPainelEsquerdo", nullptr, "LarguraPainelEsquerdo", "476", "", T::Texto,
     C(FLarguraPainelEsquerdo), FORA},
    {"GerouRG", nullptr, "gerouRG", "N", "N", T::Texto, C(FGerouRG), FORA},
    {"OtimizarBanco", nullptr, "OtimizarBanco", "Sim", "Sim", T::Texto, C(FOtimizarBanco), FORA},
    {"AtualizacaoStatus", nullptr, "AtualizacaoStatus", PARAMETRO_AGORA, PARAMETRO_AGORA, T::Texto,
     C(FAtualizacaoStatus), FORA},
    {"MostraMsgEcac", nullptr, "MostrarMsgEcac", "Sim", "Sim", T::Texto, C(FMostrarMsgEcac), FORA},
    // The office.
    {"Nome", "Escritorio", "Nome", "", "", T::Texto, C(FEscritorio.FNome), "Nome", "", "",
     nullptr},
    {"Endereco", "Escritorio", "Endereco", "", "", T::Texto, C(FEscritorio.FEndereco), "Endereco",
     "", "", nullptr},
    {"Bairro", "Escritorio", "Bairro", "", "", T::Texto, C(FEscritorio.FBairro), "Bairro", "", "",
     nullptr},
    {"Cep", "Escritorio", "Cep", "", "", T::Texto, C(FEscritorio.FCep), "Cep", "", "", nullptr},
    {"Municipio", "Escritorio", "Municipio", "", "", T::Texto, C(FEscritorio.FMunicipio),
     "Municipio", "", "", nullptr},
    {"Estado", "Escritorio", "Estado", "", "", T::Texto, C(FEscritorio.FEstado), "Estado", "", "",
     nullptr},
    {"telefone", "Escritorio", "Telefone", "", "", T::Texto, C(FEscritorio.FTelefone), "Telefone",
     "", "", nullptr},
    {"Cnpj", "Escritorio", "Cnpj", "", "", T::Texto, C(FEscritorio.FCnpj), "Cnpj", "", "",
     nullptr},
    {"Crc", "Escritorio", "CRC", "", "", T::Texto, C(FEscritorio.FCrc), "CRC", "", "", nullptr},
    {"Irf", "Escritorio", "IRF", "0", "", T::Numero, C(FEscritorio.FIrf), "IRF", "0", "", nullptr},
    {"ArquivoLogo", "Escritorio", "Logo", PARAMETRO_LOGO, "", T::Texto,
     C(FEscritorio.FArquivoLogo), "Logo", PARAMETRO_LOGO_2019, "", nullptr},
    {"NossoNumero", "Escritorio", "NossoNumero", "", "", T::Texto, C(FEscritorio.FNossoNumero),
     "NossoNumero", "", "", nullptr},
    {"CodigoTarvel", "Escritorio", "CodigoTarvel", "", "", T::Texto, C(FEscritorio.FCodigoTarvel),
     "CodigoTarvel", "", "", nullptr},
    {"TipoPessoa", "Escritorio", "Fisica", "", "", T::Texto, C(FEscritorio.FFisica), "Fisica", "",
     "", nullptr},
    {"ControlarMinimo", "Escritorio", "ControlarMinimo", "Não", "", T::Texto,
     C(FEscritorio.FControlarMinimo), "ControlarMinimo", "Não", "", nullptr},
    {"VincularBaixa", "Escritorio", "VincularBaixa", "Sim", "", T::Texto,
     C(FEscritorio.FVincularBaixa), "VincularBaixa", "Sim", "", nullptr},
    {"Rodape", "Escritorio", "Rodape", "", "", T::Texto, C(FEscritorio.FRodape), "Rodape", "", "",
     nullptr},
    // Its own column, kept beside the others by TParametros; set by hand, never imported.
    {nullptr, "Escritorio", nullptr, "", "", T::Texto, C(FEscritorio.FCaminhoDeclaracoesXML),
     "CaminhoDeclaracoesXML", "", "", nullptr},
    // The preparation kit.
    {"Titulo", "Preparacao", "Titulo", "Att. Sr(a)", "", T::Texto, C(FPreparacao.FTitulo),
     "Titulo", "Att. Sr(a)", "", nullptr},
    {"Observacao", "Preparacao", "Observacao", "", "", T::Texto, C(FPreparacao.FObservacao),
     "Observacao", "", "", nullptr},
    // The database keeps one footer, the office's.
    {nullptr, "Preparacao", nullptr, "", "", T::Texto, C(FPreparacao.FRodape), "Rodape", "", "",
     nullptr},
    {"Ano", "Preparacao", "Ano", "1", "", T::Texto, C(FPreparacao.FAno), "Ano", "1", "", nullptr},
    {"Modo", "Preparacao", "Modo", "0", "", T::Texto, C(FPreparacao.FModo), "Modo", "0", "",
     nullptr},
    {"ImprimirCarta", "Preparacao", "ImprimirCarta", "S", "", T::Texto,
     C(FPreparacao.FImprimirCarta), "ImprimirCarta", "S", "", nullptr},
    {"ImprimirDeclarante", "Preparacao", "ImprimirDeclarante", "S", "", T::Texto,
     C(FPreparacao.FImprimirDeclarante), "ImprimirDeclarante", "S", "", nullptr},
    {"ImprimirFPTitular", "Preparacao", "ImprimirFPTitular", "S", "", T::Texto,
     C(FPreparacao.FImprimirFPTitular), "ImprimirFPTitular", "S", "", nullptr},
    {"ImprimirFPDependente", "Preparacao", "ImprimirFPDependente", "S", "", T::Texto,
     C(FPreparacao.FImprimirFPDependente), "ImprimirFPDependente", "S", "", nullptr},
    {"ImprimirDoacoes", "Preparacao", "ImprimirDoacoes", "S", "", T::Texto,
     C(FPreparacao.FImprimirDoacoes), "ImprimirDoacoes", "S", "", nullptr},
    {"ImprimirBens", "Preparacao", "ImprimirBens", "S", "", T::Texto, C(FPreparacao.FImprimirBens),
     "ImprimirBens", "S", "", nullptr},
    {"ImprimirDividas", "Preparacao", "ImprimirDividas", "S", "", T::Texto,
     C(FPreparacao.FImprimirDividas), "ImprimirDividas", "S", "", nullptr},
    {"ImprimirGeral", "Preparacao", "ImprimirGeral", "S", "", T::Texto,
     C(FPreparacao.FImprimirGeral), "ImprimirGeral", "S", "", nullptr},
    {"ImprimirAutorizacao", "Preparacao", "ImprimirAutorizacao", "S", "", T::Texto,
     C(FPreparacao.FImprimirAutorizacao), "ImprimirAutorizacao", "S", "", nullptr},
    {"OpcaoPlanilha", "Preparacao", "OpcaoPlanilha", "0", "", T::Texto,
     C(FPreparacao.FOpcaoPlanilha), "OpcaoPlanilha", "0", "", nullptr},
    {"OpcaoCarta", "Preparacao", "OpcaoCarta", "0", "", T::Texto, C(FPreparacao.FOpcaoCarta),
     "OpcaoCarta", "0", "", nullptr},
    {"OpcaoEtiqueta", "Preparacao", "OpcaoEtiqueta", "0", "", T::Texto,
     C(FPreparacao.FOpcaoEtiqueta), "OpcaoEtiqueta", "0", "", nullptr},
    // The cash analysis and its audit.
    {"AtividadeRuralPrejuizo", "ParametrosCaixa", "AtividadeRuralPrejuizo", "N", "N", T::Texto,
     C(FParametrosCaixa.FAtividadeRuralPrejuizo), "AtividadeRuralPrejuizo", "N", "N", nullptr},
    {"RendaVariavelPrejuizo", "ParametrosCaixa", "RendaVariavelPrejuizo", "N", "N", T::Texto,
     C(FParametrosCaixa.FRendaVariavelPrejuizo), "RendaVariavelPrejuizo", "N", "N", nullptr},
    {"DescontoSimplificado", "ParametrosCaixa", "DescontoSimplificado", "N", "N", T::Texto,
     C(FParametrosCaixa.FDescontoSimplificado), "DescontoSimplificado", "N", "N", nullptr},
    {"RendTribPjExigSusp", "ParametrosCaixa", "RendTribPJExigSusp", "N", "N", T::Texto,
     C(FParametrosCaixa.FRendTribPJExigSusp), "RendTribPJExigSusp", "S", "N", nullptr},
    {"RendaVariavelPrejuizoCompensar", "ParametrosCaixa", "RendaVariavelPrejuizoCompensar", "S",
     "N", T::Texto, C(FParametrosCaixa.FRendaVariavelPrejuizoCompensar),
     "RendaVariavelPrejuizoCompensar", "S", "N", nullptr},
    {"PrimeiraAbertura", "ParametrosCaixa", "PrimeiraAbertura", "S", "N", T::Texto,
     C(FParametrosCaixa.FPrimeiraAbertura), "PrimeiraAbertura", "S", "N", "S"},
    {"AtividadeRuralBens", "ParametrosCaixa", "AtividadeRuralBens", "N", "N", T::Texto,
     C(FParametrosCaixa.FAtividadeRuralBens), "AtividadeRuralBens", "N", "N", nullptr},
    {"AtividadeRuralDividas", "ParametrosCaixa", "AtividadeRuralDividas", "N", "N", T::Texto,
     C(FParametrosCaixa.FAtividadeRuralDividas), "AtividadeRuralDividas", "N", "N", nullptr},
    {"IdadeMinimaCpfDependente", "ParametrosCaixa", nullptr, "0", "0", T::Texto,
     C(FParametrosCaixa.FIdadeMinimaCpfDependente), "IdadeMinimaCpfDependente", "8", "8", "8"},
    {"IdadeMinimaCpfAlimentado", "ParametrosCaixa", nullptr, "0", "0", T::Texto,
     C(FParametrosCaixa.FIdadeMinimaCpfAlimentado), "IdadeMinimaCpfAlimentado", "8", "8", "8"},
    {"PercentualdespesasMedicas", "ParametrosCaixa", "PercentualDespesasMedicas", "20", "20",
     T::Texto, C(FParametrosCaixa.FPercentualdespesasMedicas), "PercentualDespesasMedicas", "20",
     "20", "20"},
    // Only the current build's.
    {"DescServico", "Recibo", "DescricaoServico", "0", "1", T::Texto, C(FRecibo.FDescServico),
     FORA},
    {"QtdVias", "Recibo", "QuantVias", "0", "0", T::Inteiro, C(FRecibo.FQtdVias), FORA},
    {"HabilitarCompartilhamento", "CompartilharXML", nullptr, "N", "N", T::Texto,
     C(FCompartilharXML.FHabilitarCompartilhamento), FORA},
    {"ServicoSincronizacao", "CompartilharXML", "ServicoSincronizacao", "", "", T::Texto,
     C(FCompartilharXML.FServicoSincronizacao), FORA},
    {"LocalArmazenamentoDeclaracao", "CompartilharXML", "LocalArmazenamentoDeclaracao", "", "",
     T::Texto, C(FCompartilharXML.FLocalArmazenamentoDeclaracao), FORA},
    {"UrJunctra", "CompartilharXML", "UrJunctra", "", "", T::Texto, C(FCompartilharXML.FUrJunctra),
     FORA},
    {"AnoExercicio", "DeclaracaoExercicioAnoBase", "AnoExercicio", PARAMETRO_EXERCICIO,
     PARAMETRO_EXERCICIO, T::Texto, C(FDeclaracaoExercicioAnoBase.FAnoExercicio), FORA},
    {"AnoBase", "DeclaracaoExercicioAnoBase", "AnoBase", PARAMETRO_ANOBASE, PARAMETRO_ANOBASE,
     T::Texto, C(FDeclaracaoExercicioAnoBase.FAnoBase), FORA},
    {"DataFinalEntregaDeclaracao", "DeclaracaoExercicioAnoBase", "DataFinalEntregaDeclaracao",
     PARAMETRO_ENTREGA, "30/04/2024", T::Data,
     C(FDeclaracaoExercicioAnoBase.FDataFinalEntregaDeclaracao), FORA},
};

#undef FORA
#undef C

}   // namespace

// The array has internal linkage, so other source files reach the rows only through this view,
// which is read-only and keeps the order above. A caller walks the rows and hands its own
// TParametros to Campo; for the "Nome" row of Escritorio that gives the office's name field.
// Before turning Coluna, Elemento, Atributo or Atributo2019 into text it must test for nullptr:
// the Rodape row of Preparacao has neither column nor import attribute, and the "Tema" row has
// neither element nor 2019 attribute. Column names alone do not find every row, because two rows
// have none.
std::span<const TCampoParametro> CamposParametros()
{
    // The span takes its length from the array's type, so a row added to or removed from the table
    // reaches the callers without a count to keep in step. Nothing is copied: the span points at
    // the array itself, which has static storage, so it stays valid after the return and for the
    // rest of the run. A table built inside this function as an ordinary local would leave the
    // caller with a dangling view. Rows are literals and function pointers, with no state of their
    // own, so repeated calls give the same contents.
    return CAMPOS;
}
