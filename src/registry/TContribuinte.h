#pragma once
// The office's record of one taxpayer (table Contribuinte of the administration database) and
// the registry operations on it: insert, read by id, search by CPF, change, status change,
// delete with every row that refers to the taxpayer, pruning, counts, and the location of the
// taxpayer's declaration file in the tax program's folders.

#include "TCondicaoContribuinte.h"
#include "TGrupo.h"

#include <data/legado/TListagemImpressa.h>

#include <data/TExercicio.h>
#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIndiceDeclaracoes;
class TModeloGradeContribuintes;
class TRetratoDadosIrpf;

// The tax program folders where a taxpayer's declaration file is looked for, resolved once for a
// load of many rows (the configuration file is read once, not per row); with pictures, the data
// folder of each is listed once and its index read once, and every row is tested against them.
struct TPastasDeclaracao
{
    bool AnoAtual = true;
    bool Preparacao = false;   // the preparation mode's look at the previous exercise
    QString Trabalho;          // the exercise's PastaIrpf()
    QString Base;              // the current exercise's program (the working one in preparation)
    QString Anterior;          // its PastaIrpfAnterior(), with Preparacao
    // Pictures of the data folders above (and of the previous exercise's for AnoAtual false).
    std::vector<std::shared_ptr<const TRetratoDadosIrpf>> Retratos;

    // comRetratos: list each folder and read its index now (a load of many rows). The folders
    // of the exercise `exercicio`.
    static TPastasDeclaracao Resolver(const TExercicio& exercicio, bool anoAtual, bool preparacao,
                                      bool comRetratos);
    // The picture of that program folder's data, when one was taken.
    const TRetratoDadosIrpf* Retrato(const QString& programa) const;
};

// The counters of the older home page beside its grid: each label's text, whether it shows and
// its colour ("" keeps the label's own).
struct TRotuloInicio
{
    int Quantidade = 0;
    QString Texto = QStringLiteral("0");
    bool Visivel = true;
    QString Cor;
};
struct TContadoresInicio
{
    int Linhas = 0;
    TRotuloInicio SaldoNegativo, Pendencia, PendenciaVencida, Andamento, Finalizado, MalhaFina;
};

class TContribuinte
{
public:
    // A taxpayer of the exercise `exercicio`: its registry connection, yearly database and tax
    // program folders.
    explicit TContribuinte(const TExercicio& exercicio);

    // The exercise given.
    TExercicio Exercicio() const { return FExercicio; }

    // Every field back to its default.
    void LimparInformacoes();

    // A money text made fit for a numeric column: "." removed, "," -> "." ("1.234,56" ->
    // "1234.56").
    static QString PontoDec(const QString& sValor);

