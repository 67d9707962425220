// Address and identification labels.

#include "Etiquetas.h"

#include "../DeclaracaoImpressa.h"
#include "TImpressaoTrabalho.h"

#include <common/Documentos.h>
#include <common/IProgresso.h>
#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <registry/TContribuinte.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <array>

namespace {

// Prints two kinds of label sheet through TImpressaoTrabalho, placing text by character columns
// and line numbers instead of millimetres. Address labels are made in two passes: the first reads
// each declaration and fixes the label's page, line and side, the second opens one job and draws
// them, so a read failure or a cancel ends the run before anything is printed. Identification
// labels collect in a nine-slot sheet that is printed as its own job when full, and once more at
// the end for a partial sheet. The two kinds share the font and text helpers and the PDF path.
const QString FIM = QStringLiteral("Fim da Impressão");
const QString NOME_ENDERECO = QStringLiteral("Etiqueta de Endereçamento");
const QString NOME_IDENTIFICACAO = QStringLiteral("Etiqueta de Identificação");

// The style hint and fixed pitch make the system pick another monospaced face when "Courier New"
// is absent. Positions are multiples of one character's width, so a proportional face would not
// keep to the columns.
QFont Courier(int tamanho, bool negrito = false, bool italico = false)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(tamanho);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// Text whose top sits at y (the printer canvas writes from the top of the line).
void Escrever(QPainter& p, double x, double y, const QString& texto)
{
    // drawText takes the baseline as y, so the ascent is added to make y the top of the line. The
    // metrics are taken for the painter's device because printer and screen resolutions differ.
    p.drawText(QPointF(x, y + QFontMetricsF(p.font(), p.device()).ascent()), texto);
}

// A label already placed: the drawing pass only turns these positions into device units and
// decides nothing itself.
struct TEtiquetaEndereco
{
    // Counted from 0, so a label of page 0 needs no newPage call.
    int Pagina = 0;
    int Linha = 7;   // first line of its row
    bool Direita = false;
    std::array<QString, 5> Linhas;
};

QString PdfEtiquetas(const QString& nome)
{
    return JuntarCaminho({DiretorioRelatoriosCartas(), nome + QStringLiteral(".pdf")});
}

}   // namespace

Resultado<TResultadoEtiquetas> EtiquetasFolhaSolta(const TExercicio& exercicio,
                                                   const QList<TLinhaEtiqueta>& linhas,
                                                   bool anoAnterior, IProgresso& progresso)
{
    QList<TEtiquetaEndereco> etiquetas;
    QStringList prontas;
    // `a` is the first line of the next row and `r` the row being filled, 1 to 7. `a` moves on as
    // soon as the left label is placed, `r` only after the right one.
    int pagina = 0, a = 7, r = 1;
    bool direita = false;
    progresso.DefinirTotal(static_cast<int>(linhas.size()));
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const TLinhaEtiqueta& l = linhas.at(i);
        if (progresso.Cancelado())
            return Resultado<TResultadoEtiquetas>::Falha(
                QStringLiteral("Impressão das etiquetas cancelada."));
        progresso.DefinirTexto(QStringLiteral("Etiqueta de ") + l.Nome);
        progresso.DefinirPasso(static_cast<int>(i));
        str_Declaracao d;
        if (anoAnterior) {
            // With the previous year, a declaration that cannot be read ends the run, and the
            // message lists the names of the labels prepared so far. Nothing has been sent to the
            // printer at this point.
            const ResultadoSimples lido = LeDeclaracaoAnoAnterior(exercicio, d, l.Cpf, l.Nome);
            if (!lido) {
                return Resultado<TResultadoEtiquetas>::Falha(
                    QStringLiteral("A impressão das etiquetas foi interrompida na declaração de "
                                   "%1: %2\nEtiquetas prontas antes dela: %3.")
                        .arg(l.Nome, lido.Erro(),
                             prontas.isEmpty() ? QStringLiteral("nenhuma")
                                               : prontas.join(QStringLiteral(", "))));
            }
        } else {
            LeDeclaracao(exercicio, d, l.Cpf, l.Nome);
            // CPF and name are set after the read, so the label shows them as the list gives them.
            // The previous-year branch leaves the name the declaration brought.
            d.CPF = l.Cpf;
            d.Nome = l.Nome;
        }
        const str_Contribuinte& c = d.Contribuinte;
        TEtiquetaEndereco e;
        e.Pagina = pagina;
        e.Linha = direita ? a - 9 : a;
        e.Direita = direita;
        e.Linhas = {d.Nome, c.Endereco,
                    QStringLiteral("Nº. ") + c.Numero + QStringLiteral("   Complto.: ")
                        + c.Complemento,
                    c.Bairro + QStringLiteral("     ") + c.CEP,
                    c.Municipio + QStringLiteral("     ") + c.UF};
        etiquetas.append(e);
        prontas.append(l.Nome);
        if (!direita) {
            a += 9;
            direita = true;
        } else {
            direita = false;
            ++r;
        }
        if (r > 7) {
            ++pagina;
            a = 7;
            direita = false;
            r = 1;
        }
    }
    progresso.DefinirPasso(static_cast<int>(linhas.size()));

    const TImpressaoTrabalho trabalho(NOME_ENDERECO, PdfEtiquetas(NOME_ENDERECO));
    const Resultado<TDestinoImpresso> impresso =
        trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
            QPainter p;
            if (!p.begin(&dispositivo))
                return ResultadoSimples::Falha(
                    QStringLiteral("Não foi possível iniciar a impressão das etiquetas."));
            p.setFont(Courier(10));
            const QFontMetricsF m(p.font(), &dispositivo);
            const double h = m.height();
            const double w = m.horizontalAdvance(QStringLiteral("H"));
            int atual = 0;
            for (const TEtiquetaEndereco& e : std::as_const(etiquetas)) {
                // Labels are in page order, so moving forward is enough. A page is opened only
                // when a label needs it, so exactly 14 labels leave no blank second page.
                while (atual < e.Pagina) {
                    dispositivo.newPage();
                    ++atual;
                }
                // The left column starts 2 characters from the edge and the right one at 52, which
                // leaves 50 characters for a left-hand line before it runs into its neighbour.
                const double x = (e.Direita ? 52 : 2) * w;
                for (int n = 0; n < 5; ++n)
                    Escrever(p, x, (e.Linha + n) * h, e.Linhas[static_cast<std::size_t>(n)]);
            }
            p.end();
            return {};
        });
    if (!impresso) {
        return Resultado<TResultadoEtiquetas>::Falha(
            QStringLiteral("A impressão das etiquetas não foi concluída: %1")
                .arg(impresso.Erro()));
    }
    TResultadoEtiquetas resultado;
    resultado.Trabalhos.append(impresso.Valor());
    resultado.Mensagens.append(FIM);
    return resultado;
}

