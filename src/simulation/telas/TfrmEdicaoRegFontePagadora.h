#pragma once
// One typed income source of the taxpayer's store: its kind (legal entity, individual,
// individual or abroad, income received cumulatively, exempt pension), whose income it is and
// its amounts. Saving writes the whole store at once.

#include <controls/telas/TfrmMOForm.h>

#include <simulation/fontes/TRegistroFontePagadora.h>

#include <QHash>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TMOFlatButton;

namespace simulacao {
class TFontesPagadoras;
class TSimulacaoAnaliseCaixa;
}   // namespace simulacao

class TfrmEdicaoRegFontePagadora : public TfrmMOForm
{
    Q_OBJECT
public:
    // `indice`: the store record to change, -1 to insert one.
    TfrmEdicaoRegFontePagadora(simulacao::TFontesPagadoras& fontes,
                               const simulacao::TSimulacaoAnaliseCaixa& simulacao, int indice,
                               QWidget* parent = nullptr);

    // The record saved (its position in the store), -1 while none was.
    int Salvo() const { return FSalvo; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class ETipoCampo
    {
        Texto,
        CpfCnpj,
        CpfCnpjSemPontos,   // also removes the punctuation on leaving
        Cpf,
        Nit,
        Dinheiro,
        Meses,
        Exibicao
    };
    struct TCampo
    {
        int Pagina;
        const char* Nome;
        const char* Legenda;
        ETipoCampo Tipo;
        int Maximo;
        Valor simulacao::TRegistroFontePagadora::*Dinheiro = nullptr;
    };
    static const std::vector<TCampo>& Campos();

    QLineEdit* Caixa(const char* nome) const;
    QString Texto(const char* nome) const;
    Valor Quantia(const char* nome) const;
    void Carregar(const simulacao::TRegFontePagadora& r);
    void TipoEscolhido(int tipo);
    void SairCampo(const TCampo& campo, QLineEdit* caixa);
    void btnSalvarClick();
    bool Gravar(int tipo);

    simulacao::TFontesPagadoras& FFontes;
    const simulacao::TSimulacaoAnaliseCaixa& FSimulacao;
    int FIndice;
    int FSalvo = -1;
    QString sOperacao;

    QComboBox* cmbTipoRendimento = nullptr;
    QStackedWidget* FPaginas = nullptr;
    QHash<QString, QLineEdit*> FCaixas;
    QHash<int, QRadioButton*> FTitular;
    QHash<int, QRadioButton*> FDependente;
    QHash<int, QComboBox*> FDependentes;
    QRadioButton* rdbAjusteAnual = nullptr;
    QRadioButton* rdbExclusiva = nullptr;
    QComboBox* cmbRRA_MesRecebimento = nullptr;
    QList<QWidget*> FSoExclusiva;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
};
