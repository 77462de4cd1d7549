#pragma once
// Small widgets that the field application's screens place in their forms: a label that
// reports taps and a group of them that behaves like radio buttons, the running date-and-time
// button, and the disclaimer page and licence dialog.

#include "kit/Dialog.h"

#include <QtCore/QList>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

class QCheckBox;
class QGroupBox;
class QTextEdit;
class QTimer;

namespace Kit {

class SystemClock;

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // Highlighted background when selected, none otherwise.
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }

    bool m_selected = false;

signals:
    void clicked(Label* label);
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Labels of one group, exactly one of them selected. Holds them without owning them.
class ExclusiveLabelSelect : public QObject {
    Q_OBJECT
public:
    explicit ExclusiveLabelSelect(QObject* parent = nullptr);

    // The first label added becomes the selected one.
    void addLabel(Label* label);
    // As if the label were tapped; nothing for a label outside the group.
    void select(Label* label);
    // Back to the label selected before the last change, without a signal; once.
    void revert();
    void setEnabled(bool enabled);

    QList<Label*> m_labels;
    Label* m_previous = nullptr;
    Label* m_current = nullptr;

signals:
    void labelSelected(Label* label);

public slots:
    void labelClicked(Label* label);
};

// A button showing the running local date and time; a tap opens the date-and-time dialog.
class DateTimeField : public QPushButton {
    Q_OBJECT
public:
    // clock null: the operating system's clock.
    explicit DateTimeField(QWidget* parent = nullptr, SystemClock* clock = nullptr);

    // Day first ("dd-MM-yyyy hh:mm:ss") when true, month first ("MM/dd/yyyy hh:mm:ss") else.
    bool m_euDateFormat = false;
    // The dialog offers the choice of the date format.
    bool m_formatSelectable = false;

    QString formattedNow() const;

signals:
    void dateFormatChanged(bool euDateFormat);

public slots:
    void tick();
    void okClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    SystemClock* m_clock;
    QTimer* m_timer;
};

// The disclaimer as a page of the main window, with an "Ok" button.
class DisclaimerFrame : public QWidget {
    Q_OBJECT
public:
    explicit DisclaimerFrame(QWidget* parent = nullptr);

    QGroupBox* m_tracelonGroup = nullptr;
    QLabel* m_logoLabel = nullptr;
    QTextEdit* m_disclaimerEdit = nullptr;
    QPushButton* m_okButton = nullptr;

signals:
    void accepted();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

// The licence agreement shown at start-up: "Accept" or "Decline", and "Do not show again.".
class DisclaimerDlg : public Dialog {
    Q_OBJECT
public:
    explicit DisclaimerDlg(QWidget* parent = nullptr);

    QGroupBox* m_disclaimerGroup = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_logoLabel = nullptr;
    QTextEdit* m_disclaimerEdit = nullptr;
    QCheckBox* m_neverShowAgainCheck = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_declineButton = nullptr;

public slots:
    void on_acceptButton_clicked();
    void on_declineButton_clicked();
};

} // namespace Kit
