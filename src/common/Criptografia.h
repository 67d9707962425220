#pragma once
// The text scrambler of the service-centre requests (a keyed XOR walk followed by Base64), the
// key of the day and the security code of the day. The way key and code come from the date and
// the walk's step are shared with the service centre: they live in one rule, read from the
// machine settings with the agreed values as defaults.

#include <platform/Resultado.h>

#include <QDate>
#include <QString>

// How key, code and walk are made. The key is the upper-case MD5 of the decimal text of
// ano * ChaveAno + mes * ChaveMes + dia * ChaveDia + ChaveSoma; the code is the decimal text of
// dia * CodigoDia + mes * CodigoMes + ano * CodigoAno + CodigoSoma; character i of a text meets
// key character (Passo * i + Deslocamento) mod length of the key.
struct TRegraCentralServico
{
    int Passo = 0;
    int Deslocamento = 0;
    qint64 ChaveAno = 0;
    qint64 ChaveMes = 0;
    qint64 ChaveDia = 0;
    qint64 ChaveSoma = 0;
    qint64 CodigoDia = 0;
    qint64 CodigoMes = 0;
    qint64 CodigoAno = 0;
    qint64 CodigoSoma = 0;
};

// The values agreed with the service centre.
TRegraCentralServico RegraCentralServicoPadrao();

// The rule in force: machine setting key "SOFTWARE\Tarvel\TvFiscor\CentralServico", values
// "Passo", "Deslocamento" (whole numbers), "RegraChave" and "RegraCodigo" (four whole numbers
// separated by ";": year, month, day, sum for the key; day, month, year, sum for the code).
// A value that is absent or not well formed keeps its default. Read on every call.
TRegraCentralServico RegraCentralServico();

// Scrambles a text with a key: empty when either is empty after trimming. Each character's low
// byte is XORed with the low byte of the key character that the rule's walk picks; the result
// goes through 7-bit ASCII (a code above 127 becomes "?") and Base64.
QString CriptografarTexto(const QString& texto, const QString& chave);
QString CriptografarTexto(const QString& texto, const QString& chave,
                          const TRegraCentralServico& regra);

// The inverse: Base64 decoding, 7-bit ASCII (a byte above 127 becomes "?"), then the same walk.
// Empty when either argument is empty after trimming; blanks and line breaks inside the text are
// skipped; a text that is not Base64 fails.
Resultado<QString> DescriptografarTexto(const QString& texto, const QString& chave);
Resultado<QString> DescriptografarTexto(const QString& texto, const QString& chave,
                                        const TRegraCentralServico& regra);

// The key of a date: 32 upper-case hexadecimal digits. Without a date, today's local date.
QString RetornarChaveCriptografia();
QString RetornarChaveCriptografia(const QDate& data, const TRegraCentralServico& regra);

// The security code of a date, as decimal text. Without a date, today's local date.
QString RetornarCodigoSeguranca();
QString RetornarCodigoSeguranca(const QDate& data, const TRegraCentralServico& regra);

// CriptografarTexto and DescriptografarTexto with today's key.
QString Criptografar(const QString& texto);
Resultado<QString> Descriptografar(const QString& texto);
