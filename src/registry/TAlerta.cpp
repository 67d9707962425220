/*
 * Keeps the alerts of an exercise in the Alerta table of its yearly database. The object is a
 * buffer for one record: the caller fills the fields and then inserts or updates, while Ler and
 * PesquisarAlerta fill them from a row through Carregar. The counts and the list go straight to
 * the table and leave the fields alone. Origins are stored as numbers and shown as names, and
 * dates change between "dd/mm/yyyy" here and the sortable form in the table.
 */
#include "TAlerta.h"

#include "BancoRegistro.h"

#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <QDate>
#include <QSqlQuery>

using registro::Executar;

namespace {

// The position is the OrigemId stored in the table, so "Agenda" is 1; changing the order would
// rename the origin of existing alerts. The two origin functions also count on there being three.
const QString NOMES[] = {QStringLiteral("Pendências"), QStringLiteral("Agenda"),
                         QStringLiteral("Atualização")};

// Lower case without accents, for comparing origin names.
QString SemAcento(const QString& s)
{
    // The decomposed form splits an accented letter into the letter and its mark, and dropping the
    // mark leaves "pendencias" from "Pendências".
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c.toLower());
    }
    return r.trimmed();
}

// Carregar reads these columns by position, so a change of order here must be made there too.
const QString COLUNAS = QStringLiteral(
    "SELECT AlertaId, Titulo, Resumo, Descricao, datetime(DataInclusao), OrigemId, Status "
    "FROM Alerta ");

}   // namespace

TAlerta::TAlerta(const TExercicio& exercicio) : FExercicio(exercicio)
{
    LimparInformacoes();
}

void TAlerta::LimparInformacoes()
{
    FId.clear();
    FTitulo.clear();
    FResumo.clear();
    FDescricao.clear();
    FData.clear();
    FHora.clear();
    FOrigem.clear();
    FIdOrigem = 0;
    // "0" means unread: a new record starts that way and counts in TotalNovosAlertas.
    FStatus = QStringLiteral("0");
}

int TAlerta::NumeroOrigem(const QString& origem)
{
    const QString procurado = SemAcento(origem);
    for (int i = 0; i < 3; ++i) {
        if (SemAcento(NOMES[i]) == procurado)
            return i;
    }
    return -1;
}

QString TAlerta::NomeOrigem(int numero)
{
    return numero >= 0 && numero < 3 ? NOMES[numero] : QString();
}

Resultado<QString> TAlerta::Incluir()
{
    // An empty date is stored as 30/12/1899, which Carregar turns back into "".
    const QString data =
        FData.trimmed().isEmpty() ? QStringLiteral("30/12/1899") : FData.trimmed();
    const QDate dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid())
        return Resultado<QString>::Falha(QStringLiteral("Data do alerta inválida: ") + FData);
    // FIdOrigem is taken from the name here, overwriting whatever it held. An unknown name is
    // stored as -1 and reads back as "".
    FIdOrigem = NumeroOrigem(FOrigem);
    auto banco = registro::ConexaoAnual(Exercicio());
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return Resultado<QString>::Falha(transacao.Inicio().Erro());
    const QString hora = FHora.trimmed().isEmpty() ? QStringLiteral("00:00:00") : FHora.trimmed();
    const auto r = Executar(banco.Valor(),
                            QStringLiteral("INSERT INTO Alerta (Titulo, Resumo, Descricao, "
                                           "DataInclusao, OrigemId, Status) VALUES (?, ?, ?, ?, "
                                           "?, ?)"),
                            {FTitulo, FResumo, FDescricao,
                             dia.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + hora, FIdOrigem,
                             FStatus.toInt()});
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    // The id is asked on the connection that made the insert. If only this step fails, the insert
    // is still confirmed and the result is a success with an empty id.
    const auto id = Tdm::ObterID(banco.Valor());
    const ResultadoSimples c = transacao.Confirmar();
    if (!c)
        return Resultado<QString>::Falha(c.Erro());
    FId = id ? QString::number(id.Valor()) : QString();
    return FId;
}

void TAlerta::Carregar(const QSqlQuery& q)
{
    FId = q.value(0).toString();
    FTitulo = q.value(1).toString();
    FResumo = q.value(2).toString();
    FDescricao = q.value(3).toString();
    // datetime() gives "2024-03-05 14:30:00", where the time starts at position 11 and takes 8
    // characters.
    const QString dataHora = q.value(4).toString();
    FData = registro::DataDoBanco(dataHora);
    if (FData == QStringLiteral("30/12/1899"))
        FData.clear();
    FHora = dataHora.mid(11, 8);
    FIdOrigem = q.value(5).toInt();
    FOrigem = NomeOrigem(FIdOrigem);
    FStatus = q.value(6).toString();
}

