#pragma once
// What the fee tests share: a temporary install root of exercise 2025 with both databases made
// by the data module, the registry in the administration database, the exercise the fee classes
// and screens are given, a fixed clock and helpers to run and read SQL on the administration
// database. The year model is set to 2025 too, for what below the fees still reads it.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/rendimentos/TRendPJ.h>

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
        // The process-wide model on another year on purpose: what runs here works on the 2025
        // exercise it is given.
        ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
        TDialogosRoteirizados::Padrao().Limpar();
        servicos.FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ResultadoSimples r = CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The data module's yearly connection on the exercise's own file, not the model's year.
        tdm.DefinirCaminho(EConexao::cn, TExercicio(2025, &tdm).CaminhoBanco());
        r = tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.ApontarRegistroParaAdministracao();
        ex = TExercicio(2025, &tdm).ComBanco(tdm.CaminhoBanco(EConexao::cn));
    }
    void TearDown() override { tdm.FecharTodas(); }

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
        return Ler(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {cpf})
            .toInt();
    }

    // Price table `id` "Tabela A" with its prices of base year 2024: `valores` in `colunas`.
    void CriarTabelaA(int id, const QString& colunas, const QString& valores)
    {
        Executar(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, Titulo, "
                                "Tipo, TipoId) VALUES (?, 'Tabela A', '1', 0)"),
                 {id});
        Executar(QStringLiteral("INSERT INTO Preco (") + colunas
                     + QStringLiteral(", PrecoGrupoContribId, ANOBASE) VALUES (") + valores
                     + QStringLiteral(", ?, 2024)"),
                 {id});
    }

    // The tax program of 2025 in the temporary root, the only one found, holding the worked
    // example below under the taxpayer's CPF.
    void ProgramaComExemplo(const QString& cpf)
    {
        LimparPathsSalvos();
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
        const QString programa = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        raiz.CriarArquivo(QStringLiteral("IRPF2025/IRPF2025.exe"), "programa");
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), programa);
        raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf);
        SalvarDeclaracaoExemplo(raiz.Em(QStringLiteral("IRPF2025/aplicacao/Dados/") + cpf + u'/'
                                        + cpf + QStringLiteral("-0000000000.xml")));
    }

    // The office's worked example: 3 holder's and 2 dependants' paying sources, 4 payments and
    // 1 donation, 6 assets.
    static void SalvarDeclaracaoExemplo(const QString& arquivo, const QString& cpf = {})
    {
        TDeclaracao d;
        d.Identificador().Fcpf = cpf;
        d.DefinirXmlNs(QStringLiteral("http://www.receita.fazenda.gov.br/declaracao"));
        d.DefinirClasseJava(QStringLiteral("serpro.ppgd.irpf.DeclaracaoIRPF"));
        d.DefinirDataHoraSalvamento(QStringLiteral("01/01/2025 00:00:00"));
        d.Identificador().Fnome = QStringLiteral("ANA DE TESTE");
        for (int i = 0; i < 3; ++i)
            d.RendimentosPJ().ColecaoRendPJTitular().Add();
        for (int i = 0; i < 2; ++i)
            d.RendimentosPJ().ColecaoRendPJDependentes().Add();
        for (int i = 0; i < 4; ++i)
            d.Pagamentos().Add();
        d.Doacoes().Add();
        for (int i = 0; i < 6; ++i)
            d.Bens().Add();
        const ResultadoSimples s = d.SalvarXML(arquivo);
        ASSERT_TRUE(s.Ok()) << s.Erro().toStdString();
    }

    // The yearly database of exercise 2024 as the upgrades leave it, holding Ana's (CPF
    // 11144477735) paid fee record of base year 2023: 450,00 paid 20/03/2024, due 15/03/2024,
    // 3 hours, fixed 500,00, 10 % and 50,00 of discount. Answers its path.
    QString CriarBancoAnualAntigo()
    {
        raiz.CriarPasta(QStringLiteral("2024/Dados"));
        const QString antigo = Tdm::CaminhoBancoAnual(DIR_Exercicio(QStringLiteral("2024")));
        const ResultadoSimples r = tdm.CriarBancoAnual(antigo);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        FAntigo = antigo;
        for (const char* sql :
             {"ALTER TABLE Honorario ADD COLUMN DataVencimento REAL",
              "ALTER TABLE Honorario ADD COLUMN PrecoGrupoContribId INTEGER",
              "ALTER TABLE Honorario ADD COLUMN AnoBase TEXT",
              "ALTER TABLE Honorario ADD COLUMN QtdeHoras INTEGER",
              "ALTER TABLE Honorario ADD COLUMN ValorFatorSVM REAL",
              "ALTER TABLE Honorario ADD COLUMN ValorFixo REAL",
              "ALTER TABLE Honorario ADD COLUMN PorcentagemDesconto REAL",
              "ALTER TABLE Honorario ADD COLUMN ValorDesconto REAL",
              "INSERT INTO Contribuinte (ContribuinteId, Cpf, Nome, PorcentagemDesconto) "
              "VALUES (77, '11144477735', 'Ana', 0)",
              "INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, Nome, Valor, "
              "DataPagamento, ValorPagamento, DataVencimento, AnoBase, QtdeHoras, ValorFatorSVM, "
              "ValorFixo, PorcentagemDesconto, ValorDesconto) VALUES ('2024-03-01 00:00:00', "
              "'1899-12-30 08:00:00', 0, 77, 'Ana', 450, '2024-03-20 00:00:00', 45000, "
              "'2024-03-15 00:00:00', '2023', 3, 0, 500, 10, 50)"})
            ExecutarNoAntigo(QString::fromLatin1(sql));
        return antigo;
    }
    void ExecutarNoAntigo(const QString& sql)
    {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anoAntigo"));
            db.setDatabaseName(FAntigo);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("anoAntigo"));
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    Tdm tdm{EsperasSemPausa()};
    // The exercise the fees work on (2025, this data module's yearly database).
    TExercicio ex{2025, &tdm};
    QString FAntigo;
};
