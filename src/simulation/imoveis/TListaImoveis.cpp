// The property register of a taxpayer in the yearly database.
#include "TListaImoveis.h"

#include "../NumeroGeral.h"
#include "../doacoes/TListaDoacao.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/Relogio.h>

#include <data/TTabelasCodigo.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QSqlRecord>

#include <algorithm>
#include <utility>

namespace simulacao {

namespace {

// Names this class as the source of its log entries.
const QString ORIGEM = QStringLiteral("TListaImoveis");

using Texto = QString TImovel::*;
using Dinheiro = Valor TImovel::*;
using Resposta = QString TImovel::*;

// Amount columns and their fields.
const std::vector<std::pair<const char*, Dinheiro>>& Dinheiros()
{
    using I = TImovel;
    // The first member goes into the SQL as it stands, so it must match the table's column even
    // where the field is spelled otherwise, as with ValorPassivoReducaoRes1. Ler, ColunasGravadas
    // and ValoresGravados all walk this list, so a new amount needs only a line here and its
    // column.
    static const std::vector<std::pair<const char*, Dinheiro>> c = {
        {"ValorImpostoPagar", &I::ValorImpostoPagar},
        {"ValorResultado2GanhoCapital", &I::GanhoCapital_Resultado2},
        {"ValorResultado3GanhoCapital", &I::GanhoCapital_Resultado3},
        {"ValorResultado4GanhoCapital", &I::GanhoCapital_Resultado4},
        {"ValorResultado5GanhoCapital", &I::GanhoCapital_Resultado5},
        {"ValorReducaoAplicNovoImovel_Red4", &I::ValorReducaoAplicNovoImovel_Red4},
        {"ValorReducao1", &I::ValorReducao1},
        {"ValorReducao2", &I::ValorReducao2},
        {"ValorReducao3", &I::ValorReducao3},
        {"ValorPassivoReducaoRes1", &I::ValorPassivelReducao_Res1},
        {"ValorLiquidoAlienacao", &I::ValorLiquidoAlienacao},
        {"ValorExercicioAtual", &I::ValorExercicioAtual},
        {"ValorExecicioAnterior", &I::ValorExercicioAnterior},
        {"CustoAquisicao", &I::CustoAquisicao},
        {"ValorAplicacaoEmOutroImovel", &I::ValorAplicacaoEmOutroImovel},
        {"CustoCorretagem", &I::CustoCorretagem},
        {"ValorAlienacaoImovel", &I::ValorAlienacaoImovel},
        {"ValorAquisicaoImovel", &I::ValorAquisicaoImovel},
        {"RendIsentosNaoTribut", &I::RendIsentosNaoTribut},
        {"RendSujeitosTribExcl", &I::RendSujeitosTribExcl}};
    return c;
}

// Text columns (Registrado and AreaTotal keep their texts too).
const std::vector<std::pair<const char*, Texto>>& Textos()
{
    using I = TImovel;
    // Same use as the amounts, with the texts stored unchanged. The column for Uf is named Estado.
    static const std::vector<std::pair<const char*, Texto>> c = {
        {"Unidade", &I::Unidade},
        {"Estado", &I::Uf},
        {"Registro", &I::Registro},
        {"Registrado", &I::Registrado},
        {"Pais", &I::Pais},
        {"Numero", &I::Numero},
        {"NomePais", &I::NomePais},
        {"NomeMunicipio", &I::NomeMunicipio},
        {"NomeCartorio", &I::NomeCartorio},
        {"Municipio", &I::Municipio},
        {"Matricula", &I::Matricula},
        {"Logradouro", &I::Logradouro},
        {"Discriminacao", &I::Discriminacao},
        {"Indice", &I::Indice},
        {"Complemento", &I::Complemento},
        {"Codigo", &I::Codigo},
        {"Cidade", &I::Cidade},
        {"Cep", &I::Cep},
        {"Bairro", &I::Bairro},
        {"AreaTotal", &I::AreaTotal},
        {"DescricaoImovel", &I::DescricaoImovel},
        {"DiscriminacaoOrigem", &I::DiscriminacaoOrigem},
        {"DescricaoLonga", &I::DescricaoLonga}};
    return c;
}

// Yes/no answer columns: 1 for "S", 0 otherwise; read back "S" or "N".
const std::vector<std::pair<const char*, Resposta>>& Respostas()
{
    using I = TImovel;
    // An unanswered " " is stored as 0 and so comes back from Ler as "N", not as a blank.
    static const std::vector<std::pair<const char*, Resposta>> c = {
        {"ImportadoBensDeclaracao", &I::ImportadoBensDeclaracao},
        {"HouveOutraAlienacaoUltimos5Anos", &I::HouveOutraAlienacaoUltimos5Anos},
        {"ContribuintePossuiOutroImovel", &I::ContribuintePossuiOutroImovel},
        {"SeraUsadoCompraOutroAte180dias", &I::SeraUsadoCompraOutroAte180dias},
        {"ProprietarioResideImovel", &I::ProprietarioResideImovel}};
    return c;
}

// Every written column but the ids, in one order for the insert and the update.
QStringList ColunasGravadas()
{
    // Must stay in step with ValoresGravados: the statements bind by position, so a column added
    // or moved in only one of the two would send values to the wrong columns.
    QStringList c{QStringLiteral("Deletado"), QStringLiteral("Simulado")};
    for (const auto& [nome, campo] : Dinheiros())
        c << QString::fromLatin1(nome);
    for (const auto& [nome, campo] : Textos())
        c << QString::fromLatin1(nome);
    for (const auto& [nome, campo] : Respostas())
        c << QString::fromLatin1(nome);
    // The four auxiliary columns hold M1, FR1, M2 and FR2, in that order; Ler takes them back the
    // same way.
    c << QStringLiteral("ValorAuxiliar1") << QStringLiteral("ValorAuxiliar2")
      << QStringLiteral("ValorAuxiliar3") << QStringLiteral("ValorAuxiliar4")
      << QStringLiteral("DataAlienacaoImovel") << QStringLiteral("DataAquisicaoImovel")
      << QStringLiteral("ValorTotalBensAlienadosMaior35Mil") << QStringLiteral("TipoBemId");
    return c;
}

// An invalid date becomes NULL, which is how an imported property without an acquisition date is
// stored. A valid one gets a midnight time: 7 March 2005 gives "2005-03-07 00:00:00".
QVariant DataBanco(const QDate& d)
{
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Gives one value for each name of ColunasGravadas, in the same order. The property id and the
// taxpayer id are left out, since Salvar places them differently for the insert and the update.
QVariantList ValoresGravados(const TImovel& i)
{
    QVariantList v{i.Deletado ? 1 : 0, i.Simulado ? 1 : 0};
    for (const auto& [nome, campo] : Dinheiros())
        v << GravarValor(i.*campo);
    // Texts go as texts, an empty one too (Registrado and AreaTotal take no NULL).
    for (const auto& [nome, campo] : Textos())
        v << ((i.*campo).isNull() ? QStringLiteral("") : i.*campo);
    for (const auto& [nome, campo] : Respostas())
        v << (i.*campo == QStringLiteral("S") ? 1 : 0);
    // The field starts as a single blank; trimmed to nothing, it is stored as 0 instead of an
    // empty text.
    const QString maior35 = i.TotalBensAlienadosMaior35Mil.trimmed();
    v << i.M1 << i.FR1.EmDouble() << i.M2 << i.FR2.EmDouble() << DataBanco(i.DataAlienacaoImovel)
      << DataBanco(i.DataAquisicaoImovel) << (maior35.isEmpty() ? QVariant(0) : QVariant(maior35))
      << i.TipoDoImovel.toInt();
    return v;
}

// The date of a "yyyy-mm-dd hh:mm:ss" text; the zero date for NULL.
Resultado<QDate> LerData(const QVariant& v)
{
    // NULL is no error: it gives 30/12/1899, which ModeloGrade shows as an empty date box. Other
    // text that does not start with a valid date makes the whole reading fail.
    if (v.isNull())
        return QDate(1899, 12, 30);
    const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return Resultado<QDate>::Falha(QStringLiteral("Data inválida no cadastro de imóveis: ")
                                       + v.toString());
    return d;
}

}   // namespace

// Returns 0 for a CPF without a registration, which is distinct from a failed search. Ler, Criar
// and Salvar each test for that 0.
Resultado<qint64> TListaImoveis::IdContribuinte() const
{
    TContribuinte c(FExercicio);
    const Resultado<QString> id = c.PesquisarCpf(FCPF);
    if (!id)
        return Resultado<qint64>::Falha(id.Erro());
    return id.Valor().isEmpty() ? 0 : id.Valor().toLongLong();
}

// Loads only what is stored and imports nothing; an unregistered taxpayer gets an empty list, not
// a failure.
Resultado<std::unique_ptr<TListaImoveis>> TListaImoveis::Consultar(const TExercicio& exercicio,
                                                                   const QString& cpf)
{
    std::unique_ptr<TListaImoveis> l(new TListaImoveis(exercicio, cpf));
    const ResultadoSimples r = l->Ler();
    if (!r)
        return Resultado<std::unique_ptr<TListaImoveis>>::Falha(r.Erro());
    return l;
}

Resultado<std::unique_ptr<TListaImoveis>>
TListaImoveis::Criar(const TExercicio& exercicio, const QString& cpf, const TListaBens& bens)
{
    // The declaration's assets are imported only when the register is empty. One stored property
    // is enough to return the list as read, so later changes in the declaration do not come in
    // through here.
    auto l = Consultar(exercicio, cpf);
    if (!l || l.Valor()->Count() > 0)
        return l;
    const auto id = l.Valor()->IdContribuinte();
    if (!id)
        return Resultado<std::unique_ptr<TListaImoveis>>::Falha(id.Erro());
    // With no id to store under, the call fails only if some asset has a current value above zero,
    // the same test by which CarregarBens picks its assets. Otherwise there is nothing to lose and
    // the empty list is returned.
    if (id.Valor() == 0) {
        // Nothing of an unregistered taxpayer is imported: it could not be stored.
        for (int i = 0; i < bens.Count(); ++i)
            if (ConverteString(bens.Item(i).ValorExercicioAtual) > Valor())
                return Resultado<std::unique_ptr<TListaImoveis>>::Falha(NAO_CADASTRADO);
        return l;
    }
    // Saving at once replaces the provisional ids of the new items by those of the database. If
    // the save fails, the caller gets the error and no list.
    if (l.Valor()->CarregarBens(bens)) {
        const ResultadoSimples r = l.Valor()->Salvar();
        if (!r)
            return Resultado<std::unique_ptr<TListaImoveis>>::Falha(r.Erro());
    }
    return l;
}

// The way to reach an item for changing it: the mark set here is what makes Salvar write a stored
// item again. An index out of range throws std::out_of_range.
TImovel& TListaImoveis::ParaAlterar(int i)
{
    TImovel& item = FItens.at(static_cast<std::size_t>(i));
    item.Alterado = true;
    return item;
}

// The id is provisional, one above the highest in the list: with 3 and 7 present the new item gets
// 8, and the first of an empty list gets 1. Salvar replaces it with the database's id. The
// reference returned holds only until the list next grows or shrinks.
TImovel& TListaImoveis::Add()
{
    int maior = 0;
    for (const TImovel& i : FItens)
        maior = std::max(maior, i.ID);
    TImovel novo;
    novo.ID = maior + 1;
    // Both dates start as today; Inserir and CarregarBens then replace the acquisition date, while
    // the sale date stays.
    novo.DataAquisicaoImovel = novo.DataAlienacaoImovel = AgoraLocal().date();
    novo.Alterado = true;
    FItens.push_back(novo);
    return FItens.back();
}

// The origin text starts equal to the description, so DesfazerIdentificacaoImovel finds nothing to
// restore until the description is changed. The item lives only in memory until Salvar.
TImovel& TListaImoveis::Inserir(const QString& tipo, const QString& descricao,
                                const QDate& dataAquisicao, Valor valorAquisicao,
                                const QString& descricaoLonga)
{
    TImovel& i = Add();
    i.TipoDoImovel = tipo;
    i.Discriminacao = descricao;
    i.DescricaoLonga = descricaoLonga;
    i.DiscriminacaoOrigem = descricao;
    i.DataAquisicaoImovel = dataAquisicao;
    i.ValorAquisicaoImovel = valorAquisicao;
    i.ImportadoBensDeclaracao = QStringLiteral("N");
    return i;
}

// Leaves the long description as it was; the overload below replaces it too.
void TListaImoveis::Alterar(int item, const QString& tipo, const QString& descricao,
                            const QDate& dataAquisicao, Valor valorAquisicao)
{
    TImovel& i = ParaAlterar(item);
    i.TipoDoImovel = tipo;
    // Must come before the new description is set, or the old text would be lost. Only one step is
    // kept: going from "Casa" to "Lote" and then to "Sala" leaves "Lote" as the origin.
    i.DiscriminacaoOrigem = i.Discriminacao;
    i.Discriminacao = descricao;
    i.DataAquisicaoImovel = dataAquisicao;
    i.ValorAquisicaoImovel = valorAquisicao;
}

void TListaImoveis::Alterar(int item, const QString& tipo, const QString& descricao,
                            const QDate& dataAquisicao, Valor valorAquisicao,
                            const QString& descricaoLonga)
{
    Alterar(item, tipo, descricao, dataAquisicao, valorAquisicao);
    ParaAlterar(item).DescricaoLonga = descricaoLonga;
}

// An index outside the list does nothing and counts as success.
ResultadoSimples TListaImoveis::Delete(int indice)
{
    if (indice < 0 || indice >= Count())
        return {};
    const TImovel& i = Item(indice);
    // Only an item with a row in the database needs the statement. It runs before the item leaves
    // the list, so a failed delete keeps both the row and the item.
    if (i.Gravado) {
        const auto r = registro::ExecutarEmTransacao(
            FExercicio.AbrirBanco(), QStringLiteral("DELETE FROM Imovel WHERE ImovelId = ?"),
            {i.ID});
        if (!r) {
            RegistrarLog(ORIGEM, QStringLiteral("Delete"), r.Erro());
            return ResultadoSimples::Falha(r.Erro());
        }
    }
    FItens.erase(FItens.begin() + indice);
    return {};
}

// The key is the property type followed directly by the prior-year value in TextoGeral's form.
// CarregarBens builds it the same way, so a change to the format has to be made in both places.
// Blanks around the key are ignored.
bool TListaImoveis::PesquisarImovel(const QString& chave) const
{
    const QString c = chave.trimmed();
    return std::any_of(FItens.begin(), FItens.end(), [&c](const TImovel& i) {
        return i.TipoDoImovel + TextoGeral(i.ValorExercicioAnterior) == c;
    });
}

// Null when the id is not in the list. The pointer goes into the list itself and is lost once
// items are added, removed or read again.
const TImovel* TListaImoveis::PesquisarImovelPorID(int id) const
{
    for (const TImovel& i : FItens)
        if (i.ID == id)
            return &i;
    return nullptr;
}

// Sums what is in memory, unsaved items included; an empty list gives zero.
Valor TListaImoveis::RetornaSomaValorAquisicao() const
{
    Valor soma;
    for (const TImovel& i : FItens)
        soma += i.ValorAquisicaoImovel;
    return soma;
}

// Going through ParaAlterar marks the item, so that the computed results reach the database at the
// next Salvar. The item's Simulado flag is not touched by the computation and is left to the
// caller.
void TListaImoveis::Simular(int item)
{
    ParaAlterar(item).Simular();
}

void TListaImoveis::GerarRegistroNaAnaliseCaixa(int item, TListaImoveisSimulados& simulados) const
{
    const TImovel& i = Item(item);
    // The entry is looked up by property id, so sending the same property again refreshes its
    // entry instead of adding a second one.
    TImovelSimulado* s = simulados.PesquisarImovelPorID(i.ID);
    if (!s)
        s = &simulados.Add();
    // Works on a copy so that the register's own item keeps its state. The copy drops the taxpayer
    // id, the flags and the origin text, which belong to the register, and keeps the id that later
    // searches rely on.
    TImovel copia = i;
    copia.IDContribuinte = 0;
    copia.Simulado = copia.AplicadoAoCaixa = copia.Deletado = false;
    copia.DoacaoAplicadoAoCaixa = copia.DesfazerGCapImovel = copia.DesfazerGanhoCapital = false;
    copia.DiscriminacaoOrigem.clear();
    copia.Gravado = copia.Alterado = false;
    s->Imovel = copia;
    s->OrigemDoRegistro = i.ImportadoBensDeclaracao == QStringLiteral("S")
                              ? QStringLiteral("Declaração")
                              : QStringLiteral("Digitado");
}

// Removes the first entry with the property's id and stops, since the removal shifts the positions
// after it. Without such an entry nothing happens.
void TListaImoveis::ApagarRegistroNaAnaliseCaixa(int item, TListaImoveisSimulados& simulados) const
{
    const int id = Item(item).ID;
    for (int k = 0; k < simulados.Count(); ++k)
        if (simulados.Item(k).Imovel.ID == id) {
            simulados.Delete(k);
            return;
        }
}

// Replaces the list with the stored rows, so changes not saved are lost. The list is emptied
// first: after a failure it is empty, not the former one.
ResultadoSimples TListaImoveis::Ler()
{
    FItens.clear();
    const auto id = IdContribuinte();
    if (!id)
        return ResultadoSimples::Falha(id.Erro());
    if (id.Valor() == 0)
        return {};
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    // The dates are read through datetime() under other names, which brings them to the
    // "yyyy-mm-dd hh:mm:ss" form LerData expects whatever form the column holds. Ordering by id
    // keeps the items in a stable order between readings.
    auto q = registro::Executar(
        banco.Valor(),
        QStringLiteral("SELECT *, datetime(DataAquisicaoImovel) AS DataAquisicaoLida, "
                       "datetime(DataAlienacaoImovel) AS DataAlienacaoLida FROM Imovel "
                       "WHERE ContribuinteId = ? ORDER BY ImovelId"),
        {id.Valor()});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    // Rows gather apart and reach the list only when all have been read, so one bad amount or date
    // never leaves it half filled.
    std::vector<TImovel> lidos;
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        const auto col = [&r](const char* nome) { return r.value(QString::fromLatin1(nome)); };
        TImovel i;
        i.ID = col("ImovelId").toInt();
        i.IDContribuinte = id.Valor();
        // The column is a number while the type is a text of at least two digits: 1 comes back as
        // "01" and 12 as "12".
        i.TipoDoImovel = QStringLiteral("%1").arg(col("TipoBemId").toInt(), 2, 10, QChar(u'0'));
        i.Deletado = col("Deletado").toInt() == 1;
        i.Simulado = col("Simulado").toInt() == 1;
        for (const auto& [nome, campo] : Dinheiros()) {
            const auto v = LerValor(col(nome));
            if (!v)
                return ResultadoSimples::Falha(v.Erro());
            i.*campo = v.Valor();
        }
        for (const auto& [nome, campo] : Textos())
            i.*campo = col(nome).toString();
        for (const auto& [nome, campo] : Respostas())
            i.*campo = col(nome).toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N");
        i.TotalBensAlienadosMaior35Mil = col("ValorTotalBensAlienadosMaior35Mil").toString();
        // The month counts share the auxiliary amount columns with the factors, hence the reading
        // as double before the cut to int.
        i.M1 = static_cast<int>(col("ValorAuxiliar1").toDouble());
        i.FR1 = TFator::DeDouble(col("ValorAuxiliar2").toDouble());
        i.M2 = static_cast<int>(col("ValorAuxiliar3").toDouble());
        i.FR2 = TFator::DeDouble(col("ValorAuxiliar4").toDouble());
        const auto aquisicao = LerData(col("DataAquisicaoLida"));
        const auto alienacao = LerData(col("DataAlienacaoLida"));
        if (!aquisicao)
            return ResultadoSimples::Falha(aquisicao.Erro());
        if (!alienacao)
            return ResultadoSimples::Falha(alienacao.Erro());
        i.DataAquisicaoImovel = aquisicao.Valor();
        i.DataAlienacaoImovel = alienacao.Valor();
        // Tells Salvar to update this item's row rather than insert it, and Delete that there is a
        // row to remove.
        i.Gravado = true;
        lidos.push_back(std::move(i));
    }
    FItens = std::move(lidos);
    return {};
}

// Writes all pending items in one transaction, and ids and flags in memory change only after it is
// confirmed. After a failure the items are therefore still pending and the same call can be
// repeated.
ResultadoSimples TListaImoveis::Salvar()
{
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("Salvar"), erro);
        return ResultadoSimples::Falha(erro);
    };
    const auto id = IdContribuinte();
    if (!id)
        return falhar(id.Erro());
    // Pending means never stored or changed since. With nothing pending the call succeeds even for
    // an unregistered taxpayer, which is why this test comes before the one on the id.
    const bool pendente = std::any_of(FItens.begin(), FItens.end(),
                                      [](const TImovel& i) { return !i.Gravado || i.Alterado; });
    if (!pendente)
        return {};
    if (id.Valor() == 0)
        return ResultadoSimples::Falha(NAO_CADASTRADO);
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return falhar(banco.Erro());

    // Both statements are built from the one column list, so their order of placeholders agrees
    // with ValoresGravados. Only column names are joined into the SQL; the values are all bound.
    const QStringList colunas = ColunasGravadas();
    QStringList marcas;
    QStringList atribuicoes;
    for (const QString& c : colunas) {
        marcas << QStringLiteral("?");
        atribuicoes << c + QStringLiteral(" = ?");
    }
    const QString insert =
        QStringLiteral("INSERT INTO Imovel (ContribuinteId, %1) VALUES (?, %2)")
            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString update =
        QStringLiteral("UPDATE Imovel SET %1 WHERE ImovelId = ? AND ContribuinteId = ?")
            .arg(atribuicoes.join(QStringLiteral(", ")));

    // From here to Confirmar an error returns at once, without confirming what was written before
    // it.
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return falhar(t.Inicio().Erro());
    // Ids given by this save, applied only once the whole save is confirmed.
    std::vector<std::pair<std::size_t, int>> novos;
    // Goes by position because novos has to remember which item each new id belongs to.
    for (std::size_t k = 0; k < FItens.size(); ++k) {
        const TImovel& i = FItens[k];
        if (i.Gravado && !i.Alterado)
            continue;
        QVariantList valores = ValoresGravados(i);
        bool inserir = !i.Gravado;
        if (i.Gravado) {
            // The update's condition takes its two values last: the property id, then the taxpayer
            // id.
            valores << i.ID << id.Valor();
            auto q = registro::Executar(banco.Valor(), update, valores);
            if (!q)
                return falhar(q.Erro());
            // No row affected means the row is gone or is not this taxpayer's; the item is then
            // inserted anew and gets another id. The values are built again because the two ids of
            // the condition were appended to them.
            inserir = q.Valor().numRowsAffected() == 0;
            valores = ValoresGravados(i);
        }
        if (inserir) {
            // The insert names the taxpayer's column first, so its id goes in front of the others.
            valores.prepend(id.Valor());
            auto q = registro::Executar(banco.Valor(), insert, valores);
            if (!q)
                return falhar(q.Erro());
            // Has to follow its own insert directly, before the next one gives another id.
            const auto novo = Tdm::ObterID(banco.Valor());
            if (!novo)
                return falhar(novo.Erro());
            novos.emplace_back(k, static_cast<int>(novo.Valor()));
        }
    }
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return falhar(c.Erro());
    // Callers holding a provisional id must read it again after the save: an item added as 8 may
    // now have a different number.
    for (const auto& [k, novo] : novos)
        FItens[k].ID = novo;
    for (TImovel& i : FItens) {
        i.IDContribuinte = id.Valor();
        i.Gravado = true;
        i.Alterado = false;
    }
    return {};
}

