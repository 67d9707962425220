// The evolution by asset type and by rural asset code.

#include "TEvolucaoTipos.h"

#include <analysis/TGradesDetalheAnalise.h>
#include <common/Conversoes.h>
#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/TTabelasCodigo.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/atividaderural/TARBem.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/patrimonio/TBens.h>

#include <QColor>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace evolucao_tipos {

namespace {

// Finds which asset types occur in five years of declarations, offers them as a list to tick, and
// totals the ticked ones per year. CarregarTiposEvolPatrimonial gathers code and group pairs and
// SelecaoTipos turns them into selection rows; SelecaoTiposRurais does both steps for rural codes.
// TEvolucaoTipos::Carregar then asks CalculaBens for each ticked row and year and closes the grid
// with a total. Stored ticks are matched by position, so the sorting of the lists decides which
// type a tick belongs to. The pie methods read the finished cells and rely on the total being the
// last row.
bool Existe(const QList<TTipoEncontrado>& l, const QString& codigo, const QString& grupo)
{
    return std::any_of(l.begin(), l.end(), [&](const TTipoEncontrado& t) {
        return t.FCodigo == codigo && t.FGrupo == grupo;
    });
}

}   // namespace

// Works in two passes, newest column first. Columns 4 to 2 are taken as already using code and
// group; columns 1 and 0 may hold assets without a group, which are looked up through their old
// code. A pair is described when first met, and any failed lookup abandons the whole list.
Resultado<QList<TTipoEncontrado>> CarregarTiposEvolPatrimonial(const TExercicio& exercicio,
                                                               const TSlotsEvolucao& colunas)
{
    QList<TTipoEncontrado> r;
    // Reads the description from the given exercise's table whatever year the asset came from, so
    // a type has the same wording in all columns. FCodigoAntigo stays empty, marking an entry that
    // needed no translation.
    auto adicionar = [&](const QString& codigo, const QString& grupo) -> ResultadoSimples {
        const Resultado<QString> d = TTabelasCodigo::LerDescricaoBem22(exercicio, codigo, grupo);
        if (!d)
            return ResultadoSimples::Falha(d.Erro());
        r.append({codigo, grupo, d.Valor(), QString()});
        return {};
    };
    for (int c = 4; c >= 2; --c) {
        const TDeclaracao* d = colunas.at(size_t(c)).FDeclaracao;
        if (!d)
            continue;
        for (int i = 0; i < d->Bens().Count(); ++i) {
            const TBem& b = d->Bens().Items(i);
            if (Existe(r, b.Codigo(), b.Grupo()))
                continue;
            if (const ResultadoSimples a = adicionar(b.Codigo(), b.Grupo()); !a.Ok())
                return Resultado<QList<TTipoEncontrado>>::Falha(a.Erro());
        }
    }
    for (int c = 1; c >= 0; --c) {
        const TDeclaracao* d = colunas.at(size_t(c)).FDeclaracao;
        if (!d)
            continue;
        for (int i = 0; i < d->Bens().Count(); ++i) {
            const TBem& b = d->Bens().Items(i);
            if (Existe(r, b.Codigo(), b.Grupo())
                || std::any_of(r.begin(), r.end(), [&](const TTipoEncontrado& t) {
                       return !t.FCodigoAntigo.isEmpty() && t.FCodigoAntigo == b.Codigo();
                   }))
                continue;
            // With a group the asset already uses the two-part code and is handled as in the first
            // pass.
            if (!b.Grupo().trimmed().isEmpty()) {
                if (const ResultadoSimples a = adicionar(b.Codigo(), b.Grupo()); !a.Ok())
                    return Resultado<QList<TTipoEncontrado>>::Falha(a.Erro());
                continue;
            }
            // Declared under the table in force before 2022: the first type of the current
            // table that names the old code.
            Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
            if (!banco)
                return Resultado<QList<TTipoEncontrado>>::Falha(banco.Erro());
            QSqlQuery q(banco.Valor());
            q.prepare(QStringLiteral("SELECT T.CODIGO, G.CODIGO AS CDGRUPO, T.DESCRICAO "
                                     "FROM TIPOBEM22 T JOIN GRUPOTIPOBEM22 G "
                                     "ON T.CODGRUPOTIPOID = G.GRUPOTIPOBEM22ID "
                                     "WHERE T.AnoAnt = ? ORDER BY T.TipoBem22Id"));
            // The query uses the mapped code, while the entry below stores the asset's own code.
            // The check above compares that stored code, so further assets with it do not run the
            // query again.
            q.addBindValue(TGradesDetalheAnalise::CodigoAntigoMapeado(b.Codigo()));
            if (!q.exec())
                return Resultado<QList<TTipoEncontrado>>::Falha(
                    Tdm::MensagemErro(q.lastError(), banco.Valor()));
            // An old code that no row names adds nothing and is not an error. The pair found is
            // appended without looking for it in the list, so it may repeat one from a newer year;
            // SelecaoTipos drops the repeat.
            if (q.next())
                r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          b.Codigo()});
        }
    }
    // Codes are compared as text. The sort is stable, so equal codes in different groups keep the
    // order in which they were found, newest columns first.
    std::stable_sort(r.begin(), r.end(), [](const TTipoEncontrado& a, const TTipoEncontrado& b) {
        return a.FCodigo < b.FCodigo;
    });
    return r;
}

