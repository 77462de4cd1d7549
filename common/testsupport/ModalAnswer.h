#pragma once
// Answering the dialogs a widget test opens: the dialog runs its own event loop, so the answer
// is scheduled before the call that opens it.

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace TqnTest {

// Acts on the next modal widget of the type once it is the active one; the action runs inside
// that widget's event loop. The wait polls from a timer, so that it never holds up a loop
// that is about to end, and gives up after ten seconds.
template <class T> void whenModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act)] {
        T* found = qobject_cast<T*>(QApplication::activeModalWidget());
        if (found == nullptr || !found->isVisible()) {
            if (clock->elapsed() > 10000) {
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
                poll->stop();
                poll->deleteLater();
                delete clock;
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        act(found);
    });
    poll->start();
}

} // namespace TqnTest
