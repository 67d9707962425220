// The fee record of one taxpayer for one base year.
#include "THonorario.h"

#include <billing/acesso/DataBanco.h>
#include <billing/acesso/TDAO.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TConsultaPreparada.h>
#include <data/TExercicio.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

// Incluir fails with exactly this text when the CPF has no row in Contribuinte; its other failures
// carry the database's own message.
const QString THonorario::MENSAGEM_NAO_CADASTRADO =
    QStringLiteral("Contribuinte não cadastrado: o honorário não pode ser gravado.");

namespace {

const QString ROTINA = QStringLiteral("THonorario");

// Stored as text with a midnight time, so 5 March 2024 becomes "2024-03-05 00:00:00". An invalid
// date returns an empty QVariant, which is bound as NULL; that is how an open payment or a missing
// due date reaches the table.
QVariant GravarData(const QDate& d)
{
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Unlike GravarData this never yields NULL: an invalid time is written as midnight. 14:05:09
// becomes "1899-12-30 14:05:09", and milliseconds are dropped by the format.
QVariant GravarHora(const QTime& h)
{
    return QStringLiteral("1899-12-30 ")
           + (h.isValid() ? h : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

// Takes the last eight characters, so both "1899-12-30 14:05:09" and a bare "14:05:09" read as
// 14:05:09. NULL, or text that does not end in HH:mm:ss, gives an invalid QTime rather than
// midnight.
QTime LerHora(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    QTime h = QTime::fromString(t.right(8), QStringLiteral("HH:mm:ss"));
    return h;
}

// A value that cannot be converted does not stop the load: the error is logged under the column
// name and the field gets a default Valor. `coluna` serves the log only and does not select
// anything.
Valor Dinheiro(const QVariant& v, const char* coluna)
{
    const Resultado<Valor> r = LerValor(v);
    if (!r)
        RegistrarLog(ROTINA, QString::fromLatin1(coluna), r.Erro());
    return r.ValorOu(Valor());
}

// Rounds half up to whole cents, so 12.345 reais is bound as 1235. The cast hands QVariant a plain
// 64-bit integer. DeCentavos is the inverse, and the two must change together.
QVariant Centavos(const Valor& reais)
{
    return static_cast<qlonglong>(reais.EmCentavos(Arredonda::MeioParaCima));
}

// Turns the stored cents back into reais: 150000 gives 1500.00. Should the division yield no
// value, the result is a default Valor.
Valor DeCentavos(const QVariant& v)
{
    const Valor c = Dinheiro(v, "ValorPagamento");
    return c.Dividido(100, Arredonda::MeioParaCima).value_or(Valor());
}

}   // namespace

// Runs each converted field through the same write and read helpers that Alterar and Carregar use,
// without touching the database. A change to how either of them stores or reads a column has to be
// repeated here, or the result no longer matches the row.
THonorario THonorario::ComoRelido() const
{
    // Starting from a copy keeps the fields that are not converted below, such as Nome, Status and
    // QtdeHoras.
    THonorario r = *this;
    r.Data = LerDataBanco(GravarData(Data));
    r.Hora = LerHora(GravarHora(Hora));
    r.ValorHonorario = Dinheiro(GravarValor(ValorHonorario), "Valor");
    r.Pagto_data = LerDataBanco(GravarData(Pagto_data));
    // The trip through cents rounds the payment: 10.005 reais becomes 1001 cents and comes back as
    // 10.01.
    r.Pagto_valor = DeCentavos(Centavos(Pagto_valor));
    r.DataVencimento = LerDataBanco(GravarData(DataVencimento));
    r.ValorFatorSVM = Dinheiro(GravarValor(ValorFatorSVM), "ValorFatorSVM");
    r.ValorFixo = Dinheiro(GravarValor(ValorFixo), "ValorFixo");
    r.PorcentagemDesconto = Dinheiro(GravarValor(PorcentagemDesconto), "PorcentagemDesconto");
    r.ValorDesconto = Dinheiro(GravarValor(ValorDesconto), "ValorDesconto");
    return r;
}

// Lookup, insert and commit share one transaction, and the early returns leave before Confirmar.
// The base year written is the object's own AnoBase, not the exercise's, so the caller has to fill
// it, along with PrecogrupoContribId, beforehand.
ResultadoSimples THonorario::Incluir(const TExercicio& exercicio)
{
    auto banco = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    QSqlDatabase db = banco.Valor();
    TTransacao t(db);
    if (!t.Inicio())
        return t.Inicio();
    // Run once per taxpayer by the fee batches: the statements are kept compiled.
    qint64 contribuinte = 0;
    {
        TConsultaPreparada c(db, QStringLiteral("SELECT ContribuinteId FROM Contribuinte "
                                                "WHERE Cpf = ?"));
        const ResultadoSimples r = c.Executar({Cpf});
        if (!r) {
            RegistrarLog(ROTINA, QStringLiteral("Incluir"), r.Erro());
            return r;
        }
        if (!c.Consulta().next()) {
            // Clears an id left from an earlier load or insert. The other failures leave
            // HonorarioId as it was.
            HonorarioId = 0;
            return ResultadoSimples::Falha(MENSAGEM_NAO_CADASTRADO);
        }
        contribuinte = c.Consulta().value(0).toLongLong();
    }
    qint64 id = 0;
    {
        TConsultaPreparada q(
            db, QStringLiteral("INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, "
                               "Nome, Valor, DataPagamento, ValorPagamento, DataVencimento, "
                               "PrecoGrupoContribId, AnoBase, QtdeHoras, ValorFatorSVM, "
                               "ValorFixo, PorcentagemDesconto, ValorDesconto) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Values are bound by position, so this list must follow the column order of the INSERT
        // exactly; a new column needs a name, a placeholder and a value at the same place.
        const ResultadoSimples r =
            q.Executar({GravarData(Data), GravarHora(Hora), Status, contribuinte, Nome,
                        GravarValor(ValorHonorario), GravarData(Pagto_data), Centavos(Pagto_valor),
                        GravarData(DataVencimento), PrecogrupoContribId, AnoBase, QtdeHoras,
                        GravarValor(ValorFatorSVM), GravarValor(ValorFixo),
                        GravarValor(PorcentagemDesconto), GravarValor(ValorDesconto)});
        if (!r) {
            RegistrarLog(ROTINA, QStringLiteral("Incluir"), r.Erro());
            return r;
        }
        // Read while the statement still exists, and into a local because the commit below can
        // still fail.
        id = q.Consulta().lastInsertId().toLongLong();
    }
    const ResultadoSimples fim = t.Confirmar();
    if (!fim) {
        RegistrarLog(ROTINA, QStringLiteral("Incluir"), fim.Erro());
        return fim;
    }
    // The object takes the new ids only after the commit, so it never carries the id of a row that
    // was not kept.
    HonorarioId = id;
    ContribuinteId = contribuinte;
    return {};
}

// The row is chosen by the `id` argument, not by HonorarioId, and by the exercise's base year
// rather than the object's AnoBase. Matching no row is a success with 0, so callers have to look
// at the count. The object keeps its unrounded values; ComoRelido gives them as stored.
Resultado<int> THonorario::Alterar(const TExercicio& exercicio, qint64 id)
{
    auto banco = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    QSqlDatabase db = banco.Valor();
    TTransacao t(db);
    if (!t.Inicio())
        return Resultado<int>::Falha(t.Inicio().Erro());
    {
        TConsultaPreparada c(db, QStringLiteral("SELECT ContribuinteId FROM Contribuinte "
                                                "WHERE Cpf = ?"));
        // Unlike in Incluir, a CPF that is not found is no error: the row is then written with the
        // ContribuinteId the object already holds.
        if (c.Executar({Cpf}) && c.Consulta().next())
            ContribuinteId = c.Consulta().value(0).toLongLong();
    }
    int n = 0;
    {
        TConsultaPreparada q(
            db, QStringLiteral("UPDATE Honorario SET Data = ?, Hora = ?, _Situacao = ?, "
                               "ContribuinteId = ?, Nome = ?, Valor = ?, DataPagamento = ?, "
                               "ValorPagamento = ?, DataVencimento = ?, QtdeHoras = ?, "
                               "ValorFatorSVM = ?, ValorFixo = ?, TipoPagto = ?, "
                               "PorcentagemDesconto = ?, ValorDesconto = ? "
                               "WHERE HonorarioId = ? AND AnoBase = ?"));
        // Positional again: fifteen SET values, then the id and the base year for the WHERE. A
        // TipoPagto of 0 is stored as NULL, which Carregar reads back as 0.
        const ResultadoSimples r =
            q.Executar({GravarData(Data), GravarHora(Hora), Status, ContribuinteId, Nome,
                        GravarValor(ValorHonorario), GravarData(Pagto_data), Centavos(Pagto_valor),
                        GravarData(DataVencimento), QtdeHoras, GravarValor(ValorFatorSVM),
                        GravarValor(ValorFixo), TipoPagto == 0 ? QVariant() : QVariant(TipoPagto),
                        GravarValor(PorcentagemDesconto), GravarValor(ValorDesconto), id,
                        exercicio.AnoBase()});
        if (!r) {
            RegistrarLog(ROTINA, QStringLiteral("Alterar"), r.Erro());
            return Resultado<int>::Falha(r.Erro());
        }
        n = q.Consulta().numRowsAffected();
    }
    // The row count is handed out only once the commit has succeeded; a failed commit is reported
    // as an error instead.
    const ResultadoSimples fim = t.Confirmar();
    if (!fim) {
        RegistrarLog(ROTINA, QStringLiteral("Alterar"), fim.Erro());
        return Resultado<int>::Falha(fim.Erro());
    }
    return n;
}

// Deletes by id alone, whatever the base year. An id without a row still succeeds, since a DELETE
// that matches nothing is not an SQL error.
ResultadoSimples THonorario::Deletar(const TExercicio& exercicio, qint64 id)
{
    TDAO dao(exercicio.Dados());
    ResultadoSimples r = dao.BeginTran();
    if (!r)
        return r;
    r = dao.Delete(QStringLiteral("DELETE FROM Honorario WHERE HonorarioId = :id"),
                   {{QStringLiteral(":id"), id}});
    if (r)
        r = dao.Commit();
    // Covers both a failed DELETE and a failed Commit. The rollback's own outcome is not stored in
    // `r`, so the caller gets the first error.
    if (!r)
        dao.Rollback();
    return r;
}

namespace {

// Copies the row the DAO stands on, so the caller must have ruled out Eof and selected all the
// Honorario columns. Cpf, PrecogrupoContribId and AnoBase are not set here; each caller fills them
// afterwards. NULL numbers become 0 and NULL texts become empty.
void Carregar(THonorario& h, const TDAO& dao)
{
    h.HonorarioId = dao.FieldByName(QStringLiteral("HonorarioId")).toLongLong();
    h.Data = LerDataBanco(dao.FieldByName(QStringLiteral("Data")));
    h.Hora = LerHora(dao.FieldByName(QStringLiteral("Hora")));
    h.Status = dao.FieldByName(QStringLiteral("_Situacao")).toInt();
    h.ContribuinteId = dao.FieldByName(QStringLiteral("ContribuinteId")).toLongLong();
    h.Nome = dao.FieldByName(QStringLiteral("Nome")).toString();
    h.ValorHonorario = Dinheiro(dao.FieldByName(QStringLiteral("Valor")), "Valor");
    h.Pagto_data = LerDataBanco(dao.FieldByName(QStringLiteral("DataPagamento")));
    h.Pagto_valor = DeCentavos(dao.FieldByName(QStringLiteral("ValorPagamento")));
    h.DataVencimento = LerDataBanco(dao.FieldByName(QStringLiteral("DataVencimento")));
    h.QtdeHoras = dao.FieldByName(QStringLiteral("QtdeHoras")).toInt();
    h.ValorFatorSVM = Dinheiro(dao.FieldByName(QStringLiteral("ValorFatorSVM")), "ValorFatorSVM");
    h.ValorFixo = Dinheiro(dao.FieldByName(QStringLiteral("ValorFixo")), "ValorFixo");
    h.PorcentagemDesconto =
        Dinheiro(dao.FieldByName(QStringLiteral("PorcentagemDesconto")), "PorcentagemDesconto");
    h.ValorDesconto = Dinheiro(dao.FieldByName(QStringLiteral("ValorDesconto")), "ValorDesconto");
    h.TipoPagto = dao.FieldByName(QStringLiteral("TipoPagto")).toInt();
}

}   // namespace

// The LEFT JOIN still loads a record whose taxpayer is no longer registered, with an empty Cpf. A
// failed query and an unknown id both answer false and leave the fields untouched. The base year
// is not checked.
bool THonorario::Ler(const TExercicio& exercicio, qint64 id)
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT h.*, c.Cpf AS CpfContribuinte FROM Honorario h "
                                   "LEFT JOIN Contribuinte c "
                                   "ON c.ContribuinteId = h.ContribuinteId "
                                   "WHERE h.HonorarioId = :id"),
                    {{QStringLiteral(":id"), id}})
        || dao.Eof())
        return false;
    Carregar(*this, dao);
    Cpf = dao.FieldByName(QStringLiteral("CpfContribuinte")).toString();
    PrecogrupoContribId = dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
    AnoBase = dao.FieldByName(QStringLiteral("AnoBase")).toString();
    return true;
}

// The inner joins on the price group and on Preco drop a record without a price for its own year.
// Several matching prices would repeat the same record, which does no harm as only the first row
// is read; among several records the lowest HonorarioId wins. A failed query also answers 0.
qint64 THonorario::PesquisaCpfAnoBase(const TExercicio& exercicio, const QString& cpf,
                                      const QString& anoBase)
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(
            QStringLiteral("SELECT h.* FROM Honorario h "
                           "JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
                           "JOIN PrecoGrupoContrib g "
                           "ON g.PrecoGrupoContribId = h.PrecoGrupoContribId "
                           "JOIN Preco p ON p.PrecoGrupoContribId = g.PrecoGrupoContribId "
                           "AND p.ANOBASE = h.AnoBase "
                           "WHERE c.Cpf = :cpf AND h.AnoBase = :ano ORDER BY h.HonorarioId"),
            {{QStringLiteral(":cpf"), cpf}, {QStringLiteral(":ano"), anoBase}})
        || dao.Eof())
        return 0;
    Carregar(*this, dao);
    Cpf = cpf;
    PrecogrupoContribId = dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
    AnoBase = dao.FieldByName(QStringLiteral("AnoBase")).toString();
    return HonorarioId;
}