// Adds the declaration's assets as properties, in memory only; the return tells whether any was
// added and so whether Criar has to save.
bool TListaImoveis::CarregarBens(const TListaBens& bens)
{
    bool algum = false;
    for (int k = 0; k < bens.Count(); ++k) {
        const TItemBem& b = bens.Item(k);
        const Valor atual = ConverteString(b.ValorExercicioAtual);
        // An asset without a positive current value, such as one already sold at the end of the
        // year, is not imported.
        if (atual <= Valor())
            continue;
        const Valor anterior = ConverteString(b.ValorExercicioAnterior);
        // An asset whose code and prior-year value match a property in the list is taken as
        // already imported. The search also sees the items added earlier in this loop.
        if (PesquisarImovel(b.Codigo + TextoGeral(anterior)))
            continue;
        TImovel& i = Add();
        // The declaration's assets carry no acquisition date: the box stays empty for the user
        // to fill rather than showing today, which would compute the gain as if just bought.
        i.DataAquisicaoImovel = QDate();
        i.TipoDoImovel = b.Codigo;
        i.Uf = b.Uf;
        i.Pais = b.Pais;
        i.Numero = b.Numero;
        i.NomePais = b.NomePais;
        i.Municipio = b.Municipio;
        i.Logradouro = b.Logradouro;
        i.Complemento = b.Complemento;
        i.Cidade = b.Cidade;
        i.Cep = b.Cep;
        i.Bairro = b.Bairro;
        i.Codigo = b.Codigo;
        i.Indice = b.Indice;
        i.Unidade = b.Unidade;
        i.Registro = b.Registro;
        i.Registrado = b.Registrado;
        i.NomeMunicipio = b.NomeMunicipio;
        i.NomeCartorio = b.NomeCartorio;
        i.Matricula = b.Matricula;
        i.AreaTotal = b.AreaTotal;
        // Kept as amounts, parsed once above; the prior-year value is the part of the duplicate
        // key that PesquisarImovel reads back from the item.
        i.ValorExercicioAtual = atual;
        i.ValorExercicioAnterior = anterior;
        // The short description is cut to 60 characters while the long one and the origin keep the
        // full text. For a text of 80 characters the two differ, so DesfazerIdentificacaoImovel
        // would bring all 80 into the short one.
        i.Discriminacao = b.Discriminacao.left(60);
        i.DescricaoLonga = b.Discriminacao;
        i.DiscriminacaoOrigem = b.Discriminacao;
        // The declaration gives no separate purchase price, so the current value stands as the
        // acquisition value.
        i.ValorAquisicaoImovel = atual;
        i.ImportadoBensDeclaracao = QStringLiteral("S");
        algum = true;
    }
    return algum;
}

