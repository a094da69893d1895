#include "poolkeys/pool_table_window.h"

int main(int argc, char** argv) { return plat::runProgram<poolkeys::totorogz>(argc, argv, QStringLiteral("poolkeys")); }
