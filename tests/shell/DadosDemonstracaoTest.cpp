// The demonstration data: databases, office, taxpayers and the fake tax program, made once.

#include "BaseDemonstracao.h"

#include <common/Documentos.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoIdentificadorDec.h>
#include <shell/DadosDemonstracao.h>

#include <QDirIterator>

namespace {

using DadosDemonstracaoTest = BaseDemonstracao;

TEST_F(DadosDemonstracaoTest, CriaOCadastroEOProgramaDaReceitaComAsDeclaracoes)
{
    // The data are made for the exercise given, whatever the year model says.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2023")).Ok());
    const TExercicio ex(2025, tdm.get());
    const auto r = DadosDemonstracao::Criar(Modelo(), nomeModelo, ex);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_TRUE(r.Valor());
    EXPECT_FALSE(QFileInfo::exists(BancoAnual(QStringLiteral("2023"))));
    // The checks below look the declarations up on the exercise given; the model stays on
    // the other year.
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT count(*) FROM Contribuinte")),
              QStringLiteral("5"));
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT NumRecibo || ' ' || StatusReceita FROM "
                                            "Contribuinte WHERE Cpf = '%1'")
                                 .arg(DadosDemonstracao::CpfTransmitido())),
              DadosDemonstracao::ReciboTransmitido() + QStringLiteral(" Transmitida"));
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT Nome FROM ParametrosSistema")),
              QStringLiteral("Escritório Demonstração"));
    // Made at the current schema: a new user's first start has nothing to upgrade.
    EXPECT_EQ(Um(BancoAnual(), QStringLiteral("SELECT VersaoBanco FROM Parametro")),
              VersaoAtualBancoAnual());
    EXPECT_EQ(Um(BancoAdm(), QStringLiteral("SELECT Release FROM ParametrosSistema")),
              VersaoAtualBancoAdm());

    const QString programa = raiz.Em(QStringLiteral("ProgramasRFB/IRPF2025"));
    // The index under the name the tax program gives it.
    EXPECT_TRUE(
        QFileInfo(programa + QStringLiteral("/aplicacao/dados/idDeclaracoes.xml")).isFile());
    EXPECT_TRUE(PastaTemProgramaIrpf(programa, QStringLiteral("2025")));
    EXPECT_EQ(GetIrpfPath(ex.AnoTrabalho(), QStringLiteral("2025"), false), programa);
    auto indice = TIndiceDeclaracoes::Ler(programa);
    ASSERT_TRUE(indice.Ok()) << indice.Erro().toStdString();
    const std::vector<TEntradaIndice> entradas = indice.Valor().Contribuintes();
    ASSERT_EQ(entradas.size(), 5u);
    int transmitidas = 0;
    int simplificadas = 0;
    for (int i = 0; i < 5; ++i) {
        const QString cpf = DadosDemonstracao::Cpfs().at(i);
        SCOPED_TRACE(cpf.toStdString());
        EXPECT_TRUE(ValidaDocumento(cpf, TipoDocumento::Cpf));
        const TEntradaIndice& e = entradas.at(size_t(i));
        EXPECT_EQ(e.CpfDigitos(), cpf);
        EXPECT_EQ(e.Nome, DadosDemonstracao::Nomes().at(i));
        transmitidas += e.Transmitida() ? 1 : 0;
        const QString arquivo =
            BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpf, false);
        ASSERT_FALSE(arquivo.isEmpty());
        TDeclaracao d(QStringLiteral("N"));
        ASSERT_EQ(d.CarregarXml(arquivo), 0) << d.ErroCarga().toStdString();
        EXPECT_EQ(d.Identificador().cpf(), FormatarCpf(cpf));
        EXPECT_EQ(d.Identificador().nome(), DadosDemonstracao::Nomes().at(i));
        // The form the lists read from the index is the declaration's own, which the
        // dashboard counts: complete and simplified declarations both appear.
        EXPECT_EQ(d.Identificador().FtipoDeclaracao, e.TipoDeclaracao);
        EXPECT_EQ(d.Resumo().IdentificadorDeclaracao().FTipoDeclaracao, e.TipoDeclaracao);
        simplificadas += e.TipoDeclaracao == QStringLiteral("1") ? 1 : 0;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("111.444.777-35"));
        EXPECT_FALSE(bytes.contains("JOSE DA SILVA &amp; FILHOS"));
    }
    EXPECT_EQ(transmitidas, 1);
    EXPECT_EQ(simplificadas, 2);
}

TEST_F(DadosDemonstracaoTest, RaizComDadosFicaComoEsta)
{
    CriarAnual();
    const auto r = DadosDemonstracao::Criar(Modelo(), nomeModelo, TExercicio(2025, tdm.get()));
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    EXPECT_FALSE(r.Valor());
    EXPECT_FALSE(QFile::exists(BancoAdm()));
    EXPECT_FALSE(QFile::exists(raiz.Em(QStringLiteral("ProgramasRFB"))));
}

}   // namespace
