#pragma once
// The page of the office's other receipts and payments that follows the analysis report: two
// lists of up to 51 lines each with the totals of all entries.

#include <analysis/TOutros.h>

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

class TfrmRelOutrosRendimentosPagtos
{
public:
    static constexpr int LINHAS = 51;

    QString txtTipoRelatorio = QStringLiteral("Declaração Completa");
    QString txtNome;
    QString txtCPF;
    QString txtDataEmissao;
    QString txtExercicio;
    // Lines 1 to 51 of each list (index 0 is line 1); an empty text is a blank line.
    QStringList lblRendDesc, lblRendVl, lblPagtoDesc, lblPagtoVl;
    QString txtTotalRend;
    QString txtTotalPagto;
    QString txtPersonalizado;
    QString txtEmpresaLicenciada;

    TfrmRelOutrosRendimentosPagtos();

    // Fills the page from the entries (in table order): "S" titles it for the simplified
    // declaration. True when there is at least one entry to print.
    bool CarregaOutrosRendimentosPagtos(const QString& tipo, const QList<TLinhaOutros>& outros,
                                        const QString& nome, const QString& cpf,
                                        const QString& exercicio, const QString& anoBase,
                                        const QString& rodape, const QString& nomeEscritorio);

    // Draws the filled page (page `OutrosRendimentosPgtos`) on a 72 dpi A4 painter.
    void Desenhar(QPainter& pintor) const;

private:
    void Limpar();
};
