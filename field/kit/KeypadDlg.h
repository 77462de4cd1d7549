#pragma once
// The shared numeric keypad of the line edits of input kinds 0 to 5. Exists once per program,
// attached as a frameless tool window to the line edit that opened it; digits, point and the
// cursor keys arrive as key presses, sign and exponent are edited on the text directly. A key of
// a physical keyboard typed into the line edit closes it (Escape as its own Esc key), and over
// the main window it leaves the button column free.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <vector>

class QPushButton;
class QSignalMapper;

namespace Kit {

class LineEdit;

class KeypadDlg : public QDialog {
    Q_OBJECT
public:
    // The shared keypad, made on first use; instance() is null before that.
    static KeypadDlg* shared();
    static KeypadDlg* instance();

    void attach(LineEdit* edit, bool integerOnly, bool exponentAllowed, bool negativeAllowed);
    QPushButton* key(const char* objectName) const;
    LineEdit* lineEdit() const;

signals:
    void escapePressed();

public slots:
    void on_escButton_clicked();
    void on_clrButton_clicked();
    void on_eButton_clicked();
    void on_minusButton_clicked();
    void on_enterButton_clicked();
    void clicked(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeypadDlg();
    friend struct SharedPanels;
    void retranslateUi();
    void place();
    void updateKeys();
    // The keys' enabled state from the text, the cursor and the selection.
    void refreshKeys();
    void send(int key, const QString& text);

    bool m_exponentAllowed = false;
    bool m_integerOnly = true;
    bool m_negativeAllowed = true;
    QSignalMapper* m_mapper = nullptr;
    QString m_remembered;
    // Set while the keypad's own keys reach the line edit, which are no physical keys.
    bool m_sending = false;
    // Set while a physical key closes the keypad: the line edit keeps the focus and the key.
    bool m_keepEditFocus = false;
    QPointer<LineEdit> m_edit;
    std::vector<QMetaObject::Connection> m_editConnections;
};

} // namespace Kit
