#pragma once
// A step of the slab-creation wizard. The wizard calls loadSettings on every page once all are
// built, activate on the page that becomes current and deactivate on the one it leaves (and on
// the current one before it adds the slab), incompleteMessage of a required step that is not
// complete, and saveSettings on every page when the slab is added.

#include <QtWidgets/QWidget>

namespace SlabInventoryModule {

class CreateSlabWizardPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void loadSettings() { }
    virtual void saveSettings() { }
    virtual void activate() { }
    virtual void deactivate() { }
    virtual QString incompleteMessage() { return {}; }
};

} // namespace SlabInventoryModule
