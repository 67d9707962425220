#pragma once
// The declaration status at the tax authority of a list of CPFs, asked of the integration API:
// the registry's IConsultaSituacaoRfb, installed by the online services.

#include <registry/IConsultaSituacaoRfb.h>

class TControleCpfApi final : public IConsultaSituacaoRfb
{
public:
    // One record per object of the answer ("motivo" missing: "N/A"); "[]" is an empty list.
    // Not configured, no answer, an HTTP error, a status code or anything that is not a JSON
    // array: failure (the caller changes nothing).
    Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                            const QString& exercicio) override;

    // The records of an answer's body.
    static Resultado<std::vector<TRegistroSit_RFB>> LerResposta(const QByteArray& corpo);
};
