// ZIP archives of the files the e-mails attach.

#include "ArquivoZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

namespace {

// Copies the text into a QString because libzip's string belongs to the error object and is gone
// after zip_error_fini.
QString ErroZip(zip_error_t* erro)
{
    return QString::fromUtf8(zip_error_strerror(erro));
}

}   // namespace

ResultadoSimples GravarZip(const QString& arquivo, const QString& zip)
{
    // Mind the argument order: this overload takes the source file first, the list overload takes
    // the archive first.
    return GravarZip(zip, QStringList{arquivo});
}

ResultadoSimples GravarZip(const QString& zip, const QStringList& arquivos)
{
    // libzip does not copy these buffers and reads them only in zip_close, so the list must stay
    // alive and unchanged until then. Reading every file first also means that an unreadable one
    // fails before any archive work.
    QList<QByteArray> conteudos;
    for (const QString& arquivo : arquivos) {
        QFile origem(arquivo);
        if (!origem.open(QIODevice::ReadOnly))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível ler o arquivo %1: %2.")
                    .arg(QDir::toNativeSeparators(arquivo), origem.errorString()));
        conteudos << origem.readAll();
    }

    // The archive is built in memory and written in one go, so a failure leaves no partial file.
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!memoria) {
        const QString msg = ErroZip(&erro);
        zip_error_fini(&erro);
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar o arquivo ZIP: %1.").arg(msg));
    }
    // Closing or discarding the archive gives up its reference to the source. This extra reference
    // keeps the buffer alive so that the finished bytes can be read afterwards.
    zip_source_keep(memoria);
    zip_t* arquivoZip = zip_open_from_source(memoria, ZIP_TRUNCATE, &erro);
    if (!arquivoZip) {
        const QString msg = ErroZip(&erro);
        zip_error_fini(&erro);
        zip_source_free(memoria);
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar o arquivo ZIP: %1.").arg(msg));
    }
    zip_error_fini(&erro);

    // Callers build the message from zip_strerror before the call, as the archive handle is gone
    // after zip_discard.
    auto falha = [&](const QString& msg) {
        zip_discard(arquivoZip);
        zip_source_free(memoria);
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar o arquivo ZIP: %1.").arg(msg));
    };
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QByteArray& dados = conteudos.at(i);
        zip_source_t* entrada =
            zip_source_buffer(arquivoZip, dados.constData(), zip_uint64_t(dados.size()), 0);
        if (!entrada)
            return falha(QString::fromUtf8(zip_strerror(arquivoZip)));
        const QByteArray nome = QFileInfo(arquivos.at(i)).fileName().toUtf8();
        // With ZIP_FL_OVERWRITE a repeated bare name replaces the earlier entry: a/x.pdf and
        // b/x.pdf give one x.pdf with the second file's content.
        const zip_int64_t indice = zip_file_add(arquivoZip, nome.constData(), entrada,
                                                ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) {
            // The archive takes over the source only when the add succeeds, so it is freed here
            // and nowhere else.
            zip_source_free(entrada);
            return falha(QString::fromUtf8(zip_strerror(arquivoZip)));
        }
        if (zip_set_file_compression(arquivoZip, zip_uint64_t(indice), ZIP_CM_DEFLATE, 9) < 0)
            return falha(QString::fromUtf8(zip_strerror(arquivoZip)));
    }
    // The compression happens here. A failed zip_close leaves the archive open, so `falha` can
    // still discard it.
    if (zip_close(arquivoZip) < 0)
        return falha(QString::fromUtf8(zip_strerror(arquivoZip)));

    QByteArray bytes;
    zip_stat_t estado;
    if (zip_source_stat(memoria, &estado) == 0 && zip_source_open(memoria) == 0) {
        bytes.resize(qsizetype(estado.size));
        const zip_int64_t lidos = zip_source_read(memoria, bytes.data(), estado.size);
        zip_source_close(memoria);
        // A short read is turned into an empty result, so that a truncated archive is not written.
        if (lidos < 0 || zip_uint64_t(lidos) != estado.size)
            bytes.clear();
    }
    zip_source_free(memoria);
    if (bytes.isEmpty())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível criar o arquivo ZIP: falha ao montar o arquivo."));

    // QSaveFile writes to a temporary file and replaces the target only in commit, so an earlier
    // archive of that name survives a failure.
    QSaveFile destino(zip);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(bytes) != bytes.size()
        || !destino.commit())
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                .arg(QDir::toNativeSeparators(zip), destino.errorString()));
    return {};
}
