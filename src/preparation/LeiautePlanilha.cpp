// Page layouts of the printed data worksheets.

#include "LeiautePlanilha.h"

#include <data/TExercicio.h>

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

// ---- pages ----

TRotuloLeiaute* TPaginaLeiaute::Rotulo(const QString& nome)
{
    // Returns the first match in panel order, so a name repeated on the page reaches only its
    // first label. The pointer refers to the page's own list and must not be kept after panels or
    // labels are added or removed.
    for (TPainelLeiaute& p : Paineis)
        for (TRotuloLeiaute& r : p.Rotulos)
            if (r.Nome == nome)
                return &r;
    return nullptr;
}

const TRotuloLeiaute* TPaginaLeiaute::Rotulo(const QString& nome) const
{
    // Reuses the search of the other overload, which changes nothing, and gives the result back as
    // const so that callers of a const page cannot edit it.
    return const_cast<TPaginaLeiaute*>(this)->Rotulo(nome);
}

TPainelLeiaute* TPaginaLeiaute::Painel(const QString& nome)
{
    // As with labels, the first panel of that name wins, and the pointer lasts only while the
    // panel list is unchanged.
    for (TPainelLeiaute& p : Paineis)
        if (p.Nome == nome)
            return &p;
    return nullptr;
}

// Unlike Rotulo, this goes on after a match and fills each label of that name on the page. Fixed
// captions have an empty name, so an empty nome would overwrite them all. The result is false when
// nothing matched.
bool TPaginaLeiaute::DefinirTexto(const QString& nome, const QString& texto)
{
    bool achado = false;
    for (TPainelLeiaute& p : Paineis) {
        for (TRotuloLeiaute& r : p.Rotulos) {
            if (r.Nome == nome) {
                r.Texto = texto;
                achado = true;
            }
        }
    }
    return achado;
}

// Returns the texts in reading order, which may differ from the order in which the labels were
// added and are painted.
QStringList TPaginaLeiaute::Textos() const
{
    // Pointers are sorted instead of the panels, so the page keeps its own order, which is also
    // its painting order.
    QList<const TPainelLeiaute*> paineis;
    for (const TPainelLeiaute& p : Paineis)
        paineis.append(&p);
    std::stable_sort(paineis.begin(), paineis.end(),
                     [](const auto* a, const auto* b) { return a->Caixa.top() < b->Caixa.top(); });
    QStringList r;
    for (const TPainelLeiaute* p : paineis) {
        QList<const TRotuloLeiaute*> rotulos;
        for (const TRotuloLeiaute& l : p->Rotulos)
            rotulos.append(&l);
        // Sorts by top and then by left, relative to the panel. Labels at (330, 4), (6, 18) and
        // (6, 4) come out as (6, 4), (330, 4), (6, 18). The tops are compared exactly, so a label
        // placed even slightly lower is read after the whole line above it.
        std::stable_sort(rotulos.begin(), rotulos.end(), [](const auto* a, const auto* b) {
            if (a->Caixa.top() != b->Caixa.top())
                return a->Caixa.top() < b->Caixa.top();
            return a->Caixa.left() < b->Caixa.left();
        });
        // Blank labels are left out, so positions in the result shift when a field has no text;
        // callers cannot rely on a fixed index.
        for (const TRotuloLeiaute* l : rotulos)
            if (!l->Texto.isEmpty())
                r.append(l->Texto);
    }
    return r;
}

void DesenharPaginaPlanilha(const TPaginaLeiaute& pagina, QPainter& p)
{
    const QPaintDevice* d = p.device();
    // The smaller ratio keeps the proportions and makes the whole page fit. If the device is 2
    // times the layout's width but 1.5 times its height, the scale is 1.5 and the spare width
    // stays empty on the right.
    const double escala =
        std::min(d->width() / LARGURA_PAGINA_PLANILHA, d->height() / ALTURA_PAGINA_PLANILHA);
    p.save();
    p.scale(escala, escala);
    // A layout unit is a point of the page: font sizes are given in units of the scaled
    // painter, so they follow the page to any device.
    for (const TPainelLeiaute& painel : pagina.Paineis) {
        p.save();
        // From here on coordinates are relative to the panel: a label at (6, 4) in a panel at (40,
        // 14) is drawn at (46, 18) of the page. The save and restore around the panel keep this
        // shift from adding up over the panels.
        p.translate(painel.Caixa.topLeft());
        p.setPen(QPen(Qt::black, 1));
        if (painel.Moldura)
            p.drawRect(QRectF(QPointF(0, 0), painel.Caixa.size()));
        for (const QRectF& regra : painel.Regras) {
            // A rule up to one unit high is filled as a solid line. Taller ones, including the
            // one-unit-wide column lines of the grids, are drawn as outlines with the pen.
            if (regra.height() <= 1)
                p.fillRect(regra, Qt::black);
            else
                p.drawRect(regra);
        }
        for (const TRotuloLeiaute& r : painel.Rotulos) {
            QFont f(QStringLiteral("Arial"));
            // Adding 0.5 before the cast rounds to the nearest integer, so 8.4 gives 8 and 8.6
            // gives 9. The lower limit of 1 is there because QFont accepts only pixel sizes above
            // zero.
            f.setPixelSize(std::max(1, static_cast<int>(r.Tamanho + 0.5)));
            f.setBold(r.Negrito);
            p.setFont(f);
            // The vertical alignment is fixed to the top, so a label's own Alinhamento only needs
            // the horizontal part. Text wraps only for labels made with Bloco, which sets Quebra.
            p.drawText(r.Caixa,
                       static_cast<int>(r.Alinhamento | Qt::AlignTop)
                           | (r.Quebra ? Qt::TextWordWrap : 0),
                       r.Texto);
        }
        p.restore();
    }
    p.restore();
}

