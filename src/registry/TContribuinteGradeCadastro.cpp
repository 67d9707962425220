// The registry screen's grid: every taxpayer with its registered data in the grid's 33 columns.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "ExibicaoContato.h"
#include "TModeloGradeContribuintes.h"

#include <common/ModeloAno.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Counts column 0 too, which a row keeps apart from its SubItens.
constexpr int kColunas = 33;

// The left joins keep taxpayers whose group or price table does not exist. GrupoEncontrado is then
// NULL even if c.GrupoId holds a number, so the loader tests the former. The cells are read by
// these names and aliases, so renaming one here empties its cell.
const QString kSelecaoCadastro = QStringLiteral(
    "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, datetime(c.DataNascimento) AS Nascimento, "
    "c.Celular, c.Telefone, c.GrupoId, c.SaldoNegativo, c.Fechado, c.StatusReceita, "
    "c.NumRecibo, c.TipoDeclaracao, c.ModeloDeclaracao, c.AnoDeclaracao, c.NomeArquivoXML, "
    "c.Observacao, g.GrupoId AS GrupoEncontrado, g.Descricao AS DescricaoGrupo, c.Integrado, "
    "c.INTEGRACAO_RETORNO, c.INTEGRACAO_CODIGO_USUARIO, c.LoginPortal, "
    "p.Titulo AS TituloTabela FROM Contribuinte c "
    "LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId "
    "LEFT JOIN PrecoGrupoContrib p ON p.PrecoGrupoContribId = c.IdTABELAPRECO");

QStringList TitulosCadastro()
{
    QStringList t(kColunas);
    // The 27 names land in columns 3 to 29: "CPF" at 3, "Observação" at 28, "Tabela de Preços" at
    // 29. Columns 0 to 2 and 30 to 32 stay without heading. The loop limit must follow the length
    // of this list.
    const char* const nomes[] = {
        "CPF",        "Contribuinte",    "E-mail",     "Grupo",      "Nascimento",
        "Telefone",   "Celular",         "Tributação", "Tipo",       "Status",
        "No. Recibo", "Situação RFB",    "Situação",   "Saldo",      "Média",
        "TP",         "Valor",           "Quotas",     "Banco",      "Agencia",
        "CC",         "Emissão",         "VL",         "Vencimento", "Pagto",
        "Observação", "Tabela de Preços"};
    for (int i = 0; i < 27; ++i)
        t[3 + i] = QString::fromUtf8(nomes[i]);
    return t;
}

// The headings of an empty grid: where the filled layout has them.
QStringList TitulosCadastroVazio()
{
    QStringList t(kColunas);
    t[3] = QStringLiteral("CPF");
    t[4] = QStringLiteral("Contribuinte");
    t[5] = QStringLiteral("E-mail");
    t[6] = QStringLiteral("Grupo");
    t[29] = QStringLiteral("Tabela de Preços");
    return t;
}

// NULL, blank, "0" and "N" count as off, and other text as on, such as "1" or "S". The comparison
// is case-sensitive.
bool Ligado(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return !s.isEmpty() && s != QStringLiteral("0") && s != QStringLiteral("N");
}

}   // namespace

