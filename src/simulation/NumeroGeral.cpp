// Numbers of the simulation document in their written form.
#include "NumeroGeral.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>

namespace simulacao {

QString TextoGrade(Valor v)
{
    return FormatoN(v, 15, 2, Arredonda::MeioParaCima);
}

QString TextoGeral(Valor v)
{
    // Starts from all the decimal places a Valor keeps and then cuts the trailing zeros, so
    // "3561,50" becomes "3561,5" and "12,00" becomes "12".
    QString t = v.EmTextoBR(Valor::CASAS, Arredonda::Truncar, false);
    // Without a comma the zeros belong to the whole part: "100" must stay as it is.
    if (t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t;
}

Valor LerGeral(QStringView texto)
{
    return ConverteString(texto);
}

QString Atributo(const pugi::xml_node& no, const char* nome)
{
    return QString::fromUtf8(no.attribute(nome).value());
}

int AtributoInteiro(const pugi::xml_node& no, const char* nome, int padrao)
{
    const pugi::xml_attribute a = no.attribute(nome);
    if (!a)
        return padrao;
    bool ok = false;
    // Surrounding blanks are accepted, so " 12 " gives 12, while "12,5" fails and gives the
    // default.
    const int n = QString::fromUtf8(a.value()).trimmed().toInt(&ok);
    return ok ? n : padrao;
}

}   // namespace simulacao