// Puts the origin text back as the description of every property that has one, in the database and
// then in the list.
ResultadoSimples TListaImoveis::DesfazerIdentificacaoImovel()
{
    // Starts from the stored rows, so unsaved changes in the list are dropped, not written.
    const ResultadoSimples lido = Ler();
    if (!lido)
        return lido;
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return t.Inicio();
    for (const TImovel& i : FItens) {
        // An empty origin means there is nothing to go back to, and an equal one needs no update.
        if (i.DiscriminacaoOrigem.isEmpty() || i.DiscriminacaoOrigem == i.Discriminacao)
            continue;
        const auto q = registro::Executar(
            banco.Valor(),
            QStringLiteral("UPDATE Imovel SET Discriminacao = ? WHERE ImovelId = ?"),
            {i.DiscriminacaoOrigem, i.ID});
        if (!q) {
            RegistrarLog(ORIGEM, QStringLiteral("DesfazerIdentificacaoImovel"), q.Erro());
            return ResultadoSimples::Falha(q.Erro());
        }
    }
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return c;
    // Only after the confirmation, so that the list does not show texts the database has not
    // taken.
    for (TImovel& i : FItens)
        if (!i.DiscriminacaoOrigem.isEmpty())
            i.Discriminacao = i.DiscriminacaoOrigem;
    return {};
}

