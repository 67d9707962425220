// TContribuinte: the taxpayer lists, combos and readers that the screens offer, and the two
// list views of the refresh's status screens.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "CargaGrade.h"
#include "ExibicaoContato.h"
#include "TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <data/TTransacao.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>

#include <QHash>
#include <QSqlRecord>

#include <optional>

namespace {

const QString kSemGrupo = QStringLiteral("Sem grupo definido");

using ESinal = TModeloGradeContribuintes::ESinal;
using registro::TLinhaCarregada;

// The signal of a status at the tax authority; none for any other text.
std::optional<ESinal> SinalStatus(const QString& status)
{
    // Built once, on the first call. The keys must match the stored text in case and accents,
    // since only surrounding blanks are removed before the lookup: " Creditada " finds its signal,
    // "creditada" does not.
    static const QHash<QString, ESinal> sinais{
        {QStringLiteral("Transmitida"), ESinal::Transmitida},
        {QStringLiteral("Processadas"), ESinal::Processadas},
        {QStringLiteral("Em Processamento"), ESinal::EmProcessamento},
        {QStringLiteral("Com pendência"), ESinal::ComPendencia},
        {QStringLiteral("Em análise"), ESinal::EmAnalise},
        {QStringLiteral("Retificada"), ESinal::Retificada},
        {QStringLiteral("Cancelada"), ESinal::Cancelada},
        {QStringLiteral("Tratamento manual"), ESinal::TratamentoManual},
        {QStringLiteral("Creditada"), ESinal::Creditada}};
    const auto i = sinais.constFind(status.trimmed());
    if (i == sinais.cend())
        return std::nullopt;
    return *i;
}

// A list view's row, without declaration flag or hidden data.
TLinhaCarregada Carregada(const TLinhaListView& l)
{
    return {l, false, {}};
}

// The grid's image of a signal, -1 without one.
int Imagem(const TModeloGradeContribuintes& grade, std::optional<ESinal> sinal)
{
    // The -1 is the same "no icon" value that Acrescentar uses by default, so the result can be
    // handed to it directly.
    return sinal ? grade.Imagem(*sinal) : -1;
}

// The pointer looks into the caller's optional, so that optional must stay alive and unchanged for
// as long as the pointer is used.
const TIndiceDeclaracoes* Ponteiro(const std::optional<TIndiceDeclaracoes>& i)
{
    return i ? &*i : nullptr;
}

// The row's group: its description and id, or "Sem grupo definido" and 0.
void DefinirGrupo(TLinhaListView& linha, const QSqlRecord& r)
{
    // GrupoEncontrado is the id from the joined Grupo row, not the taxpayer's own GrupoId. It is
    // null for a taxpayer without a group and also when the stored GrupoId matches no group, so
    // both end up under "Sem grupo definido".
    const QVariant id = r.value(QStringLiteral("GrupoEncontrado"));
    if (id.isNull()) {
        linha.SubItens << kSemGrupo;
        linha.GrupoId = 0;
    } else {
        // Appended straight to SubItens, without an icon. The icon list is now one entry short,
        // until the next Acrescentar or CompletarIcones pads it.
        linha.SubItens << r.value(QStringLiteral("DescricaoGrupo")).toString();
        linha.GrupoId = id.toInt();
    }
}

// Appends a sub-item and puts its icon at the same index of ImagensSubItens.
void Acrescentar(TLinhaListView& linha, const QString& texto, int icone = -1)
{
    linha.SubItens << texto;
    // Pads for sub-items added without an icon, so that this icon lands on its own text. After
    // DefinirGrupo there are 3 texts and 2 icons; a fourth text makes the loop add one -1, and the
    // new icon then goes to index 3.
    while (linha.ImagensSubItens.size() < linha.SubItens.size() - 1)
        linha.ImagensSubItens << -1;
    linha.ImagensSubItens << icone;
}

// Needed when the last text was added outside Acrescentar, as DefinirGrupo does; afterwards both
// lists have the same length.
void CompletarIcones(TLinhaListView& linha)
{
    while (linha.ImagensSubItens.size() < linha.SubItens.size())
        linha.ImagensSubItens << -1;
}

// A list view's row with the taxpayer's CPF, name, e-mail and group.
TLinhaListView Identificacao(const QSqlRecord& r)
{
    // Later code counts on this order: the CPF is the caption, and name, e-mail and group are
    // sub-items 0, 1 and 2. Whatever a caller appends starts at sub-item 3.
    TLinhaListView l;
    l.Caption = r.value(QStringLiteral("Cpf")).toString();
    Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
    Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
    DefinirGrupo(l, r);
    CompletarIcones(l);
    return l;
}

// Ends in a blank so that a WHERE or ORDER BY can be appended directly. The LEFT JOIN keeps
// taxpayers without a group. Open items are counted in a subquery rather than a join, which would
// repeat a taxpayer once for each item. The row builders read the columns by these aliases, so a
// renamed alias must change there too.
const QString kSelecaoLista = QStringLiteral(
    "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.Telefone, c.Celular, c.GrupoId, "
    "c.Observacao, c.SaldoNegativo, c.Fechado, c.StatusReceita, c.StatusEnvioCarta, "
    "c.NumRecibo, datetime(c.DataNascimento) AS Nascimento, g.GrupoId AS GrupoEncontrado, "
    "g.Descricao AS DescricaoGrupo, (SELECT COUNT(*) FROM Pendencia p WHERE p.ContribuinteId = "
    "c.ContribuinteId AND p.Entrega IS NULL) AS PendenciasAbertas FROM Contribuinte c LEFT "
    "JOIN Grupo g ON g.GrupoId = c.GrupoId ");

// Reads a flag column that may hold either 1 or S. Null, empty text, 0 and N all count as false.
bool Um(const QVariant& v)
{
    return v.toString().trimmed() == QStringLiteral("1") || v.toString() == QStringLiteral("S");
}

// The list views' loop: the registry's list statement with its filter and order, each record
// through `fazer`.
ResultadoSimples CarregarLista(const TExercicio& exercicio, TModeloGradeContribuintes& destino,
                               const QString& restante, const QVariantList& valores,
                               const registro::TFazerLinha& fazer,
                               const registro::TFiltroCpf& passa = {})
{
    // The grid is emptied and given its layout before the query runs, so a failed query leaves an
    // empty grid instead of the previous rows.
    destino.Limpar();
    destino.DefinirGrade(TModeloGradeContribuintes::EGrade::Acompanhamento);
    // `restante` becomes part of the SQL text itself. Values belong in `valores`, in the order of
    // the question marks.
    auto q = registro::ConsultarRegistro(exercicio, kSelecaoLista + restante, valores);
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    // The callers' `fazer` captures their local variables by reference, so it may be used only
    // during this call.
    registro::CarregarGrade(destino, q.Valor(), fazer, passa);
    return {};
}

const QString kPorNome = QStringLiteral("ORDER BY c.Nome");

// "CPF - Nome" entries of a query's rows.
Resultado<QStringList> Entradas(const TExercicio& exercicio, const QString& sql,
                                const QVariantList& valores = {})
{
    // The columns are read by position: the statement must select the CPF first and the name
    // second.
    auto q = registro::ConsultarRegistro(exercicio, sql, valores);
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    // A query without rows gives a successful empty list, which the caller can tell apart from a
    // failure.
    QStringList l;
    while (q.Valor().next())
        l << q.Valor().value(0).toString() + QStringLiteral(" - ") + q.Valor().value(1).toString();
    return l;
}

}   // namespace

