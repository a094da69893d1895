#pragma once
// The coverage check read word for word, as a reference for the fast one:
// the cases built pass by pass as texts in two work lists, every case
// compared character by character with every code text.
#include <QStringList>
#include <map>
#include <vector>

namespace guidegen::literal {

// Every code of n cells with exactly h cells "1 ", grown one event a pass.
QStringList hitCases(int n, int h);

struct Coverage {
    QStringList cases;
    std::vector<int> fullyHit;  // per case
    QStringList zeroHitCases;
    std::map<int, int> tally;   // counts of 1 to 1000 fully hit rows
};
Coverage check(const QStringList& codeTexts, int n, int k, int h);

}  // namespace guidegen::literal
