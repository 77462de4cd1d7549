#pragma once
// The designs of the nesting by name, following the controller's current design; only a pick
// by the user sets the controller's current design, never the box's own updates.

#include <QtWidgets/QComboBox>

namespace NestingModule {

class NestingController;

class DesignsComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DesignsComboBox(QWidget* parent = nullptr);

    // Binds the box and fills it at once; the controller must outlive the box.
    void setController(NestingController* controller);

private slots:
    void updateList();
    void onCurrentIndexChanged(int index);

private:
    NestingController* m_controller = nullptr;
};

} // namespace NestingModule
