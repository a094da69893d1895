#include "keytransform/bankadd/key_load.h"

namespace bankadd {

kx::KeyReadRules keyLoadRules() {
    kx::KeyReadRules rules;
    rules.firstLine = kx::KeyLineForm::UnquotedTrimmed;
    rules.laterLines = kx::KeyLineForm::UnquotedTrimmed;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;
    return rules;
}

kx::Message badRowMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99")); }

void appendRows(const kx::KeyRows& from, kx::KeyRows& to, const std::function<void()>& working) {
    const int n = from.count();
    if (n > 0) to.reserve(std::size_t(to.count() + n), from.cells(0).size());
    kx::RowPoll poll(working);
    // a row's text gives it back exactly, its last blank or its absence included
    for (int i = 0; i < n; ++i) {
        to.addLine(from.line(i));
        poll.row();
    }
}

KeyLoad loadKey(const QString& path, kx::KeyRows& list, kx::ReadFailure* failure,
                const std::function<void()>& working) {
    const auto outcome = [failure](const kx::KeyReadReport& report) {
        if (failure) *failure = report.failure;
        switch (report.problem) {
        case kx::KeyReadProblem::None: return KeyLoad::Loaded;
        case kx::KeyReadProblem::Unreadable: return KeyLoad::Unreadable;
        default: return KeyLoad::BadRow;
        }
    };
    if (list.count() == 0) {
        // the usual road: straight into the empty list, emptied again on a bad row
        kx::KeyRowsTarget target(list, working);
        const KeyLoad result = outcome(kx::readKeyRows(path, keyLoadRules(), target, list));
        if (result != KeyLoad::Loaded) list.clear();
        return result;
    }
    kx::KeyRows read;
    kx::KeyRowsTarget target(read, working);
    const KeyLoad result = outcome(kx::readKeyRows(path, keyLoadRules(), target, read));
    if (result == KeyLoad::Loaded) appendRows(read, list, working);
    return result;
}

}  // namespace bankadd
