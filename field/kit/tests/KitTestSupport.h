#pragma once
// Helpers shared by the touch kit's tests.

#include "kit/Keyboards.h"
#include "kit/MsgBox.h"
#include "kit/TracelonApp.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace KitTest {

// Every message box of the test is answered by the given function instead of a modal loop;
// the boxes seen are recorded. Restores the plain loop and the keyboard state afterwards.
class BoxRecorder {
public:
    struct Seen {
        QString title;
        QString text;
        QStringList buttons; // texts of the visible buttons
    };

    explicit BoxRecorder(std::function<int(Kit::MsgBox&)> answer = {})
    {
        Kit::MsgBox::setExecHook([this, answer](Kit::MsgBox& box) {
            Seen seen { box.windowTitle(), box.textLabel->text(), {} };
            for (QPushButton* button : { box.button0, box.button1, box.button2, box.button3 }) {
                if (!button->isHidden())
                    seen.buttons << button->text();
            }
            boxes.push_back(seen);
            return answer ? answer(box) : box.result();
        });
    }
    ~BoxRecorder() { Kit::MsgBox::setExecHook({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<Seen> boxes;
};

// Each keyboard test starts from a first use, in Latin, and leaves nothing shared behind.
class PanelReset {
public:
    explicit PanelReset(int alphabet = 0)
    {
        Kit::resetSharedPanels();
        Kit::TracelonApplication::keyboardAlphabet = alphabet;
    }
    ~PanelReset()
    {
        Kit::resetSharedPanels();
        Kit::TracelonApplication::keyboardAlphabet = 0;
    }
    PanelReset(const PanelReset&) = delete;
    PanelReset& operator=(const PanelReset&) = delete;
};

// Steps run in order while a dialog's modal loop runs: each waits for its condition, then acts.
// A run that does not finish in time ends the dialog with -1, so that a test never hangs.
class ModalScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    ModalScript& then(Condition condition, Action action)
    {
        m_steps.push_back({ std::move(condition), std::move(action) });
        return *this;
    }
    ModalScript& then(Action action)
    {
        return then([] { return true; }, std::move(action));
    }
    void start(QDialog* dialog, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        m_timer = std::make_unique<QTimer>();
        m_deadline = std::chrono::steady_clock::now() + timeout;
        QObject::connect(m_timer.get(), &QTimer::timeout, [this, dialog] {
            if (std::chrono::steady_clock::now() > m_deadline) {
                timedOut = true;
                m_timer->stop();
                dialog->done(-1);
                return;
            }
            while (m_next < m_steps.size() && m_steps[m_next].condition()) {
                m_steps[m_next++].action();
            }
            if (m_next == m_steps.size())
                m_timer->stop();
        });
        m_timer->start(10);
    }
    bool finished() const { return m_next == m_steps.size(); }

    bool timedOut = false;

private:
    struct Step {
        Condition condition;
        Action action;
    };
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::unique_ptr<QTimer> m_timer;
    std::chrono::steady_clock::time_point m_deadline;
};

// Acts once on each modal dialog that the code under test opens by itself, while its loop
// runs (a dialog made and run inside one call, out of a test's reach); past the deadline it
// rejects what is open, so that a failing run ends.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> act)
        : m_act(std::move(act))
        , m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(30))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (std::chrono::steady_clock::now() > m_deadline) {
                timedOut = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                return;
            }
            if (!modal || m_current == modal)
                return;
            m_current = modal;
            m_act(modal);
        });
        m_timer.start(5);
    }

    bool timedOut = false;

private:
    std::function<void(QWidget*)> m_act;
    std::chrono::steady_clock::time_point m_deadline;
    QPointer<QWidget> m_current;
    QTimer m_timer;
};

} // namespace KitTest
