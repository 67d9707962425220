// The "$" variables of the letter models.

#include "VariaveisCarta.h"

#include "DeclaracaoImpressa.h"

#include <data/TParametros.h>

#include <array>
#include <utility>

namespace {

// Fills in the "$" variables of a line of letter text. TrataLinha checks the exercise year, builds
// a table of names and values, then copies the text from left to right, swapping each name it
// finds for its value. The month name comes from a fixed list, and a month outside 1 to 12, such
// as the 0 of an invalid QDate, gives an empty text.
QString NomeMesMaiusculo(int mes)
{
    static const std::array<QString, 12> nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return mes >= 1 && mes <= 12 ? nomes[static_cast<std::size_t>(mes - 1)] : QString();
}

}   // namespace

Resultado<QString> TrataLinha(const QString& texto, const QString& exercicio,
                              const str_Declaracao& declaracao, const TParametros& parametros,
                              const QDate& hoje)
{
    bool inteiro = false;
    const int ano = exercicio.trimmed().toInt(&inteiro);
    if (!inteiro) {
        return Resultado<QString>::Falha(
            QStringLiteral("Ano de exercício inválido: \"%1\".").arg(exercicio));
    }
    const TEscritorio& e = parametros.FEscritorio;
    // The first match wins, so "$ANO" must stay after "$ANO_BASE" and "$ANO_EXERCICIO"; placed
    // earlier, it would leave "_BASE" in the letter. With exercise 2024 and today in 2025,
    // "$ANO_BASE/$ANO" gives "2023/2025".
    const std::array<std::pair<QString, QString>, 14> variaveis = {{
        {QStringLiteral("$ANO_BASE"), QString::number(ano - 1)},
        {QStringLiteral("$ANO_EXERCICIO"), exercicio},
        {QStringLiteral("$PROXIMO_EXERCICIO"), QString::number(ano + 1)},
        {QStringLiteral("$CINCO_ANOS"), QString::number(ano + 5)},
        {QStringLiteral("$NOME"), declaracao.Nome},
        {QStringLiteral("$CPF"), declaracao.CPF},
        {QStringLiteral("$CNPJ"), e.FCnpj},
        {QStringLiteral("$EMITENTE"), e.FNome},
        {QStringLiteral("$DIA"), hoje.toString(QStringLiteral("dd"))},
        {QStringLiteral("$MES"), NomeMesMaiusculo(hoje.month())},
        {QStringLiteral("$ANO"), hoje.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("$MUNICIPIO"), e.FMunicipio},
        {QStringLiteral("$RODAPE"), e.FRodape},
        {QStringLiteral("$TITULO"), parametros.FPreparacao.FTitulo},
    }};
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        bool trocou = false;
        if (texto.at(i) == u'$') {
            const QStringView resto = QStringView(texto).mid(i);
            for (const auto& [nome, valor] : variaveis) {
                if (resto.startsWith(nome)) {
                    r += valor;
                    // Moves past the name in the source, so an inserted value is not searched
                    // again and a "$" inside it stays as it is.
                    i += nome.size();
                    trocou = true;
                    break;
                }
            }
        }
        // A "$" that starts no known name is copied like any other character.
        if (!trocou)
            r += texto.at(i++);
    }
    return r;
}
