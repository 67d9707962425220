// Money between SQLite REAL columns and Valor.

#include "ValorBanco.h"

#include <common/Valor.h>

#include <QMetaType>

// Converts money columns to Valor by the type of the value that arrives, and back to a double for
// binding. Null and blank text give Valor(), so only a text that DeTextoPonto rejects fails.
Resultado<Valor> LerValor(const QVariant& coluna)
{
    if (coluna.isNull())
        return Valor();
    switch (coluna.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return Valor::DeDouble(coluna.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Valor::DeInteiro(coluna.toLongLong());
    default: break;
    }
    // Types without a case above are read as text, so "1234.56" reaches DeTextoPonto once its
    // outer spaces are gone.
    const QString texto = coluna.toString().trimmed();
    if (texto.isEmpty())
        return Valor();
    const std::optional<Valor> v = Valor::DeTextoPonto(texto);
    if (!v)
        return Resultado<Valor>::Falha(
            QStringLiteral("O valor \"%1\" gravado no banco de dados não é um número.")
                .arg(texto));
    return *v;
}

QVariant GravarValor(const Valor& valor)
{
    return QVariant(valor.EmDouble());
}
