#pragma once
// The slab-creation wizard: one creator, and the steps of a creation mode as a list on the
// left beside their pages. Every step judges itself against the creator each time it changes
// (reachable, complete, mandatory); "Add Slab" closes the dialog only when no mandatory step
// is incomplete, and Cancel or the close button ask first once the user has made something of
// the slab. The dialog never stores: its caller takes the slab from the creator.

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "workshop/slabs/db/SlabFields.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace SlabInventoryModule {

class CreateSlabWizardPage;
class SlabCreator;

// How a new slab is made.
enum class CreationMode { Dimensions, Measurement, Setup, Image, Pattern };

class CreateSlabDialog : public QDialog {
    Q_OBJECT
public:
    CreateSlabDialog(CreationMode mode, std::vector<SlabField> fields, QWidget* parent = nullptr);
    ~CreateSlabDialog() override;

    SlabCreator* slabCreator() const;

    QListWidget* stepsListWidget() const;
    QStackedWidget* stackedWidget() const;
    QPushButton* addSlabButton() const;
    QPushButton* cancelButton() const;
    int stepCount() const;
    CreateSlabWizardPage* page(int step) const;
    // The step's own state as the list shows it.
    bool isStepEnabled(int step) const;
    bool isStepComplete(int step) const;
    bool isStepMandatory(int step) const;
    QString stepText(int step) const;
    // The picture's resource name shown beside the step: complete, mandatory or optional.
    QString stepStatusIcon(int step) const;

public slots:
    void on_addSlabButton_clicked();
    void on_stepsListWidget_currentRowChanged(int row);
    void updateMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Cancel and the window's close button ask before the slab being made is thrown away.
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether leaving now may discard it: no work yet, or the user says so.
    bool confirmDiscard();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace SlabInventoryModule
