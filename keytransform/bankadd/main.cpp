#include "keytransform/bankadd/bankadd_window.h"

int main(int argc, char** argv) { return plat::runProgram<bankadd::Form1>(argc, argv, QStringLiteral("bankadd")); }
