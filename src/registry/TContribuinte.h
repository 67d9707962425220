#pragma once
// The office's record of one taxpayer (table Contribuinte of the administration database) and
// the registry operations on it: insert, read by id, search by CPF, change, status change,
// delete with every row that refers to the taxpayer, pruning, counts, and the location of the
// taxpayer's declaration file in the tax program's folders.

#include "TGrupo.h"

#include <common/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>

class TIndiceDeclaracoes;

class TContribuinte
{
public:
    TContribuinte();

    // Every field back to its default.
    void LimparInformacoes();

    // A money text made fit for a numeric column: "." removed, "," -> "." ("1.234,56" ->
    // "1234.56").
    static QString PontoDec(const QString& sValor);

    // Inserts a row from the fields (GrupoId NULL for "" and "0"); FID receives the new id.
    // With bComita the insert runs in its own transaction. A failure is logged and returned.
    ResultadoSimples AdicionarContribuinte(bool bComita);
    // Loads the row with that id; false when there is none or on a database error. Sets lModify
    // when the stored pending indicator no longer matches the pending items.
    bool LerContribuinte(qint64 pID);
    // Loads the row whose CPF is exactly pCPF: its id, "" when none; a database error fails.
    Resultado<QString> PesquisarCpf(const QString& pCPF);
    // Writes the fields into the row with that id. With bComita: up to the configured number of
    // attempts, each in its own transaction; the last failure is logged and returned. Without:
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

    // 1 for a rectifying declaration in the tax program's index, else 0. `indice`, when given,
    // is the already loaded index of that program.
    static int getTipoDeclaracao(const QString& cpf, const TIndiceDeclaracoes* indice = nullptr);

    // How AlterarContribuinte(.., true) retries: attempts, pause between them, and the routine
    // that waits (tests give their own). The whole retry stays near attempts × pause, whatever
    // the busy timeout of the connection.
    static void DefinirTentativas(int tentativas, int pausaMs,
                                  std::function<void(int)> pausa = {});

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
    void CarregarLinha(const class QSqlRecord& r);
};
