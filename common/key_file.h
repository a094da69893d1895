#pragma once
// Keys as text, for every program of the suite.
//
// A pick cell is six characters: the event's serial in three digits with
// leading zeros, ":", the pick letter and one blank ("003:V "). A key row is a
// run of pick cells; the generators write them in ascending serial order. A
// key file holds one key row per line, each exactly as the row stands, code
// page 1250 with CR LF line ends, nothing else.
//
// Readers count the cells of a line as the integer part of (length + 1) / 6,
// so the blank after the last cell is optional, and treat a line whose fourth
// character is not ":" as a format error. Each reader has its own limit of
// cells per row and its own messages; the limit is a parameter here.
//
// filenev.txt, hidden in the application folder, names the key file saved
// last, so that the next program's key dialog opens at it.
#include <QString>
#include <QByteArray>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace kx {

class WholeFile;

inline constexpr int kPickCellWidth = 6;

// One pick of a row: the event's serial (1..999) and its letter ("H", "D",
// "V" in the main program).
struct KeyPick {
    int serial = 0;
    QChar letter;
};

// One pick of a row as the generators and the key list hold it: the event's
// serial (1..999) and its odds column (1 H, 2 D, 3 V).
struct KeyCell {
    qint16 serial = 0;
    qint8 column = 0;
    bool operator==(const KeyCell&) const = default;
};

// "003:V ": serial with the mask "000", ":", the letter, one blank.
QString pickCell(int serial, QChar letter);
// The cells of the picks in the order given. The generators that write rows
// without the blank after their last cell pass trailingBlank = false.
QString keyRowText(std::span<const KeyPick> picks, bool trailingBlank = true);

// The number of cells of a line: integer part of (length + 1) / 6.
int cellCount(QStringView line);
// Cell i (0-based) of a line: its serial, the leading number of its three
// characters as numbers are read everywhere (blanks skipped, so " 12" is 12;
// rounded to a whole number; 0 when they hold no number or a negative one),
// and its letter (the fifth character; a null character when the line is too
// short).
int cellSerial(QStringView line, int i);
QChar cellLetter(QStringView line, int i);
// The serials an offer can hold. A serial outside them (a hand-edited "000",
// a field that reads as a huge number) names no event, and is checked before
// it becomes an index into any table.
inline constexpr int kMaxSerial = 999;
constexpr bool isKnownSerial(long long serial) { return serial >= 1 && serial <= kMaxSerial; }
// The five characters of cell i without its blank.
QString cellText(QStringView line, int i);

// A key line as a reader that trims it takes it: blanks off both ends, a
// tab counting as a blank.
QStringView trimmedKeyLine(QStringView line);

// The format test of every key reader: the fourth character is ":".
bool hasKeyRowFormat(QStringView line);

enum class KeyLineCheck { Ok, FormatError, TooManyCells };
// A line as a reader with a limit of maxCells cells per row judges it.
KeyLineCheck checkKeyLine(QStringView line, int maxCells);

// A key as a program that uses it whole loads it (the slip printer): blank
// lines carry no row; the first row is taken trimmed of blanks, the others
// without their leading blanks and their quotes (a tab counts as a blank). The first row must be a key
// row (else NoKey, no rows); a later row that is not one ends the load
// (BadRow, the rows before it kept); every row has the first row's cell
// count, and the first that has not ends the rows there (MixedCellCounts, the
// rows before it kept and used).
enum class KeyLoadProblem { None, NoKey, BadRow, MixedCellCounts };
struct CheckedKey {
    QStringList rows;
    int cellCount = 0;  // of the first row
    KeyLoadProblem problem = KeyLoadProblem::None;
};
CheckedKey checkKeyLines(const QStringList& lines);

// Writes a key file: each row as it stands, then CR LF. The file is written
// beside its place and put there only when it is whole, so a failed save
// never leaves half a key. False when it could not be written.
bool writeKeyFile(const QString& path, const QStringList& rows);

// The same for keys too large to hold as a list of texts: rows are added one
// by one into a block of bytes, written when it is full.
class KeyFileWriter {
public:
    explicit KeyFileWriter(const QString& path);
    ~KeyFileWriter();  // an uncommitted file is dropped, the old one stays
    KeyFileWriter(const KeyFileWriter&) = delete;
    KeyFileWriter& operator=(const KeyFileWriter&) = delete;

    bool isOpen() const;
    // A row as text, encoded here (a row of plain ASCII without the table).
    void addRow(QStringView row);
    // A row its owner writes as its code page 1250 bytes: append(block)
    // adds them to the block and returns true, or adds nothing and returns
    // false, and then the row is not written (the owner adds it as text).
    // The writer puts CR LF after it.
    template <typename Append>
    bool addRowBytes(const Append& append) {
        if (failed_) return true;
        if (!append(block_)) return false;
        endRow();
        return true;
    }
    // Puts the file in place. False when any step failed; nothing changed then.
    bool commit();

private:
    void endRow() {
        const qsizetype at = block_.size();
        block_.resize(at + 2);
        char* end = block_.data() + at;
        end[0] = '\r';
        end[1] = '\n';
        if (at + 2 >= kBlockBytes) flushBlock();
    }
    void flushBlock();
    static constexpr qsizetype kBlockBytes = 1 << 20;
    std::unique_ptr<WholeFile> file_;
    QStringEncoder encoder_;
    QByteArray block_;
    bool failed_ = false;
};

// --- filenev.txt ---

inline const QString kLastKeyFileName = QStringLiteral("filenev.txt");

// Where a key dialog starts: the folder (with its trailing separator) and the
// proposed name.
struct KeyDialogStart {
    QString folder;
    QString fileName;
};

// The start of a program's key-loading dialog from filenev.txt in the
// application folder: its whole first line (a path may hold commas and
// blanks), trimmed of blanks and read without quotes a hand edit may have
// put round it, split after the last path separator. When the file cannot be read:
// the application folder and an empty name; a line without a folder proposes
// its name in the application folder.
KeyDialogStart readLastKeyFile(const QString& appFolder);
// The same, nothing when filenev.txt cannot be read or holds no line (the
// dialogs that then keep the name they had).
std::optional<KeyDialogStart> readLastKeyFileIfAny(const QString& appFolder);
// The split itself, for a line already read.
KeyDialogStart splitKeyPath(const QString& line, const QString& appFolder);

// Attribute changes are the platform layer's; the writer calls the hook with
// hidden = false before it writes and hidden = true after.
using FileAttrHook = std::function<void(const QString& path, bool hidden)>;

// Rewrites filenev.txt with the path as its one line (CR LF), written whole
// or not at all. False when it could not be written.
bool writeLastKeyFile(const QString& appFolder, const QString& keyPath, const FileAttrHook& setHidden = {});

// --- the key save dialog ---

inline const QString kKeyFileFilter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");

// The settings every program that saves a key gives its save dialog; the
// platform layer applies them (platform/key_dialog.h).
struct KeyDialogSettings {
    QString initDir;
    QString fileName;
    QString filter = kKeyFileFilter;
    int filterIndex = 1;
    QString defaultExt = QStringLiteral("txt");
    bool overwritePrompt = true;
};

// Start folder the application folder, the program's default name.
KeyDialogSettings keySaveDialogSettings(const QString& appFolder, const QString& defaultName);

}  // namespace kx
