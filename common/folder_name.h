#pragma once
// A folder's name as the system gives it, in its own bytes, and whether the
// programs can reach the files in it: every path goes through the file name
// encoding (QFile's), so a name that does not come back from decoding and
// encoding as the same bytes (one an old archive wrote in code page 1250,
// which is no UTF-8) leads nowhere, and every read and save in the folder
// fails.
#include <QByteArray>
#include <QString>

#include "common/message.h"

namespace kx {

// Whether `nativePath` comes back as the same bytes from the file name
// encoding: a path that does names the file it was given for.
bool survivesFileNameEncoding(const QByteArray& nativePath);

// The path as well as it can be shown: each of its names that is no UTF-8
// read as code page 1250, the code page of the suite's files, so that a name
// an old archive wrote reads as its player wrote it.
QString shownFolderName(const QByteArray& nativePath);

// The one box of a program whose application folder cannot be used: it
// names the folder and asks for it to be renamed. It has no title of its
// own, so it bears the program's name.
Message unusableFolderMessage(const QByteArray& nativeFolder);

}  // namespace kx
