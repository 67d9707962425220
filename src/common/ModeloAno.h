#pragma once
// The exercise-year model: the exercise year the program works on, the base year and the
// neighbouring years, and the per-year data folders derived from them. Every path to data and
// every year shown goes through here. Reads are safe from any thread while the year selector
// changes the model on the main thread.

#include <common/AnoTrabalho.h>
#include <platform/Resultado.h>

#include <QString>

// Sets the model from a four-digit year text ("2025"); an empty text takes the exercise from the
// program's version (Versao(), "25.11.0.0" -> 2025). A text whose 3rd and 4th characters are not
// a number fails and changes nothing.
ResultadoSimples AtualizaPlataformaRefs(const QString& ano);

// The model's values (texts, years without leading zeros).
QString PROXIMO_EXERCICIO();
QString ATUAL_EXERCICIO();
QString ATUAL_ANOBASE();
QString ANOBASE_ANTERIOR();
QString ANO_PARA_DIRETORIOS();
QString ANOBASE_VARIAVEL();
QString DataEntregaIrpf();
QString NomeExecuvel();

// The exercise year and the five before it; the base year and the six before it.
QString AnoExerA();
QString AnoExerB();
QString AnoExerC();
QString AnoExerD();
QString AnoExerE();
QString AnoExerF();
QString AnoBaseA();
QString AnoBaseB();
QString AnoBaseC();
QString AnoBaseD();
QString AnoBaseE();
QString AnoBaseF();
QString AnoBaseG();

// Preparation mode: the tools work on the previous exercise.
bool ConsultarVersaoPreparacao();
// The model's exercise and preparation mode as one value, for the old forms of the lookups that
// now take the exercise they work on.
TAnoTrabalho AnoTrabalhoDoModelo();
void DefinirModoExibir(bool ligado);
// Always false: the office parameter file sits beside the executable.
bool ModoDeExecucao();

// Start-up error code (0 for none) and its text.
int UltimoErro();
QString UltimoErroDescricao();
void DefinirUltimoErro(int codigo, const QString& descricao);

// Data folder of an exercise year: the machine setting "SOFTWARE\Tarvel\TvFiscor\<year>\DIR_P"
// (default value) when not empty, whether or not it exists; otherwise <install root>/<year>.
// Never cached: the setting is read on every call.
QString DIR_Exercicio(const QString& ano);
QString DIR_P();   // folder of ANO_PARA_DIRETORIOS
QString DIR_P_AnoExerA();
QString DIR_P_AnoExerB();   // ANO_PARA_DIRETORIOS - 1 ...
QString DIR_P_AnoExerC();
QString DIR_P_AnoExerD();
QString DIR_P_AnoExerE();
QString DIR_P_AnoExerF();
QString DIR_PSelecionado(bool ignorado);
QString DIR_P2011();
QString DIR_P2012();
QString DIR_P2013();
QString DIR_P2014();
QString DIR_P2015();
QString DIR_P2016();

// Folder of the declaration-sharing sync program (machine setting "Sincronizador"), only when
// that folder exists; empty otherwise.
QString DIR_SYNC();

// <install root>/RelatoriosCartas, where the per-taxpayer output folders live.
QString DiretorioRelatoriosCartas();

// Output folders of a taxpayer: <install root>/RelatoriosCartas/<cpf>/<exercise>/PDFs (or XLS),
// created one level at a time when missing. The sub-folder must be a CPF of 11 digits; anything
// else builds no path and fails with a message.
Resultado<QString> DiretorioGravacaoPDFs(const QString& cpf);
Resultado<QString> DiretorioGravacaoXLS(const QString& cpf);
// The same for the exercise `exercicio` (the one-argument forms take the model's).
Resultado<QString> DiretorioGravacaoPDFs(const QString& cpf, const QString& exercicio);
Resultado<QString> DiretorioGravacaoXLS(const QString& cpf, const QString& exercicio);
