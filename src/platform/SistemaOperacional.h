#pragma once
// The system's description and user as the 2019 program's update event reports them.

#include <QString>

// Windows: the values ProductName, CurrentVersion and CurrentBuild of
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion joined by " - ". Elsewhere the
// NAME and VERSION_ID of `osRelease` (/etc/os-release) and the kernel's version, likewise.
QString ObterVersaoWindows(const QString& osRelease = QStringLiteral("/etc/os-release"));

// The system user name of the process (at most 128 characters), trimmed.
QString UsuarioWindows();
