// The updater's command line, its files, the verified transfer and its progress texts.

#include "TAtualizador.h"

#include <network/DownloadVerificado.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString CHAVE_ATUALIZACAO = QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Atualizacao");

// value() gives an empty string past the end of the list, so a short command line needs no length
// check. An argument of blanks counts as missing, and when the setting is absent too the result is
// empty.
QString ArgumentoOuPadrao(const QStringList& argumentos, qsizetype posicao, const QString& nome)
{
    const QString valor = argumentos.value(posicao).trimmed();
    if (!valor.isEmpty())
        return valor;
    return ConfiguracoesMaquina().Ler(CHAVE_ATUALIZACAO, nome).value_or(QString()).trimmed();
}

}   // namespace

bool TAtualizador::IniciadoPeloLancador(const QStringList& argumentos)
{
    // The match is exact and case-sensitive; an empty argument list gives false.
    return argumentos.value(0) == ARGUMENTO_LANCADOR;
}

QString TAtualizador::Endereco(const QStringList& argumentos)
{
    return ArgumentoOuPadrao(argumentos, 1, QStringLiteral("EnderecoPadrao"));
}

QString TAtualizador::Destino(const QStringList& argumentos)
{
    return ArgumentoOuPadrao(argumentos, 2, QStringLiteral("DestinoPadrao"));
}

Resultado<TArquivosAtualizacao> TAtualizador::ArquivosDoDestino(const QString& destino)
{
    using R = Resultado<TArquivosAtualizacao>;
    const R invalido = R::Falha(QStringLiteral("Destino de atualização inválido."));
    const QString caminho = QDir::fromNativeSeparators(destino.trimmed());
    if (caminho.isEmpty())
        return invalido;
    // Whole path parts are compared, so a folder named "a..b" passes while "Update/../x" is
    // refused.
    for (const QString& parte : caminho.split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return invalido;
    const QFileInfo alvo(caminho);
    // completeBaseName drops only the last extension, so "Fiscor_AutoUpdate.new.exe" is refused. A
    // path ending in a slash has an empty name and is refused too.
    if (alvo.completeBaseName().compare(QLatin1String("Fiscor_AutoUpdate"), Qt::CaseInsensitive)
            != 0
        || alvo.absoluteDir().dirName().compare(QLatin1String("Update"), Qt::CaseInsensitive) != 0
        || alvo.isDir())
        return invalido;
    // A relative target is resolved against the current folder: with C:/App current,
    // "Update/Fiscor_AutoUpdate.zip" gives "C:/App/Update/Fiscor_AutoUpdate.tmp" and the same name
    // with ".exe".
    const QString base = alvo.absolutePath() + QLatin1Char('/') + alvo.completeBaseName();
    return TArquivosAtualizacao{base + QStringLiteral(".tmp"), base + QStringLiteral(".exe")};
}

ResultadoSimples TAtualizador::BaixarArquivo(const QUrl& endereco,
                                             const TArquivosAtualizacao& arquivos,
                                             const ProgressoTransferencia& progresso)
{
    TOpcoesDownloadVerificado opcoes;
    opcoes.HostsPermitidos = HostsPermitidosDownload();
    opcoes.ArquivoTrabalho = arquivos.Trabalho;
    opcoes.Progresso = progresso;
    return BaixarVerificado(endereco, arquivos.Final, opcoes);
}

QString TAtualizador::TextoRecebido(qint64 bytes)
{
    // Thousandths of a megabyte, rounded half up; the decimal comma of the Brazilian notation.
    const qint64 milesimos = (qMax<qint64>(bytes, 0) * 1000 + 524'288) / 1'048'576;
    // 1,572,864 bytes give 1500 thousandths, shown as "1,500 MB". The remainder is padded to three
    // digits, so 1005 reads "1,005" and not "1,5".
    return QStringLiteral("Baixando ... %1,%2 MB")
        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(milesimos / 1000))
        .arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

QString TAtualizador::TextoPercentual(qint64 recebidos, qint64 total)
{
    if (total <= 0)
        return QStringLiteral("Download em ... ");
    // Rounds half up in whole numbers: 2 of 3 bytes give (400 + 3) / 6 = 67. The test above keeps
    // the divisor from being zero.
    const qint64 percentual = (qMax<qint64>(recebidos, 0) * 200 + total) / (2 * total);
    return QStringLiteral("Download em ... %1%").arg(percentual);
}