// ---- building blocks ----

namespace {

// Shared by the panels of these pages. With LARGURA they span from 40 to 585 across the page, and
// label positions inside a panel start again from zero.
constexpr double ESQUERDA = 40;
constexpr double LARGURA = 545;

// Base of the other label helpers. An empty nome makes a fixed caption that lookups by name do not
// reach; a label to be filled later needs a name.
TRotuloLeiaute Rotulo(double x, double y, double w, const QString& texto, bool negrito = false,
                      const QString& nome = QString(), double tamanho = 9,
                      Qt::Alignment alinhamento = Qt::AlignLeft)
{
    TRotuloLeiaute r;
    r.Nome = nome;
    // The height follows the font size: 14 units for size 9 and 21 for size 16, enough for one
    // line. Text of several lines needs Bloco, which sets its own height.
    r.Caixa = QRectF(x, y, w, tamanho + 5);
    r.Texto = texto;
    r.Negrito = negrito;
    r.Tamanho = tamanho;
    r.Alinhamento = alinhamento;
    return r;
}

// A named field in normal weight. The text in desenho stays on the page until DefinirTexto
// replaces it, which is how blank lines for handwriting appear in fields without data.
TRotuloLeiaute Campo(double x, double y, double w, const QString& nome,
                     const QString& desenho = QString())
{
    return Rotulo(x, y, w, desenho, false, nome);
}

TRotuloLeiaute Bloco(double x, double y, double w, double h, const QString& nome,
                     double tamanho = 9)
{
    TRotuloLeiaute r = Rotulo(x, y, w, QString(), false, nome, tamanho);
    // Replaces the one-line height set by Rotulo; without it the wrapped text would have a box
    // only one line high.
    r.Caixa.setHeight(h);
    r.Quebra = true;
    return r;
}

// Exactly one unit high, so DesenharPaginaPlanilha fills it as a solid line. The y is relative to
// the panel that holds the rule.
QRectF Regra(double y)
{
    return QRectF(0, y, LARGURA, 1);
}

// Heading panel: name, CPF, the worksheet's title, the exercise line and the issue date.
TPainelLeiaute Cabecalho(const QString& nome, const QString& cpf, const QString& data,
                         const QString& exercicio)
{
    TPainelLeiaute p;
    p.Nome = QStringLiteral("Cabecalho");
    // Ends at 14 + 46 = 60, while the next panel starts at 59 on the pages that use this heading.
    // The overlap of one unit makes the two borders meet instead of leaving a gap.
    p.Caixa = QRectF(ESQUERDA, 14, LARGURA, 46);
    p.Moldura = true;
    // The four parameters are label names, not texts. They differ between pages so that the values
    // can be set by name; the exercise line stays blank until AtualizaTitulos fills it.
    p.Rotulos = {
        Rotulo(6, 4, 230, QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO"), true),
        Rotulo(330, 4, 209, QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"), false, {}, 9,
               Qt::AlignRight),
        Rotulo(6, 18, 32, QStringLiteral("Nome:"), true),
        Campo(40, 18, 290, nome),
        Rotulo(330, 18, 209, QString(), false, exercicio, 9, Qt::AlignRight),
        Rotulo(6, 31, 45, QStringLiteral("CPF Nº:"), true),
        Campo(52, 31, 120, cpf),
        Rotulo(380, 31, 80, QStringLiteral("Data da Emissão:"), true),
        Campo(462, 31, 77, data),
    };
    return p;
}

// Makes three centred lines, the first in bold, named by the prefix plus 1, 2 and 3: "TextoRodape"
// gives TextoRodape1 to TextoRodape3. They start blank and are filled by name.
TPainelLeiaute Rodape(const QString& prefixo, double topo = 728)
{
    TPainelLeiaute p;
    p.Nome = QStringLiteral("Rodape");
    p.Caixa = QRectF(ESQUERDA, topo, LARGURA, 42);
    p.Regras = {Regra(0)};
    TRotuloLeiaute l1 =
        Rotulo(0, 4, LARGURA, QString(), true, prefixo + QLatin1Char('1'), 8, Qt::AlignHCenter);
    TRotuloLeiaute l2 =
        Rotulo(0, 16, LARGURA, QString(), false, prefixo + QLatin1Char('2'), 8, Qt::AlignHCenter);
    TRotuloLeiaute l3 =
        Rotulo(0, 28, LARGURA, QString(), false, prefixo + QLatin1Char('3'), 8, Qt::AlignHCenter);
    p.Rotulos = {l1, l2, l3};
    return p;
}

// First page of both models, built from stacked panels. The modelo1 flag adds fields and changes
// the dependents' lines but moves no panel, so both variants share the same vertical positions.
TPaginaLeiaute DadosDeclarante(bool modelo1, const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("DadosDeclarante");
    pg.Paineis.append(Cabecalho(QStringLiteral("Nome"), QStringLiteral("CPF"),
                                QStringLiteral("DataEmissao"), exercicio));

    TPainelLeiaute d;
    d.Nome = QStringLiteral("DadosDeclarante");
    // Covers 59 to 243, and the dependents' panel starts at 242, so the frames overlap slightly. A
    // change in height here means moving the panels below.
    d.Caixa = QRectF(ESQUERDA, 59, LARGURA, 184);
    d.Moldura = true;
    d.Rotulos = {
        Rotulo(0, 3, LARGURA, QStringLiteral("DADOS DO DECLARANTE"), true, {}, 11,
               Qt::AlignHCenter),
        Rotulo(6, 22, 45, QStringLiteral("CPF Nº:"), true),
        Campo(52, 22, 120, QStringLiteral("CPFDeclarante")),
        Rotulo(180, 22, 35, QStringLiteral("Nome:"), true),
        Campo(216, 22, 320, QStringLiteral("NomeDeclarante")),
        Rotulo(6, 38, 50, QStringLiteral("Endereço:"), true),
        Campo(58, 38, 300, QStringLiteral("Endereco")),
        Rotulo(365, 38, 45, QStringLiteral("Número:"), true),
        Campo(412, 38, 120, QStringLiteral("Numero")),
        Rotulo(6, 54, 70, QStringLiteral("Complemento: "), true),
        Campo(78, 54, 180, QStringLiteral("Complemento")),
        Rotulo(265, 54, 40, QStringLiteral("Bairro:"), true),
        Campo(306, 54, 230, QStringLiteral("Bairro")),
        Rotulo(6, 70, 30, QStringLiteral("CEP:"), true),
        Campo(38, 70, 80, QStringLiteral("Cep")),
        Rotulo(125, 70, 50, QStringLiteral("Município:"), true),
        Campo(177, 70, 250, QStringLiteral("Municipio")),
        Rotulo(435, 70, 22, QStringLiteral("UF:"), true),
        Campo(458, 70, 60, QStringLiteral("Estado")),
        Rotulo(6, 86, 50, QStringLiteral("Telefone:"), true),
        Campo(58, 86, 130, QStringLiteral("Telefone")),
        Rotulo(265, 86, 85, QStringLiteral("Data Nascimento: "), true),
        Campo(352, 86, 100, QStringLiteral("DataNascimento")),
        Rotulo(6, 102, 55, QStringLiteral("Ocupação: "), true),
        Campo(62, 102, 470, QStringLiteral("Ocupacao")),
        Rotulo(6, 118, 50, QStringLiteral("Natureza:"), true),
        Campo(58, 118, 475, QStringLiteral("Natureza")),
        Rotulo(6, 134, 90, QStringLiteral("Título de Eleitor: "), true),
        Campo(98, 134, 130, QStringLiteral("TituloEleitor")),
    };
    // These fields use the free right half of the line at 134 and the line at 148, above the
    // notice at 160. Model 2 has no labels with these names, so setting them there changes
    // nothing.
    if (modelo1) {
        d.Rotulos += {Rotulo(265, 134, 40, QStringLiteral("Celular:"), true),
                      Campo(306, 134, 130, QStringLiteral("Celular")),
                      Rotulo(6, 148, 35, QStringLiteral("Email:"), true),
                      Campo(42, 148, 490, QStringLiteral("Email"))};
    }
    // One sentence split by hand over two labels, because these labels do not wrap. The dots lead
    // to the box to be ticked.
    d.Rotulos += {
        Rotulo(6, 160, 533,
               QStringLiteral("ATENÇÃO - Marque um X se o atual endereço é diferente do da "
                              "última declaração e informe o novo endereço no campo"),
               true, {}, 8),
        Rotulo(6, 170, 533,
               QStringLiteral("de anotações ..................................................."
                              "....................................................... [   ]"),
               true, {}, 8),
    };
    pg.Paineis.append(d);

    TPainelLeiaute dep;
    dep.Nome = QStringLiteral("Dependentes");
    dep.Caixa = QRectF(ESQUERDA, 242, LARGURA, 199);
    dep.Moldura = true;
    dep.Rotulos = {
        Rotulo(0, 3, LARGURA, QStringLiteral("DEPENDENTES"), true, {}, 11, Qt::AlignHCenter),
        Rotulo(6, 20, 300,
               modelo1 ? QStringLiteral("CPF                          Nome")
                       : QStringLiteral("Nome"),
               true),
        Rotulo(370, 20, 100, QStringLiteral("Data de Nascimento"), true),
        Rotulo(485, 20, 50, QStringLiteral("Código"), true),
    };
    for (int i = 1; i <= 9; ++i) {
        // Rows are 18.5 units apart: the first is at 38.5, below the captions at 20, and the ninth
        // at 186.5. More rows would need a taller panel.
        const double y = 20 + i * 18.5;
        // In model 1 the name field also holds the CPF, so its blank line has a short stretch for
        // the CPF and a long one for the name, under a caption spaced to match.
        const QString linhaNome =
            modelo1 ? QStringLiteral("______________  ") + QString(58, u'_') : QString(75, u'_');
        // The number in the names runs from 1 to 9. Rows without a dependent keep their
        // underscores and can be filled in by hand.
        dep.Rotulos += {Campo(6, y, 355, QStringLiteral("NomeDependente%1").arg(i), linhaNome),
                        Campo(370, y, 100, QStringLiteral("NascimentoDependente%1").arg(i),
                              QStringLiteral("___ / ___ / ______")),
                        Campo(485, y, 50, QStringLiteral("CodigoDependente%1").arg(i),
                              QStringLiteral("_____"))};
    }
    pg.Paineis.append(dep);

    TPainelLeiaute an;
    an.Nome = QStringLiteral("Anotacoes");
    an.Caixa = QRectF(ESQUERDA, 439, LARGURA, 200);
    an.Moldura = true;
    const QString traco = QString(40, u'_');
    // These labels have no names, so the answers here can only be written on paper. The two
    // amounts added for model 1 below are the exception.
    an.Rotulos = {
        Rotulo(0, 3, LARGURA, QStringLiteral("ANOTAÇÕES"), true, {}, 11, Qt::AlignHCenter),
        Rotulo(6, 22, 200, QStringLiteral("Informe o Número do CPF do Cônjuge:"), true),
        Rotulo(210, 22, 200, QStringLiteral("_____ . _____ . _____ - ___")),
        Rotulo(6, 38, 270, QStringLiteral("Os bens do casal estão relacionados nesta declaração?"),
               true),
        Rotulo(280, 38, 200, QStringLiteral("(    ) Sim   (    ) Não")),
        Rotulo(6, 58, 50, QStringLiteral("Endereço:"), true),
        Rotulo(58, 58, 300, traco + traco),
        Rotulo(365, 58, 45, QStringLiteral("Número:"), true),
        Rotulo(412, 58, 120, QString(20, u'_')),
        Rotulo(6, 76, 70, QStringLiteral("Complemento: "), true),
        Rotulo(78, 76, 180, traco),
        Rotulo(265, 76, 40, QStringLiteral("Bairro:"), true),
        Rotulo(306, 76, 230, traco),
        Rotulo(6, 94, 30, QStringLiteral("CEP:"), true),
        Rotulo(38, 94, 80, QString(14, u'_')),
        Rotulo(125, 94, 50, QStringLiteral("Município:"), true),
        Rotulo(177, 94, 250, traco),
        Rotulo(435, 94, 22, QStringLiteral("UF:"), true),
        Rotulo(458, 94, 60, QString(8, u'_')),
        Rotulo(6, 112, 50, QStringLiteral("Telefone:"), true),
        Rotulo(58, 112, 130, QString(22, u'_')),
    };
    // Only model 1 shows last year's tax paid and the number of quotas. Both values are
    // right-aligned in boxes ending at 336, so they line up under each other.
    if (modelo1) {
        an.Rotulos += {
            Rotulo(6, 136, 230, QStringLiteral("Imposto de Renda Pago no Ano Anterior R$: "),
                   true),
            Rotulo(236, 136, 100, QString(), true, QStringLiteral("lblValorPagoExercicioAnterior"),
                   9, Qt::AlignRight),
            Rotulo(6, 154, 230, QStringLiteral("Quantidade de Quotas:"), true),
            Rotulo(236, 154, 100, QString(), true, QStringLiteral("lblQtdeQuotas"), 9,
                   Qt::AlignRight),
        };
    }
    pg.Paineis.append(an);

    TPainelLeiaute ob;
    ob.Nome = QStringLiteral("Observacoes");
    // Has no frame, only a rule under its title. It ends at 725, just above the footer at 728, and
    // the note wraps inside a block 60 units high.
    ob.Caixa = QRectF(ESQUERDA, 645, LARGURA, 80);
    ob.Regras = {Regra(14)};
    ob.Rotulos = {
        Rotulo(0, 0, LARGURA, QStringLiteral("OBSERVAÇÕES"), true, {}, 11, Qt::AlignHCenter),
        Bloco(6, 18, 533, 60, QStringLiteral("Observacao"))};
    pg.Paineis.append(ob);
    pg.Paineis.append(Rodape(QStringLiteral("TextoRodape")));
    return pg;
}

// Title panel of a list page with two column captions.
TPainelLeiaute TituloLista(const QString& titulo, const QString& coluna1, const QString& coluna2)
{
    TPainelLeiaute t;
    t.Nome = QStringLiteral("Titulo");
    // Ends at 103, with its rule on the last unit, so the detail panels of the list pages start
    // right below at 104.
    t.Caixa = QRectF(ESQUERDA, 59, LARGURA, 44);
    t.Regras = {Regra(43)};
    t.Rotulos = {Rotulo(0, 2, LARGURA, titulo, true, {}, 16, Qt::AlignHCenter),
                 Rotulo(6, 28, 120, coluna1, true), Rotulo(140, 28, 300, coluna2, true)};
    return t;
}

// Model 1 uses this twice, and the prefix keeps the two pages apart: "FPT" gives FPTNome, FPTCpf
// and FPTCNPJ1, and "FPD" gives the same endings. Since Definir writes to matching labels on all
// pages, equal names would put one page's data on the other.
TPaginaLeiaute Fontes(const QString& nomePagina, const QString& prefixo, const QString& exercicio,
                      const QString& titulo)
{
    TPaginaLeiaute pg;
    pg.Nome = nomePagina;
    pg.Paineis.append(Cabecalho(prefixo + QStringLiteral("Nome"), prefixo + QStringLiteral("Cpf"),
                                prefixo + QStringLiteral("DataEmissao"), exercicio));
    pg.Paineis.append(
        TituloLista(titulo, QStringLiteral("CNPJ/CPF"), QStringLiteral("Razão Social")));
    TPainelLeiaute d;
    d.Nome = QStringLiteral("Detalhe");
    d.Caixa = QRectF(ESQUERDA, 104, LARGURA, 62);
    // Only the document number and the name are fields. The amounts are unnamed captions followed
    // by underscores, left for handwriting.
    d.Rotulos = {
        Campo(6, 2, 125, prefixo + QStringLiteral("CNPJ1")),
        Bloco(140, 2, 399, 14, prefixo + QStringLiteral("Nome1")),
        Rotulo(6, 20, 60, QStringLiteral("Rendimento: ")),
        Rotulo(66, 20, 200, QString(30, u'_')),
        Rotulo(280, 20, 60, QStringLiteral("Previdência: ")),
        Rotulo(340, 20, 200, QString(30, u'_')),
        Rotulo(6, 38, 60, QStringLiteral("Imposto Pago: ")),
        Rotulo(72, 38, 200, QString(30, u'_')),
        Rotulo(280, 38, 60, QStringLiteral("13º Salário: ")),
        Rotulo(340, 38, 200, QString(30, u'_')),
    };
    d.Regras = {Regra(58)};
    pg.Paineis.append(d);
    pg.Paineis.append(Rodape(prefixo + QStringLiteral("TituloRodape")));
    return pg;
}

TPaginaLeiaute PagamentosDoacoes(const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("PagamentosDoacoes");
    pg.Paineis.append(Cabecalho(QStringLiteral("PDNome"), QStringLiteral("PDCpf"),
                                QStringLiteral("PDDataEmissao"), exercicio));
    pg.Paineis.append(TituloLista(QStringLiteral("PAGAMENTOS E DOAÇÕES"),
                                  QStringLiteral("CNPJ/CPF"), QStringLiteral("Razão Social")));
    TPainelLeiaute d;
    d.Nome = QStringLiteral("Detalhe");
    // Lower than the block in Fontes, 44 units against 62, because it has one line of amounts
    // instead of two; its rule sits at 40 instead of 58.
    d.Caixa = QRectF(ESQUERDA, 104, LARGURA, 44);
    d.Rotulos = {
        Campo(6, 2, 125, QStringLiteral("PDCNPJ1")),
        Bloco(140, 2, 399, 14, QStringLiteral("PDNome1")),
        Rotulo(6, 20, 60, QStringLiteral("Valor Pago: ")),
        Rotulo(66, 20, 200, QString(30, u'_')),
        Rotulo(280, 20, 50, QStringLiteral("Redução: ")),
        Rotulo(330, 20, 200, QString(30, u'_')),
    };
    d.Regras = {Regra(40)};
    pg.Paineis.append(d);
    pg.Paineis.append(Rodape(QStringLiteral("PDTituloRodape")));
    return pg;
}

TPaginaLeiaute RelacaoBens(const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("RelacaoBens");
    pg.Paineis.append(Cabecalho(QStringLiteral("BemNome"), QStringLiteral("BemCpf"),
                                QStringLiteral("BemDataEmissao"), exercicio));
    TPainelLeiaute t;
    t.Nome = QStringLiteral("PainelCabecalhoBens");
    // Taller than the title panel of TituloLista because of the notice line, so it is built here.
    // It ends at 122 and the detail starts at 123.
    t.Caixa = QRectF(ESQUERDA, 59, LARGURA, 63);
    t.Regras = {Regra(62)};
    t.Rotulos = {
        Rotulo(0, 2, LARGURA, QStringLiteral("RELAÇÃO DE BENS"), true, {}, 16, Qt::AlignHCenter),
        Rotulo(0, 24, LARGURA,
               QStringLiteral("ATENÇÃO - Quando da inclusão de um novo bem informar: Descrição, "
                              "Data de Aquisição e Valor em Reais."),
               true, {}, 8, Qt::AlignHCenter),
        Rotulo(6, 44, 50, QStringLiteral("Código"), true),
        Rotulo(60, 44, 300, QStringLiteral("Descrição"), true),
        Rotulo(365, 44, 80, QString(), true, QStringLiteral("lblAnoBaseB1"), 9, Qt::AlignHCenter),
        Rotulo(455, 44, 80, QString(), true, QStringLiteral("lblAnoBaseA1"), 9, Qt::AlignHCenter),
    };
    pg.Paineis.append(t);
    TPainelLeiaute d;
    d.Nome = QStringLiteral("PainelDetalheBens1");
    d.Caixa = QRectF(ESQUERDA, 123, LARGURA, 65);
    // The value fields share their x and width with the year headings above: 365 lies under
    // lblAnoBaseB1 and 455 under lblAnoBaseA1. Moving a column means changing both panels.
    d.Rotulos = {
        Campo(6, 2, 50, QStringLiteral("BemCodigo1")),
        Bloco(60, 2, 300, 24, QStringLiteral("BemDescricao1"), 8),
        Rotulo(365, 2, 80, QString(), false, QStringLiteral("BemValor20071"), 9, Qt::AlignRight),
        Rotulo(455, 2, 80, QString(), false, QStringLiteral("BemValor20081"), 9, Qt::AlignRight),
        Rotulo(6, 30, 200, QStringLiteral("Data da Venda: __ / __ / _____")),
        Rotulo(220, 30, 60, QStringLiteral("Valor (R$): ")),
        Rotulo(280, 30, 200, QString(30, u'_')),
        Rotulo(6, 46, 80, QStringLiteral("CPF / CNPJ Nº:  ")),
        Rotulo(86, 46, 130, QString(22, u'_')),
        Rotulo(220, 46, 95, QStringLiteral("Nome do Comprador: ")),
        Rotulo(315, 46, 220, QString(36, u'_')),
    };
    d.Regras = {Regra(63)};
    pg.Paineis.append(d);
    pg.Paineis.append(Rodape(QStringLiteral("TextoRodapeBem")));
    return pg;
}

// Has the same geometry as RelacaoBens, but its own names for the fields and the year headings,
// since model 1 holds both pages at once.
TPaginaLeiaute RelacaoDividas(const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("RelacaoDividas");
    pg.Paineis.append(Cabecalho(QStringLiteral("DONome"), QStringLiteral("DOCpf"),
                                QStringLiteral("DODataEmissao"), exercicio));
    TPainelLeiaute t;
    t.Nome = QStringLiteral("PainelCabecalhoDividas");
    t.Caixa = QRectF(ESQUERDA, 59, LARGURA, 63);
    t.Regras = {Regra(62)};
    t.Rotulos = {
        Rotulo(0, 2, LARGURA, QStringLiteral("RELAÇÃO DE DÍVIDAS E ÔNUS"), true, {}, 16,
               Qt::AlignHCenter),
        Rotulo(0, 24, LARGURA,
               QStringLiteral("ATENÇÃO - Quando da inclusão de uma dívida informar: Descrição, "
                              "Data de Aquisição e Valor em Reais."),
               true, {}, 8, Qt::AlignHCenter),
        Rotulo(6, 44, 50, QStringLiteral("Código"), true),
        Rotulo(60, 44, 300, QStringLiteral("Descrição"), true),
        Rotulo(365, 44, 80, QString(), true, QStringLiteral("lblAnoBaseB2"), 9, Qt::AlignHCenter),
        Rotulo(455, 44, 80, QString(), true, QStringLiteral("lblAnoBaseA2"), 9, Qt::AlignHCenter),
    };
    pg.Paineis.append(t);
    TPainelLeiaute d;
    d.Nome = QStringLiteral("PainelDetalheDividas1");
    d.Caixa = QRectF(ESQUERDA, 123, LARGURA, 65);
    // The columns at 365 and 455 lie under lblAnoBaseB2 and lblAnoBaseA2. The description is set
    // in size 8 and wraps within 24 units.
    d.Rotulos = {
        Campo(6, 2, 50, QStringLiteral("DOCodigo1")),
        Bloco(60, 2, 300, 24, QStringLiteral("DODescricao1"), 8),
        Rotulo(365, 2, 80, QString(), false, QStringLiteral("DOValor1"), 9, Qt::AlignRight),
        Rotulo(455, 2, 80, QString(), false, QStringLiteral("DOValor2"), 9, Qt::AlignRight),
        Rotulo(6, 30, 200, QStringLiteral("Data da Aquisição: __ / __ / _____")),
        Rotulo(220, 30, 60, QStringLiteral("Valor (R$): ")),
        Rotulo(280, 30, 200, QString(30, u'_')),
        Rotulo(6, 46, 80, QStringLiteral("CPF / CNPJ Nº:  ")),
        Rotulo(86, 46, 130, QString(22, u'_')),
        Rotulo(220, 46, 75, QStringLiteral("Adquirido de: ")),
        Rotulo(295, 46, 240, QString(38, u'_')),
    };
    d.Regras = {Regra(63)};
    pg.Paineis.append(d);
    pg.Paineis.append(Rodape(QStringLiteral("DOTituloRodape")));
    return pg;
}

// A page without heading or footer: one wrapped block fills the panel, and the text given to it
// has to bring its own line breaks. Model 1 calls it with 22 and 698, so the block ends at 720.
TPaginaLeiaute PaginaCarta(const QString& nome, double topo, double altura, const QString& bloco)
{
    TPaginaLeiaute pg;
    pg.Nome = nome;
    TPainelLeiaute p;
    p.Nome = QStringLiteral("Carta");
    p.Caixa = QRectF(ESQUERDA, topo, LARGURA, altura);
    p.Rotulos = {Bloco(0, 0, LARGURA, altura, bloco, 12)};
    pg.Paineis.append(p);
    return pg;
}

TPaginaLeiaute RelacaoFontes(const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("RelacaoFontes");
    pg.Paineis.append(Cabecalho(QStringLiteral("RFNome"), QStringLiteral("RFCpf"),
                                QStringLiteral("RFDataEmissao"), exercicio));
    TPainelLeiaute p;
    p.Nome = QStringLiteral("Fontes");
    // One panel holds both lists and ends at 730, which is why the footer here is placed at 729
    // instead of the default 728.
    p.Caixa = QRectF(ESQUERDA, 59, LARGURA, 671);
    p.Rotulos = {
        Rotulo(0, 2, LARGURA, QStringLiteral("Fontes Pagadoras"), true, {}, 16, Qt::AlignHCenter),
        Rotulo(6, 26, 300, QStringLiteral("Razão Social"), true),
        Rotulo(400, 26, 140, QStringLiteral("CNPJ Nº"), true),
    };
    for (int i = 1; i <= 12; ++i) {
        // The twelve rows run from 43 to 230 in steps of 17. A label is 14 units high, so the rule
        // at y + 15 falls just below its text.
        const double y = 26 + i * 17;
        // The number is padded to two digits, so the names run from FPRazaoSocial01 to
        // FPRazaoSocial12. Code that fills them has to use the same padding.
        p.Rotulos +=
            {Campo(6, y, 390, QStringLiteral("FPRazaoSocial%1").arg(i, 2, 10, QLatin1Char('0'))),
             Campo(400, y, 140, QStringLiteral("FPCnpj%1").arg(i, 2, 10, QLatin1Char('0')))};
        p.Regras.append(Regra(y + 15));
    }
    // Start of the second list: 26 + 221 + 8 = 255, below the last rule of the first list at 245.
    // The positions that follow are derived from it, so the whole block moves together.
    const double d = 26 + 13 * 17 + 8;
    // The column captions of more than one line are separate labels stacked 12 units apart, since
    // these labels do not wrap. Of them only lblTotalAnoBase has a name, because its text depends
    // on the year.
    p.Rotulos += {
        Rotulo(0, d, LARGURA, QStringLiteral("Deduções"), true, {}, 16, Qt::AlignHCenter),
        Rotulo(6, d + 26, 40, QStringLiteral("Código"), true),
        Rotulo(50, d + 26, 220, QStringLiteral("Nome ou Razão Social"), true),
        Rotulo(275, d + 26, 100, QStringLiteral("Cpf / Cnpj"), true),
        Rotulo(380, d + 20, 75, QStringLiteral("Total Pago"), true, {}, 9, Qt::AlignHCenter),
        Rotulo(380, d + 32, 75, QString(), true, QStringLiteral("lblTotalAnoBase"), 9,
               Qt::AlignHCenter),
        Rotulo(460, d + 14, 80, QStringLiteral("Parcela Não"), true, {}, 9, Qt::AlignHCenter),
        Rotulo(460, d + 26, 80, QStringLiteral("Dedutível /"), true, {}, 9, Qt::AlignHCenter),
        Rotulo(460, d + 38, 80, QStringLiteral("Reembolso"), true, {}, 9, Qt::AlignHCenter),
    };
    const double inicio = d + 52;
    // Eighteen lines enclose seventeen rows, from 307 to 307 + 17 * 17 = 596. The cells have no
    // labels of their own.
    for (int i = 0; i <= 17; ++i)
        p.Regras.append(Regra(inicio + i * 17));
    // Column lines, four units to the left of the captions at 50, 275, 380 and 460. Their length
    // must match the number of rows times the row height used above.
    for (const double x : {46.0, 271.0, 376.0, 456.0})
        p.Regras.append(QRectF(x, inicio, 1, 17 * 17));
    pg.Paineis.append(p);
    pg.Paineis.append(Rodape(QStringLiteral("RFTituloRodape"), 729));
    return pg;
}

TPaginaLeiaute BensAdquiridos(const QString& exercicio)
{
    TPaginaLeiaute pg;
    pg.Nome = QStringLiteral("BensAdquiridos");
    pg.Paineis.append(Cabecalho(QStringLiteral("BANome"), QStringLiteral("BACpf"),
                                QStringLiteral("BADataEmissao"), exercicio));
    TPainelLeiaute p;
    p.Nome = QStringLiteral("Bens");
    p.Caixa = QRectF(ESQUERDA, 59, LARGURA, 671);
    // The title and the date under "Situação em" are named labels because they contain the year.
    // They stay blank until AtualizaTitulos of model 2 runs.
    p.Rotulos = {
        Rotulo(0, 2, LARGURA, QString(), true, QStringLiteral("lblTitulo1"), 16, Qt::AlignHCenter),
        Rotulo(6, 32, 50, QStringLiteral("Código"), true),
        Rotulo(60, 32, 360, QStringLiteral("Descrição"), true),
        Rotulo(430, 26, 110, QStringLiteral("Situação em"), true, {}, 9, Qt::AlignHCenter),
        Rotulo(430, 38, 110, QString(), true, QStringLiteral("lblSituacaoAnoBase"), 9,
               Qt::AlignHCenter),
    };
    const double inicio = 54;
    // Thirty-three lines make 32 rows of 18.5 units, from 54 to 54 + 592 = 646, inside the panel's
    // height of 671.
    for (int i = 0; i <= 32; ++i)
        p.Regras.append(Regra(inicio + i * 18.5));
    // The line at 56 separates the code from the description and the one at 426 separates the
    // description from the value. They run the full 592 units of the grid.
    for (const double x : {56.0, 426.0})
        p.Regras.append(QRectF(x, inicio, 1, 32 * 18.5));
    pg.Paineis.append(p);
    pg.Paineis.append(Rodape(QStringLiteral("BATituloRodape"), 729));
    return pg;
}

// For 2024 and 2023 this gives "Exercício 2024 - Ano Base 2023". Both models use it, so their
// heading lines have the same form.
QString LinhaExercicio(const QString& exercicio, const QString& base)
{
    return QStringLiteral("Exercício ") + exercicio + QStringLiteral(" - Ano Base ") + base;
}

// Writes to matching labels on every page of the set. The result of DefinirTexto is not used, so a
// name that no page has is passed over without notice.
void Definir(QList<TPaginaLeiaute>& paginas, const QString& nome, const QString& texto)
{
    for (TPaginaLeiaute& p : paginas)
        p.DefinirTexto(nome, texto);
}

// Returns the text of the first match in page order. An empty result can mean either that the
// label is blank or that no page has it.
QString Procurar(const QList<TPaginaLeiaute>& paginas, const QString& nome)
{
    for (const TPaginaLeiaute& p : paginas)
        if (const TRotuloLeiaute* r = p.Rotulo(nome))
            return r->Texto;
    return {};
}

// Returns a copy, so the caller can fill it in without changing the page kept by the form. An
// unknown name gives a default-made page, not an error.
TPaginaLeiaute ProcurarPagina(const QList<TPaginaLeiaute>& paginas, const QString& nome)
{
    for (const TPaginaLeiaute& p : paginas)
        if (p.Nome == nome)
            return p;
    return {};
}

QStringList Nomes(const QList<TPaginaLeiaute>& paginas)
{
    QStringList r;
    for (const TPaginaLeiaute& p : paginas)
        r.append(p.Nome);
    return r;
}

}   // namespace

// ---- model 1 ----

TfrmPlanilhaModelo1::TfrmPlanilhaModelo1()
{
    // The order here is the order NomesPaginas reports. The digits in the exercise labels do not
    // follow it: the first page uses lblExercicioBase3. A new page with a heading needs its label
    // number added to the list in AtualizaTitulos.
    FPaginas = {
        DadosDeclarante(true, QStringLiteral("lblExercicioBase3")),
        Fontes(QStringLiteral("FontesPagadorasTitular"), QStringLiteral("FPT"),
               QStringLiteral("lblExercicioBase1"), QStringLiteral("FONTES PAGADORAS - TITULAR")),
        Fontes(QStringLiteral("FontesPagadorasDependentes"), QStringLiteral("FPD"),
               QStringLiteral("lblExercicioBase4"),
               QStringLiteral("FONTES PAGADORAS - DEPENDENTES")),
        PagamentosDoacoes(QStringLiteral("lblExercicioBase2")),
        RelacaoBens(QStringLiteral("lblExercicioBase6")),
        RelacaoDividas(QStringLiteral("lblExercicioBase7")),
        PaginaCarta(QStringLiteral("Cartas"), 22, 698, QStringLiteral("Carta")),
    };
}

// Fills the exercise line and the two year columns, where b is the older year and a the newer one.
// The labels start blank, so this has to run before pages are taken with Pagina, which returns
// copies.
void TfrmPlanilhaModelo1::AtualizaTitulos(const TExercicio& ano, bool exercicioAnterior)
{
    const QString exercicio = ano.Exercicio();
    const QString base = ano.AnoBase();
    const QString anterior = ano.AnoBaseAnterior(1);
    QString linha, b, a;
    // Either condition moves the headings one year back. With exercise 2024, base year 2023 and
    // previous base 2022, the line reads "Exercício 2023 - Ano Base 2022" and the columns are 2021
    // and 2022; otherwise it is 2024 and 2023, with columns 2022 and 2023.
    if (FVersaoPreparacao || exercicioAnterior) {
        linha = LinhaExercicio(base, anterior);
        b = QString::number(anterior.toInt() - 1);
        a = anterior;
    } else {
        linha = LinhaExercicio(exercicio, base);
        b = anterior;
        a = base;
    }
    // Number 5 is left out because no page of this model has a label with it; the letters page has
    // no heading.
    for (const int i : {1, 2, 3, 4, 6, 7})
        Definir(FPaginas, QStringLiteral("lblExercicioBase%1").arg(i), linha);
    Definir(FPaginas, QStringLiteral("lblAnoBaseB1"), b);
    // The debts page has its own heading names, and they get the same years as those of the assets
    // page.
    Definir(FPaginas, QStringLiteral("lblAnoBaseB2"), b);
    Definir(FPaginas, QStringLiteral("lblAnoBaseA1"), a);
    Definir(FPaginas, QStringLiteral("lblAnoBaseA2"), a);
}

QStringList TfrmPlanilhaModelo1::NomesPaginas() const
{
    return Nomes(FPaginas);
}

TPaginaLeiaute TfrmPlanilhaModelo1::Pagina(const QString& nome) const
{
    return ProcurarPagina(FPaginas, nome);
}

QString TfrmPlanilhaModelo1::Titulo(const QString& nome) const
{
    // Reads the current text from the stored pages, so the year labels come back empty until
    // AtualizaTitulos has run.
    return Procurar(FPaginas, nome);
}

// ---- model 2 ----

TfrmPlanilhaModelo2::TfrmPlanilhaModelo2()
{
    // The two numbered pages after the first are built only for this model, while the first, the
    // assets list and the letter share their builders with model 1. The letter page has no
    // exercise label, so four numbers cover the five pages.
    FPaginas = {
        DadosDeclarante(false, QStringLiteral("lblExercicioBase1")),
        RelacaoFontes(QStringLiteral("lblExercicioBase4")),
        BensAdquiridos(QStringLiteral("lblExercicioBase3")),
        RelacaoBens(QStringLiteral("lblExercicioBase2")),
        PaginaCarta(QStringLiteral("CartaAutorizacao"), 26, 703,
                    QStringLiteral("TextoCartaAutorizacao")),
    };
}

void TfrmPlanilhaModelo2::AtualizaTitulos(const TExercicio& ano, bool exercicioAnterior)
{
    const QString base = ano.AnoBase();
    const QString anterior = ano.AnoBaseAnterior(1);
    QString linha, b, a, anoTitulo;
    // When FVersaoPreparacao is set, exercicioAnterior is not consulted, and the headings, columns
    // and titles move one year back together. With base year 2023 and previous base 2022, the
    // columns are 2021 and 2022 and the titles say 2022.
    if (FVersaoPreparacao) {
        linha = LinhaExercicio(base, anterior);
        b = QString::number(anterior.toInt() - 1);
        a = anterior;
        anoTitulo = anterior;
    } else {
        // Outside the preparation version the line comes from the members FExercicio and FAnoBase,
        // not from ano, so they have to be set before this call.
        linha = LinhaExercicio(FExercicio, FAnoBase);
        // Only the two columns depend on exercicioAnterior in this branch. With base year 2023 and
        // previous base 2022 they are 2021 and 2022 when it is true, and 2022 and 2023 when it is
        // false.
        b = exercicioAnterior ? QString::number(anterior.toInt() - 1) : anterior;
        a = exercicioAnterior ? anterior : base;
        // Follows the member used in the heading line, so the titles and that line name the same
        // base year.
        anoTitulo = FAnoBase;
    }
    for (int i = 1; i <= 4; ++i)
        Definir(FPaginas, QStringLiteral("lblExercicioBase%1").arg(i), linha);
    Definir(FPaginas, QStringLiteral("lblAnoBaseB1"), b);
    Definir(FPaginas, QStringLiteral("lblAnoBaseA1"), a);
    // With 2023 the title ends in "Ano Base 2023", the balance caption below reads "31/12/2023
    // (R$)" and the deductions column reads "em 2023".
    Definir(FPaginas, QStringLiteral("lblTitulo1"),
            QStringLiteral("Declaração de Bens Adquiridos no Ano Base ") + anoTitulo);
    Definir(FPaginas, QStringLiteral("lblSituacaoAnoBase"),
            QStringLiteral("31/12/") + anoTitulo + QStringLiteral(" (R$)"));
    Definir(FPaginas, QStringLiteral("lblTotalAnoBase"), QStringLiteral("em ") + anoTitulo);
}

QStringList TfrmPlanilhaModelo2::NomesPaginas() const
{
    return Nomes(FPaginas);
}

TPaginaLeiaute TfrmPlanilhaModelo2::Pagina(const QString& nome) const
{
    // The caller gets its own copy with the texts as they are at this moment; a later
    // AtualizaTitulos does not reach it.
    return ProcurarPagina(FPaginas, nome);
}

QString TfrmPlanilhaModelo2::Titulo(const QString& nome) const
{
    return Procurar(FPaginas, nome);
}
