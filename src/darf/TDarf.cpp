// Reading and writing the DARF parameters of the base year through the yearly connection.

#include "TDarf.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/Valor.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace {

const QString ORIGEM = QStringLiteral("TDarf");

QString ColunaVencimento(int k)
{
    return QStringLiteral("DarfVctoQuota%1").arg(k);
}

QString ColunaSelic(int k)
{
    return QStringLiteral("DarfSelicQuota%1").arg(k);
}

// The shortest Brazilian text of a value ("0,8", "1,25", "0"), without thousands marks.
QString TextoCurto(const Valor& v)
{
    const std::int64_t u = v.Unidades();
    const bool negativo = u < 0;
    const std::uint64_t m =
        negativo ? 0 - static_cast<std::uint64_t>(u) : static_cast<std::uint64_t>(u);
    const auto escala = static_cast<std::uint64_t>(Valor::ESCALA);
    QString texto = QString::number(m / escala);
    QString casas = QString::number(m % escala).rightJustified(Valor::CASAS, u'0');
    while (casas.endsWith(u'0'))
        casas.chop(1);
    if (!casas.isEmpty())
        texto += u',' + casas;
    return negativo ? u'-' + texto : texto;
}

// A rate in Brazilian notation for its REAL column: NULL when empty, the exact value otherwise;
// nothing when it is no number.
std::optional<QVariant> GravarTaxa(const QString& taxa)
{
    if (taxa.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Double));
    const auto v = Valor::DeTextoBR(taxa);
    if (!v)
        return std::nullopt;
    return GravarValor(*v);
}

