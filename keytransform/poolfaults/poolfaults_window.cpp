#include "keytransform/poolfaults/poolfaults_window.h"

#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/key_catalogue.h"
#include "common/text_file.h"
#include "keytransform/poolfaults/shipped_base_keys.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace poolfaults {

namespace {

using plat::control;

QLabel* label(QWidget* parent, const char* name, plat::TwipRect r, const QString& text = {}) {
    auto* l = control<QLabel>(parent, QString::fromLatin1(name), r);
    l->setText(text);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, plat::TwipRect r, const QString& caption) {
    auto* b = control<QPushButton>(parent, QString::fromLatin1(name), r);
    b->setText(caption);
    return b;
}

}  // namespace

forms::CatalogueVariant baseKeyCatalogue() {
    forms::CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.folder = kBaseKeyFolder;
    v.file = kBaseKeyCatalogue;
    v.caption = QStringLiteral(" Eddigi beépített kulcsok !");
    v.sorted = true;
    v.trimAdded = true;
    v.choiceNeedsText = true;  // an emptied text box chooses nothing, whatever line is selected
    v.questionTitle = kTitle;
    v.noLineTitle = kTitle;
    v.noKeyTitle = kTitle;
    v.saveErrorTitle = kTitle;
    return v;
}

Form1::Form1(const QString& appFolder) : plat::ProgramWindow(appFolder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("TOTÓ kulcs -> Kalvex kulcs (hibátlan).                 Dorvak-Soft/2011"));
    plat::setClientSize(this, 11400, 6000);
    useSuiteLook();

    List1 = control<plat::KeyListBox>(this, QStringLiteral("List1"), {120, 120, 3900, 4800}, key_.lines);
    List2 = control<plat::ListBox>(this, QStringLiteral("List2"), {4140, 120, 2700, 4800});
    List3 = control<plat::KeyListBox>(this, QStringLiteral("List3"), {6960, 120, 4320, 4800}, result_);
    Label1 = label(this, "Label1", {120, 5000, 1200, 255});
    Label2 = label(this, "Label2", {4140, 5000, 1200, 255});
    Label3 = label(this, "Label3", {6960, 5000, 1200, 255});
    Label4 = label(this, "Label4", {1440, 5000, 1200, 255}, QStringLiteral("Típus :"));
    Label7 = label(this, "Label7", {2700, 5000, 600, 255});
    Label5 = label(this, "Label5", {1440, 5280, 1200, 255}, QStringLiteral("Kétesély :"));
    Label8 = label(this, "Label8", {2700, 5280, 600, 255});
    Label6 = label(this, "Label6", {1440, 5560, 1200, 255}, QStringLiteral("Háromesély :"));
    Label9 = label(this, "Label9", {2700, 5560, 600, 255});
    Label10 = label(this, "Label10", {120, 5560, 600, 255}, QStringLiteral("Fix :"));
    Label11 = label(this, "Label11", {720, 5560, 600, 255});
    Command3D1 = button(this, "Command3D1", {4140, 5400, 1400, 400}, QStringLiteral("Kalvex kulcs"));
    Command3D2 = button(this, "Command3D2", {5600, 5400, 1400, 400}, QStringLiteral("Alap kulcs "));
    Command3D3 = button(this, "Command3D3", {7060, 5400, 1500, 400}, QStringLiteral("Behelyettesít"));
    Command3D5 = button(this, "Command3D5", {8620, 5400, 1200, 400}, QStringLiteral("Ment"));
    Command3D4 = button(this, "Command3D4", {9880, 5400, 1400, 400}, QStringLiteral("Vége"));

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
}

void Form1::showKey() {
    const bool any = key_.rows() > 0;
    Label7->setText(any ? figure(key_.lastRowCells) : QString());
    Label8->setText(any ? figure(key_.doubles) : QString());
    Label9->setText(any ? figure(key_.triples) : QString());
    Label11->setText(any ? figure(key_.singles) : QString());
    Label1->setText(any ? figure(key_.rows()) : QString());
}

void Form1::Command3D1_Click() {
    forms::KeyOpen open{appFolder_};
    open.missing = forms::MissingLastKey::EmptyName;
    open.filter = QStringLiteral("Text(*.txt)|*.txt|Minden(*.*)|*.*");
    open.defaultExt = QString();
    const auto path = forms::openKey(this, CMDialog1, open);
    if (!path) return;
    // A bad line leaves no key: half a key would give half a result.
    FileLoad load;
    {
        forms::PaintingRun run(&key_.lines, List1);
        load = loadFaultKeyFile(*path, key_, run.working());
    }
    if (!load.read) {
        showKey();
        plat::sayReadFailure(*path, load.failure, this, kTitle);
        return;
    }
    showKey();
    if (load.refusal) plat::MsgBox(*load.refusal, this);
}

void Form1::Command3D2_Click() {
    const auto line = forms::chooseFromCatalogue(appFolder_, baseKeyCatalogue(), this);
    if (!line) return;
    const auto path = kx::builtInKeyPath(appFolder_, kBaseKeyFolder, *line);
    if (!path) return;
    CMDialog1.FileName = *path;
    List2->setToolTip(u' ' + line->left(12) + u' ');
    const auto lines = plat::readLines(*path, this, kTitle);
    if (!lines) return;
    BaseLoad load = loadBaseKey(*lines);
    base_ = std::move(load.base);
    List2->Clear();
    for (const QString& l : base_.lines) List2->AddItem(l);
    if (load.refusal) {
        plat::MsgBox(*load.refusal, this);
        return;
    }
    Label2->setText(figure(base_.lines.size()));
}

void Form1::Command3D3_Click() {
    std::optional<kx::Message> refusal;
    {
        forms::PaintingRun run(&result_, List3);
        refusal = substitute(key_, base_, result_, run.working());
    }
    if (refusal) {
        plat::MsgBox(*refusal, this);
        return;
    }
    if (key_.rows() > 0 && !base_.lines.isEmpty()) Label3->setText(figure(result_.count()));
}

void Form1::Command3D5_Click() {
    // Only a result is worth a file: an empty one would be named in
    // filenev.txt as the key saved last.
    if (result_.count() == 0) return;
    forms::KeySave save{appFolder_, QStringLiteral("kulcs.txt")};
    save.failureTitle = kTitle;
    forms::saveKeyRows(this, CMDialog1, save, result_);
}

void Form1::Command3D4_Click() { endProgram(); }

}  // namespace poolfaults
