#pragma once
// The payment block of a one-copy receipt: the PIX block with its QR code, the bank transfer
// block and the block of the other ways of paying, numbered in the order they are printed, read
// from the office's payment types.

#include <billing/pagamentos/TTiposPagto.h>
#include <common/Valor.h>

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TExercicio;

// One payment type as the receipt reads it, with the name of its bank.
struct TTipoPagtoRecibo
{
    TTiposPagto Dados;
    QString NomeBanco;
};

// The payment type whose trimmed, upper-cased nickname is `apelido`; none when there is no such
// row or the read failed (logged).
// Both read the exercise's administration database.
std::optional<TTipoPagtoRecibo> LerTipoPagtoPorApelido(const TExercicio& exercicio,
                                                       const QString& apelido);
// The name of the bank of row `id` of the bank list; empty when none.
QString DescricaoBanco(const TExercicio& exercicio, int id);

class TPagamentoRecibo
{
public:
    // Offsets of the blocks from the top of the payment area (page units).
    static constexpr int TOPO_TRANSFERENCIA = 198;
    static constexpr int TOPO_OUTROS = 296;
    static constexpr int LINHA_SEPARADORA = 97;   // underscores

    QString Cabecalho;   // "Informações para Pagamento: " or empty
    // PIX: tipopgLinha2 (numbered type line), 3 (key, bold), 4, 5 and 0.
    bool TemPix = false;
    QStringList LinhasPix;
    QString InfoPix;   // "Pague via PIX por meio do QR Code ao lado" with a code
    QImage QrCode;     // null: no code
    QString Payload;
    // Bank transfer: tipopgLinha6, 7, 8.
    bool TemTransferencia = false;
    QStringList LinhasTransferencia;
    int TopoTransferencia = TOPO_TRANSFERENCIA;
    // Other ways: heading and lines 26 to 29.
    bool TemOutros = false;
    QString TituloOutros;
    QStringList LinhasOutros;
    int TopoOutros = TOPO_OUTROS;
    // What could not be printed (a PIX code that cannot be made).
    QStringList Avisos;

    bool Vazio() const { return Cabecalho.isEmpty(); }

    // Builds the block for the ticked combo items ("(Pix) NUBANK"), in the order given, for a
    // receipt of net total `liquido`; `municipioEscritorio` is the office's city and `nome` the
    // taxpayer's name (for the warnings). `ler` finds a payment type by nickname.
    using Leitor = std::function<std::optional<TTipoPagtoRecibo>(const QString&)>;
    void Montar(const QStringList& itens, const Valor& liquido, const QString& municipioEscritorio,
                const QString& nome, const Leitor& ler);

    // Lines 26 to 29 of the other ways: the list (with " ( Observação:" when there is a note)
    // and the note wrapped at 112, 112, 112 and 100 characters in all, closed by " )".
    static QStringList QuebrarObservacao(const QString& lista, const QString& observacao);
};
