// The programme list List7 and the results button "E".
#include <QDateTime>

#include "common/text_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/programme_results.h"
#include "platform/file_reads.h"
#include "platform/process.h"
#include "platform/text_editor_window.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::Picture1_DblClick() {
    // this reload shows the file as it is: only the window's load indents
    const QString file = state.OddsView == 1 ? kProgrammeFile : kPreviousProgrammeFile;
    const auto lines = plat::readLines(appFile(file), this, kBanner, kx::file_limits::kOffer);
    if (!lines) return;
    List7->Clear();
    for (const QString& line : *lines) List7->AddItem(line);
    if (List7->ListCount() == 0) return;
    List7->show();
    List7->raise();
}

void KALVEX::List7_Click() {
    const int index = List7->ListIndex();
    if (index < 0) return;
    if (auto top = programmeTopRow(index, List7->List(index), state.SerialByIdentifier, state.EventCount))
        Grid1->setTopRow(*top);
}

void KALVEX::List7_DblClick() { List7->hide(); }

void KALVEX::List7_KeyPress(int& keyAscii) {
    if (keyAscii == 'W' || keyAscii == 'w') {
        const QString path = appFile(kProgrammeFile);
        plat::SetAttr(path, plat::FileAttr::Normal);
        // the list shows the edited text after the next double-click on the picture
        plat::ExecCmd(plat::kWordProcessor, {path});
    } else if (keyAscii == 27) {
        markExpiredEvents();
    }
}

void KALVEX::markExpiredEvents() {
    for (int serial : expiredEvents(List7->items(), QDateTime::currentDateTime())) {
        if (serial < 1 || serial > state.EventCount) continue;
        for (int column = 1; column <= 3; ++column) Grid1->setPictureAt(serial, column, expiredPicture);
    }
}

void KALVEX::Command3D37_Click() {
    Command3D5_Click();  // also removes the marks of the previous results
    state.ResultView = qint16(-state.ResultView);
    QString file;
    if (state.ResultView == 1) {
        Command3D37->setToolTip(QStringLiteral(" előző "));
        file = kPreviousResultsFile;
    } else {
        Command3D37->setToolTip(QStringLiteral(" aktuális "));
        file = kCurrentResultsFile;
    }
    kx::ReadFailure failure = kx::ReadFailure::None;
    const auto columns = readResultColumns(appFile(file), &failure);
    if (!columns) {
        plat::sayReadFailure(appFile(file), failure, this, kBanner);
        return;
    }
    const int events = std::min<int>(state.EventCount, int(columns->size()));
    for (int i = 1; i <= events; ++i) {
        const int column = (*columns)[std::size_t(i - 1)];
        if (column != 0) Grid1->setPictureAt(i, column, resultPicture);
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setTopRow(1);
    Grid1->setFocus();
}

}  // namespace kalvex
