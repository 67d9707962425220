#pragma once
// The one-time code that recovers access to an e-mail account of the set-up wizard: kept in
// memory only, used once, spent after five wrong tries.

#include <QString>

class TCodigoRecuperacao
{
public:
    static constexpr int TAMANHO = 10;
    static constexpr int TENTATIVAS = 5;

    // A new code of letters and digits from the system's random source (the old one is gone).
    QString Gerar();
    // True, once, for the code; a wrong text counts as a try.
    bool Conferir(const QString& texto);
    bool Ativo() const { return !FCodigo.isEmpty(); }

private:
    QString FCodigo;
    int FErros = 0;
};