// Keeps the first of repeated pairs and leaves out types with a blank group. Ticks are given only
// after this filtering, so positions count the rows really listed.
QList<TLinhaSelecaoTipo> SelecaoTipos(const QList<TTipoEncontrado>& tipos,
                                      const TMarcasTipos& marcas)
{
    QList<TLinhaSelecaoTipo> r;
    for (const TTipoEncontrado& t : tipos) {
        if (t.FGrupo.trimmed().isEmpty())
            continue;
        if (std::any_of(r.begin(), r.end(), [&](const TLinhaSelecaoTipo& l) {
                return l.FCodigo == t.FCodigo && l.FGrupo == t.FGrupo;
            }))
            continue;
        TLinhaSelecaoTipo l;
        l.FCodigo = t.FCodigo;
        l.FGrupo = t.FGrupo;
        l.FDescricao = t.FDescricao.left(220);
        r.append(l);
    }
    for (int i = 0; i < r.size(); ++i) {
        // The mark array has 100 entries, index 0 to 99. Testing i first keeps at() from throwing
        // on row 101 and beyond.
        r[i].FTemCaixa = i < 100;
        r[i].FMarcada = i < 100 && marcas.at(size_t(i)) == 1;
    }
    return r;
}

// Rural assets have a single code and no group, so one pass over all five columns is enough and
// the code alone identifies a row.
Resultado<QList<TLinhaSelecaoTipo>> SelecaoTiposRurais(const TExercicio& exercicio,
                                                       const TSlotsEvolucao& colunas, bool marcar,
                                                       const TMarcasTipos& marcas)
{
    QList<TLinhaSelecaoTipo> r;
    for (int c = 4; c >= 0; --c) {
        const TDeclaracao* d = colunas.at(size_t(c)).FDeclaracao;
        if (!d)
            continue;
        const TARBens& bens = d->AtividadeRural().Bens();
        for (int i = 0; i < bens.Count(); ++i) {
            const QString codigo = bens.Items(i).Codigo();
            if (std::any_of(r.begin(), r.end(),
                            [&](const TLinhaSelecaoTipo& l) { return l.FCodigo == codigo; }))
                continue;
            const Resultado<QString> desc =
                TTabelasCodigo::LerDescricaoBemRural(exercicio, codigo);
            if (!desc)
                return Resultado<QList<TLinhaSelecaoTipo>>::Falha(desc.Erro());
            TLinhaSelecaoTipo l;
            l.FCodigo = codigo;
            l.FDescricao = desc.Valor();
            r.append(l);
        }
    }
    std::stable_sort(r.begin(), r.end(),
                     [](const TLinhaSelecaoTipo& a, const TLinhaSelecaoTipo& b) {
                         return a.FCodigo < b.FCodigo;
                     });
    // Ticks are assigned while rows without a description are still present, so those rows use up
    // a position. If the second of three codes has none, the third still takes its tick from index
    // 2 and ends up as the second row.
    for (int i = 0; i < r.size(); ++i) {
        r[i].FTemCaixa = i < 100;
        r[i].FMarcada = i < 100 && (marcar || marcas.at(size_t(i)) == 1);
    }
    r.erase(std::remove_if(
                r.begin(), r.end(),
                [](const TLinhaSelecaoTipo& l) { return l.FDescricao.trimmed().isEmpty(); }),
            r.end());
    return r;
}

