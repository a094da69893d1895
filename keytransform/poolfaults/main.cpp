#include "keytransform/poolfaults/poolfaults_window.h"

int main(int argc, char** argv) { return plat::runProgram<poolfaults::Form1>(argc, argv, QStringLiteral("poolfaults")); }
