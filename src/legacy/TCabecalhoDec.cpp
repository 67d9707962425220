// The DEC header and the listing of a folder's files by CPF.

#include "TCabecalhoDec.h"

#include <common/Log.h>

#include <QDir>
#include <QFile>

// Reads the fixed-position header of declaration files and lists those of one taxpayer. A single
// line is parsed in one place, which both the single-file reader and the folder listing use after
// cutting the line ends. Files that do not fit are left out instead of failing the listing.
std::optional<TCabecalhoDec> TCabecalhoDec::DeLinha(const QString& linha)
{
    if (!linha.startsWith(QStringLiteral("IRPF")))
        return std::nullopt;
    TCabecalhoDec c;
    // Positions count from zero, so mid(8, 4) takes characters 9 to 12.
    c.Exercicio = linha.mid(8, 4);
    c.Cpf = linha.mid(21, 11);
    // A short line yields a short or empty text, and an empty one would pass the digit loop below.
    if (c.Exercicio.size() != 4)
        return std::nullopt;
    for (const QChar ch : c.Exercicio)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return c;
}

std::optional<TCabecalhoDec> TCabecalhoDec::DeArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray primeira = f.readLine(513);
    while (primeira.endsWith('\n') || primeira.endsWith('\r'))
        primeira.chop(1);
    return DeLinha(QString::fromLatin1(primeira));
}

QList<TArquivoDec> ListarArquivosDec(const QString& pasta, const QString& cpf,
                                     bool* encontrouAlgum)
{
    QList<TArquivoDec> lista;
    const QDir dir(pasta);
    const QStringList nomes =
        dir.entryList({QStringLiteral("*.DEC")}, QDir::Files, QDir::Name);   // any case
    if (encontrouAlgum)
        *encontrouAlgum = !nomes.isEmpty();
    for (const QString& nome : nomes) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray primeira = f.readLine(513);
        while (primeira.endsWith('\n') || primeira.endsWith('\r'))
            primeira.chop(1);
        const QString linha = QString::fromLatin1(primeira);
        // Filtering by CPF first means that only this taxpayer's files can reach the log entry
        // below.
        if (!linha.startsWith(QStringLiteral("IRPF")) || linha.mid(21, 11) != cpf)
            continue;
        const auto c = TCabecalhoDec::DeLinha(linha);
        if (!c) {
            RegistrarLog(QStringLiteral("ConverteDEC"), QStringLiteral("Listagem"),
                         QStringLiteral("Exercício não numérico no arquivo ") + nome);
            continue;
        }
        lista.append({c->Exercicio, nome});
    }
    return lista;
}
