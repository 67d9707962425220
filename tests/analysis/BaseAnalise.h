#pragma once
// What the cash-analysis tests share: a temporary install root with both databases made by the
// data module, the registry on the administration database, the exercise 2025, a fake tax
// program whose declarations the tests build and write, taxpayers registered through the
// registry class and the office's options written through the parameters class.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

// Synthetic taxpayers with valid check digits.
inline const QString CPF_A = QStringLiteral("11144477735");
inline const QString CPF_B = QStringLiteral("22233344405");
inline const QString CPF_CONJUGE = QStringLiteral("12345678909");
inline const QString CPF_SEM_CADASTRO = QStringLiteral("98765432100");

class BaseAnalise : public ::testing::Test
{
public:
    // An empty declaration of that taxpayer and exercise.
    static std::unique_ptr<TDeclaracao> Nova(const QString& cpf,
                                             const QString& exercicio = QStringLiteral("2025"))
    {
        auto d = std::make_unique<TDeclaracao>();
        d->DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
        d->Identificador().Fcpf = cpf;
        d->Identificador().Fexercicio = exercicio;
        d->Identificador().FtipoDeclaracao = QStringLiteral("0");
        d->Identificador().Fnome = QStringLiteral("Contribuinte ") + cpf;
        return d;
    }

