#pragma once
// Migration of each taxpayer's legacy simulation folder: cash, paying sources, properties.

#include "TMigracaoArquivo.h"

class TMigracaoCentralSimulacao : public TMigracaoArquivo
{
public:
    using TMigracaoArquivo::TMigracaoArquivo;

    bool Migrar();
    // One taxpayer's simulation folder.
    bool MigrarSimulacaoCaixa(qint64 contribuinteId, const QString& cpf);
    bool MigrarFontePagadora(qint64 contribuinteId, const QString& cpf);
    bool MigrarImoveis(qint64 contribuinteId, const QString& cpf);
};
