#pragma once
// The small framed panel with which the editor's tools tell the user what they expect: the
// icon of the message kind, the tool name as a bold title, an optional "?" help link, the
// instruction and optionally the tool's own input widget below it.

#include <QtWidgets/QFrame>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace DrawingModule {

class InstructionBarWidget : public QFrame {
    Q_OBJECT
public:
    enum Kind : int { Instruction = 0, Warning = 1, Error = 2 };
    static constexpr int kMaxTextWidth = 300;

    explicit InstructionBarWidget(QWidget* parent);
    ~InstructionBarWidget() override;

    // Takes the widget (deleting the previous one); none just removes the previous one.
    void setInputWidget(std::unique_ptr<QWidget> widget);
    QWidget* inputWidget() const { return m_input; }
    // The help link shows only for a path that names an existing file.
    void showInstruction(int kind, const QString& title, const QString& helpPath, const QString& message);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* helpLabel() const { return m_help; }
    QLabel* messageLabel() const { return m_message; }

signals:
    void showHelp(const QString& path);

private:
    void setWrappedText(QLabel* label, const QString& text);

    QVBoxLayout* m_layout;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_help;
    QLabel* m_message;
    QWidget* m_input = nullptr;
};

} // namespace DrawingModule
