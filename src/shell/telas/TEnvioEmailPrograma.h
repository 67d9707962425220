#pragma once
// The program's e-mail windows as the analysis and workspace screens open them, and the e-mail
// screens the controls reach: over the office's e-mail screens.

#include <analysis/telas/IEnvioEmailAnalise.h>

class TServicosPrograma;

class TEnvioEmailPrograma : public IEnvioEmailAnalise
{
public:
    bool Disponivel() const override { return true; }
    void Enviar(const TPedidoEmailAnalise& pedido, const std::function<QString()>& regenerar,
                QWidget* pai) override;
    void EnviarRelatorio(const TPedidoEmailRelatorio& pedido, QWidget* pai) override;
    void EnviarPendencias(const QString& nome, const QString& email, const QString& cpf,
                          const QStringList& descricoes, QWidget* pai) override;
};

// Installs the e-mail windows, the controls' e-mail screens and the menu's sender account.
void InstalarTelasEmail(TServicosPrograma& servicos);
