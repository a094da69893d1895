// Writes the shipped base keys and their catalogue into <demo>/Totoi.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/text_file.h"
#include "keytransform/poolfaults/shipped_base_keys.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: poolfaults_make_base_keys <demo folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/' + poolfaults::kBaseKeyFolder;
    QDir().mkpath(folder);
    bool ok = kx::writeLines(folder + u'/' + poolfaults::kBaseKeyCatalogue, poolfaults::shippedCatalogue());
    for (const auto& key : poolfaults::shippedBaseKeys()) ok = kx::writeLines(folder + u'/' + key.name, key.lines) && ok;
    return ok ? 0 : 1;
}
