#pragma once
// Checks of states that must never happen. A failed check writes the condition with file and line
// to the log (and to the error output) and runs the way out given beside it; no build aborts
// for it. Use for broken invariants only: expected failures return a Resultado.
//
//     FISCOR_ASSERT(linha >= 0 && linha < FLinhas.size(), return QVariant());
//     FISCOR_ASSERT(janela, return);

#include <QString>
#include <QtGlobal>

namespace afirmacao {

// Writes "<arquivo>:<linha>: <condicao>" to the log; returns nothing, never throws.
void Falhou(const char* condicao, const char* arquivo, int linha);

}   // namespace afirmacao

// Where the platform's own reports go (the failed checks below): the daily log of the
// common routines, installed by them; without it, only the error output.
class IRegistroOcorrencias
{
public:
    virtual ~IRegistroOcorrencias() = default;
    virtual void Registrar(const QString& origem, const QString& passo,
                           const QString& detalhe) = 0;
};

#define FISCOR_ASSERT(condicao, acao)                                                             \
    if (Q_LIKELY(condicao)) {                                                                     \
    } else {                                                                                      \
        ::afirmacao::Falhou(#condicao, __FILE__, __LINE__);                                       \
        acao;                                                                                     \
    }                                                                                             \
    do {                                                                                          \
    } while (0)

// The check alone, for when going on is the way out.
#define FISCOR_CHECK(condicao) FISCOR_ASSERT(condicao, (void)0)
