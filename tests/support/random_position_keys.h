#pragma once
// Random position key files for the tests that hold a load against the way
// it read before: rows of written fields (bare, quoted, with blanks round
// them or a final blank), rows with odd blanks, tabs, commas, stray quotes,
// letters, accented bytes, short or long fields, empty and blank lines, rows
// longer than a compact row holds, and every line end.
#include <QByteArray>
#include <algorithm>
#include <random>

namespace testing_support {

class RandomPositionKeys {
public:
    explicit RandomPositionKeys(unsigned seed) : random_(seed) {}

    // One file's bytes; its well formed fields hold positions 1 to
    // `positions`, so that the checks have work to do. Each odd thing (an
    // odd row, field, gap, quote or blank) comes about once in `oddOneIn`
    // chances.
    QByteArray next(int positions = 12, int oddOneIn = 8) {
        oddOneIn_ = oddOneIn;
        QByteArray file;
        const int rows = draw(0, 30);
        const int width = draw(2, 7);
        for (int r = 0; r < rows; ++r) {
            file += row(width, positions);
            file += lineEnd(r + 1 == rows);
        }
        return file;
    }

private:
    int draw(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    // True about once in `oddOneIn_` draws.
    bool odd() { return draw(1, oddOneIn_) == 1; }

    QByteArray writtenField(int positions) {
        const QByteArray n = QByteArray::number(draw(1, positions));
        return QByteArray(3 - n.size(), '0') + n;
    }

    QByteArray field(int positions) {
        if (!odd()) return writtenField(positions);
        const char* odd[] = {"000", "7", "12", "abc", "9999", "-01", "\xe1\xe9", "1e3"};
        if (draw(0, 8) == 8) return QByteArray::number(draw(91, 999));
        return odd[draw(0, 7)];
    }

    QByteArray row(int width, int positions) {
        int fields = width;
        if (odd()) {
            switch (draw(0, 4)) {
                case 0: return {};
                case 1: return QByteArray(draw(1, 5), ' ');
                case 2: fields = draw(45, 55); break;  // longer than a compact row
                case 3: fields = draw(1, 3); break;
                default: fields = std::max(1, width + draw(-1, 1)); break;
            }
        }
        QByteArray text;
        for (int f = 0; f < fields; ++f) {
            if (f > 0) {
                const char* gaps[] = {"  ", "\t", ",", "", " \t "};
                text += odd() ? gaps[draw(0, 4)] : " ";
            }
            text += field(positions);
        }
        if (draw(0, 2) == 0) text += ' ';
        const int form = draw(0, 1);
        if (odd()) {
            switch (draw(0, 2)) {
                case 0: text = '"' + text; break;            // a quote that does not close
                case 1: text = '"' + text + "\" x"; break;  // text after the closing quote
                default: text.insert(draw(0, int(text.size())), '"'); break;
            }
        } else if (form == 0) {
            text = '"' + text + '"';
        }
        const QByteArray before(odd() ? draw(1, 3) : 0, ' ');
        const QByteArray after(draw(0, 3) == 0 ? draw(1, 3) : 0, ' ');
        return before + text + after;
    }

    QByteArray lineEnd(bool last) {
        if (last && draw(0, 2) == 0) return {};
        if (odd()) return "\n\r";  // two line ends, an empty line between
        const char* ends[] = {"\r\n", "\r\n", "\n", "\r"};
        return ends[draw(0, 3)];
    }

    std::mt19937 random_;
    int oddOneIn_ = 8;
};

}  // namespace testing_support
