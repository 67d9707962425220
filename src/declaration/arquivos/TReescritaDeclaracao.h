#pragma once
// The rewrite of a declaration file of the tax program in place: the file parsed whole
// (declaration, comments and attribute order kept), edited by the caller, its old bytes kept
// first under a stamped name that never replaces an earlier copy, the new bytes written
// atomically in the file's own encoding, then its integrity file regenerated. From just before
// the new bytes go in until the integrity step has run, a mark in <pasta de cópias>/ConfPendente
// names the declaration: a program stopped in between leaves it, and the next start regenerates
// the integrity file of each marked declaration whose .CONF is missing or older than its XML
// (RetomarIntegridadePendente).

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <functional>

class TReescritaDeclaracao
{
public:
    // The integrity step (ExecutarBAT with the tool of the exercise worked on): CPF and
    // declaration file.
    using TIntegridade = std::function<ResultadoSimples(const QString& cpf, const QString& xml)>;

    // `pastaCopias`: where the old bytes are kept (created when missing).
    TReescritaDeclaracao(QString pastaCopias, TIntegridade integridade);

    // Reads and parses the file; fails with the cause (missing, unreadable, not XML).
    ResultadoSimples Carregar(const QString& arquivo);
    pugi::xml_document& Documento() { return FDocumento; }
    pugi::xml_node Raiz() const { return FDocumento.document_element(); }

    // Keeps the old bytes (<pasta>/<file name>_<ddMMyyyy_hhmmss>, "_2", "_3"... when taken),
    // then replaces the file atomically. A failure leaves the file as it was.
    ResultadoSimples Gravar();
    // Regenerates the integrity file of the written declaration; the mark goes afterwards
    // (a failure is the caller's to report).
    ResultadoSimples Integridade(const QString& cpf) const;

    // The marks a stopped program left in `pastaCopias`: each declaration whose integrity file
    // is missing or older than it gets it regenerated. One sentence per declaration for the
    // user; a mark whose declaration is gone or whose integrity file is newer just goes.
    static QStringList RetomarIntegridadePendente(const QString& pastaCopias,
                                                  TIntegridade integridade);
    // The mark's folder.
    static QString PastaPendentes(const QString& pastaCopias);

    const QString& Arquivo() const { return FArquivo; }
    // Where the last Gravar kept the old bytes.
    const QString& Copia() const { return FCopia; }

private:
    QString FPastaCopias;
    TIntegridade FIntegridade;
    QString FArquivo;
    QByteArray FOriginal;
    pugi::xml_document FDocumento;
    pugi::xml_encoding FCodificacao = pugi::encoding_auto;
    QString FCopia;
};