namespace {

// One slot of the identification sheet. An empty Cpf marks the slot as free, whatever its other
// fields still hold.
struct TEtiquetaIdentificacao
{
    QString Cpf, Nome, Retificadora, Observacao;
};

// Draws one sheet from slots stored row by row, so row 1, column 2 is slot 1 x 3 + 2 = 5. The
// caller fills slots in order and never passes an empty sheet, which is why the first slot is
// drawn untested.
ResultadoSimples DesenharFolha(QPagedPaintDevice& dispositivo, const TExercicio& ano,
                               const std::array<TEtiquetaIdentificacao, 9>& folha,
                               bool observacoes)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível iniciar a impressão das etiquetas."));
    // The grid is measured once in the 10-point face and kept while the fonts change below, so the
    // 12-point lines do not shift the rows.
    const QFontMetricsF m(Courier(10), &dispositivo);
    const double h = m.height();
    const double w = m.horizontalAdvance(QStringLiteral("M"));
    const QString exercicio = ano.Exercicio();
    const QString base = ano.AnoBase();
    const int primeiras[3] = {4, 24, 44};
    for (int linha = 0; linha < 3; ++linha) {
        const int inicio = linha * 3;
        // Slots fill from the left, so an empty first slot means the whole row is empty.
        if (linha > 0 && folha[static_cast<std::size_t>(inicio)].Cpf.isEmpty())
            continue;
        const int l0 = primeiras[linha];
        for (int coluna = 0; coluna < 3; ++coluna) {
            const TEtiquetaIdentificacao& e = folha[static_cast<std::size_t>(inicio + coluna)];
            if (coluna > 0 && e.Cpf.isEmpty())
                continue;
            const double xTitulo = std::array<int, 3>{7, 40, 72}[static_cast<std::size_t>(coluna)];
            const double xDecl = std::array<int, 3>{1, 34, 66}[static_cast<std::size_t>(coluna)];
            const double x = std::array<int, 3>{1, 34, 67}[static_cast<std::size_t>(coluna)];
            p.setFont(Courier(12, true, true));
            Escrever(p, xTitulo * w, l0 * h, QStringLiteral("Tarvel Fiscor"));
            if (observacoes) {
                p.setFont(Courier(10, true, true));
                Escrever(p, x * w, (l0 + 2) * h, e.Observacao);
            }
            p.setFont(Courier(12, true));
            Escrever(p, xDecl * w, (l0 + 4) * h,
                     QStringLiteral("DECLARAÇÃO DO IRPF ") + exercicio);
            p.setFont(Courier(10));
            Escrever(p, x * w, (l0 + 6) * h, QStringLiteral("C.P.F.: ") + FormatarCpf(e.Cpf));
            // The name takes two lines of 30 characters and anything past 60 is dropped. A name of
            // 42 characters gives 30 and 12, and one of 30 or fewer leaves the second line blank.
            Escrever(p, x * w, (l0 + 8) * h, e.Nome.left(30));
            Escrever(p, x * w, (l0 + 9) * h, e.Nome.mid(30, 30));
            Escrever(p, x * w, (l0 + 11) * h, QStringLiteral("Exercício: ") + exercicio);
            Escrever(p, x * w, (l0 + 13) * h, QStringLiteral("Ano Base.: ") + base);
            Escrever(p, x * w, (l0 + 15) * h, e.Retificadora);
        }
    }
    p.end();
    return {};
}

}   // namespace

