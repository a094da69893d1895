#include "poolkeys/totorogz.h"

int main(int argc, char** argv) { return plat::runProgram<poolkeys::totorogz>(argc, argv, QStringLiteral("poolkeys")); }
