#pragma once

#include "DialogParts.h"
#include "QStringPrinting.h"

#include <QApplication>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Widgets need one QApplication for the whole test program: made before the first test, gone
// after the last, so that no widget outlives it.
class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            application_ = std::make_unique<QApplication>(argc_, argv_);
        }
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[14] = "dialogs_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

inline ::testing::Environment* const widgetApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

// The child of the given type that carries the window id; ids may repeat across types.
template <typename Widget> Widget* byWindowId(const QWidget* root, int id) {
    const QList<Widget*> found = root->findChildren<Widget*>();
    for (Widget* widget : found) {
        if (windowIdOf(widget) == id) {
            return widget;
        }
    }
    return nullptr;
}

// What exec() returns when the test's own action did not end the dialog.
inline constexpr int notEndedByTest = -77;

// Runs `act` once the modal loop of `dialog` is running. A dialog that `act` leaves open is ended
// a moment later with notEndedByTest, so that a failing test ends instead of waiting forever.
template <typename Dialog> int execWhile(Dialog& dialog, std::function<void()> act) {
    QTimer::singleShot(0, &dialog, std::move(act));
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(notEndedByTest); });
    return dialog.exec();
}
