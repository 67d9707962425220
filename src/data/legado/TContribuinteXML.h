#pragma once
// The legacy taxpayer store, contribuinte.xml in an exercise year's Dados folder: older years'
// screens find a taxpayer by CPF, read and write its fields, and the store fills lists and
// prints the two simple listings.

#include "TArmazemXmlLegado.h"
#include "TLinhaListView.h"
#include "TListagemImpressa.h"

#include <common/AnoTrabalho.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TGrupoXML;

class TContribuinteXML : public TArmazemXmlLegado
{
public:
    // Keeps the path, creates the file when it does not exist and opens the group store of the
    // data folder of the exercise `exercicio` (creating that file too when missing); that
    // exercise and the one before it are the years whose declarations it looks at, outside
    // preparation mode; the form with `trabalho` takes the exercise with its preparation mode.
    TContribuinteXML(const QString& v_sArquivo, const QString& exercicio);
    TContribuinteXML(const QString& v_sArquivo, const TAnoTrabalho& trabalho);
    ~TContribuinteXML();
    TContribuinteXML(const TContribuinteXML&) = delete;
    TContribuinteXML& operator=(const TContribuinteXML&) = delete;

    // Points the instance at another store file; the file is not created.
    void DefineArquivo(const QString& v_sArquivo) { FArquivo = v_sArquivo; }
    // Writes a new empty store at the file's path; fails (logged) with the cause.
    ResultadoSimples CriarXML() const { return TArmazemXmlLegado::CriarXML(); }

    // Adds the current taxpayer under a new number (the counter + 1, never reissued). Fails,
    // logged and with the cause, when the file cannot be made, read or written, or its
    // counter does not read; the file is then unchanged.
    ResultadoSimples AdicionarContribuinte();
    // Loads entry pID into the current taxpayer; true when found (the last of equal numbers).
    bool LerContribuinte(int pID);
    // Removes entry pID (fine when none matched). Fails as AdicionarContribuinte.
    ResultadoSimples DeletarContribuinte(int pID);
    // Writes the current taxpayer into every entry numbered pID; the number stays. Fails as
    // AdicionarContribuinte (also when an entry has no number), the file unchanged.
    ResultadoSimples AlterarContribuinte(int pID);
    // Number of entries (not the counter attribute); 0 on an error.
    int TotalContribuintes();
    // Loads the first entry with that CPF (compared as text) and returns its number; empty
    // when none.
    QString PesquisarCpf(const QString& pCPF);
    // E-mail of the first entry with that CPF; empty when none. The fields stay cleared.
    QString RetornarEmail(const QString& pCPF);
    // Takes every member out of a group ("0" does nothing). Fails, logged, with the cause.
    ResultadoSimples RetirarIntegrantesGrupo(const QString& v_sGrupo);
    // "Completa" or "Simplificada" from the tax program's declaration index; empty when the
    // CPF is not there.
    QString LerTipoDeclaracao(const QString& v_sCPF);
    // Merges the taxpayers of another store file (matched by CPF, punctuation dropped) and
    // completes blank telephones from the declarations. Fails with the cause when the file
    // cannot be read, an entry has no CPF or an entry cannot be written to this store;
    // entries merged before stay.
    ResultadoSimples Importar(const QString& v_sCaminho);

    // List fillers: rows of the list views and lines of the combo and list boxes. They do not
    // create a missing file and give what was read until an error.
    QList<TLinhaListView> CarregarListView(bool v_bComDeclaracao, bool v_bAnoAtual);
    QList<TLinhaListView> CarregarListViewInicio(bool v_bComDeclaracao, bool v_bAnoAtual);
    QList<TLinhaListView> CarregarListViewInicioFiltro(const QString& v_sTipo,
                                                       bool v_bComDeclaracao, bool v_bAnoAtual);
    QStringList CarregarCombobox();
    QStringList CarregarListbox();
    QStringList CarregarComboboxAnoAtual();
    QStringList CarregarIntegrantesGrupo(const QString& v_sGrupo);
    QStringList CarregarIntegrantesGrupoCombo(const QString& v_sGrupo);

    // Printed listings. With `arquivoPdf` empty they go to the default printer, or, where no
    // printer exists, to a PDF beside the store file; the result says where it went. Listar
    // prints the taxpayers whose CPFs the rows carry as captions.
    Resultado<TDestinoImpresso> Listar(const QStringList& lvwOrigem, bool v_bGrafico,
                                       const QString& arquivoPdf = {});
    // Prints the status of every taxpayer; a store without entries prints nothing.
    Resultado<TDestinoImpresso> ListarStatusDeclaracao(const QString& arquivoPdf = {});