Resultado<bool> TAlerta::Ler(qint64 pID)
{
    // Cleared before the query, so after a failure or a missing id the object does not still show
    // the previous alert.
    LimparInformacoes();
    auto q = registro::ConsultarAnual(Exercicio(), COLUNAS + QStringLiteral("WHERE AlertaId = ?"),
                                      {pID});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    if (!q.Valor().next())
        return false;
    Carregar(q.Valor());
    return true;
}

ResultadoSimples TAlerta::Alterar(qint64 pID)
{
    // The date and the origin are not written: changing those fields before this call has no
    // effect on the stored row.
    const auto r = registro::ConsultarAnual(
        Exercicio(),
        QStringLiteral("UPDATE Alerta SET Titulo = ?, Resumo = ?, Descricao = ?, Status = ? "
                       "WHERE AlertaId = ?"),
        {FTitulo, FResumo, FDescricao, FStatus.toInt(), pID});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

ResultadoSimples TAlerta::Excluir(qint64 pID)
{
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoAnual(Exercicio()),
        QStringLiteral("DELETE FROM Alerta WHERE AlertaId = ?"), {pID});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

namespace {

Resultado<int> Contar(const TExercicio& exercicio, const QString& sql)
{
    auto q = registro::ConsultarAnual(exercicio, sql);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // A failed query is passed on as a failure and not as 0.
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

}   // namespace

Resultado<int> TAlerta::TotalAlertas()
{
    return Contar(Exercicio(), QStringLiteral("SELECT COUNT(*) FROM Alerta"));
}

Resultado<int> TAlerta::TotalNovosAlertas()
{
    return Contar(Exercicio(), QStringLiteral("SELECT COUNT(*) FROM Alerta WHERE Status = 0"));
}

Resultado<QList<TLinhaListView>> TAlerta::CarregarListView()
{
    using R = Resultado<QList<TLinhaListView>>;
    auto q = registro::ConsultarAnual(
        Exercicio(), QStringLiteral("SELECT OrigemId, AlertaId, datetime(DataInclusao), Titulo, "
                                    "Status FROM Alerta ORDER BY AlertaId"));
    if (!q)
        return R::Falha(q.Erro());
    QList<TLinhaListView> linhas;
    while (q.Valor().next()) {
        // This query has its own column order, origin first and id second, unlike the one Carregar
        // reads.
        const QSqlQuery& l = q.Valor();
        TLinhaListView item;
        item.Caption = l.value(1).toString();
        const QString dataHora = l.value(2).toString();
        // The order of the subitems is date with time, title, read state, origin. Any status other
        // than 0 shows as "Lido".
        item.SubItens << registro::DataDoBanco(dataHora) + u' ' + dataHora.mid(11, 8)
                      << l.value(3).toString()
                      << (l.value(4).toInt() == 0 ? QStringLiteral("Não lido")
                                                  : QStringLiteral("Lido"))
                      << NomeOrigem(l.value(0).toInt());
        linhas.append(item);
    }
    return linhas;
}

QString TAlerta::PesquisarAlerta(const QString& v_sOrigem, const QString& v_sData)
{
    const QDate dia = QDate::fromString(v_sData.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An invalid date ends the search before the fields are touched, so the record already loaded
    // stays.
    if (!dia.isValid())
        return {};
    const QString d = dia.toString(QStringLiteral("yyyy-MM-dd"));
    // The stored form sorts as text in time order, so the two limits take in the whole day. With
    // several alerts of that origin on the day, no order decides which one is returned.
    auto q = registro::ConsultarAnual(
        Exercicio(),
        COLUNAS
            + QStringLiteral("WHERE OrigemId = ? AND DataInclusao BETWEEN ? AND "
                             "? LIMIT 1"),
        {NumeroOrigem(v_sOrigem), d + QStringLiteral(" 00:00:00"),
         d + QStringLiteral(" 23:59:59")});
    // A failed query and no match both give "". The fields are replaced only once a row is there.
    if (!q || !q.Valor().next())
        return {};
    LimparInformacoes();
    Carregar(q.Valor());
    return FId;
}
