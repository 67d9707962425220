#pragma once
// A function that one layer installs for a lower one to call (a lookup, a source of values),
// safe to install and call from any thread: the call runs on a copy, outside the lock, so the
// function may itself log, read the database or install another one.

#include <functional>
#include <mutex>
#include <utility>

template <typename Assinatura>
class TEncaixeFuncao
{
public:
    using Funcao = std::function<Assinatura>;

    // Installs `f`; an empty function empties the slot.
    void Definir(Funcao f)
    {
        std::lock_guard<std::mutex> trava(FTrava);
        FFuncao = std::move(f);
    }

    // A copy of what is installed (empty when nothing is), to be called outside the lock.
    Funcao Atual() const
    {
        std::lock_guard<std::mutex> trava(FTrava);
        return FFuncao;
    }

private:
    mutable std::mutex FTrava;
    Funcao FFuncao;
};
