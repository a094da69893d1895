#pragma once
// Tests reach a window's controls by the object names of their design, so a
// control that moves into a shared part keeps its tests.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace testing_support {

// The control named `name` below `root`, of type T; the test fails when there
// is none.
template <typename T>
T* control(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString() << " in " << root.objectName().toStdString();
    return found;
}

}  // namespace testing_support
