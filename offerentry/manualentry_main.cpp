#include "offerentry/manual_entry_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<manualentry::Form1>(argc, argv, QStringLiteral("manualentry"));
}
