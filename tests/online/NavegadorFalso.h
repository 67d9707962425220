/*
 * Takes the place of the embedded browser behind INavegadorEmbutido, with a plain QWidget as its
 * view and no engine or network. InstalarNavegadorFalso puts a factory in the program's services,
 * so a screen that asks for a browser gets one of these and the test reaches it through `ultimo`.
 * The screen's setters store its callbacks in public fields, and nothing here calls them: the test
 * does, when it wants the event to happen. Actions answer success at once, while page texts come
 * back empty and searches find nothing.
 */
#pragma once
// A browser for screen tests that need no real page: it records the address opened and every
// script run with its arguments, keeps the rules the screen set, and lets the test play the
// engine's part (a login return, a navigation, a failed load).

#include <controls/telas/NavegadorEmbutido.h>
#include <platform/TServicosPrograma.h>

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class TNavegadorFalso final : public INavegadorEmbutido
{
public:
    explicit TNavegadorFalso(QWidget* pai) : FVisao(new QWidget(pai)) {}
    // `pai` owns the view too and may delete it first; the QPointer is then null and this delete
    // does nothing. In the other order, deleting the child takes it off its parent, so it is not
    // deleted twice.
    ~TNavegadorFalso() override { delete FVisao.data(); }

    QWidget* Visao() override { return FVisao; }
    void DefinirOculto(bool) override {}
    void DefinirURL(const QString& url) override { FURL = url; }
    QString URL() const override { return FURL; }
    // Follows OpenURL, not DefinirURL: after a new address is set but not opened, this still gives
    // the one opened before, or an empty QUrl.
    QUrl EnderecoAtual() const override { return QUrl(FAberta); }
    bool OpenURL() override
    {
        FAberta = FURL;
        Abertas << FURL;
        return true;
    }
    bool WaitLoading() override { return true; }
    void WaitSeconds(int) override {}
    bool FillControl(const QString&, const QString&) override { return true; }
    bool ClickControlID(const QString&) override { return true; }
    bool ClickControlInputSeq(int) override { return true; }
    bool SetFocusID(const QString&) override { return true; }
    bool PressTab(int) override { return true; }
    QString ReturnContent() override { return {}; }
    Resultado<QString> ReturnHTML() override { return QString(); }
    Resultado<QString> ReturnHTML2() override { return QString(); }
    bool CheckPageContains(const QString&) override { return false; }
    bool CheckHTMLContains(const QString&) override { return false; }
    bool WaitUntilHTMLContains(const QString&) override { return false; }
    // Answers success with a null QVariant, so a screen that reads a script's result sees no
    // value.
    Resultado<QVariant> ExecJavaScript(TScriptConstante script,
                                       const QList<QVariant>& argumentos) override
    {
        Scripts.append({script.Texto(), argumentos});
        return QVariant();
    }
    ResultadoSimples SaveImageToFile(const QString&) override { return {}; }
    ResultadoSimples CutImageToFile(int, int, int, int, const QString&) override { return {}; }
    ResultadoSimples CutImageToFile2(int, int, int, int, const QString&, const QString&) override
    {
        return {};
    }
    ResultadoSimples SalvarPdf(const QString&) override { return {}; }
    void DefinirRetornoLogin(std::function<void(const QUrl&)> retorno) override
    {
        RetornoLogin = std::move(retorno);
    }
    void DefinirPastaArquivos(const QString& pasta) override { PastaArquivos = pasta; }
    void DefinirPastaDownload(const QString& pasta) override { PastaDownload = pasta; }
    void DefinirNovaJanela(bool) override {}
    void
    DefinirReceberJanela(std::function<void(std::unique_ptr<INavegadorEmbutido>)> receber) override
    {
        ReceberJanela = std::move(receber);
    }
    void DefinirAntesNavegar(std::function<bool(const QUrl&)> decidir) override
    {
        AntesNavegar = std::move(decidir);
    }
    void DefinirErroNavegacao(std::function<void()> erro) override
    {
        ErroNavegacao = std::move(erro);
    }
    void DefinirAoFechar(std::function<void()> aoFechar) override
    {
        AoFechar = std::move(aoFechar);
    }
    void DefinirEscalaPausas(double) override {}

    // In order and with repeats: opening the same address twice leaves two entries.
    QStringList Abertas;
    QList<QPair<QString, QList<QVariant>>> Scripts;
    // This and the other function fields are empty until the screen sets them, and calling an
    // empty std::function throws.
    std::function<void(const QUrl&)> RetornoLogin;
    std::function<bool(const QUrl&)> AntesNavegar;
    std::function<void(std::unique_ptr<INavegadorEmbutido>)> ReceberJanela;
    std::function<void()> ErroNavegacao;
    std::function<void()> AoFechar;
    QString PastaArquivos;
    QString PastaDownload;
    ESessaoNavegador Sessao = ESessaoNavegador::Usuario;

private:
    QPointer<QWidget> FVisao;
    QString FURL;
    QString FAberta;
};

// Installs a factory of fake browsers in `servicos`; `ultimo` follows the last one made.
inline void InstalarNavegadorFalso(TServicosPrograma& servicos, TNavegadorFalso** ultimo)
{
    // The factory keeps the pointer `ultimo` itself, so the variable it points to must live as
    // long as browsers can be made.
    servicos.Instalar(std::make_shared<TFabricaNavegador>(TFabricaNavegador{
        [ultimo](QWidget* pai, ESessaoNavegador sessao) -> std::unique_ptr<INavegadorEmbutido> {
            auto n = std::make_unique<TNavegadorFalso>(pai);
            n->Sessao = sessao;
            // Taken before ownership goes to the caller. The pointer owns nothing and dangles once
            // the screen destroys its browser.
            if (ultimo)
                *ultimo = n.get();
            return n;
        }}));
}
