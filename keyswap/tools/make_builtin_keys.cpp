// Makes the built-in keys and their catalogues under a demo folder:
//   make_builtin_keys <folder>   writes <folder>/kkulcs and <folder>/kkkulcs
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "keyswap/abstract_key_load.h"
#include "keyswap/tools/builtin_keys.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_builtin_keys <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    using namespace keyswap;
    const bool ok = builtin::writeBuiltInKeys(folder.filePath(kKeyFolder), kKeyCatalogue, builtin::coveringKeys()) &&
                    builtin::writeBuiltInKeys(folder.filePath(kCombinationFolder), kCombinationCatalogue,
                                              builtin::combinationKeys());
    if (!ok) std::fprintf(stderr, "make_builtin_keys: cannot write under %s\n", argv[1]);
    return ok ? 0 : 1;
}
