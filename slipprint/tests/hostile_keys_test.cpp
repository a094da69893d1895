// Hand-edited and broken key files through slipprint's whole road: load,
// row odds, listing and slips. Each either loads or gets the format message,
// and a serial that names no event never becomes an index.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/app_folder.h"

using plat::DialogScript;
using plat::PrinterScript;

TEST(HostileKeys, LoadOddsListingAndSlipsNeverCrash) {
    testing_support::AppFolder folder;
    folder.writeOffer(5);
    slipprint::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    w.Check1[0]->setChecked(true);  // a stake, so the slips print
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty", QByteArray()},
        {"huge serials", QByteArray("1e9:H 002:D \r\n9e9:V 001:H \r\n")},
        {"serial 000 and 999", QByteArray("000:H 999:D \r\n")},
        {"binary bytes", QByteArray("\xff\xfe\x00:\x01\x02\x80\r\n", 9)},
        {"no-break space", QByteArray("\xa0" "01:H 002:D\r\n")},
        {"overlong row", QByteArray("001:H ").repeated(3000) + "\r\n"},
        {"unended lines", QByteArray("001:H 002:D\r003:V 004:H\n005:D 001:V")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        folder.writeRaw("k.txt", f.bytes);
        DialogScript::reset();
        PrinterScript::reset();
        DialogScript::queueFileName(folder.file("k.txt"));
        w.Command3D4->click();
        for (const plat::ShownBox& b : DialogScript::boxes())
            EXPECT_TRUE(b.text == QStringLiteral("Hibás kulcsformátun !") ||
                        b.text == QStringLiteral("Egy menetben csak azonos kötésszámú sorok nyomtathatók !"))
                << b.text.toStdString();
        w.Command3D6->click();  // row odds
        EXPECT_EQ(w.List2->ListCount(), w.List1->ListCount());
        w.Command3D7_Click();
        w.Command3D8->click();  // the A4 listing
        w.Command3D1->click();  // every row onto slips; a row that is no bet is skipped (OK)
    }
}
