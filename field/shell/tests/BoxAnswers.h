#pragma once
// Message boxes answered with Ok while a test runs, each kept as "title | text".

#include "kit/MsgBox.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QLabel>

namespace ShellTest {

class BoxAnswers {
public:
    BoxAnswers()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            shown << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
    }
    ~BoxAnswers() { Kit::MsgBox::setExecHook({}); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    QStringList shown;
};

} // namespace ShellTest
