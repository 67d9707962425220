// The payment block of a one-copy receipt.
#include "TPagamentoRecibo.h"

#include "TQrCodePix.h"

#include <billing/pagamentos/TTiposPagtoDAO.h>
#include <common/Log.h>
#include <common/PayloadPix.h>
#include <common/RotinasTexto.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Turns the ticked payment types into the lines, QR code and vertical offsets of a receipt's
// payment area. Montar takes the nickname out of each ticked item, looks it up through the reader
// it is given, and fills a PIX block, a transfer block or the collected list of other ways. The
// offsets are settled only after the loop, once it is known which blocks exist. The two lookup
// functions read the database and answer with nothing after logging a failure, so a receipt can
// still be composed without that item. A PIX code that cannot be made becomes a warning rather
// than an error.
const QString ORIGEM = QStringLiteral("TPagamentoRecibo");
// Limits on the text put into the PIX code. The name and the city are cut to fit, but a key that
// is too long is refused, since a shortened key would be a different key.
constexpr int MAX_CHAVE = 77;
constexpr int MAX_NOME = 24;
constexpr int MAX_CIDADE = 15;

// Strips only the marks used in documents and phone numbers: "123.456.789-09" becomes
// "12345678909". Montar does not apply it to the other key types, where dots and hyphens can be
// part of the key.
QString SemPontuacao(const QString& s)
{
    QString r = s;
    r.remove(u'.').remove(u'-').remove(u'/');
    return r;
}

// Accepts only the ASCII digits 0 to 9, unlike QChar::isDigit, which also takes digits of other
// scripts.
QString Digitos(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            r += c;
    }
    return r;
}

// A phone key as the PIX directory keeps it: "+55" and the area code with the number, 10 or 11
// digits once every other character is gone; nothing for any other phone.
std::optional<QString> ChaveCelular(const QString& codigoPais, const QString& numero)
{
    // An empty country code counts as Brazil. "55" and "+55" both pass because only the digits are
    // compared.
    const QString pais = Digitos(codigoPais);
    const QString digitos = Digitos(numero);
    if ((!pais.isEmpty() && pais != QStringLiteral("55"))
        || (digitos.size() != 10 && digitos.size() != 11))
        return std::nullopt;
    // The number "(11) 98765-4321" has 11 digits and gives "+5511987654321".
    return QStringLiteral("+55") + digitos;
}

// Range 0x20 to 0x7E, so control characters and accented letters fail. An empty text passes, which
// is why Montar tests the recipient's name for emptiness separately.
bool AsciiImprimivel(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

}   // namespace

// Reads the whole list of payment types on each call and takes the first match, so with two equal
// nicknames the later row is never reached. Both sides are trimmed and upper-cased before
// comparing. A bank code that is not a number is looked up as 0.
std::optional<TTipoPagtoRecibo> LerTipoPagtoPorApelido(const TExercicio& exercicio,
                                                       const QString& apelido)
{
    TTiposPagtoDAO dao(exercicio);
    const Resultado<std::vector<TTiposPagto>> tipos = dao.GetDadosTipoPagtos();
    if (!tipos) {
        RegistrarLog(ORIGEM, QStringLiteral("LerTipoPagtoPorApelido"), tipos.Erro());
        return std::nullopt;
    }
    const QString procurado = apelido.trimmed().toUpper();
    for (const TTiposPagto& t : tipos.Valor()) {
        if (t.FApelido.trimmed().toUpper() == procurado)
            return TTipoPagtoRecibo{t, DescricaoBanco(exercicio, t.FBanco.trimmed().toInt())};
    }
    return std::nullopt;
}