// For kind "T" the result is a change, not a balance: assets going from 100,00 to 120,00 and from
// 0,00 to 50,00 give 20 + 50 = 70,00. For kind "R" the declared values are simply added. A missing
// declaration or another kind returns the untouched sum.
Valor CalculaBens(const TExercicio& exercicio, const QString& tipo, const TSlotsEvolucao& colunas,
                  int coluna, const TLinhaSelecaoTipo& linha)
{
    const TDeclaracao* d = colunas.at(size_t(coluna)).FDeclaracao;
    Valor soma;
    if (!d)
        return soma;
    if (tipo == QLatin1String("R")) {
        const TARBens& bens = d->AtividadeRural().Bens();
        for (int i = 0; i < bens.Count(); ++i)
            if (bens.Items(i).Codigo() == linha.FCodigo)
                soma += ConverteString(bens.Items(i).Valor());
        return soma;
    }
    if (tipo != QLatin1String("T"))
        return soma;
    QString antigo;
    bool antigoLido = false;
    for (int i = 0; i < d->Bens().Count(); ++i) {
        const TBem& b = d->Bens().Items(i);
        bool pertence = false;
        // Columns 2 to 4, and older assets that do have a group, must match both code and group.
        // Other assets are compared with the old code of the row's type.
        if (coluna >= 2 || !b.Grupo().trimmed().isEmpty()) {
            pertence = b.Codigo() == linha.FCodigo && b.Grupo() == linha.FGrupo;
        } else {
            // Read at most once per call, and only if an asset without a group turns up. A failed
            // read falls back to an empty text instead of stopping the calculation.
            if (!antigoLido) {
                antigo = TTabelasCodigo::LerDescricaoBem22(exercicio, linha.FCodigo, linha.FGrupo,
                                                           QStringLiteral("AnoAnt"))
                             .ValorOu(QString());
                antigoLido = true;
            }
            const QString& c = b.Codigo();
            // Several old codes are folded into one before comparing: an asset under 80 or 62
            // counts for the row whose old code is 69. An asset under 69 itself reaches the same
            // row through the last branch.
            if (c == QLatin1String("80") || c == QLatin1String("62"))
                pertence = antigo == QLatin1String("69");
            else if (c == QLatin1String("96") || c == QLatin1String("26"))
                pertence = antigo == QLatin1String("29");
            else if (c == QLatin1String("53") || c == QLatin1String("54"))
                pertence = antigo == QLatin1String("59");
            else
                pertence = c == antigo;
        }
        if (pertence)
            soma += ConverteString(b.ValorExercicioAtual())
                    - ConverteString(b.ValorExercicioAnterior());
    }
    return soma;
}

}   // namespace evolucao_tipos

TEvolucaoTipos::TEvolucaoTipos(const QString& tipo, QObject* pai)
    : TGradeEvolucao(pai), FTipo(tipo)
{
    FLarguras = tipo == QLatin1String("R") ? QList<int>{250, 140, 140, 140, 140, 140}
                                           : QList<int>{200, 140, 140, 140, 140, 140};
}

// The list is built once and lives until the program ends, so the reference stays valid. It has
// ten colours; an index for a larger pie has to be wrapped.
const QList<QColor>& TEvolucaoTipos::CoresTipos()
{
    static const QList<QColor> cores = {QColor(0x24, 0x83, 0xD9), QColor(0x46, 0xA9, 0x38),
                                        QColor(0x2C, 0x41, 0x6B), QColor(0xE9, 0x39, 0x0E),
                                        QColor(0xF3, 0x9D, 0x34), QColor(0x00, 0x97, 0xDF),
                                        QColor(0x73, 0x00, 0xE6), QColor(0x00, 0x64, 0x64),
                                        QColor(0x95, 0x98, 0x1F), QColor(0x80, 0x80, 0x80)};
    return cores;
}

