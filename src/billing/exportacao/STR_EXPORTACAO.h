/*
 * Keeps one record as plain texts and offers a table that pairs each text with its attribute name
 * through a pointer to member. Code that stores, loads or compares records can walk that table in
 * a loop instead of naming the fields one by one. The table holds no values: it is shared by all
 * records and applied to one of them as r.*campo.Membro.
 */
#pragma once
// One exported fee document as the export store keeps it: 27 texts, named and ordered as the
// store's attributes.

#include <QString>

#include <array>

struct STR_EXPORTACAO
{
    QString Codigo, NumeroDocGerador, CodigoCliente, DataMovimento, TipoDocumento, NumeroDocumento,
        TipoRegistro, Vencimento, SituacaoDocumento, CodigoVendedor, CodigoPortador,
        OperacaoRefPortador, ValorMovimento, ContaCorrente, IncluidoDocEmCNAB,
        JaImpressoBoletoBancario, ValorComissaoVendedor, DataBoletoBancario, ImpressoPor,
        CategoriaTransacao, CentroCusto, InformacaoHistContabil, CpfCliente, NossoNumeroCompleto,
        Descricao, NossoNumeroSequencial, Gerado;

    struct TCampo
    {
        const char* Nome;
        QString STR_EXPORTACAO::*Membro;
    };
    // Sizes the table. A 28th row would not compile, but a missing row would: the last entry would
    // then hold a null name and a null member pointer, so change this count together with the rows
    // and the fields.
    static constexpr int CAMPOS = 27;
    // Attribute names and fields, in the store's order.
    static const std::array<TCampo, CAMPOS>& Campos();

    // Compares the 27 texts exactly, so "1" and "01" differ, while a null and an empty QString
    // count as equal.
    bool operator==(const STR_EXPORTACAO&) const = default;
};

inline const std::array<STR_EXPORTACAO::TCampo, STR_EXPORTACAO::CAMPOS>& STR_EXPORTACAO::Campos()
{
    using S = STR_EXPORTACAO;
    // Built on the first call and never changed afterwards, so the returned reference stays valid.
    static const std::array<TCampo, CAMPOS> campos = {{
        {"Codigo", &S::Codigo},
        {"NumeroDocGerador", &S::NumeroDocGerador},
        {"CodigoCliente", &S::CodigoCliente},
        {"DataMovimento", &S::DataMovimento},
        {"TipoDocumento", &S::TipoDocumento},
        {"NumeroDocumento", &S::NumeroDocumento},
        {"TipoRegistro", &S::TipoRegistro},
        {"Vencimento", &S::Vencimento},
        {"SituacaoDocumento", &S::SituacaoDocumento},
        {"CodigoVendedor", &S::CodigoVendedor},
        {"CodigoPortador", &S::CodigoPortador},
        {"OperacaoRefPortador", &S::OperacaoRefPortador},
        {"ValorMovimento", &S::ValorMovimento},
        {"ContaCorrente", &S::ContaCorrente},
        {"IncluidoDocEmCNAB", &S::IncluidoDocEmCNAB},
        {"JaImpressoBoletoBancario", &S::JaImpressoBoletoBancario},
        {"ValorComissaoVendedor", &S::ValorComissaoVendedor},
        {"DataBoletoBancario", &S::DataBoletoBancario},
        {"ImpressoPor", &S::ImpressoPor},
        {"CategoriaTransacao", &S::CategoriaTransacao},
        {"CentroCusto", &S::CentroCusto},
        {"InformacaoHistContabil", &S::InformacaoHistContabil},
        {"CpfCliente", &S::CpfCliente},
        {"NossoNumeroCompleto", &S::NossoNumeroCompleto},
        {"Descricao", &S::Descricao},
        {"NossoNumeroSequencial", &S::NossoNumeroSequencial},
        {"Gerado", &S::Gerado},
    }};
    return campos;
}
