/*
 * Looks up the fees service at each call; without one, callers get a shared stand-by object that
 * succeeds with no tables and reports the CPFs it was given as not attached.
 */
#include "IServicosTabelaPrecos.h"

#include <platform/TServicosPrograma.h>

namespace {

// No fees area: no tables, nothing attached.
class TSemTabelas : public IServicosTabelaPrecos
{
public:
    Resultado<QList<TTabelaPrecoResumo>> Tabelas(const QString&) override
    {
        return QList<TTabelaPrecoResumo>();
    }
    TAtribuicaoTabela Atribuir(const QString& listaCpf, qint64) override
    {
        // Atribuidos stays 0 and blank entries are dropped: "111; ;222" gives NaoAtribuidos with
        // "111" and "222".
        TAtribuicaoTabela r;
        for (const QString& cpf : listaCpf.split(QLatin1Char(';')))
            if (!cpf.trimmed().isEmpty())
                r.NaoAtribuidos << cpf.trimmed();
        return r;
    }
};

TSemTabelas gSemTabelas;

}   // namespace

IServicosTabelaPrecos& IServicosTabelaPrecos::Atual()
{
    const std::shared_ptr<IServicosTabelaPrecos> s =
        ServicosPrograma().Obter<IServicosTabelaPrecos>();
    return s ? *s : gSemTabelas;
}
