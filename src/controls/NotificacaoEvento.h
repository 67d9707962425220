#pragma once
// Usage events reported with their data by the screens: a service of the program's services
// object. The running program maps each event name to its own telemetry; without the service
// nothing is recorded.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What a screen knows of an event: the taxpayer's CPF, counts and kind texts ("Titular",
// "Bens"...), in the order the event takes them.
struct TDadosEvento
{
    QString Cpf;
    QList<qint64> Quantidades;
    QStringList Textos;
};
// Records a usage event with its data, by the event's name ("Compromisso", "EnvioDarf"...). The
// running program maps the name to its own telemetry; a program without such events ignores it.
struct TNotificacaoEvento
{
    std::function<void(const QString& evento, const TDadosEvento& dados)> Registrar;
};
void NotificarEvento(const QString& evento, const TDadosEvento& dados = {});
