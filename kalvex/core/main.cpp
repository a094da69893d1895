#include "kalvex/core/kalvex_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<kalvex::KALVEX>(argc, argv, QStringLiteral("Kalvex"));
}
