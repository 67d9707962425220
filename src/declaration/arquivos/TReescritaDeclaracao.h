#pragma once
// The rewrite of a declaration file of the tax program in place: the file parsed whole
// (declaration, comments and attribute order kept), edited by the caller, its old bytes kept
// first under a stamped name that never replaces an earlier copy, the new bytes written
// atomically in the file's own encoding, then its integrity file regenerated.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <functional>

class TReescritaDeclaracao
{
public:
    // The integrity step (ExecutarBAT by default): CPF and declaration file.
    using TIntegridade = std::function<ResultadoSimples(const QString& cpf, const QString& xml)>;

    // `pastaCopias`: where the old bytes are kept (created when missing).
    explicit TReescritaDeclaracao(QString pastaCopias, TIntegridade integridade = {});

    // Reads and parses the file; fails with the cause (missing, unreadable, not XML).
    ResultadoSimples Carregar(const QString& arquivo);
    pugi::xml_document& Documento() { return FDocumento; }
    pugi::xml_node Raiz() const { return FDocumento.document_element(); }

    // Keeps the old bytes (<pasta>/<file name>_<ddMMyyyy_hhmmss>, "_2", "_3"... when taken),
    // then replaces the file atomically. A failure leaves the file as it was.
    ResultadoSimples Gravar();
    // Regenerates the integrity file of the written declaration.
    ResultadoSimples Integridade(const QString& cpf) const;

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