    // Inserts a row from the fields (GrupoId NULL for "" and "0"); FID receives the new id.
    // With bComita the insert runs in its own transaction. A failure is logged and returned.
    // `indice`, when given, is the already loaded index the declaration kind is read from.
    ResultadoSimples AdicionarContribuinte(bool bComita,
                                           const TIndiceDeclaracoes* indice = nullptr);
    // Loads the row with that id; false when there is none or on a database error. Sets lModify
    // when the stored pending indicator no longer matches the pending items.
    bool LerContribuinte(qint64 pID);
    // Loads the row whose CPF is exactly pCPF: its id, "" when none; a database error fails.
    Resultado<QString> PesquisarCpf(const QString& pCPF);
    // What the fee refresh reads of the taxpayer with that CPF, as PesquisarCpf would leave it
    // (the same row; none gives id 0 and "N" flags), in one narrow look-up: the fee batches run
    // it once per taxpayer.
    struct TSituacaoCadastro
    {
        qint64 Id = 0;
        QString Fechado = QStringLiteral("N");
        QString GerouRAC = QStringLiteral("N");
        QString GerouEP = QStringLiteral("N");
    };
    static Resultado<TSituacaoCadastro> LerSituacaoCpf(const TExercicio& exercicio,
                                                       const QString& pCPF);
    // Writes the fields into the row with that id. With bComita: up to the data module's number
    // of attempts (TEsperasBanco), each in its own transaction; the last failure is logged and
    // returned. Without:
    // one attempt, a failure logged and returned. Ok means the row was written.
    ResultadoSimples AlterarContribuinte(qint64 pID, bool bComita);
    // Single-column changes, each in its own transaction; a failure is logged and returned.
    ResultadoSimples AlterarModeloDeclaracao(int AModelo, qint64 AId);
    ResultadoSimples AlterarNrDependentes(int AQtde, qint64 AId);
    ResultadoSimples AlteraTipoDeclaracao(int ATipo, qint64 AId);
    // StatusReceita of the row; "Não transmitida" also clears the receipt. A database error is
    // rolled back, logged and returned with the database's text for the caller to show.
    ResultadoSimples MudaSituacaoDeclaracao(const QString& sSituacao, qint64 pID);
    // Deletes the taxpayer (CPF of 1 to 11 digits, leading zeros optional) and every row that
    // refers to it, in one transaction on each database: any failure leaves the taxpayer whole.
    ResultadoSimples DeletarContribuinte(const QString& pCPF);
    // Deletes every registered taxpayer whose CPF is not in the list (an empty list deletes
    // nothing).
    ResultadoSimples OtimizouBanco(const QStringList& sCpfs);
    // Rows of Contribuinte; 0 on error.
    int TotalContribuintes();
    // The stored e-mail of the CPF, "" when not registered; clears the fields first.
    Resultado<QString> RetornarEmail(const QString& pCPF);

    // Declaration file location.
    // Full path of the taxpayer's declaration file, "" when no such file exists. `indice` is an
    // already loaded index of the working folder (or null: it is read here when needed).
    QString CaminhoXMLDeclaracao(const QString& v_sCPF, bool v_bAnoAtual,
                                 const TIndiceDeclaracoes* indice = nullptr,
                                 bool lPrepacao = false);
    bool ExisteDeclaracao(const QString& v_sCPF, bool v_bAnoAtual,
                          const TIndiceDeclaracoes* indice = nullptr, bool lPreparacao = false);
    // The same with the folders resolved once by the caller (see TPastasDeclaracao); `indice`
    // as above (null: the working folder's picture's, else read here when needed).
    QString CaminhoXMLDeclaracao(const QString& v_sCPF, const TPastasDeclaracao& pastas,
                                 const TIndiceDeclaracoes* indice = nullptr);
    // The receipt of the CPF's transmitted declaration in `Dir`, when its file exists there.
    QString NumeroRecibo(const QString& v_sCPF, const QString& Dir,
                         const TIndiceDeclaracoes* indice);
    // The path of that file, when it exists.
    QString DiretorioPorNumeroRecibo(const QString& v_sCPF, const QString& Dir,
                                     const TIndiceDeclaracoes* indice);
    // Stores the change marker of the taxpayer's current declaration file (HashXML).
    ResultadoSimples AtualizaHashXML(const QString& CPF);
    // True when the declaration must be read again: no file, no row, or a marker that differs.
    bool DeclaracaoAnoAtualAtualizada(const QString& v_sCPF);
    // The change marker of a declaration file: the SHA-1 of its bytes in hexadecimal (40
    // characters); "" when it cannot be read.
    static QString MarcaArquivo(const QString& caminho);

    // The exercise's index of the tax program, read once per load; nullopt when it cannot be
    // read.
    static std::optional<TIndiceDeclaracoes> IndiceAnoAtual(const TExercicio& exercicio);

    // 1 for a rectifying declaration in the tax program's index, else 0. `indice`, when given,
    // is the already loaded index of that program.
    static int getTipoDeclaracao(const TExercicio& exercicio, const QString& cpf,
                                 const TIndiceDeclaracoes* indice = nullptr);

