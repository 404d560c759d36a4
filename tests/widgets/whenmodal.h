#pragma once
// Answers a modal window from inside its own loop: `act` runs on the
// application's modal window of type W as soon as it is up. A window that has
// not come up within half a minute fails the test, and whatever other modal
// window is up then is closed, so a dialog that never appears (or the wrong
// one) ends the test instead of hanging it.

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace lanterna::test {

template <class W>
void PollForModal(std::function<void(W&)> act, QDeadlineTimer deadline)
{
    QTimer::singleShot(0, [act = std::move(act), deadline]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* window = qobject_cast<W*>(modal)) {
            act(*window);
            return;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className() << " came up";
            if (modal)
                modal->close();
            return;
        }
        PollForModal<W>(std::move(act), deadline);
    });
}

template <class W>
void WhenModal(std::function<void(W&)> act)
{
    PollForModal<W>(std::move(act), QDeadlineTimer(30000));
}

} // namespace lanterna::test
