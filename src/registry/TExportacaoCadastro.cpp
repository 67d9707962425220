/*
 * Copies cells from the screen's grid into a new model and, for the detailed export, completes
 * each row with figures fetched by CPF. CarregaGrid sets the headings first and then takes one of
 * three routes: the CSV copies marked rows as they stand and returns early, the short spreadsheet
 * fills in only CPF and name, and the detailed one joins grid cells, the figures from the data
 * source and the balance worked out by Saldo. The grid is only read, and the caller owns the
 * returned model.
 */
#include "TExportacaoCadastro.h"

#include <common/Valor.h>

#include <data/TExercicio.h>

#include <QAbstractItemModel>
#include <QStandardItemModel>

namespace {

// Zero-based column numbers of the source grid, not of the exported model.
constexpr int kColunaMarca = 1;
constexpr int kColunaCpf = 3;

QStringList TitulosExportacao()
{
    static const char* const nomes[] = {
        "CPF",        "Contribuinte",    "E-mail",     "Grupo",      "Nascimento",
        "Telefone",   "Celular",         "Tributação", "Tipo",       "Status",
        "No. Recibo", "Situação RFB",    "Situação",   "Saldo",      "Média",
        "TP",         "Valor",           "Quotas",     "Banco",      "Agencia",
        "CC",         "Emissão",         "VL",         "Vencimento", "Pagto",
        "Observação", "Tabela de Preços"};
    QStringList t;
    for (const char* n : nomes)
        t << QString::fromUtf8(n);
    return t;
}

QString Celula(const QAbstractItemModel& g, int linha, int coluna)
{
    return g.index(linha, coluna).data().toString();
}

// Only a full check counts: a partly checked box, or a cell without check state, is unmarked.
bool Marcada(const QAbstractItemModel& g, int linha)
{
    return g.index(linha, kColunaMarca).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A money text in Brazilian notation ("1.432,32"); 0 when it does not convert.
Valor ComoValor(const QString& texto)
{
    return Valor::DeTextoBR(texto.trimmed()).value_or(Valor());
}

// Gives a row with an item in each column, so that callers can index any of them. The items belong
// to the caller until appendRow hands them to the model.
QList<QStandardItem*> LinhaVazia(int colunas)
{
    QList<QStandardItem*> l;
    for (int c = 0; c < colunas; ++c)
        l << new QStandardItem;
    return l;
}

}   // namespace

std::pair<QString, QString> TExportacaoCadastro::Saldo(const QString& restituir,
                                                       const QString& pagar, bool anoBase)
{
    // In the year base only the exact text "0,00" is zero. "150,00" against "0,00" gives Restituir
    // with "150,00", while "0" or empty text would count as an amount.
    const QString zero = QStringLiteral("0,00");
    if (anoBase) {
        if (restituir != zero && pagar == zero)
            return {QStringLiteral("Restituir"), restituir};
        if (restituir == zero && pagar != zero)
            return {QStringLiteral("Pagar"), pagar};
    } else {
        // Here the texts are converted first, so "1.432,32" against an empty text gives Restituir.
        // The text returned is the original one, not a reformatted amount.
        const Valor r = ComoValor(restituir);
        const Valor p = ComoValor(pagar);
        if (r > Valor() && p.EhZero())
            return {QStringLiteral("Restituir"), restituir};
        if (r.EhZero() && p > Valor())
            return {QStringLiteral("Pagar"), pagar};
    }
    return {QStringLiteral("Não gerado"), QStringLiteral("-")};
}

TExportacaoCadastro::FonteDados TExportacaoCadastro::DadosDoExercicio(const TExercicio& ex)
{
    // The exercise is captured by value, so the function can be kept after the caller's `ex` is
    // gone. Each call fills a fresh result, and nothing carries over from one CPF to the next.
    return [ex](const QString& cpf) {
        TVariosRetornos r;
        TResumosDashboard::DadosContribuinte(ex, cpf, true, r);
        return r;
    };
}

std::unique_ptr<QStandardItemModel>
TExportacaoCadastro::CarregaGrid(const QAbstractItemModel& grade, bool anoBase, int tipo,
                                 const FonteDados& dados)
{
    // The detailed rows write up to index 31, so 32 is the least they can have.
    const int colunas = tipo == 3 ? 5 : 32;
    auto saida = std::make_unique<QStandardItemModel>(0, colunas);
    // Columns without a heading have an empty one (not the model's numbering).
    for (int c = 0; c < colunas; ++c)
        saida->setHeaderData(c, Qt::Horizontal, QString());
    if (tipo == 3) {
        const QStringList t = {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                               QStringLiteral("Apelido"), QStringLiteral("Telefone"),
                               QStringLiteral("Celular")};
        for (int c = 0; c < t.size(); ++c)
            saida->setHeaderData(c, Qt::Horizontal, t.at(c));
    } else if (!(tipo == 2 && anoBase)) {
        const QStringList t = TitulosExportacao();
        for (int c = 0; c < t.size(); ++c)
            saida->setHeaderData(c + 3, Qt::Horizontal, t.at(c));
    }
    const FonteDados& fonte = dados;
    const int linhas = grade.rowCount();
    if (tipo == 2) {
        if (anoBase) {
            // The grid's own heading row goes first, as a row.
            QList<QStandardItem*> l = LinhaVazia(colunas);
            // Takes grid columns 0 to 28; the remaining three, 29 to 31, stay empty here and in
            // the rows below.
            for (int c = 0; c <= 28; ++c)
                l[c]->setText(grade.headerData(c, Qt::Horizontal).toString());
            saida->appendRow(l);
        }
        for (int r = 0; r < linhas; ++r) {
            if (!Marcada(grade, r))
                continue;
            QList<QStandardItem*> l = LinhaVazia(colunas);
            for (int c = 0; c <= 28; ++c)
                l[c]->setText(Celula(grade, r, c));
            saida->appendRow(l);
        }
        return saida;
    }
    for (int r = 0; r < linhas; ++r) {
        const QString cpf = Celula(grade, r, kColunaCpf);
        if (anoBase && (!Marcada(grade, r) || cpf.trimmed().isEmpty()))
            continue;
        if (tipo == 3 && !anoBase)
            continue;
        QList<QStandardItem*> l = LinhaVazia(colunas);
        // Each exported row gets its own box, unchecked whatever the mark in the grid.
        l[0]->setCheckable(true);
        l[0]->setCheckState(Qt::Unchecked);
        if (tipo == 3) {
            l[1]->setText(cpf);
            l[2]->setText(Celula(grade, r, 4));
            saida->appendRow(l);
            continue;
        }
        // The grid is read two columns ahead: output 1 takes the CPF from grid column 3, and
        // output 12 takes grid column 14.
        for (int c = 1; c <= 12; ++c)
            l[c]->setText(Celula(grade, r, c + 2));
        // Called once for each detailed row, so `dados` must hold a function: calling an empty
        // std::function throws. The other two types do not reach this line.
        const TVariosRetornos d = fonte(cpf);
        l[13]->setText(d.Situacao);
        l[14]->setText(d.SaldoCaixa);
        l[15]->setText(d.Media);
        const auto [tipoSaldo, valor] = Saldo(d.ImpostoRestituir, d.SaldoImpostoPagar, anoBase);
        l[16]->setText(tipoSaldo);
        l[17]->setText(valor);
        l[18]->setText(d.NumQuotas);
        l[19]->setText(d.Banco);
        auto comDigito = [anoBase](const QString& numero, const QString& digito) {
            return anoBase && digito == QStringLiteral("-") ? numero : numero + digito;
        };
        l[20]->setText(comDigito(d.Agencia, d.DvAgencia));
        l[21]->setText(comDigito(d.ContaCredito, d.DvContaCredito));
        l[22]->setText(d.HonEmissao);
        l[23]->setText(d.HonValor);
        l[24]->setText(d.HonVencimento);
        l[25]->setText(d.HonDataPagamento);
        if (!anoBase) {
            l[26]->setText(Celula(grade, r, 17));
            l[31]->setText(Celula(grade, r, 31));
        }
        saida->appendRow(l);
    }
    return saida;
}
