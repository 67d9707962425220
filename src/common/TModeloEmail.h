#pragma once
// The HTML templates of the office's e-mails to taxpayers, kept in the install root's Modelos
// folder: reading and saving them in their own encoding and filling their placeholders.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

// One template file as read: its text and whether it said it was UTF-8 (else Windows-1252).
struct TModeloEmail
{
    QString Texto;
    bool Utf8 = false;
    bool Existe = false;

    // Reads the file; a missing or unreadable file gives an empty text that does not exist.
    static TModeloEmail Ler(const QString& arquivo);
    // Writes `texto` atomically in this template's encoding (creating the file): a Windows-1252
    // file names that character set in its meta tag and keeps the characters the code page
    // lacks as HTML character references.
    ResultadoSimples Gravar(const QString& arquivo, const QString& texto) const;
};

// <install root>/Modelos, and a file in it.
QString PastaModelosEmail();
QString ArquivoModeloEmail(const QString& nome);
// The logo that the pending-items e-mail carries: Modelos/logo_email.jpg.
QString ArquivoLogoEmail();
extern const QString NOME_LOGO_EMAIL;   // "logo_email.jpg"

// The body of a taxpayer e-mail from its template: the exact "$emitente$" becomes the sender
// name, then the years and office placeholders (TrocaAnosDocto; "$EMITENTE" is the office's
// name), then "$PENDENCIAS$" becomes `pendencias` when given.
Resultado<QString> MontarCorpoEmail(const QString& modelo, const QString& remetente,
                                    const QString& exercicio, const QString& anoBase,
                                    const QString* pendencias = nullptr);

// The pending items as they enter the body: each description HTML-escaped and followed by
// "<BR>".
QString TextoPendencias(const QStringList& descricoes);

// Every image whose source ends with the logo's file name points at the logo attachment
// ("cid:logo_email.jpg").
QString ApontarLogoEmail(const QString& html);
