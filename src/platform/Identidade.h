#pragma once
// Who and where: the operating-system user, the machine and the system description.

#include <QString>

// The user name of the session (at most 256 characters); empty when it cannot be read.
QString NomeUsuarioSistema();

// The computer name, trimmed (at most 127 characters); empty when there is none.
QString NomeMaquinaSistema();

// A one-line description of the operating system ("Windows 10 (10.0)", "Debian GNU/Linux 12").
QString DescricaoSistemaOperacional();

// The file version of a program file as "major.minor.release.build", or an empty text when the
// file carries no version. The running program's own version is built in.
QString VersaoDoArquivo(const QString& arquivo);

// A value of the running program's version resource ("ProductVersion", "FileVersion",
// "CompanyName", ...), empty when absent.
QString InformacaoDeVersao(const QString& chave);
