// The name of a payment kind by its code.
#include "PegaTipo.h"

QString PegaTipo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Pix");
    case 2: return QStringLiteral("Boleto");
    case 3: return QStringLiteral("Cartão de Débito");
    case 4: return QStringLiteral("Cartão de Crédito");
    case 5: return QStringLiteral("Dinheiro");
    case 6: return QStringLiteral("Transferência Bancária");
    case 7: return QStringLiteral("Outros");
    default: return {};
    }
}
