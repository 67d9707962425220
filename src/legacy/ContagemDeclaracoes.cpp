#include "ContagemDeclaracoes.h"

#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <registry/BancoRegistro.h>

#include <QSqlQuery>

Resultado<TContagemDeclaracoes> ContarDeclaracoes(const QString& indice)
{
    const Resultado<TIndiceDeclaracoes> lido = TIndiceDeclaracoes::LerArquivo(indice);
    if (!lido)
        return Resultado<TContagemDeclaracoes>::Falha(lido.Erro());
    TContagemDeclaracoes c;
    for (const TEntradaIndice& e : lido.Valor().Entradas()) {
        ++c.Quantidade;
        ++(e.TipoDeclaracao == QStringLiteral("0") ? c.Completas : c.Simplificadas);
        ++(e.Retificadora() ? c.Retificadoras : c.Originais);
    }
    auto q = registro::ConsultarRegistro(
        QStringLiteral("SELECT COUNT(*) FROM Contribuinte WHERE StatusReceita = ?"),
        {QStringLiteral("Com pendência")});
    if (!q)
        return Resultado<TContagemDeclaracoes>::Falha(q.Erro());
    if (q.Valor().next())
        c.MalhaFina = q.Valor().value(0).toInt();
    return c;
}
