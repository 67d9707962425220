// Other programs' windows through the Windows user interface functions.

#include "JanelasExternas.h"

#include <windows.h>

namespace {

// Drives other programs' windows through Win32 calls, a `Janela` being the HWND cast to an
// integer, with 0 for none. `Titulos` hands its list to this callback through EnumWindows. Ctrl
// combinations enter the system's input stream and reach whichever window has the focus, whereas
// characters and Enter are messages addressed to the given window.
BOOL CALLBACK JuntarTitulo(HWND janela, LPARAM lista)
{
    if (!IsWindowVisible(janela))
        return TRUE;
    wchar_t texto[512];
    const int n = GetWindowTextW(janela, texto, 512);
    if (n > 0)
        reinterpret_cast<QStringList*>(lista)->append(QString::fromWCharArray(texto, n));
    return TRUE;
}

bool EnviarTeclas(const INPUT* entradas, UINT quantidade)
{
    return SendInput(quantidade, const_cast<INPUT*>(entradas), sizeof(INPUT)) == quantidade;
}

class TJanelasWindows final : public IJanelasExternas
{
public:
    bool Disponivel() const override { return true; }
    QStringList Titulos() const override
    {
        QStringList titulos;
        EnumWindows(JuntarTitulo, reinterpret_cast<LPARAM>(&titulos));
        return titulos;
    }
    Janela Procurar(const QString& titulo) const override
    {
        if (titulo.isEmpty())
            return 0;
        return reinterpret_cast<Janela>(
            FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(titulo.utf16())));
    }
    void Minimizar(Janela janela) override
    {
        ShowWindow(reinterpret_cast<HWND>(janela), SW_MINIMIZE);
    }
    void MostrarMaximizada(Janela janela) override
    {
        ShowWindow(reinterpret_cast<HWND>(janela), SW_SHOWMAXIMIZED);
        SetForegroundWindow(reinterpret_cast<HWND>(janela));
    }
    bool EmPrimeiroPlano(Janela janela) const override
    {
        return janela != 0 && GetForegroundWindow() == reinterpret_cast<HWND>(janela);
    }
    bool CtrlTecla(QChar tecla) override
    {
        // The virtual-key codes of letters and digits equal their uppercase ASCII codes, so "v"
        // becomes 0x56.
        const WORD vk = WORD(tecla.toUpper().unicode());
        INPUT e[4] = {};
        for (INPUT& i : e)
            i.type = INPUT_KEYBOARD;
        // The key goes down and up while Ctrl is held. Sending all four events in one call keeps
        // the user's own typing from falling between them.
        e[0].ki.wVk = VK_CONTROL;
        e[1].ki.wVk = vk;
        e[2].ki.wVk = vk;
        e[2].ki.dwFlags = KEYEVENTF_KEYUP;
        e[3].ki.wVk = VK_CONTROL;
        e[3].ki.dwFlags = KEYEVENTF_KEYUP;
        return EnviarTeclas(e, 4);
    }
    bool Caractere(Janela janela, char32_t codigo) override
    {
        const HWND h = reinterpret_cast<HWND>(janela);
        // WM_CHAR carries UTF-16 units, so a character above 0xFFFF goes as a surrogate pair:
        // U+1F600 is sent as 0xD83D, then 0xDE00.
        if (codigo > 0xFFFF) {
            const char16_t alto = char16_t(0xD800 + ((codigo - 0x10000) >> 10));
            const char16_t baixo = char16_t(0xDC00 + ((codigo - 0x10000) & 0x3FF));
            SendMessageW(h, WM_CHAR, WPARAM(alto), 0);
            SendMessageW(h, WM_CHAR, WPARAM(baixo), 0);
            return true;
        }
        SendMessageW(h, WM_CHAR, WPARAM(codigo), 0);
        return true;
    }
    bool Enter(Janela janela) override
    {
        const HWND h = reinterpret_cast<HWND>(janela);
        // True means that both messages were queued, not that the window has handled them.
        return PostMessageW(h, WM_KEYDOWN, VK_RETURN, 0)
               && PostMessageW(h, WM_KEYUP, VK_RETURN, 0);
    }
};

}   // namespace

std::unique_ptr<IJanelasExternas> CriarJanelasExternasSistema()
{
    return std::make_unique<TJanelasWindows>();
}
