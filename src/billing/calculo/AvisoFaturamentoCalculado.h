#pragma once
// The notice of an annual fee computed and stored for a taxpayer and exercise: the analysis
// screen of that taxpayer and exercise asks its workspace to rebuild the fee-evolution page. The
// fees area's screens install it among the program's services (InstalarFaturamento); without
// it the notice goes nowhere.

#include <QString>

#include <functional>

struct TAvisoFaturamentoCalculado
{
    std::function<void(const QString& cpf, const QString& exercicio)> Calculado;
};

// Tells the installed notice, when there is one; `cpf` holds digits only.
void AvisarFaturamentoCalculado(const QString& cpf, const QString& exercicio);
