/*
 * Answers the browser calls from a few fields in memory, so nothing is loaded. An address set with
 * DefinirURL takes effect at OpenURL, which either writes a download into the chosen folder or
 * makes the address the current page and drops the login. A script whose text contains loginCert
 * turns the login on, and ReturnContent then chooses its text from the current page and the login
 * state. The public fields are either answers that a test sets beforehand or records it reads
 * afterwards. InstalarEcacFalso puts this browser behind the program's factory.
 */
#pragma once
// A stand-in of the e-CAC portal behind the embedded browser's interface: the login page, the
// certificate form's submission, the logged-in page with the certificate holder's CPF, the IRPF
// statement page and the download links, each answering as the test sets.

#include <controls/telas/NavegadorEmbutido.h>
#include <platform/TServicosPrograma.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class TNavegadorEcacFalso final : public INavegadorEmbutido
{
public:
    // The widget is a child of pai, so Qt may delete it before this object goes. The QPointer then
    // reads null and the destructor's delete does nothing, which avoids a double delete.
    explicit TNavegadorEcacFalso(QWidget* pai) : FVisao(new QWidget(pai)) {}
    ~TNavegadorEcacFalso() override { delete FVisao.data(); }

    QWidget* Visao() override { return FVisao; }
    void DefinirOculto(bool) override {}
    void DefinirURL(const QString& url) override { FURL = url; }
    QString URL() const override { return FURL; }
    // Gives the page last opened, not the address last set: the two differ between DefinirURL and
    // OpenURL, and after a download.
    QUrl EnderecoAtual() const override { return QUrl(FPagina); }
    bool OpenURL() override
    {
        Abertas << FURL;
        // A download leaves the current page, the login and the fields as they were. It also
        // returns true when no name is set for the exercise or no folder was chosen; then no file
        // appears.
        if (FURL.contains(QStringLiteral("decweb.asp"))) {
            // The last four characters of the address are the key into Downloads, so an address
            // ending in 2019 takes the name stored under "2019".
            const QString nome = Downloads.value(FURL.right(4));
            if (!nome.isEmpty() && !FPastaDownload.isEmpty()) {
                QString salvo = nome;
                salvo.replace(u'\\', u'/');
                // Keeps the part after the last slash and turns spaces into underscores: "C:\x\a
                // b.DEC" is saved as "a_b.DEC". Without a slash lastIndexOf gives -1, and -1 + 1 =
                // 0 keeps the whole name.
                salvo = salvo.mid(salvo.lastIndexOf(u'/') + 1).replace(u' ', u'_');
                QFile f(QDir(FPastaDownload).filePath(salvo));
                if (f.open(QIODevice::WriteOnly))
                    f.write("IRPF    " + FURL.right(4).toLatin1() + "...\r\n");
            }
            return true;
        }
        FPagina = FURL;
        FLogado = false;
        Campos.clear();   // a new page
        return true;
    }
    bool WaitLoading() override { return CarregaOk; }
    void WaitSeconds(int s) override
    {
        // No time passes. The seconds are added before the hook runs, so AoEsperar already sees
        // the new total.
        Segundos += s;
        if (AoEsperar)
            AoEsperar();
    }
    bool FillControl(const QString& id, const QString& valor) override
    {
        Campos[id] = valor;
        FocoDepois = id;
        return true;
    }
    bool ClickControlID(const QString&) override { return true; }
    bool ClickControlInputSeq(int) override { return true; }
    bool SetFocusID(const QString&) override { return true; }
    bool PressTab(int n) override
    {
        Tabs += n;
        return true;
    }
    QString ReturnContent() override
    {
        // The statement page is tested first and answers whatever the login state. With
        // RespondeLogin false the login text stays even after the login script has run.
        if (FPagina.contains(QStringLiteral("IRPF_EXTRATO")))
            return QStringLiteral("Extrato\nDeclarações do Imposto de Renda\n");
        if (FLogado && RespondeLogin)
            return QStringLiteral("Grupo: Pessoa Física\nLista de Serviços\nTitular: ")
                   + CpfCertificado + u'\n';
        return QStringLiteral("Entrar com certificado digital");
    }
    Resultado<QString> ReturnHTML() override { return ReturnHTML2(); }
    Resultado<QString> ReturnHTML2() override { return Extrato; }
    bool CheckPageContains(const QString& p) override { return ReturnContent().contains(p); }
    bool CheckHTMLContains(const QString& p) override { return Extrato.contains(p); }
    bool WaitUntilHTMLContains(const QString& p) override { return Extrato.contains(p); }
    Resultado<QVariant> ExecJavaScript(TScriptConstante script, const QList<QVariant>&) override
    {
        Scripts << script.Texto();
        if (script.Texto().contains(QStringLiteral("loginCert")))
            FLogado = true;
        return QVariant();
    }
    ResultadoSimples SaveImageToFile(const QString&) override { return {}; }
    ResultadoSimples CutImageToFile(int, int, int, int, const QString&) override { return {}; }
    ResultadoSimples CutImageToFile2(int, int, int, int, const QString&, const QString&) override
    {
        return {};
    }
    ResultadoSimples SalvarPdf(const QString&) override { return {}; }
    void DefinirRetornoLogin(std::function<void(const QUrl&)>) override {}
    void DefinirPastaArquivos(const QString&) override {}
    void DefinirPastaDownload(const QString& pasta) override { FPastaDownload = pasta; }
    void DefinirNovaJanela(bool) override {}
    void DefinirAntesNavegar(std::function<bool(const QUrl&)>) override {}
    void DefinirErroNavegacao(std::function<void()>) override {}
    void DefinirEscalaPausas(double) override {}

    bool CarregaOk = true;
    QMap<QString, QString> Campos;   // what the page's fields hold
    QString FocoDepois;
    int Tabs = 0;
    QString CpfCertificado = QStringLiteral("111.444.777-35");
    bool RespondeLogin = true;
    QString Extrato;
    QMap<QString, QString> Downloads;   // exercise -> name the server gives ("" : a page)
    QStringList Abertas;
    QStringList Scripts;
    int Segundos = 0;
    std::function<void()> AoEsperar;

private:
    QPointer<QWidget> FVisao;
    QString FURL;
    QString FPagina;
    QString FPastaDownload;
    bool FLogado = false;
};

inline void InstalarEcacFalso(TServicosPrograma& servicos,
                              std::function<void(TNavegadorEcacFalso&)> preparar,
                              TNavegadorEcacFalso** ultimo)
{
    servicos.Instalar(std::make_shared<TFabricaNavegador>(TFabricaNavegador{
        [preparar, ultimo](QWidget* pai, ESessaoNavegador) -> std::unique_ptr<INavegadorEmbutido> {
            // preparar runs on each new browser before the caller receives it, so its settings
            // hold from the first call.
            auto n = std::make_unique<TNavegadorEcacFalso>(pai);
            if (preparar)
                preparar(*n);
            // Only an observer: the caller owns the browser, so this pointer is good no longer
            // than the caller keeps it. The variable behind ultimo must outlive the installed
            // factory, which writes to it at every creation.
            if (ultimo)
                *ultimo = n.get();
            return n;
        }}));
}
