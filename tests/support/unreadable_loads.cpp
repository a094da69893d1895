#include "tests/support/unreadable_loads.h"

#include <gtest/gtest.h>

#include "common/read_failed_message.h"
#include "platform/dialogs.h"

namespace testing_support {

void forEachUnreadableLoad(const UnreadableLoad& load, const std::function<void()>& setUp,
                           const std::function<void()>& handler,
                           const std::function<void(const UnreadableFile&)>& check) {
    using plat::DialogScript;
    for (const UnreadableFile& bad : unreadableFiles(load.lines, load.limit, load.readsBefore)) {
        SCOPED_TRACE(bad.what);
        setUp();
        DialogScript::reset();
        bad.make(load.path);
        DialogScript::queueFileName(load.path);
        handler();
        removeUnreadable(load.path);
        const kx::Message expected = kx::readFailed(load.path, bad.why, load.title);
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << DialogScript::boxTexts().join(u'|').toStdString();
        EXPECT_EQ(DialogScript::boxes()[0].text, expected.text);
        EXPECT_EQ(DialogScript::boxes()[0].title, expected.title);
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        check(bad);
    }
}

}  // namespace testing_support
