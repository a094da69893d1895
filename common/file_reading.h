#pragma once
// Every read of a file of the suite starts here, so that a reader never takes
// what it could not read for what the file holds:
// - what is not a regular file (a FIFO, a socket, a device, a folder) is
//   refused before anything waits on it;
// - a file larger than the suite can have written of its kind is refused by
//   its size before it is read (the limits below);
// - a read that fails is told from the end of the file: a key on a failing
//   stick or a share that went away is never taken half-read;
// - a file that shrinks, grows, is written or is replaced while it is read
//   is no file read whole: what was read is neither what the file held when
//   it was opened nor what it holds at the end.
// Every read asks the failure seam (file_operations.h, FileStep::Read) first,
// so that tests make the n-th read fail once or from then on.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "common/largest_key.h"

namespace kx {

// The most bytes of each kind of file, from its largest legal form with room
// to spare. A limit is no format rule: a file within it is read and judged as
// before.
namespace file_limits {
// A key of the largest key's rows, each at its widest: a row of a key the
// suite writes is at most 14 to 16 cells of six bytes, a position row at most
// 48 fields of four, with quotes and CR LF; 256 bytes a row leaves room.
inline constexpr qint64 kKey = kLargestDerivedKey * 256;  // 1.2 GB
// Every other file holds at most a line or two for each row of a key (a
// stake file, a listing) or is much smaller (an offer of 999 events, the
// settings, a catalogue): the key's limit covers them all.
inline constexpr qint64 kAnyFile = kKey;
// The offer files: 999 events, a line of at most a few hundred bytes each.
inline constexpr qint64 kOffer = qint64(64) << 20;
// The note of a set being saved: a line for each file of the set, its names
// and two digests.
inline constexpr qint64 kSetNote = qint64(1) << 20;
// The longest line of any file. A row the suite writes is a few hundred bytes
// at most (above) and a line edited by hand may run far longer, but a line of
// megabytes is no line of a file of the suite, only junk (a key followed by
// NUL bytes up to the key's limit is one endless line): a read that meets a
// longer line fails as soon as it has read past the limit, so that a reader
// of blocks never holds more than a block and one line.
inline constexpr qint64 kLine = qint64(8) << 20;
}  // namespace file_limits

// Why a file could not be read.
enum class ReadFailure {
    None,
    CannotOpen,  // missing, or no permission
    NotAFile,    // a FIFO, a socket, a device or a folder
    TooLarge,    // larger than the suite can have written of its kind
    LineTooLong, // a line longer than its reader takes (a small file may hold one)
    ReadError,   // a read failed before the end of the file
    Changed,     // it shrank, grew, was written or was replaced while it was read
};

// A file opened for reading a block at a time. Nothing waits at the open:
// what is not a regular file is refused first.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False, with failure() saying why, when the file is missing, no regular
    // file, or larger than `limit` bytes.
    bool open(const QString& path, qint64 limit);
    // The file's size when it was opened.
    qint64 size() const { return size_; }
    // Up to `most` bytes into `into`: how many were read, 0 at the end of the
    // file, -1 when the read failed (failure() says ReadError; TooLarge when
    // the file holds a line longer than file_limits::kLine; Changed when it
    // gave more bytes than it had at the open, or at its end fewer, or the
    // file is no longer as it was opened: its size, its time of change, or
    // the file its name leads to). Only a reader that reads until the end (0)
    // has read the file whole.
    qint64 read(char* into, qint64 most);
    ReadFailure failure() const { return failure_; }
    // For a reader that stops before the end, having judged what it read (a
    // line that is no row of its kind): false, failure() saying Changed, when
    // the file is no longer as it was opened, so that a judgement of bytes
    // the file no longer holds, or never held together, is not said of it.
    bool stillAsOpened();
    // For a reader that cannot hold what it reads (no memory is left for
    // it): the file is one that cannot be read whole, for that reason, and
    // further reads fail.
    void refuse(ReadFailure why);
    // The open file's descriptor (-1 when none), for a lock held on it.
    int handle() const { return fd_; }
    void close();

private:
    bool linesFit(const char* bytes, qint64 count);
    bool unchangedAtEnd() const;

    int fd_ = -1;
    QString path_;
    qint64 size_ = 0;
    // the file as it was opened: its device and number, and its time of change
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 changedSeconds_ = 0;
    qint64 changedNanoseconds_ = 0;
    qint64 limit_ = 0;
    qint64 done_ = 0;
    qint64 lineRun_ = 0;  // the bytes read since the last line end
    ReadFailure failure_ = ReadFailure::None;
};

// What is left of an open file, or nothing when a read failed or the file
// is more than the memory left can hold (the reader's failure says TooLarge).
// `working`, when given, is called after every block of a megabyte.
std::optional<QByteArray> readToEnd(FileReader& reader, const std::function<void()>& working = {});

// The whole file, or nothing when it cannot be read whole, also when it is
// more than the memory left can hold (failure, when given, says why).
std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit = file_limits::kAnyFile,
                                        ReadFailure* failure = nullptr);

// About how many rows of `bytesPerRow` bytes a file of `fileBytes` can hold,
// never more than its size allows nor than the largest key: what a reader
// reserves room for before it has read the file.
std::size_t rowEstimate(qint64 fileBytes, qint64 bytesPerRow);

}  // namespace kx
