#pragma once
// "Darf Cód. Barras": a DARF with bar code for one quota of one taxpayer from the tax
// authority's SICALC, driven in a hidden embedded browser. The screen brings SICALC to its
// parameter page, types the chosen quota, shows its updated fine and interest, cuts the captcha
// out of the page's snapshot for the user to type, and shows the DARF that SICALC opens in a
// window of its own, saved as a PDF in the taxpayer's folder.

#include "../TAreaCaptcha.h"
#include "../TDarf.h"
#include "TfrmDarfCalibrarCaptcha.h"

#include <common/Valor.h>
#include <controls/telas/NavegadorEmbutido.h>
#include <controls/telas/TfrmMOForm.h>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TMOFlatButton;

class TfrmDarfCodBarras : public TfrmMOForm
{
    Q_OBJECT
public:
    // The taxpayer of the DARF centre's row: CPF (11 digits), name and revenue code.
    TfrmDarfCodBarras(const TExercicio& exercicio, const QString& cpf, const QString& nome,
                      const QString& codReceita, QWidget* pai = nullptr);
    ~TfrmDarfCodBarras() override;

    // SICALC's two pages from the machine settings (empty when an address is stored empty).
    static QString EnderecoRapido();   // empty when not configured
    static QString EnderecoWeb();

    void ConectaSicalcGeraCaptcha();
    // The row clicked (-1: the header row).
    void grdQuotasClickCell(int linha);
    void butGerarDarfClick();
    void butNovoCaptchaClick();
    void butOKClick();
    void butCalibrarCaptchaClick();
    void AtivarBotoes(bool ativar);

    // The window SICALC opens while the DARF is generated.
    void WebBrowser1NewWindow2(std::unique_ptr<INavegadorEmbutido> janela);

    int QuotaImpressa() const { return iQuotaImpressa; }
    const QStringList& DatasVenc() const { return sDatasVenc; }
    TAreaCaptcha& Area() { return FArea; }
    INavegadorEmbutido* Navegador() const { return WB.get(); }
    QString Status() const;

signals:
    // Once, when SICALC gave its first answer to the connection (connected, no answer, an
    // error question) or the screen closed before: the caller's waiting notice may go.
    void SicalcRespondeu();

public:
    // The DARF window last opened, and the calibration screen open now.
    QWidget* JanelaDarf() const { return FJanelaDarf; }
    TfrmDarfCalibrarCaptcha* Calibracao() const { return FCalibracao; }

    QLineEdit* edCpf = nullptr;
    QLineEdit* edNome = nullptr;
    QLineEdit* edtCodReceita = nullptr;
    QLineEdit* edPeriodoApuracao = nullptr;
    QLineEdit* edQuantQuotas = nullptr;
    QLineEdit* edImpostoPagar = nullptr;
    QLineEdit* edCaptcha = nullptr;
    QTableWidget* grdQuotas = nullptr;
    QLabel* lblStatus = nullptr;
    QGroupBox* grbxCaptcha = nullptr;
    QLabel* imgCaptcha = nullptr;
    TMOFlatButton* butOK = nullptr;
    TMOFlatButton* butNovoCaptcha = nullptr;
    TMOFlatButton* butCalibrarCaptcha = nullptr;
    TMOFlatButton* butGerarDarf = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    enum class EPagina
    {
        Texto,
        Html
    };
    // Up to ten reads of the page, a second apart, until one holds the marker.
    bool EsperarMarcador(const QString& marcador, EPagina onde, bool pausaDepois);
    QString Html();
    // Runs one of our scripts; a failure is raised to the handler as its error text.
    bool Executar(TScriptConstante script, const QList<QVariant>& argumentos = {});
    // The retry question of a failure: Yes connects again, No closes the screen.
    void PerguntarNovamente(const QString& mensagem);
    // Snapshot and cut of the captcha; false when the fallback rectangle was taken.
    bool RecortarCaptcha();
    void MostrarCaptcha();
    void DefinirStatus(const QString& texto);
    void Carregar();
    void AbrirCalibracao();
    void Cursor(bool ocupado);
    void Respondeu();

    QString FErro;
    QString FPasso;
    bool FMostrada = false;
    bool FFechando = false;
    bool FOcupado = false;
    bool FRespondeu = false;

    TDarf FDarf;
    TAreaCaptcha FArea;
    QString sCPF;
    Valor dImp;
    int iQuotas = 0;
    QString sPeriodoApuracao;
    QString sCodigoReceita;
    QString FNascimento;
    QString FMunicipio;
    QString FUF;
    std::unique_ptr<INavegadorEmbutido> WB;
    int iQuotaImpressa = 1;
    QStringList sDatasVenc;
    QPointer<QWidget> FJanelaDarf;
    QPointer<TfrmDarfCalibrarCaptcha> FCalibracao;
};
