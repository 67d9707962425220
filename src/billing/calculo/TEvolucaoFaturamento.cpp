// The fee evolution of one taxpayer over five base years.
#include "TEvolucaoFaturamento.h"

#include "ContarItensFaturamento.h"
#include "TUnificacaoFaturamento.h"

#include <billing/precos/TPrecos.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TParametros.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

const QString ROTINA = QStringLiteral("TEvolucaoFaturamento");
// The first exercise whose records price with the taxpayer's own table (before it, table 1).
constexpr int EXERCICIO_TABELA_PROPRIA = 2024;
// Exercises up to this one keep no fee records.
constexpr int ULTIMO_EXERCICIO_SEM_REGISTROS = 2017;

// An unreadable amount is logged under its column name and read as zero, so one bad field does not
// lose the whole record.
Valor Lido(const QVariant& v, const QString& coluna)
{
    const Resultado<Valor> r = LerValor(v);
    if (!r)
        RegistrarLog(ROTINA, coluna, r.Erro());
    return r.ValorOu(Valor());
}

}   // namespace

// One fee record with the price row of its base year.
struct TEvolucaoFaturamento::TRegistro
{
    // Kept as trimmed text: LerBanco compares it with the column's year as text, and Escrever adds
    // one to it to find the exercise.
    QString AnoBase;
    Valor ValorHonorario;
    int QtdeHoras = 0;
    Valor Fator;
    Valor Fixo;
    Valor Desconto;
    TPrecos Precos;
};

// A null `unificacao` is replaced by a TUnificacaoFaturamento of the same exercise, so Escrever
// can use the pointer without a check.
TEvolucaoFaturamento::TEvolucaoFaturamento(const TExercicio& exercicio, QString cpf,
                                           std::shared_ptr<IUnificacaoFaturamento> unificacao)
    : FCpf(std::move(cpf)), FExercicio(exercicio),
      FUnificacao(unificacao ? std::move(unificacao)
                             : std::make_shared<TUnificacaoFaturamento>(exercicio))
{
    // The path rule is held as a callable, so another one can be assigned before Montar; LerBanco
    // asks it for each earlier exercise.
    CaminhoBancoAnual = [](const QString& e) { return Tdm::CaminhoBancoAnual(DIR_Exercicio(e)); };
}

// In exercise 2024 the columns run from base year 2019 to 2023.
int TEvolucaoFaturamento::Ano(int coluna) const
{
    // Column 1 is the current base year - 4, column 5 the current base year.
    return FExercicio.Ano() - 1 - (COLUNAS - coluna);
}

// In exercise 2021 column 1 is base year 2016 and reads as hidden. This only informs the caller;
// Montar does not consult it when it fills the grid.
bool TEvolucaoFaturamento::Oculta(int coluna) const
{
    const int ano = Ano(coluna);
    return ano == 2015 || ano == 2016;
}

// Rows and columns count from 1 and are not checked here, so callers must stay inside the grid.
// Numero is the checked way to read.
Valor& TEvolucaoFaturamento::Celula(int linha, int coluna)
{
    return FValores[static_cast<size_t>(linha - 1)][static_cast<size_t>(coluna - 1)];
}

Valor TEvolucaoFaturamento::Numero(int linha, int coluna) const
{
    if (linha < 1 || linha > LINHAS || coluna < 1 || coluna > COLUNAS)
        return {};
    return FValores[static_cast<size_t>(linha - 1)][static_cast<size_t>(coluna - 1)];
}

QString TEvolucaoFaturamento::Texto(int linha, int coluna) const
{
    const Valor v = Numero(linha, coluna);
    // The item count is shown as a whole number without the thousands dots; every other row is an
    // amount with two decimals.
    if (linha == Itens)
        return FormatoN(v, 0, 0, Arredonda::Truncar).remove(QLatin1Char('.'));
    return FormatoN(v, 0, 2, Arredonda::MeioParaCima);
}

QString TEvolucaoFaturamento::Titulo(int linha)
{
    switch (linha) {
    case 0: return QStringLiteral("Descricao");
    case Itens: return QStringLiteral("Total de itens");
    case ValorRecibo: return QStringLiteral("Valor do recibo");
    default: return RotuloLinhaFaturamento(linha, TRotuloFaturamento::Evolucao);
    }
}

QString TEvolucaoFaturamento::TituloRelatorio(int linha)
{
    // The report words two rows in its own way and takes the others from Titulo.
    if (linha == Simulacao)
        return QStringLiteral("Unificação/Separação Declarações");
    if (linha == RelatoriosEvolucao)
        return QStringLiteral("Relatórios de Evolução");
    return Titulo(linha);
}

