#pragma once
// The data module of a test waits for nothing: no pause between closing and reopening a
// connection, and a change that finds the database busy is tried once (a test that wants the
// retries sets its own).

#include <data/Tdm.h>

inline TEsperasBanco EsperasSemPausa()
{
    TEsperasBanco e;
    e.PausaReconexaoMs = 0;
    e.PausaTentativaMs = 0;
    return e;
}
