// The world of the report tests.

#include "AmbienteRelatorios.h"

#include "EsperasSemPausa.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/AtualizacaoBanco.h>
#include <platform/Cp1252.h>

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Builds the world a report test runs in and takes it down again. The constructor hands the raw
// pointer of the new data module to the 2025 exercise, which works because FTdm is declared before
// FExercicio. CriarBancos has to run before Sql, as it makes the databases that Sql opens. Grade
// and Pedido are static and need none of that state.
TAmbienteRelatorios::TAmbienteRelatorios()
    : FTdm(std::make_unique<Tdm>(EsperasSemPausa())), FExercicio(2025, FTdm.get())
{
    EXPECT_TRUE(AtualizaPlataformaRefs(QString::number(ANO_DO_PROCESSO)).Ok());
    TDialogosRoteirizados::Padrao().Limpar();
    FRaiz.CriarPasta(QStringLiteral("2025"));
    FRaiz.CriarPasta(QString::number(ANO_DO_PROCESSO));
}

TAmbienteRelatorios::~TAmbienteRelatorios()
{
    // Connections close before the module goes, and both before the members are destroyed, FRaiz
    // last of them. An exercise keeps a plain pointer to the module, so no copy of it may be used
    // after this.
    FTdm->FecharTodas();
    FTdm.reset();
}

bool TAmbienteRelatorios::CriarBancos()
{
    FRaiz.CriarPasta(QStringLiteral("2025/Dados"));
    FRaiz.CriarPasta(QStringLiteral("Fiscor"));
    const ResultadoSimples adm = CriarBancoAdm(*FTdm, Tdm::CaminhoBancoAdm());
    EXPECT_TRUE(adm.Ok()) << adm.Erro().toStdString();
    const ResultadoSimples anual = FTdm->CriarBancoAnual(FExercicio.CaminhoBanco());
    EXPECT_TRUE(anual.Ok()) << anual.Erro().toStdString();
    // Short-circuits: neither update runs unless both databases were made. A failed update returns
    // false without a test failure of its own, so callers must assert on the result.
    if (!adm || !anual || !AtualizaEstrutura(*FTdm, FExercicio.CaminhoBanco())
        || !AtualizaEstrutura2(*FTdm, FExercicio.CaminhoBanco()))
        return false;
    FTdm->ApontarRegistroParaAdministracao();
    return true;
}

bool TAmbienteRelatorios::Sql(EConexao conexao, const QString& sql, const QVariantList& valores)
{
    const auto banco = conexao == EConexao::cn ? FExercicio.AbrirBanco() : FTdm->Abrir(conexao);
    if (!banco) {
        ADD_FAILURE() << banco.Erro().toStdString();
        return false;
    }
    QSqlQuery q(banco.Valor());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return false;
    }
    // Values bind by position, from 0, in the order of the question marks.
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return false;
    }
    return true;
}

std::unique_ptr<QStandardItemModel> TAmbienteRelatorios::Grade(const QStringList& titulos,
                                                               const QList<QStringList>& linhas)
{
    auto m = std::make_unique<QStandardItemModel>(static_cast<int>(linhas.size()),
                                                  static_cast<int>(titulos.size()));
    m->setHorizontalHeaderLabels(titulos);
    for (int r = 0; r < linhas.size(); ++r) {
        // Cells beyond the titles are dropped; a row shorter than the titles leaves its last cells
        // without an item.
        for (int c = 0; c < linhas.at(r).size() && c < titulos.size(); ++c)
            m->setItem(r, c, new QStandardItem(linhas.at(r).at(c)));
    }
    return m;
}

TPedidoRelatorio TAmbienteRelatorios::Pedido(int tipo, const QString& arquivo)
{
    TPedidoRelatorio p;
    p.Tipo = tipo;
    p.TipoBorda = 1;
    p.FonteTitulo = {QStringLiteral("verdana"), 9, true};
    p.FonteCabecalho = {QStringLiteral("verdana"), 8, true};
    p.FonteDetalhe = {QStringLiteral("verdana"), 8, false};
    p.FonteRodape = {QStringLiteral("verdana"), 8, false};
    p.TextoTitulo = QStringLiteral("LISTAGEM");
    p.AlinhamentoTitulo = QStringLiteral("E");
    p.DataEmissao = QStringLiteral("Data: 17/12/2026");
    p.Mensagem2 = QStringLiteral("Escritório Modelo");
    p.NomeArquivoSaida = arquivo;
    return p;
}

QString TAmbienteRelatorios::Log() const
{
    QFile f(ArquivoLogDoDia(QDate::currentDate()));
    // A log that can't be opened reads as empty text, so a count of its entries gives 0.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return DecodificarLog(f.readAll());
}
