#pragma once
// Test helper: loads a declaration whose root holds the given children, and the canonical text
// of one of its sections.

#include <declaration/TDeclaracao.h>
#include <declaration/TMOBase.h>

#include "RaizTemporaria.h"

#include <QByteArray>
#include <QString>

inline QByteArray ArquivoComFilhos(const QByteArray& filhos)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><classe "
                             "xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                             "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "
                             "dataHoraSalvamento=\"01/04/2025 09:00:00\">")
           + filhos + QByteArrayLiteral("</classe>");
}

// Loads the children into d; the result of CarregarXml.
inline int CarregarFilhos(TDeclaracao& d, const QByteArray& filhos)
{
    TRaizTemporaria raiz;
    const QString arquivo =
        raiz.CriarArquivo(QStringLiteral("decl.xml"), ArquivoComFilhos(filhos));
    return d.CarregarXml(arquivo);
}

inline QByteArray TextoDe(const TMOBase& secao, const char* nome)
{
    return secao.RetornarXml(nome).toUtf8();
}
