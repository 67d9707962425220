// Every registry row read at once, for a pass over many taxpayers.

#include "TCadastroLido.h"

#include "BancoRegistro.h"
#include "TContribuinte.h"

#include <QHash>
#include <QSqlQuery>

TCadastroLido TCadastroLido::Ler(const TExercicio& exercicio)
{
    // FLido stays false until the last query has been read through, so each early return below
    // hands back an object whose look-ups go to the database.
    TCadastroLido r;
    auto banco = registro::ConexaoRegistro(exercicio);
    if (!banco)
        return r;
    // Open and overdue pending items and group descriptions, by taxpayer and by group.
    QHash<qint64, std::pair<int, int>> pendencias;
    {
        // One row per taxpayer with open items: the constant 1 says there are some, and the MAX is
        // 1 when at least one target date is before the date given. Two open items, one of them
        // overdue, give (1, 1); two that are not yet due give (1, 0).
        auto q = registro::Executar(
            banco.Valor(),
            QStringLiteral("SELECT ContribuinteId, 1, MAX(DataAlvo < ?) FROM Pendencia "
                           "WHERE Entrega IS NULL GROUP BY ContribuinteId"),
            {registro::HojeParaComparar()});
        if (!q)
            return r;
        while (q.Valor().next())
            pendencias.insert(q.Valor().value(0).toLongLong(),
                              {q.Valor().value(1).toInt(), q.Valor().value(2).toInt()});
    }
    QHash<QString, QString> grupos;
    {
        auto q = registro::Executar(banco.Valor(),
                                    QStringLiteral("SELECT GrupoId, Descricao FROM Grupo"));
        if (!q)
            return r;
        while (q.Valor().next())
            grupos.insert(q.Valor().value(0).toString(), q.Valor().value(1).toString());
    }
    auto q = registro::Executar(banco.Valor(), QStringLiteral("SELECT ")
                                                   + TContribuinte::ColunasLeitura()
                                                   + QStringLiteral(" FROM Contribuinte"));
    if (!q)
        return r;
    QSqlQuery& c = q.Valor();
    c.setForwardOnly(true);
    r.FColunas = c.record();
    const int n = r.FColunas.count();
    const int colunaId = r.FColunas.indexOf(QStringLiteral("ContribuinteId"));
    const int colunaCpf = r.FColunas.indexOf(QStringLiteral("Cpf"));
    const int colunaGrupo = r.FColunas.indexOf(QStringLiteral("GrupoId"));
    while (c.next()) {
        TLinha l;
        l.Valores.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            l.Valores.push_back(c.value(i));
        // Taxpayers without open items are missing from the query's result and get 0 and 0.
        const auto p = pendencias.value(c.value(colunaId).toLongLong(), {0, 0});
        l.Pendencias = p.first;
        l.Vencidas = p.second;
        l.Grupo = grupos.value(c.value(colunaGrupo).toString().trimmed());
        const QString cpf = c.value(colunaCpf).toString();
        // Of two rows of one CPF the database answers the first: so does the read.
        if (!r.FLinhas.contains(cpf))
            r.FLinhas.insert(cpf, std::move(l));
    }
    r.FLido = true;
    return r;
}

bool TCadastroLido::LerContribuinte(TContribuinte& reg, const QString& cpf) const
{
    if (!FLido || FEsquecidos.contains(cpf))
        return reg.LerContribuinte(cpf);
    const auto it = FLinhas.constFind(cpf);
    if (it == FLinhas.cend()) {
        // The record may still hold the previous taxpayer; it is emptied and its change flag
        // dropped so that nothing carries over to this CPF.
        reg.LimparInformacoes();
        reg.lModify = false;
        return false;
    }
    // A copy of the column layout receives the stored values by position, so the shared FColunas
    // stays empty and can serve the next look-up.
    QSqlRecord linha = FColunas;
    for (int i = 0; i < static_cast<int>(it->Valores.size()); ++i)
        linha.setValue(i, it->Valores[static_cast<std::size_t>(i)]);
    reg.CarregarLido(linha, it->Pendencias, it->Vencidas, it->Grupo);
    return true;
}

void TCadastroLido::Esquecer(const QString& cpf)
{
    // Just a mark: the old row stays in FLinhas, but LerContribuinte tests this set first.
    FEsquecidos.insert(cpf);
}
