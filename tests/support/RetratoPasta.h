#pragma once
// A folder tree as bytes, to show that an operation left it as it was or as another run left
// it: every file and folder below a folder, by path in lower case (the tax program finds its
// files whatever their case), and the paths where two pictures differ.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <string>

namespace retrato_pasta {

// The bytes of a file, "<ausente>" when it cannot be read.
inline QByteArray Ler(const QString& f)
{
    QFile a(f);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<ausente>");
}

inline QMap<QString, QByteArray> Retrato(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        r.insert(QDir(pasta).relativeFilePath(f).toLower(),
                 QFileInfo(f).isDir() ? QByteArray("<pasta>") : Ler(f));
    }
    return r;
}

// The paths whose content differs between two pictures of a folder.
inline std::string Diferencas(const QMap<QString, QByteArray>& a,
                              const QMap<QString, QByteArray>& b)
{
    QStringList d;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key(), "<ausente>") != it.value())
            d << it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            d << it.key() + QStringLiteral(" (novo)");
    return d.join(QStringLiteral(", ")).toStdString();
}

}   // namespace retrato_pasta
