#pragma once
// The outcome of an operation that can fail in an expected way: the value, or a message in
// Portuguese that a screen can show as it is. Every level returns it.

#include "Afirmacao.h"

#include <QString>

#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

template <typename T>
class Resultado
{
public:
    Resultado(T valor) : FValor(std::move(valor)) {}   // NOLINT: implicit on purpose
    static Resultado Falha(QString mensagem)
    {
        Resultado r;
        r.FErro = std::move(mensagem);
        return r;
    }

    bool Ok() const { return FValor.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The value; asking it of a failure is a fault of the caller, reported with its place, and
    // answered with an empty value (never undefined behaviour).
    const T& Valor() const
    {
        FISCOR_ASSERT(FValor.has_value(), return Vazio());
        return *FValor;
    }
    T& Valor()
    {
        FISCOR_ASSERT(FValor.has_value(), return Vazio());
        return *FValor;
    }
    T ValorOu(T padrao) const { return FValor ? *FValor : std::move(padrao); }
    const QString& Erro() const { return FErro; }

private:
    Resultado() = default;
    static T& Vazio()
    {
        if constexpr (std::is_default_constructible_v<T>) {
            thread_local T vazio;
            vazio = T();
            return vazio;
        } else {
            std::abort();   // no empty value to answer with
        }
    }
    std::optional<T> FValor;
    QString FErro;
};

// For operations that give no value.
class ResultadoSimples
{
public:
    ResultadoSimples() = default;
    static ResultadoSimples Falha(QString mensagem)
    {
        ResultadoSimples r;
        r.FErro = std::move(mensagem);
        r.FOk = false;
        return r;
    }
    bool Ok() const { return FOk; }
    explicit operator bool() const { return FOk; }
    const QString& Erro() const { return FErro; }

private:
    bool FOk = true;
    QString FErro;
};