// Collects the rows first and hands them to the grid in one go, so a read that breaks off halfway
// shows no partial list. Returns the number of rows that passed the filter.
Resultado<int> TContribuinte::CarregaGridCadastroContribuinte(TModeloGradeContribuintes& grade,
                                                              bool AComDeclaracao)
{
    grade.Limpar();
    grade.DefinirColunaMarca(1);
    grade.DefinirColunaCpf(3);
    auto q = registro::ConsultarRegistro(kSelecaoCadastro);
    if (!q) {
        grade.DefinirTitulos(TitulosCadastroVazio());
        return Resultado<int>::Falha(q.Erro());
    }
    // The year a declaration must carry to count as present: the base year in the preparation
    // version, otherwise the exercise.
    const QString ano = ConsultarVersaoPreparacao() ? ATUAL_ANOBASE() : ATUAL_EXERCICIO();
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    QSqlQuery& c = q.Valor();
    while (c.next()) {
        const QSqlRecord r = c.record();
        auto v = [&r](const char* nome) { return r.value(QLatin1String(nome)); };
        auto t = [&v](const char* nome) { return v(nome).toString(); };
        const QString arquivo = t("NomeArquivoXML");
        // The disk is asked last, only for rows whose year matches and whose path is filled in.
        const bool comDeclaracao = t("AnoDeclaracao").trimmed() == ano && !arquivo.isEmpty()
                                   && QFileInfo::exists(arquivo);
        if (AComDeclaracao && !comDeclaracao)
            continue;
        TLinhaListView l;
        // SubItens starts at column 1, hence the 32 entries and the `coluna - 1` in `celula`:
        // column 3 is SubItens[2]. An image of -1 means none.
        l.SubItens = QStringList(kColunas - 1);
        l.ImagensSubItens = QList<int>(kColunas - 1, -1);
        auto celula = [&l](int coluna, const QString& texto) { l.SubItens[coluna - 1] = texto; };
        // The portal mark sits in column 2, which is index 1 here. "S" gives image 8, "N" gives 9
        // only if the portal's return text is filled in; other cases show no image.
        const QString integrado = t("Integrado").trimmed();
        if (integrado == QStringLiteral("S"))
            l.ImagensSubItens[1] = 8;
        else if (integrado == QStringLiteral("N") && !t("INTEGRACAO_RETORNO").isEmpty())
            l.ImagensSubItens[1] = 9;
        celula(3, t("Cpf"));
        celula(4, t("Nome"));
        celula(5, EmailParaExibir(t("Email")));
        const QVariant grupo = v("GrupoEncontrado");
        // A taxpayer whose group no longer exists falls into group 0, whatever c.GrupoId says.
        l.GrupoId = grupo.isNull() ? 0 : grupo.toInt();
        celula(6, grupo.isNull() ? QStringLiteral("Sem grupo definido") : t("DescricaoGrupo"));
        celula(7, registro::DataDoBanco(v("Nascimento")));
        celula(8, TelefoneParaExibir(t("Telefone"), 10));
        celula(9, TelefoneParaExibir(t("Celular"), 11));
        // Just the value 1 gives "C"; NULL and other numbers give "S". The next cell treats 1 as
        // "R" in the same way.
        celula(10, v("ModeloDeclaracao").toInt() == 1 ? QStringLiteral("C") : QStringLiteral("S"));
        celula(11, v("TipoDeclaracao").toInt() == 1 ? QStringLiteral("R") : QStringLiteral("O"));
        celula(12, Ligado(v("Fechado")) ? QStringLiteral("Finalizada")
                                        : QStringLiteral("Em Andamento"));
        celula(13, t("NumRecibo"));
        celula(14, t("StatusReceita"));
        // Columns 15 to 27 have headings in the filled layout but get no text here.
        celula(28, t("Observacao"));
        celula(29, v("TituloTabela").isNull() ? QStringLiteral("Sem tabela definida")
                                              : t("TituloTabela"));
        linhas.emplace_back(std::move(l), comDeclaracao);
    }
    // next() returns false at the end and on an error alike, so the error has to be asked for
    // separately.
    if (c.lastError().isValid())
        return Resultado<int>::Falha(QStringLiteral("Não foi possível ler os contribuintes: ")
                                     + c.lastError().text());
    // Depends on the rows left after the filter, so a grid emptied by AComDeclaracao also gets the
    // short headings.
    grade.DefinirTitulos(linhas.empty() ? TitulosCadastroVazio() : TitulosCadastro());
    // Taken before the list is moved into the grid.
    const int n = static_cast<int>(linhas.size());
    grade.Preencher(std::move(linhas), kColunas);
    return n;
}
