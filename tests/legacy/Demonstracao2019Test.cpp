// The demonstration root of the 2019 program: exercise 2019 beside the current one (its yearly
// database with the taxpayers, the tax program IRPF2019 with their declarations and its index),
// and a whole start of the 2019 program on it through the routine its main() runs.

#include "../shell/BaseShell.h"
#include "CapturaTela.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <legacy/Entrada2019.h>
#include <legacy/TImportacaoIndices.h>
#include <legacy/telas/TfrmPrincipal.h>
#include <shell/DadosDemonstracao.h>
#include <shell/MontagemServicos.h>
#include <shell/telas/GanchosPrincipal.h>

#include <QFileInfo>
#include <QUuid>

namespace {

class Demonstracao2019Test : public BaseShell
{
protected:
    static QByteArray Modelo()
    {
        QFile f(QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // As FiscorDemo makes it: each exercise on a data module of its own; those made already
    // are left as they are.
    void CriarRaiz()
    {
        for (const QString& exercicio : DadosDemonstracao::Exercicios()) {
            SCOPED_TRACE(exercicio.toStdString());
            const bool existia = QFileInfo::exists(BancoAnual(exercicio));
            tdm.reset();
            tdm = std::make_unique<Tdm>(EsperasSemPausa());
            const auto r = DadosDemonstracao::Criar(Modelo(), nomeModelo,
                                                    TExercicio(exercicio.toInt(), tdm.get()));
            ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
            EXPECT_EQ(r.Valor(), !existia);
            tdm->FecharTodas();
        }
    }
    const QString nomeModelo = QStringLiteral("JOSE DA SILVA & FILHOS");
};

TEST_F(Demonstracao2019Test, ExercicioDe2019ComBancoProgramaEIndice)
{
    CriarRaiz();
    EXPECT_EQ(DadosDemonstracao::Exercicios(),
              (QStringList{QStringLiteral("2025"), QStringLiteral("2019")}));
    // The yearly database of 2019 at the current schema; the office and the five taxpayers
    // once, in the administration database both programs read.
    const QString anual = BancoAnual(QStringLiteral("2019"));
    EXPECT_EQ(Um(anual, QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              VersaoAtualBancoAnual());
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT count(*) FROM Contribuinte")),
              QStringLiteral("5"));
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT count(*) FROM ParametrosSistema")),
              QStringLiteral("1"));

    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    const QString programa = raiz.Em(QStringLiteral("ProgramasRFB/IRPF2019"));
    EXPECT_TRUE(PastaTemProgramaIrpf(programa, QStringLiteral("2019")));
    EXPECT_EQ(GetIrpfPath(Exercicio2019().AnoTrabalho(), QStringLiteral("2019"), false), programa);
    EXPECT_TRUE(
        QFileInfo(programa + QStringLiteral("/aplicacao/dados/idDeclaracoes.xml")).isFile());
    auto indice = TIndiceDeclaracoes::Ler(programa);
    ASSERT_TRUE(indice.Ok()) << indice.Erro().toStdString();
    const std::vector<TEntradaIndice> entradas = indice.Valor().Contribuintes();
    ASSERT_EQ(entradas.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const QString cpf = DadosDemonstracao::Cpfs().at(i);
        SCOPED_TRACE(cpf.toStdString());
        EXPECT_EQ(entradas.at(size_t(i)).CpfDigitos(), cpf);
        EXPECT_EQ(entradas.at(size_t(i)).Transmitida(),
                  cpf == DadosDemonstracao::CpfTransmitido());
        const QString arquivo =
            BuscaDiretorioXML(Exercicio2019().AnoTrabalho(), QStringLiteral("2019"), cpf, false);
        ASSERT_FALSE(arquivo.isEmpty());
        TDeclaracao d(QStringLiteral("N"));
        ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
        EXPECT_EQ(d.Identificador().exercicio(), QStringLiteral("2019"));
        EXPECT_EQ(d.Identificador().nome(), DadosDemonstracao::Nomes().at(i));
    }
    // The 2019 window's registry refresh reads that index, in the folder as the tax program
    // names it ("dados").
    const TImportacaoIndices::TResultado importacao =
        TImportacaoIndices::AtualizarContribuintes(Exercicio2019());
    EXPECT_TRUE(importacao.IrpfInstalado);
    EXPECT_TRUE(importacao.Falhas.isEmpty()) << importacao.Falhas.join(u'|').toStdString();

    // A second run leaves both exercises as they are.
    CriarRaiz();
}

TEST_F(Demonstracao2019Test, ProgramaDe2019IniciaNaRaizDeDemonstracao)
{
    CriarRaiz();
    tdm.reset();
    MontarServicos2019(servicos);
    servicos.RestaurarBaseDoTeste();
    // The 2019 program's log is its exercise's.
    const auto log = servicos.Obter<TExercicioDoLog>();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Exercicio, QStringLiteral("2019"));