// The read error is dropped here: callers see only that there is no index, and the lists still
// load without one.
std::optional<TIndiceDeclaracoes> TContribuinte::IndiceAnoAtual(const TExercicio& exercicio)
{
    auto r = TIndiceDeclaracoes::Ler(exercicio.PastaIrpf());
    if (!r)
        return std::nullopt;
    // Moves the index out of the local result instead of copying it.
    return std::move(r.Valor());
}

// Passes a null QString, which the filtered version takes as "no filter". An empty but non-null
// text would not do: it counts as an unknown type there and gives an empty grid.
ResultadoSimples TContribuinte::CarregarListViewInicio(TModeloGradeContribuintes& destino,
                                                       bool v_bComDeclaracao, bool v_bAnoAtual)
{
    return CarregarListViewInicioFiltro(QString(), destino, v_bComDeclaracao, v_bAnoAtual);
}

ResultadoSimples TContribuinte::CarregarListViewInicioFiltro(const QString& v_sTipo,
                                                             TModeloGradeContribuintes& destino,
                                                             bool v_bComDeclaracao,
                                                             bool v_bAnoAtual)
{
    // Cleared here as well as in CarregarLista, because an unknown type returns before reaching
    // it.
    destino.Limpar();
    LimparInformacoes();
    const bool filtro = !v_sTipo.isNull();
    // The row filter below refers to these types by position, so their order must not change on
    // its own.
    static const QStringList tipos{QStringLiteral("SaldoNegativo"), QStringLiteral("EmAberto"),
                                   QStringLiteral("Fechado"), QStringLiteral("ComPendencias")};
    // An unknown type is not an error: the call succeeds with an empty grid.
    if (filtro && !tipos.contains(v_sTipo))
        return {};
    // Resolved once for the whole list, and only when rows must have a declaration. An empty value
    // means that the row builder skips the declaration test.
    const std::optional<TPastasDeclaracao> pastas =
        v_bComDeclaracao
            ? std::optional(TPastasDeclaracao::Resolver(Exercicio(), v_bAnoAtual, false, true))
            : std::nullopt;
    // The working folder's index: the one its picture read, else read now.
    const TRetratoDadosIrpf* retrato = pastas ? pastas->Retrato(pastas->Trabalho) : nullptr;
    // `lido` must remain a named local: `indice` may point into it while CarregarLista builds the
    // rows.
    const auto lido = retrato ? std::nullopt : TContribuinte::IndiceAnoAtual(Exercicio());
    const TIndiceDeclaracoes* indice = retrato ? retrato->Indice() : Ponteiro(lido);
    return CarregarLista(
        Exercicio(), destino, kPorNome, {},
        [&](const QSqlRecord& r) -> std::optional<TLinhaCarregada> {
            const QString cpf = r.value(QStringLiteral("Cpf")).toString();
            const bool negativo = Um(r.value(QStringLiteral("SaldoNegativo")));
            const bool fechado = Um(r.value(QStringLiteral("Fechado")));
            if (filtro) {
                // The types are not exclusive. A row with a negative balance, not closed and with
                // 2 open items is listed under SaldoNegativo, EmAberto and ComPendencias, but not
                // under Fechado.
                const bool lista =
                    (v_sTipo == tipos[0] && negativo) || (v_sTipo == tipos[1] && !fechado)
                    || (v_sTipo == tipos[2] && fechado)
                    || (v_sTipo == tipos[3]
                        && r.value(QStringLiteral("PendenciasAbertas")).toInt() > 0);
                if (!lista)
                    return std::nullopt;
            }
            // Comes after the filter on the columns already read, so the declaration is looked up
            // only for rows that would otherwise be listed.
            if (pastas && CaminhoXMLDeclaracao(cpf, *pastas, indice).isEmpty())
                return std::nullopt;
            // The sub-items have fixed places: name, e-mail and group at 0 to 2, id at 3,
            // declaration type at 4, balance at 5, open or closed at 6, blanks at 7 to 9, status
            // at 10, letter at 11 and a blank at 12. Adding or removing one shifts those after it.
            TLinhaListView l = Identificacao(r);
            Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
            // Any answer other than "Completa" shows as "Simplificada", including the empty text
            // returned for a CPF that the index does not have.
            const bool completa = LerTipoDeclaracao(cpf, indice) == QStringLiteral("Completa");
            Acrescentar(l, completa ? QStringLiteral("Completa") : QStringLiteral("Simplificada"),
                        destino.Imagem(completa ? ESinal::Completa : ESinal::Simplificada));
            Acrescentar(l, negativo ? QStringLiteral("Negativo") : QStringLiteral("Positivo"),
                        destino.Imagem(negativo ? ESinal::SaldoNegativo : ESinal::SaldoPositivo));
            Acrescentar(l, fechado ? QStringLiteral("Fechada") : QStringLiteral("Aberta"),
                        destino.Imagem(fechado ? ESinal::Fechada : ESinal::Aberta));
            // These three blanks hold places 7 to 9, so that the status falls at 10.
            Acrescentar(l, QString());
            Acrescentar(l, QString());
            Acrescentar(l, QString());
            const QString status = r.value(QStringLiteral("StatusReceita")).toString().trimmed();
            const std::optional<ESinal> sinal = SinalStatus(status);
            // The icon appears in both views, the text only in the unfiltered one. A status that
            // SinalStatus does not know shows neither.
            Acrescentar(l, sinal && !filtro ? status : QString(), Imagem(destino, sinal));
            const bool carta = r.value(QStringLiteral("StatusEnvioCarta")).toString().trimmed()
                               == QStringLiteral("Enviada");
            // Same rule as the status: a filtered list keeps the icon and drops the text.
            Acrescentar(
                l, carta && !filtro ? QStringLiteral("Carta enviada ao contribuinte") : QString(),
                carta ? destino.Imagem(ESinal::CartaEnviada) : -1);
            Acrescentar(l, QString());
            return Carregada(l);
        });
}

