#include "common/items.h"

#include "common/numbers.h"

namespace kx {

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
}  // namespace

ItemReader::ItemReader(QString content) : text_(std::move(content)) {}

bool ItemReader::atEnd() const { return pos_ >= text_.size(); }

void ItemReader::skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

// After an item: blanks, then one comma or one line end (CR LF counts as one).
void ItemReader::skipDelimiter() {
    skipBlanks();
    if (pos_ >= text_.size()) return;
    const QChar c = text_[pos_];
    if (c == u',') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    } else if (c == u'\n') {
        ++pos_;
    }
}

bool ItemReader::readText(QString& item) {
    QStringView view;
    const bool read = readTextView(view);
    item = view.toString();
    return read;
}

bool ItemReader::readTextView(QStringView& item, PlainItemEnd end) {
    item = QStringView();
    if (atEnd()) return false;
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        // a quote that does not close on its line ends there: one line never
        // runs on into the next
        qsizetype close = pos_ + 1;
        while (close < text_.size() && text_[close] != u'"' && !isLineEnd(text_[close])) ++close;
        const bool closed = close < text_.size() && text_[close] == u'"';
        item = QStringView(text_).mid(pos_ + 1, close - pos_ - 1);
        // without its closing quote nothing marks where the item was meant to
        // end, so its end is taken as that of an item without quotes
        if (!closed && end == PlainItemEnd::Trimmed)
            while (!item.isEmpty() && item.back().isSpace()) item.chop(1);
        pos_ = closed ? close + 1 : close;
        // anything between the closing quote and the delimiter is dropped
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) ++pos_;
        item = QStringView(text_).mid(start, pos_ - start);
        if (end == PlainItemEnd::Trimmed) item = item.trimmed();
    }
    skipDelimiter();
    return true;
}

bool ItemReader::readNumber(double& value) {
    value = 0;
    // blank lines between numbers are no items of their own
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_]))) ++pos_;
    if (atEnd()) return false;
    qsizetype start = pos_;
    if (text_[pos_] == u'"') {
        QString item;
        readText(item);
        value = Val(item);
        return true;
    }
    while (pos_ < text_.size() && text_[pos_] != u',' && !isBlank(text_[pos_]) && !isLineEnd(text_[pos_]))
        ++pos_;
    value = Val(QStringView(text_).mid(start, pos_ - start));
    skipDelimiter();
    return true;
}

std::optional<QString> itemLineFor(const QString& text, ItemForm preferred, PlainItemEnd end) {
    const QString quoted = u'"' + text + u'"';
    const ItemForm order[] = {preferred, preferred == ItemForm::Quoted ? ItemForm::Bare : ItemForm::Quoted};
    for (const ItemForm form : order) {
        const QString& line = form == ItemForm::Quoted ? quoted : text;
        // read as the reader meets it in a file: the line with its end
        ItemReader reader(line + QStringLiteral("\r\n"));
        QStringView item;
        if (reader.readTextView(item, end) && item == text && reader.atEnd()) return line;
    }
    return std::nullopt;
}

ItemLine& ItemLine::text(const QString& s) {
    items_.append(u'"' + s + u'"');
    return *this;
}

ItemLine& ItemLine::number(const QString& formatted) {
    items_.append(formatted);
    return *this;
}

ItemLine& ItemLine::number(long long n) {
    items_.append(QString::number(n));
    return *this;
}

}  // namespace kx
