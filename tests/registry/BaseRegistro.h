#pragma once
// What the registry tests share: a temporary install root with both databases made by the data
// module (no pauses), the registry pointed at the administration database, services of their
// own with a fixed clock and no disk search, a fake tax program of the exercise 2025, that
// exercise as a value and small helpers to seed and read rows.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>

#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

class BaseRegistro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process-wide model on another year on purpose: what runs here works on the 2025
        // exercise it is given.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        DefinirModoExibir(false);
        LimparPathsSalvos();
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        TDialogosRoteirizados::Padrao().Limpar();
        DefinirAgora(QDateTime(QDate(2026, 3, 10), QTime(14, 25)));
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ResultadoSimples r = CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The data module's yearly connection on the exercise's own file, not the model's year.
        tdm.DefinirCaminho(EConexao::cn, ex.CaminhoBanco());
        r = tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.ApontarRegistroParaAdministracao();
        programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados"));
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        for (const QString& nome : std::as_const(extras))
            QSqlDatabase::removeDatabase(nome);
        tdm.FecharTodas();
    }

    void DefinirAgora(const QDateTime& agora) { servicos.FixarRelogio(agora); }

    // A connection of the test's own, without foreign keys, to seed rows as another program
    // would (the data module's connections stay as the code under test sees them).
    QSqlDatabase Semeador(EConexao c)
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(tdm.CaminhoBanco(c));
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        extras.append(nome);
        return db;
    }

    bool Executar(EConexao c, const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Semeador(c));
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << sql.toStdString() << " " << q.lastError().text().toStdString();
        return ok;
    }

    // First column of the first row, "<nenhum>" when none, "<nulo>" for NULL.
    QString Um(EConexao c, const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Semeador(c));
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
        if (!q.next())
            return QStringLiteral("<nenhum>");
        return q.value(0).isNull() ? QStringLiteral("<nulo>") : q.value(0).toString();
    }

    // Inserts one row into `tabela`, giving every NOT NULL column without a default a value of
    // its type, and the given columns their values.
    void Inserir(EConexao c, const QString& tabela, const QVariantMap& valores)
    {
        QSqlDatabase db = Semeador(c);
        QSqlQuery info(db);
        ASSERT_TRUE(info.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                             "pragma_table_info('%1')")
                                  .arg(tabela)));
        QStringList colunas;
        QVariantList dados;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            colunas << it.key();
            dados << it.value();
        }
        while (info.next()) {
            const QString nome = info.value(0).toString();
            if (valores.contains(nome) || info.value(2).toInt() == 0 || !info.value(3).isNull()
                || info.value(4).toInt() == 1)
                continue;
            const QString tipo = info.value(1).toString().toUpper();
            colunas << nome;
            dados << (tipo.contains(QStringLiteral("INT")) || tipo.contains(QStringLiteral("REAL"))
                          ? QVariant(1)
                          : QVariant(QStringLiteral("x")));
        }
        QSqlQuery q(db);
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabela, colunas.join(u','), marcas.join(u','))))
            << q.lastError().text().toStdString();
        for (int i = 0; i < dados.size(); ++i)
            q.bindValue(i, dados.at(i));
        ASSERT_TRUE(q.exec()) << tabela.toStdString() << " " << q.lastError().text().toStdString();
    }

    int Contar(EConexao c, const QString& tabela, const QString& condicao,
               const QVariantList& valores = {})
    {
        return Um(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao),
                  valores)
            .toInt();
    }

    // A taxpayer stored directly; its id.
    qint64 Semear(const QString& cpf, const QString& nome = QStringLiteral("Fulano"))
    {
        Executar(EConexao::fdcFiscorCfg,
                 QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome) VALUES (?, ?)"),
                 {cpf, nome});
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {cpf})
            .toLongLong();
    }

    // Lines of today's log file that contain `trecho`.
    int LinhasDeLog(const QString& trecho)
    {
        QDir pasta(QFileInfo(ArquivoLogDoDia(QDate::currentDate())).path());
        int n = 0;
        for (const QString& nome : pasta.entryList({QStringLiteral("FSC*.log")}, QDir::Files)) {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& linha : f.readAll().split('\n'))
                n += DecodificarLog(linha).contains(trecho) ? 1 : 0;
        }
        return n;
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    Tdm tdm{EsperasSemPausa()};
    // The exercise the code under test is given: 2025 on the fixture's data module, with the
    // tax program's locator.
    TExercicio ex = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
    QString programa;
    QStringList extras;
};
