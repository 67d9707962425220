#pragma once
// The integration service's query of declaration statuses at the tax authority, as the registry
// asks it: a service of the program's services object (the online services' client); without
// it the statuses are not asked and follow the tax program's files and the office's own marks.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <vector>

// One answer of the service for one CPF.
struct TRegistroSit_RFB
{
    QString Nome;
    QString CPF;
    QString AnoExercicio;
    QString StatusEcac;
    QString StatusCadastroEcac;
    QString Motivo;
};

class IConsultaSituacaoRfb
{
public:
    virtual ~IConsultaSituacaoRfb() = default;
    // The answers for the CPFs of the exercise year. An empty list is a valid answer; the
    // service unreachable, answering an error, something that is not JSON or a malformed record
    // is a failure.
    virtual Resultado<std::vector<TRegistroSit_RFB>> SitucaoRFBCpfs(const QStringList& cpfs,
                                                                    const QString& exercicio) = 0;
};
