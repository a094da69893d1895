#include "slipprint/key_listing.h"

#include <QVarLengthArray>
#include <cmath>

#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/printer.h"

namespace slipprint {

namespace {
const QString kNoIdentifier = QStringLiteral("-----");

QString shownIdentifier(const QString& id) {
    if (kx::IsNumber(id)) return kx::Format(kx::Val(id), u"00000");
    return kx::trimBlanks(id).isEmpty() ? kNoIdentifier : id;
}

// Blanks around a line are cut off where it becomes a string.
void appendTrimmed(QStringList& lines, const char16_t* text, qsizetype size) {
    qsizetype start = 0;
    while (start < size && text[start] == u' ') ++start;
    while (size > start && text[size - 1] == u' ') --size;
    lines.append(QString(reinterpret_cast<const QChar*>(text + start), size - start));
}
}  // namespace

ListingLineWriter::ListingLineWriter(const IdentifierTable& identifiers) {
    shown_.reserve(identifiers.size());
    for (const QString& id : identifiers) shown_.push_back(shownIdentifier(id));
}

QStringView ListingLineWriter::shown(int serial) const {
    return serial >= 0 && std::size_t(serial) < shown_.size() ? QStringView(shown_[std::size_t(serial)])
                                                               : QStringView(kNoIdentifier);
}

void ListingLineWriter::appendLines(QStringView row, QStringList& lines) const {
    // room for a line of five-digit identifiers; a longer text grows it
    QVarLengthArray<char16_t, 256> line;
    auto addCell = [&](int i) {
        const QStringView id = shown(kx::cellSerial(row, i));
        line.append(id.utf16(), id.size());
        line.append(u':');
        const QChar letter = kx::cellLetter(row, i);
        if (!letter.isNull()) line.append(letter.unicode());
        line.append(u' ');
    };
    const int n = std::min(kx::cellCount(row), kListingMaxCells);
    for (int i = 0; i < n && i < kListingCellsPerLine; ++i) addCell(i);
    appendTrimmed(lines, line.constData(), line.size());
    if (n <= kListingCellsPerLine) return;
    line.clear();
    line.append(u'*');
    for (int i = kListingCellsPerLine; i < n; ++i) addCell(i);
    appendTrimmed(lines, line.constData(), line.size());
}

QStringList listingLines(const QString& row, const IdentifierTable& identifiers) {
    QStringList lines;
    ListingLineWriter(identifiers).appendLines(row, lines);
    return lines;
}

ListingLayout listingLayout(int firstLineLength) {
    ListingLayout l;
    l.columns = 90 / (firstLineLength + 6);
    l.width = (firstLineLength + 6) * kListingCharWidth;
    return l;
}

int listingLinesPerColumn(const QString& boxText) {
    const std::optional<double> value = kx::ValChecked(kx::trimBlanks(boxText));
    if (!value || *value <= 0) return kListingDefaultLines;
    const double lines = std::ceil(*value);
    return lines > kListingMaxLines ? kListingMaxLines : int(lines);
}

kx::Message listingQuestion() {
    return {QStringLiteral("A betöltött kulcs A4-s lapra nyomtatása !"), kx::MsgIcon::Critical, kBanner,
            kx::MsgButtons::OkCancel};
}

void printListing(plat::Printer& p, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth) {
    if (lines.isEmpty()) return;
    p.FontName = QStringLiteral("times new roman");
    p.setScale(plat::ScaleMode::Twips);
    p.FontSize = 12;
    const ListingLayout layout = listingLayout(int(lines.first().size()));
    const int columns = std::max(layout.columns, 1);
    int column = 0;  // 0-based on its page
    bool firstPage = true;
    for (qsizetype start = 0; start < lines.size(); start += linesPerColumn) {
        if (column == 0) {
            if (!firstPage) p.NewPage();
            firstPage = false;
            p.FontBold = true;
            p.FontSize = 12;
            p.PrintEmptyLine();
            p.CurrentX = 1200;
            p.Print(kBanner + QString(12, u' ') + kContactText, false);
            p.CurrentX = 8400;
            p.Print(today.toString(QStringLiteral("yyyy-MM-dd")));
            p.FontBold = false;
            p.PrintEmptyLine();
        }
        const double left = double(column) * layout.width;
        for (qsizetype q = start; q < lines.size() && q < start + linesPerColumn; ++q) {
            const int j = int(q - start) + 1;
            const QString number = QString::number(q + 1).rightJustified(3, u' ');
            p.CurrentY = (j + 4) * kListingLinePitch;
            p.CurrentX = left + 600 - numberWidth(number);
            p.Print(number + QStringLiteral(". "), false);
            p.Print(lines[q]);
        }
        column = (column + 1) % columns;
    }
    p.EndDoc();
}

}  // namespace slipprint
