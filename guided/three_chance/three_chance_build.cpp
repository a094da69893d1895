#include "guided/three_chance/three_chance_build.h"

#include "common/handover_files.h"

namespace three_chance {

const ThreeChanceBuild& triple5() {
    static const ThreeChanceBuild build{
        5,
        kx::kTriple5File,
        QStringLiteral("k5.txt"),
        QStringLiteral("  5  játékból  2 vagy 3 vezetés  és pontosan 1 kontra."),
        // Option5 to Option7 are the legend, so the fifth frame's group is Option8
        {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("Option3"), QStringLiteral("Option4"),
         QStringLiteral("Option8")},
        2,
        3,
    };
    return build;
}

const ThreeChanceBuild& triple4() {
    static const ThreeChanceBuild build{
        4,
        kx::kTriple4File,
        QStringLiteral("k4.txt"),
        QStringLiteral("  4 játékból  1 vagy 2 vezetés  és pontosan 1 kontra."),
        {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("Option3"), QStringLiteral("Option4")},
        1,
        2,
    };
    return build;
}

kx::Message missingPatternFile(const ThreeChanceBuild& build) {
    return kx::critical(QStringLiteral("Nincs ") + build.patternFile + QStringLiteral(" file !"), kNoticeTitle);
}

}  // namespace three_chance
