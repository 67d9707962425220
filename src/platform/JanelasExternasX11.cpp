// Other programs' windows through an X11 display: the window list of the window manager (or the
// root window's children when none runs), their titles, raising and focusing one, and keys
// typed through the XTest extension, as a user's keyboard would type them.

#include "JanelasExternas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <thread>
#include <vector>

// X11 headers last: their macros (None, Bool, Status...) must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

int IgnorarErroX(Display*, XErrorEvent*)
{
    return 0;
}

// A window that went away between two calls raises a protocol error; the default handler would
// end the program, so every call runs with errors ignored and flushed before the handler returns.
class TSemErrosX
{
public:
    explicit TSemErrosX(Display* tela) : FTela(tela), FAnterior(XSetErrorHandler(IgnorarErroX)) {}
    ~TSemErrosX()
    {
        XSync(FTela, False);
        XSetErrorHandler(FAnterior);
    }
    TSemErrosX(const TSemErrosX&) = delete;
    TSemErrosX& operator=(const TSemErrosX&) = delete;

private:
    Display* FTela;
    XErrorHandler FAnterior;
};

class TJanelasX11 final : public IJanelasExternas
{
public:
    explicit TJanelasX11(Display* tela) : FTela(tela), FRaiz(DefaultRootWindow(tela)) {}
    ~TJanelasX11() override
    {
        RestaurarTeclasEmprestadas();
        XCloseDisplay(FTela);
    }

    bool Disponivel() const override { return true; }

    QStringList Titulos() const override
    {
        TSemErrosX guarda(FTela);
        QStringList titulos;
        for (const Window w : Janelas()) {
            if (!Visivel(w))
                continue;
            const QString t = Titulo(w);
            if (!t.isEmpty())
                titulos.append(t);
        }
        return titulos;
    }

    Janela Procurar(const QString& titulo) const override
    {
        if (titulo.isEmpty())
            return 0;
        TSemErrosX guarda(FTela);
        for (const Window w : Janelas())
            if (Visivel(w) && Titulo(w) == titulo)
                return Janela(w);
        return 0;
    }

    void Minimizar(Janela janela) override
    {
        if (janela == 0)
            return;
        TSemErrosX guarda(FTela);
        XIconifyWindow(FTela, Window(janela), DefaultScreen(FTela));
    }

    void MostrarMaximizada(Janela janela) override
    {
        if (janela == 0)
            return;
        const Window w = Window(janela);
        TSemErrosX guarda(FTela);
        const bool gerenciador = TemGerenciador();
        XMapRaised(FTela, w);
        if (gerenciador) {
            MensagemAoGerenciador(w, "_NET_WM_STATE", 1 /* add */,
                                  Atomo("_NET_WM_STATE_MAXIMIZED_VERT"),
                                  Atomo("_NET_WM_STATE_MAXIMIZED_HORZ"));
            MensagemAoGerenciador(w, "_NET_ACTIVE_WINDOW", 2 /* from a pager: honoured */,
                                  CurrentTime, 0);
        } else {
            const int s = DefaultScreen(FTela);
            XMoveResizeWindow(FTela, w, 0, 0, unsigned(DisplayWidth(FTela, s)),
                              unsigned(DisplayHeight(FTela, s)));
        }
        XSync(FTela, False);
        // Focus only goes to a window that is on the screen.
        for (int i = 0; i < 50 && !Mapeada(w); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        XRaiseWindow(FTela, w);
        XSetInputFocus(FTela, w, RevertToParent, CurrentTime);
        XSync(FTela, False);
    }

    bool EmPrimeiroPlano(Janela janela) const override
    {
        if (janela == 0)
            return false;
        TSemErrosX guarda(FTela);
        const Window w = Window(janela);
        if (TemGerenciador()) {
            const std::vector<Window> ativa = JanelasDaPropriedade(FRaiz, "_NET_ACTIVE_WINDOW");
            if (!ativa.empty() && ativa.front() != 0)
                return ativa.front() == w;
        }
        Window foco = 0;
        int reversao = 0;
        XGetInputFocus(FTela, &foco, &reversao);
        // The focus may sit on a child of the window (its text box, its frame's client).
        for (Window atual = foco; atual != 0 && atual != PointerRoot && atual != FRaiz;) {
            if (atual == w)
                return true;
            Window raiz = 0, pai = 0, *filhos = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(FTela, atual, &raiz, &pai, &filhos, &n))
                break;
            if (filhos)
                XFree(filhos);
            atual = pai;
        }
        return false;
    }

