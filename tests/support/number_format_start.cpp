#include "tests/support/number_format_start.h"

#include <QLocale>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "tests/support/child_start.h"
#include "tests/support/printers.h"

namespace testing_support {

QStringList desktopStartReport(const DesktopStart& start) {
    return QStringList{QLocale::system().decimalPoint(), QString::number(start.boxes.size())} + start.boxes +
           start.typed;
}

QStringList shownBoxTexts() {
    QStringList texts;
    for (const auto& box : plat::DialogScript::boxes()) texts << box.text;
    return texts;
}

void expectEveryDesktopStartsAsAPointDesktop(const char* step, const QStringList& typed) {
    const struct {
        const char* what;
        QStringList variables;  // NAME=value
        QString point;          // the desktop's own
    } desktops[] = {
        {"LANG Hungarian", {"LANG=hu_HU.UTF-8"}, ","},
        {"LC_NUMERIC Hungarian", {"LANG=C.UTF-8", "LC_NUMERIC=hu_HU.UTF-8"}, ","},
        {"LC_ALL Hungarian", {"LANG=C.UTF-8", "LC_ALL=hu_HU.UTF-8"}, ","},
        {"a point desktop", {"LANG=C.UTF-8"}, "."},
    };
    for (const auto& desktop : desktops) {
        const auto lines = runChildStep(step, desktopEnvironment(desktop.variables));
        ASSERT_TRUE(lines && lines->size() >= 2) << desktop.what;
        const qsizetype boxes = lines->at(1).toLongLong();
        ASSERT_LE(2 + boxes, lines->size()) << desktop.what;
        // the desktop really has its number format, or the check proves nothing
        EXPECT_EQ(lines->at(0), desktop.point) << desktop.what;
        // joined, so a failure shows the texts
        EXPECT_EQ(lines->mid(2, boxes).join(u'|'), QString()) << desktop.what;
        EXPECT_EQ(lines->mid(2 + boxes).join(u'|'), typed.join(u'|')) << desktop.what;
    }
}

}  // namespace testing_support
