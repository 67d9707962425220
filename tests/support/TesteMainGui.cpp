// Test main for screen tests: the same main with a QApplication (see TesteMain.cpp).
#include "TesteMain.cpp"