// Lists the taxpayers with little more than their identification. The declaration test is passed
// as a CPF filter to CarregarLista instead of being made in the row builder.
ResultadoSimples TContribuinte::CarregarListView(TModeloGradeContribuintes& destino,
                                                 bool v_bComDeclaracao, bool v_bAnoAtual)
{
    LimparInformacoes();
    return CarregarLista(
        Exercicio(), destino, kPorNome, {},
        [&](const QSqlRecord& r) {
            TLinhaListView l = Identificacao(r);
            // Five blanks fill sub-items 3 to 7 and put the id at 8, the place it also has in
            // CarregarListViewStatusCaixa and CarregarListViewEmailSituacao.
            for (int i = 0; i < 5; ++i)
                Acrescentar(l, QString());
            Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
            return std::optional<TLinhaCarregada>(Carregada(l));
        },
        registro::FiltroDeclaracao(*this, v_bComDeclaracao, v_bAnoAtual));
}

ResultadoSimples TContribuinte::CarregarListViewStatus(TModeloGradeContribuintes& destino)
{
    LimparInformacoes();
    return CarregarLista(
        Exercicio(), destino, kPorNome, {},
        [&](const QSqlRecord& r) {
            // This row does not start from Identificacao, because the birth date stands between
            // name and e-mail and there is no group. The id is therefore at sub-item 5 and the
            // receipt number at 6.
            TLinhaListView l;
            l.Caption = r.value(QStringLiteral("Cpf")).toString();
            Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
            Acrescentar(l, registro::DataDoBanco(r.value(QStringLiteral("Nascimento"))));
            Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
            const QString status = r.value(QStringLiteral("StatusReceita")).toString().trimmed();
            // The text is kept even when SinalStatus does not know it; only the icon is then
            // missing. CarregarListViewInicioFiltro leaves such a text out.
            Acrescentar(l, status, Imagem(destino, SinalStatus(status)));
            const bool carta = r.value(QStringLiteral("StatusEnvioCarta")).toString().trimmed()
                               == QStringLiteral("Enviada");
            Acrescentar(l, carta ? QStringLiteral("Sim") : QString(),
                        carta ? destino.Imagem(ESinal::CartaEnviada) : -1);
            Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
            Acrescentar(l, r.value(QStringLiteral("NumRecibo")).toString());
            // Fills sub-items 7 to 13, for 14 in all.
            for (int i = 0; i < 7; ++i)
                Acrescentar(l, QString());
            return std::optional<TLinhaCarregada>(Carregada(l));
        },
        registro::FiltroDeclaracao(*this, true, true));
}

