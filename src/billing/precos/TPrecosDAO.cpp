// Reads and writes the Preco rows of the price tables.
#include "TPrecosDAO.h"

#include <common/Log.h>
#include <data/ValorBanco.h>

#include <QStringList>

namespace {

// Incluir and Alterar share these bindings, whose names come from Colunas() just as the
// placeholders in their SQL do. PrecoId is left out; Alterar adds it as :id.
QVariantMap Parametros(const TPrecos& p)
{
    QVariantMap m;
    for (int i = 0; i < TPrecos::ITENS; ++i)
        m.insert(QLatin1Char(':') + TPrecos::Colunas()[static_cast<size_t>(i)],
                 GravarValor(p.Valores[static_cast<size_t>(i)]));
    m.insert(QStringLiteral(":AnoBase"), p.AnoBase);
    m.insert(QStringLiteral(":Tabela"), p.PrecoGrupoContribId);
    return m;
}

}   // namespace

ResultadoSimples TPrecosDAO::PreencheLista(TPrecoGrupoContribuinte& tabela, int idTabela,
                                           const QString& anoBaseAtual)
{
    if (idTabela == 0)
        return ResultadoSimples::Falha(QStringLiteral("Tabela de preços não informada."));
    // The range includes both ends: base year 2023 reads 2019 to 2023.
    const int b = anoBaseAtual.toInt();
    const ResultadoSimples r = FDAO.Select(
        QStringLiteral("SELECT * FROM Preco WHERE PrecoGrupoContribId = :id "
                       "AND ANOBASE BETWEEN :de AND :ate ORDER BY ANOBASE DESC, PrecoId"),
        {{QStringLiteral(":id"), idTabela},
         {QStringLiteral(":de"), b - 4},
         {QStringLiteral(":ate"), b}});
    if (!r)
        return r;
    // Five blank records go in first, newest year first, and the rows then fill them by year. A
    // year without a row keeps PrecoId 0, which makes Alterar insert it later.
    tabela.LimparLista();
    for (int i = 0; i < 5; ++i) {
        TPrecos& p = tabela.Add();
        p.AnoBase = QString::number(b - i);
        p.PrecoGrupoContribId = idTabela;
    }
    for (FDAO.First(); !FDAO.Eof(); FDAO.Next()) {
        TPrecos* p = tabela.Precos(FDAO.FieldByName(QStringLiteral("ANOBASE")).toString());
        if (!p)
            continue;
        p->PrecoId = FDAO.FieldByName(QStringLiteral("PrecoId")).toInt();
        for (int i = 0; i < TPrecos::ITENS; ++i) {
            const QString& coluna = TPrecos::Colunas()[static_cast<size_t>(i)];
            // An unreadable value is logged and replaced by an empty Valor, so one bad column does
            // not stop the rest of the row from loading.
            const Resultado<Valor> v = LerValor(FDAO.FieldByName(coluna));
            if (!v)
                RegistrarLog(QStringLiteral("TPrecosDAO"), coluna, v.Erro());
            p->Valores[static_cast<size_t>(i)] = v.ValorOu(Valor());
        }
    }
    return {};
}

ResultadoSimples TPrecosDAO::Incluir(TPrecos& precos)
{
    QStringList colunas;
    QStringList marcas;
    for (const QString& c : TPrecos::Colunas()) {
        colunas << c;
        marcas << QLatin1Char(':') + c;
    }
    const ResultadoSimples r = FDAO.Insert(
        QStringLiteral("INSERT INTO Preco (%1, ANOBASE, PrecoGrupoContribId) "
                       "VALUES (%2, :AnoBase, :Tabela)")
            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        Parametros(precos));
    // The id is set only after a successful insert, so a failed record still counts as new and can
    // be tried again.
    if (r)
        precos.PrecoId = static_cast<int>(FDAO.UltimoId());
    return r;
}

// PrecoId 0 marks a record not stored yet. An update rewrites all items, the year and the table
// id, so the record must be filled completely before the call.
ResultadoSimples TPrecosDAO::Alterar(TPrecos& precos)
{
    if (precos.PrecoId == 0)
        return Incluir(precos);
    QStringList pares;
    for (const QString& c : TPrecos::Colunas())
        pares << c + QStringLiteral(" = :") + c;
    QVariantMap m = Parametros(precos);
    m.insert(QStringLiteral(":id"), precos.PrecoId);
    return FDAO.Update(QStringLiteral("UPDATE Preco SET %1, ANOBASE = :AnoBase, "
                                      "PrecoGrupoContribId = :Tabela WHERE PrecoId = :id")
                           .arg(pares.join(QStringLiteral(", "))),
                       m);
}

// Goes by table id alone, so rows older than the five years PreencheLista loads are deleted too.
ResultadoSimples TPrecosDAO::Excluir(int idTabela)
{
    return FDAO.Delete(QStringLiteral("DELETE FROM Preco WHERE PrecoGrupoContribId = :id"),
                       {{QStringLiteral(":id"), idTabela}});
}

// Only PrecoId selects the row; the record's year and table play no part.
ResultadoSimples TPrecosDAO::Excluir(const TPrecos& precos)
{
    return FDAO.Delete(QStringLiteral("DELETE FROM Preco WHERE PrecoId = :id"),
                       {{QStringLiteral(":id"), precos.PrecoId}});
}
