// Printing the quota slips through the default printer of the program.

#include "TImpressaoDarf.h"

#include "TConteudoDarf.h"
#include "TDarf.h"
#include "TSituacaoDarf.h"

#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TListagemPaginada.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Turns a request of CPFs and a quota choice into slips and puts them on a paged device. Recusa
// judges the request, Conteudos reads the declarations and builds a slip per quota, and Imprimir
// gives the printer function a callback that runs Desenhar on its device. Nothing is kept between
// the steps: the caller carries the slips from one to the next. Conteudos does not repeat the
// checks of Recusa, so Recusa has to be asked first.
const QString ORIGEM = QStringLiteral("TImpressaoDarf");

}   // namespace

// An empty text means the request may go ahead. The checks run in order and the first that fails
// gives the message.
QString TImpressaoDarf::Recusa(const TPedidoImpressaoDarf& pedido, const TDarf& darf)
{
    // All due dates must be filled in, even when a single quota is to be printed.
    for (int k = 1; k <= TDarf::QUOTAS; ++k) {
        if (darf.Vencimento(k).trimmed().isEmpty())
            return QStringLiteral("Data de vencimento do DARF está em branco, preencha as "
                                  "informações de parâmetros antes da impressão dos DARFs.");
    }
    if (TEmissorDarf::LayoutDe(darf) == ELayoutDarf::Continuo
        && pedido.FEscolha == EEscolhaQuota::Todas)
        return QStringLiteral("Para impressão do DARF em formulário contínuo, a impressão deverá "
                              "ser feita por contribuinte e quota.");
    if (pedido.FCpfs.isEmpty())
        return QStringLiteral(
            "Selecione os contribuintes, com imposto a pagar, para a emissão do DARF.");
    return {};
}

// A taxpayer that cannot be used is left out and the others go on, so the list may be shorter than
// expected or empty. Slips come out in the order of the CPFs and, within each, of the quotas.
QList<TConteudoDarf> TImpressaoDarf::Conteudos(const TPedidoImpressaoDarf& pedido,
                                               const TDarf& darf, IProgresso& progresso)
{
    QList<TConteudoDarf> conteudos;
    const QString exercicio = darf.Exercicio().Exercicio();
    const QString periodo = QStringLiteral("31/12/") + darf.Exercicio().AnoBase();
    progresso.DefinirTexto(QStringLiteral("Preparando os DARFs..."));
    progresso.DefinirTotal(int(pedido.FCpfs.size()));
    int passo = 0;
    // The data folder listed and its index read once for every taxpayer.
    const TPassagemDadosIrpf passagem;
    for (const QString& cpf : pedido.FCpfs) {
        progresso.DefinirPasso(passo++);
        const QString xml =
            BuscaDiretorioXML(darf.Exercicio().AnoTrabalho(), exercicio, cpf, false);
        TDeclaracao declaracao;
        if (xml.isEmpty() || declaracao.CarregarXml(xml) != 0) {
            RegistrarLog(ORIGEM, QStringLiteral("Conteudos"),
                         cpf + QStringLiteral(": declaração não lida ") + declaracao.ErroCarga());
            continue;
        }
        const Resultado<TSituacaoDarf> s = TSituacaoDarf::DaDeclaracao(declaracao);
        // The failure test comes first because Valor() is meaningful on a success alone. Having no
        // tax to pay is an ordinary case and is not logged; an unreadable situation is.
        if (!s || s.Valor().FValorImpostoPagar <= Valor()) {
            if (!s)
                RegistrarLog(ORIGEM, QStringLiteral("Conteudos"),
                             cpf + QStringLiteral(": ") + s.Erro());
            continue;
        }
        const auto quotas =
            TQuotaDarf::DoContribuinte(s.Valor(), pedido.FEscolha, darf, pedido.FImprimeJuros);
        if (!quotas) {
            RegistrarLog(ORIGEM, QStringLiteral("Conteudos"),
                         cpf + QStringLiteral(": ") + quotas.Erro());
            continue;
        }
        for (const TQuotaDarf& q : quotas.Valor())
            conteudos << TConteudoDarf::DeQuota(declaracao, q, darf, periodo, pedido.FImprimeJuros,
                                                pedido.FImprimeTotal);
    }
    progresso.DefinirPasso(passo);
    return conteudos;
}

// Expects a device not yet being painted on. A negative or zero number of copies draws no page of
// the drawn forms.
ResultadoSimples TImpressaoDarf::Desenhar(QPagedPaintDevice& dispositivo,
                                          const QList<TConteudoDarf>& conteudos,
                                          ELayoutDarf layout, int copias)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível começar a impressão."));
    if (layout == ELayoutDarf::Continuo) {
        QFont fonte(QStringLiteral("Courier New"));
        fonte.setStyleHint(QFont::TypeWriter);
        fonte.setPointSize(10);
        p.setFont(fonte);
        // Measured against the device, so the line height is in the same units as the page height
        // it is compared with below.
        const QFontMetricsF m(fonte, &dispositivo);
        const double altura = m.height();
        const double limite = dispositivo.height();
        double y = 0;
        for (const QString& linha : TEmissorDarf::LinhasContinuo(conteudos, copias)) {
            // Tested before drawing, so no line is cut at the bottom. With a line height of 50 and
            // a page of 120, two lines fit: the third would end at 150 and starts a new page at 0.
            if (y + altura > limite) {
                dispositivo.newPage();
                y = 0;
            }
            // drawText places text by its baseline; adding the ascent puts the top of the line at
            // y, so the first line is not cut off.
            p.drawText(QPointF(0, y + m.ascent()), linha);
            y += altura;
        }
    } else {
        // The device starts with a page open, so newPage comes before each page but the first. Two
        // slips in three copies make six pages with five calls, and no blank sheet at either end.
        bool primeira = true;
        for (const TConteudoDarf& c : conteudos) {
            for (int i = 0; i < copias; ++i) {
                if (!primeira)
                    dispositivo.newPage();
                primeira = false;
                TEmissorDarf::Desenhar(p, c, layout);
            }
        }
    }
    // Ended explicitly, not left to the destructor, because its result is the last chance to
    // report a job that did not finish.
    if (!p.end())
        return ResultadoSimples::Falha(QStringLiteral("A impressão dos DARFs não foi concluída."));
    return {};
}

// Gives false, not a failure, when no printer function is set, so the caller can tell that case
// from a printing error.
Resultado<bool> TImpressaoDarf::Imprimir(const QList<TConteudoDarf>& conteudos, ELayoutDarf layout,
                                         int copias, const QString& trabalho)
{
    const TImpressoraPadrao impressora = TListagemPaginada::ImpressoraPadrao();
    if (!impressora)
        return false;
    // The callback holds the slips, layout and copies by reference, so the printer function has to
    // run it before this call returns.
    return impressora(
        trabalho, [&](QPagedPaintDevice& d) { return Desenhar(d, conteudos, layout, copias); });
}