ResultadoSimples TContribuinte::CarregarListViewStatusCaixa(TModeloGradeContribuintes& destino,
                                                            bool v_bComDeclaracao,
                                                            bool v_bAnoAtual)
{
    LimparInformacoes();
    return CarregarLista(
        Exercicio(), destino, kPorNome, {},
        [&](const QSqlRecord& r) {
            TLinhaListView l = Identificacao(r);
            Acrescentar(l, QString());
            // Closed is decided by exclusion: null, blank, 0 and N mean open, and any other text
            // means closed. Um, used by the start list, instead accepts only 1 and S.
            const QString fechado = r.value(QStringLiteral("Fechado")).toString().trimmed();
            Acrescentar(l, !fechado.isEmpty() && fechado != QStringLiteral("0")
                                   && fechado != QStringLiteral("N")
                               ? QStringLiteral("Fechada")
                               : QStringLiteral("Aberta"));
            // With the blank at 3 and the state at 4, these fill 5 to 7 and leave the id at 8.
            for (int i = 0; i < 3; ++i)
                Acrescentar(l, QString());
            Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
            return Carregada(l);
        },
        registro::FiltroDeclaracao(*this, v_bComDeclaracao, v_bAnoAtual));
}

ResultadoSimples TContribuinte::CarregarListViewEmailSituacao(TModeloGradeContribuintes& destino)
{
    LimparInformacoes();
    // The extra condition goes before kPorNome, as SQL requires. COALESCE turns a null e-mail into
    // empty text, so null, empty and blank addresses are all left out. No CPF filter is passed, so
    // this list does not ask for a declaration.
    return CarregarLista(
        Exercicio(), destino,
        QStringLiteral("WHERE c.StatusReceita = ? AND TRIM(COALESCE(c.Email, '')) <> '' ")
            + kPorNome,
        {QStringLiteral("Processadas")}, [&](const QSqlRecord& r) {
            TLinhaListView l = Identificacao(r);
            for (int i = 0; i < 5; ++i)
                Acrescentar(l, QString());
            Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
            return std::optional<TLinhaCarregada>(Carregada(l));
        });
}

