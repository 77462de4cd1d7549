#pragma once
// Asks for one value in a small dialog whose keypad or keyboard opens at once.

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;

namespace Kit {

class LineEdit;

class PromptDlg : public Dialog {
    Q_OBJECT
public:
    PromptDlg(QWidget* parent, const QString& title, const QString& prompt, int inputKind,
        const QString& initialText = QString());

    // Opens the line edit's input panel as soon as the loop runs; sits 100 pixels above the
    // main window's centre, leaving room for the panel below.
    int exec() override;
    // The line edit's text without leading and trailing white space.
    QString text() const;

    QGroupBox* m_groupBox;
    QLabel* m_questionMarkLabel;
    QLabel* m_label;
    LineEdit* m_lineEdit;
};

} // namespace Kit
