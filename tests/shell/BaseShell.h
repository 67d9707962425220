#pragma once
// What the shell tests share: a temporary install root with the data module, a fixed clock, no
// pauses, no disk search, the scripted dialogs emptied, and helpers to read and seed the
// databases as another program would.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/AtualizacaoBanco.h>
#include <data/Tdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

class BaseShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
        DefinirModoExibir(false);
        LimparPathsSalvos();
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        TDialogosRoteirizados::Padrao().Limpar();
        tdm = std::make_unique<Tdm>(EsperasSemPausa());
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        DefinirModoExibir(false);
        for (const QString& nome : std::as_const(extras))
            QSqlDatabase::removeDatabase(nome);
        if (tdm)
            tdm->FecharTodas();
        tdm.reset();
    }

    void DefinirAgora(const QDateTime& agora) { servicos.FixarRelogio(agora); }

    // A connection of the test's own to a database file.
    QSqlDatabase Banco(const QString& arquivo)
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        extras.append(nome);
        return db;
    }

    bool Executar(const QString& arquivo, const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Banco(arquivo));
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << sql.toStdString() << " " << q.lastError().text().toStdString();
        return ok;
    }

    // First column of the first row, "<nenhum>" when none, "<nulo>" for NULL.
    QString Um(const QString& arquivo, const QString& sql)
    {
        QSqlQuery q(Banco(arquivo));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        if (!q.next())
            return QStringLiteral("<nenhum>");
        return q.value(0).isNull() ? QStringLiteral("<nulo>") : q.value(0).toString();
    }

    QString BancoAnual(const QString& ano = QStringLiteral("2025")) const
    {
        return raiz.Em(ano + QStringLiteral("/Dados/Fiscor.adb"));
    }
    QString BancoAdm() const { return raiz.Em(QStringLiteral("Fiscor/FiscorAdm.adb")); }

    // A new yearly database of that year (version "1.0").
    void CriarAnual(const QString& ano = QStringLiteral("2025"))
    {
        raiz.CriarPasta(ano + QStringLiteral("/Dados"));
        const ResultadoSimples r = tdm->CriarBancoAnual(BancoAnual(ano));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    QStringList Textos() const { return TDialogosRoteirizados::Padrao().Textos(); }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    std::unique_ptr<Tdm> tdm;
    QStringList extras;
};