    // Refresh from the tax program's files (TContribuinteAtualizacao.cpp).
    // Copies telephone, mobile, e-mail (when the declaration has one) and birth date from every
    // taxpayer's declaration into its row; false when no taxpayer was visited or an error
    // stopped the run (logged with its step).
    bool Atualizar();
    // NumRecibo and StatusReceita of every taxpayer from the current exercise's index: a
    // receipt of 10 digits (other than "0000000000") is stored and turns "Não transmitida" into
    // "Transmitida"; anything else empties it and gives "Não transmitida". Each row in its own
    // transaction; a failed row is rolled back and logged. The index is read once.
    void AtualizaNumRecibo();
    void AtualizaStatusRFBTransmitida() { AtualizaNumRecibo(); }
    // Taxpayers without receipt and without status become "Não transmitida".
    void AtualizaStatusRFBNaoTransmitida();
    // The receipt of the rectifying declaration sent, from its receipt file (one CPF, or all
    // with a receipt for an empty one). Without bComita the writes join the caller's
    // transaction. A malformed receipt file skips that taxpayer (logged).
    void AtualizaNumReciboRetificadora(const QString& cpf, bool bComita = true);
    // True when the loaded taxpayer's declaration of the current exercise exists.
    bool GetDeclaracaoAnoAtual();
    // The birth date of the CPF's declaration of that year; "" when missing or unreadable.
    QString RetornaDataNascimentoDeclaracao(const QString& cpf, const QString& ano);
    // Fills the missing birth dates (NULL or 31/12/1899) from the current declarations; the
    // first failed update is rolled back and returned.
    ResultadoSimples ImportarDataNascimento(const QString& caminho = QString());
    // The id of the group with that description; 0 when none.
    qint64 BuscaCodigGrupoContri(const QString& descricao);
    // Stamps the publication of the data spreadsheet of the loaded taxpayer and base year.
    void AtualizaDataAtualPublicacao(const QString& anoBase);
    // Recomputes and stores the CPF's cash analysis of the current exercise (through the
    // analysis service installed; nothing without one).
    void AtualizaAnaliseAnoAtual(const QString& cpf);
    ResultadoSimples CarregarListViewStatusCaixa(TModeloGradeContribuintes& destino,
                                                 bool v_bComDeclaracao, bool v_bAnoAtual);
    // The taxpayers whose declaration was processed ("Processadas") and who have an e-mail.
    ResultadoSimples CarregarListViewEmailSituacao(TModeloGradeContribuintes& destino);

    // Lists, combos and readers (TContribuinteListas.cpp). Database errors are returned.
    ResultadoSimples CarregarListView(TModeloGradeContribuintes& destino, bool v_bComDeclaracao,
                                      bool v_bAnoAtual);
    ResultadoSimples CarregarListViewStatus(TModeloGradeContribuintes& destino);
    ResultadoSimples CarregarListViewInicio(TModeloGradeContribuintes& destino,
                                            bool v_bComDeclaracao, bool v_bAnoAtual);
    // Kinds: "SaldoNegativo", "EmAberto", "Fechado", "ComPendencias"; any other lists nothing.
    ResultadoSimples CarregarListViewInicioFiltro(const QString& v_sTipo,
                                                  TModeloGradeContribuintes& destino,
                                                  bool v_bComDeclaracao, bool v_bAnoAtual);
    // "CPF - Nome" entries of every taxpayer by name. The flat combo's list starts with
    // "Nenhum contribuinte selecionado" when there is any taxpayer.
    Resultado<QStringList> CarregarCombobox(bool bPlano = false);
    Resultado<QStringList> CarregarListbox();
    Resultado<QStringList> CarregarFlatComboBox();
    // Only taxpayers whose declaration exists, except in preparation mode.
    Resultado<QStringList> CarregarComboboxAnoAtual(bool ExerAtual);
    // The names of every other taxpayer.
    Resultado<QStringList> CarregarContribuintes(const QString& sCPF);
    // Members of a group; an empty group lists those without one (GrupoId NULL or 0).
    Resultado<QStringList> CarregarIntegrantesGrupo(const QString& v_sGrupo);
    Resultado<QStringList> CarregarIntegrantesGrupoCombo(const QString& v_sGrupo);
    // Every member of the group leaves it ("0" does nothing); rolled back on failure.
    ResultadoSimples RetirarIntegrantesGrupo(const QString& v_sGrupo);
    // Loads the row of the CPF; false, with the fields cleared, when it is not registered.
    bool LerContribuinte(const QString& pCPF);
    QString LerNomeContribuinte(const QString& pCPF);
    // "Completa", "Simplificada", or "" when the index or the CPF's entry is missing. `indice`,
    // when given, is the already loaded index of the current exercise.
    QString LerTipoDeclaracao(const QString& v_sCPF, const TIndiceDeclaracoes* indice = nullptr);
    // Loads the taxpayer of that name with the lowest id: its id, "" when none.
    Resultado<QString> PesquisarContribuintePorNome(const QString& sNomeContribuinte);