// Does not require a price record, so it can find a group where PesquisaCpfAnoBase answers 0. A
// failed query and a NULL group give 0 as well.
int THonorario::getPrecoGrupoContribId(const TExercicio& exercicio, const QString& cpf,
                                       const QString& anoBase)
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT h.PrecoGrupoContribId FROM Honorario h "
                                   "JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
                                   "WHERE c.Cpf = :cpf AND h.AnoBase = :ano "
                                   "ORDER BY h.HonorarioId"),
                    {{QStringLiteral(":cpf"), cpf}, {QStringLiteral(":ano"), anoBase}})
        || dao.Eof())
        return 0;
    return dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
}

// Finds the lowest HonorarioId for the CPF and base year, then lets the overload by id do the
// loading, so the fields are filled in one place.
bool THonorario::Ler(const TExercicio& exercicio, const QString& cpf)
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT h.HonorarioId FROM Honorario h "
                                   "JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
                                   "WHERE c.Cpf = :cpf AND h.AnoBase = :ano "
                                   "ORDER BY h.HonorarioId"),
                    {{QStringLiteral(":cpf"), cpf}, {QStringLiteral(":ano"), exercicio.AnoBase()}})
        || dao.Eof())
        return false;
    return Ler(exercicio, dao.FieldByName(QStringLiteral("HonorarioId")).toLongLong());
}

