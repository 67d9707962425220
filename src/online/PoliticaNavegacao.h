#pragma once
// The embedded browser's rules, apart from the engine: which addresses a page may go to, how a
// download is named, where each user's browser keeps its storage.

#include <QString>
#include <QUrl>

// The portal login's return address, of a scheme that no browser opens.
QString EnderecoRetornoLogin();   // "offline://on-premises/fiscor"

enum class EDecisaoNavegacao
{
    Seguir,
    Recusar,
    RetornoLogin   // the portal login's return: handed to the screen, never loaded
};

// http and https go; the login's return address (with its fragment) is the login's; a file
// page only inside `pastaArquivos` (none: no file page); everything else is refused.
EDecisaoNavegacao DecidirNavegacao(const QUrl& url, const QString& pastaArquivos);

// The name a download is saved under: the last part of the name the server gave, every
// character other than A-Z, a-z, 0-9, ".", "_" and "-" made "_"; "download" when nothing is
// left, and never "." nor "..".
QString NomeDownloadSeguro(const QString& sugerido);

// The user's browser folder: <install root>/Navegador/<user>, the user name cut to
// [A-Za-z0-9._-] ("usuario" when nothing is left).
QString PastaPerfilNavegador(const QString& usuario);
// Makes that folder, readable by its owner only (0700); false when it cannot.
bool CriarPastaPerfilNavegador(const QString& pasta);
