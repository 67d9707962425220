#pragma once
// The export store Faturamento.xml: one entry per taxpayer whose fee was exported, with every
// field of his document, and the last document number given, so that exporting him again
// reuses his number. Loaded once, changed in memory and written back in one step.

#include "STR_EXPORTACAO.h"

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace pugi {
class xml_document;
}

class TExercicio;

class CFaturamento
{
public:
    explicit CFaturamento(QString arquivo);
    ~CFaturamento();
    CFaturamento(const CFaturamento&) = delete;
    CFaturamento& operator=(const CFaturamento&) = delete;

    // <data folder of the exercise>/Dados/Faturamento.xml.
    static QString CaminhoPadrao(const TExercicio& exercicio);
    // Writes a new empty store (last number "0", no entries) to `caminho`.
    static ResultadoSimples CriarXML(const QString& caminho);

    // Loads the file; a missing one starts as a new empty store (written by FecharArquivo).
    // A file that cannot be read or parsed fails with "Não foi possível ler o arquivo de
    // exportações <caminho>: <causa>" and nothing can be changed.
    ResultadoSimples AbrirArquivo();
    // Writes the store back in one step; the old file stays whole on failure.
    ResultadoSimples FecharArquivo();
    // The store as it would be written.
    QByteArray Conteudo() const;

    // Appends an entry with the next code and records m_UltimoNumeroGerado.
    void AdicionarExportacao(const STR_EXPORTACAO& pEXPORTACAO);
    // Loads the entry of that code into m_EXPORTACAO (emptied first); true when found.
    bool LerExportacao(int pCodigo);
    // Overwrites every field of the entries of that code; the last number stays.
    void AlterarExportacao(int pCodigo, const STR_EXPORTACAO& pEXPORTACAO);
    bool DeletarExportacao(int pCodigo);
    int TotalExportacao() const;
    // The code of the taxpayer's entry (CPF compared exactly), empty when none; also reads the
    // last number into m_UltimoNumeroGerado.
    QString PesquisaCpf(const QString& pCPF);

    const QString& Arquivo() const { return m_Arquivo; }

    int m_UltimoNumeroGerado = 0;
    STR_EXPORTACAO m_EXPORTACAO;

    static const QString NAMESPACE;

private:
    QString m_Arquivo;
    std::unique_ptr<pugi::xml_document> m_XMLFat;
    bool m_Aberto = false;
};
