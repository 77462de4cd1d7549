#pragma once
// The touch popup behind the dimension button of the field program's tool bars and of the
// sketch screen: one icon button per dimension tool (horizontal, vertical, aligned, radius,
// angle). The owner wires the buttons to its tools; the menu has no signals of its own.

#include <memory>

#include "kit/PopupMenu.h"

class QGridLayout;
class QPushButton;

namespace FieldDrawing {

struct DimPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* horButton = nullptr;
    QPushButton* verButton = nullptr;
    QPushButton* alignedButton = nullptr;
    QPushButton* radiusButton = nullptr;
    QPushButton* angleButton = nullptr;
};

class DimPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit DimPopupMenu(QWidget* parent = nullptr);
    ~DimPopupMenu() override;

    DimPopupMenuForm& form() { return *m_form; }

protected:
    // The entries carry icons only: a language change has nothing of ours to translate.
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<DimPopupMenuForm> m_form;
};

// A checkable popup entry of 48 x 48 with a 32 x 32 icon whose disabled form is the image of
// the same name with "Grey" before the extension.
QPushButton* makePopupIconButton(QWidget* parent, const char* name, const QString& image);

} // namespace FieldDrawing
