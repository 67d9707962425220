#pragma once
// "Obter Declarações via eCAC": logs in to the e-CAC portal with the taxpayer's digital
// certificate in the embedded browser, checks that the certificate is the taxpayer's, lists the
// exercises whose declaration can be downloaded and downloads the ticked ones into the
// taxpayer's folder of e-CAC downloads; its picture button opens the DEC import.

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <functional>
#include <memory>

class INavegadorEmbutido;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TMOFlatButton;

class TfrmBaixarDeclaracoesECAC : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The downloads go under the exercise's data folder.
    explicit TfrmBaixarDeclaracoesECAC(const TExercicio& exercicio, QWidget* parent = nullptr);
    ~TfrmBaixarDeclaracoesECAC() override;

    // Told the exercise of every declaration downloaded (the usage event).
    void DefinirAoBaixar(std::function<void(const QString& exercicio)> aoBaixar);
    // The folder under which the taxpayers' e-CAC downloads go (the exercise's data folder by
    // default).
    void DefinirPastaDados(const QString& pasta) { FPastaDados = pasta; }
    // Before the import screen is shown (tests give it their stand-ins).
    void DefinirAoAbrirConversao(std::function<void(QWidget*)> f)
    {
        FAoAbrirConversao = std::move(f);
    }
    // The download wait's limit in seconds (Navegador\TempoCarga by default).
    void DefinirLimiteDownload(int segundos) { FLimiteDownload = segundos; }

    void butConectarECACClick();
    void butDownloadClick();
    void butConverterDEC_XMLClick();
    void MarcarTodos(bool marcar);
    QString PastaDownloads() const;

    QLineEdit* edCPF = nullptr;
    QLineEdit* edNome = nullptr;
    QLabel* lblStatus = nullptr;
    QGroupBox* grpDeclaracoes = nullptr;
    QTreeWidget* lvwDeclaracoes = nullptr;
    TMOFlatButton* butConectarECAC = nullptr;
    TMOFlatButton* butDownload = nullptr;
    TMOFlatButton* butConverterDEC_XML = nullptr;
    TMOFlatButton* btnFechar = nullptr;
    // The login window over the dialog while the user logs in (null otherwise).
    QDialog* JanelaLogin() const { return FJanelaLogin; }
    INavegadorEmbutido* Navegador() const { return FNavegador.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class EEspera
    {
        Achou,
        Esgotou
    };
    EEspera EsperarTexto(const QString& alvo);
    EEspera EsperarLogin();
    void Status(const QString& texto);
    bool Buscar();   // false: failure of step 12
    ResultadoSimples Baixar(const QString& link, const QString& exercicio);
    void MostrarLogin(bool mostrar);

    std::unique_ptr<INavegadorEmbutido> FNavegador;
    QDialog* FJanelaLogin = nullptr;
    std::function<void(const QString&)> FAoBaixar;
    std::function<void(QWidget*)> FAoAbrirConversao;
    QString FPastaDados;
    TExercicio FExercicio;
    int FLimiteDownload = 0;
};
