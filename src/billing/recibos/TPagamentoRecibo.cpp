// The payment block of a one-copy receipt.
#include "TPagamentoRecibo.h"

#include "TQrCodePix.h"

#include <common/Log.h>
#include <common/PayloadPix.h>
#include <common/RotinasTexto.h>
#include <data/Tdm.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString ORIGEM = QStringLiteral("TPagamentoRecibo");
constexpr int MAX_CHAVE = 77;
constexpr int MAX_NOME = 24;
constexpr int MAX_CIDADE = 15;

QString SemPontuacao(const QString& s)
{
    QString r = s;
    r.remove(u'.').remove(u'-').remove(u'/');
    return r;
}

bool AsciiImprimivel(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

}   // namespace

std::optional<TTipoPagtoRecibo> LerTipoPagtoPorApelido(const QString& apelido)
{
    auto banco = dm().Abrir(EConexao::fdcFiscorCfg);
    if (!banco) {
        RegistrarLog(ORIGEM, QStringLiteral("LerTipoPagtoPorApelido"), banco.Erro());
        return std::nullopt;
    }
    QSqlQuery q(banco.Valor());
    if (!q.exec(QStringLiteral(
            "SELECT Codigo, Apelido, DoctoResp, NomeResp, ChavePix, Observacao, Conta, Agencia, "
            "Banco, Tipo, TipoChave, Operacao, TipoConta, DigitoCC, Municipio, CodigoPais "
            "FROM TiposPagto ORDER BY Codigo"))) {
        RegistrarLog(ORIGEM, QStringLiteral("LerTipoPagtoPorApelido"),
                     Tdm::MensagemErro(q.lastError(), banco.Valor()));
        return std::nullopt;
    }
    const QString procurado = apelido.trimmed().toUpper();
    while (q.next()) {
        if (q.value(1).toString().trimmed().toUpper() != procurado)
            continue;
        TTipoPagtoRecibo t;
        t.Codigo = q.value(0).toInt();
        t.Apelido = q.value(1).toString();
        t.DoctoResp = q.value(2).toString();
        t.NomeResp = q.value(3).toString();
        t.ChavePix = q.value(4).toString();
        t.Observacao = q.value(5).toString();
        t.Conta = q.value(6).toString();
        t.Agencia = q.value(7).toString();
        t.Banco = q.value(8).toString();
        t.Tipo = q.value(9).toInt();
        t.TipoChave = q.value(10).toInt();
        t.Operacao = q.value(11).toString();
        t.TipoConta = q.value(12).toInt();
        t.DigitoCC = q.value(13).toString();
        t.Municipio = q.value(14).toString();
        t.CodigoPais = q.value(15).toString();
        t.NomeBanco = DescricaoBanco(t.Banco.trimmed().toInt());
        return t;
    }
    return std::nullopt;
}

QString DescricaoBanco(int id)
{
    auto banco = dm().Abrir(EConexao::fdcFiscorCfg);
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
    static constexpr int LARGURAS[] = {112, 112, 112, 100};
    QStringList linhas;
    QString resto = observacao;
    QString linha = lista + QStringLiteral(" ( Observação:");
    for (int i = 0; i < 4; ++i) {
        const qsizetype cabe = std::max<qsizetype>(0, LARGURAS[i] - linha.size());
        linha += resto.left(cabe);
        resto = resto.mid(cabe);
        linhas << linha;
        linha.clear();
        if (resto.isEmpty())
            break;
    }
    linhas.last() += QStringLiteral(" )");
    return linhas;
}

