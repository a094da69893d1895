#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "tests/support/window_walk.h"

using namespace plat;

TEST(DialogScript, RecordsBoxesAndAnswersFromTheQueue) {
    DialogScript::queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox("Kérdés ?", MsgIcon::Question, MsgButtons::OkCancel, "T"), MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox("Még ?", MsgIcon::Question, MsgButtons::OkCancel, "T"), MsgAnswer::Ok);
    // an OK-only box answers OK whatever is queued
    DialogScript::queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox(Message{"Hiba", MsgIcon::Critical, ""}), MsgAnswer::Ok);
    ASSERT_EQ(DialogScript::boxes().size(), 3u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Kérdés ?"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("T"));
    EXPECT_EQ(DialogScript::boxes()[2].buttons, MsgButtons::Ok);
}

TEST(DialogScript, InputBoxAnswersOrCancels) {
    DialogScript::queueInput(QStringLiteral("12"));
    DialogScript::queueInput(std::nullopt);
    EXPECT_EQ(InputBox("Oszlop ?", "", "1"), QStringLiteral("12"));
    EXPECT_FALSE(InputBox("Oszlop ?", "", "1").has_value());
    EXPECT_EQ(InputBox("Oszlop ?", "", "1"), QStringLiteral("1"));
    EXPECT_EQ(DialogScript::inputs().size(), 3u);
}

TEST(CommonDialog, ScriptedNamesGetTheDefaultExtension) {
    CommonDialog d;
    d.InitDir = "/tmp/app";
    d.DefaultExt = "txt";
    d.FileName = "kkulcs.txt";
    DialogScript::queueFileName("/tmp/app/sajat");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/sajat.txt"));
    EXPECT_EQ(d.FileTitle(), QStringLiteral("sajat.txt"));
    DialogScript::queueFileName("/tmp/app/nyit");
    ASSERT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/nyit"));
    // nothing queued: cancelled, the name kept
    EXPECT_FALSE(d.ShowOpen());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/nyit"));
    EXPECT_EQ(DialogScript::fileDialogsShown(), 3);
}

TEST(CommonDialog, APatternAsDefaultExtensionAddsNothing) {
    CommonDialog d;
    d.DefaultExt = "*.*";
    DialogScript::queueFileName("/tmp/app/sajat");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/sajat"));
}

TEST(CommonDialog, FilterTextBecomesQtFilters) {
    // a name that shows its pattern already does not show it twice
    EXPECT_EQ(CommonDialog::qtFilters("Minden(*.*)|*.*|Text(*.txt)|*.txt"),
              (QStringList{"Minden(*.*)", "Text(*.txt)"}));
    EXPECT_EQ(CommonDialog::qtFilters("Kulcsok|*.txt;*.kul"), (QStringList{"Kulcsok (*.txt *.kul)"}));
}

TEST(Toolkit, BoxesAndFileDialogsSpeakHungarian) {
    // the test main sets the programs up as every main does
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), kInterfaceFamily);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    QMessageBox box(QMessageBox::Question, "T", "Mégsem -> kilép", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Mégse"));
    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(typeLabel, nullptr);
    EXPECT_NE(typeLabel->text(), QStringLiteral("Files of type:"));
    EXPECT_NE(dialog.windowTitle(), QStringLiteral("Save As"));
}

namespace {

// Asked after every translator the program installed, it sees only the texts
// that none of them has, and records them.
class UntranslatedTexts : public QTranslator {
public:
    UntranslatedTexts() {
        const auto installed = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        QCoreApplication::installTranslator(this);
        for (QTranslator* t : installed) QCoreApplication::installTranslator(t);
    }
    ~UntranslatedTexts() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        // the layout direction a translation may name, asked at each install
        if (qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) return {};
        const QString text = QString::fromLatin1(context) + QStringLiteral(": ") + QString::fromUtf8(sourceText);
        if (!asked.contains(text)) asked.append(text);
        return {};
    }
    mutable QStringList asked;
};

// The dialog's file list, once the folder and its files' types are read.
QTreeView* loadedList(QFileDialog& dialog, const QString& folder, int entries) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model == nullptr || list == nullptr) return nullptr;
    const QModelIndex root = model->index(folder);
    const auto read = [&] {
        if (model->rowCount(root) != entries) return false;
        for (int row = 0; row < entries; ++row)
            if (model->index(row, 2, root).data().toString().isEmpty()) return false;
        return true;
    };
    return QTest::qWaitFor(read, 20000) ? list : nullptr;
}

}  // namespace

TEST(CommonDialog, OpenAndSaveDialogsShowEveryColumnWholeAndInHungarian) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("régi kulcsok")));
    // the widest figures: a name longer than the dialog's first width, sizes
    // of three digits and a date of two-digit month, day and hour
    const QStringList names{QStringLiteral("kalvex.dat"),
                            QStringLiteral("a tizennegyedik heti szelvény kulcsa a bajnokság után.txt")};
    for (const QString& name : names) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name == names[0] ? 999 : 998 * 1024, 'x'));
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QFileDevice::FileModificationTime));
    }
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        const UntranslatedTexts untranslated;
        CommonDialog d;
        d.InitDir = dir.path();
        d.Filter = QStringLiteral("Minden(*.*)|*.*|Szöveg(*.txt)|*.txt");
        QFileDialog dialog(nullptr, QStringLiteral("Kulcs mentése"));
        d.setUp(dialog, save);
        dialog.show();
        QTreeView* list = loadedList(dialog, dir.path(), 3);
        ASSERT_NE(list, nullptr) << "the folder is not read";
        QTest::qWait(50);  // the widening follows the read
        for (int column = 0; column < 4; ++column)
            EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column), list->header()->sectionSize(column))
                << "column " << column;
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the columns are wider than the list";
        auto* model = dialog.findChild<QFileSystemModel*>();
        const auto typeOf = [&](const QString& name) {
            return model->index(QDir(dir.path()).filePath(name), 2).data().toString().toStdString();
        };
        EXPECT_EQ(typeOf(QStringLiteral("régi kulcsok")), "Mappa");
        // the desktop's file-type names are in its own language
        EXPECT_EQ(typeOf(names[0]), "DAT fájl");
        EXPECT_EQ(typeOf(names[1]), "TXT fájl");
        EXPECT_EQ(untranslated.asked.join(u'\n').toStdString(), "") << "left in English";
        testing_support::savePicture(dialog, save ? QStringLiteral("file-dialog-save") : QStringLiteral("file-dialog-open"));
    }
}
