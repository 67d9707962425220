// The data worksheet PDF, model 1.

#include "PlanilhaPdf.h"

#include "../CartasApresentacao.h"
#include "../DeclaracaoImpressa.h"
#include "../DocumentoPdf.h"
#include "CartaAutorizacao.h"

#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/CaminhoArquivo.h>
#include <preparation/NomesArquivosPreparacao.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// Names this routine in the log entries that falha writes; model 2 gives its own name when it
// logs.
const QString ORIGEM = QStringLiteral("GeraPDFPlanilhaM1");
// Left edge and width shared by the slot and entry panels. Labels and rules inside a panel are
// placed from its own corner: a rule starting at 4 and 533 long ends at 537, within the 545.
constexpr double ESQUERDA = 40;
constexpr double LARGURA = 545;
// Lowest point an entry of model 1's asset and debt lists may reach; model 2 passes its own limit
// of 729.
constexpr double TOPO_RODAPE = 728;

// The box is 14 high whatever the text, so the callers choose line steps that suit it: 13 in the
// slot lists, 16 in the entry descriptions.
TRotuloLeiaute Texto(double x, double y, double w, const QString& texto,
                     Qt::Alignment alinhamento = Qt::AlignLeft)
{
    TRotuloLeiaute r;
    r.Caixa = QRectF(x, y, w, 14);
    r.Texto = texto;
    r.Alinhamento = alinhamento;
    return r;
}

// The indent of the asset descriptions: the width of "M" in the printer canvas's default face
// (Arial 10) at a printer's resolution (600 dots an inch), taken as layout units.
double LarguraM()
{
    // The PDF writer serves only as a device to measure the font on, so it writes to memory and
    // leaves no file. The buffer is declared first because it must outlive the writer.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    QPdfWriter impressora(&memoria);
    // The resolution has to be set before measuring: 10 points at 600 dots an inch make an em of
    // about 83 dots, and the "M" is a little narrower than that.
    impressora.setResolution(600);
    return QFontMetricsF(QFont(QStringLiteral("Arial"), 10), &impressora)
        .horizontalAdvance(QStringLiteral("M"));
}

void RemoverPainel(TPaginaLeiaute& pagina, const QString& nome)
{
    // Removes every panel of that name; when none matches, the page stays as it is.
    pagina.Paineis.removeIf([&nome](const TPainelLeiaute& p) { return p.Nome == nome; });
}

// What the page builders of one worksheet share. Each builder raises Pagina before filling the
// footer, which prints it, and appends its finished pages to Saida, so the order of the calls is
// the order and numbering of the sheets.
struct TContexto
{
    // A reference, not a copy: the record must stay filled until the last page is built.
    const str_Declaracao& D;
    const TParametros& P;
    QString Data;
    // Read by the slot lists alone; the asset and debt lists get the data-preparation choice when
    // their entries are built.
    bool Valores = true;   // amounts shown (false: blank forms, data-preparation mode)
    int Pagina = 0;
    QList<TPaginaLeiaute> Saida;
};

// The prefix picks the page's own labels: "FPT" fills FPTNome, FPTCpf, FPTCPF and FPTDataEmissao,
// and an empty prefix the plain names. The CPF goes to both spellings of its label.
void Cabecalho(TPaginaLeiaute& pg, const QString& prefixo, const TContexto& c)
{
    pg.DefinirTexto(prefixo + QStringLiteral("Nome"), c.D.Nome);
    pg.DefinirTexto(prefixo + QStringLiteral("Cpf"), FormatarCpf(c.D.CPF));
    pg.DefinirTexto(prefixo + QStringLiteral("CPF"), FormatarCpf(c.D.CPF));
    pg.DefinirTexto(prefixo + QStringLiteral("DataEmissao"), c.Data);
}

// Prints the current c.Pagina, so the caller must have counted the page already.
void Rodape(TPaginaLeiaute& pg, const QString& prefixo, const TContexto& c)
{
    pg.DefinirTexto(prefixo + QLatin1Char('1'), c.P.FEscritorio.FRodape);
    pg.DefinirTexto(prefixo + QLatin1Char('2'),
                    QStringLiteral("Página: ") + QString::number(c.Pagina));
    pg.DefinirTexto(prefixo + QLatin1Char('3'), c.P.FEscritorio.FNome);
}

