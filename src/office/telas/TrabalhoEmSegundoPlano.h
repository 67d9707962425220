#pragma once
// Work that blocks (a send, a connection test) run on a worker thread while the screen stays
// painted: the caller waits in a local event loop and goes on when the work is done.

#include <functional>

void ExecutarEmSegundoPlano(const std::function<void()>& trabalho);
