#define FISCOR_TESTE_GUI
#include "TesteMain.cpp"
