// The product version file of the updater.

#include "VerificaVersaoProduto.h"

#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>

// Keeps the version in Update/vp.txt equal to the given one and makes the folder when needed. Only
// the first line is compared, trimmed, so a file holding "2.5" and a line break matches "2.5" and
// is not written. Otherwise GravarArquivoAtomico replaces the whole content, and further lines are
// lost. Failures come back as a result with text.
ResultadoSimples VerificaVersaoProduto(const QString& pasta, const QString& versao)
{
    const QString update = JuntarCaminho({pasta, QStringLiteral("Update")});
    if (!QDir().mkpath(update))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível criar a pasta ") + update);
    const QString arquivo = JuntarCaminho({update, QStringLiteral("vp.txt")});
    QByteArray conteudo = versao.toUtf8();
    QFile f(arquivo);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return ResultadoSimples::Falha(QStringLiteral("Não foi possível ler ") + arquivo);
        const QString primeira = QString::fromUtf8(f.readLine()).trimmed();
        f.close();
        if (primeira == versao)
            return {};
        conteudo += "\r\n";
    }
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, conteudo);
    if (!gravacao)
        return ResultadoSimples::Falha(gravacao.Erro());
    return {};
}
