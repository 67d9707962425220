#pragma once
// One income source: a payer of income to the taxpayer or a dependant in the base year, with
// what it paid, withheld or allowed as deductions, by kind of income.

#include <common/Valor.h>

#include <QString>

namespace simulacao {

// Kinds of income of a source.
enum ETipoRendimento
{
    RENDIMENTO_PJ = 1,
    RENDIMENTO_PF_TRABALHO = 2,
    RENDIMENTO_PF_EXTERIOR = 3,
    RENDIMENTO_RRA = 4,
    RENDIMENTO_ISENTO_PENSAO = 5,
};

inline const QString ORIGEM_DECLARACAO = QStringLiteral("Declaração");
inline const QString ORIGEM_DIGITADO = QStringLiteral("Digitado");

struct TRegistroFontePagadora
{
    int ID = 0;
    QString Origem = ORIGEM_DIGITADO;
    int TipoDoRendimento = 0;
    bool ReferenteAoTitular = false;
    int IDDependente = 0;
    QString NomeDependente;
    QString CpfCnpjFontePagadora;
    QString NomeFontePagadora;
    Valor RecPJ_ValorRecebidoPJ;
    Valor RecPJ_ValorImpRetidoFonte;
    Valor RecPJ_IRPFSobre13Salario;
    Valor RecPJ_ContrPrevidenciaSocial;
    Valor RecPJ_Valor13Salario;
    QString RecPFEx_NIT_PIS_PASEP;
    Valor RecPFEx_RendTrabAssalariado;
    Valor RecPFEx_RendAlugueis;
    Valor RecPFEx_RendOutros;
    Valor RecPFEx_RendExterior;
    Valor RecPFEx_DedPrevidenciaOficial;
    Valor RecPFEx_DedLivroCaixa;
    Valor RecPFEx_DedImpostoPagoCarneLeao;
    bool RRA_AjusteAnual = false;
    bool RRA_ExclusivaNaFonte = false;
    Valor RRA_RendimentosRecebidos;
    Valor RRA_ContrPrevidenciariaOficial;
    Valor RRA_PensaoAlimenticia;
    Valor RRA_ImpostoRetidoFonte;
    int RRA_MesRecebimento = 0;
    Valor RRA_ImpostoDevido;
    Valor RRA_NumeroDeMeses;
    Valor RIPPA_RendRecebidoPJ;
    Valor RIPPA_ContrPrevidenciariaOficial;
    Valor RIPPA_ImpostoRetidoFonte;
    Valor RIPPA_Valor13Salario;
    Valor RIPPA_IRPFSobre13Salario;
    bool Deletado = false;
    Valor ValorRendimento;
    Valor ValorDeducao;

    // Income and deduction values by kind; a typed RRA source counts its tax due too.
    void CalcularValores(bool digitado);
};

// A source of the taxpayer's store in the yearly database.
struct TRegFontePagadora : TRegistroFontePagadora
{
    qint64 IdContribuinte = 0;
    int AnoBase = 0;
    bool Gravado = false;   // the row exists
};

}   // namespace simulacao
