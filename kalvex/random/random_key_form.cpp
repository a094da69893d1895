#include "kalvex/random/random_key_form.h"

#include "platform/ui.h"

namespace kalvex {

using plat::named;

RandomKeyForm::RandomKeyForm(const QString& name, const QString& title, BoxLefts lefts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    plat::setClientSize(this, 7980, 6765);

    Text7 = box("Text7", "Azonosság :", lefts.identity, 4440, 1100);
    plat::place(Text7, lefts.identity, 4440, lefts.identityWidth, 315);
    Text2 = box("Text2", "Játéktipus :", 1380, 4800, 1100);
    Text1 = box("Text1", "Szelv. sz.  :", lefts.rows, 5160, 1100);
    Text3 = box("Text3", nullptr, lefts.maxRuns, 5520, 0);
    auto* maxRuns = new QLabel(QStringLiteral("Max szor"), this);
    plat::place(maxRuns, 120, 5520, 800, 315);
    Check1 = named(new QCheckBox(this), QStringLiteral("Check1"));
    plat::place(Check1, 960, 5565, 195, 195);

    auto* events = new QLabel(QStringLiteral("Esemény db. :"), this);
    plat::place(events, 120, 3035, 1200, 255);
    Label6 = named(new QLabel(this), QStringLiteral("Label6"));
    plat::place(Label6, 1380, 3035, 600, 255);
    // The rows of a key as large as the largest key and the slot number of
    // its run (five slots a row wanted), each with its blank in front:
    // Label1 reaches towards List1, Label7 takes some of the free room
    // before "Mégsem", "Elfogad" moving along with it.
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    plat::place(Label1, 1320, 2410, 780, 285);
    Label7 = named(new QLabel(this), QStringLiteral("Label7"));
    Label7->setFrameStyle(QFrame::Box | QFrame::Plain);
    plat::place(Label7, 120, 5940, 900, 285);

    List1 = named(new plat::ListBox(this), QStringLiteral("List1"));
    List1->setSorted(true);
    plat::place(List1, 2160, 120, 3375, 4935);
    List2 = named(new plat::ListBox(this), QStringLiteral("List2"));
    plat::place(List2, 480, 120, 1395, 2010);
    Label11 = named(new QLabel(QStringLiteral("hiba  0  1  2   3"), this), QStringLiteral("Label11"));
    plat::place(Label11, 5820, 60, 1995, 240);
    List4 = named(new plat::ListBox(this), QStringLiteral("List4"));
    plat::place(List4, 5820, 300, 1995, 3765);
    List5 = named(new plat::ListBox(this), QStringLiteral("List5"));
    plat::place(List5, 5820, 4222, 1995, 840);

    Command3D3 = button("Command3D3", QStringLiteral("Generálás"), 465, 3990, 1395);
    Command3D1 = button("Command3D1", QStringLiteral("Elfogad"), 1080, 5940, 1215);
    SSCommand1 = button("SSCommand1", QStringLiteral("Állj"), 4240, 5940, 1215);
    Command3D2 = button("Command3D2", QStringLiteral("Random teszt indul"), 5820, 5940, 1995);
    Text4 = box("Text4", "Találat :", 7200, 5220, 700);
    plat::place(Text4, 7200, 5220, 600, 315);
    Text5 = box("Text5", "Teszt :", 6960, 5580, 700);
    plat::place(Text5, 6960, 5580, 840, 315);

    Panel3D1 = named(new plat::StatusPanel(this), QStringLiteral("Panel3D1"));
    plat::place(Panel3D1, 0, 6360, 7980, 375);
    Panel3D1->clearOnBareArea(this);
}

plat::TextBox* RandomKeyForm::box(const char* name, const char* caption, int left, int top, int captionWidth) {
    auto* text = named(new plat::TextBox(this), QString::fromLatin1(name));
    plat::place(text, left, top, 735, 315);
    if (caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        plat::place(label, left - captionWidth - 60, top, captionWidth, 315);
    }
    return text;
}

QPushButton* RandomKeyForm::button(const char* name, const QString& caption, int left, int top, int width) {
    auto* b = named(new QPushButton(caption, this), QString::fromLatin1(name));
    plat::place(b, left, top, width, 375);
    return b;
}

void RandomKeyForm::setSharedHelp() {
    Panel3D1->setHelp(Command3D3, QStringLiteral("A feltételek JÓ megadása után a kulcs generálása"));
    Panel3D1->setHelp(SSCommand1, QStringLiteral("Túl hosszú futás leállítása !"));
    Panel3D1->setHelp(Check1, QStringLiteral("Ha bejelölt, akkor feltétel nélkül 'max szor'-szor ujragenerál !"));
    Panel3D1->setHelp(Text1, QStringLiteral(
                                 "Itt azt kell megadni, hogy hány szelvényre próbálja a kulcsot előállitani !"));
    Panel3D1->setHelp(Text2, QStringLiteral("Itt a játéktipust kell megadni 1 - 14 !"));
    Panel3D1->setHelp(Text3, QStringLiteral(
                                 "Itt lehet megadni, hogy a kulcs generálást hányszor futtassa (egyenletesség !)"));
    Panel3D1->setHelp(Text4, QStringLiteral("A kiválasztott események közül hányat találtam el !"));
    Panel3D1->setHelp(Text5, QStringLiteral("Hányszor fusson le a teszt !"));
    Panel3D1->setHelp(Text7, QStringLiteral("Itt kell megadni, hogy a generált kulcs sorai maximum hány elemben "
                                            "egyezhetnek meg !"));
    // while a run goes on these lists keep the panel as it was
    const auto idleHelp = [this](QString text) {
        return [this, text] { return running() ? Panel3D1->text() : text; };
    };
    Panel3D1->setHelp(List2, idleHelp(QStringLiteral("Az egyes események előfordulása a kulcsban")));
    Panel3D1->setHelp(List4, idleHelp(QStringLiteral(
                                 "Részletes TESZT eredmény ! 1.o. ssz., 2.o. telitalálat db, 3.o. egyhibás db...")));
}

}  // namespace kalvex
