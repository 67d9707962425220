#pragma once
// A write transaction on one connection that rolls back unless Confirmar() is called. It
// begins with BEGIN IMMEDIATE, so a database held by another writer makes the start wait for
// the busy timeout and then fail with a clear message, before anything is written.
// A transaction opened while this thread holds another on the same connection joins it as a
// savepoint: a batch wraps routines that write in transactions of their own, and each one's
// writes are undone alone when it fails, while the batch commits once.

#include <platform/Resultado.h>

#include <QSqlDatabase>
#include <QString>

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
    // True when it is a savepoint inside another transaction of this thread.
    bool Aninhada() const { return !FPonto.isEmpty(); }
    ResultadoSimples Confirmar();
    void Desfazer();

private:
    void Encerrar();

    QSqlDatabase FBanco;
    ResultadoSimples FInicio;
    bool FAtiva = false;
    QString FPonto;   // the savepoint's name when nested in another transaction
};
