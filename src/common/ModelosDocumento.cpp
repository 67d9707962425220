// Placeholder replacement of the letter, document and e-mail templates.

#include "ModelosDocumento.h"

#include <platform/TServicosPrograma.h>

#include <array>
#include <utility>

// Maps months 1-12 onto positions 0-11 after the range check, so 3 gives "março". The month 0 of
// an invalid QDate gives an empty text rather than a read outside the array.
QString NomeMes(int mes)
{
    static const std::array<QString, 12> nomes = {
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro"),
    };
    if (mes < 1 || mes > 12)
        return QString();
    return nomes[static_cast<std::size_t>(mes - 1)];
}

Resultado<QString> TrocaAnosDocto(const QString& texto, const QString& exercicio,
                                  const QString& anoBase)
{
    // A missing service, or one without a reader, leaves both office values empty and the
    // replacement goes on. A reader that fails stops here with its own message.
    const std::shared_ptr<TFonteEscritorio> fonte = ServicosPrograma().Obter<TFonteEscritorio>();
    TDadosEscritorio escritorio;
    if (fonte && fonte->Ler) {
        Resultado<TDadosEscritorio> lido = fonte->Ler();
        if (!lido)
            return Resultado<QString>::Falha(lido.Erro());
        escritorio = std::move(lido.Valor());
    }
    return TrocaAnosDocto(texto, exercicio, anoBase, escritorio, QDate::currentDate());
}

Resultado<QString> TrocaAnosDocto(const QString& texto, const QString& exercicio,
                                  const QString& anoBase, const TDadosEscritorio& escritorio,
                                  const QDate& hoje)
{
    const QString& exer = exercicio;
    bool numerico = false;
    const int anoExer = exer.trimmed().toInt(&numerico);
    if (!numerico) {
        return Resultado<QString>::Falha(
            QStringLiteral("Ano de exercício inválido: \"%1\".").arg(exer));
    }
    // A blank base year is derived from the parsed number: exercise "2025" gives "2024". A base
    // year that is given goes into the text as received.
    const QString base = anoBase.trimmed().isEmpty() ? QString::number(anoExer - 1) : anoBase;

    // The order matters, since each replacement runs over the text the earlier ones left. "$ANO"
    // also begins "$ANO_BASE" and "$ANO_EXERCICIO": placed before them, it would turn "$ANO_BASE"
    // into something like "2025_BASE".
    const std::array<std::pair<QString, QString>, 11> trocas = {{
        {QStringLiteral("[ANO_BASE]"), base},
        {QStringLiteral("[ANO_EXERCICIO]"), exer},
        {QStringLiteral("$ANO_BASE"), base},
        {QStringLiteral("$ANO_EXERCICIO"), exer},
        {QStringLiteral("$EMITENTE"), escritorio.Nome},
        {QStringLiteral("$PROXIMO_EXERCICIO"), QString::number(anoExer + 1)},
        {QStringLiteral("$CINCO_ANOS"), QString::number(anoExer + 5)},
        {QStringLiteral("$DIA"), hoje.toString(QStringLiteral("dd"))},
        {QStringLiteral("$MES"), NomeMes(hoje.month())},
        {QStringLiteral("$ANO"), hoje.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("$MUNICIPIO"), escritorio.Municipio},
    }};
    QString r = texto;
    for (const auto& [marca, valor] : trocas)
        r.replace(marca, valor, Qt::CaseInsensitive);
    return r;
}
