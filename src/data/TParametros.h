#pragma once
// The office's system parameters: one row of ParametrosSistema in the administration database,
// made on first use (from an old Geral.xml when there is one, once) and read by every screen
// that needs a parameter. Each user keeps its own copy; Salvar writes only what this copy
// changed since it read the row, so two screens saving different fields both keep their change.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

// The office (TEscritorio). FLogo holds the picture's bytes, never stored.
struct TEscritorio
{
    QString FNome, FEndereco, FBairro, FCep, FMunicipio, FEstado, FTelefone, FCnpj, FCrc, FIrf,
        FArquivoLogo, FNossoNumero, FCodigoTarvel, FFisica, FControlarMinimo, FVincularBaixa,
        FRodape, FCaminhoDeclaracoesXML;
    QByteArray FLogo;
};

// Options of the cash analysis and its audit (TParametrosCaixa).
struct TParametrosCaixa
{
    QString FPrimeiraAbertura, FRendaVariavelPrejuizoCompensar, FRendTribPJExigSusp,
        FDescontoSimplificado, FRendaVariavelPrejuizo, FAtividadeRuralPrejuizo,
        FAtividadeRuralBens, FAtividadeRuralDividas, FIdadeMinimaCpfDependente,
        FIdadeMinimaCpfAlimentado, FPercentualdespesasMedicas;
};

// Print options of the preparation kit (TPreparacao).
struct TPreparacao
{
    QString FTitulo, FObservacao, FRodape, FAno, FModo, FImprimirCarta, FImprimirDeclarante,
        FImprimirFPTitular, FImprimirFPDependente, FImprimirDoacoes, FImprimirBens,
        FImprimirDividas, FImprimirGeral, FImprimirAutorizacao, FOpcaoPlanilha, FOpcaoCarta,
        FOpcaoEtiqueta;
};

// Receipt options (the fields of TRecibo that the parameters keep).
struct TReciboParametros
{
    QString FDescServico, FQtdVias;
};

// Declaration sharing (TCompartilharXML).
struct TCompartilharXML
{
    QString FHabilitarCompartilhamento, FServicoSincronizacao, FLocalArmazenamentoDeclaracao,
        FUrJunctra;
};

// Exercise year and filing deadline (the fields of TDeclaracaoExercicioAnoBase).
struct TDeclaracaoExercicioAnoBase
{
    QString FAnoExercicio, FAnoBase, FDataFinalEntregaDeclaracao;
};

class TParametros
{
public:
    // Works on the administration connection of the data module of the exercise worked on, or on
    // the connection given. A row made here (by Carregar, Atualizar or CriarInfoDefault, and the
    // values an old Geral.xml lacks) takes that exercise and its base year.
    explicit TParametros(const TExercicio& exercicio);
    TParametros(QSqlDatabase banco, const TExercicio& exercicio);

    // Reads the row; when the table is empty, imports `arquivoLegado` (an old Geral.xml) when
    // it exists, else writes the fresh row. Fails with "Erro no Arquivo  Geral.xml :Não foi
    // possível ler o arquivo" when the row cannot be read or made, and with the import's own
    // message (for instance "Não existe nenhuma informação para leitura.") when the old file
    // cannot be imported; the table then stays empty and the import is tried again next time.
    // A value of the old file that its column does not take ("10%", "30/4/2024") takes its
    // fresh value and is logged; the row is written.
    ResultadoSimples Carregar(const QString& arquivoLegado);
    // Reads the row again, dropping unsaved changes.
    ResultadoSimples Atualizar();
    // Reads only the cash-analysis options of the row (what every analysis needs), answering
    // false when there is no row yet (Carregar makes it). Other fields stay as they are.
    Resultado<bool> LerParametrosCaixa();
    // The same for the office's fields (FEscritorio, its logo left out); a failure is not
    // logged (the log's identity reads them).
    Resultado<bool> LerEscritorio();
    // Writes the fields changed since the row was read (all of them for a new row). On failure
    // nothing is written and the message is "Não foi possível gravar os dados de Parametros
    // erro: " followed by the cause.
    ResultadoSimples Salvar();
    // Every field to its fresh value, and the row written.
    ResultadoSimples CriarInfoDefault();

    const QString& Arquivo() const { return FArquivo; }

    int FOrdemDeclaracoes = 1;
    QString FTema, FAssistiuVideo, FTransferenciaExecutada, FPainelCompromisso, FMenuReduzido,
        FLarguraPainelEsquerdo, FGerouRG;
    int FAutoUpdate = 0;
    int FTipoImpressaoAP = 0;
    QString FOtimizarBanco, FAtualizacaoStatus, FMostrarMsgEcac;

    TEscritorio FEscritorio;
    TParametrosCaixa FParametrosCaixa;
    TPreparacao FPreparacao;
    TReciboParametros FRecibo;
    TCompartilharXML FCompartilharXML;
    TDeclaracaoExercicioAnoBase FDeclaracaoExercicioAnoBase;

private:
    QSqlDatabase Banco() const;
    void ValoresFrescos();
    void CarregarLogo();
    ResultadoSimples LerLinha();
    // The fields of one element of the row; a failure is logged under `passoLog` when given.
    Resultado<bool> LerElemento(const char* elemento, const QString& passoLog);
    ResultadoSimples Gravar(bool tudo);
    ResultadoSimples Importar(const QString& arquivo);
    QHash<QString, QString> Colunas() const;

    QString Fresco(const char* valor) const;

    bool FBancoProprio = false;
    QSqlDatabase FBanco;
    TExercicio FExercicio;
    QString FArquivo;
    qint64 FId = -1;                  // the row's Id; -1 when there is none yet
    QHash<QString, QString> FLidos;   // column values as last read or written
};
