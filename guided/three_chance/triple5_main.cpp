#include "guided/three_chance/three_chance_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<three_chance::Form1>(argc, argv, QStringLiteral("triple5"), three_chance::triple5());
}
