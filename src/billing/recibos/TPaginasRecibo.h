#pragma once
// The PDF of fee receipts: one-copy pages (one receipt with its payment block) and two-copy
// pages (copy A above the cut line, copy B below), drawn on the reports' page frame and written
// in one step when the document is complete.

#include <platform/Resultado.h>

#include <QBuffer>
#include <QString>

#include <memory>

class QPainter;
class TMolduraRelatorio;
class TReciboHonorario;
struct TPedidoRelatorio;

class TPaginasRecibo
{
public:
    // The receipt's page, in its own units.
    static constexpr double LARGURA = 609;
    static constexpr double ALTURA = 900;
    static constexpr double MARGEM = 32;

    TPaginasRecibo();
    ~TPaginasRecibo();
    TPaginasRecibo(const TPaginasRecibo&) = delete;
    TPaginasRecibo& operator=(const TPaginasRecibo&) = delete;

    // A page with one receipt and its payment block.
    ResultadoSimples UmaVia(const TReciboHonorario& recibo);
    // A page with `a` in the upper copy and `b` (when given) in the lower one.
    ResultadoSimples DuasVias(const TReciboHonorario& a, const TReciboHonorario* b);
    int Paginas() const { return FPaginas; }
    // Ends the document and writes it to `arquivo` atomically; on failure an older file stays.
    ResultadoSimples Gravar(const QString& arquivo);

    // Drawing on a painter whose units are points from the top-left corner of an A4 page.
    static void DesenharUmaVia(QPainter& p, const TReciboHonorario& recibo);
    static void DesenharDuasVias(QPainter& p, const TReciboHonorario& a,
                                 const TReciboHonorario* b);

private:
    ResultadoSimples NovaPagina();

    // The buffer outlives the frame whose writer ends the document on it.
    QBuffer FBuffer;
    std::unique_ptr<TPedidoRelatorio> FPedido;
    std::unique_ptr<TMolduraRelatorio> FMoldura;
    int FPaginas = 0;
    bool FConcluido = false;
};
