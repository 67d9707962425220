// The ordered JSON writer and the string literal.

#include "EscritorJson.h"

TEscritorJson::TEscritorJson(QString doisPontos, QString virgula)
    : FDoisPontos(std::move(doisPontos)), FVirgula(std::move(virgula))
{}

// The methods that add a member all end here. The name is escaped, but `valor` goes in as it
// stands, so it must already be finished JSON. Repeated names are not looked for: two calls with
// the same name give two members, in call order.
TEscritorJson& TEscritorJson::Membro(const QString& nome, const QString& valor)
{
    FMembros << LiteralJson(nome) + FDoisPontos + valor;
    return *this;
}

TEscritorJson& TEscritorJson::Texto(const QString& nome, const QString& valor)
{
    return Membro(nome, LiteralJson(valor));
}

TEscritorJson& TEscritorJson::Numero(const QString& nome, qint64 valor)
{
    return Membro(nome, QString::number(valor));
}

TEscritorJson& TEscritorJson::Logico(const QString& nome, bool valor)
{
    return Membro(nome, valor ? QStringLiteral("true") : QStringLiteral("false"));
}

TEscritorJson& TEscritorJson::Nulo(const QString& nome)
{
    return Membro(nome, QStringLiteral("null"));
}

// The inner object is turned into text at this call, with its own separators; members added to
// `objeto` later do not appear here.
TEscritorJson& TEscritorJson::Objeto(const QString& nome, const TEscritorJson& objeto)
{
    return Membro(nome, objeto.Texto());
}

// Items are joined with the same separator as the members, and an empty list gives [].
TEscritorJson& TEscritorJson::ListaTextos(const QString& nome, const QStringList& textos)
{
    QStringList itens;
    for (const QString& t : textos)
        itens << LiteralJson(t);
    return Membro(nome, QLatin1Char('[') + itens.join(FVirgula) + QLatin1Char(']'));
}

TEscritorJson& TEscritorJson::Bruto(const QString& nome, const QString& json)
{
    return Membro(nome, json);
}

// Without members the result is {}. Nothing is consumed, so more members may follow and the text
// be taken again.
QString TEscritorJson::Texto() const
{
    return QLatin1Char('{') + FMembros.join(FVirgula) + QLatin1Char('}');
}

QString LiteralJson(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size() + 2);
    saida += QLatin1Char('"');
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '"': saida += QStringLiteral("\\\""); break;
        case '\\': saida += QStringLiteral("\\\\"); break;
        case '\b': saida += QStringLiteral("\\b"); break;
        case '\f': saida += QStringLiteral("\\f"); break;
        case '\n': saida += QStringLiteral("\\n"); break;
        case '\r': saida += QStringLiteral("\\r"); break;
        case '\t': saida += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029
                || c.unicode() == 0x7f)
                saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                saida += c;
        }
    }
    saida += QLatin1Char('"');
    return saida;
}
