#include "launcher/launcher_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    // the refusal box has no title of its own: it carries the program's name
    return plat::runProgram<launcher::Form1>(argc, argv, QStringLiteral("launcher"));
}
