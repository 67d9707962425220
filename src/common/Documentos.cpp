// Check digits and punctuation of CPF, CNPJ, phone numbers and postal codes.

#include "Documentos.h"

#include "RotinasTexto.h"

#include <QChar>

#include <array>

namespace {

// Checks CPF and CNPJ numbers by their two modulo-11 check digits and punctuates documents, phone
// numbers and postal codes. ValidaDocumento first reduces its input with ApenasNumeros, while
// CpfValido takes exactly eleven plain digits. The formatting functions look at lengths only and
// never at check digits, so a formatted number is not thereby a valid one.
constexpr int MAX_DIGITOS = 20;

// Check digit of the modulo-11 rule: 11 - (sum mod 11), 0 when that is 10 or more.
int DigitoVerificador(int soma)
{
    // Remainders 0 and 1 give 11 and 10, which both become 0; remainder 2 gives 9.
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

QString PontuarCpf(const QString& s)
{
    return s.mid(0, 3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3)
           + QLatin1Char('-') + s.mid(9, 2);
}

QString PontuarCnpj(const QString& s)
{
    return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3)
           + QLatin1Char('/') + s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
}

}   // namespace

bool ValidaDocumento(const QString& documento, TipoDocumento tipo)
{
    const QString digitos = ApenasNumeros(documento.trimmed());
    // This must precede the copy below, which writes one array place per character without a bound
    // of its own.
    if (digitos.size() > MAX_DIGITOS)
        return false;
    std::array<int, MAX_DIGITOS> d{};   // missing positions count as 0
    for (qsizetype i = 0; i < digitos.size(); ++i)
        d[static_cast<std::size_t>(i)] = digitos.at(i).unicode() - u'0';

    if (tipo == TipoDocumento::Cpf) {
        if (digitos.size() > 11)
            return false;
        int soma1 = 0;
        int soma2 = 0;
        for (std::size_t i = 0; i < 9; ++i) {
            soma1 += static_cast<int>(10 - i) * d[i];
            soma2 += static_cast<int>(11 - i) * d[i];
        }
        const int d1 = DigitoVerificador(soma1);
        // The first check digit has weight 2 in the second sum. For 123456789 the first sum is
        // 210, remainder 1, digit 0; the second is 255 + 2 * 0, remainder 2, digit 9:
        // 123.456.789-09.
        const int d2 = DigitoVerificador(soma2 + 2 * d1);
        return d1 == d[9] && d2 == d[10];
    }
    if (tipo == TipoDocumento::Cnpj) {
        if (digitos.size() > 14)
            return false;
        // The weights fall to 2 and start again at 9; the second row starts one higher, leaving
        // weight 2 for the first check digit. For 112223330001 the sums are 102 (digit 8) and 104
        // + 16 = 120 (digit 1).
        constexpr std::array<int, 12> pesos1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        constexpr std::array<int, 12> pesos2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
        int soma1 = 0;
        int soma2 = 0;
        for (std::size_t i = 0; i < 12; ++i) {
            soma1 += pesos1[i] * d[i];
            soma2 += pesos2[i] * d[i];
        }
        const int d1 = DigitoVerificador(soma1);
        const int d2 = DigitoVerificador(soma2 + 2 * d1);
        return d1 == d[12] && d2 == d[13];
    }
    return false;
}

bool ValidaDocumento(const QString& documento, int tipo)
{
    if (tipo != static_cast<int>(TipoDocumento::Cpf)
        && tipo != static_cast<int>(TipoDocumento::Cnpj))
        return false;
    return ValidaDocumento(documento, static_cast<TipoDocumento>(tipo));
}

bool CpfDeOnzeDigitos(const QString& cpf)
{
    if (cpf.size() != 11)
        return false;
    // Compared with "0" to "9" because QChar::isDigit also accepts digits of other scripts, which
    // the subtraction of u'0' in CpfValido would misread.
    for (const QChar c : cpf)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool CpfValido(const QString& cpf)
{
    // Eleven equal digits satisfy the check digits (111.111.111-11 does), so they are refused
    // here. The length test comes first because cpf.at(0) needs a character.
    if (!CpfDeOnzeDigitos(cpf) || cpf == QString(11, cpf.at(0)))
        return false;
    int soma1 = 0;
    int soma2 = 0;
    for (int i = 0; i < 9; ++i) {
        const int d = cpf.at(i).unicode() - u'0';
        soma1 += (10 - i) * d;
        soma2 += (11 - i) * d;
    }
    const int d1 = DigitoVerificador(soma1);
    const int d2 = DigitoVerificador(soma2 + 2 * d1);
    return d1 == cpf.at(9).unicode() - u'0' && d2 == cpf.at(10).unicode() - u'0';
}

QString FormatarCpf(const QString& cpf)
{
    return cpf.size() == 11 ? PontuarCpf(cpf) : QStringLiteral("0");
}

Resultado<QString> FormatarCNPJ(const QString& cnpj)
{
    const QString digitos = ApenasNumeros(cnpj);
    if (digitos.size() != 14)
        return Resultado<QString>::Falha(QStringLiteral("CNPJ deve ter 14 dígitos."));
    return PontuarCnpj(digitos);
}

QString FormataDoc(const QString& documento)
{
    QString s = documento;
    // Only these three marks are removed, so a punctuated document comes out the same; a text of
    // another length is returned without them.
    s.removeIf([](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/');
    });
    if (s.size() == 11)
        return PontuarCpf(s);
    if (s.size() == 14)
        return PontuarCnpj(s);
    return s;
}

QString FormatarTelefone(const QString& telefone)
{
    // Up to four characters go wholly after the hyphen, and an empty text gives "-". Longer ones
    // split before the last four: "11987654321" becomes "1198765-4321".
    if (telefone.size() <= 4)
        return QLatin1Char('-') + telefone;
    return telefone.left(telefone.size() - 4) + QLatin1Char('-') + telefone.right(4);
}

QString FormatarCEP(const QString& cep)
{
    QString s = cep;
    // Leading zeros lost in a numeric field are put back: "1310100" becomes "01310-100". The text
    // must come without its hyphen, since none is removed here.
    if (s.size() < 8)
        s.prepend(QString(8 - s.size(), QLatin1Char('0')));
    return s.left(s.size() - 3) + QLatin1Char('-') + s.right(3);
}
