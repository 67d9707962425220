#pragma once
// A write transaction on one connection that rolls back unless Confirmar() is called. It
// begins with BEGIN IMMEDIATE, so a database held by another writer makes the start wait for
// the busy timeout and then fail with a clear message, before anything is written.

#include <platform/Resultado.h>

#include <QSqlDatabase>

class TTransacao
{
public:
    explicit TTransacao(QSqlDatabase banco);
    ~TTransacao();
    TTransacao(const TTransacao&) = delete;
    TTransacao& operator=(const TTransacao&) = delete;

    // The outcome of BEGIN: check it before writing.
    const ResultadoSimples& Inicio() const { return FInicio; }
    bool Ativa() const { return FAtiva; }
    ResultadoSimples Confirmar();
    void Desfazer();

private:
    QSqlDatabase FBanco;
    ResultadoSimples FInicio;
    bool FAtiva = false;
};
