/*
 * Builds and takes down the surroundings each preparation test runs in, all under a temporary
 * root. Set-up points the machine settings at fake tax programs, then creates the administration
 * database and the yearly one through the same data module the exercise uses. Tests add taxpayers
 * and declaration files on top of that. Saved paths and the model's year are state of the whole
 * process, so the paths are cleared at both ends and the databases are closed before the root goes
 * away.
 */
#include "AmbientePreparacao.h"

#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QSqlError>
#include <QSqlQuery>

void AmbientePreparacao::SetUp()
{
    LimparPathsSalvos();
    // The process-wide model on another year on purpose: what runs here works on the 2025
    // exercise it is given.
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2019")).Ok());
    DefinirModoExibir(false);
    // The setting leads to a folder inside the temporary root, so declarations are looked for
    // there and not in an installation on the machine.
    ConfiguracoesMaquina().Gravar(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"),
                                  QStringLiteral("PastaProgramasRFB"),
                                  raiz.Em(QStringLiteral("ProgramasRFB")));
    for (const char* ano : {"2025", "2024"}) {
        const QString a = QString::fromLatin1(ano);
        // Two bytes are enough to stand in for the program: they open a Windows executable, but
        // the file cannot run.
        raiz.CriarArquivo(QStringLiteral("ProgramasRFB/IRPF%1/IRPF%1.exe").arg(a), "MZ");
    }
    raiz.CriarPasta(QStringLiteral("2025/Dados"));
    raiz.CriarPasta(QStringLiteral("Fiscor"));
    ResultadoSimples criado = CriarBancoAdm(modulo, Tdm::CaminhoBancoAdm());
    // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs on a
    // half-built database.
    ASSERT_TRUE(criado.Ok()) << criado.Erro().toStdString();
    // The data module's yearly connection on the exercise's own file, not the model's year.
    modulo.DefinirCaminho(EConexao::cn, ex.CaminhoBanco());
    criado = modulo.CriarBancoAnual(ex.CaminhoBanco());
    ASSERT_TRUE(criado.Ok()) << criado.Erro().toStdString();
    modulo.ApontarRegistroParaAdministracao();
}

void AmbientePreparacao::InserirContribuinte(const QString& cpf, const QString& nome,
                                             const QString& observacao)
{
    QSqlQuery q(modulo.Abrir(EConexao::fdcFiscorCfg).Valor());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Contribuinte (Cpf, Nome, Observacao, "
                                         "PorcentagemDesconto) VALUES (?, ?, ?, 0)")));
    // The values are bound by position and must follow the column order above. The discount is
    // fixed at 0.
    q.addBindValue(cpf);
    q.addBindValue(nome);
    q.addBindValue(observacao);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

void AmbientePreparacao::TearDown()
{
    // TearDown runs before the members are destroyed, so the database files are no longer open
    // when the temporary root goes.
    modulo.FecharTodas();
    LimparPathsSalvos();
}

QString AmbientePreparacao::EscreverDeclaracao(const QString& ano, const QString& cpf,
                                               const QByteArray& secoes)
{
    // The sections are joined in as they are: they must be well-formed UTF-8 XML with special
    // characters already escaped.
    const QByteArray xml =
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<classe xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" "
                          "classeJava=\"serpro.ppgd.irpf.DeclaracaoIRPF\" "
                          "dataHoraSalvamento=\"15/04/2025 10:20:30\">")
        + secoes + QByteArrayLiteral("</classe>");
    // For "2025" and 11144477735 this gives
    // ProgramasRFB/IRPF2025/aplicacao/dados/11144477735/11144477735-0000000000.xml. The folder and
    // the file name both carry the CPF.
    return raiz.CriarArquivo(
        QStringLiteral("ProgramasRFB/IRPF%1/aplicacao/dados/%2/%2-0000000000.xml").arg(ano, cpf),
        xml);
}