    TOpcoesEntrada opcoes = OpcoesEntrada2019();
    opcoes.FNomeTrava =
        QStringLiteral("teste-fiscorv10-") + QUuid::createUuid().toString(QUuid::Id128);
    opcoes.FFecharSplashMs = 0;
    opcoes.FEsperas = EsperasSemPausa();
    opcoes.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa"));
    struct Visto
    {
        bool antiga = false;
        QString exercicio;
        QString anoBase;
        QString anual;
        QString bancoJanela;
        int segunda = -1;
        QStringList textosSegunda;
    } visto;
    opcoes.FAoMostrarJanela = [&](QWidget& w) {
        // The window's own exercise, and the yearly connection the start-up made.
        const auto* antiga = qobject_cast<legado::TfrmPrincipal*>(&w);
        visto.antiga = antiga != nullptr;
        if (antiga) {
            visto.exercicio = antiga->Exercicio().Exercicio();
            visto.anoBase = antiga->Exercicio().AnoBase();
            visto.bancoJanela = antiga->Exercicio().CaminhoBanco();
        }
        visto.anual = dm().CaminhoBanco(EConexao::cn);
        w.resize(1366, 768);
        CapturarTela(w, QStringLiteral("Fiscorv10-demo"));
        // A second Fiscorv10 while this one runs is turned away.
        visto.segunda =
            ExecutarFiscor({QStringLiteral("Fiscorv10"), QStringLiteral("Fiscorv10")}, opcoes);
        visto.textosSegunda = Textos();
        QCoreApplication::quit();
    };
    EXPECT_EQ(ExecutarFiscor({QStringLiteral("Fiscorv10"), QStringLiteral("Fiscorv10")}, opcoes),
              0);
    EXPECT_TRUE(visto.antiga);
    EXPECT_EQ(visto.exercicio, QStringLiteral("2019"));
    EXPECT_EQ(visto.anoBase, QStringLiteral("2018"));
    EXPECT_EQ(visto.anual, BancoAnual(QStringLiteral("2019")));
    EXPECT_EQ(visto.bancoJanela, visto.anual);
    EXPECT_EQ(visto.segunda, 0);
    // Nothing said on the way (no copy of another year, no failed step, the tax program and its
    // index found) but the second copy's notice.
    EXPECT_EQ(visto.textosSegunda,
              QStringList{QStringLiteral("O Aplicativo já se encontra em execução")});
    EXPECT_EQ(Textos(), visto.textosSegunda);
    for (const char* pasta : {"2019/PDFs", "2019/Simulacao"})
        EXPECT_TRUE(QFileInfo(raiz.Em(QString::fromUtf8(pasta))).isDir()) << pasta;
    EXPECT_FALSE(QFileInfo::exists(BancoAnual(QStringLiteral("2018"))));
    // The registry import of the start found the five taxpayers already there.
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT count(*) FROM Contribuinte")),
              QStringLiteral("5"));
}

}   // namespace

// The 2019 program's real wiring leaves no slot empty that its screens reach, its own e-CAC
// download included.
TEST(MontagemServicos2019, NenhumServicoVazio)
{
    TServicosPrograma servicos;
    MontarServicos2019(servicos);
    EXPECT_TRUE(ServicosVazios(servicos).isEmpty())
        << ServicosVazios(servicos).join(u'|').toStdString();
    const auto ganchos = servicos.Obter<TGanchosPrincipal>();
    ASSERT_NE(ganchos, nullptr);
    EXPECT_TRUE(ganchos->FPrograma2019);
    EXPECT_TRUE(ganchos->Ferramenta(EFerramenta::BaixarDeclaracoesEcac));
}
