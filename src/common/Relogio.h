#pragma once
// The program's clock: the local date and time that business rules compare with ("due today",
// "overdue"). The system's, unless the running program's services hold another (tests install a
// fixed one).

#include <QDateTime>

#include <functional>

struct TRelogio
{
    std::function<QDateTime()> Agora;
};

// The local date and time now.
QDateTime AgoraLocal();
