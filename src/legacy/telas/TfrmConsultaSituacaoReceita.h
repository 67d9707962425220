#pragma once
// "Situação da Declaração na RFB": the tax authority's refund and declaration status query page
// in the embedded browser, with the taxpayer's CPF and birth date already typed in; the user
// finishes the query on the page.

#include <controls/telas/TfrmMOFormBase.h>

#include <memory>

class INavegadorEmbutido;
class TMOFlatButton;

class TfrmConsultaSituacaoReceita : public TfrmMOFormBase
{
    Q_OBJECT
public:
    static const QString CAMINHO_PAGINA;

    explicit TfrmConsultaSituacaoReceita(QWidget* parent = nullptr);
    ~TfrmConsultaSituacaoReceita() override;

    QString FCPF;
    QString FDataNasc;

    void btnPreencherDadosClick();
    TMOFlatButton* btnPreencherDados = nullptr;
    INavegadorEmbutido* Navegador() const { return FNavegador.get(); }

    // From the status screen's row: nothing when the CPF is empty or not all digits; otherwise
    // the wait window, then this form, modally.
    static void Abrir(QWidget* pai, const QString& cpf, const QString& dataNascimento);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<INavegadorEmbutido> FNavegador;
    bool FPreenchido = false;
};