    // The older home page's grid (TContribuinteGradeInicio.cpp): every taxpayer (19 columns,
    // 11 to 18 hidden) with the six counters; a declaration changed since its last visit is read
    // again and its model, type and dependants stored, only when it loads. With
    // `AComDeclaracao` only taxpayers whose declaration file exists.
    Resultado<TContadoresInicio> CarregaGridHome(TModeloGradeContribuintes& AGrid,
                                                 bool AComDeclaracao, bool AAnoAtual,
                                                 bool bCarregaTodos = true);
    // The subsets behind each counter (11 columns); they only read. The number of rows.
    Resultado<int> CarregaGridHomeAndamento(TModeloGradeContribuintes& AGrid, bool AComDeclaracao,
                                            bool AAnoAtual);
    Resultado<int> CarregaGridHomeFinalizada(TModeloGradeContribuintes& AGrid, bool AComDeclaracao,
                                             bool AAnoAtual);
    Resultado<int> CarregaGridHomeMalhaFina(TModeloGradeContribuintes& AGrid, bool AComDeclaracao,
                                            bool AAnoAtual);
    Resultado<int> CarregaGridHomePendencias(TModeloGradeContribuintes& AGrid, bool AComDeclaracao,
                                             bool AAnoAtual);
    Resultado<int> CarregaGridHomePendenciasVenc(TModeloGradeContribuintes& AGrid,
                                                 bool AComDeclaracao, bool AAnoAtual);
    Resultado<int> CarregaGridHomeSaldoNegativo(TModeloGradeContribuintes& AGrid,
                                                bool AComDeclaracao, bool AAnoAtual);