// Breaks at the text's own line breaks and wherever a line reaches `largura` characters.
QStringList Quebrar(const QString& texto, int largura)
{
    QStringList r;
    // "\r\n" stands first in the pattern so that the pair counts as one break. Empty parts are
    // kept: blank lines survive, and an empty text still gives one empty line.
    for (const QString& parte : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (parte.isEmpty()) {
            r.append(QString());
            continue;
        }
        // Cuts by count alone, even inside a word: 120 characters at a width of 55 give lines of
        // 55, 55 and 10.
        for (qsizetype i = 0; i < parte.size(); i += largura)
            r.append(parte.mid(i, largura));
    }
    return r;
}

// Word-wrap at `colunas` characters, breaking at blanks, hyphens and tabs.
QString QuebrarPalavras(const QString& texto, int colunas)
{
    // Collects characters until the line is one too long, then cuts it after the last blank,
    // hyphen or tab, or at exactly `colunas` when it has none. With 5 columns, "ab cdef" overflows
    // at the "e": "ab" goes out, "cde" is carried over, and the result is "ab" and "cdef".
    QStringList linhas;
    QString atual;
    qsizetype ultimaQuebra = -1;
    for (const QChar ch : texto) {
        atual += ch;
        // The position just after the break character, so a hyphen stays on the line it ends; a
        // blank there is trimmed off.
        if (ch == u' ' || ch == u'-' || ch == u'\t')
            ultimaQuebra = atual.size();
        if (atual.size() > colunas) {
            if (ultimaQuebra > 0) {
                linhas.append(atual.left(ultimaQuebra).trimmed());
                atual = atual.mid(ultimaQuebra);
            } else {
                linhas.append(atual.left(colunas));
                atual = atual.mid(colunas);
            }
            // The part carried over holds no break character, and the old position referred to the
            // text before the cut; keeping it would cut the next line at the wrong place.
            ultimaQuebra = -1;
        }
    }
    // The remainder is added even when empty, so the result ends in a line break and an empty text
    // gives a single "\r\n".
    linhas.append(atual);
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// ---- the declarant page ----

void PaginaDeclarante(const TfrmPlanilhaModelo1& form, TContexto& c)
{
    // Works on a copy of the form's page, fills its labels by name and appends it to the output
    // once complete.
    TPaginaLeiaute pg = form.Pagina(QStringLiteral("DadosDeclarante"));
    ++c.Pagina;
    Cabecalho(pg, QString(), c);
    const str_Contribuinte& k = c.D.Contribuinte;
    const std::pair<const char*, QString> campos[] = {
        {"CPFDeclarante", FormatarCpf(c.D.CPF)},
        {"NomeDeclarante", c.D.Nome},
        {"Endereco", k.Endereco},
        {"Numero", k.Numero},
        {"Complemento", k.Complemento},
        {"Bairro", k.Bairro},
        {"Cep", k.CEP},
        {"Municipio", k.Municipio},
        {"Estado", k.UF},
        {"Telefone", k.Telefone},
        {"Celular", k.Celular},
        {"Email", k.Email},
        {"DataNascimento", k.DataNascimento},
        {"Ocupacao", k.Ocupacao},
        {"Natureza", k.Natureza},
        {"TituloEleitor", k.TituloEleitor},
        {"lblValorPagoExercicioAnterior", FormatoN(c.D.ValorPago, 12, 2, Arredonda::MeioParaCima)},
        {"lblQtdeQuotas", QString::number(c.D.QtdeQuotas)},
    };
    // The first half of each pair is the label's name on the form, so a label renamed there must
    // be renamed here too.
    for (const auto& [nome, valor] : campos)
        pg.DefinirTexto(QString::fromLatin1(nome), valor);
    // The form's labels are numbered from 1 to 9 while the list counts from 0. Dependants after
    // the ninth are not printed.
    for (int n = 1; n <= 9 && n <= c.D.Dependente.size(); ++n) {
        const str_Dependente& d = c.D.Dependente.at(n - 1);
        // The name shares its label with the CPF, hence the cut at 40 characters; model 2 prints
        // the name alone and whole.
        pg.DefinirTexto(QStringLiteral("NomeDependente%1").arg(n),
                        d.CPF + QStringLiteral("     ") + d.Nome.left(40));
        pg.DefinirTexto(QStringLiteral("NascimentoDependente%1").arg(n), d.DataNascimento);
        pg.DefinirTexto(QStringLiteral("CodigoDependente%1").arg(n), d.Codigo);
    }
    QString observacao = c.P.FPreparacao.FObservacao;
    // The typed line breaks go first, because QuebrarPalavras would count them as ordinary
    // characters and wrap too early.
    observacao.remove(QStringLiteral("\r\n"));
    pg.DefinirTexto(QStringLiteral("Observacao"), QuebrarPalavras(observacao, 120));
    Rodape(pg, QStringLiteral("TextoRodape"), c);
    c.Saida.append(pg);
}

// ---- slot lists: paying sources, payments and donations ----

struct TListaSlots
{
    QString Pagina;   // the form's page
    QString Cabecalho, Rodape;
    int PorPagina;
    // Height of one slot, and how far below the slot's top its rule is drawn.
    double Altura, Regra;
    bool RegraNaUltima;   // the last slot of a page has a rule only when the list fits one page
};

struct TItemSlot
{
    QString Numero, Nome;
    // The values must follow the order of the captions in `formas`, as ListaSlots pairs the two by
    // position.
    QList<std::pair<QString, QString>> Valores;   // prefix, value (two per line)
};

// Lays the items on pages of PorPagina fixed slots and fills the unused slots of the last page
// with underscores to write on. An empty list still gives one page of blank slots. With 12 slots a
// page, 12 items take one page and 13 take two, the second with 11 blank slots.
void ListaSlots(const TfrmPlanilhaModelo1& form, const TListaSlots& l,
                const QList<TItemSlot>& itens, const QList<std::pair<QString, int>>& formas,
                TContexto& c)
{
    // The form's sample slot is taken out once, and each page then starts as a copy of this
    // template.
    const TPaginaLeiaute modelo = [&] {
        TPaginaLeiaute pg = form.Pagina(l.Pagina);
        RemoverPainel(pg, QStringLiteral("Detalhe"));
        return pg;
    }();
    qsizetype i = 0;
    do {
        TPaginaLeiaute pg = modelo;
        ++c.Pagina;
        Cabecalho(pg, l.Cabecalho, c);
        Rodape(pg, l.Rodape, c);
        // True only when at least one slot stays blank: with 12 a page, 11 items count as one
        // page, but exactly 12 do not.
        const bool umaPagina = itens.size() < l.PorPagina && i == 0;
        // `i` runs on through the blank slots and may pass the end of the list, so each slot
        // checks it before reading an item.
        for (int k = 0; k < l.PorPagina; ++k, ++i) {
            TPainelLeiaute slot;
            slot.Nome = QStringLiteral("Slot%1").arg(k);
            slot.Caixa = QRectF(ESQUERDA, 103 + l.Altura * k, LARGURA, l.Altura);
            const bool temItem = i < itens.size();
            const TItemSlot vazio{QString(18, u'_'), QString(87, u'_'), {}};
            const TItemSlot& it = temItem ? itens.at(i) : vazio;
            slot.Rotulos.append(Texto(4, 2, 90, it.Numero));
            slot.Rotulos.append(Texto(97, 2, 440, it.Nome));
            for (qsizetype v = 0; v < formas.size(); ++v) {
                // Two values a line: the first and second at x 97 and 300 on y 20, the third and
                // fourth at the same x on y 33.
                const double x = v % 2 == 0 ? 97 : 300;
                const double y = 20 + 13 * static_cast<double>(v / 2);
                // With amounts hidden, the number and name of the item are still printed and only
                // its values become underscores, as many as the caption's count.
                const QString valor = temItem && c.Valores ? it.Valores.value(v).second
                                                           : QString(formas.at(v).second, u'_');
                slot.Rotulos.append(Texto(x, y, 200, formas.at(v).first + valor));
            }
            const bool ultima = k == l.PorPagina - 1;
            // Leaves out only the rule under a page's last slot, and only for lists that ask for
            // it and do not count as one page.
            if (!ultima || !l.RegraNaUltima || umaPagina)
                slot.Regras.append(QRectF(4, l.Regra, 533, 0.5));
            pg.Paineis.append(slot);
        }
        c.Saida.append(pg);
    } while (i < itens.size());
}

// ---- assets and debts ----

struct TEntrada
{
    QString Codigo;
    QStringList Linhas;
    // The two amount columns: previous and current year normally; in data preparation, the current
    // year and a line to fill in.
    QString Valor1, Valor2;
};

// Where an entry list differs between the models.
struct TListaEntradas
{
    QString Rodape;   // footer labels' prefix
    // A cap that works together with the height limit: whichever is reached first turns the page.
    int PorPagina;
    double Recuo;        // left edge of the description
    double Coluna2;      // left of the second value column
    double TopoRodape;   // the fit rule's limit
    bool Dividas;
};

// Stacks entries of varying height from the top of the page, turning it when the next one would
// pass the footer limit or the cap is reached. `modelo` arrives with the header filled; the footer
// is filled page by page because it carries the number.
void ListaEntradas(TPaginaLeiaute modelo, const TListaEntradas& lista,
                   const QList<TEntrada>& entradas, TContexto& c)
{
    const QString& rodape = lista.Rodape;
    const int porPagina = lista.PorPagina;
    const double recuo = lista.Recuo;
    const bool bens = !lista.Dividas;
    TPaginaLeiaute pg;
    double topo = 0;
    int slot = 1;
    // Every page must start here: it is counted before its footer is written, and the stacking
    // position and slot number go back to the start.
    const auto novaPagina = [&] {
        pg = modelo;
        ++c.Pagina;
        Rodape(pg, rodape, c);
        topo = 121;
        slot = 1;
    };
    novaPagina();
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        const TEntrada& e = entradas.at(i);
        const qsizetype n = e.Linhas.size();
        // One description line gives the minimum of 65; beyond that each line adds 16, so two
        // lines take 77 and four take 109.
        const double altura = n > 1 ? 45 + 16.0 * static_cast<double>(n) : 65;
        // Tested before drawing, so an entry is not split between pages. With entries of 12 lines,
        // 237 high, the first two start at 121 and 358; a third at 595 would end at 832, past 728,
        // and goes to the next page.
        if (topo + altura > lista.TopoRodape) {
            c.Saida.append(pg);
            novaPagina();
        }
        TPainelLeiaute p;
        p.Nome = QStringLiteral("Entrada%1").arg(slot);
        p.Caixa = QRectF(ESQUERDA, topo, LARGURA, altura);
        p.Rotulos.append(Texto(4, 4, 34, e.Codigo));
        for (qsizetype l = 0; l < n; ++l)
            p.Rotulos.append(Texto(recuo, 4 + 16.0 * static_cast<double>(l), 327, e.Linhas.at(l)));
        p.Rotulos.append(Texto(383, 4, 73, e.Valor1, Qt::AlignRight));
        p.Rotulos.append(Texto(lista.Coluna2, 4, 73, e.Valor2, Qt::AlignRight));
        // First free position under the description: 26 after one line, 42 after two.
        const double abaixo = 4 + 16.0 * static_cast<double>(std::max<qsizetype>(n, 1)) + 6;
        // Only debt entries carry these lines to fill in by hand. With one description line they
        // sit at 26 and 40, above the rule at 60.
        if (!bens) {
            p.Rotulos.append(
                Texto(50, abaixo, 140, QStringLiteral("Data da Aquisição: __ / __ / _____")));
            p.Rotulos.append(
                Texto(190, abaixo, 174, QStringLiteral("Valor (R$): ") + QString(23, u'_')));
            p.Rotulos.append(
                Texto(364, abaixo, 180, QStringLiteral("CPF / CNPJ Nº:  ") + QString(20, u'_')));
            p.Rotulos.append(
                Texto(50, abaixo + 14, 487, QStringLiteral("Adquirido de: ") + QString(85, u'_')));
        }
        p.Regras.append(QRectF(4, altura - 5, 533, 1));
        pg.Paineis.append(p);
        topo += altura;
        if (++slot > porPagina) {
            c.Saida.append(pg);
            novaPagina();
        }
    }
    // The page in progress is saved here, so an empty list still gives one page with header and
    // footer.
    c.Saida.append(pg);
}

