#pragma once
// The shared on-screen keyboards of the line edits: the basic keyboard (input kinds 6 and 7)
// and the full keyboard (kind 8). Each exists once per program, is created on first use,
// attached as a frameless tool window to the line edit that opened it last, and types by
// sending key presses to that line edit, so that its own editing and signals apply.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <utility>
#include <vector>

class QPushButton;
class QSignalMapper;

namespace Kit {

class KeyMap;
class LineEdit;

class KeyboardBase : public QDialog {
    Q_OBJECT
public:
    // Character set, shift and caps as the keys show them (for tests and the gallery).
    int effectiveLayer() const;
    bool shiftOn() const { return m_shift; }
    bool capsOn() const { return m_caps; }
    bool latinMode() const { return m_latinMode; }
    LineEdit* lineEdit() const;
    QPushButton* key(const char* objectName) const;
    // The protected open(LineEdit*) must not hide the dialog's own.
    using QDialog::open;

signals:
    void escapePressed();

public slots:
    void clicked(int key);
    void metaClicked(int key);
    void charSetChange(bool checked);

protected:
    KeyboardBase(const KeyMap& keys, bool full);
    void attach(LineEdit* edit);
    void open(LineEdit* edit);
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A Return of a physical keyboard in the line edit does what the keyboard's own Enter does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void retranslate() = 0;

private:
    void decideCharSet();
    void rebuildCharacterMapper();
    void rebuildControlMapper();
    void labelKeys();
    void place();
    void send(int key, const QString& text);

    const KeyMap& m_keys;
    bool m_full;
    QSignalMapper* m_charMapper = nullptr;
    QSignalMapper* m_controlMapper = nullptr;
    QString m_remembered;
    bool m_shift = false;
    bool m_caps = false;
    bool m_latinMode = false;
    // While the keyboard itself types into the line edit.
    bool m_sending = false;
    QPointer<LineEdit> m_edit;
    std::vector<QMetaObject::Connection> m_editConnections;
};

class KeyboardDlg : public KeyboardBase {
    Q_OBJECT
public:
    static void showFor(LineEdit* edit);
    // The shared instance, or null before the first use.
    static KeyboardDlg* instance();

protected:
    void retranslate() override;

private:
    KeyboardDlg();
    friend struct SharedPanels;
};

class KeyboardAllDlg : public KeyboardBase {
    Q_OBJECT
public:
    static void showFor(LineEdit* edit);
    static KeyboardAllDlg* instance();

protected:
    void retranslate() override;

private:
    KeyboardAllDlg();
    friend struct SharedPanels;
};

// Detaches a shared panel from its line edit and hides it: shared by the keyboards and the
// keypad, run when they hide.
void detachPanel(QDialog* panel);
// Raises a shared panel that was just shown once it is on screen. A window manager stacks a window
// that comes up without the focus below the focused window, which is the window of the line edit
// (a modal dialog): the panel would open under the dialog it types into. Its raise counts only
// once the window manager has put it on screen.
void raiseOnceExposed(QWidget* panel);
// Detaches every shared panel whose parent is the widget (a line edit about to be destroyed).
void detachSharedPanels(QWidget* owner);
// Destroys the shared keyboards and keypad and clears the extended-keyboard flag, so that each
// test starts from a first use.
void resetSharedPanels();

} // namespace Kit
