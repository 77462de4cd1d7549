#pragma once
// The popup of the text tool on the sketch screens: placing a text or an abbreviation. The
// owner makes its popup button checkable and wires both buttons' clicked(bool) to its tools.

#include <memory>

#include "kit/PopupMenu.h"

class QGridLayout;
class QPushButton;

namespace FieldDrawing {

struct TextPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* textButton = nullptr;
    QPushButton* abbreviationButton = nullptr;
};

class TextPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit TextPopupMenu(QWidget* parent = nullptr);
    ~TextPopupMenu() override;

    TextPopupMenuForm& form() { return *m_form; }

private:
    void setupUi();

    std::unique_ptr<TextPopupMenuForm> m_form;
};

} // namespace FieldDrawing
