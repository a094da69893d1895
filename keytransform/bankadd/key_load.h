#pragma once
// bankadd's key load: a key file's rows appended to List1 after the rows it
// holds, each line taken as one item (blanks and quotes round it off) and
// tested only for its ":" in the fourth place. A file with a bad row (an
// empty line too) adds nothing, so a partial key never looks like a whole
// one.
#include <QString>

#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/message.h"

namespace bankadd {

kx::KeyReadRules keyLoadRules();

// The problem of a read, when it has one the user is told of.
enum class KeyLoad { Loaded, Unreadable, BadRow };

// Unreadable: the file cannot be read whole (failure, when given, says why).
// working, when given, is called now and then as the rows come and go over.
KeyLoad loadKey(const QString& path, kx::KeyRows& list, kx::ReadFailure* failure = nullptr,
                const std::function<void()>& working = {});

kx::Message badRowMessage();

// Appends the rows of from to to, each as it stands.
void appendRows(const kx::KeyRows& from, kx::KeyRows& to, const std::function<void()>& working = {});

}  // namespace bankadd
