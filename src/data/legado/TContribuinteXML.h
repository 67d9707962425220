#pragma once
// The legacy taxpayer store, contribuinte.xml in an exercise year's Dados folder: older years'
// screens find a taxpayer by CPF, read and write its fields, and the store fills lists and
// prints the two simple listings.

#include "TArmazemXmlLegado.h"
#include "TLinhaListView.h"
#include "TListagemImpressa.h"

#include <common/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TGrupoXML;

class TContribuinteXML : public TArmazemXmlLegado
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

    QString ID() const { return Campo(kId); }
    QString Cpf() const { return Campo(kCpf); }
    void SetCpf(const QString& v) { DefinirCampo(kCpf, v); }
    QString Nome() const { return Campo(kNome); }
    void SetNome(const QString& v) { DefinirCampo(kNome, v); }
    QString Email() const { return Campo(kEmail); }
    void SetEmail(const QString& v) { DefinirCampo(kEmail, v); }
    QString Telefone() const { return Campo(kTelefone); }
    void SetTelefone(const QString& v) { DefinirCampo(kTelefone, v); }
    QString GrupoId() const { return Campo(kGrupoId); }
    void SetGrupoId(const QString& v) { DefinirCampo(kGrupoId, v); }
    QString Observacao() const { return Campo(kObservacao); }
    void SetObservacao(const QString& v) { DefinirCampo(kObservacao, v); }
    QString SaldoNegativo() const { return Campo(kSaldoNegativo); }
    void SetSaldoNegativo(const QString& v) { DefinirCampo(kSaldoNegativo, v); }
    QString Fechado() const { return Campo(kFechado); }
    void SetFechado(const QString& v) { DefinirCampo(kFechado, v); }
    QString PerdasCapital() const { return Campo(kPerdasCapital); }
    void SetPerdasCapital(const QString& v) { DefinirCampo(kPerdasCapital, v); }
    QString Outros() const { return Campo(kOutros); }
    void SetOutros(const QString& v) { DefinirCampo(kOutros, v); }
    QString Travado() const { return Campo(kTravado); }
    void SetTravado(const QString& v) { DefinirCampo(kTravado, v); }
    QString FatorSVM() const { return Campo(kFatorSVM); }
    void SetFatorSVM(const QString& v) { DefinirCampo(kFatorSVM, v); }
    QString ValorFixo() const { return Campo(kValorFixo); }
    void SetValorFixo(const QString& v) { DefinirCampo(kValorFixo, v); }
    QString DescontoP() const { return Campo(kDescontoP); }
    void SetDescontoP(const QString& v) { DefinirCampo(kDescontoP, v); }
    QString DescontoV() const { return Campo(kDescontoV); }
    void SetDescontoV(const QString& v) { DefinirCampo(kDescontoV, v); }
    QString GerouEP() const { return Campo(kGerouEP); }
    void SetGerouEP(const QString& v) { DefinirCampo(kGerouEP, v); }
    QString ConsideraConjuge() const { return Campo(kConsideraConjuge); }
    void SetConsideraConjuge(const QString& v) { DefinirCampo(kConsideraConjuge, v); }

private:
    enum {
        kId, kCpf, kNome, kEmail, kTelefone, kGrupoId,
        kObservacao, kSaldoNegativo, kFechado, kPerdasCapital, kOutros, kTravado,
        kFatorSVM, kValorFixo, kDescontoP, kDescontoV, kGerouEP, kConsideraConjuge
    };
    static const TDescricaoArmazem& Forma();
    enum class TLista { Simples, Inicio, InicioFiltro };
    enum class TLinhas { Todos, AnoAtual, Grupo };

    // Whether the tax program has the declaration of that CPF (of the current exercise, or
    // of the previous one); a text that is not an 11-digit valid CPF has none.
    bool ExisteDeclaracao(const QString& cpfDoArquivo, bool anoAtual);
    QString RetornaTelefoneDeclaracao(const QString& ano, const QString& cpf);
    QList<TLinhaListView> CarregarLista(TLista tipo, const QString& filtro, bool comDeclaracao,
                                        bool anoAtual);
    QStringList CarregarLinhas(TLinhas tipo, const QString& grupo);

    std::unique_ptr<TGrupoXML> FGrupo;
};
