// TContribuinte: the taxpayer lists, combos and readers that the screens offer, and the two
// list views of the refresh's status screens.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "ExibicaoContato.h"
#include "TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <data/TTransacao.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include <QHash>
#include <QSqlRecord>

#include <optional>

namespace {

const QString kSemGrupo = QStringLiteral("Sem grupo definido");

// The status icons of the list views; -1 for none.
int IconeStatus(const QString& status)
{
    static const QHash<QString, int> icones{
        {QStringLiteral("Transmitida"), 9},       {QStringLiteral("Processadas"), 25},
        {QStringLiteral("Em Processamento"), 23}, {QStringLiteral("Com pendência"), 24},
        {QStringLiteral("Em análise"), 22},       {QStringLiteral("Retificada"), 26},
        {QStringLiteral("Cancelada"), 19},        {QStringLiteral("Tratamento manual"), 27},
        {QStringLiteral("Creditada"), 21}};
    return icones.value(status.trimmed(), -1);
}

const TIndiceDeclaracoes* Ponteiro(const std::optional<TIndiceDeclaracoes>& i)
{
    return i ? &*i : nullptr;
}

// The row's group: its description and id, or "Sem grupo definido" and 0.
void DefinirGrupo(TLinhaListView& linha, const QSqlRecord& r)
{
    const QVariant id = r.value(QStringLiteral("GrupoEncontrado"));
    if (id.isNull()) {
        linha.SubItens << kSemGrupo;
        linha.GrupoId = 0;
    } else {
        linha.SubItens << r.value(QStringLiteral("DescricaoGrupo")).toString();
        linha.GrupoId = id.toInt();
    }
}

void Acrescentar(TLinhaListView& linha, const QString& texto, int icone = -1)
{
    linha.SubItens << texto;
    while (linha.ImagensSubItens.size() < linha.SubItens.size() - 1)
        linha.ImagensSubItens << -1;
    linha.ImagensSubItens << icone;
}

void CompletarIcones(TLinhaListView& linha)
{
    while (linha.ImagensSubItens.size() < linha.SubItens.size())
        linha.ImagensSubItens << -1;
}

const QString kSelecaoLista = QStringLiteral(
    "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.Telefone, c.Celular, c.GrupoId, "
    "c.Observacao, c.SaldoNegativo, c.Fechado, c.StatusReceita, c.StatusEnvioCarta, "
    "c.NumRecibo, datetime(c.DataNascimento) AS Nascimento, g.GrupoId AS GrupoEncontrado, "
    "g.Descricao AS DescricaoGrupo, (SELECT COUNT(*) FROM Pendencia p WHERE p.ContribuinteId = "
    "c.ContribuinteId AND p.Entrega IS NULL) AS PendenciasAbertas FROM Contribuinte c LEFT "
    "JOIN Grupo g ON g.GrupoId = c.GrupoId ");

bool Um(const QVariant& v)
{
    return v.toString().trimmed() == QStringLiteral("1") || v.toString() == QStringLiteral("S");
}

// "CPF - Nome" entries of a query's rows.
Resultado<QStringList> Entradas(const QString& sql, const QVariantList& valores = {})
{
    auto q = registro::ConsultarRegistro(sql, valores);
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    QStringList l;
    while (q.Valor().next())
        l << q.Valor().value(0).toString() + QStringLiteral(" - ") + q.Valor().value(1).toString();
    return l;
}

}   // namespace