// The page of an entry list without its design-time entry, with the header filled.
TPaginaLeiaute ModeloEntradas(TPaginaLeiaute pagina, const QString& detalhe,
                              const QString& cabecalho, const TContexto& c)
{
    // The page comes by value, so the form's own is untouched. The header is the same on every
    // page of the list and can go into the template.
    RemoverPainel(pagina, detalhe);
    Cabecalho(pagina, cabecalho, c);
    return pagina;
}

QList<TEntrada> EntradasBens(const str_Declaracao& d, bool preparacao)
{
    // Turns each asset into the lines and amounts that ListaEntradas draws. The registration is
    // joined to the description before the wrapping, so it counts towards the line width.
    QList<TEntrada> r;
    for (const str_Bem& b : d.Bem) {
        TEntrada e;
        e.Codigo = b.Codigo;
        QString descricao = b.Discriminacao;
        const QString registro = b.RegistroBem.trimmed();
        if (!registro.isEmpty()) {
            // A code that is not a number becomes 0, which matches none of the cases below, and
            // the registration is then left out.
            const int codigo = b.Codigo.trimmed().toInt();
            const bool imovel = (codigo >= 1 && codigo <= 3) || (codigo >= 11 && codigo <= 15)
                                || codigo == 18 || codigo == 19;
            // For these codes the group decides the caption: code 11 in group "01" gives " IPTU:
            // ", while code 1 in another group gives " RENAVAM: ". Code 21 gives " RENAVAM: " in
            // every group.
            if (imovel) {
                descricao += b.Grupo == QLatin1String("01")
                                 ? QStringLiteral(" IPTU: ") + b.RegistroBem
                                 : QStringLiteral(" RENAVAM: ") + b.RegistroBem;
            } else if (codigo == 21) {
                descricao += QStringLiteral(" RENAVAM: ") + b.RegistroBem;
            }
        }
        e.Linhas = Quebrar(descricao, 55);
        // In data preparation the columns move one year on: this year's value becomes the earlier
        // one and the new value is left to write.
        if (preparacao) {
            e.Valor1 = b.ValorAnoAtual;
            e.Valor2 = QString(14, u'_');
        } else {
            e.Valor1 = b.ValorAnoAnterior;
            e.Valor2 = b.ValorAnoAtual;
        }
        r.append(e);
    }
    return r;
}

