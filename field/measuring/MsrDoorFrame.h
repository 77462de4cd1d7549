#pragma once
// The door module's page: the door kind (the main window's single and double buttons), the
// situation (seen from outside or inside, hinges left or right), the reveals, the floor offset and
// the numbers of hinges and locks of one door opening. Start hands the opening to the measuring
// widget; once every point is measured the door processor chooses the blanks. The frame keeps the
// opening, stores the last choices as door defaults, and reads and writes it as a ".tqno" file.

#include "projects/MeasurementSaving.h"

#include <QtWidgets/QFrame>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace Kit {
class Dialog;
class ExclusiveLabelSelect;
class Label;
class LineEdit;
} // namespace Kit
namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrCalib;
class MsrDataModel;
class MsrPen;
class MsrPenList;
class Opening;
} // namespace TqnSD

namespace FieldMeasuring {

class MsrDoorMsrWidget;

// The extension of a door opening file.
inline constexpr char kDoorOpeningSuffix[] = ".tqno";

class MsrDoorFrame : public QFrame {
    Q_OBJECT
public:
    explicit MsrDoorFrame(QWidget* parent = nullptr);
    ~MsrDoorFrame() override;

    // Set by the main window after construction; not owned.
    void setServiceProxies(Tqn::Ipc::ServiceProxies* services);
    void setButtons(
        QAbstractButton* start, QAbstractButton* settings, QAbstractButton* interior, QAbstractButton* interiorDbl);
    // The main window's working measurement, asked when an opening file is opened.
    using WorkingModel = std::function<TqnSD::MsrDataModel*()>;
    void setWorkingModelSource(WorkingModel source) { m_workingSource = std::move(source); }
    // Runs the frame's dialogs (double door, pen); a test answers them instead of a modal loop.
    using DialogRunner = std::function<int(Kit::Dialog&)>;
    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

    // A new opening for a new door measurement of the working model; always true.
    bool newOpening(TqnSD::MsrDataModel* model);
    // Lets go of the opening and the working model, which the window is about to delete; the
    // page's controls are enabled again, as after the page's Close.
    void release();
    // Opens the opening file; false (and no opening) when it cannot be read.
    bool activate(const QString& path);
    // Writes the opening file into the project's folder of new measurements. A file there, or a
    // transferred copy, that holds another state of the job than the page read or wrote (the
    // workshop's Add Local Folder put the shop's copy in its place) is written over or taken away
    // only when the templater says so; No writes nothing and keeps the job changed.
    bool save();

    TqnSD::Opening* opening() const { return m_opening.get(); }
    TqnSD::MsrDataModel* workingModel() const { return m_working; }
    MsrDoorMsrWidget* measuringWidget() const { return msrDoorWidget; }
    Kit::ExclusiveLabelSelect* situationGroup() const { return m_situations; }

    static QString getSerialNr(Tqn::Ipc::ServiceProxies* services);
    static std::unique_ptr<TqnSD::MsrPenList> getPenLst(Tqn::Ipc::ServiceProxies* services);
    static QString getImageFromHingeSide(int side);
    static QString getImageFromActiveSide(int side);
    // An interior or exterior, single or double door opening of the file; null for anything else.
    static std::unique_ptr<TqnSD::Opening> readOpeningFile(const QString& path);
    // A copy of the measurement of the file's opening; null when the file does not read.
    static std::unique_ptr<TqnSD::MsrDataModel> readOpeningModel(const QString& path);
    // Why a pen cannot measure a door; empty when it can.
    static QString penIncompatibleText(const TqnSD::MsrPen& pen);

    // The form.
    QGridLayout* gridLayout_7 = nullptr;
    QGroupBox* msrGroup = nullptr;
    MsrDoorMsrWidget* msrDoorWidget = nullptr;
    QGroupBox* positionGroup = nullptr;
    Kit::Label* sitPosOutHngLeftLabel = nullptr;
    Kit::Label* sitPosOutHngRightLabel = nullptr;
    Kit::Label* sitPosInHngLeftLabel = nullptr;
    Kit::Label* sitPosInHngRightLabel = nullptr;
    QGroupBox* infoGroup = nullptr;
    QGroupBox* revealGroup = nullptr;
    QLabel* revealAroundLabel = nullptr;
    Kit::LineEdit* revealAroundEdit = nullptr;
    QLabel* revealFloorLabel = nullptr;
    Kit::LineEdit* revealFloorEdit = nullptr;
    QLabel* floorOffsetLabel = nullptr;
    Kit::LineEdit* floorOffsetEdit = nullptr;
    QGroupBox* quantityGroup = nullptr;
    QLabel* hingeQtyLabel = nullptr;
    QComboBox* hingeQtyCombo = nullptr;
    QLabel* lockQtyLabel = nullptr;
    QComboBox* lockQtyCombo = nullptr;

public slots:
    void updateMsrBoxes();
    void situationChanged(Kit::Label* label);
    void msrCompleted();
    void onInteriorClicked();
    void onInteriorDblClicked();
    bool onSettingsClicked();
    void onStartClicked();
    bool onCloseClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void loadDefaults();
    void storeDefaults();
    static void selectComboText(QComboBox* combo, const QString& text);
    void replaceOpening(std::unique_ptr<TqnSD::Opening> opening);
    void applyCornerSetting();
    void loadDoorImage();
    void loadSituationImages();
    bool readQuantities(int& hinges, int& locks, bool show);
    bool parseCount(const QString& text, int& n, const QString& message, bool show);
    bool parseLength(const QString& text, double& mm, const QString& message, bool show);
    bool updateData(bool show);
    bool applyForm(bool show);
    void loadForm(bool quantitiesOnly);
    void loadBasicData();
    void writeQuantities(int hinges, int locks);
    bool confirmEraseMeasurement();
    void setControlsEnabled(bool on);
    void applyDoubleDoorDefaults();
    // Runs the door processor on a completely measured opening: its leaf and blanks anew.
    void processOpening();
    void showInWidget();
    int runDialog(Kit::Dialog& dialog);
    int situationIndex(const Kit::Label* label) const;
    static std::shared_ptr<TqnSD::MsrCalib> calibrationOf(Tqn::Ipc::ServiceProxies* services, const char* where);
    void beep(bool confirm) const;

    Kit::ExclusiveLabelSelect* m_situations = nullptr;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    QAbstractButton* m_startButton = nullptr;
    QAbstractButton* m_settingsButton = nullptr;
    QAbstractButton* m_interiorButton = nullptr;
    QAbstractButton* m_interiorDblButton = nullptr;
    std::unique_ptr<TqnSD::Opening> m_opening;
    TqnSD::MsrDataModel* m_working = nullptr;
    bool m_updating = false;
    // A reveal or the floor offset changed since the measured opening was processed.
    bool m_resultStale = false;
    WorkingModel m_workingSource;
    DialogRunner m_runner;
    // What the opening's file held as the page read it or wrote it; nothing for a new job.
    FieldProjects::HeldFileStates m_fileStates;
};

} // namespace FieldMeasuring