void TEvolucaoTipos::Carregar(const TExercicio& exercicio, const TSlotsEvolucao& colunas,
                              const QStringList& anos, const QList<TLinhaSelecaoTipo>& selecao)
{
    Iniciar();
    // Cuts the grid back to its heading; DefinirCelula then adds a row whenever a new one is
    // written.
    DefinirLinhas(1);
    DefinirCabecalho(anos);
    std::array<Valor, 5> totais{};
    int linha = 1;
    for (const TLinhaSelecaoTipo& s : selecao) {
        if (!s.FMarcada || !s.FTemCaixa)
            continue;
        // RotulosPizzaTipos cuts its labels out of this text, so the prefix has to keep its shape:
        // group 01 and code 11 give "G01\C11 - " and the description.
        const QString legenda =
            FTipo == QLatin1String("R")
                ? s.FCodigo + QStringLiteral(" - ") + s.FDescricao
                : QStringLiteral("G") + s.FGrupo + QStringLiteral("\\C") + s.FCodigo
                      + QStringLiteral(" - ")
                      + TTabelasCodigo::LerDescricaoBem22(exercicio, s.FCodigo, s.FGrupo)
                            .ValorOu(QString());
        DefinirCelula(linha, 0, legenda);
        for (int k = 0; k < 5; ++k) {
            const Valor v = evolucao_tipos::CalculaBens(exercicio, FTipo, colunas, k, s);
            // Adds the value itself, not the cell text, so the total is rounded once, when it is
            // formatted.
            totais[size_t(k)] += v;
            DefinirCelula(linha, k + 1, TextoEvolucao(v));
        }
        ++linha;
    }
    // Here linha is one past the last ticked row. With nothing ticked the total is row 1, directly
    // below the heading.
    DefinirCelula(linha, 0, QStringLiteral("Total"));
    for (int k = 0; k < 5; ++k)
        DefinirCelula(linha, k + 1, TextoEvolucao(totais[size_t(k)]));
    Recarregado();
}

// Looks only at the totals: changes of 500,00 and -500,00 in the same year cancel out and count as
// no data.
bool TEvolucaoTipos::SemDados() const
{
    const int total = Linhas() - 1;
    for (int k = 1; k <= 5; ++k)
        if (Celula(total, k).trimmed() != QLatin1String("0,00"))
            return false;
    return true;
}

QStringList TEvolucaoTipos::RotulosPizzaTipos() const
{
    QStringList r;
    // Two characters cover a two-digit rural code; seven cover "G01\C11".
    const int n = FTipo == QLatin1String("R") ? 2 : 7;
    // Stops before the last row so that the total does not become a slice. ValoresPizzaTipos uses
    // the same bounds, which keeps labels and values paired.
    for (int l = 1; l <= Linhas() - 2; ++l)
        r << Celula(l, 0).left(n);
    return r;
}

QList<double> TEvolucaoTipos::ValoresPizzaTipos(int coluna) const
{
    QList<double> r;
    for (int l = 1; l <= Linhas() - 2; ++l)
        r << ValorGraficoCelula(Celula(l, coluna));
    return r;
}

QString TEvolucaoTipos::TituloPizzaTipos() const
{
    // Names the newest year from the heading, whichever column was given to ValoresPizzaTipos.
    return FTipo == QLatin1String("R")
               ? QStringLiteral("Evolução Patrimonial da Atividade\r\nRural por Bens em ")
                     + Celula(0, 5)
               : QStringLiteral("Evolução Patrimonial por Bens em ") + Celula(0, 5);
}

QString TEvolucaoTipos::TituloPizzaGeral() const
{
    return TituloPeriodo(QStringLiteral("Evolução Patrimonial "));
}