// Gives the "CPF - Nome" entries in name order, with a "none selected" entry in front when
// `bPlano` is set.
Resultado<QStringList> TContribuinte::CarregarCombobox(bool bPlano)
{
    LimparInformacoes();
    auto l =
        Entradas(Exercicio(), QStringLiteral("SELECT Cpf, Nome FROM Contribuinte ORDER BY Nome"));
    // The extra entry is added only to a list that has taxpayers. Two taxpayers give three
    // entries, with the first taxpayer at index 1; an empty registry gives an empty list, not a
    // lone placeholder.
    if (l && bPlano && !l.Valor().isEmpty())
        l.Valor().prepend(QStringLiteral("Nenhum contribuinte selecionado"));
    return l;
}

Resultado<QStringList> TContribuinte::CarregarListbox()
{
    return CarregarCombobox(false);
}

Resultado<QStringList> TContribuinte::CarregarFlatComboBox()
{
    return CarregarCombobox(false);
}

Resultado<QStringList> TContribuinte::CarregarComboboxAnoAtual(bool ExerAtual)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT Cpf, Nome FROM Contribuinte ORDER BY Nome"));
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    // An exercise in preparation lists all taxpayers, without looking for their declarations.
    const bool todos = Exercicio().Preparacao();
    const std::optional<TPastasDeclaracao> pastas =
        todos ? std::nullopt
              : std::optional(TPastasDeclaracao::Resolver(Exercicio(), ExerAtual, false, true));
    QStringList l;
    while (q.Valor().next()) {
        const QString cpf = q.Valor().value(0).toString();
        if (todos || !CaminhoXMLDeclaracao(cpf, *pastas).isEmpty())
            l << cpf + QStringLiteral(" - ") + q.Valor().value(1).toString();
    }
    return l;
}

// Gives bare names, without CPF, of everyone but `sCPF`. A row whose Cpf is null is left out too,
// since in SQL a comparison with null is not true.
Resultado<QStringList> TContribuinte::CarregarContribuintes(const QString& sCPF)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf <> ? ORDER BY Nome"),
        {sCPF});
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    QStringList l;
    while (q.Valor().next())
        l << q.Valor().value(0).toString();
    return l;
}

Resultado<QStringList> TContribuinte::CarregarIntegrantesGrupo(const QString& v_sGrupo)
{
    LimparInformacoes();
    const QString g = v_sGrupo.trimmed();
    // Blank and "0" both ask for the taxpayers without a group. The statement accepts NULL as well
    // as 0, since either stored value means "no group".
    if (g.isEmpty() || g == QStringLiteral("0"))
        return Entradas(Exercicio(),
                        QStringLiteral("SELECT Cpf, Nome FROM Contribuinte WHERE GrupoId IS NULL "
                                       "OR GrupoId = 0 ORDER BY Nome"));
    return Entradas(
        Exercicio(),
        QStringLiteral("SELECT Cpf, Nome FROM Contribuinte WHERE GrupoId = ? ORDER BY Nome"), {g});
}

