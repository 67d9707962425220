// The PIX BR Code payload and its CRC.

#include "PayloadPix.h"

#include <QByteArray>

#include <optional>

namespace {

// The length prefix has two decimal digits, so 99 is the largest length it can express.
constexpr qsizetype MAX_CAMPO = 99;

// ID + two-digit length + value; empty when the value does not fit in two digits.
std::optional<QByteArray> Campo(const char* id, const QByteArray& valor)
{
    if (valor.size() > MAX_CAMPO)
        return std::nullopt;
    // The length is zero-padded to keep the prefix at two digits: ID "59" with "ANA" gives
    // "5903ANA". An empty value gives the ID and "00".
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

Resultado<QString> Longo(const QString& descricao, qsizetype tamanho)
{
    return Resultado<QString>::Falha(
        QStringLiteral("Não foi possível gerar o PIX: %1 tem %2 caracteres e o máximo é %3.")
            .arg(descricao)
            .arg(tamanho)
            .arg(MAX_CAMPO));
}

// Accents dropped: each letter decomposed and its combining marks left out ("Ç" -> "C").
QString SemAcentos(const QString& texto)
{
    // The compatibility form also splits signs such as "º" into a plain "o", so "1º" becomes "1o"
    // and passes the ASCII check in Bytes.
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    }
    return r;
}

// The field's bytes when every character is printable ASCII (accents folded first when
// `dobrarAcentos`), else the message that names the field and the first character refused.
Resultado<QByteArray> Bytes(const QString& descricao, const QString& texto, bool dobrarAcentos)
{
    const QString t = dobrarAcentos ? SemAcentos(texto) : texto;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= 0x20 && c <= 0x7E)
            continue;
        // A character outside the basic plane takes two UTF-16 units. They are joined so that the
        // message shows the whole character and its real code, not half of a pair.
        const char32_t ponto = t[i].isHighSurrogate() && i + 1 < t.size()
                                   ? QChar::surrogateToUcs4(t[i], t[i + 1])
                                   : c;
        const QString codigo = QStringLiteral("U+%1")
                                   .arg(static_cast<uint>(ponto), 4, 16, QLatin1Char('0'))
                                   .toUpper();
        // Control characters have no visible form, so the message gives only their code, as in
        // "U+000A" for a line feed.
        const QString qual = (ponto < 0x20 || (ponto >= 0x7F && ponto < 0xA0))
                                 ? QStringLiteral("um caractere de controle (%1)").arg(codigo)
                                 : QStringLiteral("o caractere \"%1\" (%2)")
                                       .arg(QString::fromUcs4(&ponto, 1), codigo);
        return Resultado<QByteArray>::Falha(
            QStringLiteral("Não foi possível gerar o PIX: %1 tem %2, que o código PIX não aceita "
                           "(só letras sem acento, algarismos, espaço e sinais comuns).")
                .arg(descricao, qual));
    }
    // Nothing is lost here: every character left is ASCII, so the byte count that Campo writes
    // equals the character count.
    return t.toLatin1();
}

}   // namespace

// Checks the characters of all five texts first, then wraps them in fields, and adds the CRC last.
// The first failure returns at once, so no partial payload reaches the caller.
Resultado<QString> PayLoad(const QString& chavePix, const QString& nome, const QString& cidade,
                           const QString& txId, const QString& valor)
{
    // The key identifies the receiver and the amount is a number: neither is folded.
    const auto chaveB = Bytes(QStringLiteral("a chave PIX"), chavePix, false);
    if (!chaveB)
        return Resultado<QString>::Falha(chaveB.Erro());
    const auto quantiaB = Bytes(QStringLiteral("o valor"), valor.trimmed(), false);
    if (!quantiaB)
        return Resultado<QString>::Falha(quantiaB.Erro());
    const auto nomeB = Bytes(QStringLiteral("o nome do recebedor"), nome, true);
    if (!nomeB)
        return Resultado<QString>::Falha(nomeB.Erro());
    const auto cidadeB = Bytes(QStringLiteral("a cidade"), cidade, true);
    if (!cidadeB)
        return Resultado<QString>::Falha(cidadeB.Erro());
    const auto txIdB = Bytes(QStringLiteral("o identificador da transação"), txId, true);
    if (!txIdB)
        return Resultado<QString>::Falha(txIdB.Erro());

    const auto chave = Campo("01", chaveB.Valor());
    if (!chave)
        return Longo(QStringLiteral("a chave PIX"), chaveB.Valor().size());
    const QByteArray conta = QByteArray("0014BR.GOV.BCB.PIX") + *chave;
    // The key is nested: its own field sits inside field 26 after 18 bytes of fixed text. With the
    // 4 bytes of its ID and length, a key of 77 bytes fills the 99 exactly; one of 78 passes the
    // check above and fails here.
    const auto campoConta = Campo("26", conta);
    if (!campoConta)
        return Longo(QStringLiteral("o campo da conta (chave PIX)"), conta.size());

    const QByteArray& quantia = quantiaB.Valor();
    // Built even for an empty amount, as "5400", but left out of the payload in that case.
    const auto campoValor = Campo("54", quantia);
    if (!campoValor)
        return Longo(QStringLiteral("o valor"), quantia.size());
    const auto campoNome = Campo("59", nomeB.Valor());
    if (!campoNome)
        return Longo(QStringLiteral("o nome do recebedor"), nomeB.Valor().size());
    const auto campoCidade = Campo("60", cidadeB.Valor());
    if (!campoCidade)
        return Longo(QStringLiteral("a cidade"), cidadeB.Valor().size());
    const auto referencia = Campo("05", txIdB.Valor());
    if (!referencia)
        return Longo(QStringLiteral("o identificador da transação"), txIdB.Valor().size());
    // The transaction id is nested the same way: its ID and length take 4 bytes, so 95 bytes is
    // the most that fits in field 62.
    const auto adicionais = Campo("62", *referencia);
    if (!adicionais)
        return Longo(QStringLiteral("o campo de dados adicionais"), referencia->size());

    // A zero-length amount field is refused by the banks: without an amount, the payer types it.
    QByteArray p = QByteArray("000201") + *campoConta + "52040000" + "5303986"
                   + (quantia.isEmpty() ? QByteArray() : *campoValor) + "5802BR" + *campoNome
                   + *campoCidade + *adicionais + "6304";
    // The CRC covers everything before its own value, including the "6304" that announces it, so
    // that ID and length must already be in the text. Padding keeps the value at the four digits
    // announced.
    p += QByteArray::number(CRC16CCITT(QByteArrayView(p)), 16).rightJustified(4, '0').toUpper();
    return QString::fromLatin1(p);
}

quint16 CRC16CCITT(QByteArrayView bytes)
{
    quint16 crc = 0xFFFF;
    for (const char b : bytes) {
        // Each byte enters at the high end, and the eight shifts below take its bits from the
        // highest down. For "1" (0x31), 0xFFFF becomes 0xCEFF; its top bit is set, so the first
        // shift gives 0x8DDF.
        crc ^= static_cast<quint16>(static_cast<quint16>(static_cast<unsigned char>(b)) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                      : static_cast<quint16>(crc << 1);
        }
    }
    return crc;
}

quint16 CRC16CCITT(QStringView texto)
{
    // The temporary UTF-8 array lives until the end of the full expression, so the view over it
    // stays valid throughout the call.
    return CRC16CCITT(QByteArrayView(texto.toUtf8()));
}

QString CRC16CCITTHex(QStringView texto)
{
    return QStringLiteral("%1").arg(CRC16CCITT(texto), 4, 16, QLatin1Char('0')).toUpper();
}
