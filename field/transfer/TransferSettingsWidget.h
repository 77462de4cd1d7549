#pragma once
// The "Transfer" tab of the settings screen: which files a transfer writes for each measurement
// (the measurement, its DXF and text, the sketch, its exploded view, the sketch DXF in the plain
// and three machine variants, the report's remarks, information XML and PDF), and the sub-pages
// with the settings of each output: model DXF, text-output profiles, sketch DXF, the Morvek
// variant, the Intermac machine configurations and the PDF report. Everything goes to the
// application's settings, where the transfer reads it.

#include "settings/AbstractSettingsWidget.h"

#include "formats/MsrDxfExportOptions.h"

#include <QtCore/QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;

namespace Field {
class ModelDxfSettingsWidget;
class PdfSettingsWidget;
} // namespace Field

namespace FieldTransfer {

class SketchDxfSettingsWidget;
class TextOutProfileFrame;

class TransferSettingsWidget : public Field::AbstractSettingsWidget {
    Q_OBJECT
public:
    // The sub-pages of the stack, in order.
    enum Page : int {
        kOverallPage = 0,
        kDxfPage = 1,
        kTextPage = 2,
        kSketchDxfPage = 3,
        kSketchDxfMorvekPage = 4,
        kSketchCamDxfPage = 5,
        kPdfPage = 6,
    };
    static constexpr const char* kMorvekGroup = "Morvek";

    explicit TransferSettingsWidget(QWidget* parent = nullptr);
    ~TransferSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;

    // The working copy of the model DXF options (with the sketch DXF options inside).
    const Tqn::MsrDxfExportOptions& exportOptions() const { return m_exportOptions; }
    bool noCalibration() const { return m_noCalibration; }
    bool committed() const { return m_committed; }

    // The stored Morvek options: the defaults with the stored group laid over them.
    static Tqn::SketchDxfExportOptions storedMorvekOptions();

    // The CAM-DXF sub-page.
    void loadCamDxfConfigurations();
    void enableCamDxfDetails(bool enable);
    void storeCamDxfConfiguration();
    bool camDxfConfigurationModified() const;

    // The form ("TransferSettingsWidgetClass").
    QStackedWidget* stackedWidget = nullptr;
    QWidget* overallPage = nullptr;
    QGroupBox* overallGroup = nullptr;
    QScrollArea* overallScrollArea = nullptr;
    QCheckBox* measurementCheck = nullptr;
    QCheckBox* msrDxfCheck = nullptr;
    QPushButton* msrDxfSettingsButton = nullptr;
    QCheckBox* msrTxtCheck = nullptr;
    QPushButton* msrTxtSettingsButton = nullptr;
    QFrame* sketchLine = nullptr;
    QCheckBox* sketchCheck = nullptr;
    QCheckBox* sketchExplodedViewCheck = nullptr;
    QCheckBox* sketchDxfCheck = nullptr;
    QPushButton* sketchDxfSettingsButton = nullptr;
    QCheckBox* sketchDxfDonatoniCheck = nullptr;
    QCheckBox* sketchDxfMorvekCheck = nullptr;
    QPushButton* sketchDxfMorvekSettingsButton = nullptr;
    QCheckBox* sketchCamDxfCheck = nullptr;
    QPushButton* sketchCamDxfSettingsButton = nullptr;
    QFrame* reportLine = nullptr;
    QCheckBox* reportCheck = nullptr;
    QCheckBox* reportTxtRemarksCheck = nullptr;
    QCheckBox* reportXmlInfoCheck = nullptr;
    QCheckBox* reportPdfCheck = nullptr;
    QPushButton* reportPdfSettingsButton = nullptr;

    QWidget* dxfPage = nullptr;
    QGroupBox* dxfGroup = nullptr;
    Field::ModelDxfSettingsWidget* modelDxfWidget = nullptr;

    QWidget* textPage = nullptr;
    QGroupBox* textGroup = nullptr;
    QComboBox* profileCombo = nullptr;
    QPushButton* addProfileButton = nullptr;
    QPushButton* removeProfileButton = nullptr;
    TextOutProfileFrame* profilesFrame = nullptr;

    QWidget* sketchDxfPage = nullptr;
    QGroupBox* sketchDxfGroup = nullptr;
    SketchDxfSettingsWidget* sketchDxfWidget = nullptr;

    QWidget* sketchDxfMorvekPage = nullptr;
    QGroupBox* sketchDxfMorvekGroup = nullptr;
    SketchDxfSettingsWidget* sketchDxfMorvekWidget = nullptr;
    QPushButton* restoreSketchDxfMorvekSettingsButton = nullptr;

    QWidget* sketchCamDxfPage = nullptr;
    QGroupBox* sketchCamDxfGroup = nullptr;
    QLabel* camDxfMachineLabel = nullptr;
    QComboBox* camDxfConfigurationComboBox = nullptr;
    QPushButton* camDxfImportButton = nullptr;
    QPushButton* camDxfRemoveButton = nullptr;
    QGroupBox* camDxfPropertiesGroup = nullptr;
    QTableWidget* camDxfPropertiesTableWidget = nullptr;
    QGroupBox* camDxfProfilesGroup = nullptr;
    QTableWidget* camDxfProfilesTableWidget = nullptr;
    QLabel* camDxfMachineLabel_2 = nullptr;

    QWidget* pdfPage = nullptr;
    QGroupBox* pdfGroup = nullptr;
    Field::PdfSettingsWidget* pdfWidget = nullptr;

public slots:
    void onBackButtonClicked() override;
    void updateButtons();
    void updateSketchDxfButtons();
    void on_measurementCheck_clicked();
    void on_reportCheck_clicked();
    void on_msrDxfSettingsButton_clicked();
    void on_msrTxtSettingsButton_clicked();
    void on_sketchDxfSettingsButton_clicked();
    void on_sketchDxfMorvekSettingsButton_clicked();
    void on_sketchCamDxfSettingsButton_clicked();
    void on_reportPdfSettingsButton_clicked();
    void on_restoreSketchDxfMorvekSettingsButton_clicked();
    void on_addProfileButton_clicked();
    void on_removeProfileButton_clicked();
    void on_profileCombo_currentIndexChanged(const QString& name);
    void on_camDxfImportButton_clicked();
    void on_camDxfRemoveButton_clicked();
    void on_camDxfConfigurationComboBox_currentIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void connectForm();
    void showSubPage(int index);
    void loadExportFlags();
    void loadTextProfiles();
    // Before the editor's profile is replaced: offers to save its edits; false when saving failed.
    bool offerToSaveEditedProfile();
    // The folder of the machine configurations; none when the device cannot name it.
    std::optional<QString> camDxfFolder() const;
    void camDxfError(const QString& text);
    void showCamDxfConfiguration(int index);

    Tqn::MsrDxfExportOptions m_exportOptions;
    bool m_noCalibration = false;
    bool m_committed = false;
    // What load showed where the page cannot show what is stored (a Morvek group-code width, a
    // configuration or profile that is gone or was never chosen): that is no edit of the user's.
    Tqn::SketchDxfExportOptions m_shownSketch;
    Tqn::SketchDxfExportOptions m_shownMorvek;
    QString m_shownCamDxf;
    QString m_shownProfile;
};

} // namespace FieldTransfer
