// Test main for tests that start the embedded browser (see TesteMain.cpp).
#include "TesteMain.cpp"
