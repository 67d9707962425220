// The office's e-mail screens as lower areas reach them.

#include "TelasEmail.h"

#include <common/Log.h>

#include <platform/TServicosPrograma.h>

namespace {

std::shared_ptr<TTelasEmail> Telas()
{
    return ServicosPrograma().Obter<TTelasEmail>();
}

}   // namespace

void EditarMensagemEmail(const QString& arquivo, QWidget* pai)
{
    const auto t = Telas();
    if (t && t->EditarMensagem)
        t->EditarMensagem(arquivo, pai);
}

void ConfigurarEmail(QWidget* pai)
{
    const auto t = Telas();
    if (t && t->Configurar)
        t->Configurar(pai);
}

QString NomeRemetenteEmail()
{
    const auto t = Telas();
    if (t && t->NomeRemetente)
        return t->NomeRemetente();
    return EMPRESA();
}