std::optional<TIndiceDeclaracoes> TContribuinte::IndiceAnoAtual()
{
    auto r = TIndiceDeclaracoes::Ler(DIR_IRPF());
    if (!r)
        return std::nullopt;
    return std::move(r.Valor());
}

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
    destino.Limpar();
    LimparInformacoes();
    const bool filtro = !v_sTipo.isNull();
    static const QStringList tipos{QStringLiteral("SaldoNegativo"), QStringLiteral("EmAberto"),
                                   QStringLiteral("Fechado"), QStringLiteral("ComPendencias")};
    if (filtro && !tipos.contains(v_sTipo))
        return {};
    auto q = registro::ConsultarRegistro(kSelecaoLista + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    const auto indice = TContribuinte::IndiceAnoAtual();
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        const QString cpf = r.value(QStringLiteral("Cpf")).toString();
        const bool negativo = Um(r.value(QStringLiteral("SaldoNegativo")));
        const bool fechado = Um(r.value(QStringLiteral("Fechado")));
        if (filtro) {
            const bool lista = (v_sTipo == tipos[0] && negativo)
                               || (v_sTipo == tipos[1] && !fechado)
                               || (v_sTipo == tipos[2] && fechado)
                               || (v_sTipo == tipos[3]
                                   && r.value(QStringLiteral("PendenciasAbertas")).toInt() > 0);
            if (!lista)
                continue;
        }
        if (v_bComDeclaracao && !ExisteDeclaracao(cpf, v_bAnoAtual, Ponteiro(indice)))
            continue;
        TLinhaListView l;
        l.Caption = cpf;
        Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
        Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
        DefinirGrupo(l, r);
        CompletarIcones(l);
        Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
        const bool completa =
            LerTipoDeclaracao(cpf, Ponteiro(indice)) == QStringLiteral("Completa");
        Acrescentar(l, completa ? QStringLiteral("Completa") : QStringLiteral("Simplificada"),
                    completa ? 0 : 1);
        Acrescentar(l, negativo ? QStringLiteral("Negativo") : QStringLiteral("Positivo"),
                    negativo ? 5 : 6);
        Acrescentar(l, fechado ? QStringLiteral("Fechada") : QStringLiteral("Aberta"),
                    fechado ? 3 : 2);
        Acrescentar(l, QString());
        Acrescentar(l, QString());
        Acrescentar(l, QString());
        const QString status = r.value(QStringLiteral("StatusReceita")).toString().trimmed();
        const int icone = IconeStatus(status);
        Acrescentar(l, icone >= 0 && !filtro ? status : QString(), icone);
        const bool carta = r.value(QStringLiteral("StatusEnvioCarta")).toString().trimmed()
                           == QStringLiteral("Enviada");
        Acrescentar(l,
                    carta && !filtro ? QStringLiteral("Carta enviada ao contribuinte") : QString(),
                    carta ? 20 : -1);
        Acrescentar(l, QString());
        destino.Adicionar(l);
    }
    return {};
}

ResultadoSimples TContribuinte::CarregarListView(TModeloGradeContribuintes& destino,
                                                 bool v_bComDeclaracao, bool v_bAnoAtual)
{
    destino.Limpar();
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(kSelecaoLista + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    const auto indice = v_bComDeclaracao ? TContribuinte::IndiceAnoAtual() : std::nullopt;
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        const QString cpf = r.value(QStringLiteral("Cpf")).toString();
        if (v_bComDeclaracao && !ExisteDeclaracao(cpf, v_bAnoAtual, Ponteiro(indice)))
            continue;
        TLinhaListView l;
        l.Caption = cpf;
        Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
        Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
        DefinirGrupo(l, r);
        for (int i = 0; i < 5; ++i)
            Acrescentar(l, QString());
        Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
        destino.Adicionar(l);
    }
    return {};
}

ResultadoSimples TContribuinte::CarregarListViewStatus(TModeloGradeContribuintes& destino)
{
    destino.Limpar();
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(kSelecaoLista + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    const auto indice = TContribuinte::IndiceAnoAtual();
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        const QString cpf = r.value(QStringLiteral("Cpf")).toString();
        if (!ExisteDeclaracao(cpf, true, Ponteiro(indice)))
            continue;
        TLinhaListView l;
        l.Caption = cpf;
        Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
        Acrescentar(l, registro::DataDoBanco(r.value(QStringLiteral("Nascimento"))));
        Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
        const QString status = r.value(QStringLiteral("StatusReceita")).toString().trimmed();
        Acrescentar(l, status, IconeStatus(status));
        const bool carta = r.value(QStringLiteral("StatusEnvioCarta")).toString().trimmed()
                           == QStringLiteral("Enviada");
        Acrescentar(l, carta ? QStringLiteral("Sim") : QString(), carta ? 20 : -1);
        Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
        Acrescentar(l, r.value(QStringLiteral("NumRecibo")).toString());
        for (int i = 0; i < 7; ++i)
            Acrescentar(l, QString());
        destino.Adicionar(l);
    }
    return {};
}

ResultadoSimples TContribuinte::CarregarListViewStatusCaixa(TModeloGradeContribuintes& destino,
                                                            bool v_bComDeclaracao,
                                                            bool v_bAnoAtual)
{
    destino.Limpar();
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(kSelecaoLista + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    const auto indice = v_bComDeclaracao ? TContribuinte::IndiceAnoAtual() : std::nullopt;
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        const QString cpf = r.value(QStringLiteral("Cpf")).toString();
        if (v_bComDeclaracao && !ExisteDeclaracao(cpf, v_bAnoAtual, Ponteiro(indice)))
            continue;
        TLinhaListView l;
        l.Caption = cpf;
        Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
        Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
        DefinirGrupo(l, r);
        CompletarIcones(l);
        Acrescentar(l, QString());
        const QString fechado = r.value(QStringLiteral("Fechado")).toString().trimmed();
        Acrescentar(l, !fechado.isEmpty() && fechado != QStringLiteral("0")
                               && fechado != QStringLiteral("N")
                           ? QStringLiteral("Fechada")
                           : QStringLiteral("Aberta"));
        for (int i = 0; i < 3; ++i)
            Acrescentar(l, QString());
        Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
        destino.Adicionar(l);
    }
    return {};
}

