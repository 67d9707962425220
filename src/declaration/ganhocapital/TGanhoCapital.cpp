// The capital-gains statement of a declaration ("gcap"): its tax totals and the sales of real
// estate, movables and shares, with the declarants.

#include "TGanhoCapital.h"

#include <common/Log.h>

#include <exception>

TGanhoCapital::TGanhoCapital()
{
    LimparDados();
}

const TDescricaoElemento& TGanhoCapital::Descricao() const
{
    using S = TGanhoCapital;
    static const TDescricaoElemento d{
        {
            Campo("totalImpostoDevidoSobreGanhosCapital",
                  &S::FtotalImpostoDevidoSobreGanhosCapital, "0,00", "0,00"),
            Campo("totalImpostoDiferidoAnosPosteriores", &S::FtotalImpostoDiferidoAnosPosteriores,
                  "0,00", "0,00"),
            Campo("totalImpostoPagoSobreGanhosCapital", &S::FtotalImpostoPagoSobreGanhosCapital,
                  "0,00", "0,00"),
            Campo("totalImpostoRetidoFonteSobreGanhosCapital",
                  &S::FtotalImpostoRetidoFonteSobreGanhosCapital, "0,00", "0,00"),
        },
        {
            "bensImoveis",
            "bensMoveis",
            "pSocietarias",
            "declarantes",
        },
    };
    return d;
}

TMOBase* TGanhoCapital::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FBensImoveis;
    case 1: return &FBensMoveis;
    case 2: return &FParticipacoesSocietarias;
    case 3: return &FDeclarantes;
    default: return nullptr;
    }
}

void TGanhoCapital::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // A failure while the children are read is logged and fails the load: the statement read in
    // part and saved so would lose the rest.
    try {
        TMOBase::CarregarDados(elemento, contexto);
    } catch (const std::exception& e) {
        RegistrarLog(QStringLiteral("Declaração"), QStringLiteral("Leitura do ganho de capital"),
                     QStringLiteral("Leitura interrompida: %1").arg(QString::fromUtf8(e.what())));
        throw;
    }
}
