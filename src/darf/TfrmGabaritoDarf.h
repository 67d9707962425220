#pragma once
// The DARF PDF page: a 600 x 800 point page with two copies of the federal revenue collection
// form (upper and lower, a cut line between them) and the office's footer. Its pages are filled
// from one quota each and written as PDF documents; no widgets are involved.

#include "RodapeDarf.h"

#include <platform/Resultado.h>

#include <QByteArray>
#include <QList>
#include <QString>

class QPainter;
class TDarf;
struct TQuotaDarf;

// The values of one page, as printed (both copies show the same).
struct TPaginaDarf
{
    QString DataApuracao;   // box 02
    QString Cpf;            // box 03
    QString Codigo;         // box 04
    QString Referencia;     // box 05 (left empty)
    QString Vencimento;     // box 06
    QString Principal;      // box 07
    QString Multa;          // box 08 (left empty)
    QString Juros;          // box 09
    QString Total;          // box 10
    QString Nome;           // box 01
    QString Telefone;       // box 01
    QString Observacao;     // "1a quota do IRPF/2025"
    QString Observacao1;    // left empty
    TRodapeDarf Rodape;
};

class TfrmGabaritoDarf
{
public:
    static constexpr double LARGURA = 600;
    static constexpr double ALTURA = 800;
    static constexpr double MARGEM = 32;

    // The page of quota k: period "31/12/" + the base year, the parameters' revenue code, the
    // quota's due date and principal; the interest when `imprimeJuros` (also 0,00), the total
    // when `imprimeTotal`; money as "%8.2n".
    static TPaginaDarf Preencher(const QString& nome, const QString& telefone, const QString& cpf,
                                 const TQuotaDarf& quota, const TDarf& darf, bool imprimeJuros,
                                 bool imprimeTotal, const TRodapeDarf& rodape);
    // Draws the page in points from its top-left corner.
    static void Desenhar(QPainter& pintor, const TPaginaDarf& pagina);
    // The PDF of the pages, one after another.
    static Resultado<QByteArray> Documento(const QList<TPaginaDarf>& paginas);
    // Writes the PDF of the pages at `arquivo` through a temporary file renamed over it; any old
    // file stays when that fails.
    static ResultadoSimples Gravar(const QString& arquivo, const QList<TPaginaDarf>& paginas);
};
