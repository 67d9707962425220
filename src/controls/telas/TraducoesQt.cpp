// Loading Qt's pt-BR translations at start.

#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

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
            aplicacao.setProperty(marca, true);
            return true;
        }
        delete tradutor;
    }
    return false;
}
