#pragma once
// The touch popup behind the selection button of the field program's tool bars: one large
// icon button per selection kind (element, contour, layer, free, all). The main window wires
// the buttons to its selection commands; the menu itself has no signals of its own.

#include <memory>

#include "kit/PopupMenu.h"

class QGridLayout;
class QPushButton;

namespace FieldDrawing {

struct SelectPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* elementButton = nullptr;
    QPushButton* contourButton = nullptr;
    QPushButton* layerButton = nullptr;
    QPushButton* freeButton = nullptr;
    QPushButton* allButton = nullptr;
    Kit::ButtonFiller* widget_26 = nullptr;
};

class SelectPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit SelectPopupMenu(QWidget* parent = nullptr);
    ~SelectPopupMenu() override;

    // The buttons, for the main window to wire.
    SelectPopupMenuForm& form() { return *m_form; }

private:
    std::unique_ptr<SelectPopupMenuForm> m_form;
};

} // namespace FieldDrawing
