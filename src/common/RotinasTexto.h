#pragma once
// Small text routines that screens, reports and export files use: character removal, accent
// folding, fixed-width export fields and the escapes of multi-line texts inside XML attributes.
// None of these routines fails.

#include <QChar>
#include <QString>
#include <QStringView>

// n blanks; none when n is 0 or less.
QString Space(int n);
// The text filled on the left with `caractere` up to `tamanho` characters; a longer text stays
// whole ("42", 5, '0' -> "00042").
QString CompletarEsquerda(const QString& texto, int tamanho, QChar caractere);

// Every apostrophe removed.
QString ExtraiAspasSimples(const QString& texto);
// Every tab removed (the characters around it stay).
QString RemoveCaracteresEspeciais(const QString& texto);
// Every "." removed, then blanks cut at both ends.
QString RemoverPonto(const QString& texto);
// Every ".", "-" and "/" removed, then blanks cut at both ends.
QString RemoverPontoTraco(const QString& texto);
// Every "-", "." and "_" removed.
QString CPFSemTraco(const QString& texto);
// A CPF as the legacy stores and the declarations hold it, its punctuation dropped: every
// apostrophe, "-", ".", "/" and "," removed.
QString Extrai(const QString& texto);
// The same with the full stops and commas kept: every apostrophe, "-" and "/" removed
// ("99.999.999/9999-99" -> "99.999.999999999", "1.234,56" unchanged).
QString ExtraiSemVirgula(const QString& texto);
// Only the characters 0 to 9, in order.
QString ApenasNumeros(const QString& texto);
// Blanks and control characters (every character up to the space) cut at both ends, as the tax
// program's readers trim; QString::trimmed would keep the control characters.
QString Aparar(const QString& texto);
// The same on a view: the part of `texto` that Aparar keeps.
QStringView Aparado(QStringView texto);
// Every CR LF pair removed, then every lone CR removed, then every tab turned into a blank.
QString LimpaTexto(const QString& texto);

// True as soon as one character is not a digit 0-9; the empty text gives false.
bool ExisteCaracter(const QString& texto);
// True when the text holds at least one letter A-Z or a-z.
bool isValidCarac(const QString& texto);

// A fixed-width field of the export files: upper case, trimmed, accented capitals folded and any
// other unexpected character made a blank; left aligned (cut to `largura`, then filled on the
// right) or right aligned (filled on the left, keeping the last `largura` characters). A fill
// character that is not a letter or digit becomes a blank.
QString Formatar(const QString& texto, int largura, bool esquerda, QChar preenchimento);

// Every accented Latin letter made plain, case kept ("Ação" -> "Acao", "ÇÃO" -> "CAO"; also
// å æ ø ý ÿ and their capitals).
QString RemoverAcentuacao(const QString& texto);
// The Portuguese accented letters made plain, case kept; other characters stay.
QString AnsiToAscii(const QString& texto);

// Every "#$A" back to CR LF, as TrataTextoXML does (observation fields use this name).
QString TrataTextoXMLObs(const QString& texto);
// Every "&" written as "&amp;".
QString TrataTextoXML2(const QString& texto);

// Every "$NOME_CONTRIBUINTE", then every "$CONTRIBUINTE_NOME", in any letter case, becomes the
// taxpayer's name.
QString TrocaNomeContribuinte(const QString& texto, const QString& nome);

// The first value when the flag is on, else the second.
template <typename T>
T iif(bool condicao, const T& a, const T& b)
{
    return condicao ? a : b;
}
QString ConvertBooleanToString(bool condicao, const QString& a, const QString& b);
