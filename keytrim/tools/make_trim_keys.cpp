// Makes keytrim's built-in keys and their catalogue in a folder:
//   make_trim_keys <folder>   writes the keys and <folder>/tippek.inf
#include <QCoreApplication>
#include <cstdio>

#include "keytrim/tools/builtin_keys.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_trim_keys <folder>\n");
        return 2;
    }
    const bool ok = keytrim::builtin::writeBuiltInKeys(QString::fromLocal8Bit(argv[1]), keytrim::builtin::builtInKeys());
    if (!ok) std::fprintf(stderr, "make_trim_keys: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