// Builds the rows for the screen and refreshes the two cash flags on the way, which is why it is
// not const. Properties flagged Deletado stay in the list but get no row.
std::unique_ptr<TModeloGrade> TListaImoveis::ModeloGrade(const TListaImoveisSimulados& simulados,
                                                         const TListaDoacao& doacoes)
{
    QList<QStringList> linhas;
    for (TImovel& i : FItens) {
        if (i.Deletado)
            continue;
        // Set directly and not through ParaAlterar: neither flag is among the stored columns, so
        // showing the grid must not make items pending.
        i.AplicadoAoCaixa = simulados.PesquisarImovelPorID(i.ID) != nullptr;
        i.DoacaoAplicadoAoCaixa = doacoes.PesquisarDoacaoPorIDImovel(i.ID);
        // A failed lookup is logged and the row is still shown, with the type code and the dash
        // but no description.
        const auto descricao = TTabelasCodigo::LerDescricaoBem(FExercicio, i.TipoDoImovel);
        if (!descricao)
            RegistrarLog(ORIGEM, QStringLiteral("ModeloGrade"), descricao.Erro());
        // The first cell is the property's id, not its position, and the two differ once items are
        // deleted or hidden. In the last cell a donation takes precedence over a sale when both
        // flags are set.
        linhas.append(
            {QString::number(i.ID), i.DesfazerGCapImovel ? i.DiscriminacaoOrigem : i.Discriminacao,
             i.TipoDoImovel + QStringLiteral("-") + descricao.ValorOu(QString()),
             i.DataAquisicaoImovel == QDate(1899, 12, 30)
                 ? QStringLiteral("  /  /    ")
                 : i.DataAquisicaoImovel.toString(QStringLiteral("dd/MM/yyyy")),
             TextoGrade(i.ValorAquisicaoImovel),
             i.ImportadoBensDeclaracao == QStringLiteral("S") ? QStringLiteral("Declaração")
                                                              : QStringLiteral("Digitado"),
             i.Simulado ? QStringLiteral("Sim") : QStringLiteral("Não"),
             i.DoacaoAplicadoAoCaixa ? QStringLiteral("Sim-Doação")
             : i.AplicadoAoCaixa     ? QStringLiteral("Sim-Venda")
                                     : QStringLiteral("Não")});
    }
    // Headings, cells and widths are matched by position: eight of each, to be changed together.
    return std::make_unique<TModeloGrade>(
        QStringList{QStringLiteral("Item"), QStringLiteral("Identificação do imóvel"),
                    QStringLiteral("Tipo do Imóvel"), QStringLiteral("Data da Aquisição"),
                    QStringLiteral("Valor da Aquisição"), QStringLiteral("Origem"),
                    QStringLiteral("Simulado?"), QStringLiteral("Aplicado no caixa?")},
        linhas, QList<int>{40, 190, 190, 131, 150, 100, 80, 130});
}

}   // namespace simulacao