TResultadoEtiquetas EtiquetasDisquete(const TExercicio& exercicio,
                                      const QList<TLinhaEtiqueta>& linhas, bool observacoes,
                                      IProgresso& progresso)
{
    TResultadoEtiquetas resultado;
    std::array<TEtiquetaIdentificacao, 9> folha;
    // `s` is the slot to fill next, `n` the number of labels waiting on the sheet and `folhas` the
    // number of sheets sent. `s` and `n` must advance together, or drawing would start on the
    // wrong slots.
    int s = 0, n = 0, folhas = 0;
    // Sends the sheet as it stands and records either the job or a message. The counter rises
    // before the job runs, so a failed sheet keeps its number in the message and the next one gets
    // another PDF name.
    const auto imprimir = [&]() {
        ++folhas;
        const QString nome = NOME_IDENTIFICACAO;
        const TImpressaoTrabalho trabalho(
            nome, PdfEtiquetas(nome + QLatin1Char(' ') + QString::number(folhas)));
        const Resultado<TDestinoImpresso> r = trabalho.Executar(
            [&](QPagedPaintDevice& d) { return DesenharFolha(d, exercicio, folha, observacoes); });
        if (r) {
            resultado.Trabalhos.append(r.Valor());
            resultado.Mensagens.append(FIM + QLatin1Char('.'));
        } else {
            resultado.Mensagens.append(
                QStringLiteral("A folha %1 de etiquetas não foi impressa: %2")
                    .arg(folhas)
                    .arg(r.Erro()));
        }
    };
    progresso.DefinirTotal(static_cast<int>(linhas.size()));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Cancelling only stops taking new labels: those already on the sheet are still printed
        // after the loop.
        if (progresso.Cancelado())
            break;
        const TLinhaEtiqueta& l = linhas.at(i);
        progresso.DefinirTexto(QStringLiteral("Etiqueta de ") + l.Nome);
        progresso.DefinirPasso(static_cast<int>(i));
        TEtiquetaIdentificacao& e = folha[static_cast<std::size_t>(s)];
        e.Cpf = l.Cpf;
        e.Nome = l.Nome;
        e.Retificadora =
            l.Retificadora == QLatin1String("Sim") ? QStringLiteral("RETIFICADORA") : QString();
        // The slot may still hold the observation of a label from the previous sheet, and the
        // lookup below writes it only when it succeeds.
        e.Observacao.clear();
        TContribuinte contribuinte(exercicio);
        const Resultado<QString> id = contribuinte.PesquisarCpf(l.Cpf);
        // The search must succeed and give a non-blank id before the record is read. If a step
        // fails, the label is printed without an observation.
        if (id && !id.Valor().trimmed().isEmpty()
            && contribuinte.LerContribuinte(id.Valor().trimmed().toLongLong()))
            e.Observacao = contribuinte.FObservacao;
        ++n;
        if (n == 9) {
            imprimir();
            n = 0;
            // Clearing the CPFs is enough to free the slots, as the other fields are rewritten
            // when a slot is used again. Without it, a tenth label would be printed together with
            // eight from the sheet before.
            for (TEtiquetaIdentificacao& vazia : folha)
                vazia.Cpf.clear();
        }
        s = (s + 1) % 9;
    }
    // Prints the partial last sheet. Nothing is sent when the count was an exact multiple of nine
    // or the list was empty.
    if (n > 0)
        imprimir();
    progresso.DefinirPasso(static_cast<int>(linhas.size()));
    return resultado;
}
