#pragma once
// Helpers shared by the touch kit's tests.

#include "kit/Keyboards.h"
#include "kit/MsgBox.h"
#include "kit/TracelonApp.h"

#include <QtCore/QStringList>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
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

    explicit BoxRecorder(std::function<int(MsgBox&)> answer = {})
    {
        MsgBox::setExecHook([this, answer](MsgBox& box) {
            Seen seen { box.windowTitle(), box.textLabel->text(), {} };
            for (QPushButton* button : { box.button0, box.button1, box.button2, box.button3 }) {
                if (!button->isHidden())
                    seen.buttons << button->text();
            }
            boxes.push_back(seen);
            return answer ? answer(box) : box.result();
        });
    }
    ~BoxRecorder() { MsgBox::setExecHook({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<Seen> boxes;
};

// Each keyboard test starts from a first use, in Latin, and leaves nothing shared behind.
class PanelReset {
public:
    explicit PanelReset(int alphabet = 0)
    {
        resetSharedPanels();
        TracelonApplication::keyboardAlphabet = alphabet;
    }
    ~PanelReset()
    {
        resetSharedPanels();
        TracelonApplication::keyboardAlphabet = 0;
    }
    PanelReset(const PanelReset&) = delete;
    PanelReset& operator=(const PanelReset&) = delete;
};

} // namespace KitTest
