#pragma once
// The two line styles of the suite's files.
//
// Quoted items: a record is a list of values separated by commas, strings in
// double quotes, numbers bare. A reader takes an item up to a comma or a line
// end; quotes are optional, and a quote that does not close on its line ends
// with the line, where it ends as an item without quotes does (a closed quote
// keeps what it holds). When a number is read, blanks separate items too, so
// "1.45 3.20 0.00" and "1.45,3.2,0" read alike.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kx {

// What an item not in quotes keeps at its end: Trimmed loses its trailing
// blanks, Kept is the text whole up to the comma or line end (its leading
// blanks are skipped either way). A quoted item that does not close on its
// line ends the same way; the blanks just after its quote stay.
enum class PlainItemEnd { Trimmed, Kept };

class ItemReader {
public:
    explicit ItemReader(QString content);

    // True once nothing but the end of the content is left.
    bool atEnd() const;
    // The next item as text: a quoted item without its quotes (without its
    // trailing blanks too when its quote does not close), otherwise the text
    // up to the next comma or line end with its blanks trimmed. False at the
    // end of the content (the item is then empty).
    bool readText(QString& item);
    // The same as a view into the content, valid while the reader lives: no
    // copy for the millions of items of a large file.
    bool readTextView(QStringView& item, PlainItemEnd end = PlainItemEnd::Trimmed);
    // The next item as a number: its numeric value, 0 for a malformed item.
    bool readNumber(double& value);

private:
    void skipBlanks();
    void skipDelimiter();
    QString text_;
    qsizetype pos_ = 0;
};

// A text written as the one item of its line so that the item reader gives
// back exactly that text: in the preferred form where that form reads back
// as the text, else in the other (a text holding a double quote goes bare, one
// holding a comma in quotes). Nothing when neither form reads back as it: no
// form can hold a text with both a double quote and a comma, and a bare item
// loses its outer blanks.
enum class ItemForm { Quoted, Bare };
std::optional<QString> itemLineFor(const QString& text, ItemForm preferred, PlainItemEnd end = PlainItemEnd::Trimmed);

// Builds one quoted-item line: strings in double quotes, numbers bare,
// separated by commas.
class ItemLine {
public:
    ItemLine& text(const QString& s);
    ItemLine& number(const QString& formatted);
    ItemLine& number(long long n);
    QString str() const { return items_.join(u','); }

private:
    QStringList items_;
};

}  // namespace kx
