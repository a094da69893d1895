#pragma once
// The lead pattern tables of the double-chance keys.
//
// Each event of a double-chance key has a lead and a second chance; a row
// takes one of the two on every event. A table fixes which rows make up the
// key: row r of the table is row r of the key, and for each event line it
// says "lead" or "second chance". Every table holds each choice of lead
// positions of its sizes exactly once, pairs and triples in lexicographic
// order ((1,2), (1,3), ..., (n-1,n)), a choice usually followed by its
// complement (leads and second chances exchanged):
//
//   LeadPattern4       4 events   1 or 2 leads         10 rows
//   LeadPattern5       5 events   2 or 3 leads         20 rows
//   LeadPattern6       6 events   2, 3 or 4 leads      50 rows
//   LeadPattern7Of112  7 events   2, 3, 4 or 5 leads  112 rows
//   LeadPattern7Of70   7 events   3 or 4 leads         70 rows
#include <QtGlobal>
#include <vector>

namespace doublechance {

class LeadPatternTable {
public:
    explicit LeadPatternTable(int events) : events_(events) {}

    // The number of event lines a key of this table uses.
    int events() const { return events_; }
    int rowCount() const { return int(rows_.size()); }
    // Whether row `row` (0-based: key row row + 1) takes the lead on event
    // line `line` (0-based); otherwise it takes the second chance.
    bool takesLead(int row, int line) const { return (rows_[std::size_t(row)] >> line) & 1u; }

    // Building from the rule: every single line, pair or triple of lines in
    // lexicographic order as the leads of one row, each followed by its
    // complement when asked.
    enum Complement { Alone, WithComplement };
    void addSingles(Complement complement);
    void addPairs(Complement complement);
    void addTriples(Complement complement);

private:
    void add(quint8 leads, Complement complement);
    int events_;
    std::vector<quint8> rows_;  // bit i set: line i takes the lead
};

struct LeadPatternTables {
    LeadPatternTable LeadPattern4{4};
    LeadPatternTable LeadPattern5{5};
    LeadPatternTable LeadPattern6{6};
    LeadPatternTable LeadPattern7Of112{7};
    LeadPatternTable LeadPattern7Of70{7};
};

// The five tables, built from their rule when the window loads.
LeadPatternTables buildLeadPatternTables();

}  // namespace doublechance
