#include "slipprint/key_listing.h"

#include <cmath>

#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/printer.h"

namespace slipprint {

QStringList listingLines(const QString& row, const IdentifierTable& identifiers) {
    const std::vector<SlipCell> cells = rowCells(row);
    auto cellText = [&](const SlipCell& c) {
        const QString id = c.serial >= 0 && std::size_t(c.serial) < identifiers.size()
                               ? identifiers[std::size_t(c.serial)]
                               : QString();
        // an event the offer does not hold shows no made-up identifier
        const QString shown = kx::IsNumber(id)                    ? kx::Format(kx::Val(id), u"00000")
                              : kx::trimBlanks(id).isEmpty() ? QStringLiteral("-----")
                                                             : id;
        return shown + u':' + c.pick + u' ';
    };
    QString first, more;
    const int n = std::min(int(cells.size()), kListingMaxCells);
    for (int i = 0; i < n; ++i) (i < kListingCellsPerLine ? first : more) += cellText(cells[std::size_t(i)]);
    QStringList lines{kx::trimBlanks(first)};
    if (n > kListingCellsPerLine) lines.append(kx::trimBlanks(u'*' + more));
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
