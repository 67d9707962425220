/*
 * Holds one taxpayer's registry row as an editable record and moves it between memory and the
 * Contribuinte table. A full read empties the fields, copies a row into them by column name and
 * adds the pending figures and the group's description. A save first turns the texts back into
 * database values, so a bad money text stops it before its statement runs. Methods given an id or
 * a CPF act on that row, whichever one the record was loaded from. The remaining methods change
 * single columns, delete a taxpayer with its dependent rows across two databases, or answer small
 * questions.
 */
#include "TContribuinte.h"

#include "BancoRegistro.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>

#include <common/Valor.h>
#include <data/TConsultaPreparada.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QThread>

#include <array>

using registro::Executar;

namespace {

const QString ORIGEM = QStringLiteral("uTContribuinte");

// A null that still carries the text type, so that binding it writes NULL to the column and not an
// empty string.
QVariant Nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// A stored money number written with a decimal comma and no thousands separator, as the screens
// read it back ("1234,5", "0"); a stored text that is not a number is kept as read.
QString DinheiroDoBanco(const QVariant& v)
{
    const Resultado<Valor> lido = LerValor(v);
    if (!lido)
        return v.toString();
    QString s = lido.Valor().EmTextoPonto(Valor::CASAS, Arredonda::MeioParaCima);
    // Trailing zeros are cut only when there is a decimal point; without this check "100" would
    // shrink to "1". With it, "1234.50" becomes "1234.5" and "0.00" becomes "0." and then "0", the
    // leftover point being dropped before the comma is put in.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

// A money field of the record for its REAL column; a text that is not Brazilian notation fails,
// naming the field, so a typing slip never becomes a silent zero.
Resultado<QVariant> DinheiroParaBanco(const char* campo, const QString& texto)
{
    // A blank field is not a typing slip: it is stored as a default Valor, and only a non-blank
    // text that cannot be parsed fails.
    if (texto.trimmed().isEmpty())
        return GravarValor(Valor());
    const std::optional<Valor> v = Valor::DeTextoBR(texto);
    if (!v)
        return Resultado<QVariant>::Falha(
            QStringLiteral("Valor inválido em %1: \"%2\".").arg(QLatin1String(campo), texto));
    return GravarValor(*v);
}

// The six money fields of the record in the order the statements list them (capital losses,
// others, fee factor, fixed value, discount percent, discount value), or the first failure.
Resultado<std::array<QVariant, 6>> Dinheiros(const TContribuinte& c)
{
    // The position in this table is the index the callers use as d[0] to d[5]. A reordering here
    // must be matched in the value lists of both AdicionarContribuinte and AlterarContribuinte, or
    // amounts land in the wrong columns without any error.
    const std::pair<const char*, const QString*> campos[6] = {
        {"ValorPerdasCapital", &c.FPerdasCapital}, {"ValorOutros", &c.FOutros},
        {"ValorFatorSVM", &c.FFatorSVM},           {"ValorFixo", &c.FValorFixo},
        {"PorcentagemDesconto", &c.FDescontoP},    {"ValorDesconto", &c.FDescontoV}};
    std::array<QVariant, 6> r;
    for (int i = 0; i < 6; ++i) {
        const auto v = DinheiroParaBanco(campos[i].first, *campos[i].second);
        if (!v)
            return Resultado<std::array<QVariant, 6>>::Falha(v.Erro());
        r[size_t(i)] = v.Valor();
    }
    return r;
}

// The screens' two ways of saying "no group", an empty text and "0", both become NULL, so that no
// row points at a group numbered 0.
QVariant GrupoParaBanco(const QString& grupoId)
{
    const QString g = grupoId.trimmed();
    if (g.isEmpty() || g == QStringLiteral("0"))
        return Nulo();
    return g.toLongLong();
}

// The integration date-time of the record as the database wants it: empty, "0" and the bare
// mask mean none (nullopt inside an ok result); a text that is not a date-time fails.
Resultado<std::optional<QString>> IntegracaoParaBanco(const QString& texto, bool soDia)
{
    const QString t = texto.trimmed();
    // "0" is what LimparInformacoes puts in the field, and an unfilled mask such as "  /  /    "
    // starts with a slash once trimmed, so neither counts as a bad date.
    if (t.isEmpty() || t == QStringLiteral("0") || t.startsWith(u'/'))
        return std::optional<QString>();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // A text without a full time still counts by its first ten characters: "05/03/2024 10:20"
    // lacks the seconds, fails the first format and becomes 05/03/2024 at midnight. If the day is
    // unreadable too, the date-time stays invalid and the check below fails it.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (!dt.isValid())
        return Resultado<std::optional<QString>>::Falha(
            QStringLiteral("Data de integração inválida: ") + texto);
    // With soDia the time is dropped: "05/03/2024 10:20:30" is stored as "2024-03-05 00:00:00".
    // The insert asks for this, while the update keeps the time of day.
    if (soDia)
        dt.setTime(QTime(0, 0));
    return std::optional<QString>(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The columns CarregarLinha and CarregarLido look up by name. Each datetime() needs its alias,
// because without it the result column would be named after the expression and the lookup would
// find nothing. A field added to the record has to be added here as well, or it reads back empty.
const QString COLUNAS_LEITURA = QStringLiteral(
    "ContribuinteId, Cpf, Nome, Email, Telefone, Celular, GrupoId, Observacao, SaldoNegativo, "
    "Fechado, ValorPerdasCapital, ValorOutros, Travado, ValorFatorSVM, ValorFixo, "
    "PorcentagemDesconto, ValorDesconto, GerouEP, GerouRAC, ConsiderarConjuge, AnoExercicio, "
    "datetime(DataNascimento) AS DataNascimento, StatusReceita, StatusDeclaracao, "
    "StatusEnvioCarta, NumRecibo, TipoDeclaracao, LoginPortal, Integrado, "
    "datetime(INTEGRACAO_DATA) AS INTEGRACAO_DATA, IdTABELAPRECO, ModeloDeclaracao, "
    "NumDependentes, AnoDeclaracao, SaldoNeg, ArquivoXmlValidado, PendenciaQtd, NomeArquivoXML, "
    "idPortal, StatusRfbOrigem, INTEGRACAO_RETORNO, INTEGRACAO_CODIGO_USUARIO, "
    "datetime(DataUltPublicacao) AS DataUltPublicacao");

}   // namespace

TContribuinte::TContribuinte(const TExercicio& exercicio)
    : FGrupo(exercicio), FExercicio(exercicio)
{
    // Runs in the body, after FExercicio is set, because the default years are taken from the
    // exercise.
    LimparInformacoes();
}

// Puts the record in the state of a new taxpayer. The defaults are not all blank: flags start as
// "N" except the spouse one, which starts as "S", money starts as "0,00", and the integration date
// as "0", which IntegracaoParaBanco reads as none. The reading methods call this first, so after a
// failed or empty read the fields reset here hold defaults and not the previous taxpayer.
void TContribuinte::LimparInformacoes()
{
    const QString zero = QStringLiteral("0,00");
    const QString nao = QStringLiteral("N");
    FID.clear();
    FCpf.clear();
    FNome.clear();
    FEmail.clear();
    FObservacao.clear();
    FTelefone.clear();
    FCelular.clear();
    FGrupoId.clear();
    FDescGrupo.clear();
    FSaldoNegativo = nao;
    FFechado = nao;
    FPerdasCapital = zero;
    FOutros = zero;
    FTravado = nao;
    FFatorSVM = zero;
    FValorFixo = zero;
    FDescontoP = QStringLiteral("0");
    FDescontoV = zero;
    FGerouEP = nao;
    FConsideraConjuge = QStringLiteral("S");
    FAnoExercicio = Exercicio().Exercicio().toInt();
    FDataNascimento.clear();
    FStatusReceita.clear();
    FStatusDeclaracao.clear();
    FStatusEnvioCarta.clear();
    FNumRecibo.clear();
    FTipoDeclaracao = QStringLiteral("0");
    FLoginPortal.clear();
    FModeloDeclaracao = 0;
    FNumDependentes = 0;
    FAnoDeclaracao = Exercicio().Preparacao() ? QStringLiteral("2024") : Exercicio().Exercicio();
    FSaldoNeg = 0;
    FArqXmlValida = nao;
    FPendenciaQtd = 0;
    FNomeArqXml.clear();
    FIdPortal = 0;
    FStatusRfbOrigem = 0;
    FIntegrado = false;
    FIntegracaoData = QStringLiteral("0");
    FIntegracaoRetorno.clear();
    FGerouRAC = nao;
    FDtUltPublicacao.clear();
    FIdTabelaPreco = 0;
}

// Turns Brazilian notation into a decimal point: "1.234,56" becomes "1234.56". The thousands
// points must go before the comma is replaced, otherwise the new decimal point would be removed
// with them. The input has to be in Brazilian notation, since a text that already uses a decimal
// point loses it: "12.5" becomes "125".
QString TContribuinte::PontoDec(const QString& sValor)
{
    QString s = sValor;
    s.remove(u'.');
    s.replace(u',', u'.');
    return s;
}

// Inserts the record as a new row. With bComita the insert has a transaction of its own; without
// it, the row belongs to the caller's transaction and lasts only if that one is committed. Every
// failure is logged as well as returned.
ResultadoSimples TContribuinte::AdicionarContribuinte(bool bComita,
                                                      const TIndiceDeclaracoes* indice)
{
    // The declaration type is worked out again from the CPF and the index, so whatever the caller
    // had set in the field is overwritten, in the record as well as in the new row.
    FTipoDeclaracao = QString::number(getTipoDeclaracao(Exercicio(), FCpf, indice));
    const auto integracao = IntegracaoParaBanco(FIntegracaoData, true);
    const auto falhar = [&](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("AdicionarContribuinte"),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    };
    const auto dinheiros = Dinheiros(*this);
    if (!dinheiros)
        return falhar(dinheiros.Erro());
    const std::array<QVariant, 6>& d = dinheiros.Valor();
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return falhar(banco.Erro());
    // Bound by position: the order must follow the column list of the statement below one for one.
    // Travado sits between the second and the third money value, and the 22nd and 25th values
    // (birth date and integration date) go through datetime(?).
    const QVariantList valores{FCpf,
                               FNome,
                               FEmail,
                               FTelefone,
                               FCelular,
                               GrupoParaBanco(FGrupoId),
                               FObservacao,
                               registro::FlagParaBanco(FSaldoNegativo),
                               registro::FlagParaBanco(FFechado),
                               d[0],
                               d[1],
                               registro::FlagParaBanco(FTravado),
                               d[2],
                               d[3],
                               d[4],
                               d[5],
                               registro::FlagParaBanco(FGerouEP),
                               registro::FlagParaBanco(FGerouRAC),
                               registro::FlagParaBanco(FConsideraConjuge),
                               QString::number(FAnoExercicio),
                               FTipoDeclaracao,
                               registro::DataParaBanco(FDataNascimento),
                               FLoginPortal,
                               FIntegrado ? QStringLiteral("S") : QStringLiteral("N"),
                               integracao && integracao.Valor() ? QVariant(*integracao.Valor())
                                                                : Nulo(),
                               FIntegracaoRetorno,
                               FIntegracaoCodigoUsuario,
                               FIdTabelaPreco,
                               FStatusReceita,
                               FStatusDeclaracao,
                               FModeloDeclaracao,
                               FNumDependentes,
                               FAnoDeclaracao,
                               FSaldoNeg,
                               FArqXmlValida,
                               FPendenciaQtd,
                               FNumRecibo,
                               FIdPortal,
                               FNomeArqXml};
    const QString sql = QStringLiteral(
        "INSERT INTO Contribuinte (Cpf, Nome, Email, Telefone, Celular, GrupoId, Observacao, "
        "SaldoNegativo, Fechado, ValorPerdasCapital, ValorOutros, Travado, ValorFatorSVM, "
        "ValorFixo, PorcentagemDesconto, ValorDesconto, GerouEP, GerouRAC, ConsiderarConjuge, "
        "AnoExercicio, TipoDeclaracao, DataNascimento, LoginPortal, Integrado, INTEGRACAO_DATA, "
        "INTEGRACAO_RETORNO, INTEGRACAO_CODIGO_USUARIO, IdTABELAPRECO, StatusReceita, "
        "StatusDeclaracao, ModeloDeclaracao, NumDependentes, AnoDeclaracao, SaldoNeg, "
        "ArquivoXmlValidado, PendenciaQtd, NumRecibo, idPortal, NomeArquivoXML) VALUES (?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, datetime(?), ?, ?, "
        "datetime(?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Optional, because the transaction must be opened only when this method owns it: SQLite does
    // not nest BEGIN, so a second one inside the caller's transaction would fail.
    std::optional<TTransacao> transacao;
    if (bComita) {
        transacao.emplace(banco.Valor());
        if (!transacao->Inicio())
            return falhar(transacao->Inicio().Erro());
    }
    const auto r = Executar(banco.Valor(), sql, valores);
    if (!r)
        return falhar(r.Erro());
    // Asked for on the connection that did the insert and before the commit, while this row is
    // still the last one inserted there.
    const auto id = Tdm::ObterID(banco.Valor());
    if (transacao) {
        const ResultadoSimples c = transacao->Confirmar();
        if (!c)
            return falhar(c.Erro());
    }
    // The record takes its id only once the commit has gone through, so a failed insert does not
    // leave it with the id of a row that was never kept. If just the id could not be read, the
    // insert still counts as done and FID stays as it was.
    if (id)
        FID = QString::number(id.Valor());
    return {};
}

// Copies a row into the fields by column name, so the order of the SELECT does not matter and
// extra columns are ignored. A name that is not in the record gives an invalid QVariant, which
// reads as an empty text or 0 and raises no error. It leaves out the pending figures, the group
// description, the last publication date and StatusRfbOrigem, which the callers fill where they
// need them.
void TContribuinte::CarregarLinha(const QSqlRecord& r)
{
    const auto v = [&](const char* nome) { return r.value(QString::fromLatin1(nome)); };
    const auto t = [&](const char* nome) { return v(nome).toString(); };
    FID = t("ContribuinteId");
    FCpf = t("Cpf");
    FNome = t("Nome");
    FEmail = t("Email");
    FTelefone = t("Telefone");
    FCelular = t("Celular");
    FGrupoId = t("GrupoId");
    FObservacao = t("Observacao");
    FPerdasCapital = DinheiroDoBanco(v("ValorPerdasCapital"));
    FOutros = DinheiroDoBanco(v("ValorOutros"));
    FFatorSVM = DinheiroDoBanco(v("ValorFatorSVM"));
    FValorFixo = DinheiroDoBanco(v("ValorFixo"));
    FDescontoP = DinheiroDoBanco(v("PorcentagemDesconto"));
    FDescontoV = DinheiroDoBanco(v("ValorDesconto"));
    FAnoExercicio = t("AnoExercicio").toInt();
    FStatusReceita = t("StatusReceita");
    FStatusDeclaracao = t("StatusDeclaracao");
    FStatusEnvioCarta = t("StatusEnvioCarta");
    FNumRecibo = t("NumRecibo");
    FTipoDeclaracao = t("TipoDeclaracao");
    FLoginPortal = t("LoginPortal");
    FIntegrado = t("Integrado") == QStringLiteral("S");
    FIntegracaoData = v("INTEGRACAO_DATA").isNull() ? QString() : AMDH_DMAH(t("INTEGRACAO_DATA"));
    FIdTabelaPreco = v("IdTABELAPRECO").toLongLong();
    FModeloDeclaracao = v("ModeloDeclaracao").toInt();
    FNumDependentes = v("NumDependentes").toInt();
    FAnoDeclaracao = t("AnoDeclaracao");
    FSaldoNeg = v("SaldoNeg").toInt();
    FArqXmlValida = t("ArquivoXmlValidado");
    FPendenciaQtd = v("PendenciaQtd").toInt();
    FNomeArqXml = t("NomeArquivoXML");
    FIdPortal = v("idPortal").toLongLong();
    FIntegracaoRetorno = t("INTEGRACAO_RETORNO");
    FIntegracaoCodigoUsuario = v("INTEGRACAO_CODIGO_USUARIO").toLongLong();
    const QString nascimento = registro::DataDoBanco(v("DataNascimento"));
    // A row without a birth date reads as 31/12/1899, while a cleared record has an empty text:
    // code that tests for "no date" has to expect both.
    FDataNascimento = nascimento.isEmpty() ? QStringLiteral("31/12/1899") : nascimento;
    FSaldoNegativo = registro::FlagDoBanco(v("SaldoNegativo"));
    FFechado = registro::FlagDoBanco(v("Fechado"));
    FTravado = registro::FlagDoBanco(v("Travado"));
    FGerouEP = registro::FlagDoBanco(v("GerouEP"));
    FGerouRAC = registro::FlagDoBanco(v("GerouRAC"));
    FConsideraConjuge = registro::FlagDoBanco(v("ConsiderarConjuge"));
}

// Loads the row with this id. False means the database could not be opened, the query failed or no
// such row exists; the record then holds the defaults. It gathers the row, the group's description
// and the pending flags, and leaves the filling of the fields to CarregarLido.
bool TContribuinte::LerContribuinte(qint64 pID)
{
    lModify = false;
    LimparInformacoes();
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return false;
    auto q = Executar(banco.Valor(),
                      QStringLiteral("SELECT ") + COLUNAS_LEITURA
                          + QStringLiteral(" FROM Contribuinte WHERE ContribuinteId = ?"),
                      {pID});
    if (!q || !q.Valor().next())
        return false;
    const QSqlRecord linha = q.Valor().record();
    const QString grupoId = linha.value(QStringLiteral("GrupoId")).toString();
    const QString grupo = grupoId.isEmpty() ? QString() : FGrupo.RetornaDescricao(grupoId);

    // Two yes/no answers in one query: whether there is an undelivered item, and whether one of
    // those is past its target date. The comparison is strict, so an item whose DataAlvo equals
    // the bound day is not yet overdue.
    auto p =
        Executar(banco.Valor(),
                 QStringLiteral("SELECT EXISTS(SELECT 1 FROM Pendencia WHERE ContribuinteId = ? "
                                "AND Entrega IS NULL), EXISTS(SELECT 1 FROM Pendencia WHERE "
                                "ContribuinteId = ? AND Entrega IS NULL AND DataAlvo < ?)"),
                 {pID, pID, registro::HojeParaComparar()});
    const bool lidas = p && p.Valor().next();
    // When the pending query fails, the taxpayer still loads, with both figures taken as 0.
    CarregarLido(linha, lidas ? p.Valor().value(0).toInt() : 0,
                 lidas ? p.Valor().value(1).toInt() : 0, grupo);
    return true;
}

// Fills the record from a row that was already read, without any query of its own. The row must
// come from a SELECT of ColunasLeitura(), and the caller brings the pending figures and the
// group's description; the description is ignored when the row has no group.
void TContribuinte::CarregarLido(const QSqlRecord& r, int pendencias, int vencidas,
                                 const QString& grupo)
{
    lModify = false;
    LimparInformacoes();
    CarregarLinha(r);
    const QString publicacao = registro::DataDoBanco(r.value(QStringLiteral("DataUltPublicacao")));
    FDtUltPublicacao = publicacao.isEmpty() ? QStringLiteral("31/12/1899") : publicacao;
    FStatusRfbOrigem = r.value(QStringLiteral("StatusRfbOrigem")).toInt();
    FDescGrupo = FGrupoId.isEmpty() ? QString() : grupo;
    FQt_Pendencia = pendencias;
    FQt_Pend_Venc = vencidas;
    // The stored count is only a copy of the two figures. Where it disagrees, the recomputed sum
    // replaces it and lModify marks that the record now differs from its row. A single overdue
    // item counts in both figures: 1 + 1 = 2, so a row that stored 0 is corrected to 2 and marked.
    if (FPendenciaQtd != FQt_Pendencia + FQt_Pend_Venc) {
        FPendenciaQtd = FQt_Pendencia + FQt_Pend_Venc;
        lModify = true;
    }
}

// Gives other code the exact column list, so that a query over many taxpayers can hand its rows to
// CarregarLido.
QString TContribuinte::ColunasLeitura()
{
    return COLUNAS_LEITURA;
}

// Loads the record by CPF and returns its id. An unknown CPF is a success with an empty text and a
// cleared record, while a failure means the database could not answer. Unlike CarregarLido, it
// leaves PendenciaQtd as stored and does not touch lModify.
Resultado<QString> TContribuinte::PesquisarCpf(const QString& pCPF)
{
    LimparInformacoes();
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    // Read once per taxpayer by the batches: the statement is kept compiled.
    static const QString sql =
        QStringLiteral("SELECT ") + COLUNAS_LEITURA
        + QStringLiteral(
            ", EXISTS(SELECT 1 FROM Pendencia p WHERE p.ContribuinteId = "
            "c.ContribuinteId AND p.Entrega IS NULL) AS Aberta, (SELECT COUNT(*) FROM "
            "Pendencia p WHERE p.ContribuinteId = c.ContribuinteId AND p.Entrega IS NULL "
            "AND p.DataAlvo < ?) AS Atrasadas FROM Contribuinte c WHERE c.Cpf = ?");
    // The alias c in this statement is needed: inside the subqueries a bare ContribuinteId would
    // mean Pendencia's own column, and every taxpayer would get the pending items of all.
    TConsultaPreparada c(banco.Valor(), sql);
    // The day comes first because its placeholder stands in the select list, ahead of the one for
    // the CPF in the WHERE clause.
    const ResultadoSimples r = c.Executar({registro::HojeParaComparar(), pCPF});
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    QSqlQuery& q = c.Consulta();
    if (!q.next())
        return QString();
    CarregarLinha(q.record());
    // The two figures differ in kind: Aberta is 0 or 1, from EXISTS, while Atrasadas is a true
    // count. Three open items, two of them overdue, give 1 and 2.
    FQt_Pendencia = q.value(QStringLiteral("Aberta")).toInt();
    FQt_Pend_Venc = q.value(QStringLiteral("Atrasadas")).toInt();
    if (!FGrupoId.isEmpty())
        FDescGrupo = FGrupo.RetornaDescricao(FGrupoId);
    // Covers both a taxpayer without a group and a group whose description came back blank, so
    // this path always leaves a text to show. CarregarLido leaves the description empty in the
    // first case.
    if (FDescGrupo.trimmed().isEmpty())
        FDescGrupo = QStringLiteral("Sem grupo definido");
    return FID;
}

// A light read for callers that need just the id and three flags: it fetches four columns and
// touches none of the record's fields.
Resultado<TContribuinte::TSituacaoCadastro>
TContribuinte::LerSituacaoCpf(const TExercicio& exercicio, const QString& pCPF)
{
    using R = Resultado<TSituacaoCadastro>;
    auto banco = registro::ConexaoRegistro(exercicio);
    if (!banco)
        return R::Falha(banco.Erro());
    TConsultaPreparada c(
        banco.Valor(), QStringLiteral("SELECT c.ContribuinteId, c.Fechado, c.GerouRAC, c.GerouEP "
                                      "FROM Contribuinte c WHERE c.Cpf = ?"));
    const ResultadoSimples r = c.Executar({pCPF});
    if (!r)
        return R::Falha(r.Erro());
    TSituacaoCadastro s;
    QSqlQuery& q = c.Consulta();
    // No row is not an error: the caller gets a default-built TSituacaoCadastro inside a
    // successful result.
    if (!q.next())
        return s;
    s.Id = q.value(0).toString().toLongLong();
    s.Fechado = registro::FlagDoBanco(q.value(1));
    s.GerouRAC = registro::FlagDoBanco(q.value(2));
    s.GerouEP = registro::FlagDoBanco(q.value(3));
    return s;
}

// Writes the whole record over the row with this id, so the fields must have been loaded first or
// the defaults would replace the stored data. All texts are checked before the database is opened.
// An id that matches no row is still a success, because the number of rows changed is not looked
// at.
ResultadoSimples TContribuinte::AlterarContribuinte(qint64 pID, bool bComita)
{
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("AlterarContribuinte"),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    };
    const auto integracao = IntegracaoParaBanco(FIntegracaoData, false);
    if (!integracao)
        return falhar(integracao.Erro());
    const auto dinheiros = Dinheiros(*this);
    if (!dinheiros)
        return falhar(dinheiros.Erro());
    const std::array<QVariant, 6>& d = dinheiros.Valor();

    // AnoExercicio, StatusEnvioCarta, StatusRfbOrigem and DataUltPublicacao are not in the list,
    // so changes to those fields in memory are not saved here. As in the insert, the values below
    // are bound purely by position.
    QString sql = QStringLiteral(
        "UPDATE Contribuinte SET Cpf = ?, Nome = ?, Email = ?, Telefone = ?, Celular = ?, "
        "GrupoId = ?, Observacao = ?, SaldoNegativo = ?, Fechado = ?, ModeloDeclaracao = ?, "
        "ValorPerdasCapital = ?, ValorOutros = ?, Travado = ?, ValorFatorSVM = ?, ValorFixo = ?, "
        "PorcentagemDesconto = ?, ValorDesconto = ?, GerouEP = ?, GerouRAC = ?, "
        "StatusReceita = ?, StatusDeclaracao = ?, AnoDeclaracao = ?, SaldoNeg = ?, "
        "ArquivoXmlValidado = ?, PendenciaQtd = ?, NumDependentes = ?, idPortal = ?, "
        "NumRecibo = ?, NomeArquivoXML = ?, ConsiderarConjuge = ?, TipoDeclaracao = ?, "
        "DataNascimento = datetime(?), LoginPortal = ?, Integrado = ?, ");
    QVariantList valores{FCpf,
                         FNome,
                         FEmail,
                         FTelefone,
                         FCelular,
                         GrupoParaBanco(FGrupoId),
                         FObservacao,
                         registro::FlagParaBanco(FSaldoNegativo),
                         registro::FlagParaBanco(FFechado),
                         FModeloDeclaracao,
                         d[0],
                         d[1],
                         registro::FlagParaBanco(FTravado),
                         d[2],
                         d[3],
                         d[4],
                         d[5],
                         registro::FlagParaBanco(FGerouEP),
                         registro::FlagParaBanco(FGerouRAC),
                         FStatusReceita,
                         FStatusDeclaracao,
                         FAnoDeclaracao,
                         FSaldoNeg,
                         FArqXmlValida,
                         FPendenciaQtd,
                         FNumDependentes,
                         FIdPortal,
                         FNumRecibo,
                         FNomeArqXml.isEmpty() ? Nulo() : QVariant(FNomeArqXml),
                         registro::FlagParaBanco(FConsideraConjuge),
                         FTipoDeclaracao,
                         registro::DataParaBanco(FDataNascimento),
                         FLoginPortal,
                         FIntegrado ? QStringLiteral("S") : QStringLiteral("N")};
    // A record without an integration date leaves the column out altogether, so the date already
    // stored survives and is not set to NULL. Fragment and value are added together to keep the
    // placeholders and the list in step.
    if (integracao.Valor()) {
        sql += QStringLiteral("INTEGRACAO_DATA = datetime(?), ");
        valores.append(*integracao.Valor());
    }
    sql += QStringLiteral("INTEGRACAO_RETORNO = ?, INTEGRACAO_CODIGO_USUARIO = ?, "
                          "IdTABELAPRECO = ? WHERE ContribuinteId = ?");
    // The id goes last because its placeholder is in the WHERE clause, after the optional date and
    // the three closing columns.
    valores << FIntegracaoRetorno << FIntegracaoCodigoUsuario
            << (FIdTabelaPreco == 0 ? Nulo() : QVariant(FIdTabelaPreco)) << pID;

    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return falhar(banco.Erro());
    if (!bComita) {
        // Inside the caller's transaction, once per taxpayer of a batch: kept compiled.
        TConsultaPreparada c(banco.Valor(), sql);
        const ResultadoSimples r = c.Executar(valores);
        if (!r)
            return falhar(r.Erro());
        return {};
    }

    // The data module's retries of a busy database. Each attempt may itself wait on the busy
    // timeout: the pause after it only makes up the rest of the interval, and the retry ends once
    // the whole interval has gone by.
    QElapsedTimer total;
    total.start();
    const TEsperasBanco esperas = Exercicio().Dados().Esperas();
    // The pauses lie between attempts, hence one fewer than the attempts: 3 attempts with a pause
    // of 200 ms give a limit of 400 ms.
    const qint64 limite = qint64(esperas.Tentativas - 1) * esperas.PausaTentativaMs;
    QString erro;
    // Tentativas must be at least 1: with 0 the loop never runs and the method fails with an empty
    // text. The error of the last attempt is the one logged and returned.
    for (int tentativa = 1; tentativa <= esperas.Tentativas; ++tentativa) {
        QElapsedTimer essa;
        essa.start();
        TTransacao transacao(banco.Valor());
        if (transacao.Inicio()) {
            const auto r = Executar(banco.Valor(), sql, valores);
            if (r) {
                const ResultadoSimples c = transacao.Confirmar();
                if (c)
                    return {};
                erro = c.Erro();
            } else {
                erro = r.Erro();
                // Undone by hand because the transaction object lives until the end of the loop
                // body: left open, it could keep its lock through the pause below, just when the
                // other writer needs the database.
                transacao.Desfazer();
            }
        } else {
            erro = transacao.Inicio().Erro();
        }
        // Tested before pausing, so no time is spent waiting after the final attempt. With the 400
        // ms limit, two attempts of 250 ms each end at 500 ms and the third is not made.
        if (tentativa == esperas.Tentativas || total.elapsed() >= limite)
            break;
        // An attempt that took 150 ms of a 200 ms interval is followed by a pause of 50 ms; one
        // that took 250 ms would give -50, which becomes 0.
        const int resto = int(qMax<qint64>(0, esperas.PausaTentativaMs - essa.elapsed()));
        // A Pausar function, when set, replaces the sleep entirely and is also called with 0.
        if (esperas.Pausar)
            esperas.Pausar(resto);
        else if (resto > 0)
            QThread::msleep(ulong(resto));
    }
    return falhar(erro);
}

namespace {

// Updates one whole-number column of one row in its own transaction. The column name is pasted
// into the statement, since a name cannot be bound, so it must be a literal from this code and
// never outside text; passo is just the method name for the log.
ResultadoSimples AlterarColuna(const TExercicio& exercicio, const char* passo,
                               const QString& coluna, int valor, qint64 id)
{
    const auto r =
        registro::ExecutarEmTransacao(registro::ConexaoRegistro(exercicio),
                                      QStringLiteral("UPDATE Contribuinte SET ") + coluna
                                          + QStringLiteral(" = ? WHERE ContribuinteId = ?"),
                                      {valor, id});
    if (r)
        return {};
    RegistrarLog(ORIGEM, QString::fromLatin1(passo), QStringLiteral("Erro : ") + r.Erro());
    return ResultadoSimples::Falha(r.Erro());
}

}   // namespace

// This and the two methods below change only the row. The field in memory keeps its old value, so
// a later AlterarContribuinte from the same object would write that old value back unless the
// caller updates the field too.
ResultadoSimples TContribuinte::AlterarModeloDeclaracao(int AModelo, qint64 AId)
{
    return AlterarColuna(Exercicio(), "AlterarModeloDeclaracao",
                         QStringLiteral("ModeloDeclaracao"), AModelo, AId);
}

ResultadoSimples TContribuinte::AlterarNrDependentes(int AQtde, qint64 AId)
{
    return AlterarColuna(Exercicio(), "AlterarNrDependentes", QStringLiteral("NumDependentes"),
                         AQtde, AId);
}

ResultadoSimples TContribuinte::AlteraTipoDeclaracao(int ATipo, qint64 AId)
{
    return AlterarColuna(Exercicio(), "AlteraTipoDeclaracao", QStringLiteral("TipoDeclaracao"),
                         ATipo, AId);
}

// Sets the receipt status of the row, not of the record in memory.
ResultadoSimples TContribuinte::MudaSituacaoDeclaracao(const QString& sSituacao, qint64 pID)
{
    // A declaration that goes back to not transmitted cannot keep a receipt number, so the same
    // statement clears it and the two never disagree. The match is exact: the text in another case
    // or with extra spaces leaves the number in place.
    const bool limpaRecibo = sSituacao == QStringLiteral("Não transmitida");
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        limpaRecibo ? QStringLiteral("UPDATE Contribuinte SET StatusReceita = ?, NumRecibo = NULL "
                                     "WHERE ContribuinteId = ?")
                    : QStringLiteral("UPDATE Contribuinte SET StatusReceita = ? "
                                     "WHERE ContribuinteId = ?"),
        {sSituacao, pID});
    if (r)
        return {};
    RegistrarLog(ORIGEM, QStringLiteral("MudaSituacaoDeclaracao"),
                 QStringLiteral("Erro : ") + r.Erro());
    return ResultadoSimples::Falha(r.Erro());
}

// Deletes the taxpayer and the rows that depend on it. The record is emptied first, whatever
// happens next. A CPF with punctuation does not pass the digit check, and an unknown one finds no
// row; both return success with nothing deleted.
ResultadoSimples TContribuinte::DeletarContribuinte(const QString& pCPF)
{
    LimparInformacoes();
    const QString cpf = pCPF.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,11}$"));
    if (!digitos.match(cpf).hasMatch())
        return {};   // nothing that could name a taxpayer: nothing is deleted

    auto registroBd = registro::ConexaoRegistro(Exercicio());
    if (!registroBd)
        return ResultadoSimples::Falha(registroBd.Erro());
    // Compared as numbers, so that leading zeros do not matter: "01234567890" also finds a row
    // stored as "1234567890".
    auto achou = Executar(registroBd.Valor(),
                          QStringLiteral("SELECT ContribuinteId FROM Contribuinte "
                                         "WHERE CAST(Cpf AS INTEGER) = ?"),
                          {cpf.toLongLong()});
    if (!achou)
        return ResultadoSimples::Falha(achou.Erro());
    if (!achou.Valor().next())
        return {};
    const qint64 id = achou.Valor().value(0).toLongLong();
    // Ends the read before the cascade starts, so that no open cursor stays on the connection that
    // is about to write and commit.
    achou.Valor().finish();

    auto anualBd = registro::ConexaoAnual(Exercicio());
    if (!anualBd)
        return ResultadoSimples::Falha(anualBd.Erro());
    // The annual tables may be reached through the very same connection. A second BEGIN on it
    // would fail, so in that case the registry's transaction alone covers all the steps.
    const bool mesmoBanco =
        anualBd.Valor().connectionName() == registroBd.Valor().connectionName();

    // The steps, in order, each with the database it runs on (true: the registry's).
    struct TPasso
    {
        const char* tabela;
        const char* sql;
        bool registro;
    };
    // The order matters: ProtocoloItem finds its rows through Protocolo and must go before it, and
    // Contribuinte goes last, once nothing refers to it. A new table keyed by ContribuinteId needs
    // a step here, ahead of that last one, or its rows are left behind.
    static const TPasso passos[] = {
        {"Agenda", "DELETE FROM Agenda WHERE ContribuinteId = ?", true},
        {"AnaliseCaixa", "DELETE FROM AnaliseCaixa WHERE ContribuinteId = ?", true},
        {"Anotacao", "DELETE FROM Anotacao WHERE ContribuinteId = ?", true},
        {"Honorario", "DELETE FROM Honorario WHERE ContribuinteId = ?", true},
        {"ProtocoloItem",
         "DELETE FROM ProtocoloItem WHERE ProtocoloId IN (SELECT ProtocoloId FROM Protocolo "
         "WHERE ContribuinteId = ?)",
         true},
        {"Protocolo", "DELETE FROM Protocolo WHERE ContribuinteId = ?", true},
        {"Pendencia", "DELETE FROM Pendencia WHERE ContribuinteId = ?", true},
        {"Imovel", "DELETE FROM Imovel WHERE ContribuinteId = ?", false},
        {"Doacao", "DELETE FROM Doacao WHERE ContribuinteId = ?", false},
        {"Outros", "DELETE FROM Outros WHERE ContribuinteId = ?", true},
        {"Simulacao", "DELETE FROM Simulacao WHERE ContribuinteId = ?", false},
        {"FontePagadora", "DELETE FROM FontePagadora WHERE ContribuinteId = ?", false},
        {"Unificacao", "DELETE FROM Unificacao WHERE ContribuinteAId = ? OR ContribuinteBId = ?",
         false},
        {"Contribuinte", "DELETE FROM Contribuinte WHERE ContribuinteId = ?", true},
    };

    // One transaction on each database for the whole cascade: a failure anywhere rolls both
    // back and the taxpayer stays whole.
    std::optional<TTransacao> anual;
    if (!mesmoBanco) {
        anual.emplace(anualBd.Valor());
        if (!anual->Inicio())
            return ResultadoSimples::Falha(anual->Inicio().Erro());
    }
    TTransacao adm(registroBd.Valor());
    if (!adm.Inicio())
        return ResultadoSimples::Falha(adm.Inicio().Erro());
    for (const TPasso& p : passos) {
        const QSqlDatabase& banco = p.registro ? registroBd.Valor() : anualBd.Valor();
        const QString sql = QString::fromLatin1(p.sql);
        QVariantList valores;
        // One id for each placeholder: Unificacao names the taxpayer on either side and takes it
        // twice, while the other steps take it once. This works only as long as every placeholder
        // in the steps stands for the taxpayer's id.
        for (qsizetype i = 0; i < sql.count(u'?'); ++i)
            valores << id;
        const auto r = Executar(banco, sql, valores);
        if (!r) {
            const QString erro = QStringLiteral("Erro na exclusão da Tabela ")
                                 + QString::fromLatin1(p.tabela) + QStringLiteral(":") + r.Erro();
            RegistrarLog(ORIGEM, QStringLiteral("DeletarContribuinte"), erro);
            return ResultadoSimples::Falha(erro);
        }
    }
    if (anual) {
        const ResultadoSimples c = anual->Confirmar();
        if (!c) {
            RegistrarLog(ORIGEM, QStringLiteral("DeletarContribuinte"), c.Erro());
            return c;
        }
    }
    const ResultadoSimples c = adm.Confirmar();
    if (!c)
        RegistrarLog(ORIGEM, QStringLiteral("DeletarContribuinte"), c.Erro());
    return c;
}

// Deletes every taxpayer whose CPF is not in the list, which is the list of those to keep. Each
// deletion commits on its own, so a failure part way stops the run but does not bring back those
// already deleted. The record ends up cleared when anything was deleted.
ResultadoSimples TContribuinte::OtimizouBanco(const QStringList& sCpfs)
{
    // An empty list would otherwise mean "keep nobody" and wipe the whole registry.
    if (sCpfs.isEmpty())
        return {};
    const auto falhar = [](const QString& erro) {
        return ResultadoSimples::Falha(QStringLiteral("Erro na otimização de banco de dados:")
                                       + erro);
    };
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return falhar(banco.Erro());
    auto q =
        Executar(banco.Valor(), QStringLiteral("SELECT ContribuinteId, Cpf FROM Contribuinte"));
    if (!q)
        return falhar(q.Erro());
    // The comparison is with the CPF exactly as stored, so the list must use the same form: unlike
    // DeletarContribuinte, it does not overlook a missing leading zero.
    const QSet<QString> manter(sCpfs.cbegin(), sCpfs.cend());
    QStringList apagar;
    while (q.Valor().next()) {
        const QString cpf = q.Valor().value(1).toString();
        if (!manter.contains(cpf) && !cpf.trimmed().isEmpty())
            apagar.append(cpf.trimmed());
    }
    // The CPFs were gathered first so that the query can be closed here: DeletarContribuinte
    // writes to the table this query was reading.
    q.Valor().finish();
    for (const QString& cpf : std::as_const(apagar)) {
        const ResultadoSimples r = DeletarContribuinte(cpf);
        if (!r)
            return falhar(r.Erro());
    }
    return {};
}

// Returns 0 both for an empty table and when the query fails, so a 0 does not prove that the
// registry is empty.
int TContribuinte::TotalContribuintes()
{
    auto q = registro::ConsultarRegistro(Exercicio(),
                                         QStringLiteral("SELECT COUNT(*) FROM Contribuinte"));
    return q && q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

// Looks up the e-mail alone, yet clears the loaded record like the full reads, so it must not be
// called in the middle of an edit. An unknown CPF and a taxpayer without an e-mail both give an
// empty text; only a database error is a failure.
Resultado<QString> TContribuinte::RetornarEmail(const QString& pCPF)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT Email FROM Contribuinte WHERE Cpf = ?"), {pCPF});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toString() : QString();
}
