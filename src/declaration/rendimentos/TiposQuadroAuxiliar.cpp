// The kinds of the income detail tables: names and item classes by kind.

#include "TiposQuadroAuxiliar.h"

// Looks up a kind by its position in the table the caller passes. Both lookups share this range
// check, so a number outside the table gives an empty text instead of a read past its end.
bool QuadroValido(std::span<const TTipoQuadro> tipos, int quadro)
{
    return quadro >= 0 && static_cast<std::size_t>(quadro) < tipos.size();
}

QString RetornarTipoQuadro(std::span<const TTipoQuadro> tipos, int quadro, bool abertura)
{
    if (!QuadroValido(tipos, quadro))
        return QString();
    const TTipoQuadro& t = tipos[static_cast<std::size_t>(quadro)];
    QString s = QString::fromUtf8(t.Elemento);
    if (abertura)
        s += QStringLiteral(" tipoItens=\"") + QString::fromUtf8(t.TipoItens) + u'"';
    return s;
}

const char* NomeElementoQuadro(std::span<const TTipoQuadro> tipos, int quadro)
{
    // Returns the table's own pointer without copying the text.
    return QuadroValido(tipos, quadro) ? tipos[static_cast<std::size_t>(quadro)].Elemento : "";
}
