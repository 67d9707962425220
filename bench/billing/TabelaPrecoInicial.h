#pragma once
// The one price table the fee benchmarks' offices are charged by (base year 2024).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

inline void GravarTabelaPrecoInicial(const QSqlDatabase& db)
{
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, "
                                      "Tipo, TipoId) VALUES (1, 'Tabela Inicial', '1', 0)"));
    QSqlQuery(db).exec(QStringLiteral(
        "INSERT INTO Preco (ValorFontePagadoraTitular, "
        "ValorFontePagadoraDependente, ValorDoacaoPagamento, ValorDeclaracaoBens, "
        "ValorMinimo, ValorHora, PrecoGrupoContribId, ANOBASE) "
        "VALUES (10, 8, 5, 3, 150, 50, 1, 2024)"));
}
