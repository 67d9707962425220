/*
 * Answers the registry's requests by handing them to TSimulacao and TSeparacao, built anew for
 * each call on the exercise received, so no state is kept between calls. Listings arrive as a text
 * grid and become typed records; errors of the reading calls are passed on with their original
 * content.
 */
#include "TRegistrosSimulacao.h"

#include "TModeloGrade.h"
#include "unificacao/TSimulacao.h"

Resultado<QList<TSimulacaoGravada>> TRegistrosSimulacao::Listar(const TExercicio& exercicio,
                                                                QChar tipo)
{
    const auto grade = TSimulacao(exercicio).CarregaGrid(QString(tipo));
    if (!grade)
        return Resultado<QList<TSimulacaoGravada>>::Falha(grade.Erro());
    const simulacao::TModeloGrade& g = *grade.Valor();
    QList<TSimulacaoGravada> lista;
    for (int i = 0; i < g.rowCount(); ++i) {
        TSimulacaoGravada r;
        // Fields are taken by column position, so this order must follow the one CarregaGrid
        // produces. A code that is not a number becomes 0.
        r.Codigo = g.Texto(i, 0).toLongLong();
        r.Principal = g.Texto(i, 1);
        r.Segundo = g.Texto(i, 2);
        r.Data = g.Texto(i, 3);
        r.Hora = g.Texto(i, 4);
        r.Oficial = g.Texto(i, 5) == QLatin1String("S");
        lista << r;
    }
    return lista;
}

ResultadoSimples TRegistrosSimulacao::ExcluirUnificacao(const TExercicio& exercicio, qint64 codigo)
{
    return TSimulacao(exercicio).Excluir(codigo);
}

Resultado<std::optional<TSeparacaoLida>>
TRegistrosSimulacao::LerSeparacao(const TExercicio& exercicio, qint64 codigo)
{
    TSeparacao s(exercicio);
    const auto lida = s.LerSeparacao(int(codigo));
    if (!lida)
        return Resultado<std::optional<TSeparacaoLida>>::Falha(lida.Erro());
    // No record, or a record of another type, is a successful reading with an empty optional; only
    // a failed reading returns an error.
    if (!lida.Valor() || s.FTipo != QLatin1String("S"))
        return std::optional<TSeparacaoLida>();
    TSeparacaoLida r;
    r.CpfA = s.FCpfA;
    r.NomeA = s.FNomeA;
    r.QtdeDependente = s.FQtdeDependente;
    return std::optional<TSeparacaoLida>(r);
}

ResultadoSimples TRegistrosSimulacao::DeletarSeparacao(const TExercicio& exercicio, qint64 codigo)
{
    TSeparacao s(exercicio);
    s.FUnificacaoId = int(codigo);
    return s.ExcluirComDependentes();
}
