// The PIX BR Code payload and its CRC.

#include "PayloadPix.h"

#include <optional>

namespace {

constexpr qsizetype kMaxCampo = 99;

// ID + two-digit length + value; empty when the value does not fit in two digits.
std::optional<QString> Campo(QStringView id, const QString& valor)
{
    if (valor.size() > kMaxCampo)
        return std::nullopt;
    return id.toString() + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) +
           valor;
}

Resultado<QString> Longo(const QString& descricao, qsizetype tamanho)
{
    return Resultado<QString>::Falha(
        QStringLiteral("Não foi possível gerar o PIX: %1 tem %2 caracteres e o máximo é %3.")
            .arg(descricao)
            .arg(tamanho)
            .arg(kMaxCampo));
}

} // namespace

Resultado<QString> PayLoad(const QString& chavePix, const QString& nome, const QString& cidade,
                           const QString& txId, const QString& valor)
{
    const auto chave = Campo(u"01", chavePix);
    if (!chave)
        return Longo(QStringLiteral("a chave PIX"), chavePix.size());
    const QString conta = QStringLiteral("0014BR.GOV.BCB.PIX") + *chave;
    const auto campoConta = Campo(u"26", conta);
    if (!campoConta)
        return Longo(QStringLiteral("o campo da conta (chave PIX)"), conta.size());

    const QString quantia = valor.trimmed();
    const auto campoValor = Campo(u"54", quantia);
    if (!campoValor)
        return Longo(QStringLiteral("o valor"), quantia.size());
    const auto campoNome = Campo(u"59", nome);
    if (!campoNome)
        return Longo(QStringLiteral("o nome do recebedor"), nome.size());
    const auto campoCidade = Campo(u"60", cidade);
    if (!campoCidade)
        return Longo(QStringLiteral("a cidade"), cidade.size());
    const auto referencia = Campo(u"05", txId);
    if (!referencia)
        return Longo(QStringLiteral("o identificador da transação"), txId.size());
    const auto adicionais = Campo(u"62", *referencia);
    if (!adicionais)
        return Longo(QStringLiteral("o campo de dados adicionais"), referencia->size());

    // A zero-length amount field is refused by the banks: without an amount, the payer types it.
    QString p = QStringLiteral("000201") + *campoConta + QStringLiteral("52040000") +
                QStringLiteral("5303986") + (quantia.isEmpty() ? QString() : *campoValor) +
                QStringLiteral("5802BR") + *campoNome + *campoCidade + *adicionais +
                QStringLiteral("6304");
    p += CRC16CCITTHex(p);
    return p;
}

quint16 CRC16CCITT(QStringView texto)
{
    quint16 crc = 0xFFFF;
    for (QChar c : texto) {
        crc ^= static_cast<quint16>((c.unicode() & 0xFF) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                      : static_cast<quint16>(crc << 1);
        }
    }
    return crc;
}

QString CRC16CCITTHex(QStringView texto)
{
    return QStringLiteral("%1").arg(CRC16CCITT(texto), 4, 16, QLatin1Char('0')).toUpper();
}