    // Grids of the selection screens (TContribuinteGrades.cpp). Each fills the model with its
    // headings, widths, check boxes, icons and hidden data, one row per taxpayer that passes,
    // in the database's order unless said otherwise, and gives the number of rows written.
    // With AComDeclaracao only taxpayers whose declaration file exists pass. A database error
    // is returned; the model keeps what was written up to then.
    // CPF, name, e-mail, group; check boxes in the CPF column with ACheckCpf.
    Resultado<int> CarregaGridContribuinteBase(TModeloGradeContribuintes& grade,
                                               bool AComDeclaracao, bool AAnoAtual,
                                               bool ACheckCpf);
    // The selection dialog's grid: check box column, CPF, name, e-mail, group and, with
    // ASeparacao (complete model, open, with dependants only), the model and balance icons, the
    // status and the dependants in hidden columns.
    Resultado<int> CarregaGridContribuinte(TModeloGradeContribuintes& grade, bool AComDeclaracao,
                                           bool AAnoAtual, bool ACheckCpf, bool ASeparacao);
    // The declaration-status grid; AOcultarNaoTransmitida keeps taxpayers with a receipt only.
    Resultado<int> CarregaGridContribuinteStatus(TModeloGradeContribuintes& grade,
                                                 bool AComDeclaracao, bool AAnoAtual,
                                                 bool ACheckCpf, bool AOcultarNaoTransmitida);
    // The registry screen's grid of 33 columns (check box in 1, portal icon in 2, CPF in 3,
    // name in 4, hidden data in 7 to 28 and 30 to 32, price table in 29); each row keeps
    // whether its declaration of the year exists.
    Resultado<int> CarregaGridCadastroContribuinte(TModeloGradeContribuintes& grade,
                                                   bool AComDeclaracao);
    // The preparation-kit grid, by name; its hidden column 10 reads "Sim" when the working tax
    // program's index marks the taxpayer's declaration as rectifying ("Não" otherwise). Also
    // fills FListaContribuintes ("CPF - Nome").
    Resultado<int> CarregaGridContribuinteBaseChkSep(TModeloGradeContribuintes& grade,
                                                     bool AComDeclaracao, bool AAnoAtual);
    // The DARF-screen grid, restricted to the CPFs of the selection when it names any; the
    // group is the row's hidden data.
    Resultado<int>
    CarregaGridContribuinteBaseChkSepTelaDarf(TModeloGradeContribuintes& grade,
                                              const QList<QStringList>& ListaCpfsSel,
                                              bool AComDeclaracao, bool AAnoAtual);
    // Every taxpayer by name with its contact data and id (no check boxes, no filter).
    ResultadoSimples CarregarAdvStringGrid(TModeloGradeContribuintes& grade);
    // The first text of every entry of a selection list: the CPFs of the DARF-grid restriction.
    static QStringList GerarStringCpfsSelecionados(const QList<QStringList>& lista);

    // Registry listings (TContribuinteListagens.cpp).
    // The standard taxpayer query (one row per taxpayer, displayable e-mail and phones, birth
    // date as dd/mm/yyyy, group description, the cash result of its exercise and, with
    // AComPendencias, QT_PENDENCIA and QT_PEND_VENC), ending in a condition that is always
    // true. With AComPendencias its first bound value is today ("yyyy-mm-dd 00:00:00").
    static QString ConsultaPadrao(bool AComPendencias);
    // The rows of the standard query with the condition appended; on the registry's
    // connection for the current year, else on the previous exercise's yearly database.
    Resultado<QList<QSqlRecord>> ListaContribuinte(bool AComPendencias = false,
                                                   const TCondicaoContribuinte& ACondicao = {},
                                                   bool AAnoAtual = true);
    // The ids of the taxpayers of a group.
    Resultado<QList<qint64>> ListaContribuinteGrupo(qint64 AGrupoId);
    // "CPF - Nome" of every taxpayer by name; the registry is read once per object.
    Resultado<QStringList> ListarContribuintes();
    // The printed listing of the list's taxpayers by the status of their declaration at the
    // tax authority (status and letter from the icons of columns 4 and 5); a CPF not
    // registered is skipped. To the default printer, or to the PDF named in the
    // reports-and-letters folder where no printer exists (to `arquivoPdf` when given).
    Resultado<TDestinoImpresso> ListarStatusReceita(const TModeloGradeContribuintes& lista,
                                                    const QString& arquivoPdf = QString());
    // The same printed listing from the status grid (status text in column 5, "Enviada" in
    // column 7), as the declaration-status screen prints it.
    Resultado<TDestinoImpresso> ListarStatusReceitaGrid(const TModeloGradeContribuintes& grade,
                                                        const QString& arquivoPdf = QString());
    // The same as a landscape PDF, SITUACAO_RFB_<dd-mm-yyyy - hh_mm_ss>.PDF in the
    // reports-and-letters folder, opened when made: its path.
    Resultado<QString> ListarStatusReceitaPDF(const TModeloGradeContribuintes& lista);
    // From the status grid: CPF in column 0, status text in column 5, "Enviada" in column 7.
    Resultado<QString> ListarStatusReceitaPDFGrid(const TModeloGradeContribuintes& grade);
    // The printed listing's file where no printer exists.
    static QString ArquivoListagemSemImpressora();

