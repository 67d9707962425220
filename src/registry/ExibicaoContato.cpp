/*
 * Prepares contact data for display: an e-mail or phone that fails its format check becomes an
 * empty string, one that passes comes back exactly as given, and an area code and number are
 * joined into one text.
 */
#include "ExibicaoContato.h"

#include <common/Conversoes.h>

#include <QRegularExpression>

QString EmailParaExibir(const QString& email)
{
    // "%_@_%.__%": something, "@", something, ".", at least two characters.
    static const QRegularExpression padrao(QStringLiteral("^.+@.+\\..{2,}$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return padrao.match(email).hasMatch() ? email : QString();
}

QString TelefoneParaExibir(const QString& telefone, int digitos)
{
    // Only the digit count decides; "(11) 5555-0000" with `digitos` 10 keeps its punctuation.
    return ExtrairNumeros(telefone).size() == digitos ? telefone : QString();
}

QString TelefoneCadastro(const QString& ddd, const QString& numero)
{
    const QString area = ExtrairNumeros(ddd);
    const QString digitos = ExtrairNumeros(numero);
    if (area.isEmpty() && digitos.isEmpty())
        return {};
    // One part may be missing: an empty area with "55550000" gives "() 55550000".
    return QLatin1Char('(') + area + QStringLiteral(") ") + digitos;
}
