#pragma once
// Whether this machine reaches the internet, asked at three levels from the cheapest: what the
// system reports, an echo to a public address, a GET of a public page.

#include <QString>

// Machine settings: key "SOFTWARE\Tarvel\TvFiscor\Conectividade", values "EnderecoPing" (the
// address the echo goes to) and "PaginaTeste" (the page read by the last level).
QString ChaveConectividade();
QString EnderecoPing();
QString PaginaTeste();

// The levels, in the order they are tried.
class ITestesConectividade
{
public:
    virtual ~ITestesConectividade() = default;
    virtual bool Nivel1() = 0;
    virtual bool Nivel2() = 0;
    virtual bool Nivel3() = 0;
};

// The system reports the internet as reachable (no reachability backend: no).
bool TesteNivel1();
// The system's ping gets one echo from `endereco` within 1000 ms (no ping program: no).
bool TesteNivel2();
bool TesteNivel2(const QString& endereco);
// A GET of `pagina`, following redirects, answers 200 within `limiteMs` (5 s by default).
bool TesteNivel3();
bool TesteNivel3(const QString& pagina, int limiteMs);

// True when a level succeeds, tried in order and stopping at the first success.
bool TestarAcessoInternet();
bool TestarAcessoInternet(ITestesConectividade& testes);
