#pragma once
// What every program does first: its name for boxes without a title of their
// own, and the compact font its windows were laid out for.
#include <QApplication>

namespace plat {

void initApplication(QApplication& app, const QString& programName);

}  // namespace plat
