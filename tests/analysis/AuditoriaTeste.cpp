// Shared ground of the audit tests.

#include "AuditoriaTeste.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/cadastro/TAlimentando.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDependente.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Prepares a database and a log reader for the audit tests, and fills declarations in few words.
// SetUp selects 2025, creates the folder and the yearly database in it, then runs the two
// structure upgrades on that database, so the order of its steps matters. The static builders
// write straight into the declaration handed in and keep no state of their own. LinhasLog reads
// log text back from disk.
void TAuditoriaTeste::SetUp()
{
    ASSERT_TRUE(AtualizaPlataformaRefs(QStringLiteral("2025")).Ok());
    FRaiz.CriarPasta(QStringLiteral("2025/Dados"));
    ASSERT_TRUE(FTdm.CriarBancoAnual(FTdm.CaminhoBanco(EConexao::cn)).Ok());
    // The asset types of the two-code layout come with the yearly upgrades.
    const ResultadoSimples r1 = AtualizaEstrutura(FTdm);
    ASSERT_TRUE(r1.Ok()) << r1.Erro().toStdString();
    const ResultadoSimples r2 = AtualizaEstrutura2(FTdm);
    ASSERT_TRUE(r2.Ok()) << r2.Erro().toStdString();
}

void TAuditoriaTeste::TearDown()
{
    // TearDown runs before the fixture's members are destroyed, so the databases are closed while
    // FRaiz still exists.
    FTdm.FecharTodas();
}

// Returns the same object it received, not a copy, so the call can stand inside another
// expression.
TDeclaracao& TAuditoriaTeste::Exercicio(TDeclaracao& d, const QString& ano)
{
    d.Identificador().Fexercicio = ano;
    return d;
}

void TAuditoriaTeste::Dependente(TDeclaracao& d, const QString& codigo, const QString& nome,
                                 const QString& cpf, const QString& nascimento)
{
    TDependente& x = d.Dependentes().Add();
    x.FCodigo = codigo;
    x.FNome = nome;
    x.FCpf = cpf;
    x.FDataNascimento = nascimento;
}

void TAuditoriaTeste::Alimentando(TDeclaracao& d, const QString& nome, const QString& cpf,
                                  const QString& nascimento)
{
    TAlimentando& x = d.Alimentandos().Add();
    x.FNome = nome;
    x.FCpf = cpf;
    x.FDataNascimento = nascimento;
}

void TAuditoriaTeste::Bem(TDeclaracao& d, const QString& grupo, const QString& codigo,
                          const QString& registroBem, const QString& registrado,
                          const QString& matricula, const QString& cartorio,
                          const QString& discriminacao)
{
    // Add hands back a reference to the new item, so the fields are set in the collection itself.
    TBem& b = d.Bens().Add();
    b.FGrupo = grupo;
    b.FCodigo = codigo;
    b.FRegistroBem = registroBem;
    b.FRegistrado = registrado;
    b.FMatricula = matricula;
    b.FNomeCartorio = cartorio;
    b.FDiscriminacao = discriminacao;
}

void TAuditoriaTeste::Pagamento(TDeclaracao& d, const QString& codigo, const QString& valor,
                                const QString& nome, const QString& depOuAlim)
{
    TPagamento& p = d.Pagamentos().Add();
    p.FCodigo = codigo;
    p.FValorPago = valor;
    p.FNomeBeneficiario = nome;
    p.FDependenteOuAlimentando = depOuAlim;
}

TOpcoesAuditoria TAuditoriaTeste::Opcoes()
{
    TOpcoesAuditoria o;
    o.IdadeMinimaDependente = 8;
    o.IdadeMinimaAlimentando = 16;
    o.PercentualDespMedicas = 29;
    return o;
}

QStringList TAuditoriaTeste::LinhasLog(const QString& texto) const
{
    QStringList achadas;
    // Today's file only serves to find the folder; every .log file in that folder is searched.
    const QDir pasta = QFileInfo(ArquivoLogDoDia(QDate::currentDate())).dir();
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.log")}, QDir::Files);
    for (const QString& a : arquivos) {
        QFile f(pasta.filePath(a));
        // A file that cannot be opened is skipped, so an empty result does not prove that the text
        // was not logged.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Lines are cut at CR LF only; text parted by a lone LF stays in one entry.
        const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        for (const QString& l : linhas) {
            if (l.contains(texto))
                achadas << l;
        }
    }
    return achadas;
}
