// The run of one PDF list report: folder, frame, the kind's rows, footer and the atomic save.

#include "GeraRelatorios.h"

#include "TMolduraRelatorio.h"
#include "TiposRelatorio.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Produces one PDF list report in a single pass: check the request, work out the path, draw the
// frame, rows and footer, then commit the file. CaminhoRelatorio picks the folder, and
// GerarLinhasRelatorio draws the rows on the frame that GeraRelatorios has prepared. The drawing
// goes to a QSaveFile, so a failure at any step leaves an older report of that name in place.
const QString ORIGEM = QStringLiteral("GeraRelatorios");

bool EhGrade(const QString& tipo)
{
    return tipo == u"S" || tipo == u"advStringGrid";
}

}   // namespace

QString RetornaCPF(const QString& nomeArquivo)
{
    return ApenasNumeros(nomeArquivo);
}

// Shortens middle words to an initial, keeping the first two, the last and those of up to three
// letters: "Alfa Beta Gama Delta Zeta" gives "Alfa Beta G. D. Zeta ", with a space at the end. A
// single word comes back unchanged, without that space.
QString AbreviaNomes(const QString& nome)
{
    const QStringList palavras =
        (nome.trimmed() + QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() <= 1)
        return nome;
    QString r;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        QString p = palavras.at(i).trimmed();
        if (i >= 2 && i <= palavras.size() - 2 && p.size() > 3)
            p = p.left(1) + QLatin1Char('.');
        r += p + QLatin1Char(' ');
    }
    return r;
}

Resultado<QString> CaminhoRelatorio(const TExercicio& exercicio, const TPedidoRelatorio& pedido)
{
    const QString nome = pedido.NomeArquivoSaida;
    if (nome.trimmed().isEmpty())
        return Resultado<QString>::Falha(QStringLiteral("O relatório não tem nome de arquivo."));
    // Separators, a drive colon or ".." could lead out of the folder chosen below, so the name
    // must be a plain file name.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
        || nome.contains(QLatin1Char(':')) || nome.contains(QStringLiteral("..")))
        return Resultado<QString>::Falha(
            QStringLiteral("O nome de arquivo \"%1\" não é válido para um relatório.").arg(nome));

    QString pasta;
    // A folder given in the request wins, then the PDF folder of the CPF found in the file name,
    // then the common letters folder, the only one created here.
    if (!pedido.PastaSalvar.isEmpty()) {
        pasta = pedido.PastaSalvar;
    } else if (const QString cpf = RetornaCPF(nome); cpf.size() == 11) {
        const Resultado<QString> r = exercicio.PastaPDFs(cpf);
        if (!r)
            return r;
        pasta = r.Valor();
    } else {
        pasta = DiretorioRelatoriosCartas();
        if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta))
            return Resultado<QString>::Falha(QStringLiteral("A pasta %1 não pôde ser criada.")
                                                 .arg(QDir::toNativeSeparators(pasta)));
    }
    return QDir(pasta).filePath(nome);
}

ResultadoSimples GeraRelatorios(const TExercicio& exercicio, const TPedidoRelatorio& pedido)
{
    // The log gets the bare cause; the caller gets a message that also names the report.
    auto falha = [&pedido](const QString& causa) {
        RegistrarLog(ORIGEM, pedido.NomeArquivoSaida, QStringLiteral("Erro : ") + causa);
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível gerar o relatório %1:\n%2")
                                           .arg(pedido.NomeArquivoSaida, causa));
    };

    if ((pedido.TipoComponente == u"M" && !pedido.Memo)
        || (EhGrade(pedido.TipoComponente) && !pedido.Grade))
        return falha(QStringLiteral("O componente %1 não foi encontrado na tela.")
                         .arg(pedido.NomeComponente));

    const Resultado<QString> caminho = CaminhoRelatorio(exercicio, pedido);
    if (!caminho)
        return falha(caminho.Erro());

    QSaveFile arquivo(caminho.Valor());
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(QStringLiteral("O arquivo %1 não pôde ser criado: %2")
                         .arg(QDir::toNativeSeparators(caminho.Valor()), arquivo.errorString()));

    ResultadoSimples r;
    {
        // The inner block destroys the frame, which draws into the file, before the file is
        // cancelled or committed.
        TMolduraRelatorio moldura(pedido);
        r = moldura.Iniciar(&arquivo);
        if (r) {
            moldura.CabecalhoGrafico();
            moldura.Descer(10);
            // Y decreases down the page, so reaching the bottom margin means there is no room left
            // for rows.
            if (moldura.Y() <= TMolduraRelatorio::MARGEM_INFERIOR)
                moldura.QuebraPagina();
            moldura.Descer(10);
            moldura.FonteDetalhe();
            r = GerarLinhasRelatorio(moldura, exercicio, pedido);
            if (r) {
                moldura.RodapeGrafico();
                r = moldura.Concluir();
            }
        }
    }
    if (!r) {
        // Makes the QSaveFile drop its temporary data instead of replacing the target.
        arquivo.cancelWriting();
        return falha(r.Erro());
    }
    if (!arquivo.commit())
        return falha(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                         .arg(QDir::toNativeSeparators(caminho.Valor()), arquivo.errorString()));
    return {};
}
