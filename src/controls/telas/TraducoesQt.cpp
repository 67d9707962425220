// Loading Qt's pt-BR translations at start.

#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

namespace {

// What Qt's own Portuguese files lack: the kinds of the file dialog's "Tipo" column.
class TTraducoesComplementares final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 || !texto)
            return {};
        static const char* const PARES[][2] = {
            {"Folder", "Pasta"},        {"Drive", "Unidade"}, {"File", "Arquivo"},
            {"%1 File", "Arquivo %1"},  {"Alias", "Atalho"},  {"Shortcut", "Atalho"},
            {"Unknown", "Desconhecido"}};
        for (const auto& [original, traduzido] : PARES) {
            if (qstrcmp(texto, original) == 0)
                return QString::fromUtf8(traduzido);
        }
        return {};
    }
};

}   // namespace

QStringList PastasTraducoesQt()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

bool CarregarTraducoesQt(QCoreApplication& aplicacao)
{
    const char* marca = "fiscorTraducoesQt";
    if (aplicacao.property(marca).toBool())
        return true;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // qtbase holds the file dialogs and the message boxes' standard buttons.
    for (const QString& pasta : PastasTraducoesQt()) {
        auto* tradutor = new QTranslator(&aplicacao);
        if (tradutor->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            aplicacao.installTranslator(tradutor);
            // Installed last, asked first; what it lacks falls through to Qt's.
            aplicacao.installTranslator(new TTraducoesComplementares(&aplicacao));
            aplicacao.setProperty(marca, true);
            return true;
        }
        delete tradutor;
    }
    return false;
}
