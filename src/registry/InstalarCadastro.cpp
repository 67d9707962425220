// The registry's services of the running program.

#include "InstalarCadastro.h"

#include "TContribuinte.h"

#include <platform/TServicosPrograma.h>
#include <reports/ExportacaoPlanilhas.h>

#include <memory>

void InstalarCadastro(TServicosPrograma& servicos)
{
    servicos.Instalar(std::make_shared<TFonteLoginPortal>(
        TFonteLoginPortal{[](const QString& cpf) -> Resultado<std::optional<QString>> {
            TContribuinte c;
            const Resultado<QString> id = c.PesquisarCpf(cpf);
            if (!id)
                return Resultado<std::optional<QString>>::Falha(id.Erro());
            if (id.Valor().isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(c.FLoginPortal);
        }}));
}