    bool CtrlTecla(QChar tecla) override
    {
        const KeySym simbolo = SimboloDe(char32_t(tecla.toLower().unicode()));
        return Digitar(simbolo, true);
    }

    bool Caractere(Janela, char32_t codigo) override
    {
        // The keyboard goes to the window in front; the caller checks that it is this one.
        return Digitar(SimboloDe(codigo), false);
    }

    bool Enter(Janela) override { return Digitar(XK_Return, false); }

private:
    Atom Atomo(const char* nome) const { return XInternAtom(FTela, nome, False); }

    std::vector<Window> JanelasDaPropriedade(Window w, const char* nome) const
    {
        std::vector<Window> lista;
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        if (XGetWindowProperty(FTela, w, Atomo(nome), 0, 65536, False, XA_WINDOW, &tipo, &formato,
                               &n, &resto, &dados)
                == Success
            && dados) {
            if (tipo == XA_WINDOW && formato == 32) {
                const auto* janelas = reinterpret_cast<const unsigned long*>(dados);
                lista.assign(janelas, janelas + n);
            }
            XFree(dados);
        }
        return lista;
    }

    bool TemGerenciador() const
    {
        return !JanelasDaPropriedade(FRaiz, "_NET_SUPPORTING_WM_CHECK").empty();
    }

    // The programs' top-level windows: the manager's list, else the root window's children.
    std::vector<Window> Janelas() const
    {
        std::vector<Window> lista = JanelasDaPropriedade(FRaiz, "_NET_CLIENT_LIST");
        if (!lista.empty())
            return lista;
        Window raiz = 0, pai = 0, *filhos = nullptr;
        unsigned int n = 0;
        if (XQueryTree(FTela, FRaiz, &raiz, &pai, &filhos, &n) && filhos) {
            lista.assign(filhos, filhos + n);
            XFree(filhos);
        }
        return lista;
    }

    QString Titulo(Window w) const
    {
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        QString titulo;
        if (XGetWindowProperty(FTela, w, Atomo("_NET_WM_NAME"), 0, 4096, False,
                               Atomo("UTF8_STRING"), &tipo, &formato, &n, &resto, &dados)
                == Success
            && dados) {
            if (formato == 8 && n > 0)
                titulo = QString::fromUtf8(reinterpret_cast<const char*>(dados), int(n));
            XFree(dados);
        }
        if (!titulo.isEmpty())
            return titulo;
        char* nome = nullptr;
        if (XFetchName(FTela, w, &nome) && nome) {
            titulo = QString::fromLatin1(nome);
            XFree(nome);
        }
        return titulo;
    }

