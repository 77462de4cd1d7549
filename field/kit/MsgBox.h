#pragma once
// The touch message box: a frameless dialog with a titled group, an icon, a text wrapped to
// the screen width and up to four large buttons. Codes and flags are those of the Qt message
// box; a box returns a button's code without the flag bits. Whatever its caller asks, a box
// shows each answer once: a code or a button text asked for again is the earlier button.

#include <functional>

#include <QtWidgets/QDialog>

class QFontMetrics;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {

namespace Ui {

// The form of the box, public so that callers may set its texts directly.
class MsgBoxClass {
public:
    QVBoxLayout* outerLayout = nullptr;
    QGroupBox* msgGroup = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* textRow = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QPushButton* button0 = nullptr;
    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    QPushButton* button3 = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

class MsgBox : public QDialog, public Ui::MsgBoxClass {
    Q_OBJECT
public:
    enum Code : int {
        Ok = 0x400,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Cancel = 0x400000,
        Default = 0x100,
        Escape = 0x200,
        FlagMask = 0x300,
    };
    enum IconKind : int { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    explicit MsgBox(QWidget* parent = nullptr);
    MsgBox(const QString& title, const QString& text, int kind, int button0, int button1, int button2,
        QWidget* parent = nullptr);

    void setIcon(int kind);
    static QString buttonText(int code);

    // Wraps the text first when maxTextWidth is at least 1, then runs the box modally (or
    // the exec hook, when one is set).
    int exec() override;

    static int information(QWidget* parent, const QString& title, const QString& text, int button1 = 0);
    static int warning(
        QWidget* parent, const QString& title, const QString& text, int button0, int button1 = 0, int button2 = 0);
    static int critical(
        QWidget* parent, const QString& title, const QString& text, int button0, int button1 = 0, int button2 = 0);
    static int question(
        QWidget* parent, const QString& title, const QString& text, int button0, int button1 = 0, int button2 = 0);
    static int information(QWidget* parent, const QString& title, const QString& text, const QString& text0,
        const QString& text1, const QString& text2, int m_escapeResult);
    static int customButtons(QWidget* parent, const QString& title, const QString& text, const QString& text0,
        const QString& text1, const QString& text2, int m_escapeResult);
    static int warning(QWidget* parent, const QString& title, const QString& text, const QString& text0,
        const QString& text1, const QString& text2, int defaultIndex, int m_escapeResult);
    static int show(QWidget* parent, const QString& title, const QString& text, const QString& text0,
        const QString& text1, const QString& text2, int defaultIndex, int m_escapeResult);
    // The static show above hides the widget's own; this keeps it reachable.
    using QDialog::show;

    // The text broken to width (blanks become line breaks; a word that does not fit alone is
    // elided at the right), as exec() does before the box is shown.
    static QString wrapText(const QString& text, const QFontMetrics& metrics, int width);
    // The width available to the text for maxTextWidth, at least 200.
    int availableTextWidth() const;

    // Replaces the modal loop of every box (tests, scripted runs); an empty hook restores it.
    using ExecHook = std::function<int(MsgBox&)>;
    static void setExecHook(ExecHook hook);

    int buttonCodes[4] = { 0, 1, 2, 3 };
    int m_escapeResult = -1;
    int m_maxTextWidth = 0;

signals:
    void buttonPressed(int code);

public slots:
    void on_button0_clicked();
    void on_button1_clicked();
    void on_button2_clicked();
    void on_button3_clicked();
    void escaping();

private:
    void init();
    void press(int index);
    QPushButton* buttonAt(int index) const;
    static int runWithTexts(QWidget* parent, const QString& title, const QString& text, int kind, const QString& text0,
        const QString& text1, const QString& text2, int defaultIndex, int m_escapeResult);
};

} // namespace Kit
