#pragma once
// One of the office's ways of receiving fees (table TiposPagto): its kind, nickname, PIX key or
// bank account and the holder's data printed on receipts.

#include <QString>

class TTiposPagto
{
public:
    // Kinds of payment (column Tipo).
    enum Tipo
    {
        Pix = 1,
        Boleto,
        CartaoDebito,
        CartaoCredito,
        Dinheiro,
        Transferencia,
        Outros
    };
    // Kinds of PIX key (column TipoChave).
    enum TipoChave
    {
        SemChave = 0,
        Aleatoria,
        Celular,
        CpfCnpj,
        Email
    };

    int FTipoPgId = 0;
    QString FApelido;
    QString FDoctoResp;
    QString FNomeResp;
    QString FChavePix;
    QString FObservacao;
    QString FConta;
    QString FAgencia;
    QString FBanco = QStringLiteral("0");   // id of the chosen row of Bancos
    QString FOperacao;
    int FTipo = 0;
    int FTipoChave = 0;
    int FTipoConta = 0;   // 0 none, 1 checking, 2 savings
    QString FDvCC;
    QString FMunicipio;
    QString FCodigoPais;
    int FPais = -1;
};
