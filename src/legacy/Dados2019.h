#pragma once
// The 2019 program's data module and start-up work: its previous-year database is always the
// one of exercise 2017, and its start-up makes the folders PDFs and Simulacao of the year.

struct TGanchosInicio;
class Tdm;

// Points the previous-year connection at DIR_P2017()/Dados/Fiscor.adb (the yearly connection
// stays as it is).
void PrepararDados2019(Tdm& dados);
// The 2019 program's own steps of the start-up work.
void GanchosInicio2019(TGanchosInicio& ganchos);
