// The choice of the shared declarations the sync program may copy over the local ones.

#include "TSelecaoArquivosXml.h"

#include <data/TExercicio.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QFile>
#include <QFileInfo>

namespace {

// The last write of a file at whole seconds, local time; invalid when there is no such file.
QDateTime Alteracao(const QString& arquivo)
{
    // A folder of that name counts as no file too.
    const QFileInfo info(arquivo);
    if (!info.isFile())
        return {};
    QDateTime t = info.lastModified().toLocalTime();
    // Drops the milliseconds, so copies written at 10:00:05.100 and 10:00:05.900 compare as equal
    // and neither is newer.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

}   // namespace

QString TSelecaoArquivosXml::ArquivoListaServidor(const QString& pastaServidor)
{
    return JuntarCaminho({pastaServidor, QStringLiteral("ListaArquivosServidor.txt")});
}

QString TSelecaoArquivosXml::ArquivoListaXml(const TExercicio& exercicio)
{
    return JuntarCaminho(
        {exercicio.Pasta(), QStringLiteral("Dados"), QStringLiteral("ListaXML.txt")});
}

QString TSelecaoArquivosXml::ArquivoDeclaracao(const QString& pasta, const QString& cpf)
{
    return JuntarCaminho({pasta, cpf, cpf + QStringLiteral("-0000000000.xml")});
}

QStringList TSelecaoArquivosXml::LerListaServidor(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList cpfs;
    const QString texto = DecodificarCp1252(f.readAll());
    for (QString linha : texto.split(u'\n')) {
        // Accepts both CR LF and bare LF line ends; without this an empty CR LF line would not be
        // seen as empty.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.isEmpty())
            continue;
        // Whatever follows the first 11 characters is ignored. A formatted number is dropped:
        // "123.456.789-01" is cut to "123.456.789", and its dots fail the digit test.
        const QString cpf = linha.left(11);
        // The CPF names folders below the shared and the local data folders.
        bool digitos = true;
        // Compares with '0' to '9' directly, so separators, dots and letters cannot get into a
        // path built from this value.
        for (const QChar c : cpf)
            digitos = digitos && c >= u'0' && c <= u'9';
        if (digitos)
            cpfs << cpf;
    }
    return cpfs;
}

// Keeps the order of `cpfs`, and a CPF listed twice is compared and returned twice.
QList<TArquivoCompartilhado> TSelecaoArquivosXml::Comparar(const QStringList& cpfs,
                                                           const QString& pastaServidor,
                                                           const QString& pastaLocal,
                                                           const TNome& nome)
{
    QList<TArquivoCompartilhado> r;
    for (const QString& cpf : cpfs) {
        const QDateTime servidor = Alteracao(ArquivoDeclaracao(pastaServidor, cpf));
        const QString local = ArquivoDeclaracao(pastaLocal, cpf);
        const QDateTime alteracaoLocal = Alteracao(local);
        // Both copies must exist, so a declaration found only in the shared folder is not offered.
        // With the local copy at 10:00:05, a shared one at 10:00:06 is listed and one at 10:00:05
        // is not.
        if (!servidor.isValid() || !alteracaoLocal.isValid() || !(alteracaoLocal < servidor))
            continue;
        // Time and path shown are those of the local copy, the one that would be overwritten;
        // without a name routine the name stays empty.
        r << TArquivoCompartilhado{nome ? nome(cpf) : QString(), cpf,
                                   alteracaoLocal.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                   QFileInfo(local).absoluteFilePath()};
    }
    return r;
}

// The text is built whole before the one atomic write, so a reader does not meet half a list. Two
// CPFs of 11 digits give 26 bytes, since the last line ends in CR LF too.
ResultadoSimples TSelecaoArquivosXml::GravarListaXml(const QStringList& cpfs,
                                                     const QString& arquivo)
{
    QString texto;
    for (const QString& cpf : cpfs)
        texto += cpf + QStringLiteral("\r\n");
    return GravarArquivoAtomico(arquivo, CodificarCp1252(texto));
}