// A due date for date(?): 'yyyy-mm-dd' when the text is a real date, NULL otherwise.
QVariant GravarData(const QString& data)
{
    const QDate d = TextoParaData(data);
    if (!d.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// 'yyyy-mm-dd' (date() of the column) as "dd/mm/yyyy"; NULL or anything else reads empty.
QString LerData(const QVariant& v)
{
    const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

ResultadoSimples Falha(const QString& passo, const QString& mensagem)
{
    RegistrarLog(ORIGEM, passo, mensagem);
    return ResultadoSimples::Falha(mensagem);
}

QString TextoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The last weekday of the month that is `meses` months after January of the year.
QDate UltimoDiaUtil(int ano, int meses)
{
    const QDate inicio = QDate(ano, 1, 1).addMonths(meses);
    QDate d = inicio.addDays(inicio.daysInMonth() - 1);
    // The banks do not collect on the last day of the year.
    if (d.month() == 12)
        d = d.addDays(-1);
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// The first read of the older versions wrote these due dates for any exercise: the last weekday
// of April to November, or the fixed days of the first yearly database.
constexpr int DIAS_FIXOS_ANTIGOS[TDarf::QUOTAS] = {28, 31, 30, 31, 31, 29, 31, 30};

bool VencimentosAntigos(const TDarf& darf, int exercicio)
{
    bool calculados = true;
    bool fixos = true;
    for (int k = 1; k <= TDarf::QUOTAS; ++k) {
        const QString v = darf.Vencimento(k);
        calculados = calculados && v == TextoData(UltimoDiaUtil(exercicio, 2 + k));
        fixos = fixos && v == TextoData(QDate(exercicio, 3 + k, DIAS_FIXOS_ANTIGOS[k - 1]));
    }
    return calculados || fixos;
}

// Every value as the first read of an older version left it, the old due dates included.
bool NuncaEditado(const TDarf& darf, int exercicio)
{
    if (!VencimentosAntigos(darf, exercicio))
        return false;
    for (int k = 3; k <= TDarf::QUOTAS; ++k) {
        const auto taxa = Valor::DeTextoBR(darf.Selic(k));
        if (!taxa || !taxa->EhZero())
            return false;
    }
    const QString nao = QStringLiteral("N");
    return darf.ImprimeJuros() == nao && darf.ImprimeValorTotal() == nao
           && darf.ImprimeFolhaSolta() == nao && darf.ImprimeHP() == nao
           && darf.CodigoReceita() == QStringLiteral("0211");
}

}   // namespace

QString TDarf::VencimentoPadrao(int k, int exercicio)
{
    if (k < 1 || k > QUOTAS)
        return {};
    // Months after January: May to December from 2021, June to January in 2020, April to
    // November before.
    const int desvio = exercicio >= 2021 ? 3 : exercicio == 2020 ? 4 : 2;
    return TextoData(UltimoDiaUtil(exercicio, desvio + k));
}

void TDarf::DefinirPadroes(int exercicio)
{
    for (int k = 1; k <= QUOTAS; ++k)
        FVencimento[static_cast<std::size_t>(k - 1)] = VencimentoPadrao(k, exercicio);
    for (QString& s : FSelic)
        s = QStringLiteral("0");
    FImprimeJuros = FImprimeValorTotal = FImprimeFolhaSolta = FImprimeHP = QStringLiteral("N");
    FCodigoReceita = QStringLiteral("0211");
}

QString TDarf::Vencimento(int k) const
{
    return k >= 1 && k <= QUOTAS ? FVencimento[static_cast<std::size_t>(k - 1)] : QString();
}

void TDarf::DefinirVencimento(int k, const QString& data)
{
    if (k >= 1 && k <= QUOTAS)
        FVencimento[static_cast<std::size_t>(k - 1)] = data;
}

QString TDarf::Selic(int k) const
{
    return k >= 3 && k <= QUOTAS ? FSelic[static_cast<std::size_t>(k - 3)] : QString();
}

void TDarf::DefinirSelic(int k, const QString& taxa)
{
    if (k >= 3 && k <= QUOTAS)
        FSelic[static_cast<std::size_t>(k - 3)] = taxa;
}

bool TDarf::VencimentosCompletos() const
{
    for (const QString& d : FVencimento) {
        if (!DataValida(d))
            return false;
    }
    return true;
}

ResultadoSimples TDarf::Ler()
{
    const QString passo = QStringLiteral("Ler");
    const QString prefixo = QStringLiteral("Não foi possível ler os parâmetros do DARF: ");
    auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return Falha(passo, prefixo + banco.Erro());

    QString sql = QStringLiteral("SELECT DarfId");
    for (int k = 1; k <= QUOTAS; ++k)
        sql += QStringLiteral(", date(%1) AS %1").arg(ColunaVencimento(k));
    for (int k = 3; k <= QUOTAS; ++k)
        sql += QStringLiteral(", ") + ColunaSelic(k);
    sql += QStringLiteral(", DarfImprJuros, DarfImprTotal, DarfImprFolhaSolta, DarfImprHp, "
                          "DarfCodigoReceita FROM Darf WHERE AnoBase = ? "
                          "ORDER BY DarfId LIMIT 1");
    QSqlQuery q(banco.Valor());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Falha(passo, prefixo + Tdm::MensagemErro(q.lastError(), banco.Valor()));
    q.addBindValue(FExercicio.AnoBase());
    if (!q.exec())
        return Falha(passo, prefixo + Tdm::MensagemErro(q.lastError(), banco.Valor()));
    if (!q.next()) {
        if (q.lastError().isValid())
            return Falha(passo, prefixo + Tdm::MensagemErro(q.lastError(), banco.Valor()));
        q.finish();
        DefinirPadroes(FExercicio.Ano());
        return Salvar();
    }
    int c = 1;
    for (QString& d : FVencimento)
        d = LerData(q.value(c++));
    for (int k = 3; k <= QUOTAS; ++k) {
        // Shown the shortest way ("0,8"); NULL reads 0.
        const Resultado<Valor> taxa = LerValor(q.value(c++));
        if (!taxa)
            return Falha(passo, prefixo + QStringLiteral("taxa Selic da quota %1: ").arg(k)
                                    + taxa.Erro());
        FSelic[static_cast<std::size_t>(k - 3)] = TextoCurto(taxa.Valor());
    }
    for (QString* f : {&FImprimeJuros, &FImprimeValorTotal, &FImprimeFolhaSolta, &FImprimeHP})
        *f = q.value(c++).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    FCodigoReceita = q.value(c).toString();
    q.finish();

    // Since exercise 2021 the quotas run from May to December: a row that older versions wrote
    // with their April-to-November defaults and nobody changed takes the current defaults.
    const int exercicio = FExercicio.Ano();
    if (exercicio >= 2021 && NuncaEditado(*this, exercicio)) {
        DefinirPadroes(exercicio);
        const ResultadoSimples gravado = Salvar();
        if (!gravado)
            return gravado;
        RegistrarLog(ORIGEM, passo,
                     QStringLiteral("Vencimentos padrão das quotas do exercício %1 atualizados "
                                    "para maio a dezembro.")
                         .arg(exercicio));
    }
    return {};
}

ResultadoSimples TDarf::Salvar()
{
    const QString passo = QStringLiteral("Salvar");
    const QString prefixo = QStringLiteral("Não foi possível gravar os parâmetros do DARF: ");

    // The values in column order, checked before anything is written.
    QList<QVariant> valores;
    for (const QString& d : FVencimento)
        valores << GravarData(d);
    for (int k = 3; k <= QUOTAS; ++k) {
        const auto taxa = GravarTaxa(Selic(k));
        if (!taxa)
            return Falha(passo, prefixo
                                    + QStringLiteral("a taxa Selic da quota %1 (\"%2\") não é "
                                                     "um número.")
                                          .arg(k)
                                          .arg(Selic(k)));
        valores << *taxa;
    }
    for (const QString* f :
         {&FImprimeJuros, &FImprimeValorTotal, &FImprimeFolhaSolta, &FImprimeHP})
        valores << (*f == QStringLiteral("S") ? 1 : 0);
    valores << FCodigoReceita;

    QStringList colunas;
    for (int k = 1; k <= QUOTAS; ++k)
        colunas << ColunaVencimento(k);
    for (int k = 3; k <= QUOTAS; ++k)
        colunas << ColunaSelic(k);
    colunas << QStringLiteral("DarfImprJuros") << QStringLiteral("DarfImprTotal")
            << QStringLiteral("DarfImprFolhaSolta") << QStringLiteral("DarfImprHp")
            << QStringLiteral("DarfCodigoReceita");

    auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return Falha(passo, prefixo + banco.Erro());
    const QSqlDatabase& db = banco.Valor();
    TTransacao transacao(db);
    if (!transacao.Inicio())
        return Falha(passo, prefixo + transacao.Inicio().Erro());

    QSqlQuery existe(db);
    if (!existe.prepare(QStringLiteral("SELECT COUNT(*) FROM Darf WHERE AnoBase = ?")))
        return Falha(passo, prefixo + Tdm::MensagemErro(existe.lastError(), db));
    existe.addBindValue(FExercicio.AnoBase());
    if (!existe.exec() || !existe.next())
        return Falha(passo, prefixo + Tdm::MensagemErro(existe.lastError(), db));
    const bool atualizar = existe.value(0).toLongLong() > 0;
    existe.finish();

    QString sql;
    if (atualizar) {
        sql = QStringLiteral("UPDATE Darf SET Exercicio = ?, AnoBase = ?");
        for (const QString& c : colunas) {
            sql += QStringLiteral(", ") + c
                   + (c.startsWith(QStringLiteral("DarfVcto")) ? QStringLiteral(" = date(?)")
                                                               : QStringLiteral(" = ?"));
        }
        sql += QStringLiteral(" WHERE AnoBase = ?");
    } else {
        QStringList marcas;
        for (const QString& c : colunas)
            marcas << (c.startsWith(QStringLiteral("DarfVcto")) ? QStringLiteral("date(?)")
                                                                : QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO Darf (Exercicio, AnoBase, %1) VALUES (?, ?, %2)")
                  .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return Falha(passo, prefixo + Tdm::MensagemErro(q.lastError(), db));
    q.addBindValue(FExercicio.Exercicio());
    q.addBindValue(FExercicio.AnoBase());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (atualizar)
        q.addBindValue(FExercicio.AnoBase());
    if (!q.exec())
        return Falha(passo, prefixo + Tdm::MensagemErro(q.lastError(), db));
    q.finish();
    const ResultadoSimples confirmado = transacao.Confirmar();
    if (!confirmado)
        return Falha(passo, prefixo + confirmado.Erro());
    return {};
}
