#pragma once
// The publish settings: one tabbed dialog with the settings page of every export that
// publishing can produce, the tabs of the outputs not on offer left out. The pages are filled
// from the settings when the dialog runs and written back only when the user confirms; the
// two Morvek "Restore defaults" buttons write at once.

#include <QtWidgets/QDialog>

#include "workshop/publish/CamDxfSettingsPage.h"
#include "workshop/publish/PublishDialog.h"

class QPushButton;
class QTabWidget;

namespace ExplorerModule {

class MeasurementPdfSettingsWidget;
class ModelDxfSettingsWidget;
class NestingDxfSettingsWidget;
class SketchDxfSettingsWidget;

class TransferSettingsDlg : public QDialog {
    Q_OBJECT
public:
    // Every page exists and is loaded and written; the switches only decide which are shown.
    explicit TransferSettingsDlg(const PublishSettingsPages& pages, QWidget* parent = nullptr);
    TransferSettingsDlg(
        const PublishSettingsPages& pages, SketchCamDxfSettingsWidget::Prompts camPrompts, QWidget* parent = nullptr);
    ~TransferSettingsDlg() override;

    // Loads every page from the settings, then runs modally.
    int exec() override;
    // The loading step of exec alone.
    void loadPages();

    QTabWidget* tabWidget() const { return m_tabs; }
    ModelDxfSettingsWidget* modelDxfWidget() const { return m_modelDxf; }
    SketchDxfSettingsWidget* sketchDxfWidget() const { return m_sketchDxf; }
    SketchDxfSettingsWidget* sketchMorvekDxfWidget() const { return m_sketchMorvekDxf; }
    SketchCamDxfSettingsWidget* sketchCamDxfWidget() const { return m_sketchCamDxf; }
    NestingDxfSettingsWidget* nestingDxfWidget() const { return m_nestingDxf; }
    NestingDxfSettingsWidget* nestingMorvekDxfWidget() const { return m_nestingMorvekDxf; }
    MeasurementPdfSettingsWidget* measurementPdfWidget() const { return m_measurementPdf; }

public slots:
    void on_restoreSketchMorvekDxfButton_clicked();
    void on_restoreNestingMorvekDxfButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QTabWidget* m_tabs = nullptr;
    ModelDxfSettingsWidget* m_modelDxf = nullptr;
    SketchDxfSettingsWidget* m_sketchDxf = nullptr;
    SketchDxfSettingsWidget* m_sketchMorvekDxf = nullptr;
    SketchCamDxfSettingsWidget* m_sketchCamDxf = nullptr;
    NestingDxfSettingsWidget* m_nestingDxf = nullptr;
    NestingDxfSettingsWidget* m_nestingMorvekDxf = nullptr;
    MeasurementPdfSettingsWidget* m_measurementPdf = nullptr;
};

} // namespace ExplorerModule
