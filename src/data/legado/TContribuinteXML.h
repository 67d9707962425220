#pragma once
// The legacy taxpayer store, contribuinte.xml in an exercise year's Dados folder: older years'
// screens find a taxpayer by CPF, read and write its fields, and the store fills lists and
// prints the two simple listings.

#include "TLinhaListView.h"
#include "TListagemImpressa.h"

#include <common/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TGrupoXML;
namespace pugi {
class xml_node;
}

class TContribuinteXML
{
public:
    // Keeps the path, creates the file when it does not exist and opens the group store of the
    // active year's data folder (creating that file too when missing).
    explicit TContribuinteXML(const QString& v_sArquivo);
    ~TContribuinteXML();
    TContribuinteXML(const TContribuinteXML&) = delete;
    TContribuinteXML& operator=(const TContribuinteXML&) = delete;

    // Points the instance at another store file; the file is not created.
    void DefineArquivo(const QString& v_sArquivo) { FArquivo = v_sArquivo; }
    // Writes a new empty store at the file's path; false when that fails.
    bool CriarXML();

    // Adds the current taxpayer under a new number (the counter + 1, never reissued). Fails,
    // logged and with the cause, when the file cannot be made, read or written, or its
    // counter does not read; the file is then unchanged.
    ResultadoSimples AdicionarContribuinte();
    // Loads entry pID into the current taxpayer; true when found (the last of equal numbers).
    bool LerContribuinte(int pID);
    // Removes entry pID; true when the file was rewritten (also when no entry matched).
    bool DeletarContribuinte(int pID);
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
    // Takes every member out of a group ("0" does nothing).
    void RetirarIntegrantesGrupo(const QString& v_sGrupo);
    // "Completa" or "Simplificada" from the tax program's declaration index; empty when the
    // CPF is not there.
    QString LerTipoDeclaracao(const QString& v_sCPF);
    // Merges the taxpayers of another store file (matched by CPF, punctuation dropped) and
    // completes blank telephones from the declarations. Fails with the cause when the file
    // cannot be read, an entry has no CPF or an entry cannot be written to this store;
    // entries merged before stay.
    ResultadoSimples Importar(const QString& v_sCaminho);
    // Writes "name;e-mail" (the first two sub-items) of each ticked row to a Windows-1252
    // text file with CR LF line ends.
    ResultadoSimples Exportar(const QList<TLinhaListView>& lvwOrigem,
                              const QString& v_sArquivo) const;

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

    QString Arquivo() const { return FArquivo; }
    QString ID() const { return FID; }
    QString Cpf() const { return FCpf; }
    void SetCpf(const QString& v) { FCpf = v; }
    QString Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString& v) { FEmail = v; }
    QString Observacao() const { return FObservacao; }
    void SetObservacao(const QString& v) { FObservacao = v; }
    QString Telefone() const { return FTelefone; }
    void SetTelefone(const QString& v) { FTelefone = v; }
    QString GrupoId() const { return FGrupoId; }
    void SetGrupoId(const QString& v) { FGrupoId = v; }
    QString SaldoNegativo() const { return FSaldoNegativo; }
    void SetSaldoNegativo(const QString& v) { FSaldoNegativo = v; }
    QString Fechado() const { return FFechado; }
    void SetFechado(const QString& v) { FFechado = v; }
    QString PerdasCapital() const { return FPerdasCapital; }
    void SetPerdasCapital(const QString& v) { FPerdasCapital = v; }
    QString Outros() const { return FOutros; }
    void SetOutros(const QString& v) { FOutros = v; }
    QString Travado() const { return FTravado; }
    void SetTravado(const QString& v) { FTravado = v; }
    QString FatorSVM() const { return FFatorSVM; }
    void SetFatorSVM(const QString& v) { FFatorSVM = v; }
    QString ValorFixo() const { return FValorFixo; }
    void SetValorFixo(const QString& v) { FValorFixo = v; }
    QString DescontoP() const { return FDescontoP; }
    void SetDescontoP(const QString& v) { FDescontoP = v; }
    QString DescontoV() const { return FDescontoV; }
    void SetDescontoV(const QString& v) { FDescontoV = v; }
    QString GerouEP() const { return FGerouEP; }
    void SetGerouEP(const QString& v) { FGerouEP = v; }
    QString ConsideraConjuge() const { return FConsideraConjuge; }
    void SetConsideraConjuge(const QString& v) { FConsideraConjuge = v; }

private:
    struct TAtributo;
    static const TAtributo* Atributos();
    enum class TLista { Simples, Inicio, InicioFiltro };
    enum class TLinhas { Todos, AnoAtual, Grupo };

    bool GarantirArquivo();
    void LerEntrada(const pugi::xml_node& no);
    void GravarEntrada(pugi::xml_node& no, bool comId) const;
    void LimparInformacoes();
    // Whether the tax program has the declaration of that CPF (of the current exercise, or
    // of the previous one); a text that is not an 11-digit valid CPF has none.
    bool ExisteDeclaracao(const QString& cpfDoArquivo, bool anoAtual);
    QString RetornaTelefoneDeclaracao(const QString& ano, const QString& cpf);
    QList<TLinhaListView> CarregarLista(TLista tipo, const QString& filtro, bool comDeclaracao,
                                        bool anoAtual);
    QStringList CarregarLinhas(TLinhas tipo, const QString& grupo);

    QString FArquivo;
    QString FID;
    QString FCpf;
    QString FNome;
    QString FEmail;
    QString FObservacao;
    QString FTelefone;
    QString FGrupoId;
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
    std::unique_ptr<TGrupoXML> FGrupo;
    QString FConsideraConjuge;
};
