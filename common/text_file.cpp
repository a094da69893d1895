#include "common/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/file_set.h"
#include "common/run_state.h"

namespace kx {

QString fromCp1250(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

QByteArray toCp1250(const QString& text) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

namespace {

// A file read whole that the memory left cannot hold as text is refused as
// one too large, as its bytes would have been.
template <class Read>
auto refusedWhenMemoryRunsOut(ReadFailure* failure, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        if (failure) *failure = ReadFailure::TooLarge;
        return std::nullopt;
    }
}

}  // namespace

std::optional<QString> readTextFile(const QString& path, ReadFailure* failure, qint64 limit) {
    return refusedWhenMemoryRunsOut(failure, [&]() -> std::optional<QString> {
        const std::optional<QByteArray> bytes = readWholeFile(path, limit, failure);
        if (!bytes) return std::nullopt;
        return fromCp1250(*bytes);
    });
}

namespace {

// The lines of `content` appended to `lines`, `line` called after each.
template <class AfterLine>
void appendLinesOf(const QString& content, QStringList& lines, AfterLine line) {
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = content[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(content.mid(start, i - start));
            line();
            if (c == u'\r' && i + 1 < n && content[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(content.mid(start));
}

}  // namespace

QStringList splitLines(const QString& content) {
    QStringList lines;
    appendLinesOf(content, lines, [] {});
    return lines;
}

std::optional<QStringList> readLines(const QString& path, ReadFailure* failure, qint64 limit) {
    return refusedWhenMemoryRunsOut(failure, [&]() -> std::optional<QStringList> {
        const std::optional<QString> content = readTextFile(path, failure, limit);
        if (!content) return std::nullopt;
        return splitLines(*content);
    });
}

std::optional<QStringList> readLines(const QString& path, ReadFailure* failure, qint64 limit,
                                     const std::function<void()>& working) {
    if (!working) return readLines(path, failure, limit);
    return refusedWhenMemoryRunsOut(failure, [&]() -> std::optional<QStringList> {
        std::optional<QByteArray> bytes;
        {
            FileReader reader;
            if (reader.open(path, limit)) bytes = readToEnd(reader, working);
            if (failure) *failure = reader.failure();
        }
        if (!bytes) return std::nullopt;
        // decoded and split a few megabytes at a time, each piece ending
        // after a line feed, so that no line end is cut in two and the text
        // of the whole file is never held at once
        QStringDecoder decoder("windows-1250");
        QStringList lines;
        RowPoll poll(working);
        const char* const data = bytes->constData();
        const qsizetype n = bytes->size();
        constexpr qsizetype kPiece = qsizetype(1) << 22;
        for (qsizetype from = 0; from < n;) {
            qsizetype to = n;
            if (n - from > kPiece) {
                const void* lf = std::memchr(data + from + kPiece, '\n', std::size_t(n - from - kPiece));
                if (lf) to = static_cast<const char*>(lf) - data + 1;
            }
            const QString piece = decoder.decode(QByteArrayView(data + from, to - from));
            appendLinesOf(piece, lines, [&poll] { poll.row(); });
            working();
            from = to;
        }
        return lines;
    });
}

QByteArray encodeLines(const QStringList& lines) {
    QString all;
    for (const QString& line : lines) {
        all += line;
        all += QStringLiteral("\r\n");
    }
    return toCp1250(all);
}

// --- whole files ---

WholeFile::WholeFile(const QString& path) : encoder_("windows-1250") {
    open(file_ops::replacedFile(path));
    // only a folder that holds a note can hold a set this save must tell of
    if (!failed_ && set_notes::notesBeside(target_))
        digest_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
}

WholeFile::WholeFile(const QString& path, AtName) : encoder_("windows-1250") {
    open(QFileInfo(path).absoluteFilePath());
}

void WholeFile::open(const QString& target) {
    target_ = target;
    const QFileInfo old(target_);
    // a file that may not be written is not replaced behind its back
    if (old.isDir() || (old.exists() && !old.isWritable())) {
        failed_ = true;
        return;
    }
    // a save of this file that never ended is done with now
    file_ops::removeLeftovers(target_, "tmp");
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (file_ops::deviceGone()) break;
        temp_ = file_ops::freeNameBeside(target_, "tmp");
        file_.setFileName(temp_);
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // the new file keeps the old one's permissions; where the folder
            // cannot take them, that is no reason to lose the save
            if (old.exists() && !file_.setPermissions(old.permissions())) file_.unsetError();
            return;
        }
        if (!QFileInfo::exists(temp_)) break;  // the folder itself refuses
    }
    temp_.clear();
    failed_ = true;
}

WholeFile::~WholeFile() { discard(); }

void WholeFile::discard() {
    failed_ = true;
    if (file_.isOpen()) file_.close();
    if (!temp_.isEmpty()) file_ops::removeFile(temp_);
    temp_.clear();
}

void WholeFile::write(const QByteArray& bytes) {
    if (failed_ || bytes.isEmpty()) return;
    if (file_ops::stepFails(FileStep::Write) || file_.write(bytes) != bytes.size()) discard();
    else if (digest_) digest_->addData(bytes);
}

void WholeFile::writeText(QStringView text) {
    if (!failed_ && !text.isEmpty()) write(encoder_.encode(text));
}

bool WholeFile::finish() {
    if (failed_) return false;
    // a write the system took may still fail on its way to the disk
    bool ok = !file_ops::stepFails(FileStep::Flush) && file_.flush() && file_ops::syncToDisk(file_);
    file_.close();
    ok = ok && file_.error() == QFileDevice::NoError;
    if (!ok) discard();
    return ok;
}

bool WholeFile::putInPlace() {
    // the record goes first: a save stopped after it and before the rename
    // left the file as it was, which the record does not claim
    const bool recorded =
        failed_ || !digest_ || set_notes::recordLaterSave(target_, digest_->result().toHex(), ownNote_);
    if (failed_ || !recorded || file_ops::stepFails(FileStep::Rename) || !file_ops::renameOver(temp_, target_)) {
        discard();
        return false;
    }
    temp_.clear();
    failed_ = true;  // done: nothing more goes into this file
    return true;
}

bool WholeFile::commit() { return finish() && putInPlace(); }

bool writeTextFile(const QString& path, const QString& content) {
    WholeFile file(path);
    file.writeText(content);
    return file.commit();
}

bool writeLines(const QString& path, const QStringList& lines) {
    WholeFile file(path);
    file.write(encodeLines(lines));
    return file.commit();
}

int cp1250Code(QChar c) {
    static const std::vector<int> table = [] {
        std::vector<int> t(65536, -1);
        for (int b = 0; b < 256; ++b) {
            const QString u = fromCp1250(QByteArray(1, char(b)));
            if (u.size() == 1 && u[0] != QChar::ReplacementCharacter) t[u[0].unicode()] = b;
        }
        return t;
    }();
    const int code = table[c.unicode()];
    return code >= 0 ? code : 256 + c.unicode();
}

int compareCp1250(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        return cp1250Code(a[i]) < cp1250Code(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ') ++start;
    while (end > start && text[end - 1] == u' ') --end;
    return text.mid(start, end - start);
}

QString fileInFolder(const QString& folder, const QString& name) {
    const QString exact = file_ops::joinedPath(folder, name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return file_ops::joinedPath(folder, entry);
    }
    return exact;
}

QString folderInFolder(const QString& folder, const QString& name) {
    const QString exact = file_ops::joinedPath(folder, name);
    if (QFileInfo(exact).isDir()) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return file_ops::joinedPath(folder, entry);
    }
    return exact;
}

}  // namespace kx
