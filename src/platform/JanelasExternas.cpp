// The layer's lookup and the stand-in of systems without it.

#include "JanelasExternas.h"

#include "TServicosPrograma.h"

namespace {

// Decides which window layer callers get. `JanelasExternas` asks the services object on each call
// and otherwise falls back on a single platform layer. Outside Windows that layer is the X11 one
// when it is compiled in and DISPLAY is set; failing that it is this class, which reports itself
// unavailable and answers with empty or false results.
class TJanelasIndisponiveis final : public IJanelasExternas
{
public:
    bool Disponivel() const override { return false; }
    QStringList Titulos() const override { return {}; }
    Janela Procurar(const QString&) const override { return 0; }
    void Minimizar(Janela) override {}
    void MostrarMaximizada(Janela) override {}
    bool EmPrimeiroPlano(Janela) const override { return false; }
    bool CtrlTecla(QChar) override { return false; }
    bool Caractere(Janela, char32_t) override { return false; }
    bool Enter(Janela) override { return false; }
};

}   // namespace

std::unique_ptr<IJanelasExternas> CriarJanelasExternasIndisponiveis()
{
    return std::make_unique<TJanelasIndisponiveis>();
}

#ifndef Q_OS_WIN
std::unique_ptr<IJanelasExternas> CriarJanelasExternasSistema()
{
#ifdef FISCOR_COM_X11
    // The display the user works on; without one (a service, a remote shell) nothing is driven.
    const QByteArray tela = qgetenv("DISPLAY");
    if (!tela.isEmpty())
        return CriarJanelasExternasX11(tela);
#endif
    return std::make_unique<TJanelasIndisponiveis>();
}
#endif

IJanelasExternas& JanelasExternas()
{
    if (const std::shared_ptr<IJanelasExternas> instalado =
            ServicosPrograma().Obter<IJanelasExternas>())
        return *instalado;
    // Built on the first call that finds no installed layer, then kept until the program ends.
    static const std::unique_ptr<IJanelasExternas> sistema = CriarJanelasExternasSistema();
    return *sistema;
}