// "First" means the lowest HonorarioId, not the earliest base year. Only the fields assigned below
// are loaded; the others, among them AnoBase, ContribuinteId and TipoPagto, keep what the object
// held before.
QString THonorario::PesquisaCpf(const TExercicio& exercicio, const QString& cpf)
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT h.* FROM Honorario h "
                                   "JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
                                   "WHERE c.Cpf = :cpf ORDER BY h.HonorarioId"),
                    {{QStringLiteral(":cpf"), cpf}})
        || dao.Eof())
        return {};
    HonorarioId = dao.FieldByName(QStringLiteral("HonorarioId")).toLongLong();
    Data = LerDataBanco(dao.FieldByName(QStringLiteral("Data")));
    Hora = LerHora(dao.FieldByName(QStringLiteral("Hora")));
    Status = dao.FieldByName(QStringLiteral("_Situacao")).toInt();
    Nome = dao.FieldByName(QStringLiteral("Nome")).toString();
    ValorHonorario = Dinheiro(dao.FieldByName(QStringLiteral("Valor")), "Valor");
    Pagto_data = LerDataBanco(dao.FieldByName(QStringLiteral("DataPagamento")));
    Pagto_valor = DeCentavos(dao.FieldByName(QStringLiteral("ValorPagamento")));
    DataVencimento = LerDataBanco(dao.FieldByName(QStringLiteral("DataVencimento")));
    Cpf = cpf;
    return QString::number(HonorarioId);
}

