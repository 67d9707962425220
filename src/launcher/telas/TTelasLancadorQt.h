#pragma once
// The launcher's windows as the start sequence asks for them, shown through the dialog service.

#include <launcher/TLancador.h>

class IServicoDialogos;

class TTelasLancadorQt : public ITelasLancador
{
public:
    explicit TTelasLancadorQt(IServicoDialogos& dialogos) : FDialogos(dialogos) {}

    void MostrarBoasVindas() override;
    void PerguntarAtualizacao(const QString& pastaDados, const std::function<bool()>& sim,
                              const std::function<void()>& nao) override;
    void ManterVivo() override;

private:
    IServicoDialogos& FDialogos;
};
