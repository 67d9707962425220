#pragma once
// What the DARF centre tests share: a temporary install root with both databases, the exercise
// 2025 the screens are given with a fake tax program whose declarations the tests write,
// taxpayers in the registry and a default printer of the test that draws on a PDF at a chosen
// resolution. The process-wide year model holds the same exercise: the registry's lists, not yet
// given theirs, follow it.

#include "EsperasSemPausa.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"
#include "TDialogosRoteirizados.h"
#include "TServicosTeste.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/AtualizacaoBanco.h>
#include <data/TExercicio.h>
#include <data/TListagemPaginada.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

// Synthetic taxpayers with valid check digits.
inline const QString CPF_A = QStringLiteral("11144477735");
inline const QString CPF_B = QStringLiteral("22233344405");
inline const QString CPF_C = QStringLiteral("12345678909");

// The text of a PDF as pdftotext gives it (with -layout when asked).
inline QString TextoPdf(const QString& pdf, bool layout = false)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page.
inline QString TextoPagina(const QString& pdf, int pagina)
{
    QProcess p;
    const QString n = QString::number(pagina);
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PaginasPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& linha : info.split(u'\n')) {
        if (linha.startsWith(QStringLiteral("Pages:")))
            return linha.mid(6).trimmed().toInt();
    }
    return -1;
}

class BaseCentralDarf : public ::testing::Test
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
        servicos.FixarRelogio(QDateTime(QDate(2025, 5, 10), QTime(9, 30, 15)));
        raiz.CriarPasta(QStringLiteral("2025/Dados"));
        raiz.CriarPasta(QStringLiteral("Fiscor"));
        ResultadoSimples r = CriarBancoAdm(tdm, Tdm::CaminhoBancoAdm());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        // The data module's yearly connection on the exercise's own file, not the model's year.
        tdm.DefinirCaminho(EConexao::cn, exercicio.CaminhoBanco());
        r = tdm.CriarBancoAnual(exercicio.CaminhoBanco());
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        tdm.ApontarRegistroParaAdministracao();
        const QString pasta = raiz.CriarPasta(QStringLiteral("IRPF2025"));
        raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/dados"));
        raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "");
        GravarDiretorioIRPF(QStringLiteral("IRPF2025"), pasta);
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        for (const QString& nome : std::as_const(extras))
            QSqlDatabase::removeDatabase(nome);
        tdm.FecharTodas();
    }

    void Cadastrar(const QString& cpf, const QString& nome)
    {
        TContribuinte c(exercicio);
        c.FCpf = cpf;
        c.FNome = nome;
        c.FOutros = QStringLiteral("0");
        c.FConsideraConjuge = QStringLiteral("S");
        const ResultadoSimples r = c.AdicionarContribuinte(true);
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    QString ArquivoDeclaracao(const QString& cpf)
    {
        const QString pasta =
            raiz.CriarPasta(QStringLiteral("IRPF2025/aplicacao/dados/%1").arg(cpf));
        return pasta + QStringLiteral("/%1-0000000000.xml").arg(cpf);
    }

    // Registers the taxpayer and writes its declaration with the DARF values.
    void Declarar(const QString& cpf, const QString& nome, const QString& pagar,
                  const QString& quotas, const QString& valorQuota, const QString& restituir,
                  bool comConta)
    {
        Cadastrar(cpf, nome);
        TDeclaracao d;
        d.DefinirDataHoraSalvamento(QStringLiteral("01/04/2025 10:00:00"));
        d.Identificador().Fcpf = cpf;
        d.Identificador().Fexercicio = QStringLiteral("2025");
        d.Identificador().FtipoDeclaracao = QStringLiteral("0");
        d.Identificador().Fnome = nome;
        d.DadosContribuinte().FTelefone = QStringLiteral("5555-6666");
        TResumoCalculoImposto& c = d.Resumo().CalculoImposto();
        c.FSaldoImpostoPagar = pagar;
        c.FImpostoRestituir = restituir;
        c.FAgencia = comConta ? QStringLiteral("1234") : QString();
        c.FContaCredito = comConta ? QStringLiteral("567890") : QString();
        c.Parcelamento().FNumQuotas = quotas;
        c.Parcelamento().FValorQuota = valorQuota;
        const ResultadoSimples r = d.SalvarXML(ArquivoDeclaracao(cpf));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    }

    // A, B and C of the examples: A pays 1.500,00 in 3 quotas of 500,00 by automatic debit, B
    // is refunded 200,00, C's file cannot be read.
    void TresContribuintes()
    {
        Declarar(CPF_A, QStringLiteral("Ana Maria"), QStringLiteral("1.500,00"),
                 QStringLiteral("3"), QStringLiteral("500,00"), QStringLiteral("0,00"), true);
        Declarar(CPF_B, QStringLiteral("Bruno Souza"), QStringLiteral("0,00"), QStringLiteral("0"),
                 QStringLiteral("0,00"), QStringLiteral("200,00"), false);
        Cadastrar(CPF_C, QStringLiteral("Carlos Lima"));
        QFile f(ArquivoDeclaracao(CPF_C));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<isto nao e uma declaracao");
    }

    // A default printer of the test: draws each job on a PDF at `dpi` dots per inch.
    void InstalarImpressora(int dpi)
    {
        impressoraDpi = dpi;
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [this](const QString&, const TDesenhoPaginas& desenhar) -> Resultado<bool> {
                const QString arquivo =
                    raiz.Em(QStringLiteral("impressao%1.pdf").arg(impressos.size() + 1));
                QPdfWriter pdf(arquivo);
                pdf.setResolution(impressoraDpi);
                pdf.setPageSize(QPageSize(QPageSize::A4));
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                const ResultadoSimples r = desenhar(pdf);
                if (!r)
                    return Resultado<bool>::Falha(r.Erro());
                impressos << arquivo;
                return true;
            }}));
    }
    // No default printer on this machine.
    void SemImpressora()
    {
        servicos.Instalar(std::make_shared<TImpressoraListagens>(TImpressoraListagens{
            [](const QString&, const TDesenhoPaginas&) -> Resultado<bool> { return false; }}));
    }

    QString Um(const QString& sql)
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(exercicio.CaminhoBanco());
        EXPECT_TRUE(db.open());
        extras << nome;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        return q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
    }

    // A statement on the year's database.
    void ExecutarAnual(const QString& sql)
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(exercicio.CaminhoBanco());
        EXPECT_TRUE(db.open());
        extras << nome;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    // A statement on the administration database.
    void ExecutarAdm(const QString& sql)
    {
        const QString nome = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(Tdm::CaminhoBancoAdm());
        EXPECT_TRUE(db.open());
        extras << nome;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    QString PastaPdf(const QString& cpf)
    {
        return raiz.Em(QStringLiteral("RelatoriosCartas/%1/2025/PDFs").arg(cpf));
    }

    TRaizTemporaria raiz;
    TServicosTeste servicos;
    Tdm tdm{EsperasSemPausa()};
    // The exercise the screens work on.
    TExercicio exercicio{2025, &tdm};
    QStringList extras;
    QStringList impressos;
    int impressoraDpi = 600;
};