// A failed connection, a failed query and an unknown id all give an empty name; only the first two
// are logged.
QString DescricaoBanco(const TExercicio& exercicio, int id)
{
    auto banco = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco) {
        RegistrarLog(ORIGEM, QStringLiteral("DescricaoBanco"), banco.Erro());
        return {};
    }
    QSqlQuery q(banco.Valor());
    q.prepare(QStringLiteral("SELECT Nome FROM Bancos WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
        RegistrarLog(ORIGEM, QStringLiteral("DescricaoBanco"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

QStringList TPagamentoRecibo::QuebrarObservacao(const QString& lista, const QString& observacao)
{
    if (observacao.isEmpty())
        return {lista + u'.'};
    // The first line shares its width with the list and the 14 characters of " ( Observação:".
    // With "Boleto,Outros" (13 characters) 85 are left, so a note of 200 characters is split into
    // 85, 112 and 3.
    static constexpr int LARGURAS[] = {112, 112, 112, 100};
    QStringList linhas;
    QString resto = observacao;
    QString linha = lista + QStringLiteral(" ( Observação:");
    for (int i = 0; i < 4; ++i) {
        // Held at zero because a long list can already fill the line; a negative length would make
        // QString::left return the whole note.
        const qsizetype cabe = std::max<qsizetype>(0, LARGURAS[i] - linha.size());
        linha += resto.left(cabe);
        resto = resto.mid(cabe);
        linhas << linha;
        linha.clear();
        if (resto.isEmpty())
            break;
    }
    // Added after the wrapping, so the closing mark is not counted in the widths. Text beyond the
    // fourth line is not kept.
    linhas.last() += QStringLiteral(" )");
    return linhas;
}

// Starts from a fresh object, so nothing of an earlier receipt survives a second call. Only the
// first PIX and the first transfer found are used, as each has a single block; the other kinds
// gather in one list that is numbered last.
void TPagamentoRecibo::Montar(const QStringList& itens, const Valor& liquido,
                              const QString& municipioEscritorio, const QString& nome,
                              const Leitor& ler)
{
    *this = TPagamentoRecibo();
    // Counts the numbered blocks, not the items: boleto, cards and cash do not raise it, since
    // they share one block after the loop.
    int numero = 0;
    QStringList outras;
    QString observacao;
    for (const QString& item : itens) {
        if (numero == 0)
            Cabecalho = QStringLiteral("Informações para Pagamento: ");
        // For "(Pix) NUBANK" the bracket is at index 4 and the rest gives "NUBANK". Without a
        // bracket indexOf returns -1, so the whole item is taken as the nickname.
        const qsizetype fecha = item.indexOf(u')');
        const QString apelido = item.mid(fecha + 1).trimmed().toUpper();
        const std::optional<TTipoPagtoRecibo> lido = ler(apelido);
        if (!lido)
            continue;
        const TTiposPagto* t = &lido->Dados;
        const QString linhaTipo = QStringLiteral("Tipo de pagamento: ") + item;
        const QString banco = lido->NomeBanco;
        switch (t->FTipo) {
        case TTiposPagto::Pix: {
            if (TemPix)
                break;
            QString chave = t->FChavePix;
            bool celularInvalido = false;
            if (t->FTipoChave == TTiposPagto::Celular) {
                const std::optional<QString> celular = ChaveCelular(t->FCodigoPais, t->FChavePix);
                celularInvalido = !celular;
                // An invalid phone is still printed on the receipt, with its country code and
                // without punctuation; celularInvalido only keeps it out of the QR code.
                chave = celular ? *celular : t->FCodigoPais.trimmed() + SemPontuacao(t->FChavePix);
            } else if (t->FTipoChave == TTiposPagto::CpfCnpj) {
                chave = SemPontuacao(t->FChavePix);
            }
            QString cidade = t->FMunicipio.trimmed();
            if (cidade.isEmpty())
                cidade = municipioEscritorio.trimmed();
            if (cidade.isEmpty())
                cidade = QStringLiteral("São Paulo");
            // Accents go before the cut, so the limit applies to the final text: "São José do Rio
            // Preto" becomes "Sao Jose do Rio", exactly 15 characters.
            cidade = RemoverAcentuacao(cidade).left(MAX_CIDADE);
            const QString recebedor = RemoverAcentuacao(t->FNomeResp).left(MAX_NOME);

            QStringList demais;
            if (!banco.isEmpty() && banco != QStringLiteral("Selecionar"))
                demais << QStringLiteral("Banco: ") + banco + QStringLiteral("   ");
            demais << QStringLiteral("CNPJ/CPF: ") + t->FDoctoResp;
            demais << QStringLiteral("Razão Social/Nome: ") + t->FNomeResp;
            // Without a bank there are only two lines here; the blank one keeps LinhasPix at five
            // entries, so each entry has a fixed meaning by position.
            while (demais.size() < 3)
                demais << QString();
            TemPix = true;
            ++numero;
            LinhasPix = QStringList{QString::number(numero) + u'.' + linhaTipo,
                                    QStringLiteral("Chave Pix: ") + chave}
                        + demais;

            // The code only when a bank's reader can take it.
            QString causa;
            // The first cause that applies is the one reported. These checks stop only the code:
            // the printed PIX lines are already in place above.
            if (!(liquido > Valor()))
                causa = QStringLiteral("o valor líquido do recibo não é maior que zero.");
            else if (chave.trimmed().isEmpty())
                causa = QStringLiteral("a chave PIX está vazia.");
            else if (celularInvalido)
                causa = QStringLiteral("a chave PIX de celular deve ter o DDD e o número, 10 ou "
                                       "11 dígitos, de um telefone do Brasil (+55).");
            else if (chave.size() > MAX_CHAVE)
                causa = QStringLiteral("a chave PIX tem mais de %1 caracteres.").arg(MAX_CHAVE);
            else if (recebedor.trimmed().isEmpty() || !AsciiImprimivel(recebedor))
                causa = QStringLiteral("o nome do recebedor deve ter letras, números e sinais "
                                       "simples.");
            else if (!AsciiImprimivel(cidade))
                causa = QStringLiteral("a cidade deve ter letras, números e sinais simples.");
            if (causa.isEmpty()) {
                const Resultado<QString> p =
                    PayLoad(chave, recebedor, cidade, QStringLiteral("HONORARIOSIRPF"),
                            liquido.EmTextoPonto(2, Arredonda::MeioParaCima));
                if (!p) {
                    causa = p.Erro();
                } else {
                    const Resultado<QImage> qr = TQrCodePix::Gerar(p.Valor().trimmed());
                    if (!qr) {
                        causa = qr.Erro();
                    } else {
                        // Payload, image and caption are set together and only after both steps
                        // succeed, so the caption never points to a missing code.
                        Payload = p.Valor().trimmed();
                        QrCode = qr.Valor();
                        InfoPix = QStringLiteral("Pague via PIX por meio do QR Code ao lado");
                    }
                }
            }
            if (!causa.isEmpty()) {
                const QString aviso = QStringLiteral("O QR Code PIX não foi impresso no recibo "
                                                     "de %1: %2")
                                          .arg(nome, causa);
                RegistrarLog(ORIGEM, QStringLiteral("Montar"), aviso);
                Avisos << aviso;
            }
            break;
        }
        case TTiposPagto::Boleto: outras << QStringLiteral("Boleto"); break;
        case TTiposPagto::CartaoDebito: outras << QStringLiteral("Cartão de Débito"); break;
        case TTiposPagto::CartaoCredito: outras << QStringLiteral("Cartão de Crédito"); break;
        case TTiposPagto::Dinheiro: outras << QStringLiteral("Dinheiro"); break;
        case TTiposPagto::Transferencia: {
            if (TemTransferencia)
                break;
            QString conta = QStringLiteral("Banco: ") + banco;
            // Any other account type adds no label, and empty branch and operation fields are left
            // out too, so the line shows just what is registered.
            if (t->FTipoConta == 1)
                conta += QStringLiteral(" C.Corrente ");
            else if (t->FTipoConta == 2)
                conta += QStringLiteral(" C.Poupança ");
            if (!t->FAgencia.isEmpty())
                conta += QStringLiteral("Agência: ") + t->FAgencia;
            if (!t->FOperacao.isEmpty())
                conta += QStringLiteral(" Operação") + t->FOperacao;
            conta += QStringLiteral(" Conta: ") + t->FConta + QStringLiteral(" Dv: ") + t->FDvCC;
            TemTransferencia = true;
            ++numero;
            LinhasTransferencia = {QString::number(numero) + u'.' + linhaTipo, conta,
                                   QStringLiteral("CNPJ/CPF: ") + t->FDoctoResp
                                       + QStringLiteral("  Razão Social/Nome: ") + t->FNomeResp};
            break;
        }
        // A later item of this kind replaces the note of an earlier one. The "Outros" label is
        // added after the loop, and only when the note has text.
        case TTiposPagto::Outros: observacao = t->FObservacao; break;
        default: break;
        }
    }
    // With no PIX block above it, the transfer moves to the top of the area. This must come before
    // the offsets below, which test for that zero.
    if (!TemPix && TemTransferencia)
        TopoTransferencia = 0;
    if (!outras.isEmpty() || !observacao.isEmpty()) {
        if (!observacao.isEmpty())
            outras << QStringLiteral("Outros");
        TemOutros = true;
        ++numero;
        // The block goes right under whatever is printed: 0 when alone, 100 below a transfer that
        // moved to the top, 198 below PIX alone. With both blocks present no branch applies and
        // the default 296 stays.
        if (!TemPix && !TemTransferencia)
            TopoOutros = 0;
        else if (TemTransferencia && TopoTransferencia == 0)
            TopoOutros = 100;
        else if (TemPix && !TemTransferencia)
            TopoOutros = TOPO_TRANSFERENCIA;
        TituloOutros = QString::number(numero)
                       + QStringLiteral(".Outras formas de Pagamento:(Entre em contato conosco).");
        LinhasOutros = QuebrarObservacao(outras.join(u','), observacao);
    }
}
