#pragma once
// The asset evolution (assets and debts of each year with the net-worth variation) and the
// rural-activity evolution (rural assets and debts, the Brazil and abroad result computations).

#include "TGradeEvolucao.h"

class TEvolucaoPatrimonial : public TGradeEvolucao
{
public:
    static constexpr int LINHA_VARIACAO = 5;
    explicit TEvolucaoPatrimonial(QObject* pai = nullptr);
    void Carregar(const TSlotsEvolucao& colunas, const QStringList& anos);
    QString TituloGrafico(int linha) const;
};

// "Bens" and "Dívidas" of the rural activity.
class TEvolucaoAtivRural : public TGradeEvolucao
{
public:
    explicit TEvolucaoAtivRural(QObject* pai = nullptr);
    void Carregar(const TSlotsEvolucao& colunas, const QStringList& anos);
    QString TituloGrafico(int linha) const;
};

// The result computation of the rural activity in Brazil (15 rows) or abroad (14 rows), with
// the declaration's own texts; empty cells for a year without a declaration.
class TEvolucaoApuracaoRural : public TGradeEvolucao
{
public:
    TEvolucaoApuracaoRural(bool exterior, QObject* pai = nullptr);
    void Carregar(const TSlotsEvolucao& colunas, const QStringList& anos);
    QString TituloGrafico(int linha) const;
    bool Exterior() const { return FExterior; }

private:
    bool FExterior;
};
