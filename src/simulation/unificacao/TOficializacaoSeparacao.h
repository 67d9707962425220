#pragma once
// The file work of officializing a separation: the holder's files copied into the separation's
// backup folder and, for one dependant with a CPF, the dependant's own declaration written in a
// folder of its own, then the holder's declaration without the separated dependants written over
// the old one; both integrity files made beforehand, then the record marked. Everything is
// checked and planned first in a journal on disk (TDiarioOperacao): a holder's declaration that
// did not read whole is never written back, a failing step puts the holder's files back,
// removes what was made for the dependant and leaves the record unmarked, and a stopped
// program's journal is finished or put back by the next run.

#include "TOficializacaoUnificacao.h"

class TDeclaracao;

// What a separation simulation hands over.
struct TPedidoSeparacao
{
    int Id = 0;                                // the separation record
    QString CpfTitular;                        // 11 digits
    QString CpfDependente;                     // 11 digits; one dependant only
    bool UmDependente = false;                 // a new declaration is made for the dependant
    const TDeclaracao* Titular = nullptr;      // the holder without the dependants
    const TDeclaracao* Dependente = nullptr;   // the dependant's new declaration
};

class TOficializacaoSeparacao
{
public:
    explicit TOficializacaoSeparacao(
        TPastasUnificacao pastas,
        TOperacoesArquivoDesfazer operacoes = TOperacoesArquivoDesfazer::Padrao(),
        TIntegridadeDeclaracao integridade = {});

    // <Dados>/Simulacao/Separacao/SIM_<id>.
    QString Backup(int id) const;
    // On failure "Ocorreram erros no processamento." with the cause (the dependant's existing
    // declaration is refused with its own message).
    ResultadoSimples Oficializar(const TPedidoSeparacao& pedido);

    // Test seam: the journal's steps (see TDiarioOperacao::AoPasso).
    std::function<void(int passo, bool depois)> AoPasso;

private:
    TPastasUnificacao FPastas;
    TOperacoesArquivoDesfazer FOp;
    TIntegridadeDeclaracao FIntegridade;
};
