#pragma once
// The two text-list popups of the field program's tool bars: the calculation menu (projection,
// compensation, tolerance, origin) and the connect-measurement menu (leap, two reference points).
// They build their forms only; the main window wires the entries from entries().

#include <memory>
#include <span>

#include "core/menus/MenuEntry.h"
#include "kit/PopupMenu.h"

namespace FieldCore {

struct CalcPopupMenuForm {
    QVBoxLayout* vboxLayout = nullptr;
    QPushButton* projectionButton = nullptr;
    QPushButton* compensationButton = nullptr;
    QPushButton* toleranceButton = nullptr;
    QPushButton* originButton = nullptr;
};

class CalcPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit CalcPopupMenu(QWidget* parent = nullptr);
    ~CalcPopupMenu() override;

    CalcPopupMenuForm& form() { return *m_form; }
    int columns() const override { return 1; }
    static std::span<const MenuEntry> entries();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    std::unique_ptr<CalcPopupMenuForm> m_form;
};

struct ConnectMsrPopupMenuForm {
    QVBoxLayout* vboxLayout = nullptr;
    QPushButton* leapButton = nullptr;
    QPushButton* twoRefPntsButton = nullptr;
};

class ConnectMsrPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit ConnectMsrPopupMenu(QWidget* parent = nullptr);
    ~ConnectMsrPopupMenu() override;

    ConnectMsrPopupMenuForm& form() { return *m_form; }
    int columns() const override { return 1; }
    static std::span<const MenuEntry> entries();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    std::unique_ptr<ConnectMsrPopupMenuForm> m_form;
};

} // namespace FieldCore
