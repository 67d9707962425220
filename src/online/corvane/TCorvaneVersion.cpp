// The maker's version value.

#include "TCorvaneVersion.h"

#include <common/Log.h>
#include <platform/Identidade.h>

#include <QStringList>

#include <tuple>

// Holds a four-number version, compares it and builds it from text. Equals and GreaterThan do the
// real comparing and the other comparisons combine them. The file and application factories just
// obtain a text and hand it to FromString, which splits it, fills it up to four parts and then
// converts them, so every source follows the same parsing rules.
TCorvaneVersion::TCorvaneVersion(int major, int minor, int release, int build)
    : FBuild(build), FRelease(release), FMinor(minor), FMajor(major)
{}

QString TCorvaneVersion::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(FMajor).arg(FMinor).arg(FRelease).arg(FBuild);
}

QString TCorvaneVersion::ToSemanticVersionString() const
{
    return QStringLiteral("%1.%2.%3").arg(FMajor).arg(FMinor).arg(FRelease);
}

bool TCorvaneVersion::Equals(const TCorvaneVersion& outra) const
{
    // The texts match exactly when all four numbers do, since points separate them.
    return ToString() == outra.ToString();
}

bool TCorvaneVersion::GreaterThan(const TCorvaneVersion& outra) const
{
    return std::tie(FMajor, FMinor, FRelease, FBuild)
           > std::tie(outra.FMajor, outra.FMinor, outra.FRelease, outra.FBuild);
}

bool TCorvaneVersion::GreaterThanOrEqual(const TCorvaneVersion& outra) const
{
    return Equals(outra) || GreaterThan(outra);
}

bool TCorvaneVersion::LessThan(const TCorvaneVersion& outra) const
{
    return !Equals(outra) && !GreaterThan(outra);
}

bool TCorvaneVersion::LessThanOrEqual(const TCorvaneVersion& outra) const
{
    return Equals(outra) || LessThan(outra);
}

Resultado<TCorvaneVersion> TCorvaneVersionFactory::FromString(const QString& texto)
{
    // Parts at each "." and at blanks; leading blanks skipped; an empty part between two
    // points, or after a final point, stays an (empty) part.
    QStringList partes;
    QString atual;
    bool emParte = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('.')) {
            partes << atual;
            atual.clear();
            // Remembers that a point was just read, so "25." gets an empty second part and fails
            // as a number instead of passing as 25.
            emParte = true;
        } else if (c.isSpace()) {
            if (!atual.isEmpty()) {
                partes << atual;
                atual.clear();
            }
            emParte = false;
        } else {
            atual += c;
            emParte = true;
        }
    }
    if (!atual.isEmpty() || (emParte && texto.trimmed().endsWith(QLatin1Char('.'))))
        partes << atual;
    if (partes.isEmpty())
        return Resultado<TCorvaneVersion>::Falha(
            QStringLiteral("Versão \"%1\" inválida").arg(texto));
    // Also guarantees the second part that the next step reads.
    if (partes.size() == 1)
        partes << QStringLiteral("0") << QStringLiteral("0");
    // The rest is inserted as a new part and pushes later ones along: "25.1105.2.7" becomes 25,
    // 11, 05, 2, 7, and the 7 is ignored. A three-character part such as "110" stays whole.
    if (partes.at(1).size() > 3) {
        const QString segunda = partes.at(1);
        partes[1] = segunda.left(2);
        partes.insert(2, segunda.mid(2));
    }
    while (partes.size() < 4)
        partes << QStringLiteral("0");
    int numeros[4] = {};
    // Only the first four parts are checked, so "1.2.3.4.beta" gives 1.2.3.4. A negative number,
    // or one too large for an int, fails.
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numeros[i] = partes.at(i).toInt(&ok);
        if (!ok || numeros[i] < 0)
            return Resultado<TCorvaneVersion>::Falha(
                QStringLiteral("Parte \"%1\" da versão \"%2\" não é um número inteiro.")
                    .arg(partes.at(i), texto));
    }
    return TCorvaneVersion(numeros[0], numeros[1], numeros[2], numeros[3]);
}

Resultado<TCorvaneVersion> TCorvaneVersionFactory::FromFile(const QString& arquivo)
{
    const QString versao = VersaoDoArquivo(arquivo);
    if (versao.isEmpty())
        return Resultado<TCorvaneVersion>::Falha(
            QStringLiteral("O arquivo %1 não tem informação de versão.").arg(arquivo));
    return FromString(versao);
}

Resultado<TCorvaneVersion> TCorvaneVersionFactory::FromApplication()
{
    return FromString(Versao());
}
