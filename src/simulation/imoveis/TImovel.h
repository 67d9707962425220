#pragma once
// One property of a taxpayer's property register, with the capital gain of its simulated sale.

#include "TFator.h"

#include <common/Valor.h>

#include <QDate>
#include <QString>

namespace simulacao {

struct TImovel
{
    int ID = 0;
    qint64 IDContribuinte = 0;
    QString TipoDoImovel;
    QString DescricaoImovel;
    QString TotalBensAlienadosMaior35Mil = QStringLiteral(" ");
    QString ProprietarioResideImovel = QStringLiteral(" ");
    QString SeraUsadoCompraOutroAte180dias = QStringLiteral(" ");
    QString ContribuintePossuiOutroImovel = QStringLiteral(" ");
    QString HouveOutraAlienacaoUltimos5Anos = QStringLiteral(" ");
    QDate DataAquisicaoImovel;
    QDate DataAlienacaoImovel;
    Valor ValorAquisicaoImovel;
    Valor ValorAlienacaoImovel;
    Valor CustoCorretagem;
    Valor ValorAplicacaoEmOutroImovel;
    Valor CustoAquisicao;
    QString Uf, Pais, Numero, NomePais, Municipio, Logradouro, Complemento, Cidade, Cep, Bairro,
        Codigo, Indice;
    Valor ValorExercicioAtual;
    Valor ValorExercicioAnterior;
    QString Unidade, Registro, Registrado, NomeMunicipio, NomeCartorio, Matricula;
    QString Discriminacao;
    QString AreaTotal = QStringLiteral("0,0");
    QString ImportadoBensDeclaracao = QStringLiteral("N");
    Valor ValorLiquidoAlienacao;
    Valor ValorPassivelReducao_Res1;
    Valor ValorReducao1;
    Valor GanhoCapital_Resultado2;
    Valor ValorReducao2;
    Valor GanhoCapital_Resultado3;
    int M1 = 0;
    TFator FR1;
    Valor ValorReducao3;
    Valor GanhoCapital_Resultado4;
    int M2 = 0;
    TFator FR2;
    Valor ValorReducaoAplicNovoImovel_Red4;
    Valor GanhoCapital_Resultado5;
    Valor ValorImpostoPagar;
    bool Simulado = false;
    bool AplicadoAoCaixa = false;
    bool Deletado = false;
    bool DoacaoAplicadoAoCaixa = false;
    Valor RendIsentosNaoTribut;
    Valor RendSujeitosTribExcl;
    QString DiscriminacaoOrigem;
    bool DesfazerGCapImovel = false;
    bool DesfazerGanhoCapital = false;
    QString DescricaoLonga;
    // Kept by the register, not stored: the row exists, and the item changed since it was read.
    bool Gravado = false;
    bool Alterado = false;

    // The capital gain of selling the property on DataAlienacaoImovel: every result field.
    void Simular();
    // The tax on a capital gain, each slice at its rate: 15 % up to 5.000.000,00, 17,5 % up to
    // 10.000.000,00, 20 % up to 30.000.000,00 and 22,5 % above, each truncated to the cent as
    // the tax programs compute it; nothing on a loss.
    static Valor ImpostoSobreGanho(const Valor& ganho);
};

}   // namespace simulacao
