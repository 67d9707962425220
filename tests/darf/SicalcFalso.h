/*
 * Works as a small state machine: FPagina says which page is showing, OpenURL and ExecJavaScript
 * move it, and the HTML is built from it on each call. The quick pages lead from Rapida through
 * Municipio to Receitas; opening an address with /SicalcWeb/ in it starts a second chain at Web. A
 * test sets the public choices first, lets the screen drive the object, then reads the public
 * records of what was filled, clicked and run. The DARF window is a second object of the same
 * class, passed to the function registered through DefinirReceberJanela, so that function must be
 * in place before the DARF script runs.
 */
#pragma once
// A browser that plays SICALC for the bar-coded DARF: its pages follow the screen's steps (the
// quick page with the CPF and the verification check box, the municipality, the revenue codes,
// the parameters, the eight offered due dates, the fine and interest, the answer to the
// captcha), its snapshot holds a red captcha at (285, 296) of 179 x 50, and the DARF comes in a
// new window whose page prints to a one-page PDF. The test chooses what goes wrong.

#include <controls/telas/NavegadorEmbutido.h>

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class TSicalcFalso final : public INavegadorEmbutido
{
public:
    // Web to Resposta stand in the order in which successive CriticarDados calls reach them.
    // Nenhuma is the state before an address is opened, with empty HTML.
    enum class EPagina
    {
        Nenhuma,
        Rapida,
        Municipio,
        Receitas,
        Web,
        Parametros,
        Vencimentos,
        Principal,
        Resposta,
        Darf
    };
    enum class EResposta
    {
        Imprimir,
        Continuar,
        CpfInexistente,
        Nada
    };

    // The widget is created here without a parent, so a QApplication must already exist.
    explicit TSicalcFalso(EPagina pagina = EPagina::Nenhuma) : FVisao(new QWidget), FPagina(pagina)
    {}
    // If a parent widget took the view and was destroyed first, the QPointer reads null and the
    // delete does nothing; otherwise the view goes with this object.
    ~TSicalcFalso() override { delete FVisao.data(); }

    // What the test chooses.
    EResposta Resposta = EResposta::Imprimir;
    // With Num_Princ here, the Principal page keeps its input but with an empty name, so a search
    // for the marker fails.
    QString MarcadorAusente;    // a marker the pages never show
    int FalharCriticar = 0;     // the n-th CriticarDados raises (0: none)
    int Datas = 8;              // due dates offered
    // Copied into the DARF window when that window is created; a later change does not reach it.
    bool DarfBaixada = false;   // the DARF window gets a PDF file instead of a page
    QString ErroScript = QStringLiteral("Objeto não definido");

    // What the screen did.
    QStringList Abertas;
    QMap<QString, QString> Campos;
    QStringList Cliques;
    QStringList Scripts;
    QStringList Ordem;   // the fields filled and the scripts run, in turn
    // Counts the call that was made to fail as well.
    int Criticados = 0;

    QWidget* Visao() override { return FVisao; }
    void DefinirOculto(bool) override {}
    void DefinirURL(const QString& url) override { FURL = url; }
    QString URL() const override { return FURL; }
    // Follows DefinirURL alone: moving from page to page by script leaves the address as it was.
    QUrl EnderecoAtual() const override { return QUrl(FURL); }
    bool OpenURL() override
    {
        Abertas << FURL;
        // Either address restarts its chain from the first page, wherever the browser was, which
        // is what lets a screen reconnect.
        FPagina = FURL.contains(QStringLiteral("/SicalcWeb/")) ? EPagina::Web : EPagina::Rapida;
        return true;
    }
    // Fails just for a DARF window in download mode. The PDF is written before the false is
    // returned, so a caller that then looks in the download folder finds darf.pdf there.
    bool WaitLoading() override
    {
        if (FPagina != EPagina::Darf || !DarfBaixada)
            return true;
        // A download is no page: the load does not finish; the file lands in the folder.
        if (!FPastaDownload.isEmpty())
            SalvarPdf(FPastaDownload + QStringLiteral("/darf.pdf"));
        return false;
    }
    void WaitSeconds(int) override {}
    bool FillControl(const QString& id, const QString& valor) override
    {
        // An id is accepted whether or not the current page has it, so a wrong one shows up in
        // these records and not as a false return.
        Campos[id] = valor;
        Ordem << id + u'=' + valor;
        return true;
    }
    bool ClickControlID(const QString& id) override
    {
        Cliques << id;
        return true;
    }
    bool ClickControlInputSeq(int) override { return true; }
    bool SetFocusID(const QString&) override { return true; }
    bool PressTab(int) override { return true; }
    QString ReturnContent() override
    {
        return FPagina == EPagina::Rapida ? Sem(QStringLiteral("Informe o CPF e a data"))
                                          : QString();
    }
    Resultado<QString> ReturnHTML() override { return Html(); }
    Resultado<QString> ReturnHTML2() override { return Html(); }
    bool CheckPageContains(const QString& p) override { return ReturnContent().contains(p); }
    bool CheckHTMLContains(const QString& p) override { return Html().contains(p); }
    // No waiting is needed: pages change inside OpenURL and ExecJavaScript, so a marker absent now
    // would not turn up by itself.
    bool WaitUntilHTMLContains(const QString& p) override { return Html().contains(p); }
    Resultado<QVariant> ExecJavaScript(TScriptConstante script,
                                       const QList<QVariant>& argumentos) override
    {
        const QString texto = script.Texto();
        Scripts << texto;
        Ordem << texto;
        // The order of these tests matters: a script naming both the checkbox and Continuar is
        // answered here and does not move the page.
        if (texto.contains(QStringLiteral("checkbox")))
            return QVariant(FPagina == EPagina::Rapida);
        if (texto.contains(QStringLiteral("Continuar"))) {
            // On another page the click changes nothing but still reports success, as with the
            // Continuar button that Resposta may show.
            if (FPagina == EPagina::Rapida)
                FPagina = EPagina::Municipio;
            return QVariant(true);
        }
        if (texto == QStringLiteral("SetaPagina")) {
            FPagina = EPagina::Receitas;
            return QVariant();
        }
        if (texto == QStringLiteral("CriticarDados")) {
            // The failure comes before the page moves. With FalharCriticar at 2, the first call
            // goes from Web to Parametros, the second fails and stays there, and a third would go
            // on to Vencimentos.
            if (++Criticados == FalharCriticar)
                return Resultado<QVariant>::Falha(ErroScript);
            switch (FPagina) {
            case EPagina::Web: FPagina = EPagina::Parametros; break;
            case EPagina::Parametros: FPagina = EPagina::Vencimentos; break;
            case EPagina::Vencimentos: FPagina = EPagina::Principal; break;
            case EPagina::Principal: FPagina = EPagina::Resposta; break;
            default: break;
            }
            return QVariant();
        }
        if (texto == QStringLiteral("DadosContribuinteJSDarf")) {
            ArgumentoDarf = argumentos.value(0).toString();
            // A copy: the screen stops receiving while it runs.
            if (const auto receber = FReceber) {
                // The receiver becomes the owner of the new window. Without a receiver no window
                // is created, though the argument is still recorded.
                auto janela = std::make_unique<TSicalcFalso>(EPagina::Darf);
                janela->DarfBaixada = DarfBaixada;
                receber(std::move(janela));
            }
            return QVariant();
        }
        return QVariant();
    }
    ResultadoSimples SaveImageToFile(const QString& arquivo) override
    {
        QImage foto(768, 1024, QImage::Format_RGB32);
        foto.fill(Qt::white);
        QPainter p(&foto);
        p.fillRect(QRect(285, 296, 179, 50), QColor(255, 0, 0));
        // Painting has to end before the image is saved.
        p.end();
        if (!foto.save(arquivo, "JPG"))
            return ResultadoSimples::Falha(QStringLiteral("foto não gravada"));
        return {};
    }
    ResultadoSimples CutImageToFile(int, int, int, int, const QString&) override { return {}; }
    ResultadoSimples CutImageToFile2(int x1, int y1, int x2, int y2, const QString& de,
                                     const QString& para) override
    {
        const QImage foto(de);
        // The second corner is exclusive: (285, 296) to (464, 346) gives 179 x 50. Reversed
        // corners give an empty rectangle and fail, as does a missing photo, which loads as a null
        // image.
        const QRect r(x1, y1, x2 - x1, y2 - y1);
        if (foto.isNull() || r.isEmpty() || !foto.rect().contains(r))
            return ResultadoSimples::Falha(QStringLiteral("Out of system resources"));
        if (!foto.copy(r).save(para, "JPG"))
            return ResultadoSimples::Falha(QStringLiteral("recorte não gravado"));
        return {};
    }
    ResultadoSimples SalvarPdf(const QString& arquivo) override
    {
        QPdfWriter pdf(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Declared after the writer so that it is destroyed first, which finishes the drawing
        // while the writer still exists.
        QPainter p(&pdf);
        p.drawText(QPoint(200, 200), QStringLiteral("DARF"));
        return {};
    }
    void DefinirRetornoLogin(std::function<void(const QUrl&)>) override {}
    void DefinirPastaArquivos(const QString&) override {}
    void DefinirPastaDownload(const QString& pasta) override { FPastaDownload = pasta; }
    void DefinirNovaJanela(bool) override {}
    void
    DefinirReceberJanela(std::function<void(std::unique_ptr<INavegadorEmbutido>)> receber) override
    {
        // An empty function ends the reception, and Recebendo then answers false.
        FReceber = std::move(receber);
    }
    void DefinirAntesNavegar(std::function<bool(const QUrl&)>) override {}
    void DefinirErroNavegacao(std::function<void()>) override {}
    void DefinirEscalaPausas(double) override {}

    bool Recebendo() const { return bool(FReceber); }
    QString ArgumentoDarf;

private:
    // The page's text without the marker the test took away.
    QString Sem(const QString& texto) const
    {
        return MarcadorAusente.isEmpty() ? texto : QString(texto).remove(MarcadorAusente);
    }
    QString Html() const
    {
        switch (FPagina) {
        case EPagina::Nenhuma: return {};
        case EPagina::Rapida:
            return Sem(QStringLiteral("<p>CPF</p><div id=\"checkbox\"></div>"
                                      "<input type=\"button\" value=\"Continuar\">"));
        case EPagina::Municipio:
            return Sem(QStringLiteral("<script>document.frmMunic.municipio.focus()</script>"));
        case EPagina::Receitas:
        // Receitas and Web look the same; what differs is that CriticarDados moves on from Web and
        // not from Receitas.
        case EPagina::Web: return Sem(QStringLiteral("<script>var CodigoDasReceitas;</script>"));
        case EPagina::Parametros:
            return Sem(QStringLiteral("<span>DescPerApur</span><input name=\"PA\" "
                                      "placeholder=\"AAAA\">"));
        case EPagina::Vencimentos: {
            QString html = QStringLiteral("<input name=\"CD_TIPO_DATA_VENCIMENTO\">"
                                          "<select name=\"mVcto\">");
            // k = 1 gives 11/05/2025 and k = 8 gives 18/12/2025; beyond 8 the month would pass 12.
            for (int k = 1; k <= Datas; ++k)
                html += QStringLiteral("<option value='%1/%2/2025'>%1/%2/2025</option>")
                            .arg(QString::number(10 + k),
                                 QString::number(4 + k).rightJustified(2, u'0'));
            // Takes off the nine characters of the last closing option tag and puts them back,
            // which counts on at least one date.
            return Sem(html.chopped(9) + QStringLiteral("</option></select>"));
        }
        case EPagina::Principal:
            return Sem(QStringLiteral(
                "<input name=\"Num_Princ\"><input name=\"VA_MULTA_MORA_ATUALIZADO\" "
                "value=\"2,00\"><input name=\"VA_JUROS_MORA_IMPOSTO_ATUALIZADO\" "
                "value=\"10,00\">"));
        case EPagina::Resposta:
            switch (Resposta) {
            case EResposta::Imprimir:
                return Sem(QStringLiteral("<input type=\"button\" value=\"Imprimir\">"));
            case EResposta::Continuar:
                return QStringLiteral("<input type=\"button\" value=\"Continuar\">");
            case EResposta::CpfInexistente:
                return QStringLiteral("<p>CPF n&atilde;o existe na base</p>");
            case EResposta::Nada: return QStringLiteral("<p>erro</p>");
            }
            return {};
        case EPagina::Darf: return QStringLiteral("<p>DARF</p>");
        }
        return {};
    }

    QPointer<QWidget> FVisao;
    EPagina FPagina;
    QString FURL;
    QString FPastaDownload;
    std::function<void(std::unique_ptr<INavegadorEmbutido>)> FReceber;
};
