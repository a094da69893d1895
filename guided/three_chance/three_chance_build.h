#pragma once
// The guided three-chance generator is one program built twice: triple5 over
// five events and triple4 over four. What differs between the two builds is
// this description; every rule takes it as a parameter.
#include <QString>
#include <QStringList>

#include "common/message.h"

namespace three_chance {

struct ThreeChanceBuild {
    int events = 0;          // event frames, Frame1 down to Frame<events>
    QString handoverFile;    // the main program's picks: "k5odss.txt" / "k4odss.txt"
    QString patternFile;     // the shipped role patterns: "k5.txt" / "k4.txt"
    QString caption;         // Form1's title, which names the patterns shipped
    QStringList optionArrays;  // the role options of each frame, top to bottom
    // The patterns shipped in patternFile: exactly one contra and this many
    // leads, the draw role elsewhere.
    int minLeads = 0;
    int maxLeads = 0;
};

const ThreeChanceBuild& triple5();
const ThreeChanceBuild& triple4();

// The title of the generator's boxes.
inline const QString kNoticeTitle = QStringLiteral("© KALVEX");

// A pattern file that is missing, cannot be read or holds no pattern:
// "Nincs k5.txt file !".
kx::Message missingPatternFile(const ThreeChanceBuild& build);

}  // namespace three_chance
