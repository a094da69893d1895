#include "keytransform/unfold/form1.h"

int main(int argc, char** argv) { return plat::runProgram<unfold::Form1>(argc, argv, QStringLiteral("unfold")); }
