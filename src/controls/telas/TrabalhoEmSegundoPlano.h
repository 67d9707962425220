#pragma once
// Work that must not freeze the window (a search of the disk, a slow folder): it runs on a thread
// of its own while the progress window, with "Cancelar", keeps the interface alive.

#include <QString>

#include <functional>
#include <stop_token>

class QWidget;

// Runs `trabalho` on another thread and waits for it behind a progress window owned by `pai`
// that shows `texto`; "Cancelar" asks the work to stop through its stop token (the window stays
// until the work has returned). True when the work ran to its end, false when it was cancelled.
// The work touches no widget.
bool ExecutarEmSegundoPlano(QWidget* pai, const QString& texto,
                            const std::function<void(std::stop_token)>& trabalho);
