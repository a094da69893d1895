#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/clipboard.h"

using namespace plat;

TEST(Clipboard, HandsTextOverWithCrLfLineEnds) {
    ClipboardScript::setText(QStringLiteral("a\nb\r\nc\rd\n"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("a\r\nb\r\nc\rd\r\n"));
    ClipboardScript::setText(QString());
    EXPECT_EQ(ClipboardText(), QString());
    ClipboardScript::reset();
}

TEST(Clipboard, KeepsOnlyCharactersOfTheCodePage) {
    EXPECT_EQ(clipboardForm(QStringLiteral("Győr–Pécs ✓ \U0001F600")), QStringLiteral("Győr–Pécs ? ?"));
}

TEST(Clipboard, ReportsAnUnreadableClipboard) {
    ClipboardScript::setUnreadable();
    EXPECT_FALSE(ClipboardText().has_value());
    ClipboardScript::reset();
}

TEST(Clipboard, ReadsTheSystemClipboardWhenNotScripted) {
    ClipboardScript::reset();
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
    const auto text = ClipboardText();
    ASSERT_TRUE(text.has_value());
    // the offscreen platform may keep no clipboard; when it does, lines end in CR LF
    if (!text->isEmpty()) {
        EXPECT_EQ(*text, QStringLiteral("x\r\ny"));
    }
}