// Asks by ContribuinteId, so the record must be loaded or inserted first. Only a stored 1 counts
// as closed; an unknown taxpayer or a failed query answers false.
bool THonorario::AnaliseCaixaFechada(const TExercicio& exercicio) const
{
    TDAO dao(exercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT Fechado FROM Contribuinte WHERE ContribuinteId = :id"),
                    {{QStringLiteral(":id"), ContribuinteId}})
        || dao.Eof())
        return false;
    return dao.FieldByName(QStringLiteral("Fechado")).toInt() == 1;
}

Resultado<int> THonorario::Count(const TExercicio& exercicio)
{
    TDAO dao(exercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT COUNT(HonorarioId) AS QTD FROM Honorario"));
    if (!r)
        return Resultado<int>::Falha(r.Erro());
    // No Eof test is needed: COUNT without GROUP BY returns one row even for an empty table.
    return dao.FieldByName(QStringLiteral("QTD")).toInt();
}

namespace {

// An invalid date becomes empty text, which leaves the payment column of an open record blank.
QString TextoData(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}   // namespace

// The LEFT JOIN keeps records whose taxpayer is missing; they show an empty CPF and, as a NULL
// Fechado reads as 0, "Em aberto".
Resultado<QList<TLinhaListaHonorario>> THonorario::CarregarListView(const TExercicio& exercicio)
{
    using R = Resultado<QList<TLinhaListaHonorario>>;
    TDAO dao(exercicio.Dados());
    const ResultadoSimples r = dao.Select(
        QStringLiteral("SELECT h.HonorarioId, h.Data, h.Nome, h.Valor, h.DataPagamento, c.Cpf, "
                       "c.Fechado FROM Honorario h LEFT JOIN Contribuinte c "
                       "ON c.ContribuinteId = h.ContribuinteId ORDER BY h.HonorarioId"));
    if (!r)
        return R::Falha(r.Erro());
    QList<TLinhaListaHonorario> linhas;
    for (dao.First(); !dao.Eof(); dao.Next()) {
        TLinhaListaHonorario l;
        l.HonorarioId = dao.FieldByName(QStringLiteral("HonorarioId")).toLongLong();
        l.Data = TextoData(LerDataBanco(dao.FieldByName(QStringLiteral("Data"))));
        l.Cpf = dao.FieldByName(QStringLiteral("Cpf")).toString();
        l.Nome = dao.FieldByName(QStringLiteral("Nome")).toString();
        l.ValorHonorario = Dinheiro(dao.FieldByName(QStringLiteral("Valor")), "Valor");
        l.PagoEm = TextoData(LerDataBanco(dao.FieldByName(QStringLiteral("DataPagamento"))));
        // The situation comes from the taxpayer's Fechado flag, not from the payment: a paid
        // record can still show "Em aberto".
        l.Situacao = dao.FieldByName(QStringLiteral("Fechado")).toInt() != 0
                         ? QStringLiteral("Fechada")
                         : QStringLiteral("Em aberto");
        linhas.append(l);
    }
    return linhas;
}

// Reads the old record through the auxiliary connection, then writes it with a single UPDATE
// through the administration one. Having nothing to copy (unusable year, same exercise, no yearly
// file, no old record) counts as success; only database errors fail, and they are logged.
ResultadoSimples THonorario::PegaDescAnosAnteriores(const TExercicio& exercicio,
                                                    const QString& cpf, const QString& anoExer)
{
    const QString anterior = anoExer.trimmed();
    bool ok = false;
    const int ano = anterior.toInt(&ok);
    if (!ok || ano <= 0 || anterior == exercicio.Exercicio())
        return {};
    const QString arquivo = Tdm::CaminhoBancoAnual(DIR_Exercicio(anterior));
    // Tested before the auxiliary connection is pointed at the path, so a missing yearly database
    // is never opened.
    if (!QFileInfo(arquivo).isFile())
        return {};
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ROTINA, QStringLiteral("PegaDescAnosAnteriores"), erro);
        return ResultadoSimples::Falha(erro);
    };
    Tdm& dados = exercicio.Dados();
    dados.DefinirCaminho(EConexao::cn_aux, arquivo);
    // The auxiliary connection belongs to the shared data module, so every exit from here on,
    // errors included, must close it and clear its path. Otherwise a later user of cn_aux would
    // find this old year's database.
    struct TFechar
    {
        Tdm& dados;
        ~TFechar()
        {
            dados.Fechar(EConexao::cn_aux);
            dados.DefinirCaminho(EConexao::cn_aux, QString());
        }
    } fechar{dados};
    // Declared after `fechar`, so this handle is destroyed before the connection is closed. The
    // query below sits in its own block for the same effect.
    auto antigo = dados.Abrir(EConexao::cn_aux);
    if (!antigo)
        return falhar(antigo.Erro());
    // An exercise covers the year before it: exercise 2023 holds the records of base year 2022.
    const QString anoBase = QString::number(ano - 1);
    QVariantList valores;
    {
        QSqlQuery q(antigo.Valor());
        const bool preparada = q.prepare(QStringLiteral(
            "SELECT h.Valor, h.DataPagamento, h.ValorPagamento, h.DataVencimento, h.QtdeHoras, "
            "h.ValorFatorSVM, h.ValorFixo, h.PorcentagemDesconto, h.ValorDesconto "
            "FROM Honorario h JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
            "WHERE c.Cpf = ? AND h.AnoBase = ? ORDER BY h.HonorarioId"));
        q.addBindValue(cpf);
        q.addBindValue(anoBase);
        if (!preparada || !q.exec())
            return falhar(Tdm::MensagemErro(q.lastError(), antigo.Valor()));
        if (!q.next())
            return {};
        // The nine columns are kept raw, without going through Valor or QDate: cents stay cents
        // and NULL stays NULL. The limit must equal the number of selected columns, and their
        // order must match the SET list below.
        for (int i = 0; i < 9; ++i)
            valores << q.value(i);
    }
    auto banco = dados.Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return falhar(banco.Erro());
    QSqlQuery u(banco.Valor());
    u.prepare(QStringLiteral(
        "UPDATE Honorario SET Valor = ?, DataPagamento = ?, ValorPagamento = ?, "
        "DataVencimento = ?, QtdeHoras = ?, ValorFatorSVM = ?, ValorFixo = ?, "
        "PorcentagemDesconto = ?, ValorDesconto = ? WHERE AnoBase = ? AND ContribuinteId IN "
        "(SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?)"));
    // The copied values fill the first nine placeholders, so the base year and the CPF must be
    // bound after them.
    for (const QVariant& v : std::as_const(valores))
        u.addBindValue(v);
    u.addBindValue(anoBase);
    u.addBindValue(cpf);
    // Every record of that CPF and base year is updated; if there is none, nothing changes and the
    // call still succeeds.
    if (!u.exec())
        return falhar(Tdm::MensagemErro(u.lastError(), banco.Valor()));
    return {};
}
