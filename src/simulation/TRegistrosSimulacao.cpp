#include "TRegistrosSimulacao.h"

#include <common/Log.h>

#include <data/TTransacao.h>

#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QSqlQuery>

namespace {

const QString ORIGEM = QStringLiteral("TSimulacao");

ResultadoSimples Registrar(const QString& passo, const QString& erro)
{
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + erro);
    return ResultadoSimples::Falha(erro);
}

}   // namespace

Resultado<QList<TSimulacaoGravada>> TRegistrosSimulacao::Listar(QChar tipo)
{
    auto q = registro::ConsultarAnual(
        QStringLiteral(
            "SELECT u.UnificacaoId, u.CpfA, u.NomeA, u.CpfB, u.NomeB, "
            "strftime('%d/%m/%Y', u.Data), time(u.Hora), u.unificada, u.QtdeDependente, "
            "(SELECT s.CPF FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
            " ORDER BY s.SeparacaoDependenteId LIMIT 1), "
            "(SELECT s.Nome FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
            " ORDER BY s.SeparacaoDependenteId LIMIT 1) "
            "FROM Unificacao u WHERE u.Tipo = ? ORDER BY u.UnificacaoId"),
        {QString(tipo)});
    if (!q)
        return Resultado<QList<TSimulacaoGravada>>::Falha(q.Erro());
    QList<TSimulacaoGravada> lista;
    QSqlQuery& c = q.Valor();
    while (c.next()) {
        TSimulacaoGravada r;
        r.Codigo = c.value(0).toLongLong();
        r.Principal = c.value(1).toString() + QStringLiteral(" - ") + c.value(2).toString();
        if (tipo == u'S')
            r.Segundo = c.value(8).toInt() > 1 ? QStringLiteral("Varios")
                                               : c.value(9).toString() + QStringLiteral(" - ")
                                                     + c.value(10).toString();
        else
            r.Segundo = c.value(3).toString() + QStringLiteral(" - ") + c.value(4).toString();
        r.Data = c.value(5).toString();
        r.Hora = c.value(6).toString();
        r.Oficial = c.value(7).toInt() == 1;
        lista << r;
    }
    return lista;
}

ResultadoSimples TRegistrosSimulacao::ExcluirUnificacao(qint64 codigo)
{
    const auto banco = registro::ConexaoAnual();
    if (!banco)
        return Registrar(QStringLiteral("Excluir"), banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Registrar(QStringLiteral("Excluir"), t.Inicio().Erro());
    auto q = registro::Executar(
        banco.Valor(), QStringLiteral("DELETE FROM Unificacao WHERE UnificacaoId = ?"), {codigo});
    if (!q)
        return Registrar(QStringLiteral("Excluir"), q.Erro());
    const ResultadoSimples r = t.Confirmar();
    return r ? r : Registrar(QStringLiteral("Excluir"), r.Erro());
}

Resultado<std::optional<TSeparacaoLida>> TRegistrosSimulacao::LerSeparacao(qint64 codigo)
{
    auto q = registro::ConsultarAnual(
        QStringLiteral("SELECT CpfA, NomeA, QtdeDependente FROM Unificacao "
                       "WHERE UnificacaoId = ? AND Tipo = ?"),
        {codigo, QStringLiteral("S")});
    if (!q)
        return Resultado<std::optional<TSeparacaoLida>>::Falha(q.Erro());
    if (!q.Valor().next())
        return std::optional<TSeparacaoLida>();
    TSeparacaoLida s;
    s.CpfA = q.Valor().value(0).toString();
    s.NomeA = q.Valor().value(1).toString();
    s.QtdeDependente = q.Valor().value(2).toInt();
    return std::optional<TSeparacaoLida>(s);
}

ResultadoSimples TRegistrosSimulacao::DeletarSeparacao(qint64 codigo)
{
    const QString passo = QStringLiteral("DeletarSeparacao");
    const auto banco = registro::ConexaoAnual();
    if (!banco)
        return Registrar(passo, banco.Erro());
    QString cpf;
    {
        TTransacao t(banco.Valor());
        if (!t.Inicio())
            return Registrar(passo, t.Inicio().Erro());
        auto dono = registro::Executar(
            banco.Valor(),
            QStringLiteral("SELECT CpfA, (SELECT COUNT(*) FROM SeparacaoDependente s WHERE "
                           "s.UnificacaoId = u.UnificacaoId) FROM Unificacao u "
                           "WHERE u.UnificacaoId = ?"),
            {codigo});
        if (!dono)
            return Registrar(passo, dono.Erro());
        if (!dono.Valor().next() || dono.Valor().value(1).toInt() < 1)
            return Registrar(passo,
                             QStringLiteral("A separação %1 não tem dependentes.").arg(codigo));
        cpf = dono.Valor().value(0).toString();
        dono.Valor().finish();
        for (const QString& sql :
             {QStringLiteral("DELETE FROM SeparacaoDependente WHERE UnificacaoId = ?"),
              QStringLiteral("DELETE FROM Unificacao WHERE UnificacaoId = ?")}) {
            auto q = registro::Executar(banco.Valor(), sql, {codigo});
            if (!q)
                return Registrar(passo, q.Erro());
        }
        const ResultadoSimples r = t.Confirmar();
        if (!r)
            return Registrar(passo, r.Erro());
    }
    TContribuinte contribuinte;
    const auto id = contribuinte.PesquisarCpf(cpf);
    if (!id)
        return Registrar(passo, id.Erro());
    if (id.Valor().isEmpty())
        return {};
    return contribuinte.AlterarModeloDeclaracao(1, id.Valor().toLongLong());
}
