#pragma once
// The loop of long work: total and steps reported to a progress, cancel polled at every step.

#include <common/IProgresso.h>

#include <functional>

// Runs `passo(i)` for i = 0 .. total-1, reporting the total first and step i + 1 after each one.
// Before each step the progress is asked whether the user cancelled; then the loop stops.
// Returns the number of steps done.
int ExecutarComProgresso(IProgresso& progresso, int total, const std::function<void(int)>& passo);
