#pragma once
// Brazilian document numbers (CPF of a person, 11 digits; CNPJ of a company, 14 digits), phone
// numbers and postal codes (CEP): check digits and the punctuation shown on screens and reports.

#include <platform/Resultado.h>

#include <QString>

// Kind of document checked by ValidaDocumento (the numbers callers pass).
enum class TipoDocumento : int
{
    Cpf = 0,
    Cnpj = 1,
};

// True when the check digits of the document fit. The decimal digits of the trimmed text are
// taken in order (other characters skipped); more than 11 digits for a CPF or 14 for a CNPJ is
// invalid. Missing trailing positions count as 0, so a text with no digit, or with zeros only,
// passes. Never fails.
bool ValidaDocumento(const QString& documento, TipoDocumento tipo);
// The same with the kind as a number (0 CPF, 1 CNPJ); any other kind is invalid.
bool ValidaDocumento(const QString& documento, int tipo);

// The CPF check of the registry and the forms: exactly 11 decimal digits (nothing else), not
// all the same digit, and both check digits fit.
bool CpfValido(const QString& cpf);
// Exactly 11 decimal digits, check digits not looked at: the form a CPF takes as a key, a
// folder or a file name.
bool CpfDeOnzeDigitos(const QString& cpf);
// A text of exactly 11 characters as "123.456.789-09"; any other length gives "0".
QString FormatarCpf(const QString& cpf);
// The 14 digits of the text (other characters dropped) as "11.222.333/0001-81"; any other number
// of digits fails with "CNPJ deve ter 14 dígitos.".
Resultado<QString> FormatarCNPJ(const QString& cnpj);
// ".", "-" and "/" removed, then 11 characters punctuated as a CPF and 14 as a CNPJ; other
// lengths stay without punctuation.
QString FormataDoc(const QString& documento);
// "-" before the last four characters ("912345678" -> "91234-5678"; "1234" -> "-1234").
QString FormatarTelefone(const QString& telefone);
// Zeros in front up to 8 characters, then "-" before the last three ("1310100" -> "01310-100").
QString FormatarCEP(const QString& cep);
