#pragma once
// The push button of the main window's command panels. It adds no behaviour: the style
// recognises it by its class and draws it as a panel button.

#include <QtWidgets/QPushButton>

namespace Kit {

class ToolbarButton : public QPushButton {
    Q_OBJECT
public:
    explicit ToolbarButton(QWidget* parent = nullptr);
    ~ToolbarButton() override;
};

} // namespace Kit
