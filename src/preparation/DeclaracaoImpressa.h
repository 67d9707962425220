#pragma once
// The print record: a flat copy of one taxpayer's declaration file of the tax program, from which
// the data worksheets, the letters and the labels are printed. The readers walk the declaration
// XML themselves (one document per read) and fill a record that the caller owns.
//
// Fields copied from the file stay text, in the tax program's notation; the monthly sums and
// the tax paid are exact amounts, read leniently (0 when a text is not a number).

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>

class TExercicio;

struct str_Contribuinte
{
    QString Endereco, Numero, Complemento, Bairro, CEP, Municipio, UF, Telefone, DataNascimento,
        Ocupacao, Natureza, TituloEleitor, Email, Celular;
};

struct str_Conjuge
{
    QString BaseCalculoImposto, CarneComImpComplementar, CpfConjuge, DecSimplificada,
        ImpRetidoFonte, RendIsentoNaoTributaveis, RendSujeitosTribExcl, Resultado;
};

struct str_Dependente
{
    QString Codigo, CPF, Nome, DataNascimento;
};

struct str_FontesPagadorasTitular
{
    QString CNPJ, Nome, RendimentosPJ, ImpostoRetido, DecimoTerceiro, PrevidenciaOficial;
};
using str_FontesPagadorasDependentes = str_FontesPagadorasTitular;

struct str_RendPJExigSuspTitular
{
    QString CNPJ, Nome, Rendimentos, DepositoJudicial;
};
using str_RendPJExigSuspDependente = str_RendPJExigSuspTitular;

struct str_Pagamento
{
    QString Nome, Codigo, NIBenificiario, ValorPago, ValorDedutivel;
};

struct str_Bem
{
    QString Discriminacao, Codigo, Localizacao, CodigoPais, ValorAnoAnterior, ValorAnoAtual,
        RegistroBem, Grupo;
};

struct str_Divida
{
    QString Discriminacao, Codigo, ValorAnoAnterior, ValorAnoAtual;
};

// Yearly sums of the monthly income from individuals and from abroad.
struct str_FPFisicaExteriorTitular
{
    Valor RendimentosPF, RendimentosExt, PrevidenciaOficial, DeducaoDependentes, PensaoAlimenticia,
        LivroCaixa, CarneLeao, DarfPago;
};
using str_FPFisicaExteriorDependente = str_FPFisicaExteriorTitular;

struct str_Declaracao
{
    QString CPF;    // 11 digits, as the caller passed it
    QString Nome;   // as the caller passed it
    bool Finalizada = false;
    int TotalDependentes = 0;
    int TotalFPTitular = 0;
    int TotalFPDependente = 0;
    int TotalFPFisicaExteriorTitular = 0;
    int TotalFPFisicaExteriorDependente = 0;
    int TotalPagamento = 0;
    int TotalBens = 0;
    int TotalDivida = 0;
    int TotalGanhoCapital = 0;
    int TotalRendaVariavel = 0;
    int TotalImoveisRural = 0;
    int TotalRendPJExigSuspTit = 0;
    int TotalRendPJExigSuspDep = 0;
    str_Contribuinte Contribuinte;
    str_Conjuge Conjuge;
    QList<str_Dependente> Dependente;
    QList<str_FontesPagadorasTitular> FPTitular;
    QList<str_FontesPagadorasDependentes> FPDependente;
    QList<str_RendPJExigSuspTitular> PJExigSuspTitular;
    QList<str_RendPJExigSuspDependente> PJExigSuspDependente;
    QList<str_Pagamento> Pagamento;   // payments, then donations, then ECA fund donations
    QList<str_Bem> Bem;
    QList<str_Divida> Divida;
    str_FPFisicaExteriorTitular FPFisicaExteriorTitular;
    str_FPFisicaExteriorDependente FPFisicaExteriorDependente;
    // From the declaration's instalment plan: the number of quotas and the tax to pay when there
    // is tax to pay, else 0 and 0.
    int QtdeQuotas = 0;
    Valor ValorPago;
    bool FVersaoPreparacao = false;
};

// Every text empty, every count and amount 0, every flag false, every list empty.
void LimpaDeclaracao(str_Declaracao& d);

// Fills the record from the taxpayer's declaration of the exercise `exercicio`, or of the
// previous one when that year has none. False when neither file exists or the file
// cannot be parsed (the record then stays cleared). A section that fails (a code table that
// cannot be read) ends the read: it is logged naming its element, the sections read before it
// stay and the result is true. Rural activity and variable income are not read here (their counts
// stay 0).
bool LeDeclaracao(const TExercicio& exercicio, str_Declaracao& d, const QString& cpf,
                  const QString& nomeContribuinte);

// Fills the record from the taxpayer's declaration of the exercise before `exercicio`, every
// section included. No file: ok with the record cleared and CPF and name empty. A file that cannot
// be parsed or a section that fails gives the failure (the sections read before it stay).
ResultadoSimples LeDeclaracaoAnoAnterior(const TExercicio& exercicio, str_Declaracao& d,
                                         const QString& cpf, const QString& nomeContribuinte);
