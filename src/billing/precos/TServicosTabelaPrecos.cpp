/*
 * Gives callers plain data instead of the table objects: Tabelas loads the tables anew on each
 * call and reduces them to id, title and kind text, while Atribuir passes a CPF list on to
 * AtribuirTabelaPreco.
 */
#include "TServicosTabelaPrecos.h"

#include "AtribuirTabelaPreco.h"
#include "TTabelaPrecos.h"

Resultado<QList<TTabelaPrecoResumo>> TServicosTabelaPrecos::Tabelas(const QString& anoBase)
{
    TTabelaPrecos tabelas(FExercicio(), anoBase);
    if (!tabelas.Carregar())
        return Resultado<QList<TTabelaPrecoResumo>>::Falha(tabelas.ErroCarga());
    QList<TTabelaPrecoResumo> lista;
    for (const auto& t : tabelas.Lista())
        lista.append(
            {t->PrecoGrupoContribId, t->Titulo, TPrecoGrupoContribuinte::TipoPrecoToStr(t->Tipo)});
    return lista;
}

TAtribuicaoTabela TServicosTabelaPrecos::Atribuir(const QString& listaCpf, qint64 idTabela)
{
    TAtribuicaoTabela r;
    // The return value and the pointer argument fill the two halves of the result.
    r.Atribuidos =
        AtribuirTabelaPreco(FExercicio(), listaCpf, static_cast<int>(idTabela), &r.NaoAtribuidos);
    return r;
}
