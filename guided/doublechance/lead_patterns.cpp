#include "guided/doublechance/lead_patterns.h"

namespace doublechance {

void LeadPatternTable::add(quint8 leads, Complement complement) {
    rows_.push_back(leads);
    if (complement == WithComplement) rows_.push_back(quint8(~leads & ((1u << events_) - 1)));
}

void LeadPatternTable::addSingles(Complement complement) {
    for (int a = 0; a < events_; ++a) add(quint8(1u << a), complement);
}

void LeadPatternTable::addPairs(Complement complement) {
    for (int a = 0; a < events_; ++a)
        for (int b = a + 1; b < events_; ++b) add(quint8(1u << a | 1u << b), complement);
}

void LeadPatternTable::addTriples(Complement complement) {
    for (int a = 0; a < events_; ++a)
        for (int b = a + 1; b < events_; ++b)
            for (int c = b + 1; c < events_; ++c) add(quint8(1u << a | 1u << b | 1u << c), complement);
}

LeadPatternTables buildLeadPatternTables() {
    using T = LeadPatternTable;
    LeadPatternTables t;
    // four events: one lead or two, no complements
    t.LeadPattern4.addSingles(T::Alone);
    t.LeadPattern4.addPairs(T::Alone);
    // five events: two leads or three
    t.LeadPattern5.addPairs(T::WithComplement);
    // six events: two or four leads, then three
    t.LeadPattern6.addPairs(T::WithComplement);
    t.LeadPattern6.addTriples(T::Alone);
    // seven events: two or five leads, then three or four
    t.LeadPattern7Of112.addPairs(T::WithComplement);
    t.LeadPattern7Of112.addTriples(T::WithComplement);
    // seven events: three or four leads
    t.LeadPattern7Of70.addTriples(T::WithComplement);
    return t;
}

}  // namespace doublechance
