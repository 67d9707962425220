// A stand-in for the tax program's main window on an X11 display: a window with the title it is
// given that writes every key it receives, one a line ("Ctrl+t", "Enter" or the character), to
// a file, and after every fourth Enter writes the declaration file whose path it was given, as
// the tax program does once it has taken a DEC file in.
// Usage: janela_irpf_substituta <title> <keys file> <declaration file>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Utf8(unsigned long c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 3;
    const int tela = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, tela), 10, 10, 400, 200, 1,
                                         BlackPixel(d, tela), WhitePixel(d, tela));
    XStoreName(d, w, argv[1]);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(argv[1]), int(std::strlen(argv[1])));
    XSelectInput(d, w, KeyPressMask | StructureNotifyMask);
    XMapWindow(d, w);
    XFlush(d);

    std::FILE* teclas = std::fopen(argv[2], "a");
    if (!teclas)
        return 4;
    int enters = 0;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MappingNotify) {
            XRefreshKeyboardMapping(&e.xmapping);
            continue;
        }
        if (e.type != KeyPress)
            continue;
        char texto[16];
        KeySym simbolo = NoSymbol;
        XLookupString(&e.xkey, texto, sizeof texto, &simbolo, nullptr);
        std::string linha;
        if (simbolo == XK_Control_L || simbolo == XK_Control_R || simbolo == XK_Shift_L
            || simbolo == XK_Shift_R)
            continue;
        if (simbolo == XK_Return) {
            linha = "Enter";
            ++enters;
        } else {
            unsigned long c = 0;
            if ((simbolo & 0xFF000000UL) == 0x01000000UL)
                c = simbolo & 0x00FFFFFFUL;
            else if (simbolo < 0x100)
                c = simbolo;
            if (c == 0)
                continue;
            linha = (e.xkey.state & ControlMask) ? "Ctrl+" + Utf8(c) : Utf8(c);
        }
        std::fprintf(teclas, "%s\n", linha.c_str());
        std::fflush(teclas);
        if (enters % 4 == 0) {
            if (std::FILE* xml = std::fopen(argv[3], "w")) {
                std::fputs("<IRPF/>\n", xml);
                std::fclose(xml);
            }
        }
    }
}
