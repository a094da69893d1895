#include "keytransform/unfold/unfold_window.h"

int main(int argc, char** argv) { return plat::runProgram<unfold::Form1>(argc, argv, QStringLiteral("unfold")); }