    // Export and import (TContribuinteExportacao.cpp).
    // Adds or updates the taxpayers of an old taxpayer store; a missing file imports nothing.
    // A taxpayer that cannot be written is logged and skipped; a failed group translation
    // stops the import and is returned.
    ResultadoSimples Importar(const QString& caminho);
    // The ticked rows' name and e-mail (list views) or first two cells (grids), one line each,
    // ";"-separated, Windows-1252, CRLF, written atomically.
    ResultadoSimples Exportar(const TModeloGradeContribuintes& origem, const QString& destino);
    ResultadoSimples ExportarGrid(const TModeloGradeContribuintes& origem, const QString& destino);

    // Printed listings (TContribuinteImpressao.cpp): to `arquivoPdf` when given, else to the
    // default printer, or to a PDF in the reports folder where none exists. Listar: the
    // registered taxpayers among `cpfs` (others skipped); ListarStatusDeclaracao: every one.
    Resultado<TDestinoImpresso> Listar(const QStringList& cpfs, bool bGrafico,
                                       const QString& arquivoPdf = {});
    Resultado<TDestinoImpresso> ListarStatusDeclaracao(const QString& arquivoPdf = {});

    // The record. Money texts in Brazilian notation, flags "S"/"N".
    QString FID;
    QString FCpf;
    QString FNome;
    QString FEmail;
    QString FObservacao;
    QString FTelefone;
    QString FCelular;
    QString FGrupoId;
    QString FDescGrupo;
    QString FSaldoNegativo;
    QString FFechado;
    QString FPerdasCapital;
    QString FOutros;
    QString FTravado;
    QString FFatorSVM;
    QString FValorFixo;
    QString FDescontoP;
    QString FDescontoV;
    QString FGerouEP;
    TGrupo FGrupo;
    QString FConsideraConjuge;
    int FAnoExercicio = 0;
    QString FDataNascimento;
    QString FStatusReceita;
    QString FStatusDeclaracao;
    QString FStatusEnvioCarta;
    QString FNumRecibo;
    QString FTipoDeclaracao;
    QString FLoginPortal;
    int FQt_Pendencia = 0;
    int FQt_Pend_Venc = 0;
    int FModeloDeclaracao = 0;
    int FNumDependentes = 0;
    QString FAnoDeclaracao;
    int FSaldoNeg = 0;
    QString FArqXmlValida;
    int FPendenciaQtd = 0;
    QString FNomeArqXml;
    qint64 FIdPortal = 0;
    int FStatusRfbOrigem = 0;
    bool FIntegrado = false;
    QString FIntegracaoData;
    QString FIntegracaoRetorno;
    qint64 FIntegracaoCodigoUsuario = 0;
    QString FGerouRAC;
    QString FDtUltPublicacao;
    qint64 FIdTabelaPreco = 0;
    QStringList FListaContribuintes;
    // Set by LerContribuinte when the stored pending indicator no longer matches.
    bool lModify = false;

private:
    friend class TCadastroLido;
    TExercicio FExercicio;
    // The columns LerContribuinte reads of a row.
    static QString ColunasLeitura();
    void CarregarLinha(const class QSqlRecord& r);
    // What LerContribuinte does once the row is read: the row, its pending flags (open, overdue)
    // and its group's description; lModify follows the stored pending count.
    void CarregarLido(const QSqlRecord& r, int pendencias, int vencidas, const QString& grupo);
    QStringList FListaCpfNome;   // ListarContribuintes' lines, once read
};
