#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/offer_files.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "guided/guidegen/lead_substitution.h"
#include "guided/guidegen/odds_lists.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

LeadRows leadRows(std::initializer_list<LeadRow> rows) {
    LeadRows leads;
    int i = 0;
    for (const LeadRow& r : rows) leads.setRow(i++, r);
    return leads;
}

// "bkulcs.txt" with these code texts, one quoted item a line.
void writeCodes(const testing_support::AppFolder& app, std::initializer_list<const char*> codes) {
    QStringList lines;
    for (const char* c : codes) lines << u'"' + QString::fromLatin1(c) + u'"';
    app.write(kBaseCodeFileName, lines);
}

QStringList texts(const kx::KeyRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out << rows.line(i);
    return out;
}

const std::vector<float> kNoOdds(kx::kOddsTableSize, 0.0f);

}  // namespace

TEST(LeadSubstitution, EachCodeRowGivesAKeyRowOfTheBaseKeysLength) {
    const LeadRows example = leadRows({{"005", "H", "D", "V"}, {"012", "D", "H", "V"}, {"020", "V", "H", ""}});
    struct Case {
        const char* what;
        LeadRows leads;
        BaseKeyShape shape;
        std::initializer_list<const char*> codes;
        QStringList rows;
    };
    const Case cases[] = {
        {"the example: a bet on an empty third choice is dropped", example, {3, 2},
         {"1 2 0 ", "0 1 3 ", "2 0 1 "}, {"005:H 012:H ", "005:D 020:V "}},
        {"typed serials and lower-case picks", leadRows({{"0012", " h ", "d", "v"}, {"13", "V", "H", "D"}}), {2, 2},
         {"1 3 ", "3 1 ", "2 2 "}, {"012:H 013:D ", "012:V 013:V ", "012:D 013:H "}},
        {"hand-edited codes of another length, letters, short texts", example, {3, 2},
         {"1 1 1 ", "1 ", "x 2 1", "", "1 2", "2 1 0 0 0 0 1 "}, {"012:H 020:V ", "005:H 012:H ", "005:D 012:D "}},
        {"rows beyond the base key's events are not read",
         leadRows({{"001", "H", "D", "V"}, {"002", "H", "D", "V"}, {"", "", "", ""}}), {2, 2}, {"1 2 1 "},
         {"001:H 002:D "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        writeCodes(app, c.codes);
        kx::KeyRows rows;
        const auto result = substituteLeads(c.shape, 40, c.leads, app.path(), kNoOdds, rows);
        ASSERT_TRUE(std::holds_alternative<Substitution>(result));
        const auto& s = std::get<Substitution>(result);
        EXPECT_FALSE(s.failure);
        EXPECT_EQ(texts(rows), c.rows);
        EXPECT_EQ(s.rowOdds.size(), std::size_t(rows.count()));
    }
}

TEST(LeadSubstitution, ARowOfMissingPicksNeverPassesAsAFullOne) {
    // six bets on empty third choices and one full cell are as long as six
    // full cells; the row still lacks its picks
    LeadRows leads;
    for (int i = 0; i < 7; ++i) leads.setRow(i, {QString::number(i + 1), "H", "D", ""});
    testing_support::AppFolder app;
    writeCodes(app, {"1 3 3 3 3 3 3 ", "1 1 1 1 1 1 0 "});
    kx::KeyRows rows;
    substituteLeads({7, 6}, 40, leads, app.path(), kNoOdds, rows);
    EXPECT_EQ(texts(rows), QStringList{"001:H 002:H 003:H 004:H 005:H 006:H "});
}

TEST(LeadSubstitution, RowsCarryTheProductOfTheirOdds) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    odds[kx::cellIndex(5, 1)] = 2.0f;
    odds[kx::cellIndex(12, 1)] = 1.25f;
    odds[kx::cellIndex(5, 2)] = 3.0f;
    testing_support::AppFolder app;
    writeCodes(app, {"1 2 0 ", "2 0 1 "});
    kx::KeyRows rows;
    const auto result = substituteLeads({3, 2}, 40, leadRows({{"005", "H", "D", "V"}, {"012", "D", "H", "V"}, {"020", "V", "H", ""}}),
                                        app.path(), odds, rows);
    const auto& rowOdds = std::get<Substitution>(result).rowOdds;
    ASSERT_EQ(rowOdds.size(), 2u);
    EXPECT_FLOAT_EQ(rowOdds[0], 2.5f);
    EXPECT_FLOAT_EQ(rowOdds[1], 0.0f);  // 020:V is not offered
}

TEST(LeadSubstitution, RefusalsNameTheFirstFaultyRow) {
    const auto good = [](const char* serial) { return LeadRow{serial, "H", "D", "V"}; };
    struct Case {
        const char* what;
        BaseKeyShape shape;
        LeadRows leads;
        const char* text;
    };
    const Case cases[] = {
        {"no base key chosen", {0, 0}, leadRows({good("1")}), "Először alapkulcs választás !"},
        {"a serial not above its predecessor", {4, 4}, leadRows({good("3"), good("7"), good("7"), good("9")}),
         "Sorszám hiba !\r 3"},
        {"a serial above the offer", {2, 2}, leadRows({good("1"), good("11")}), "Sorszám hiba !\r 2"},
        {"an empty serial", {2, 2}, leadRows({good(""), good("5")}), "Sorszám hiba !\r 1"},
        {"a serial of letters", {2, 2}, leadRows({good("abc"), good("5")}), "Sorszám hiba !\r 1"},
        {"a negative serial", {2, 2}, leadRows({good("-4"), good("5")}), "Sorszám hiba !\r 1"},
        {"a fractional serial", {3, 3}, leadRows({good("1"), good("2.5"), good("3")}), "Sorszám hiba !\r 2"},
        {"the serials before the picks", {3, 3}, leadRows({{"1", "X", "D", "V"}, good("2"), good("2")}),
         "Sorszám hiba !\r 3"},
        {"lead and second alike", {2, 2}, leadRows({good("1"), {"2", "H", "h", "V"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"second and third both empty", {2, 2}, leadRows({{"1", "H", "", ""}, good("2")}),
         "Esemény tipus ( H,D,V ) hiba !\r 1"},
        {"third alike the lead", {2, 2}, leadRows({good("1"), {"2", "D", "V", "D"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"a letter that is no pick", {2, 2}, leadRows({good("1"), {"2", "H", "D", "X"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"two letters in one field", {1, 1}, leadRows({{"1", "HD", "V", ""}}), "Esemény tipus ( H,D,V ) hiba !\r 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        writeCodes(app, {"1 1 1 1 "});
        kx::KeyRows rows;  // the key as it was
        rows.addLine(QStringLiteral("001:H "));
        const auto result = substituteLeads(c.shape, 10, c.leads, app.path(), kNoOdds, rows);
        EXPECT_EQ(texts(rows), QStringList{"001:H "});
        ASSERT_TRUE(std::holds_alternative<kx::Message>(result));
        const auto& m = std::get<kx::Message>(result);
        EXPECT_EQ(m.text, QString(c.text));
        EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Dorvak-Soft/2010");
    }
}

namespace {

// The substitution of a one-row key with the code file as it stands in
// `app`, where that file cannot be read: the key emptied with the notice.
void expectTheKeyEmptiedWithTheNotice(const testing_support::AppFolder& app) {
    kx::KeyRows rows;
    rows.addLine(QStringLiteral("001:H "));
    const auto result = substituteLeads({1, 1}, 10, leadRows({{"1", "H", "D", "V"}}), app.path(), kNoOdds, rows);
    const auto& s = std::get<Substitution>(result);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_TRUE(s.rowOdds.empty());
    ASSERT_TRUE(s.failure);
    EXPECT_EQ(s.failure->text, "Rendszer hiba ?!");
    EXPECT_EQ(s.failure->title, "Dorvak-Soft/2010");
}

}  // namespace

TEST(LeadSubstitution, AMissingCodeFileEmptiesTheKeyWithItsNotice) {
    testing_support::AppFolder app;
    expectTheKeyEmptiedWithTheNotice(app);
}

// A code file that holds a NUL byte is junk, no code file the choice wrote:
// refused as one that cannot be read, whether it is read from its bytes or
// through the code page, also where a line of NUL bytes runs over blocks.
TEST(LeadSubstitution, ACodeFileWithANulByteEmptiesTheKeyWithItsNotice) {
    testing_support::AppFolder app;
    const QByteArray nul(1, '\0');
    const QByteArray codes = "\"1 \"\r\n\"2 \"\r\n";
    const QByteArray files[] = {
        codes + "\"1" + nul + "\"\r\n" + codes,
        codes + nul + "\r\n",
        codes + QByteArray(3 << 20, '\0') + "\r\n" + codes,
        "\"\xe1\"\r\n" + codes + "\"1 \"" + nul + "\r\n",  // beyond ASCII: through the code page
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.left(40).toStdString());
        app.writeRaw(kBaseCodeFileName, file);
        expectTheKeyEmptiedWithTheNotice(app);
    }
}

namespace {

// The substitution done the plain way, a text a code and a pick list a row:
// the reference for the rows written straight into cells.
struct ReferenceRow {
    QString text;
    float odds = 0;
};
std::vector<ReferenceRow> referenceRows(const BaseKeyShape& shape, std::span<const LeadRow> leads, const QString& path,
                                        std::span<const float> odds) {
    std::vector<ReferenceRow> out;
    const auto codes = readBaseCodeFile(path);
    const std::size_t n = std::min(leads.size(), std::size_t(std::clamp(shape.eventCount, 0, kMaxBaseEvents)));
    for (const QString& code : *codes) {
        std::vector<kx::KeyPick> picks;
        bool playable = true;
        for (std::size_t i = 0; i < n && playable; ++i) {
            const double k = kx::Val(QStringView(code).mid(qsizetype(2 * i), 2));
            const QString* field = k == 1 ? &leads[i].lead : k == 2 ? &leads[i].second : k == 3 ? &leads[i].third : nullptr;
            if (!field) continue;
            const QString letter = kx::trimBlanks(*field).toUpper();
            if (letter.isEmpty()) playable = false;
            else picks.push_back({int(kx::Val(leads[i].serial)), letter.front()});
        }
        if (playable && !picks.empty() && int(picks.size()) == shape.rowCells)
            out.push_back({kx::keyRowText(picks), rowOdds(picks, odds)});
    }
    return out;
}

}  // namespace

TEST(LeadSubstitution, CellsWrittenStraightGiveTheRowsOfThePlainWay) {
    std::mt19937 random(20261217);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int events = round < 2 ? kMaxBaseEvents : 1 + pick(kMaxBaseEvents);
        const BaseKeyShape shape{events, 1 + pick(events)};
        // checked leads in the forms a user types: padded serials, blanks,
        // lower case, a third choice left empty
        LeadRows leads;
        int serial = 0;
        for (int i = 0; i < kLeadRowCount; ++i) {
            serial += 1 + pick(3);
            const QString forms[] = {QString::number(serial), QStringLiteral("%1").arg(serial, 3, 10, QChar(u'0')),
                                     QStringLiteral(" %1 ").arg(serial)};
            QString letters[] = {QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("V")};
            std::shuffle(std::begin(letters), std::end(letters), random);
            for (QString& l : letters) {
                if (pick(4) == 0) l = l.toLower();
                if (pick(4) == 0) l = u' ' + l + u' ';
            }
            if (pick(3) == 0) letters[2].clear();
            leads.setRow(i, {forms[pick(3)], letters[0], letters[1], letters[2]});
        }
        // mostly codes of the base key's events, some of another length or
        // with other characters, quoted or not, now and then a letter beyond
        // ASCII; the first two files are read in more than one block, the
        // second meets its letter beyond ASCII in its last line
        const bool wide = round >= 2;
        QByteArray file;
        const int codes = round < 2 ? 60000 : pick(40);
        for (int r = 0; r < codes; ++r) {
            const bool odd = pick(5) == 0;
            const int length = odd ? pick(2 * events + 4) : 2 * events;
            QByteArray code;
            for (int c = 0; c < length; ++c) {
                static const char plain[] = "0123";
                static const char other[] = "0123 45x.-&,\xe9";
                const int others = int(sizeof other) - (wide ? 1 : 2);
                code += c % 2 == 1 && !odd ? ' ' : odd ? other[pick(others)] : plain[pick(4)];
            }
            QByteArray line = pick(6) == 0 ? code : '"' + code + '"';
            // now and then two codes on one line, a line led by blanks; the
            // first file of blocks ends its lines in CR alone, the later ones
            // now and then in CR or LF alone
            if (!odd && pick(12) == 0) line += ",\"" + code + '"';
            if (!odd && pick(12) == 0) line.prepend("  ");
            static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
            file += line + (round == 0 ? "\r" : round == 1 ? "\r\n" : ends[pick(5)]);
        }
        if (round == 1) file += "\"1 \xe9\"\r\n";
        std::vector<float> odds(kx::kOddsTableSize);
        for (float& o : odds) o = pick(8) == 0 ? 0.0f : 1.0f + float(pick(400)) / 100.0f;
        testing_support::AppFolder app;
        app.writeRaw(kBaseCodeFileName, file);

        kx::KeyRows rows;
        const auto result = substituteLeads(shape, 60, leads, app.path(), odds, rows);
        ASSERT_TRUE(std::holds_alternative<Substitution>(result));
        const auto& s = std::get<Substitution>(result);
        const auto expected = referenceRows(shape, leads.rows().first(std::size_t(events)),
                                            kx::fileInFolder(app.path(), kBaseCodeFileName), odds);
        ASSERT_EQ(rows.count(), int(expected.size()));
        ASSERT_EQ(s.rowOdds.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(rows.line(int(i)), expected[i].text) << i;
            EXPECT_EQ(s.rowOdds[i], expected[i].odds) << i;
        }
    }
}

// A line of the common form is read where it must end; every line that only
// looks like one at its start or end gives the rows of the plain way.
TEST(LeadSubstitution, LinesNearTheCommonFormGiveTheRowsOfThePlainWay) {
    const LeadRows leads = leadRows({{"005", "H", "D", "V"}, {"012", "D", "H", "V"}, {"020", "V", "H", ""}});
    struct Case {
        const char* what;
        QByteArray file;
    };
    const Case cases[] = {
        {"every line end, the last line without one",
         "\"1 2 1 \"\r\n\"2 2 2 \"\n\"1 1 1 \"\r\"3 2 1 \"\r\n\r\n\"2 1 2 \""},
        {"text after the closing quote", "\"1 2 1 \"x1 1 \r\n\"1 2 2 \" \r\n\"2 2 1 \",\"1 1 2 \"\r\n"},
        {"a line of the common length with other characters",
         "\"1 4 1 \"\r\n\"1 2x1 \"\r\n\"1 2 1\"\"\r\n\"1\r2 1 \"\r\n"},
        {"a code without its last blank, one event more or less",
         "\"1 2 1\"\r\n\"1 2 1 1 \"\r\n\"1 2 \"\r\n\"1 2 1 \"\r\n"},
        {"no bets and a bet on the empty third choice", "\"0 0 0 \"\r\n\"1 2 3 \"\r\n\"0 2 1 \"\r\n"},
    };
    std::vector<float> odds(kx::kOddsTableSize);
    for (std::size_t i = 0; i < odds.size(); ++i) odds[i] = 1.0f + float(i % 7) / 4.0f;
    for (const Case& c : cases) {
        for (const int cells : {2, 3}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(cells);
            const BaseKeyShape shape{3, cells};
            testing_support::AppFolder app;
            app.writeRaw(kBaseCodeFileName, c.file);
            kx::KeyRows rows;
            const auto result = substituteLeads(shape, 40, leads, app.path(), odds, rows);
            ASSERT_TRUE(std::holds_alternative<Substitution>(result));
            const auto& s = std::get<Substitution>(result);
            const auto expected = referenceRows(shape, leads.rows().first(3),
                                                kx::fileInFolder(app.path(), kBaseCodeFileName), odds);
            QStringList want;
            for (const ReferenceRow& r : expected) want << r.text;
            EXPECT_EQ(texts(rows), want);
            ASSERT_EQ(s.rowOdds.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s.rowOdds[i], expected[i].odds) << i;
        }
    }
}