ResultadoSimples TContribuinte::CarregarListViewEmailSituacao(TModeloGradeContribuintes& destino)
{
    destino.Limpar();
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        kSelecaoLista
            + QStringLiteral("WHERE c.StatusReceita = ? AND TRIM(COALESCE(c.Email, '')) <> '' "
                             "ORDER BY c.Nome"),
        {QStringLiteral("Processadas")});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        TLinhaListView l;
        l.Caption = r.value(QStringLiteral("Cpf")).toString();
        Acrescentar(l, r.value(QStringLiteral("Nome")).toString());
        Acrescentar(l, EmailParaExibir(r.value(QStringLiteral("Email")).toString()));
        DefinirGrupo(l, r);
        CompletarIcones(l);
        for (int i = 0; i < 5; ++i)
            Acrescentar(l, QString());
        Acrescentar(l, r.value(QStringLiteral("ContribuinteId")).toString());
        destino.Adicionar(l);
    }
    return {};
}

Resultado<QStringList> TContribuinte::CarregarCombobox(bool bPlano)
{
    LimparInformacoes();
    auto l = Entradas(QStringLiteral("SELECT Cpf, Nome FROM Contribuinte ORDER BY Nome"));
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
        QStringLiteral("SELECT Cpf, Nome FROM Contribuinte ORDER BY Nome"));
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    const bool todos = ConsultarVersaoPreparacao();
    const auto indice = todos ? std::nullopt : TContribuinte::IndiceAnoAtual();
    QStringList l;
    while (q.Valor().next()) {
        const QString cpf = q.Valor().value(0).toString();
        if (todos || ExisteDeclaracao(cpf, ExerAtual, Ponteiro(indice)))
            l << cpf + QStringLiteral(" - ") + q.Valor().value(1).toString();
    }
    return l;
}

Resultado<QStringList> TContribuinte::CarregarContribuintes(const QString& sCPF)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf <> ? ORDER BY Nome"), {sCPF});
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
    if (g.isEmpty() || g == QStringLiteral("0"))
        return Entradas(QStringLiteral("SELECT Cpf, Nome FROM Contribuinte WHERE GrupoId IS NULL "
                                       "OR GrupoId = 0 ORDER BY Nome"));
    return Entradas(
        QStringLiteral("SELECT Cpf, Nome FROM Contribuinte WHERE GrupoId = ? ORDER BY Nome"), {g});
}

Resultado<QStringList> TContribuinte::CarregarIntegrantesGrupoCombo(const QString& v_sGrupo)
{
    return CarregarIntegrantesGrupo(v_sGrupo);
}

ResultadoSimples TContribuinte::RetirarIntegrantesGrupo(const QString& v_sGrupo)
{
    if (v_sGrupo.trimmed() == QStringLiteral("0"))
        return {};
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(),
        QStringLiteral("UPDATE Contribuinte SET GrupoId = NULL WHERE GrupoId = ?"),
        {v_sGrupo.trimmed()});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

bool TContribuinte::LerContribuinte(const QString& pCPF)
{
    auto q = registro::ConsultarRegistro(
        QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"), {pCPF});
    if (!q || !q.Valor().next()) {
        LimparInformacoes();
        lModify = false;
        return false;
    }
    const qint64 id = q.Valor().value(0).toLongLong();
    q.Valor().finish();
    return LerContribuinte(id);
}

QString TContribuinte::LerNomeContribuinte(const QString& pCPF)
{
    auto q = registro::ConsultarRegistro(
        QStringLiteral("SELECT Nome FROM Contribuinte WHERE Cpf = ?"), {pCPF});
    return q && q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

QString TContribuinte::LerTipoDeclaracao(const QString& v_sCPF, const TIndiceDeclaracoes* indice)
{
    std::optional<TIndiceDeclaracoes> lido;
    if (!indice) {
        lido = TContribuinte::IndiceAnoAtual();
        if (!lido)
            return {};
        indice = &*lido;
    }
    if (v_sCPF.size() != 11)
        return {};
    const TEntradaIndice* e = indice->Procurar(v_sCPF);
    if (!e)
        return {};
    return e->TipoDeclaracao == QStringLiteral("0") ? QStringLiteral("Completa")
                                                    : QStringLiteral("Simplificada");
}

Resultado<QString> TContribuinte::PesquisarContribuintePorNome(const QString& sNomeContribuinte)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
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
    FEmail = EmailParaExibir(FEmail);
    return FID;
}