QList<TEntrada> EntradasDividas(const str_Declaracao& d, bool preparacao)
{
    // Same column rule as the assets: in data preparation the current balance moves to the first
    // column and the second is a blank line.
    QList<TEntrada> r;
    for (const str_Divida& v : d.Divida) {
        TEntrada e;
        e.Codigo = v.Codigo;
        e.Linhas = Quebrar(v.Discriminacao, 55);
        e.Valor1 = preparacao ? v.ValorAnoAtual : v.ValorAnoAnterior;
        e.Valor2 = preparacao ? QString(13, u'_') : v.ValorAnoAtual;
        r.append(e);
    }
    return r;
}

QList<TItemSlot> Fontes(const QList<str_FontesPagadorasTitular>& fontes, int total)
{
    QList<TItemSlot> r;
    // Bounded by both the record's own count and the list's real size, so a count larger than the
    // list cannot read past its end.
    for (int i = 0; i < total && i < fontes.size(); ++i) {
        const str_FontesPagadorasTitular& f = fontes.at(i);
        r.append({f.CNPJ,
                  f.Nome,
                  {{QString(), f.RendimentosPJ},
                   {QString(), f.PrevidenciaOficial},
                   {QString(), f.ImpostoRetido},
                   {QString(), f.DecimoTerceiro}}});
    }
    return r;
}