    bool Mapeada(Window w) const
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(FTela, w, &a) && a.map_state == IsViewable;
    }

    // Shown, or minimised by the window manager (a minimised window still counts, as the
    // other system's list keeps it).
    bool Visivel(Window w) const
    {
        if (Mapeada(w))
            return true;
        const Atom estado = Atomo("WM_STATE");
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* dados = nullptr;
        bool iconica = false;
        if (XGetWindowProperty(FTela, w, estado, 0, 2, False, estado, &tipo, &formato, &n, &resto,
                               &dados)
                == Success
            && dados) {
            iconica = formato == 32 && n >= 1
                      && reinterpret_cast<const unsigned long*>(dados)[0] == IconicState;
            XFree(dados);
        }
        return iconica;
    }

    void MensagemAoGerenciador(Window w, const char* tipo, long a0, long a1, long a2)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = Atomo(tipo);
        e.xclient.format = 32;
        e.xclient.data.l[0] = a0;
        e.xclient.data.l[1] = a1;
        e.xclient.data.l[2] = a2;
        XSendEvent(FTela, FRaiz, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }

    static KeySym SimboloDe(char32_t codigo)
    {
        switch (codigo) {
        case U'\n':
        case U'\r': return XK_Return;
        case U'\t': return XK_Tab;
        case U'\b': return XK_BackSpace;
        default: break;
        }
        // Latin-1 characters are their own key symbols; every other one has a Unicode symbol.
        if ((codigo >= 0x20 && codigo <= 0x7E) || (codigo >= 0xA0 && codigo <= 0xFF))
            return KeySym(codigo);
        return KeySym(0x01000000 | codigo);
    }

    // The key and level (0 plain, 1 with Shift) that type `simbolo`; a spare key is lent the
    // symbol when the keyboard has none (an accented letter on an English layout).
    bool Localizar(KeySym simbolo, KeyCode& tecla, bool& shift)
    {
        int minimo = 0, maximo = 0;
        XDisplayKeycodes(FTela, &minimo, &maximo);
        int porTecla = 0;
        KeySym* mapa = XGetKeyboardMapping(FTela, KeyCode(minimo), maximo - minimo + 1, &porTecla);
        if (!mapa)
            return false;
        bool achou = false;
        for (int k = minimo; k <= maximo && !achou; ++k)
            for (int nivel = 0; nivel < 2 && nivel < porTecla && !achou; ++nivel)
                if (mapa[(k - minimo) * porTecla + nivel] == simbolo) {
                    tecla = KeyCode(k);
                    shift = nivel == 1;
                    achou = true;
                }
        if (!achou) {
            // Keys with no symbol at all are free to lend.
            std::vector<KeyCode> livres;
            for (int k = maximo; k >= minimo; --k) {
                bool vazia = true;
                for (int i = 0; i < porTecla; ++i)
                    vazia = vazia && mapa[(k - minimo) * porTecla + i] == NoSymbol;
                if (vazia || FEmprestadas.count(KeyCode(k)))
                    livres.push_back(KeyCode(k));
            }
            if (!livres.empty()) {
                // A lent key keeps its symbol until it is needed again, so that the receiving
                // program reads the key it got with the symbol it was sent.
                const KeyCode k = livres[FProximaLivre++ % livres.size()];
                KeySym par[2] = {simbolo, simbolo};
                XChangeKeyboardMapping(FTela, k, 2, par, 1);
                XSync(FTela, False);
                FEmprestadas[k] = true;
                tecla = k;
                shift = false;
                achou = true;
            }
        }
        XFree(mapa);
        return achou;
    }

    bool Digitar(KeySym simbolo, bool ctrl)
    {
        TSemErrosX guarda(FTela);
        KeyCode tecla = 0;
        bool shift = false;
        if (simbolo == NoSymbol || !Localizar(simbolo, tecla, shift))
            return false;
        const KeyCode teclaCtrl = XKeysymToKeycode(FTela, XK_Control_L);
        const KeyCode teclaShift = XKeysymToKeycode(FTela, XK_Shift_L);
        bool ok = true;
        if (ctrl)
            ok = XTestFakeKeyEvent(FTela, teclaCtrl, True, CurrentTime) && ok;
        if (shift)
            ok = XTestFakeKeyEvent(FTela, teclaShift, True, CurrentTime) && ok;
        ok = XTestFakeKeyEvent(FTela, tecla, True, CurrentTime) && ok;
        ok = XTestFakeKeyEvent(FTela, tecla, False, CurrentTime) && ok;
        if (shift)
            ok = XTestFakeKeyEvent(FTela, teclaShift, False, CurrentTime) && ok;
        if (ctrl)
            ok = XTestFakeKeyEvent(FTela, teclaCtrl, False, CurrentTime) && ok;
        XSync(FTela, False);
        return ok;
    }

    void RestaurarTeclasEmprestadas()
    {
        for (const auto& [k, _] : FEmprestadas) {
            KeySym vazio[1] = {NoSymbol};
            XChangeKeyboardMapping(FTela, k, 1, vazio, 1);
        }
        XSync(FTela, False);
    }

    Display* FTela;
    Window FRaiz;
    std::map<KeyCode, bool> FEmprestadas;
    std::size_t FProximaLivre = 0;
};

}   // namespace

std::unique_ptr<IJanelasExternas> CriarJanelasExternasX11(const QByteArray& tela)
{
    Display* d = XOpenDisplay(tela.isEmpty() ? nullptr : tela.constData());
    if (!d)
        return CriarJanelasExternasIndisponiveis();
    int evento = 0, erro = 0, maior = 0, menor = 0;
    if (!XTestQueryExtension(d, &evento, &erro, &maior, &menor)) {
        XCloseDisplay(d);
        return CriarJanelasExternasIndisponiveis();
    }
    return std::make_unique<TJanelasX11>(d);
}
