#pragma once
// The tax program's codes of payments made ("codigo" of a payment), their descriptions and the
// deduction group each code belongs to.

#include <QString>

#include <span>

// The deduction a payment code counts in (the summary sorts payments by it).
enum class EGrupoPagamento
{
    Instrucao,            // "01", "02"
    DespesaMedica,        // "09" to "26" in text order
    PensaoJudicial,       // "30", "31"
    PensaoEscritura,      // "33", "34"
    PrevidenciaPrivada,   // "36", "37" (Funpresp), "38" (FAPI)
    EmpregadoDomestico,   // "50"
    Outro                 // every other code: not a deduction
};

struct TCodigoPagamento
{
    const char* Codigo;
    const char* Descricao;   // UTF-8
};

class TCodigosPagamento
{
public:
    // The codes in ascending order, with the tax program's descriptions.
    static std::span<const TCodigoPagamento> Lista();
    // The description of a code; empty for a code outside the list.
    static QString Descricao(const QString& codigo);
    // The deduction group of a code, compared as text.
    static EGrupoPagamento Grupo(const QString& codigo);
};
