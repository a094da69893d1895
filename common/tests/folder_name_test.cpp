#include <gtest/gtest.h>

#include "common/folder_name.h"
#include "tests/support/printers.h"

namespace {

// Folder paths in the system's own bytes: names in UTF-8 reach their files,
// a name an old archive wrote in code page 1250 does not, and is shown as
// its player wrote it, beside the UTF-8 names of the folders above it.
TEST(FolderName, OnlyANameThatComesBackAsItsOwnBytesReachesItsFiles) {
    const struct {
        const char* what;
        QByteArray native;
        bool survives;
        QString shown;
    } cases[] = {
        {"plain letters", "/home/jatekos/Kalvex", true, "/home/jatekos/Kalvex"},
        {"blanks, quotes and Hungarian letters in UTF-8", "/home/j\xC3\xB3zsef/K\xC3\xA1lvex \"\xC3\xBAj\" 'mappa'", true,
         "/home/józsef/Kálvex \"új\" 'mappa'"},
        {"a name in code page 1250", "/home/jatekos/K\xE1lvex", false, "/home/jatekos/Kálvex"},
        {"code page 1250 under a name in UTF-8", "/home/j\xC3\xB3zsef/\xF5r\xF6k \x8A\x9A", false,
         "/home/józsef/őrök Šš"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::survivesFileNameEncoding(c.native), c.survives) << c.what;
        EXPECT_EQ(kx::shownFolderName(c.native), c.shown) << c.what;
    }
}

TEST(FolderName, TheBoxNamesTheFolderAndAsksForItToBeRenamed) {
    const kx::Message box = kx::unusableFolderMessage("/home/jatekos/K\xE1lvex");
    EXPECT_EQ(box.text, "A program mappájának nevét a rendszer nem tudja kezelni:\r/home/jatekos/Kálvex\r"
                        "Nevezze át a mappát, majd indítsa újra a programot !");
    EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(box.buttons, kx::MsgButtons::Ok);
    EXPECT_EQ(box.title, "");  // the program's name
}

}  // namespace