    QString ID() const { return Campo(NUMERO); }
    QString Cpf() const { return Campo(CPF); }
    void DefinirCpf(const QString& v) { DefinirCampo(CPF, v); }
    QString Nome() const { return Campo(NOME); }
    void DefinirNome(const QString& v) { DefinirCampo(NOME, v); }
    QString Email() const { return Campo(EMAIL); }
    void DefinirEmail(const QString& v) { DefinirCampo(EMAIL, v); }
    QString Telefone() const { return Campo(TELEFONE); }
    void DefinirTelefone(const QString& v) { DefinirCampo(TELEFONE, v); }
    QString GrupoId() const { return Campo(GRUPO_ID); }
    void DefinirGrupoId(const QString& v) { DefinirCampo(GRUPO_ID, v); }
    QString Observacao() const { return Campo(OBSERVACAO); }
    void DefinirObservacao(const QString& v) { DefinirCampo(OBSERVACAO, v); }
    QString SaldoNegativo() const { return Campo(SALDO_NEGATIVO); }
    void DefinirSaldoNegativo(const QString& v) { DefinirCampo(SALDO_NEGATIVO, v); }
    QString Fechado() const { return Campo(FECHADO); }
    void DefinirFechado(const QString& v) { DefinirCampo(FECHADO, v); }
    QString PerdasCapital() const { return Campo(PERDAS_CAPITAL); }
    void DefinirPerdasCapital(const QString& v) { DefinirCampo(PERDAS_CAPITAL, v); }
    QString Outros() const { return Campo(OUTROS); }
    void DefinirOutros(const QString& v) { DefinirCampo(OUTROS, v); }
    QString Travado() const { return Campo(TRAVADO); }
    void DefinirTravado(const QString& v) { DefinirCampo(TRAVADO, v); }
    QString FatorSVM() const { return Campo(FATOR_SVM); }
    void DefinirFatorSVM(const QString& v) { DefinirCampo(FATOR_SVM, v); }
    QString ValorFixo() const { return Campo(VALOR_FIXO); }
    void DefinirValorFixo(const QString& v) { DefinirCampo(VALOR_FIXO, v); }
    QString DescontoP() const { return Campo(DESCONTO_P); }
    void DefinirDescontoP(const QString& v) { DefinirCampo(DESCONTO_P, v); }
    QString DescontoV() const { return Campo(DESCONTO_V); }
    void DefinirDescontoV(const QString& v) { DefinirCampo(DESCONTO_V, v); }
    QString GerouEP() const { return Campo(GEROU_EP); }
    void DefinirGerouEP(const QString& v) { DefinirCampo(GEROU_EP, v); }
    QString ConsideraConjuge() const { return Campo(CONSIDERA_CONJUGE); }
    void DefinirConsideraConjuge(const QString& v) { DefinirCampo(CONSIDERA_CONJUGE, v); }

private:
    enum
    {
        NUMERO,
        CPF,
        NOME,
        EMAIL,
        TELEFONE,
        GRUPO_ID,
        OBSERVACAO,
        SALDO_NEGATIVO,
        FECHADO,
        PERDAS_CAPITAL,
        OUTROS,
        TRAVADO,
        FATOR_SVM,
        VALOR_FIXO,
        DESCONTO_P,
        DESCONTO_V,
        GEROU_EP,
        CONSIDERA_CONJUGE
    };
    static const TDescricaoArmazem& Forma();
    enum class TLista
    {
        Simples,
        Inicio,
        InicioFiltro
    };
    enum class TLinhas
    {
        Todos,
        AnoAtual,
        Grupo
    };

    // Whether the tax program has the declaration of that CPF (of the current exercise, or
    // of the previous one); a text that is not an 11-digit valid CPF has none.
    bool ExisteDeclaracao(const QString& cpfDoArquivo, bool anoAtual);
    QString RetornaTelefoneDeclaracao(const QString& ano, const QString& cpf);
    QList<TLinhaListView> CarregarLista(TLista tipo, const QString& filtro, bool comDeclaracao,
                                        bool anoAtual);
    QStringList CarregarLinhas(TLinhas tipo, const QString& grupo);

    QString AnoAnterior() const;

    QString FExercicio;
    bool FPreparacao = false;
    std::unique_ptr<TGrupoXML> FGrupo;
};
