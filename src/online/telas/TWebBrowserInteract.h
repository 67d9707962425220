#pragma once
// The page automation of the screens over a browser engine: open an address and wait for it,
// fill, click and focus elements by id, Tab keys to the view, run our scripts, read the page
// back as text or HTML and capture it as a JPEG picture, with the fixed pauses that let the
// page react (500 ms after each fill, click, focus or Tab). Every wait keeps the window alive.

#include <controls/telas/NavegadorEmbutido.h>

#include <memory>

class IMotorPagina;

class TWebBrowserInteract final : public INavegadorEmbutido
{
public:
    explicit TWebBrowserInteract(std::unique_ptr<IMotorPagina> motor);
    ~TWebBrowserInteract() override;

    QWidget* Visao() override;
    void DefinirOculto(bool oculto) override;
    void DefinirURL(const QString& url) override { FURL = url; }
    QString URL() const override { return FURL; }
    QUrl EnderecoAtual() const override;

    bool OpenURL() override;
    bool WaitLoading() override;
    void WaitSeconds(int segundos) override;
    bool FillControl(const QString& id, const QString& valor) override;
    bool ClickControlID(const QString& id) override;
    bool ClickControlInputSeq(int seq) override;
    bool SetFocusID(const QString& id) override;
    bool PressTab(int quantidade) override;
    QString ReturnContent() override;
    Resultado<QString> ReturnHTML() override;
    Resultado<QString> ReturnHTML2() override;
    bool CheckPageContains(const QString& procura) override;
    bool CheckHTMLContains(const QString& procura) override;
    bool WaitUntilHTMLContains(const QString& procura) override;
    Resultado<QVariant> ExecJavaScript(TScriptConstante script,
                                       const QList<QVariant>& argumentos = {}) override;
    ResultadoSimples SaveImageToFile(const QString& arquivo) override;
    ResultadoSimples CutImageToFile(int x1, int y1, int x2, int y2,
                                    const QString& arquivo) override;
    ResultadoSimples CutImageToFile2(int x1, int y1, int x2, int y2, const QString& de,
                                     const QString& para) override;
    ResultadoSimples SalvarPdf(const QString& arquivo) override;

    void DefinirRetornoLogin(std::function<void(const QUrl&)> retorno) override;
    void DefinirPastaArquivos(const QString& pasta) override;
    void DefinirPastaDownload(const QString& pasta) override;
    void DefinirNovaJanela(bool permitir) override;
    void DefinirReceberJanela(
        std::function<void(std::unique_ptr<INavegadorEmbutido>)> receber) override;
    void DefinirAntesNavegar(std::function<bool(const QUrl&)> decidir) override;
    void DefinirErroNavegacao(std::function<void()> erro) override;
    void DefinirAoFechar(std::function<void()> aoFechar) override;
    void DefinirEscalaPausas(double escala) override { FEscala = escala; }

    // The pause of the automation: `ms` (times the scale) with the window alive. The
    // milliseconds asked since the browser was made (tests read them).
    void PausaMS(int ms);
    qint64 PausasPedidasMs() const { return FPausasMs; }

    // A text, number, boolean or null as a JSON literal; other values are null.
    static QString LiteralArgumento(const QVariant& valor);

private:
    Resultado<QVariant> Executar(const QString& funcao, const QList<QVariant>& argumentos);
    bool ExecutarLogico(const QString& funcao, const QList<QVariant>& argumentos);
    static ResultadoSimples Recortar(const QImage& imagem, int x1, int y1, int x2, int y2,
                                     const QString& arquivo);

    std::unique_ptr<IMotorPagina> FMotor;
    QString FURL;
    double FEscala = 1.0;
    qint64 FPausasMs = 0;
};
