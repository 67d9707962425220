#pragma once
// JSON written in the order its members are given (Qt's JSON object sorts them), for bodies and
// records whose member order the other side reads: one object per writer, texts escaped once,
// characters outside ASCII kept as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TEscritorJson
{
public:
    // `doisPontos` and `virgula` separate a name from its value and two members ("{"a": 1}" takes
    // ": " and ","); by default neither has a blank.
    explicit TEscritorJson(QString doisPontos = QStringLiteral(":"),
                           QString virgula = QStringLiteral(","));

    TEscritorJson& Texto(const QString& nome, const QString& valor);
    TEscritorJson& Numero(const QString& nome, qint64 valor);
    TEscritorJson& Logico(const QString& nome, bool valor);
    TEscritorJson& Nulo(const QString& nome);
    TEscritorJson& Objeto(const QString& nome, const TEscritorJson& objeto);
    TEscritorJson& ListaTextos(const QString& nome, const QStringList& textos);
    // A value that is JSON already (a number taken from a text, an array...); the caller checks
    // it.
    TEscritorJson& Bruto(const QString& nome, const QString& json);

    bool Vazio() const { return FMembros.isEmpty(); }
    QString Texto() const;
    QByteArray Utf8() const { return Texto().toUtf8(); }

private:
    TEscritorJson& Membro(const QString& nome, const QString& valor);

    QString FDoisPontos;
    QString FVirgula;
    QStringList FMembros;
};

// A text as a JSON string literal, quotes included: quote, backslash and every control character
// escaped, and the line and paragraph separators too, so that the literal is also a JavaScript
// string literal that no text can end.
QString LiteralJson(const QString& texto);
