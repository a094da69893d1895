#include <gtest/gtest.h>

#include <QDir>

#include "common/text_file.h"
#include "guided/guidegen/base_key_choice.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* line : lines) out += QByteArray(line) + "\r\n";
    return out;
}

}  // namespace

TEST(BaseKeyChoice, CodesEveryRowIntoTheCodeFile) {
    struct Case {
        const char* what;
        QByteArray keyFile;
        QStringList rows;  // as List2 shows them
        BaseKeyShape shape;
        QByteArray codeFile;
    };
    const Case cases[] = {
        {"two rows, the second with a trailing blank", crlf({"001:H 002:D 003:V", "001:D 002:V 004:H "}),
         {"001:H 002:D 003:V", "001:D 002:V 004:H"}, {4, 3}, crlf({"\"1 2 3 0 \"", "\"2 3 0 1 \""})},
        {"a quoted row reads as the same row", crlf({"\"001:H 002:D\"", "  001:D 002:H  "}),
         {"001:H 002:D", "001:D 002:H"}, {2, 2}, crlf({"\"1 2 \"", "\"2 1 \""})},
        {"a lower-case letter codes 0", crlf({"001:h 002:D"}), {"001:h 002:D"}, {2, 2}, crlf({"\"0 2 \""})},
        {"a gap: event 5 is coded in no line", crlf({"001:H 002:H 003:D 005:V", "001:D 002:H 003:H 005:H"}),
         {"001:H 002:H 003:D 005:V", "001:D 002:H 003:H 005:H"}, {4, 4}, crlf({"\"1 1 2 0 \"", "\"2 1 1 0 \""})},
        {"events outside 0 to 14 mark and code nothing", crlf({"001:H 015:D 999:V -01:H 1.5:D 002:V"}),
         {"001:H 015:D 999:V -01:H 1.5:D 002:V"}, {2, 6}, crlf({"\"1 3 \""})},
        {"cells past a short row's end and past the first row's cells", crlf({"001:H 002:D 003:V", "002:V", "003:D 002:D 001:V 004:H"}),
         {"001:H 002:D 003:V", "002:V", "003:D 002:D 001:V 004:H"}, {3, 3}, crlf({"\"1 2 3 \"", "\"0 3 0 \"", "\"3 2 2 \""})},
        {"another letter keeps the code an earlier cell gave", crlf({"001:V 001:x 002:D"}), {"001:V 001:x 002:D"}, {2, 3},
         crlf({"\"3 2 \""})},
        {"an empty key", QByteArray(), {}, {0, 0}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        app.writeRaw(QStringLiteral("key.txt"), c.keyFile);
        const auto choice = chooseBaseKeyFile(app.file(QStringLiteral("key.txt")), app.path());
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->rows, c.rows);
        EXPECT_EQ(choice->shape, c.shape);
        EXPECT_FALSE(choice->failure);
        ASSERT_TRUE(app.exists(kBaseCodeFileName));
        EXPECT_EQ(app.raw(kBaseCodeFileName), c.codeFile);
        EXPECT_EQ(readBaseCodeFile(app.file(kBaseCodeFileName))->size(), c.rows.size());
    }
}

TEST(BaseKeyChoice, AFileThatCannotBeOpenedChangesNothing) {
    testing_support::AppFolder app;
    app.writeRaw(kBaseCodeFileName, crlf({"\"1 1 \""}));
    EXPECT_FALSE(chooseBaseKeyFile(app.file(QStringLiteral("missing.txt")), app.path()));
    EXPECT_EQ(app.raw(kBaseCodeFileName), crlf({"\"1 1 \""}));
}

TEST(BaseKeyChoice, ACodeFileThatCannotBeWrittenIsReportedAndLeavesNoBaseKey) {
    testing_support::AppFolder app;
    QDir(app.path()).mkdir(kBaseCodeFileName);  // a folder where the file should be
    const BaseKeyChoice choice = chooseBaseKey({"001:H 002:D", "001:D 002:H"}, app.path());
    EXPECT_EQ(choice.rows.size(), 2);
    EXPECT_EQ(choice.shape, (BaseKeyShape{0, 2}));  // the substitution will ask for a base key
    ASSERT_TRUE(choice.failure);
    EXPECT_EQ(choice.failure->text,
              "Hiba a " + app.file(kBaseCodeFileName) + " mentésekor - sikertelen mentés !");
    EXPECT_EQ(choice.failure->icon, kx::MsgIcon::Critical);
    EXPECT_EQ(choice.failure->title, "Dorvak-Soft/2010");
}

TEST(BaseKeyChoice, TheCaptionKeepsTheCatalogueLineOnlyForItsOwnFile) {
    struct Case {
        const char* label14;
        const char* chosen;
        bool keepsLine;
    };
    const Case cases[] = {
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_1_004.txt", true},
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_1_004.TXT", true},  // regardless of case
        {"abc.txt      rövid név", "/app/kkulcsx/abc.txt", true},       // the padding is no part of the name
        {"abc.txt      rövid név", "/app/kkulcsx/abc.txt1", false},
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_2_007.txt", false},
        {"", "/app/kkulcsx/03_1_004.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label14);
        EXPECT_EQ(chosenKeyCaption(c.label14, c.chosen), c.keepsLine ? QString(c.label14) : QString(c.chosen));
    }
}
