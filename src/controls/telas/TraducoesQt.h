#pragma once
// Qt's own dialogs (file choosers, their questions and buttons) in Brazilian Portuguese.

#include <QStringList>

class QCoreApplication;

// Loads Qt's pt-BR translations into the application, once: from Qt's translation folder and, on
// an installation that carries its own copy, from "translations" beside the program. False when
// no translation could be loaded (Qt's dialogs then stay in English).
bool CarregarTraducoesQt(QCoreApplication& aplicacao);

// The folders searched, in order.
QStringList PastasTraducoesQt();
