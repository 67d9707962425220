// The demonstration root's data for the tools: last year's tax program, a declaration with
// quotas, the letters' models and the integrity tool's stand-in with which a unification and a
// separation are officialized and undone.

#include "BaseDemonstracao.h"

#include <analysis/TDesfazerSeparacao.h>

#include <common/RotinasProcesso.h>
#include <darf/TSituacaoDarf.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDependentes.h>
#include <preparation/CartasApresentacao.h>
#include <preparation/DeclaracaoImpressa.h>
#include <preparation/impressos/CartaAutorizacao.h>
#include <shell/DadosDemonstracao.h>
#include <simulation/unificacao/TDesfazerUnificacao.h>
#include <simulation/unificacao/TOficializacaoSeparacao.h>
#include <simulation/unificacao/TOficializacaoUnificacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

using DemonstracaoFerramentasTest = BaseDemonstracao;

// What the demonstration root offers every tool: last year's tax program for the transfers, a
// declaration with tax to pay in quotas for the DARFs, the letters' models, and the integrity
// tool's stand-in that writes a declaration's .CONF as the officializing and undo steps need:
// a unification and a separation with a dependant of her own are made official and undone.
TEST_F(DemonstracaoFerramentasTest, FerramentasTemComQueTrabalhar)
{
    const TExercicio ex(2025, tdm.get());
    const auto r = DadosDemonstracao::Criar(Modelo(), nomeModelo, ex);
    ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
    // For exercise 2025 the source of the transfers is IRPF2024. The folder must be recognised as
    // a tax program of that year, not merely exist.
    const QString anterior = raiz.Em(QStringLiteral("ProgramasRFB/IRPF2024"));
    EXPECT_TRUE(PastaTemProgramaIrpf(anterior, QStringLiteral("2024")));
    EXPECT_TRUE(Irpf_ExerB_Existe(ex.AnoTrabalho()));

    // Asking the data for the taxpayer with tax to pay keeps this step free of the order of
    // Cpfs().
    const QString devedor = DadosDemonstracao::CpfComImpostoAPagar();
    TDeclaracao d(QStringLiteral("N"));
    ASSERT_EQ(
        d.CarregarXml(BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), devedor, false)),
        0);
    const auto darf = TSituacaoDarf::DaDeclaracao(d);
    ASSERT_TRUE(darf.Ok()) << darf.Erro().toStdString();
    EXPECT_EQ(darf.Valor().FQuantidadeQuotas, 3);
    EXPECT_GT(darf.Valor().FValorImpostoPagar, Valor());

    // Both letters below take these parameters, so a failed load stops the test here.
    TParametros parametros(ex);
    ASSERT_TRUE(parametros.Carregar(QString()).Ok());
    str_Declaracao lida;
    const QString cpf = DadosDemonstracao::Cpfs().first();
    ASSERT_TRUE(LeDeclaracao(ex, lida, cpf, DadosDemonstracao::Nomes().first()));
    // The date is passed in, so the letter does not depend on the day the test runs.
    const auto carta = CartaApresentacaoPDF(ex, cpf, lida, parametros, QDate(2025, 3, 10));
    ASSERT_TRUE(carta.Ok()) << carta.Erro().toStdString();
    EXPECT_TRUE(QFileInfo(carta.Valor()).size() > 0);
    const auto autorizacao = Modelo2CartaAutorizacaoPDF(
        ex, cpf, lida, parametros, QStringLiteral("2025"), QDate(2025, 3, 10));
    ASSERT_TRUE(autorizacao.Ok()) << autorizacao.Erro().toStdString();

    ASSERT_TRUE(VerificarFerramentaIntegridade(ex.Pasta()).Ok());
    const QString xml = BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpf, false);
    const ResultadoSimples conf = ExecutarBAT(ex.Pasta(), cpf, xml);
    ASSERT_TRUE(conf.Ok()) << conf.Erro().toStdString();
    // The .CONF lies beside the XML under the same base name: cutting the last three characters
    // keeps the dot, so "x.xml" gives "x.CONF".
    QFile integridade(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
    ASSERT_TRUE(integridade.open(QIODevice::ReadOnly));
    // Only the length of the first line is checked, after the line break is trimmed off.
    EXPECT_EQ(integridade.readLine().trimmed().size(), 64);

    // A unification officialized (the tool's stand-in writes the new .CONF) and undone.
    const QString cpfA = DadosDemonstracao::Cpfs().at(2);
    const QString cpfB = DadosDemonstracao::Cpfs().at(3);
    const QString xmlA = BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpfA, false);
    const QString xmlB = BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpfB, false);
    // The second taxpayer's bytes are kept now because officializing removes this file, and the
    // undo must bring it back byte for byte. The file is closed so that the same object can be
    // opened again later.
    QFile arquivoB(xmlB);
    ASSERT_TRUE(arquivoB.open(QIODevice::ReadOnly));
    const QByteArray antesB = arquivoB.readAll();
    arquivoB.close();
    // The record comes before the merge because officializing and undoing both find the
    // unification by its id.
    TSimulacao registro(ex);
    registro.LimparInformacoes();
    registro.FContribACpf = cpfA;
    registro.FContribANome = DadosDemonstracao::Nomes().at(2);
    registro.FContribBCpf = cpfB;
    registro.FContribBNome = DadosDemonstracao::Nomes().at(3);
    registro.FData = QStringLiteral("10/03/2025");
    registro.FHora = QStringLiteral("14:25:00");
    // Text that is not a number converts to 0, so the check for an id above zero catches that as
    // well.
    const qint64 id = registro.Incluir().toLongLong();
    ASSERT_GT(id, 0);
    TDeclaracao a(QStringLiteral("N"));
    TDeclaracao b(QStringLiteral("N"));
    ASSERT_EQ(a.CarregarXml(xmlA), 0);
    ASSERT_EQ(b.CarregarXml(xmlB), 0);
    // The merge works on the loaded object a, which is then handed to Oficializar together with
    // the record's id.
    ASSERT_TRUE(a.UnificarDeclaracao(b, QStringLiteral("11")).Ok());
    const auto pastas = TPastasUnificacao::DoExercicio(ex);
    ASSERT_TRUE(pastas.Ok()) << pastas.Erro().toStdString();
    TOficializacaoUnificacao oficial(pastas.Valor());
    const ResultadoSimples feito = oficial.Oficializar(id, a);
    ASSERT_TRUE(feito.Ok()) << feito.Erro().toStdString();
    EXPECT_FALSE(QFileInfo::exists(xmlB));
    TDesfazerUnificacao desfazer(pastas.Valor());
    const ResultadoSimples desfeito = desfazer.Desfazer(id);
    ASSERT_TRUE(desfeito.Ok()) << desfeito.Erro().toStdString();
    // The same QFile opens its path afresh, so it reads the file the undo put back.
    ASSERT_TRUE(arquivoB.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivoB.readAll(), antesB);
    arquivoB.close();

    // A separation: ELISA's son PEDRO gets a declaration of his own, then it is undone.
    const QString cpfT = DadosDemonstracao::Cpfs().at(4);
    const QString pedro = QStringLiteral("12345678909");
    const QString xmlT = BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), cpfT, false);
    QFile arquivoT(xmlT);
    ASSERT_TRUE(arquivoT.open(QIODevice::ReadOnly));
    const QByteArray antesT = arquivoT.readAll();
    arquivoT.close();
    TSeparacao separacao(ex);
    separacao.FCpfA = cpfT;
    separacao.FNomeA = DadosDemonstracao::Nomes().at(4);
    separacao.FData = QStringLiteral("11/03/2025");
    separacao.FHora = QStringLiteral("09:10:00");
    // The count matches the single dependant added to the record below.
    separacao.FQtdeDependente = 1;
    const int idSep = separacao.IncluirSeparacao();
    ASSERT_GT(idSep, 0);
    // The dependant is added through the same object after the separation has its id. The CPF is
    // digits only here, while the declaration calls below take it with punctuation.
    ASSERT_TRUE(separacao
                    .IncluirSeparacaoDependente(
                        {{QStringLiteral("21"), QStringLiteral("PEDRO FILHO"), pedro, {}}})
                    .Ok());
    // Three objects start from one file's data: original is the source for the son's declaration
    // and the baseline for the count of dependants, titular loses the son, and dependente is
    // filled from original. Taking the son out of titular therefore cannot affect what dependente
    // receives.
    TDeclaracao original(QStringLiteral("N"));
    TDeclaracao titular(QStringLiteral("N"));
    TDeclaracao dependente(QStringLiteral("N"));
    ASSERT_EQ(original.CarregarXml(xmlT), 0);
    ASSERT_EQ(titular.CarregarXml(xmlT), 0);
    ASSERT_TRUE(dependente
                    .SeparacaoDeclaracaoNovaDependente(original, QStringLiteral("123.456.789-09"),
                                                       ex.AnoBase())
                    .Ok());
    ASSERT_TRUE(titular
                    .SeparacaoDeclaracaoTitularRetiraDependente({QStringLiteral("123.456.789-09")},
                                                                {QStringLiteral("PEDRO FILHO")})
                    .Ok());
    // The request holds plain pointers to titular and dependente, so both must stay alive until
    // Oficializar returns.
    TPedidoSeparacao pedido;
    pedido.Id = idSep;
    pedido.CpfTitular = cpfT;
    pedido.CpfDependente = pedro;
    pedido.UmDependente = true;
    pedido.Titular = &titular;
    pedido.Dependente = &dependente;
    // This object is kept after the officializing because its Backup(idSep) tells the undo where
    // to restore from.
    TOficializacaoSeparacao separar(pastas.Valor());
    const ResultadoSimples separada = separar.Oficializar(pedido);
    ASSERT_TRUE(separada.Ok()) << separada.Erro().toStdString();
    const QString xmlPedro =
        BuscaDiretorioXML(ex.AnoTrabalho(), QStringLiteral("2025"), pedro, false);
    ASSERT_TRUE(QFileInfo::exists(xmlPedro)) << xmlPedro.toStdString();
    EXPECT_TRUE(QFileInfo::exists(xmlPedro.left(xmlPedro.size() - 3) + QStringLiteral("CONF")));
    // The holder's file is read again from disk, so the missing dependant is proved in what was
    // written and not just in the object titular.
    TDeclaracao lidaT(QStringLiteral("N"));
    ASSERT_EQ(lidaT.CarregarXml(xmlT), 0);
    EXPECT_EQ(lidaT.Dependentes().Count(), original.Dependentes().Count() - 1);
    TSeparacao marcada(ex);
    // ValorOu(false) makes a failed read and a false result stop the test alike.
    ASSERT_TRUE(marcada.LerSeparacao(idSep).ValorOu(false));
    EXPECT_EQ(marcada.FUnificada, QStringLiteral("S"));

    // The undo gets its own description of the separation, already marked as officialized, with
    // the son in the list of dependants.
    TDadosSeparacao dados;
    dados.Id = idSep;
    dados.Oficializada = true;
    dados.CpfTitular = cpfT;
    dados.NomeTitular = DadosDemonstracao::Nomes().at(4);
    dados.CpfsDependentes = {pedro};
    TDesfazerSeparacao desfazerSep(pastas.Valor().Irpf, separar.Backup(idSep));
    // The check runs before the undo, with the same data and flag, while nothing has been restored
    // yet.
    ASSERT_TRUE(desfazerSep.Verificar(dados, true).Ok());
    // The undo receives the marking of the record as a callback. A fresh TSeparacao is enough,
    // since it is told the id, and a false answer from AtualizarDesfazer is turned into a failure
    // with its own text.
    const ResultadoSimples juntos = desfazerSep.Desfazer(dados, true, [idSep, &ex] {
        TSeparacao s(ex);
        s.FUnificacaoId = idSep;
        return s.AtualizarDesfazer() ? ResultadoSimples()
                                     : ResultadoSimples::Falha(QStringLiteral("não marcada"));
    });
    ASSERT_TRUE(juntos.Ok()) << juntos.Erro().toStdString();
    ASSERT_TRUE(arquivoT.open(QIODevice::ReadOnly));
    // A complete undo leaves two traces: the holder's file equals the bytes read before the
    // separation, and the son's file is gone.
    EXPECT_EQ(arquivoT.readAll(), antesT);
    EXPECT_FALSE(QFileInfo::exists(xmlPedro));
}

}   // namespace