// Draws finished pages into one A4 file. `modelo2` picks the document's creator, author and
// default title; a title given by the caller replaces the default.
ResultadoSimples GravarPaginas(const QString& arquivo, const QList<TPaginaLeiaute>& paginas,
                               bool modelo2 = false, const QString& titulo = QString())
{
    // The 600 x 800 drawing keeps its content inside the A4 sheet's width.
    TDocumentoPdf pdf(arquivo, PAGINA_A4, true,
                      modelo2 ? QStringLiteral("Tarvel Fiscor Solo") : QStringLiteral("Fiscor 10"),
                      !titulo.isEmpty() ? titulo
                      : modelo2         ? QStringLiteral("Planilha de Dados Modelo 2")
                                        : QStringLiteral("Planilha de Dados para Elaboração"),
                      modelo2 ? QStringLiteral("Tarvel Tecnologia Ltda")
                              : QStringLiteral("Tarvel Tecnologia"));
    // Concluir is called here as well because it supplies the result that carries the failure to
    // the caller.
    if (!pdf.Aberto())
        return pdf.Concluir();
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // A new sheet is asked for only between pages; the first is drawn on the one the document
        // opens with.
        if (i > 0)
            pdf.NovaPagina();
        DesenharPaginaPlanilha(paginas.at(i), pdf.Pintor());
    }
    return pdf.Concluir();
}

// The years of the worksheet form for the year option.
template <typename TForm>
void DefinirAnos(TForm& form, const TExercicio& exercicio, bool anoAnterior, bool proxExercicio)
{
    // The next-year option is tested first and wins if both are set; it keeps the current years
    // and only marks the form as the preparation version. For the previous year, exercise 2025
    // becomes 2024. The titles are updated last, once the years are in place.
    if (proxExercicio) {
        form.FVersaoPreparacao = true;
        form.FExercicio = exercicio.Exercicio();
        form.FAnoBase = exercicio.AnoBase();
    } else if (anoAnterior) {
        form.FExercicio = QString::number(exercicio.Exercicio().toInt() - 1);
        form.FAnoBase = exercicio.AnoBaseAnterior(1);
    } else {
        form.FExercicio = exercicio.Exercicio();
        form.FAnoBase = exercicio.AnoBase();
    }
    form.AtualizaTitulos(exercicio, anoAnterior);
}

}   // namespace

