#pragma once
// The rules of the office's settings: the telephone and CEP as the boxes leave them, the office's
// number shown as a CPF or a CNPJ, the logo's size and its copy into the install root, and the
// names and files of the colour schemes.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <optional>

class TExercicio;

// The telephone box left with `texto`: 11 characters as "(11) 98765-4321", 10 as
// "(11)  8765-4321", 12 to 16 (a number already laid out) and an empty box as they are; nothing
// when the length is below 10 or above 16 (the number must be typed again).
std::optional<QString> TelefoneAoSair(const QString& texto);
// The CEP box left with `texto`: 8 digits as "01310-100", 9 characters as they are, an empty box
// as it is; nothing when the text is not a number or has another length.
std::optional<QString> CepAoSair(const QString& texto);

// The office's number as the settings show it: a CPF ("529.982.247-25") or a CNPJ laid into
// "dd.ddd.ddd/dddd-dd" (a short number leaves the missing parts empty). A stored 14-digit number
// that begins with "000" and whose other 11 digits are a valid CPF is that CPF.
struct TIdentificacaoEscritorio
{
    bool FFisica = false;
    QString FNumero;   // laid out; empty when nothing is stored
};
TIdentificacaoEscritorio IdentificacaoEscritorio(const QString& armazenado);
// A number of any length laid into the CNPJ's pattern.
QString PadraoCnpj(const QString& digitos);

// The largest logo the reports take.
inline constexpr int LOGO_LARGURA_MAXIMA = 154;
inline constexpr int LOGO_ALTURA_MAXIMA = 49;
// True when the JPEG file is at most 154 pixels wide and 49 high; a failure when it cannot be
// read as a picture.
Resultado<bool> DimensaoImagemValida(const QString& arquivo);
// Copies the logo into the install root under its own file name, replacing an older copy (the
// write is atomic); the copy's full path.
Resultado<QString> CopiarLogo(const QString& origem);

// A scheme name that may become a file name of the schemes' folder: not empty, no "/", "\",
// "..", control character or any of <>:"|?*.
bool NomeEsquemaValido(const QString& nome);
// The schemes' folder (<exercise's data folder>/Esquemas) and the file of a scheme (".xml" added
// unless the name already holds it).
QString PastaEsquemas(const TExercicio& exercicio);
QString ArquivoEsquema(const TExercicio& exercicio, const QString& nome);

// The office's choices of scheme ("Tema"): the four the program offers ("Azul", "Preto",
// "Verde", "Tarvel Tecnologia"), then the other schemes of the folder by name.
QStringList TemasOferecidos(const TExercicio& exercicio);
// Makes sure the theme's scheme file exists: a missing one of the offered themes is written with
// that theme's colours ("Tarvel Tecnologia" with the default scheme); any other missing name with
// the default scheme.
ResultadoSimples PrepararTema(const TExercicio& exercicio, const QString& nome);