    // Example A (base year 2024): a salary with withholding, savings, a fund yield, a deductible
    // and a non-deductible payment, donations, and the year's assets and debts.
    static std::unique_ptr<TDeclaracao> DeclaracaoExemploA(const QString& cpf = CPF_A)
    {
        auto d = Nova(cpf);
        auto& c = d->RendimentosPJ().ColecaoRendPJTitular();
        auto& i = c.Add();
        i.FRendRecebidoPJ = QStringLiteral("60.000,00");
        i.FImpostoRetidoFonte = QStringLiteral("4.500,00");
        i.FIRRFDecimoTerceiro = QStringLiteral("300,00");
        i.FContribuicaoPrevOficial = QStringLiteral("6.600,00");
        c.FTotaisRendRecebidoPJ = QStringLiteral("60.000,00");
        c.FTotaisDecimoTerceiro = QStringLiteral("5.000,00");
        d->RendIsentos().FPoupanca = QStringLiteral("1.234,567");
        d->RendTribExclusiva().FRendAplicacoes = QStringLiteral("750,25");
        auto& p1 = d->Pagamentos().Add();
        p1.FCodigo = QStringLiteral("10");
        p1.FValorPago = QStringLiteral("2.000,00");
        p1.FParcelaNaoDedutivel = QStringLiteral("500,00");
        auto& p2 = d->Pagamentos().Add();
        p2.FCodigo = QStringLiteral("01");
        p2.FValorPago = QStringLiteral("1.000,00");
        d->Doacoes().Add().FValorPago = QStringLiteral("200,00");
        d->DoacoesEleitorais().FTotalDoacoes = QStringLiteral("100,00");
        d->Bens().FTotalExercicioAnterior = QStringLiteral("100.000,00");
        d->Bens().FTotalExercicioAtual = QStringLiteral("130.000,00");
        d->Dividas().FTotalExercicioAnterior = QStringLiteral("20.000,00");
        d->Dividas().FTotalExercicioAtual = QStringLiteral("10.000,00");
        return d;
    }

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
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ResultadoSimples r = CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The data module's yearly connection on the exercise's own file, not the model's year.
        tdm.DefinirCaminho(EConexao::cn, ex.CaminhoBanco());
        r = tdm.CriarBancoAnual(tdm.CaminhoBanco(EConexao::cn));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.ApontarRegistroParaAdministracao();
        for (const char* ano : {"2025", "2024"}) {
            const QString a = QString::fromLatin1(ano);
            const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF") + a);
            raiz.CriarPasta(QStringLiteral("IRPF") + a + QStringLiteral("/aplicacao/dados"));
            raiz.CriarArquivo(QStringLiteral("IRPF") + a + QStringLiteral("/irpf.jar"), "");
            GravarDiretorioIRPF(QStringLiteral("IRPF") + a, pasta);
        }
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        for (const QString& nome : std::as_const(extras))
            QSqlDatabase::removeDatabase(nome);
        tdm.FecharTodas();
    }

    // The program set to another exercise: the year model, for what below still reads it, and
    // the exercise the screens and analyses are given; the yearly database stays SetUp's.
    void DefinirExercicio(const QString& ano)
    {
        ASSERT_TRUE(AtualizaPlataformaRefs(ano).Ok());
        ex = TExercicio(ano.toInt(), &tdm)
                 .ComBanco(tdm.CaminhoBanco(EConexao::cn))
                 .ComLocalizadorIrpf(&PastaProgramaIrpf);
    }

    // The office's seven cash-analysis options, all set to `opcao`.
    void Opcoes(const QString& opcao)
    {
        TParametros p(ex);
        ASSERT_TRUE(p.Carregar(QString()).Ok());
        TParametrosCaixa& c = p.FParametrosCaixa;
        for (QString* campo :
             {&c.FDescontoSimplificado, &c.FRendTribPJExigSusp, &c.FRendaVariavelPrejuizo,
              &c.FRendaVariavelPrejuizoCompensar, &c.FAtividadeRuralPrejuizo,
              &c.FAtividadeRuralBens, &c.FAtividadeRuralDividas})
            *campo = opcao;
        const ResultadoSimples r = p.Salvar();
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    // Registers a taxpayer through the registry class; its id.
    qint64 Cadastrar(const QString& cpf, const QString& nome = QStringLiteral("Fulano"),
                     const QString& outros = QStringLiteral("0"),
                     const QString& considera = QStringLiteral("S"))
    {
        TContribuinte c(ex);
        c.FCpf = cpf;
        c.FNome = nome;
        c.FOutros = outros;
        c.FConsideraConjuge = considera;
        const ResultadoSimples r = c.AdicionarContribuinte(true);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return c.FID.toLongLong();
    }

    // Writes the declaration where the tax program of its exercise keeps it and loads it back
    // as the engine will see it.
    std::unique_ptr<TDeclaracao> Gravar(const TDeclaracao& d, const QString& sConjuge = {})
    {
        const QString cpf = d.Identificador().Fcpf;
        const QString ano = d.Identificador().Fexercicio;
        const QString pasta =
            raiz.CriarPasta(QStringLiteral("IRPF%1/aplicacao/dados/%2").arg(ano, cpf));
        const QString arquivo = pasta + QStringLiteral("/%1-0000000000.xml").arg(cpf);
        const ResultadoSimples r = d.SalvarXML(arquivo);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        auto lida = sConjuge.isEmpty() ? std::make_unique<TDeclaracao>()
                                       : std::make_unique<TDeclaracao>(sConjuge);
        EXPECT_EQ(lida->CarregarXml(arquivo), 0) << lida->ErroCarga().toStdString();
        return lida;
    }

    QSqlDatabase Semeador()
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(Tdm::CaminhoBancoAdm());
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        extras.append(nome);
        return db;
    }

    bool Executar(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Semeador());
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        const bool ok = q.exec();
        EXPECT_TRUE(ok) << sql.toStdString() << " " << q.lastError().text().toStdString();
        return ok;
    }

    // First column of the first row, "<nenhum>" when none.
    QString Um(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(Semeador());
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
        if (!q.next())
            return QStringLiteral("<nenhum>");
        return q.value(0).toString();
    }

    // One extra receipt (1) or payment (0) of the base year.
    void Outro(qint64 id, int tipo, const QString& valor, const QString& anoBase = "2024")
    {
        Executar(QStringLiteral("INSERT INTO Outros (ContribuinteId, AnoBase, Descricao, Valor, "
                                "TipoOutros) VALUES (?, ?, 'x', ?, ?)"),
                 {id, anoBase, valor.toDouble(), tipo});
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    Tdm tdm{EsperasSemPausa()};
    // The exercise the screens and analyses are given.
    TExercicio ex = TExercicio(2025, &tdm).ComLocalizadorIrpf(&PastaProgramaIrpf);
    QStringList extras;
};