ResultadoSimples TLotePlanilhas::Gravar(const QString& arquivo) const
{
    // Page numbers in the batch start again at 1 for each taxpayer, because they were printed when
    // each worksheet was built.
    return GravarPaginas(arquivo, FPaginas, false,
                         QStringLiteral("Geração das Planilhas de Dados em Lote"));
}

Resultado<QString> GeraPDFPlanilhaM1(const TExercicio& exercicio, str_Declaracao& declaracao,
                                     const QString& cpf, const QString& nomeContribuinte,
                                     bool anoAnterior, TLotePlanilhas& lote, bool proxExercicio,
                                     const TOpcoesPlanilha& opcoes, const TParametros& parametros,
                                     const QDate& hoje)
{
    // Without a CPF nothing is written or added to the batch, and the record is left as it was.
    if (cpf.isEmpty())
        return QString();
    // Every failure below leaves through here, so the cause is logged and the record is emptied
    // before the error goes back.
    const auto falha = [&](const QString& erro) {
        RegistrarLog(ORIGEM, cpf, erro);
        LimpaDeclaracao(declaracao);
        return Resultado<QString>::Falha(erro);
    };
    // For a previous-year worksheet the letter carries the current base year as its exercise: with
    // exercise 2025 and base year 2024, it gets 2024.
    const QString anoCarta =
        proxExercicio || !anoAnterior ? exercicio.Exercicio() : exercicio.AnoBase();
    TfrmPlanilhaModelo1 form;
    DefinirAnos(form, exercicio, anoAnterior, proxExercicio);
    // The header and the declarant page read both from the record, so they must be set before any
    // page is built.
    declaracao.CPF = cpf;
    declaracao.Nome = nomeContribuinte;

    // The letters come before the test for ticked sections, so they are made even when no
    // worksheet is. A letter that fails stops the worksheet too.
    if (opcoes.CartaApresentacao) {
        const Resultado<QString> carta =
            CartaApresentacaoPDF(exercicio, cpf, declaracao, parametros, hoje);
        if (!carta)
            return falha(carta.Erro());
    }
    if (opcoes.CartaAutorizacao) {
        const Resultado<QString> carta =
            Modelo2CartaAutorizacaoPDF(exercicio, cpf, declaracao, parametros, anoCarta, hoje);
        if (!carta)
            return falha(carta.Erro());
    }
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return falha(pasta.Erro());
    if (!opcoes.AlgumaSecao()) {
        LimpaDeclaracao(declaracao);
        return QString();
    }
    const QString ano = anoAnterior ? exercicio.AnoBaseAnterior(1) : exercicio.AnoBase();
    const QString arquivo = JuntarCaminho({pasta.Valor(), NomePlanilhaPdf(cpf, ano, 1)});

    TContexto c{declaracao, parametros, hoje.toString(QStringLiteral("dd/MM/yyyy")), true, 0, {}};
    c.Valores = !(exercicio.Preparacao() && proxExercicio);
    // Both conditions are needed: the exercise must be in preparation and the next-year option
    // chosen. The amounts in the slot lists are hidden in exactly this case.
    const bool preparacao = exercicio.Preparacao() && proxExercicio;
    // The order of these blocks is the order of the sheets. A section that is not ticked takes no
    // page number.
    if (opcoes.Declarante)
        PaginaDeclarante(form, c);
    // Each number is how many underscores stand in for a missing value. The order must match the
    // values that Fontes collects.
    const QList<std::pair<QString, int>> formasFontes = {{QStringLiteral("Rendimento: "), 27},
                                                         {QStringLiteral("Previdência: "), 36},
                                                         {QStringLiteral("Imposto Pago: "), 26},
                                                         {QStringLiteral("13º Salário: "), 37}};
    if (opcoes.FPTitular) {
        // Twelve slots of 53 from 103 down end at 739; changing the count or the height means
        // checking that sum against the page.
        ListaSlots(form,
                   {QStringLiteral("FontesPagadorasTitular"), QStringLiteral("FPT"),
                    QStringLiteral("FPTTituloRodape"), 12, 53, 48, true},
                   Fontes(declaracao.FPTitular, declaracao.TotalFPTitular), formasFontes, c);
    }
    if (opcoes.FPDependente) {
        ListaSlots(form,
                   {QStringLiteral("FontesPagadorasDependentes"), QStringLiteral("FPD"),
                    QStringLiteral("FPDTituloRodape"), 12, 53, 48, true},
                   Fontes(declaracao.FPDependente, declaracao.TotalFPDependente), formasFontes, c);
    }
    if (opcoes.Bens) {
        // The description is indented by the measured "M" here, not by a fixed amount. The second
        // value column, 73 wide from 464, ends at 537, in line with the rules.
        ListaEntradas(ModeloEntradas(form.Pagina(QStringLiteral("RelacaoBens")),
                                     QStringLiteral("PainelDetalheBens1"), QStringLiteral("Bem"),
                                     c),
                      {QStringLiteral("TextoRodapeBem"), 6, LarguraM(), 464, TOPO_RODAPE, false},
                      EntradasBens(declaracao, preparacao), c);
    }
    if (opcoes.Doacoes) {
        QList<TItemSlot> itens;
        for (int i = 0; i < declaracao.TotalPagamento && i < declaracao.Pagamento.size(); ++i) {
            const str_Pagamento& p = declaracao.Pagamento.at(i);
            itens.append({p.NIBenificiario,
                          p.Nome,
                          {{QString(), p.ValorPago}, {QString(), p.ValorDedutivel}}});
        }
        // With two values an item needs one value line, hence the lower slots: fourteen of 42 end
        // at 691. Each slot gets its rule, the last one included.
        ListaSlots(form,
                   {QStringLiteral("PagamentosDoacoes"), QStringLiteral("PD"),
                    QStringLiteral("PDTituloRodape"), 14, 42, 38, false},
                   itens,
                   {{QStringLiteral("Valor Pago: "), 27}, {QStringLiteral("Redução: "), 39}}, c);
    }
    if (opcoes.Dividas) {
        // Nine entries of the minimum height fill 585 from 121 and end at 706, inside the limit;
        // longer descriptions turn the page sooner.
        ListaEntradas(ModeloEntradas(form.Pagina(QStringLiteral("RelacaoDividas")),
                                     QStringLiteral("PainelDetalheDividas1"), QStringLiteral("DO"),
                                     c),
                      {QStringLiteral("DOTituloRodape"), 9, 50, 464, TOPO_RODAPE, true},
                      EntradasDividas(declaracao, preparacao), c);
    }

    const ResultadoSimples gravado = GravarPaginas(arquivo, c.Saida);
    if (!gravado)
        return falha(gravado.Erro());
    // Added only after the file is written, so the batch holds just the worksheets that were
    // saved.
    lote.Adicionar(c.Saida);
    LimpaDeclaracao(declaracao);
    return arquivo;
}

