// Writes guidegen's shipped base keys and their catalogue into <folder>/kkulcsx:
//   guidegen_make_base_keys demo
#include <cstdio>

#include <QString>

#include "guided/guidegen/builtin_base_keys.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (!guidegen::writeBuiltinBaseKeys(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write the base keys into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
