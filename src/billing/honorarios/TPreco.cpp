// The prices a fee is computed with.
#include "TPreco.h"

#include <billing/acesso/TDAO.h>
#include <common/Log.h>
#include <data/ValorBanco.h>

// Loads one price record into memory by running a joined query over price groups and prices. The
// two public readers differ only in the condition they hand to the shared reader, which fills the
// fields from the first matching row. The fields are replaced together once the row has been read,
// so a read that finds nothing leaves the earlier record usable.
TPreco::TPreco(const TExercicio& exercicio) : FExercicio(exercicio), FAnoBase(exercicio.Ano()) {}

// The filter becomes part of the SQL text, so it must be a fixed condition; data goes through the
// bound values, which must include :ano.
bool TPreco::LerLinha(const QString& filtro, const QVariantMap& valores)
{
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT p.*, g.Titulo AS Titulo FROM PrecoGrupoContrib g "
                                  "JOIN Preco p ON p.PrecoGrupoContribId = g.PrecoGrupoContribId "
                                  "WHERE p.ANOBASE = :ano AND ")
                       + filtro + QStringLiteral(" ORDER BY g.PrecoGrupoContribId, p.PrecoId"),
                   valores);
    // A failed query and an empty result both end here, before a field is touched.
    if (!r || dao.Eof())
        return false;
    TPrecos p;
    p.PrecoId = dao.FieldByName(QStringLiteral("PrecoId")).toInt();
    for (int i = 0; i < TPrecos::ITENS; ++i) {
        const QString& coluna = TPrecos::Colunas()[static_cast<size_t>(i)];
        const Resultado<Valor> v = LerValor(dao.FieldByName(coluna));
        if (!v)
            RegistrarLog(QStringLiteral("TPreco"), coluna, v.Erro());
        // A price that cannot be read is logged and replaced by a default Valor, and the remaining
        // items are still loaded.
        p.Valores[static_cast<size_t>(i)] = v.ValorOu(Valor());
    }
    p.PrecoGrupoContribId = dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
    p.AnoBase = dao.FieldByName(QStringLiteral("ANOBASE")).toString();
    FPrecos = p;
    FAnoBase = p.AnoBase.toInt();
    FTitulo = dao.FieldByName(QStringLiteral("Titulo")).toString();
    return true;
}

bool TPreco::LerContribuinte(const QString& ano, qint64 contribuinteId)
{
    return LerLinha(
        QStringLiteral("g.PrecoGrupoContribId = (SELECT IdTABELAPRECO FROM "
                       "Contribuinte WHERE ContribuinteId = :c)"),
        {{QStringLiteral(":ano"), ano.toInt()}, {QStringLiteral(":c"), contribuinteId}});
}

bool TPreco::LerPadrao(const QString& ano)
{
    return LerLinha(QStringLiteral("g.Tipo = '1'"), {{QStringLiteral(":ano"), ano.toInt()}});
}
