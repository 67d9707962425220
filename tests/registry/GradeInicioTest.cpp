// The older home page's grid: counters, overdue items, declarations read again when changed.

#include "BaseCarga.h"

#include <registry/TContribuinte.h>
#include <registry/TModeloGradeContribuintes.h>

class GradeInicioTest : public BaseCarga
{
protected:
    void Pendencia(qint64 id, const QString& alvo, const QVariant& entrega = {})
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Pendencia (Descricao, ContribuinteId, DataAlvo, "
                                "Entrega) VALUES ('Documento', ?, ?, ?)"),
                 {id, alvo, entrega});
    }

    TContribuinte contribuinte{ex};
    TModeloGradeContribuintes grade;
};

TEST_F(GradeInicioTest, ContadoresEPendenciasVencidas)
{
    // Empty registry: only the headings; every counter "0", the overdue label hidden.
    auto r = contribuinte.CarregaGridHome(grade, false, true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(grade.columnCount(), 19);
    EXPECT_EQ(grade.rowCount(), 0);
    EXPECT_EQ(r.Valor().SaldoNegativo.Texto, QStringLiteral("0"));
    EXPECT_FALSE(r.Valor().PendenciaVencida.Visivel);
    EXPECT_EQ(grade.Largura(11), 0);

    const qint64 a = Semear(cpfA, QStringLiteral("ANA"));
    const qint64 b = Semear(cpfB, QStringLiteral("BIA"));
    Executar(EConexao::fdcFiscorCfg,
             QStringLiteral("UPDATE Contribuinte SET SaldoNegativo = 1, Fechado = 1, "
                            "StatusReceita = 'Com pendência' WHERE Cpf = ?"),
             {cpfA});
    struct Caso
    {
        int vencidas;
        const char* texto;
        bool visivel;
    };
    const QList<Caso> casos{{1, "1 vencida", true}, {3, "3 vencidas", true}};
    int feitas = 0;
    for (const Caso& c : casos) {
        while (feitas < c.vencidas) {
            Pendencia(a, QStringLiteral("2026-03-01 00:00:00"));
            ++feitas;
        }
        r = contribuinte.CarregaGridHome(grade, false, true);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Valor().PendenciaVencida.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.Valor().PendenciaVencida.Visivel, c.visivel);
    }
    // Open but not yet due, and delivered: no overdue item; each taxpayer counts once.
    Pendencia(b, QStringLiteral("2026-04-01 00:00:00"));
    Pendencia(b, QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("2026-02-01 00:00:00"));
    r = contribuinte.CarregaGridHome(grade, false, true);
    const TContadoresInicio& n = r.Valor();
    EXPECT_EQ(n.Linhas, 2);
    EXPECT_EQ(n.SaldoNegativo.Quantidade, 1);
    EXPECT_EQ(n.SaldoNegativo.Cor, QStringLiteral("#FF2F2F"));
    EXPECT_EQ(n.Pendencia.Quantidade, 2);
    EXPECT_EQ(n.PendenciaVencida.Quantidade, 3);
    EXPECT_EQ(n.Andamento.Quantidade, 1);
    EXPECT_EQ(n.Andamento.Cor, QStringLiteral("#BD8E1B"));
    EXPECT_EQ(n.Finalizado.Cor, QStringLiteral("#00A600"));
    EXPECT_EQ(n.MalhaFina.Quantidade, 1);

    // The subsets.
    TModeloGradeContribuintes sub;
    auto v = contribuinte.CarregaGridHomeFinalizada(sub, false, true);
    ASSERT_TRUE(v.Ok());
    EXPECT_EQ(v.Valor(), 1);
    EXPECT_EQ(sub.columnCount(), 11);
    EXPECT_EQ(sub.Texto(0, 8), QStringLiteral("Finalizada"));
    EXPECT_EQ(contribuinte.CarregaGridHomePendenciasVenc(sub, false, true).Valor(), 1);
    EXPECT_EQ(sub.Texto(0, 2), cpfA);
    EXPECT_EQ(contribuinte.CarregaGridHomePendencias(sub, false, true).Valor(), 2);
    EXPECT_EQ(contribuinte.CarregaGridHomeAndamento(sub, false, true).Valor(), 1);
    EXPECT_EQ(sub.Texto(0, 8), QStringLiteral("Em Andamento"));
    EXPECT_EQ(contribuinte.CarregaGridHomeMalhaFina(sub, false, true).Valor(), 1);
    EXPECT_EQ(sub.Texto(0, 8), QStringLiteral("Finalizada"));
    EXPECT_EQ(contribuinte.CarregaGridHomeSaldoNegativo(sub, false, true).Valor(), 1);
}

TEST_F(GradeInicioTest, DeclaracaoAlteradaSoGravaQuandoCarrega)
{
    Semear(cpfA, QStringLiteral("ANA"));
    // An unreadable declaration: nothing stored, and it is read again next time.
    Indice(programa, {{cpfA, QStringLiteral("ANA")}});
    const QString arquivo = Declaracao(programa, cpfA, "isto não é xml");
    auto r = contribuinte.CarregaGridHome(grade, false, true);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_EQ(Coluna(QStringLiteral("ModeloDeclaracao"), cpfA), QStringLiteral("<nulo>"));
    EXPECT_EQ(Coluna(QStringLiteral("HashXML"), cpfA), QStringLiteral("<nulo>"));
    EXPECT_TRUE(contribuinte.DeclaracaoAnoAtualAtualizada(cpfA));

    // Now readable: complete ("0") and rectifying ("1").
    QByteArray conteudo = modelo;
    conteudo.replace("declaracaoRetificadora=\"0\"", "declaracaoRetificadora=\"1\"");
    ASSERT_EQ(Declaracao(programa, cpfA, conteudo), arquivo);
    r = contribuinte.CarregaGridHome(grade, false, true);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(Coluna(QStringLiteral("ModeloDeclaracao"), cpfA), QStringLiteral("1"));
    EXPECT_EQ(Coluna(QStringLiteral("TipoDeclaracao"), cpfA), QStringLiteral("1"));
    EXPECT_FALSE(contribuinte.DeclaracaoAnoAtualAtualizada(cpfA));
    ASSERT_EQ(grade.rowCount(), 1);
    EXPECT_EQ(grade.Texto(0, 11), QStringLiteral("C"));
    EXPECT_EQ(grade.Texto(0, 12), QStringLiteral("R"));
    EXPECT_EQ(grade.Icone(0, 5), 0);
    EXPECT_EQ(grade.Icone(0, 6), 3);
    EXPECT_EQ(grade.Icone(0, 7), 4);
}