Resultado<QString> GeraPDFPlanilhaM2(const TExercicio& exercicio, str_Declaracao& declaracao,
                                     const QString& cpf, const QString& nomeContribuinte,
                                     bool anoAnterior, TLotePlanilhas& lote, bool proxExercicio,
                                     const TParametros& parametros, const QDate& hoje)
{
    if (cpf.isEmpty())
        return QString();
    // Unlike model 1, the record is filled here and is not cleared on return, so the caller gets
    // it back with this taxpayer's data.
    if (anoAnterior) {
        const ResultadoSimples lido =
            LeDeclaracaoAnoAnterior(exercicio, declaracao, cpf, nomeContribuinte);
        if (!lido)
            return Resultado<QString>::Falha(lido.Erro());
    } else {
        LeDeclaracao(exercicio, declaracao, cpf, nomeContribuinte);
    }
    TfrmPlanilhaModelo2 form;
    DefinirAnos(form, exercicio, anoAnterior, proxExercicio);
    // Set after the reading, so the caller's CPF and name are the ones printed.
    declaracao.CPF = cpf;
    declaracao.Nome = nomeContribuinte;
    const Resultado<QString> pasta = exercicio.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<QString>::Falha(pasta.Erro());
    const QString ano = anoAnterior ? exercicio.AnoBaseAnterior(1) : exercicio.AnoBase();
    const QString arquivo = JuntarCaminho({pasta.Valor(), NomePlanilhaPdf(cpf, ano, 2)});

    TContexto c{declaracao, parametros, hoje.toString(QStringLiteral("dd/MM/yyyy")), true, 0, {}};
    const bool preparacao = exercicio.Preparacao() && proxExercicio;

    // The declarant and the dependants' full names.
    TPaginaLeiaute declarante = form.Pagina(QStringLiteral("DadosDeclarante"));
    ++c.Pagina;
    Cabecalho(declarante, QString(), c);
    const str_Contribuinte& k = declaracao.Contribuinte;
    // Shorter than model 1's list: there is no mobile phone, e-mail, amount paid or number of
    // quotas here.
    const std::pair<const char*, QString> campos[] = {
        {"CPFDeclarante", FormatarCpf(cpf)},
        {"NomeDeclarante", declaracao.Nome},
        {"Endereco", k.Endereco},
        {"Numero", k.Numero},
        {"Complemento", k.Complemento},
        {"Bairro", k.Bairro},
        {"Cep", k.CEP},
        {"Municipio", k.Municipio},
        {"Estado", k.UF},
        {"Telefone", k.Telefone},
        {"DataNascimento", k.DataNascimento},
        {"Ocupacao", k.Ocupacao},
        {"Natureza", k.Natureza},
        {"TituloEleitor", k.TituloEleitor},
    };
    for (const auto& [nome, valor] : campos)
        declarante.DefinirTexto(QString::fromLatin1(nome), valor);
    for (int n = 1; n <= 9 && n <= declaracao.Dependente.size(); ++n) {
        const str_Dependente& d = declaracao.Dependente.at(n - 1);
        declarante.DefinirTexto(QStringLiteral("NomeDependente%1").arg(n), d.Nome);
        declarante.DefinirTexto(QStringLiteral("NascimentoDependente%1").arg(n), d.DataNascimento);
        declarante.DefinirTexto(QStringLiteral("CodigoDependente%1").arg(n), d.Codigo);
    }
    QString observacao = parametros.FPreparacao.FObservacao;
    observacao.remove(QStringLiteral("\r\n"));
    declarante.DefinirTexto(QStringLiteral("Observacao"), QuebrarPalavras(observacao, 120));
    Rodape(declarante, QStringLiteral("TextoRodape"), c);
    c.Saida.append(declarante);

    // Same routine as model 1 with this form's measures: a fixed indent of 50, the second column
    // at 454 and the limit at 729.
    ListaEntradas(ModeloEntradas(form.Pagina(QStringLiteral("RelacaoBens")),
                                 QStringLiteral("PainelDetalheBens1"), QStringLiteral("Bem"), c),
                  {QStringLiteral("TextoRodapeBem"), 6, 50, 454, 729, false},
                  EntradasBens(declaracao, preparacao), c);

    // Only the header and footer are filled; the rest stays as the form draws it, to be written by
    // hand.
    TPaginaLeiaute adquiridos = form.Pagina(QStringLiteral("BensAdquiridos"));
    ++c.Pagina;
    Cabecalho(adquiridos, QStringLiteral("BA"), c);
    Rodape(adquiridos, QStringLiteral("BATituloRodape"), c);
    c.Saida.append(adquiridos);

    // Paying sources: the holder's named ones, then the dependants', twelve rows at most.
    TPaginaLeiaute fontes = form.Pagina(QStringLiteral("RelacaoFontes"));
    ++c.Pagina;
    Cabecalho(fontes, QStringLiteral("RF"), c);
    Rodape(fontes, QStringLiteral("RFTituloRodape"), c);
    // Counts over both lists, so the dependants' sources get only the rows the holder's leave
    // free.
    int linha = 0;
    for (const QList<str_FontesPagadorasTitular>* lista :
         {&declaracao.FPTitular, &declaracao.FPDependente}) {
        for (const str_FontesPagadorasTitular& f : *lista) {
            // Leaves only the inner loop; the count stays at 12, so the second list stops at its
            // first source as well.
            if (linha >= 12)
                break;
            // A source without a name, or with one over 80 characters, is passed over without
            // using up a row.
            if (f.Nome.isEmpty() || f.Nome.size() > 80)
                continue;
            ++linha;
            // The row labels end in two digits: row 1 fills FPRazaoSocial01 and FPCnpj01, row 12
            // those ending in 12.
            const QString n = QStringLiteral("%1").arg(linha, 2, 10, QLatin1Char('0'));
            fontes.DefinirTexto(QStringLiteral("FPRazaoSocial") + n, f.Nome);
            fontes.DefinirTexto(QStringLiteral("FPCnpj") + n, f.CNPJ);
        }
    }
    c.Saida.append(fontes);

    const ResultadoSimples gravado = GravarPaginas(arquivo, c.Saida, true);
    if (!gravado) {
        RegistrarLog(QStringLiteral("GeraPDFPlanilhaM2"), cpf, gravado.Erro());
        return Resultado<QString>::Falha(gravado.Erro());
    }
    lote.Adicionar(c.Saida);
    return arquivo;
}
