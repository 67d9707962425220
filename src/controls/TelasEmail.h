#pragma once
// The office's e-mail screens as the screens of lower areas reach them: a service of the
// program's services object that the program fills. Without it each does nothing (the
// sender name falls back to the office's name).

#include <QString>

#include <functional>

class QWidget;

struct TTelasEmail
{
    // Opens the template editor on a template file, modally.
    std::function<void(const QString& arquivo, QWidget* pai)> EditarMensagem;
    // Opens the sender account screen, modally.
    std::function<void(QWidget* pai)> Configurar;
    // The sender name of the office's e-mails.
    std::function<QString()> NomeRemetente;
};

// Each is false when the program installed no such screen (the caller then says the tool is
// not available).
bool EditarMensagemEmail(const QString& arquivo, QWidget* pai);
bool ConfigurarEmail(QWidget* pai);
QString NomeRemetenteEmail();