QString TEvolucaoFaturamento::TituloGrafico() const
{
    return QStringLiteral("Evolução do faturamento (") + QString::number(Ano(1))
           + QStringLiteral(" a ") + QString::number(Ano(COLUNAS)) + QLatin1Char(')');
}

ResultadoSimples TEvolucaoFaturamento::Montar()
{
    TParametros parametros(FExercicio);
    // Failing to read the parameters is logged but does not stop the build. Only the exact text
    // "Sim", after trimming, turns the minimum into a floor.
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    return Montar(parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim"));
}

ResultadoSimples TEvolucaoFaturamento::Montar(bool controlarMinimo)
{
    // Clearing everything lets the grid be built again. The -1 and the false flag mark the
    // simulations and the evolution report as not yet read; Escrever reads them at the first
    // record it writes, then reuses them. Databases that fail are listed in FFalhas, and the
    // result is a success regardless.
    FValores = {};
    FFalhas.clear();
    FSimulacoes = -1;
    FGerouEPLido = false;
    // The administration database first, then the yearly databases of the exercises 1 to 4
    // back: a base year found in several keeps the last one read.
    for (int m = 1; m <= COLUNAS; ++m)
        LerBanco(m);
    // Only the two latest base years are computed again; the earlier columns keep the stored fee.
    // This has to follow all the reading, because a record written later would overwrite the
    // result.
    for (int coluna = COLUNAS - 1; coluna <= COLUNAS; ++coluna)
        Recalcular(coluna, controlarMinimo);
    return {};
}

void TEvolucaoFaturamento::LerBanco(int m)
{
    // Step 1 is the current exercise and each further step goes one back: from 2020, steps 1 to 3
    // read 2020, 2019 and 2018, while steps 4 and 5 fall to 2017 and 2016 and are skipped.
    const int e = FExercicio.Ano() + 1 - m;
    if (e <= ULTIMO_EXERCICIO_SEM_REGISTROS)
        return;
    // This goes into the statement as text because a column name cannot be bound. Both choices are
    // constants; the CPF remains a bound parameter.
    const QString precoTabela =
        e < EXERCICIO_TABELA_PROPRIA ? QStringLiteral("1") : QStringLiteral("c.IdTABELAPRECO");
    // The base year gets an alias because p.* brings a column of the same name. The joins are
    // inner, so a fee record without a price row for its base year yields nothing.
    const QString sql =
        QStringLiteral("SELECT h.HonorarioId, h.Valor, h.QtdeHoras, h.ValorFatorSVM, h.ValorFixo, "
                       "h.PorcentagemDesconto, h.ValorDesconto, h.AnoBase AS AnoRegistro, c.Cpf, "
                       "p.* FROM Honorario h JOIN Contribuinte c ON c.ContribuinteId = "
                       "h.ContribuinteId JOIN Preco p ON p.ANOBASE = h.AnoBase AND "
                       "p.PrecoGrupoContribId = ")
        + precoTabela + QStringLiteral(" WHERE c.Cpf = ? ORDER BY p.ANOBASE DESC");

    // Records are collected first and written at the end, so that Escrever loads declarations and
    // runs its own lookups when this query is already finished.
    QList<TRegistro> registros;
    const auto lerConsulta = [&](QSqlQuery& q) {
        while (q.next()) {
            TRegistro r;
            r.AnoBase = q.value(QStringLiteral("AnoRegistro")).toString().trimmed();
            r.ValorHonorario = Lido(q.value(QStringLiteral("Valor")), QStringLiteral("Valor"));
            r.QtdeHoras = q.value(QStringLiteral("QtdeHoras")).toInt();
            r.Fator = Lido(q.value(QStringLiteral("ValorFatorSVM")), QStringLiteral("Fator"));
            r.Fixo = Lido(q.value(QStringLiteral("ValorFixo")), QStringLiteral("ValorFixo"));
            r.Desconto =
                Lido(q.value(QStringLiteral("ValorDesconto")), QStringLiteral("ValorDesconto"));
            // Columns are read by name in TPrecos order, so index i is the same service in Colunas
            // and in Valores.
            for (int i = 0; i < TPrecos::ITENS; ++i) {
                const QString& coluna = TPrecos::Colunas()[static_cast<size_t>(i)];
                r.Precos.Valores[static_cast<size_t>(i)] = Lido(q.value(coluna), coluna);
            }
            registros << r;
        }
    };
    // Logs the failure and keeps it for the caller; the remaining databases are still read.
    const auto falhar = [this](const QString& arquivo, const QString& causa) {
        RegistrarLog(ROTINA, QStringLiteral("Banco ") + QDir::toNativeSeparators(arquivo), causa);
        FFalhas << QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + causa;
    };

    if (m == 1) {
        auto banco = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
        if (!banco) {
            falhar(Tdm::CaminhoBancoAdm(), banco.Erro());
            return;
        }
        QSqlQuery q(banco.Valor());
        q.prepare(sql);
        q.addBindValue(FCpf);
        if (!q.exec()) {
            falhar(Tdm::CaminhoBancoAdm(), Tdm::MensagemErro(q.lastError(), banco.Valor()));
            return;
        }
        lerConsulta(q);
    } else {
        // A yearly database of an earlier exercise: opened read-only, only when present, on a
        // connection of its own, and closed at once.
        const QString arquivo = CaminhoBancoAnual(QString::number(e));
        // An exercise without a database file is normal and is not reported as a failure.
        if (!QFileInfo(arquivo).isFile())
            return;
        // The name is unique because addDatabase replaces an existing connection that has the same
        // name.
        const QString nome =
            QStringLiteral("evolucao_faturamento_") + QUuid::createUuid().toString();
        {
            // The inner block destroys the query and the connection handle before removeDatabase,
            // which requires that nothing still uses the connection. The read-only option must be
            // set before open to take effect.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(arquivo);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                falhar(arquivo, db.lastError().text());
            } else {
                QSqlQuery q(db);
                // SQLite compiles the statement at this point, so a database lacking one of the
                // tables or columns fails here and is reported like a failed execution.
                bool lida = q.prepare(sql);
                if (lida) {
                    q.addBindValue(FCpf);
                    lida = q.exec();
                }
                if (lida)
                    lerConsulta(q);
                else
                    falhar(arquivo, q.lastError().text());
                q.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // A record whose base year is not among the five columns is dropped. One that matches replaces
    // whatever an earlier record wrote in that column.
    for (const TRegistro& r : std::as_const(registros)) {
        for (int coluna = 1; coluna <= COLUNAS; ++coluna) {
            if (QString::number(Ano(coluna)) == r.AnoBase) {
                Escrever(r, coluna);
                break;
            }
        }
    }
}

// Fills one column from a record: each service row gets price times quantity while the chargeable
// items are counted alongside. The receipt row takes the stored fee, which Recalcular later
// replaces in the last two columns.
void TEvolucaoFaturamento::Escrever(const TRegistro& r, int coluna)
{
    // The declaration of the record's base year; without it the services count nothing.
    auto declaracao = std::make_unique<TDeclaracao>(QString());
    // The declaration of a base year belongs to the following exercise: base year 2022 is looked
    // up under 2023.
    const QString exercicio = QString::number(r.AnoBase.toInt() + 1);
    const QString arquivo = BuscaDiretorioXML(FExercicio.AnoTrabalho(), exercicio, FCpf, false);
    if (!arquivo.isEmpty() && declaracao->CarregarXml(arquivo) != 0) {
        RegistrarLog(ROTINA, QStringLiteral("Declaração ") + QDir::toNativeSeparators(arquivo),
                     declaracao->ErroCarga());
        // A failed load may leave the object partly filled, so an empty one takes its place and
        // the counts are zero.
        declaracao = std::make_unique<TDeclaracao>(QString());
    }
    if (FSimulacoes < 0)
        FSimulacoes = FUnificacao->Simulacoes(FCpf);
    if (!FGerouEPLido) {
        TContribuinte contribuinte(FExercicio);
        if (const Resultado<QString> id = contribuinte.PesquisarCpf(FCpf); id)
            FGerouEP = contribuinte.FGerouEP.trimmed() == QStringLiteral("S");
        // Set even when the CPF was not found, so the lookup runs once per build and not once per
        // record.
        FGerouEPLido = true;
    }
    // The counting rules of the current base year.
    const TQuantidadesFaturamento q = ContarItensFaturamento(*declaracao, FExercicio.Ano() - 1);
    const TPrecos& p = r.Precos;
    // Writes the cell and returns the items it adds. A service without a price adds none: 3
    // sources at 10,00 give 30,00 and 3 items, at 0,00 they give 0,00 and no items.
    const auto item = [&](int linha, int quantidade, TPrecos::Item preco) {
        Celula(linha, coluna) = p[preco] * quantidade;
        return p[preco] > Valor() ? quantidade : 0;
    };
    int itens = r.QtdeHoras;
    Celula(Hora, coluna) = p[TPrecos::Hora] * r.QtdeHoras;
    // Only the counts for rows 2 to 8 are taken from this array, so the simulations, reports and
    // hours can be passed as zero; those rows have their own rules here.
    const std::array<int, TPrecos::ITENS> contagem = QuantidadesServicos(q, 0, false, false, 0);
    for (const TServicoFaturamento& s : ServicosFaturamento())
        if (s.Linha >= FontesTitular && s.Linha <= ImoveisRurais)
            itens += item(s.Linha, contagem[static_cast<size_t>(s.Item)], s.Item);
    // Row 9 prices the holder's entries alone; the dependants' entries count as items only.
    itens += item(RendPFExterior, q.RendPFExterior - q.RendPFDependentes,
                  TPrecos::RendPessoaFisicaExterior);
    if (p[TPrecos::RendPessoaFisicaExterior] > Valor())
        itens += q.RendPFDependentes;
    itens += item(PJESTitular, q.PJESTitular, TPrecos::RendPJExigSuspTitular);
    itens += item(PJESDependentes, q.PJESDependentes, TPrecos::RendPJExigSuspDependente);
    itens += item(Simulacao, FSimulacoes, TPrecos::SimulacaoUnificacao);
    Celula(RelatoriosAnalise, coluna) = p[TPrecos::RelatoriosAnalise];
    Celula(RelatoriosEvolucao, coluna) = FGerouEP ? p[TPrecos::EvolucaoPatrimonial] : Valor();
    Celula(Minimo, coluna) = p[TPrecos::Minimo];
    if (p[TPrecos::Minimo] > Valor())
        ++itens;
    // A factor or a fixed value stands for all the itemised services, so the count becomes a
    // single item. This must come after the additions above, which it discards.
    if (r.Fator > Valor())
        itens = 1;
    if (r.Fixo > Valor())
        itens = 1;
    if (FGerouEP && p[TPrecos::RelatoriosAnalise] > Valor())
        ++itens;
    // A factor of 1,5 on a minimum of 200,00 gives 300,00. Fixed value and factor are both stored
    // here; which of them prevails is decided in Recalcular.
    Celula(Fator, coluna) =
        r.Fator > Valor() ? r.Fator.Vezes(p[TPrecos::Minimo], Arredonda::MeioParaCima) : Valor();
    Celula(Fixo, coluna) = r.Fixo;
    Celula(Desconto, coluna) = r.Desconto;
    Celula(Itens, coluna) = Valor::DeInteiro(itens);
    Celula(ValorRecibo, coluna) = r.ValorHonorario;
}

// Works only on the cells Escrever filled, so a base year without a record stays at zero.
void TEvolucaoFaturamento::Recalcular(int coluna, bool controlarMinimo)
{
    Valor soma;
    // The factor and fixed rows are in this sum too, but when either is above 0 the sum is
    // replaced further down. The discount row lies past the range and is subtracted at the end.
    for (int linha = Hora; linha <= Fixo; ++linha) {
        if (linha == Minimo && controlarMinimo)
            continue;
        soma += Celula(linha, coluna);
    }
    const Valor minimo = Celula(Minimo, coluna);
    // Services of 200,00 with a minimum of 300,00 give 300,00 here; without the control the loop
    // has already added both, giving 500,00.
    if (controlarMinimo && soma < minimo)
        soma = minimo;
    // Read before the fixed value is handled, because that branch also clears the factor's row.
    const Valor fator = Celula(Fator, coluna);
    if (Celula(Fixo, coluna) > Valor()) {
        for (int linha = Hora; linha <= Fator; ++linha)
            Celula(linha, coluna) = Valor();
        soma = Celula(Fixo, coluna);
    }
    // After the fixed value: a factor wins over it.
    if (fator > Valor()) {
        for (int linha = Hora; linha <= Minimo; ++linha)
            Celula(linha, coluna) = Valor();
        // Puts back the amount the fixed branch may have cleared: with 500,00 fixed and a factor
        // amount of 300,00 the fee is 300,00.
        Celula(Fator, coluna) = fator;
        soma = fator;
    }
    if (Celula(Desconto, coluna) > Valor())
        soma -= Celula(Desconto, coluna);
    // Replaces the stored fee with the computed one.
    Celula(ValorRecibo, coluna) = soma;
}
