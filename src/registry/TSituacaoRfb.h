#pragma once
// The status of each taxpayer's declaration at the tax authority (StatusReceita of the
// registry): the ordered status texts, the merge of the integration service's answers that never
// moves a status backwards, and the small reads and writes of the two status columns.

#include "IConsultaSituacaoRfb.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TSituacaoRfb
{
public:
    // Level 0 ("Transmitida" and any text outside the ladder) to 9 ("Creditada").
    static int GetNivelStatus(const QString& status);
    // The text of a level; "" outside 0..9.
    static QString GetStatusDeclaracao(int nivel);
    static bool CPFExisteNaLista(const std::vector<TRegistroSit_RFB>& lista, const QString& cpf);
    // The CPFs, in their order, that no answer carries.
    static QStringList ObterCPFsNaoEncontrados(const std::vector<TRegistroSit_RFB>& lista,
                                               const QStringList& cpfs);

    // Each read and write below is on the registry of the exercise `exercicio`.

    // Asks the service for the transmitted declarations of the exercise that are not
    // processed yet (one CPF, or all for an empty one) and merges the answers on the second
    // administration connection, each write in its own short transaction. A failure of the
    // service changes nothing; a failed write is rolled back and logged. `status`, when given,
    // receives the answer for the single CPF asked. Nothing reaches the caller.
    static void AtualizarSituacaRFBApi(const TExercicio& exercicio, const QString& cpf, int modo,
                                       QString* status = nullptr);

    // StatusReceita of the CPF read on the second connection; "" when not registered.
    static QString RetornaStatusRfbCPF(const TExercicio& exercicio, const QString& cpf);
    // StatusRfbOrigem of the CPF; 0 when empty or not registered.
    static int RetornaIntegracaoRfbCPF(const TExercicio& exercicio, const QString& cpf);
    // The status was set by hand: StatusRfbOrigem 0.
    static ResultadoSimples EncerraIntegracaoPortalRFB(const TExercicio& exercicio,
                                                       const QString& cpf);
    // StatusReceita of the CPF set to the text.
    static ResultadoSimples MarcaStatusEnvioDeclaracao(const TExercicio& exercicio,
                                                       const QString& cpf, const QString& status);
    // StatusEnvioCarta of the CPF set to "Enviada": the status letter went out.
    static ResultadoSimples MarcaCartaEnviada(const TExercicio& exercicio, const QString& cpf);
};
