#pragma once

// The wizard with which a survey sets up its reference: 1. the reference model
// file (a measurement or a DXF drawing), 2. the alignment method and its
// reference points on the model, 3. the target points. It runs a command stack
// of its own over a preview of the model, so picking, panning, zooming and
// rotating never touch the open measurement.

#include <array>
#include <memory>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtGui/QFontMetrics>

#include "kit/Dialog.h"
#include "sketch/Point.h"

class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
struct MsrSurvey;
}
namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {
class CmdStack;
class CommandPan;
class CommandRotate;
class CommandZoom;
}

namespace FieldModes {

class CommandSelectPoints;

// The step header's model: one row, three sections, the current one marked.
class StepsHeaderModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StepsHeaderModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int currentStep() const { return m_step; }
    void setCurrentStep(int step) { m_step = step; }
    void setFontMetrics(const QFontMetrics& metrics) { m_metrics = metrics; }

private:
    int m_step = 0;
    QFontMetrics m_metrics;
};

struct ReferenceModelDialogForm {
    QGroupBox* groupBox = nullptr;
    QHeaderView* stepsHeader = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* filePage = nullptr;
    QLabel* fileLabel = nullptr;
    QLineEdit* fileEdit = nullptr;
    QPushButton* fileBrowseButton = nullptr;
    QWidget* referencePage = nullptr;
    QLabel* referenceSelectionLabel = nullptr;
    QComboBox* referenceSelectionComboBox = nullptr;
    QLabel* methodLabel = nullptr;
    QComboBox* methodComboBox = nullptr;
    QWidget* targetsPage = nullptr;
    QLabel* targetsLabel = nullptr;
    QComboBox* targetSelectionComboBox = nullptr;
    QLabel* instructionLabel = nullptr;
    QToolButton* panButton = nullptr;
    QToolButton* zoomButton = nullptr;
    QToolButton* rotateButton = nullptr;
    QToolButton* zoomFitButton = nullptr;
    FieldDrawing::DrawingFrame* drawingFrame = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

class ReferenceModelDialog : public Kit::Dialog {
    Q_OBJECT
public:
    enum Step : int { FileStep = 0, ReferenceStep = 1, TargetStep = 2 };

    // flags: the target step, then the methods "4 points", "2 points and
    // inclino" and "3-2-1 alignment" (the first four survey options).
    ReferenceModelDialog(Tqn::Ipc::ServiceProxies* services, const std::array<bool, 4>& flags, QWidget* parent);
    ~ReferenceModelDialog() override;

    // The loaded model, owned by the dialog; null before a file is loaded.
    TqnSD::MsrDataModel* referenceMeasurement() const { return m_reference.get(); }
    // The result after acceptance; the dialog holds none afterwards.
    std::unique_ptr<TqnSD::MsrSurvey> takeSurveyReference();
    const TqnSD::MsrSurvey* surveyReference() const { return m_result.get(); }

    // Reads the file into the preview; quiet reports nothing and asks no question.
    bool loadModel(const QString& path, bool quiet);
    // The model the dialog recalls when it opens (the last one loaded); empty when there is none.
    static QString rememberedModel();

    int currentStep() const { return m_step; }
    const std::vector<Tqn::Point3D>& referencePoints() const { return m_referencePoints; }
    const std::vector<Tqn::Point3D>& targetPoints() const { return m_targetPoints; }
    ReferenceModelDialogForm& form() { return *m_form; }
    StepsHeaderModel& headerModel() { return *m_header; }

    // A pick on the preview, in model coordinates (what the picking command hands on).
    void pointPicked(const Tqn::Point3D& point);

public slots:
    void on_fileBrowseButton_clicked();
    void on_panButton_clicked();
    void on_zoomButton_clicked();
    void on_rotateButton_clicked();
    void on_zoomFitButton_clicked();
    void on_backButton_clicked();
    void on_okButton_clicked();
    void on_referenceSelectionComboBox_currentIndexChanged(int index);
    void on_targetSelectionComboBox_currentIndexChanged(int index);
    void updateInstruction();

private:
    void buildForm();
    void updatePage();
    bool lastStep() const;
    void fillFromSelection(QComboBox* combo, std::vector<Tqn::Point3D>& points);
    void paintPoints(QPainter* painter) const;
    void message(const QString& title, const QString& text);

    std::unique_ptr<TqnSD::MsrSurvey> m_result;
    std::unique_ptr<ReferenceModelDialogForm> m_form;
    std::unique_ptr<StepsHeaderModel> m_header;
    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<TqnSD::MsrDataModel> m_reference;
    std::unique_ptr<FieldCommands::CmdStack> m_stack;
    std::unique_ptr<CommandSelectPoints> m_select;
    std::unique_ptr<FieldCommands::CommandPan> m_pan;
    std::unique_ptr<FieldCommands::CommandZoom> m_zoom;
    std::unique_ptr<FieldCommands::CommandRotate> m_rotate;
    std::vector<Tqn::Point3D> m_referencePoints;
    std::vector<Tqn::Point3D> m_targetPoints;
    bool m_targetsEnabled = true;
    int m_step = FileStep;
};

} // namespace FieldModes
