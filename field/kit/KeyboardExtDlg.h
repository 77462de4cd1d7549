#pragma once
// The extended keyboard: a keyboard with its own text field under a title, run modally in a
// local event loop, which writes the edited text back into its target when it closes. One may
// be open at a time. Also the two users built on it: the carrier dialog and the modal text edit.

#include "kit/Dialog.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTextEdit>

class QEventLoop;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSignalMapper;

namespace Kit {

class KeyboardExtDlg : public QDialog {
    Q_OBJECT
public:
    KeyboardExtDlg(QTextEdit* target, const QString& title, bool singleLine, bool latinOnly);
    ~KeyboardExtDlg() override;

    // Edit a text edit (multi-line) or a line edit (single line); return when the keyboard
    // has closed. A call while another extended keyboard is open returns at once.
    static void editText(QTextEdit* target, const QString& title);
    static void editLineEdit(QLineEdit* edit, const QString& title);
    static bool isOpen();

    // The dialog currently open, for tests and scripted runs (null when none).
    static KeyboardExtDlg* current();

    QTextEdit* textEdit() const { return m_textEdit; }
    QGroupBox* titleGroupBox() const { return m_titleGroupBox; }
    QPushButton* key(const char* objectName) const;
    bool latinMode() const { return m_latinMode; }
    int effectiveLayer() const;

signals:
    void escapePressed();

public slots:
    void clicked(int key);
    void metaClicked(int key);
    void charSetChange(bool checked);
    void parentDestroyed();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static void run(KeyboardExtDlg* dialog);
    void decideCharSet();
    void bindCharacterKeys();
    void bindControlKeys();
    void labelKeys();
    void commit();
    void send(int key, const QString& text);

    QPointer<QEventLoop> m_loop;
    QSignalMapper* m_charMapper;
    QSignalMapper* m_controlMapper;
    QPointer<QTextEdit> m_target;
    bool m_shift = false;
    bool m_caps = false;
    bool m_latinOnly;
    bool m_latinMode = false;
    bool m_singleLine;
    bool m_done = false; // written back and closing: later rejections only hide
    QGroupBox* m_titleGroupBox = nullptr;
    QTextEdit* m_textEdit = nullptr;
};

// Clears the one-at-a-time flag (tests).
void resetExtendedKeyboardFlag();

class ModalKeyboardDialog : public Dialog {
    Q_OBJECT
public:
    explicit ModalKeyboardDialog(
        QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint);
    int exec() override;

    QString m_text;
    QString m_title;

public slots:
    void showKeyboard();

private:
    QTextEdit* m_textEdit;
};

class TextEditModal : public QTextEdit {
    Q_OBJECT
public:
    explicit TextEditModal(QWidget* parent = nullptr);

    QString m_title;

signals:
    void changed();

public slots:
    void showDialog();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace Kit