void TPagamentoRecibo::Montar(const QStringList& itens, const Valor& liquido,
                              const QString& municipioEscritorio, const QString& nome,
                              Leitor ler)
{
    *this = TPagamentoRecibo();
    int numero = 0;
    QStringList outras;
    QString observacao;
    for (const QString& item : itens) {
        if (numero == 0)
            Cabecalho = QStringLiteral("Informações para Pagamento: ");
        const qsizetype fecha = item.indexOf(u')');
        const QString apelido = item.mid(fecha + 1).trimmed().toUpper();
        const std::optional<TTipoPagtoRecibo> t = ler(apelido);
        if (!t)
            continue;
        const QString linhaTipo = QStringLiteral("Tipo de pagamento: ") + item;
        const QString banco = t->NomeBanco;
        switch (t->Tipo) {
        case 1: {
            if (TemPix)
                break;
            QString chave = t->ChavePix;
            if (t->TipoChave == 2)
                chave = t->CodigoPais.trimmed() + SemPontuacao(t->ChavePix);
            else if (t->TipoChave == 3)
                chave = SemPontuacao(t->ChavePix);
            QString cidade = t->Municipio.trimmed();
            if (cidade.isEmpty())
                cidade = municipioEscritorio.trimmed();
            if (cidade.isEmpty())
                cidade = QStringLiteral("São Paulo");
            cidade = RemoverAcentuacao(cidade).left(MAX_CIDADE);
            const QString recebedor = RemoverAcentuacao(t->NomeResp).left(MAX_NOME);

            QStringList demais;
            if (!banco.isEmpty() && banco != QStringLiteral("Selecionar"))
                demais << QStringLiteral("Banco: ") + banco + QStringLiteral("   ");
            demais << QStringLiteral("CNPJ/CPF: ") + t->DoctoResp;
            demais << QStringLiteral("Razão Social/Nome: ") + t->NomeResp;
            while (demais.size() < 3)
                demais << QString();
            TemPix = true;
            ++numero;
            LinhasPix = QStringList{QString::number(numero) + u'.' + linhaTipo,
                                    QStringLiteral("Chave Pix: ") + chave}
                        + demais;

            // The code only when a bank's reader can take it.
            QString causa;
            if (!(liquido > Valor()))
                causa = QStringLiteral("o valor líquido do recibo não é maior que zero.");
            else if (chave.trimmed().isEmpty())
                causa = QStringLiteral("a chave PIX está vazia.");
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
                        Payload = p.Valor().trimmed();
                        QrCode = qr.Valor();
                        InfoPix = QStringLiteral("Pague via PIX por meio do QR Code ao lado");
                    }
                }
            }
            if (!causa.isEmpty()) {
                const QString aviso = QStringLiteral("O QR Code PIX não foi impresso no recibo "
                                                     "de %1: %2").arg(nome, causa);
                RegistrarLog(ORIGEM, QStringLiteral("Montar"), aviso);
                Avisos << aviso;
            }
            break;
        }
        case 2: outras << QStringLiteral("Boleto"); break;
        case 3: outras << QStringLiteral("Cartão de Débito"); break;
        case 4: outras << QStringLiteral("Cartão de Crédito"); break;
        case 5: outras << QStringLiteral("Dinheiro"); break;
        case 6: {
            if (TemTransferencia)
                break;
            QString conta = QStringLiteral("Banco: ") + banco;
            if (t->TipoConta == 1)
                conta += QStringLiteral(" C.Corrente ");
            else if (t->TipoConta == 2)
                conta += QStringLiteral(" C.Poupança ");
            if (!t->Agencia.isEmpty())
                conta += QStringLiteral("Agência: ") + t->Agencia;
            if (!t->Operacao.isEmpty())
                conta += QStringLiteral(" Operação") + t->Operacao;
            conta += QStringLiteral(" Conta: ") + t->Conta + QStringLiteral(" Dv: ") + t->DigitoCC;
            TemTransferencia = true;
            ++numero;
            LinhasTransferencia = {QString::number(numero) + u'.' + linhaTipo, conta,
                                   QStringLiteral("CNPJ/CPF: ") + t->DoctoResp
                                       + QStringLiteral("  Razão Social/Nome: ") + t->NomeResp};
            break;
        }
        case 7: observacao = t->Observacao; break;
        default: break;
        }
    }
    if (!TemPix && TemTransferencia)
        TopoTransferencia = 0;
    if (!outras.isEmpty() || !observacao.isEmpty()) {
        if (!observacao.isEmpty())
            outras << QStringLiteral("Outros");
        TemOutros = true;
        ++numero;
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
