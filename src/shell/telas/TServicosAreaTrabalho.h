#pragma once
// What the program gives the taxpayer's workspace from the areas above it: the office's agenda
// tab of the taxpayer.

#include <analysis/telas/IServicosAreaTrabalho.h>

class TServicosAreaTrabalho final : public IServicosAreaTrabalho
{
public:
    QWidget* CriarAbaAgenda(const QString& cpf, int numero, QWidget* pai) override;
    void AtualizarAbaAgenda(QWidget* aba) override;
};