Resultado<QStringList> TContribuinte::CarregarIntegrantesGrupoCombo(const QString& v_sGrupo)
{
    return CarregarIntegrantesGrupo(v_sGrupo);
}

// Detaches the members and leaves the group itself in place. They get NULL, so
// CarregarIntegrantesGrupo then finds them among those without a group.
ResultadoSimples TContribuinte::RetirarIntegrantesGrupo(const QString& v_sGrupo)
{
    // Group 0 stands for "no group", so there is nobody to detach and the call succeeds without
    // touching the database.
    if (v_sGrupo.trimmed() == QStringLiteral("0"))
        return {};
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        QStringLiteral("UPDATE Contribuinte SET GrupoId = NULL WHERE GrupoId = ?"),
        {v_sGrupo.trimmed()});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// Finds the id for the CPF and leaves the loading to the overload that takes an id. False means
// either that nobody has this CPF or that a read failed; the two are not told apart.
bool TContribuinte::LerContribuinte(const QString& pCPF)
{
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"),
        {pCPF});
    if (!q || !q.Valor().next()) {
        // Without a match the object must not go on showing the taxpayer it held before.
        LimparInformacoes();
        lModify = false;
        return false;
    }
    const qint64 id = q.Valor().value(0).toLongLong();
    // Ends the lookup before the other overload runs its own reads. The id has to be copied first,
    // because the row's values are gone after finish().
    q.Valor().finish();
    return LerContribuinte(id);
}

// Unlike LerContribuinte, this leaves the object's fields alone, so it can be called while a
// taxpayer is loaded. Empty text stands for no match, an empty name or a failed query.
QString TContribuinte::LerNomeContribuinte(const QString& pCPF)
{
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf = ?"), {pCPF});
    return q && q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

// Looks the CPF up in the index given, or in one read just for this call when `indice` is null.
// Callers that go through many CPFs should pass an index, to avoid a read for each. Empty text
// means no index, a CPF of the wrong length or no entry.
QString TContribuinte::LerTipoDeclaracao(const QString& v_sCPF, const TIndiceDeclaracoes* indice)
{
    // Declared outside the `if` because `indice` may point into it until the end of the method.
    std::optional<TIndiceDeclaracoes> lido;
    if (!indice) {
        lido = TContribuinte::IndiceAnoAtual(Exercicio());
        if (!lido)
            return {};
        indice = &*lido;
    }
    // Only the bare 11 digits are looked up; a CPF written with dots and dash has 14 characters
    // and gives empty text.
    if (v_sCPF.size() != 11)
        return {};
    const TEntradaIndice* e = indice->Procurar(v_sCPF);
    if (!e)
        return {};
    // Only the exact text "0" means Completa; any other value, even an empty one, gives
    // Simplificada.
    return e->TipoDeclaracao == QStringLiteral("0") ? QStringLiteral("Completa")
                                                    : QStringLiteral("Simplificada");
}

// Loads the taxpayer with exactly this name into the object and returns its id. A failure is
// reported only when the lookup itself fails; no match, or a taxpayer that cannot be loaded, gives
// a successful empty text.
Resultado<QString> TContribuinte::PesquisarContribuintePorNome(const QString& sNomeContribuinte)
{
    LimparInformacoes();
    // Names can repeat: ordering by id makes the lowest one win, so the same search gives the same
    // taxpayer each time.
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Nome = ? ORDER BY "
                       "ContribuinteId LIMIT 1"),
        {sNomeContribuinte});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    if (!q.Valor().next())
        return QString();
    const qint64 id = q.Valor().value(0).toLongLong();
    q.Valor().finish();
    if (!LerContribuinte(id))
        return QString();
    // From here on the field holds the display form, as in the list views, and not the text that
    // LerContribuinte loaded.
    FEmail = EmailParaExibir(FEmail);
    return FID;
}
