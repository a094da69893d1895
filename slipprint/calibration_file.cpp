#include "slipprint/calibration_file.h"

#include <QStringList>

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/ui.h"

namespace slipprint {

namespace {
// A stored value as a box shows it.
struct Stored {
    bool present = false;
    bool number = false;
    double value = 0;
    QString text;
};

QString shown(const Stored& v) {
    if (!v.present) return {};
    return v.number ? kx::Shortest(v.value) : v.text;
}
}  // namespace

bool readCalibration(const QString& path, Calibration& c, kx::ReadFailure* failure) {
    const std::optional<QString> content = kx::readTextFile(path, failure);
    if (!content) return false;
    std::array<Stored, 10> v;
    kx::ItemReader reader(*content);
    for (Stored& s : v) {
        QString item;
        if (!reader.readText(item)) break;
        s.present = true;
        s.number = kx::IsNumber(item);
        s.value = s.number ? kx::Val(item) : 0;
        s.text = item;
    }
    c.down = shown(v[0]);
    c.right = shown(v[1]);
    if (!v[2].present || (v[2].number && v[2].value == 0)) c.linesPerColumn = QStringLiteral("60");
    else c.linesPerColumn = shown(v[2]);
    if (!v[3].present) {
        c.markIndex = 0;
    } else if (v[3].number) {
        if (const auto index = kx::CheckedRound(v[3].value, 0, 2)) c.markIndex = int(*index);
    }
    for (std::size_t i = 0; i < 6; ++i) c.fine[i] = shown(v[4 + i]);
    return true;
}

QString calibrationLine(const Calibration& c) {
    QStringList values;
    values << kx::Shortest(kx::Val(c.down)) << kx::Shortest(kx::Val(c.right))
           << kx::Shortest(kx::Val(c.linesPerColumn)) << QString::number(c.markIndex);
    for (const QString& f : c.fine) values << kx::Shortest(kx::Val(f));
    return values.join(u',');
}

bool writeCalibration(const QString& path, const Calibration& c) {
    plat::SetAttr(path, plat::FileAttr::Normal);
    const bool written = kx::writeLines(path, {calibrationLine(c)});
    if (written) plat::SetAttr(path, plat::FileAttr::Hidden);
    return written;
}

}  // namespace slipprint
