#pragma once
// Declaration sharing between the office's PCs: the sharing mode chosen by the shared template
// default.xml, and the sharing sync program run with the year and waited for.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class TCompartilhamento
{
public:
    // <install root>/Modelos/default.xml.
    static QString CaminhoDefaultXml();
    // "Server" when the upper-cased text of the file holds "SERVER", else "Nexo" when it holds
    // "NEXO", else "Client" (also for a missing or unreadable file).
    static QString LerModo(const QString& arquivo);

    struct TComando
    {
        QString FPrograma;
        QStringList FArgumentos;
    };
    // The sync program with its arguments `palavra` ("true" for the first run, "False" for the
    // run after the choice of the shared files) and the year of `exercicio`: on Windows
    // FiscorSync.exe in the sync program's folder; elsewhere the machine setting
    // "ProgramaSincronizacao". Fails when there is no such program file.
    static Resultado<TComando> ComandoSync(const TExercicio& exercicio,
                                           const QString& palavra = QStringLiteral("true"));
    // Runs the program and waits for its end in a local event loop (the windows keep
    // repainting). Fails when it could not be started.
    static ResultadoSimples Executar(const TComando& comando);
};
