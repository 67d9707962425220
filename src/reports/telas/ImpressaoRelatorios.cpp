// The screens' side of the PDF reports and of the registry exports.

#include "ImpressaoRelatorios.h"

#include <reports/ExportacaoPlanilhas.h>
#include <reports/GeraRelatorios.h>

#include <common/ModeloAno.h>
#include <platform/ServicoDialogos.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Connects a screen to the report writer and the registry exporters. For a report, the named child
// widget is first turned into lines or a model inside the request; the request is then written
// out, and its flags decide which messages, questions and openings follow. For an export, a kind
// number picks the suggested name, the file filter and the writer. Failures from the writers end
// in an error box, and only the report path also returns them.
std::optional<QStringList> LinhasMemo(const QString& texto)
{
    // Answers an empty list rather than nullopt, because splitting an empty text would give one
    // blank line.
    if (texto.isEmpty())
        return QStringList();
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Drops only the piece after a final line break: "a\nb\n" gives a and b, while "a\n\n" keeps
    // one blank line.
    if (linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Fills the request in place; when the widget isn't found, the request stays as the caller built
// it.
void ProcurarComponente(QWidget* tela, TPedidoRelatorio& pedido)
{
    if (!tela || pedido.NomeComponente.isEmpty())
        return;
    if (pedido.TipoComponente == u"M") {
        // The two editor classes are unrelated in Qt, so a search for one never finds the other.
        if (auto* m = tela->findChild<QPlainTextEdit*>(pedido.NomeComponente))
            pedido.Memo = LinhasMemo(m->toPlainText());
        else if (auto* t = tela->findChild<QTextEdit*>(pedido.NomeComponente))
            pedido.Memo = LinhasMemo(t->toPlainText());
    } else if (pedido.TipoComponente == u"S" || pedido.TipoComponente == u"advStringGrid") {
        // Matches any view class derived from QAbstractItemView. The request only borrows the
        // model, which must outlive the report's writing.
        if (auto* v = tela->findChild<QAbstractItemView*>(pedido.NomeComponente))
            pedido.Grade = v->model();
    }
}

void MostrarExclamacao(const QString& texto)
{
    MostrarAviso(texto);
}

}   // namespace

// Takes the request by value, so the lines or model filled in here don't reach the caller's copy.
ResultadoSimples ImprimirRelatorio(QWidget* tela, const TExercicio& exercicio,
                                   TPedidoRelatorio pedido)
{
    ProcurarComponente(tela, pedido);
    const ResultadoSimples r = GeraRelatorios(exercicio, pedido);
    if (!r) {
        MostrarErro(r.Erro());
        return r;
    }
    const Resultado<QString> caminho = CaminhoRelatorio(exercicio, pedido);
    if (!caminho) {
        MostrarErro(caminho.Erro());
        return ResultadoSimples::Falha(caminho.Erro());
    }
    const QString arquivo = QDir::toNativeSeparators(caminho.Valor());
    const QString sucesso = QStringLiteral("Arquivo(s) gerado(s)com sucesso na pasta\n") + arquivo;
    // A given target folder marks a batch: its files are never opened or offered for opening here.
    const bool lote = !pedido.PastaSalvar.isEmpty();
    if (pedido.ConfirmaAntesDeImprimir) {
        if (pedido.InformaCriacaoDoArquivo)
            MostrarExclamacao(sucesso);
        if (!lote && PerguntarSimNao(QStringLiteral("Deseja imprimir o protocolo?\n") + arquivo))
            Dialogos().AbrirArquivo(caminho.Valor());
    } else if (!lote) {
        if (pedido.InformaCriacaoDoArquivo)
            MostrarExclamacao(sucesso);
        Dialogos().AbrirArquivo(caminho.Valor());
    }
    return {};
}

void ExportarXLSCSV(const TExercicio& exercicio, const QAbstractItemModel& grade, int tipo,
                    bool portal)
{
    struct Forma
    {
        const char* nome;
        const char* filtro;
    };
    static constexpr Forma FORMAS[] = {
        {"contribuintes.csv", "CSV (*.csv)"},
        {"informações_gerais_contribuintes.xlsx", "XLSX (*.xlsx)"},
        {"exportação_contribuintes.xlsx", "XLSX (*.xlsx)"},
    };
    // Keeps the index below within the table: kind 3 reads FORMAS[2].
    if (tipo < 1 || tipo > 3)
        return;
    const Forma& forma = FORMAS[tipo - 1];
    const QString inicial =
        QDir(DiretorioRelatoriosCartas()).filePath(QString::fromUtf8(forma.nome));
    const QString arquivo = Dialogos().EscolherArquivo(QStringLiteral("Salvar como"), inicial,
                                                       QString::fromUtf8(forma.filtro), true);
    // An empty name means no file was chosen, so the export ends without a message.
    if (arquivo.isEmpty())
        return;
    if (QFileInfo::exists(arquivo)
        && !PerguntarSimNao(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo)
                            + QStringLiteral(" já existe, deseja sobrescrever?"))) {
        MostrarInformacao(QStringLiteral("Processo de exportação cancelado pelo usuário."));
        return;
    }
    ResultadoSimples r;
    switch (tipo) {
    case 1: r = MontaContribuinteCSV(grade, arquivo); break;
    case 2: r = ExportaExcel(exercicio, grade, arquivo, portal); break;
    // Only kind 3 gets here, since the range check has already turned other values away.
    default: r = ExportaExcelSimples(grade, arquivo); break;
    }
    if (!r) {
        MostrarErro(QStringLiteral("Não foi possível exportar os contribuintes, pois o arquivo "
                                   "está em uso.\n")
                    + r.Erro());
        return;
    }
    MostrarInformacao(QStringLiteral("O arquivo foi gerado com sucesso."));
    if (tipo != 1)
        Dialogos().AbrirArquivo(arquivo);
}
