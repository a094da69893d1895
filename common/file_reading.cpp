#include "common/file_reading.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <new>

#include "common/file_operations.h"
#include "common/line_ends.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kx {

FileReader::~FileReader() { close(); }

void FileReader::close() {
    if (fd_ >= 0) {
#ifdef Q_OS_WIN
        ::_close(fd_);
#else
        ::close(fd_);
#endif
    }
    fd_ = -1;
}

bool FileReader::open(const QString& path, qint64 limit) {
    close();
    failure_ = ReadFailure::None;
    size_ = 0;
    done_ = 0;
    lineRun_ = 0;
    limit_ = limit;
    path_ = path;
#ifdef Q_OS_WIN
    fd_ = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) {
        failure_ = ReadFailure::CannotOpen;
        return false;
    }
    struct _stat64 status {};
    const bool known = ::_fstat64(fd_, &status) == 0;
    const bool regular = known && (status.st_mode & _S_IFREG);
#else
    // a FIFO opened plainly waits for a writer: opened without waiting, then
    // looked at through the open file, so that nothing can stand in between
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        failure_ = errno == ENXIO ? ReadFailure::NotAFile : ReadFailure::CannotOpen;
        return false;
    }
    struct stat status {};
    const bool known = ::fstat(fd_, &status) == 0;
    const bool regular = known && S_ISREG(status.st_mode);
#endif
    if (!regular) {
        failure_ = known ? ReadFailure::NotAFile : ReadFailure::CannotOpen;
        close();
        return false;
    }
    size_ = qint64(status.st_size);
#ifdef Q_OS_WIN
    changedSeconds_ = qint64(status.st_mtime);
#else
    device_ = quint64(status.st_dev);
    inode_ = quint64(status.st_ino);
    changedSeconds_ = qint64(status.st_mtim.tv_sec);
    changedNanoseconds_ = qint64(status.st_mtim.tv_nsec);
#endif
    if (size_ > limit_) {
        failure_ = ReadFailure::TooLarge;
        close();
        return false;
    }
#ifndef Q_OS_WIN
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
#endif
    return true;
}

qint64 FileReader::read(char* into, qint64 most) {
    if (fd_ < 0) {
        if (failure_ == ReadFailure::None) failure_ = ReadFailure::ReadError;
        return -1;
    }
    if (file_ops::readFails()) {
        failure_ = ReadFailure::ReadError;
        return -1;
    }
    // a file that grows while it is read stops at its limit
    const qint64 room = limit_ - done_;
    const qint64 ask = std::max<qint64>(1, std::min(most, room + 1));
    for (;;) {
#ifdef Q_OS_WIN
        const qint64 got = ::_read(fd_, into, unsigned(std::min<qint64>(ask, 1 << 30)));
#else
        const qint64 got = ::read(fd_, into, std::size_t(ask));
#endif
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure_ = ReadFailure::ReadError;
            return -1;
        }
        done_ += got;
        // a file that gives more than it had at the open grew while it was
        // read; one that ends before it shrank, or was written or replaced
        if (done_ > size_ || (got == 0 && (done_ < size_ || !unchangedAtEnd()))) {
            failure_ = ReadFailure::Changed;
            return -1;
        }
        if (!linesFit(into, got)) {
            failure_ = ReadFailure::TooLarge;
            return -1;
        }
        return got;
    }
}

bool FileReader::unchangedAtEnd() const {
#ifdef Q_OS_WIN
    struct _stat64 now {};
    if (::_fstat64(fd_, &now) != 0) return false;
    return qint64(now.st_size) == size_ && qint64(now.st_mtime) == changedSeconds_;
#else
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return false;
    if (qint64(now.st_size) != size_ || qint64(now.st_mtim.tv_sec) != changedSeconds_ ||
        qint64(now.st_mtim.tv_nsec) != changedNanoseconds_)
        return false;
    // the name must still lead to the file that was read: one put in its
    // place meanwhile (or the name gone) is not the file read
    struct stat named {};
    if (::stat(QFile::encodeName(path_).constData(), &named) != 0) return false;
    return quint64(named.st_dev) == device_ && quint64(named.st_ino) == inode_;
#endif
}

// Only the first and the last line end of a read are looked for: the lines
// between them are shorter than the read, which is no longer than a line but
// for a reader of very long blocks.
bool FileReader::linesFit(const char* bytes, qint64 count) {
    const char* const end = bytes + count;
    const char* first = lineEndIn(bytes, end);
    if (first == end) {
        lineRun_ += count;
        return lineRun_ <= file_limits::kLine;
    }
    if (lineRun_ + (first - bytes) > file_limits::kLine) return false;
    if (count <= file_limits::kLine) {
        lineRun_ = end - (lastLineEndIn(first, end) + 1);
        return true;
    }
    for (const char* from = first + 1;;) {
        const char* next = lineEndIn(from, end);
        if (next - from > file_limits::kLine) return false;
        if (next == end) {
            lineRun_ = end - from;
            return true;
        }
        from = next + 1;
    }
}

bool FileReader::stillAsOpened() {
    if (fd_ < 0) return failure_ == ReadFailure::None;
    if (unchangedAtEnd()) return true;
    failure_ = ReadFailure::Changed;
    return false;
}

void FileReader::refuse(ReadFailure why) {
    failure_ = why;
    close();
}

namespace {

std::optional<QByteArray> readAllOf(FileReader& reader, const std::function<void()>& working) {
    QByteArray bytes;
    // the size given at the open is room enough but for a file that grows
    bytes.resize(qsizetype(reader.size()));
    qsizetype filled = 0;
    constexpr qint64 kBlock = qint64(1) << 20;
    for (;;) {
        if (filled == bytes.size()) {
            // the end is looked for in a small probe: a file read whole is
            // neither given a further block nor copied to make room for one
            char probe[4096];
            const qint64 got = reader.read(probe, qint64(sizeof probe));
            if (got < 0) return std::nullopt;
            if (got == 0) break;
            bytes.append(probe, qsizetype(got));
            filled += qsizetype(got);
            continue;
        }
        const qint64 got = reader.read(bytes.data() + filled, std::min<qint64>(kBlock, bytes.size() - filled));
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += qsizetype(got);
        if (working) working();
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace

std::optional<QByteArray> readToEnd(FileReader& reader, const std::function<void()>& working) {
    try {
        return readAllOf(reader, working);
    } catch (const std::bad_alloc&) {
        // a file the memory left cannot hold is refused as one too large
        reader.refuse(ReadFailure::TooLarge);
        return std::nullopt;
    }
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit, ReadFailure* failure) {
    FileReader reader;
    std::optional<QByteArray> bytes;
    if (reader.open(path, limit)) bytes = readToEnd(reader);
    if (failure) *failure = reader.failure();
    return bytes;
}

std::size_t rowEstimate(qint64 fileBytes, qint64 bytesPerRow) {
    const qint64 rows = std::max<qint64>(0, fileBytes) / std::max<qint64>(1, bytesPerRow) + 1;
    return std::size_t(std::min<qint64>(rows, kLargestDerivedKey));
}

}  // namespace kx
