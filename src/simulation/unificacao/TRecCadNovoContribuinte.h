#pragma once
// The registration data of the taxpayer a one-dependant separation creates: prefilled by the
// separation simulation, completed in its registration dialog and written into the
// dependant's new declaration.

#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <registry/IRegistrosSimulacao.h>

#include <QString>

class TDeclaracao;

struct TRecDadosContribuintesSep
{
    QString Cpf;           // ddd.ddd.ddd-dd
    QString CpfSemPonto;   // digits
    QString Nome, Email;
    QString DtNasc;   // dd/MM/yyyy
    QString TitEleitor, DDDTelefone, Telefone, DDDCelular, Celular, DescGrupo;
    bool Companheiro = false;
    QString CpfConjuge;
    bool DoencaGrave = false;
    QString Observacoes;
};

struct TRecEnderecoContribSep
{
    bool Brasil = true;
    bool MudancaEndereco = false;
    QString Tipo, Logradouro, Numero, Complemento, Bairro, UF, Municipio, CEP;
};

struct TRecOcupacaoContribSep
{
    QString CodigoNatOcupacao;     // 2 characters
    QString CodigoOcupacaoPrinc;   // 3 digits
};

struct TRecCadNovoContribuinte
{
    QString Tipo;
    QString Tributacao;   // "C" complete, "S" simplified
    QString DescricaoGrupo;
    bool PossuiConjuge = false;
    TSeparacaoDependente DadosDependente;
    TRecDadosContribuintesSep DadosContribuinte;
    TRecEnderecoContribSep EnderecoContribuinte;
    TRecOcupacaoContribSep OcupacaoContribuinte;
};

// Writes the registration data into the dependant's new declaration (in memory): the three
// identification blocks with the fixed values of a new original declaration of the exercise, the
// taxpayer's data and the municipality found by state and name. Fails when the municipality table
// cannot be read, or when an address in Brazil names a municipality the table does not have
// (nothing is written then).
ResultadoSimples IncDadosDeclaracaoSeparar(const TExercicio& exercicio, TDeclaracao& declaracao,
                                           const TRecCadNovoContribuinte& dados);
