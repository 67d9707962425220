#pragma once
// What the fee tests share: a temporary install root of exercise 2025 with both databases made
// by the data module, the registry in the administration database, a fixed clock and helpers
// to run and read SQL on the administration database.

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

class BaseFaturamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        TDialogosRoteirizados::Padrao().Limpar();
        DefinirRelogio([] { return QDateTime(QDate(2025, 6, 10), QTime(9, 30)); });
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ResultadoSimples r = CriarBancoAdm(Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        r = tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.ApontarRegistroParaAdministracao();
    }
    void TearDown() override
    {
        DefinirRelogio({});
        tdm.FecharTodas();
    }

    QSqlDatabase Adm() { return tdm.Abrir(EConexao::fdcFiscorCfg).Valor(); }
    bool Executar(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Adm());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    QVariant Ler(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Adm());
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QStringLiteral("<nada>");
        return q.value(0);
    }
    int Contar(const QString& sql) { return Ler(sql).toInt(); }

    // A registered taxpayer; answers his id.
    int Contribuinte(const QString& cpf, const QString& nome, const QVariant& tabela = {})
    {
        Executar(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, IdTABELAPRECO) "
                                "VALUES (?, ?, ?)"),
                 {cpf, nome, tabela});
        return Ler(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"),
                   {cpf}).toInt();
    }

    TRaizTemporaria raiz;
    Tdm tdm;
};
