#pragma once
// The outcome of an operation that can fail in an expected way: the value, or a message in
// Portuguese that a screen can show as it is.

#include <QString>

#include <optional>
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
    const T& Valor() const { return *FValor; }
    T& Valor() { return *FValor; }
    T ValorOu(T padrao) const { return FValor ? *FValor : std::move(padrao); }
    const QString& Erro() const { return FErro; }

private:
    Resultado() = default;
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
