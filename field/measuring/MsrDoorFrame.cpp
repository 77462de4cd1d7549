/*
 * Runs the page on which an interior door is set up, measured, processed and saved. It owns one
 * opening, m_opening, and borrows a data model, m_working, that supplies name, project and
 * attributes. newOpening or activate brings an opening in, Start hands it to msrDoorWidget,
 * msrCompleted has the result processed, and save writes the file. The form reaches the opening
 * through applyForm and the change slots, which stay silent while m_updating is set. State 1 marks
 * a finished measurement; slots that would invalidate it ask first through
 * confirmEraseMeasurement.
 */
#include "measuring/MsrDoorFrame.h"

#include "measuring/DoorDialogs.h"
#include "measuring/MsrDoorMsrWidget.h"
#include "measuring/MsrDoorProcessor.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "core/DeviceFolders.h"
#include "core/FieldWindow.h"
#include "drawing/ModelPreview.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/TouchWidgets.h"
#include "kit/Utf16.h"
#include "library/FieldKeys.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/Opening.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <cmath>

namespace FieldMeasuring {

namespace {
namespace door_frame {

namespace K = Field::Keys;

// The four situations in the order of the form: outside left, outside right, inside left,
// inside right.
constexpr const char* kSingleSituations[4]
    = { ":/images/SitSinglePosOutHngLeft.png", ":/images/SitSinglePosOutHngRight.png",
          ":/images/SitSinglePosInHngLeft.png", ":/images/SitSinglePosInHngRight.png" };
// Same order as the single-door pictures, because loadSituationImages picks from either table with
// the label's index.
constexpr const char* kDoubleSituations[4]
    = { ":/images/SitDoublePosOutHngLeft.png", ":/images/SitDoublePosOutHngRight.png",
          ":/images/SitDoublePosInHngLeft.png", ":/images/SitDoublePosInHngRight.png" };

// Titles and labels are looked up under the form's own context, not the one tr() uses for this
// class, so the two sets of texts are translated separately.
QString formText(const char* text)
{
    return QCoreApplication::translate("MsrDoorFrameClass", text);
}

bool isDouble(const TqnSD::Opening& opening)
{
    return TqnSD::isDoubleDoor(opening.kind());
}

// Kinds 0 to 3 are accepted here, which is wider than the page itself: activate lets just the two
// interior kinds through.
bool isSingleOrDouble(const TqnSD::Opening& opening)
{
    return static_cast<int32_t>(opening.kind()) >= 0 && static_cast<int32_t>(opening.kind()) <= 3;
}

// A change of a door value puts the opening back to unapproved and State 0.
void revoke(TqnSD::Opening& opening)
{
    if (auto* door = dynamic_cast<TqnSD::BaseDoor*>(&opening))
        door->clearDoorApproval();
    opening.setState(0);
}

// Does nothing when the value stays the same, so writing the form back unchanged costs neither the
// approval nor the state. Doubles are compared exactly, without tolerance; updateData therefore
// takes care not to pass in a value that was merely rounded for display.
template <class Value, class Setter> void assignDoorValue(TqnSD::Opening& opening, Value now, Value next, Setter set)
{
    if constexpr (std::is_floating_point_v<Value>) {
        if (Ulv::exactlyEqual(now, next))
            return;
    }
    else {
        if (now == next)
            return;
    }
    set(next);
    opening.markEdited();
    revoke(opening);
}

// Marks the opening as edited but, unlike assignDoorValue, leaves approval and state alone.
void setPlain(TqnSD::Opening& opening, int32_t now, int32_t next, const std::function<void(int32_t)>& set)
{
    if (now == next)
        return;
    set(next);
    opening.markEdited();
}

// Any frame point, hinge or lock taken from the arm.
bool hasMeasuredPoints(const TqnSD::Opening& opening)
{
    // The contour layer may hold no object yet, in which case the frame is null and the hinge and
    // lock counts decide.
    const TqnSD::MsrPoly* frame = TqnSD::doorLayerObject(opening.model(), TqnSD::OpeningLayerContour, 0);
    return (frame != nullptr && frame->count() > 0)
        || TqnSD::doorLayerObjectCount(opening.model(), TqnSD::OpeningLayerHinges) > 0
        || TqnSD::doorLayerObjectCount(opening.model(), TqnSD::OpeningLayerLocks) > 0;
}

Kit::LineEdit* lengthEdit(QWidget* parent, const char* name)
{
    auto* edit = new Kit::LineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(120);
    return edit;
}

QComboBox* countCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFixedWidth(120);
    combo->setMaximumHeight(30);
    return combo;
}

QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The single or double door opening of a read; null for anything else.
std::unique_ptr<TqnSD::Opening> singleOrDouble(Tqn::Result<std::unique_ptr<TqnSD::Opening>> loaded)
{
    if (!loaded)
        return nullptr;
    std::unique_ptr<TqnSD::Opening> opening = std::move(loaded).value();
    if (!opening || !isSingleOrDouble(*opening))
        return nullptr;
    return opening;
}

// The typed text in the user's unit as millimetres; empty when it is not a finite number.
std::optional<double> lengthOf(const QString& text)
{
    const std::optional<double> value = Tqn::parseDouble(text.toStdString());
    if (!value)
        return std::nullopt;
    // With a unit factor of 10, the text "2.5" gives 25 mm. The test for a finite number comes
    // after the multiplication because a very large input can overflow there.
    const double mm = *value * Tqn::unitToMm(Tqn::currentUnitIndex());
    return std::isfinite(mm) ? std::optional<double>(mm) : std::nullopt;
}

} // namespace door_frame
} // namespace

namespace df = door_frame;

MsrDoorFrame::MsrDoorFrame(QWidget* parent)
    : QFrame(parent)
{
    // Created ahead of the widgets because the loop further down adds the picture labels to it and
    // connects them.
    m_situations = new Kit::ExclusiveLabelSelect(this);
    setObjectName(QStringLiteral("MsrDoorFrameClass"));
    resize(661, 636);
    gridLayout_7 = new QGridLayout(this);
    gridLayout_7->setObjectName(QStringLiteral("gridLayout_7"));
    gridLayout_7->setSpacing(4);
    gridLayout_7->setContentsMargins(4, 4, 4, 4);

    msrGroup = new QGroupBox(this);
    msrGroup->setObjectName(QStringLiteral("msrGroup"));
    msrGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    msrGroup->setAutoFillBackground(true);
    auto* msrColumn = new QVBoxLayout(msrGroup);
    msrColumn->setObjectName(QStringLiteral("verticalLayout"));
    msrColumn->setSpacing(0);
    msrColumn->setContentsMargins(0, 0, 0, 0);
    msrDoorWidget = new MsrDoorMsrWidget(msrGroup);
    msrDoorWidget->setObjectName(QStringLiteral("msrDoorWidget"));
    msrColumn->addWidget(msrDoorWidget);
    gridLayout_7->addWidget(msrGroup, 0, 0);

    positionGroup = new QGroupBox(this);
    positionGroup->setObjectName(QStringLiteral("positionGroup"));
    positionGroup->setAutoFillBackground(true);
    auto* pictures = new QVBoxLayout(positionGroup);
    pictures->setObjectName(QStringLiteral("verticalLayout_2"));
    pictures->setContentsMargins(2, 2, 2, 2);
    pictures->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const char* const names[4]
        = { "sitPosOutHngLeftLabel", "sitPosOutHngRightLabel", "sitPosInHngLeftLabel", "sitPosInHngRightLabel" };
    // Holds the addresses of the label members, so the loop can store each new label in its own
    // field. Names, members and pictures share one order, which situationIndex relies on as well.
    Kit::Label** const labels[4]
        = { &sitPosOutHngLeftLabel, &sitPosOutHngRightLabel, &sitPosInHngLeftLabel, &sitPosInHngRightLabel };
    for (int i = 0; i < 4; ++i) {
        auto* label = new Kit::Label(positionGroup);
        label->setObjectName(QLatin1String(names[i]));
        label->setMaximumSize(90, 90);
        label->setAutoFillBackground(true);
        label->setScaledContents(true);
        label->setMargin(8);
        label->setPixmap(QPixmap(QLatin1String(df::kSingleSituations[i])));
        pictures->addWidget(label, 0, Qt::AlignHCenter);
        *labels[i] = label;
    }
    pictures->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout_7->addWidget(positionGroup, 0, 1);

    infoGroup = new QGroupBox(this);
    infoGroup->setObjectName(QStringLiteral("infoGroup"));
    infoGroup->setAutoFillBackground(true);
    auto* infoGrid = new QGridLayout(infoGroup);
    infoGrid->setObjectName(QStringLiteral("gridLayout_4"));
    infoGrid->setContentsMargins(2, 2, 2, 2);
    revealGroup = new QGroupBox(infoGroup);
    revealGroup->setObjectName(QStringLiteral("revealGroup"));
    revealGroup->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* revealGrid = new QGridLayout(revealGroup);
    revealGrid->setObjectName(QStringLiteral("gridLayout"));
    revealAroundLabel = df::namedLabel(revealGroup, "revealAroundLabel");
    revealAroundEdit = df::lengthEdit(revealGroup, "revealAroundEdit");
    revealFloorLabel = df::namedLabel(revealGroup, "revealFloorLabel");
    revealFloorEdit = df::lengthEdit(revealGroup, "revealFloorEdit");
    floorOffsetLabel = df::namedLabel(revealGroup, "floorOffsetLabel");
    floorOffsetEdit = df::lengthEdit(revealGroup, "floorOffsetEdit");
    revealGrid->addWidget(revealAroundLabel, 0, 0);
    revealGrid->addWidget(revealAroundEdit, 0, 1);
    revealGrid->addWidget(revealFloorLabel, 1, 0);
    revealGrid->addWidget(revealFloorEdit, 1, 1);
    revealGrid->addWidget(floorOffsetLabel, 2, 0);
    revealGrid->addWidget(floorOffsetEdit, 2, 1);
    infoGrid->addWidget(revealGroup, 0, 0, 2, 1);
    quantityGroup = new QGroupBox(infoGroup);
    quantityGroup->setObjectName(QStringLiteral("quantityGroup"));
    auto* quantityGrid = new QGridLayout(quantityGroup);
    quantityGrid->setObjectName(QStringLiteral("gridLayout_2"));
    hingeQtyLabel = df::namedLabel(quantityGroup, "hingeQtyLabel");
    hingeQtyCombo = df::countCombo(quantityGroup, "hingeQtyCombo");
    lockQtyLabel = df::namedLabel(quantityGroup, "lockQtyLabel");
    lockQtyCombo = df::countCombo(quantityGroup, "lockQtyCombo");
    quantityGrid->addWidget(hingeQtyLabel, 0, 0);
    quantityGrid->addWidget(hingeQtyCombo, 0, 1);
    quantityGrid->addWidget(lockQtyLabel, 1, 0);
    quantityGrid->addWidget(lockQtyCombo, 1, 1);
    infoGrid->addWidget(quantityGroup, 0, 1);
    infoGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout_7->addWidget(infoGroup, 1, 0, 1, 2);
    // Needs the group boxes and labels built above, since it sets their texts without testing for
    // null.
    retranslateUi();

    for (Kit::Label* label :
        { sitPosOutHngLeftLabel, sitPosOutHngRightLabel, sitPosInHngLeftLabel, sitPosInHngRightLabel }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(246, 138, 57));
        label->setPalette(palette);
        m_situations->addLabel(label);
        connect(label, qOverload<Kit::Label*>(&Kit::Label::clicked), m_situations,
            &Kit::ExclusiveLabelSelect::labelClicked);
    }
    connect(m_situations, &Kit::ExclusiveLabelSelect::labelSelected, this, &MsrDoorFrame::situationChanged);
    // Connected before the combos are filled below. Adding the first item moves the index from -1
    // to 0 and runs updateMsrBoxes, which returns at once because there is no opening yet.
    connect(lockQtyCombo, &QComboBox::currentIndexChanged, this, &MsrDoorFrame::updateMsrBoxes);
    connect(hingeQtyCombo, &QComboBox::currentIndexChanged, this, &MsrDoorFrame::updateMsrBoxes);
    connect(msrDoorWidget, &MsrDoorMsrWidget::msrCompleted, this, &MsrDoorFrame::msrCompleted);
    for (Kit::LineEdit* edit : { revealAroundEdit, revealFloorEdit, floorOffsetEdit }) {
        edit->m_inputKind = 3;
        // The page's values are the leaf's, cut by these lengths: a length typed is shown at once.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // Values set by code, or typed while no opening is held, are not applied; during a run
            // the lengths stay as they were at Start.
            if (m_updating || !m_opening || msrDoorWidget->isMeasuring())
                return;
            if (applyForm(false))
                showInWidget();
        });
    }
    // There is no door with one hinge.
    hingeQtyCombo->addItems(
        { QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5") });
    lockQtyCombo->addItems({ QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    Kit::setComboItemHeight(hingeQtyCombo);
    Kit::setComboItemHeight(lockQtyCombo);
}

MsrDoorFrame::~MsrDoorFrame() = default;

void MsrDoorFrame::retranslateUi()
{
    msrGroup->setTitle(df::formText("Measurement"));
    positionGroup->setTitle(df::formText("Situation"));
    revealGroup->setTitle(df::formText("Reveal"));
    revealAroundLabel->setText(df::formText("Around:"));
    revealFloorLabel->setText(df::formText("Floor:"));
    floorOffsetLabel->setText(df::formText("Floor Offset:"));
    quantityGroup->setTitle(df::formText("Quantities"));
    hingeQtyLabel->setText(df::formText("Hinges:"));
    lockQtyLabel->setText(df::formText("Locks:"));
}

void MsrDoorFrame::setServiceProxies(Tqn::Ipc::ServiceProxies* services)
{
    m_services = services;
    msrDoorWidget->setServiceProxies(services);
}

// Has to be called before newOpening and activate: both run loadDefaults, which throws without the
// two door-type buttons.
void MsrDoorFrame::setButtons(
    QAbstractButton* start, QAbstractButton* settings, QAbstractButton* interior, QAbstractButton* interiorDbl)
{
    m_startButton = start;
    m_settingsButton = settings;
    m_interiorButton = interior;
    m_interiorDblButton = interiorDbl;
}

int MsrDoorFrame::runDialog(Kit::Dialog& dialog)
{
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    // A runner, when set, takes the place of exec and supplies the result code, so callers of
    // runDialog compare the result in the same way in both cases.
    return m_runner ? m_runner(dialog) : dialog.exec();
}

void MsrDoorFrame::beep(bool confirm) const
{
    // Without a sound service, with a locked one or without a connection the beep is simply left
    // out, so saving does not depend on it.
    if (m_services == nullptr || !m_services->sound || m_services->sound->isLocked() || !Tqn::Ipc::isConnected())
        return;
    if (confirm)
        m_services->sound->confirmBeep(false);
    else
        m_services->sound->errorBeep(false);
}

// ---------------------------------------------------------------- statics

std::shared_ptr<TqnSD::MsrCalib> MsrDoorFrame::calibrationOf(Tqn::Ipc::ServiceProxies* services, const char* where)
{
    // A missing service and a missing calibration end in the same exception, with the caller's
    // name in it. The callers can therefore use the returned pointer without a test.
    if (services == nullptr || !services->encoders)
        throw Ulv::NullPointerException(where);
    std::shared_ptr<TqnSD::MsrCalib> calibration = services->encoders->loadCalibration(true);
    if (!calibration)
        throw Ulv::NullPointerException(where);
    return calibration;
}

QString MsrDoorFrame::getSerialNr(Tqn::Ipc::ServiceProxies* services)
{
    return Kit::fromUtf16(calibrationOf(services, "MsrDoorFrame::getSerialNr")->serialNr());
}

std::unique_ptr<TqnSD::MsrPenList> MsrDoorFrame::getPenLst(Tqn::Ipc::ServiceProxies* services)
{
    // The caller gets a list of its own. It is built while the calibration is still held, since
    // the temporary pointer lives to the end of this statement.
    return std::make_unique<TqnSD::MsrPenList>(calibrationOf(services, "MsrDoorFrame::getPenLst")->penList());
}

QString MsrDoorFrame::getImageFromHingeSide(int side)
{
    // Side 2 means that the side is unstated and has no picture, so the caller has to settle it
    // first, as loadDoorImage does. 0 is the left picture, other values the right one.
    if (side == 2)
        throw Ulv::IllegalArgumentException("MsrDoorFrame::getImageFromHingeSide");
    return side == 0 ? QStringLiteral(":/images/DoorSingleHngLeft.png")
                     : QStringLiteral(":/images/DoorSingleHngRight.png");
}

QString MsrDoorFrame::getImageFromActiveSide(int side)
{
    if (side == 2)
        throw Ulv::IllegalArgumentException("MsrDoorFrame::getImageFromActiveSide");
    return side == 0 ? QStringLiteral(":/images/DoorDoubleActiveLeft.png")
                     : QStringLiteral(":/images/DoorDoubleActiveRight.png");
}

std::unique_ptr<TqnSD::Opening> MsrDoorFrame::readOpeningFile(const QString& path)
{
    const QFileInfo file(path);
    // The folder gives the project and the file name up to its last dot the opening's name: a file
    // "Door.1.xyz" in "Kitchen" is read as project "Kitchen", name "Door.1".
    return df::singleOrDouble(TqnSD::loadOpeningProjectFile(file, file.dir().dirName(), file.completeBaseName()));
}

std::unique_ptr<TqnSD::MsrDataModel> MsrDoorFrame::readOpeningModel(const QString& path)
{
    std::unique_ptr<TqnSD::Opening> opening = readOpeningFile(path);
    if (!opening)
        return nullptr;
    // The opening is destroyed when this function returns, so the caller gets a new model made
    // from it instead of a reference into it.
    return std::make_unique<TqnSD::MsrDataModel>(opening->model());
}

// An empty text means that the pen can be used; both callers test for that rather than for the
// pen's type.
QString MsrDoorFrame::penIncompatibleText(const TqnSD::MsrPen& pen)
{
    if (pen.type() != TqnSD::MsrPen::Ipt)
        return {};
    return tr("Pen '%1' cannot be used to measure a door.").arg(Kit::fromUtf16(pen.penName()));
}

// ---------------------------------------------------------------- opening and form

void MsrDoorFrame::replaceOpening(std::unique_ptr<TqnSD::Opening> opening)
{
    // The widget must not go on showing or measuring the opening that goes.
    if (msrDoorWidget->measuredOpening() == m_opening.get() && m_opening)
        msrDoorWidget->stopMeasuring();
    // Both tests compare against the opening still held, so they have to come before the
    // assignment that destroys it. Otherwise the widget would keep a dangling pointer.
    if (msrDoorWidget->displayedOpening() == m_opening.get())
        msrDoorWidget->setDisplayedOpening(nullptr);
    m_opening = std::move(opening);
    // The flag spoke of the leaf of the opening that has just gone.
    m_resultStale = false;
}

void MsrDoorFrame::release()
{
    m_updating = true;
    replaceOpening(nullptr);
    // The model belongs to someone else and may go after the run. With the pointer cleared, the
    // door-type handlers and save return early instead of using it.
    m_working = nullptr;
    m_fileStates.clear();
    m_updating = false;
    // However the run ended (the page's Close, a pulled arm), the next door is the templater's
    // to set up: its kind, situation, reveals, hinges and locks, and Start.
    setControlsEnabled(true);
}

// Starts a job from the stored defaults. A null model yields no opening, because the door-type
// handlers return without one; that is why the opening is tested before its change mark is
// cleared.
bool MsrDoorFrame::newOpening(TqnSD::MsrDataModel* model)
{
    m_updating = true;
    m_working = model;
    replaceOpening(nullptr);
    // A new job has no file yet: one that appears under its name is another job's.
    m_fileStates.clear();
    // Runs under m_updating: it checks buttons, selects a situation and fills the combos, and the
    // slots behind them would otherwise react to a half-filled form.
    loadDefaults();
    // Has to be cleared before the handlers below are called, since they return at once while it
    // is set, and no opening would be made.
    m_updating = false;
    if (m_interiorButton != nullptr && m_interiorButton->isChecked())
        onInteriorClicked();
    else
        onInteriorDblClicked();
    applyDoubleDoorDefaults();
    (void)applyForm(false);
    // A fresh job holds the stored defaults only, which is nothing of the templater's: only what
    // is typed or measured from now on, or the information typed for it, makes Close ask.
    if (m_opening)
        m_opening->clearChanged();
    return true;
}

void MsrDoorFrame::selectComboText(QComboBox* combo, const QString& text)
{
    // A stored count of "1" hinge, for example, is not among the items. The combo then becomes
    // editable and shows "1" as its text, which currentText returns too, so readQuantities still
    // gets the stored number.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        // Undoes the editable state that an earlier count outside the list may have left behind.
        combo->setEditable(false);
        combo->setCurrentIndex(index);
        return;
    }
    // A stored count that is not offered is shown, but can be neither typed nor picked.
    combo->setEditable(true);
    combo->lineEdit()->setEnabled(false);
    combo->setEditText(text);
}

void MsrDoorFrame::loadDefaults()
{
    if (m_interiorButton == nullptr || m_interiorDblButton == nullptr)
        throw Ulv::IllegalStateException("MsrDoorFrame::loadDefaults");
    QSettings settings;
    if (settings.value(QLatin1String(df::K::kDoorType), 0).toInt() != 0)
        m_interiorDblButton->setChecked(true);
    else
        m_interiorButton->setChecked(true);
    switch (settings.value(QLatin1String(df::K::kDoorSituation), 0).toInt()) {
    case 1:
        m_situations->select(sitPosOutHngRightLabel);
        break;
    case 2:
        m_situations->select(sitPosInHngLeftLabel);
        break;
    case 3:
        m_situations->select(sitPosInHngRightLabel);
        break;
    // An unknown stored number falls back to the outside left picture, as does a missing one.
    default:
        m_situations->select(sitPosOutHngLeftLabel);
        break;
    }
    // Lengths are stored in millimetres and formatted for display here; storeDefaults turns the
    // text back with lengthOf.
    revealAroundEdit->setText(
        Tqn::formatLength(settings.value(QLatin1String(df::K::kDoorRevealAround), 0.0).toDouble()));
    revealFloorEdit->setText(Tqn::formatLength(settings.value(QLatin1String(df::K::kDoorRevealFloor), 0.0).toDouble()));
    floorOffsetEdit->setText(Tqn::formatLength(settings.value(QLatin1String(df::K::kDoorFloorOffset), 0.0).toDouble()));
    selectComboText(hingeQtyCombo, QString::number(settings.value(QLatin1String(df::K::kDoorHingeQty), 0).toInt()));
    selectComboText(lockQtyCombo, QString::number(settings.value(QLatin1String(df::K::kDoorLockQty), 0).toInt()));
}

int MsrDoorFrame::situationIndex(const Kit::Label* label) const
{
    // No selection counts as the first picture. A label that is not one of the four gives -1, on
    // which the callers throw.
    if (label == nullptr)
        return 0;
    const Kit::Label* const all[4]
        = { sitPosOutHngLeftLabel, sitPosOutHngRightLabel, sitPosInHngLeftLabel, sitPosInHngRightLabel };
    for (int i = 0; i < 4; ++i) {
        if (all[i] == label)
            return i;
    }
    return -1;
}

void MsrDoorFrame::storeDefaults()
{
    if (m_interiorButton == nullptr || m_interiorDblButton == nullptr)
        throw Ulv::IllegalStateException("MsrDoorFrame::storeDefaults");
    // Checked before the first value is written, so a failure leaves the stored defaults as they
    // were.
    const int situation = situationIndex(m_situations->m_current);
    if (situation < 0)
        throw Ulv::IllegalStateException("MsrDoorFrame::storeDefaults");
    QSettings settings;
    settings.setValue(QLatin1String(df::K::kDoorType), m_interiorButton->isChecked() ? 0 : 1);
    settings.setValue(QLatin1String(df::K::kDoorSituation), situation);
    settings.setValue(QLatin1String(df::K::kDoorRevealAround), df::lengthOf(revealAroundEdit->text()).value_or(0.0));
    settings.setValue(QLatin1String(df::K::kDoorRevealFloor), df::lengthOf(revealFloorEdit->text()).value_or(0.0));
    settings.setValue(QLatin1String(df::K::kDoorFloorOffset), df::lengthOf(floorOffsetEdit->text()).value_or(0.0));
    settings.setValue(QLatin1String(df::K::kDoorHingeQty), hingeQtyCombo->currentText().toInt());
    settings.setValue(QLatin1String(df::K::kDoorLockQty), lockQtyCombo->currentText().toInt());
}

void MsrDoorFrame::onInteriorClicked()
{
    if (m_updating || m_working == nullptr)
        return;
    // True means that the user refused. The click has already moved the check mark, so it goes
    // back to the other button and the measured door stays.
    if (confirmEraseMeasurement()) {
        if (m_interiorDblButton != nullptr)
            m_interiorDblButton->setChecked(true);
        return;
    }
    // Pens and serial number are read before the opening is replaced: without a calibration these
    // calls throw, and the page then still holds its old opening.
    const std::unique_ptr<TqnSD::MsrPenList> pens = getPenLst(m_services);
    const QString serial = getSerialNr(m_services);
    const QString name = Kit::fromUtf16(m_working->name());
    replaceOpening(std::make_unique<TqnSD::OpeningInterior>(
        Kit::utf16Of(serial), QDateTime::currentSecsSinceEpoch(), Kit::utf16Of(name), *pens));
    applyCornerSetting();
    // applyCornerSetting ends in situationChanged, which refreshes the page as well but returns
    // early when no picture is selected. These calls cover that case.
    loadDoorImage();
    loadSituationImages();
    updateMsrBoxes();
}

// Mirrors onInteriorClicked with the two buttons and the opening class exchanged, including the
// way back when the user keeps the measurement.
void MsrDoorFrame::onInteriorDblClicked()
{
    if (m_updating || m_working == nullptr)
        return;
    if (confirmEraseMeasurement()) {
        if (m_interiorButton != nullptr)
            m_interiorButton->setChecked(true);
        return;
    }
    const std::unique_ptr<TqnSD::MsrPenList> pens = getPenLst(m_services);
    const QString serial = getSerialNr(m_services);
    const QString name = Kit::fromUtf16(m_working->name());
    replaceOpening(std::make_unique<TqnSD::OpeningInteriorDbl>(
        Kit::utf16Of(serial), QDateTime::currentSecsSinceEpoch(), Kit::utf16Of(name), *pens));
    applyCornerSetting();
    loadDoorImage();
    loadSituationImages();
    updateMsrBoxes();
}

void MsrDoorFrame::applyCornerSetting()
{
    if (!m_opening)
        return;
    // Measuring in the corner is on unless the settings say otherwise.
    const bool corner = QSettings().value(QLatin1String(df::K::kDoorMsrInCorner), true).toBool();
    df::setPlain(*m_opening, m_opening->msrCorner(), corner ? 1 : 0, [this](int32_t v) { m_opening->setMsrCorner(v); });
    if (m_working != nullptr)
        m_opening->setName(m_working->name());
    // A new opening knows nothing of the picture selected before it was made, so the current
    // selection is applied to it here.
    situationChanged(m_situations->m_current);
}

void MsrDoorFrame::situationChanged(Kit::Label* label)
{
    if (m_updating || !m_opening || label == nullptr)
        return;
    // Asked before the opening is touched; a refusal puts the earlier picture back, so picture and
    // opening still agree.
    if (confirmEraseMeasurement()) {
        m_situations->revert();
        return;
    }
    const int index = situationIndex(label);
    if (index < 0)
        throw Ulv::IllegalStateException("MsrDoorFrame::situationChanged");
    // Pictures 2 and 3 are the inside ones, 1 and 3 the right-hand ones: index 3 gives inside and
    // right, index 0 outside and left.
    const bool inside = index >= 2;
    const bool right = index == 1 || index == 3;
    const bool euro = QSettings().value(QLatin1String(df::K::kDoorEuroHanding), true).toBool();
    TqnSD::Opening& o = *m_opening;
    df::setPlain(o, o.position(), 0, [&o](int32_t v) { o.setPosition(v); });
    df::setPlain(o, o.userPosition(), inside ? 1 : 0, [&o](int32_t v) { o.setUserPosition(v); });
    if (auto* door = dynamic_cast<TqnSD::BaseDoor*>(&o)) {
        df::setPlain(o, door->swing(), 0, [door](int32_t v) { door->setSwing(v); });
        // The handing number depends on both side and convention. With the euro setting on, right
        // gives 1 and left 0; with it off, right gives 0 and left 1.
        const int32_t handing = (right == euro) ? 1 : 0;
        // Handing is the one value here that withdraws the approval and sets the state to 0; the
        // others just mark the opening as edited.
        df::assignDoorValue(o, door->handing(), handing, [door](int32_t v) { door->setHanding(v); });
    }
    // The same picture means the hinge side on a single door and the active leaf on a double one.
    if (auto* single = dynamic_cast<TqnSD::SingleDoor*>(&o))
        df::setPlain(o, single->hingeSide(), right ? 1 : 0, [single](int32_t v) { single->setHingeSide(v); });
    else if (auto* dbl = dynamic_cast<TqnSD::DoubleDoor*>(&o))
        df::setPlain(o, dbl->activeSide(), right ? 1 : 0, [dbl](int32_t v) { dbl->setActiveSide(v); });
    loadDoorImage();
    loadSituationImages();
    updateMsrBoxes();
}

void MsrDoorFrame::loadDoorImage()
{
    if (!m_opening)
        throw Ulv::NullPointerException("MsrDoorFrame::loadDoorImage");
    // A file may leave the side unstated (2): its door is drawn as the left one.
    const auto stated = [](int32_t side) { return side == TqnSD::kDoorCodeUnstated ? 0 : side; };
    QString name;
    if (const auto* single = dynamic_cast<const TqnSD::SingleDoor*>(m_opening.get()))
        name = getImageFromHingeSide(stated(single->hingeSide()));
    else if (const auto* dbl = dynamic_cast<const TqnSD::DoubleDoor*>(m_opening.get()))
        name = getImageFromActiveSide(stated(dbl->activeSide()));
    // An opening that is neither a single nor a double door leaves the name empty and is refused.
    if (name.isEmpty())
        throw Ulv::IllegalArgumentException("MsrDoorFrame::loadDoorImage");
    msrDoorWidget->doorLabel()->setPixmap(QPixmap(name));
}

void MsrDoorFrame::loadSituationImages()
{
    if (!m_opening)
        throw Ulv::NullPointerException("MsrDoorFrame::loadSituationImages");
    // The pictures follow the kind of door, so this has to run again whenever the opening is
    // replaced by one of the other kind.
    const char* const* images = df::isDouble(*m_opening) ? df::kDoubleSituations : df::kSingleSituations;
    const Kit::Label* const all[4]
        = { sitPosOutHngLeftLabel, sitPosOutHngRightLabel, sitPosInHngLeftLabel, sitPosInHngRightLabel };
    for (int i = 0; i < 4; ++i)
        const_cast<Kit::Label*>(all[i])->setPixmap(QPixmap(QLatin1String(images[i])));
}

// Without an opening the widget is left as it is; replaceOpening has already taken the old one off
// its display.
void MsrDoorFrame::showInWidget()
{
    if (!m_opening)
        return;
    msrDoorWidget->showOpening(m_opening.get());
    msrDoorWidget->setDisplayedOpening(m_opening.get());
}

void MsrDoorFrame::writeQuantities(int hinges, int locks)
{
    auto* door = dynamic_cast<TqnSD::BaseDoor*>(m_opening.get());
    if (door == nullptr)
        return;
    TqnSD::OpeningHinge& h = *door->hinges();
    // Clamped before the narrowing cast: 300 becomes 255, where the cast alone would wrap it to
    // 44, and a negative count becomes 0.
    const auto hingeQty = static_cast<uint8_t>(std::clamp(hinges, 0, 255));
    // The msr flag follows the count, so a door with no hinges has it cleared.
    const int32_t hingeMsr = hinges > 0 ? 1 : 0;
    if (h.qty != hingeQty || h.msr != hingeMsr) {
        h.qty = hingeQty;
        h.msr = hingeMsr;
        m_opening->markEdited();
    }
    TqnSD::OpeningLock& l = *door->locks();
    const auto lockQty = static_cast<uint8_t>(std::clamp(locks, 0, 255));
    // A double door keeps its lock count, but its msr flag stays 0. Two locks give qty 2 and msr 1
    // on a single door, qty 2 and msr 0 on a double one.
    const int32_t lockMsr = locks > 0 && !df::isDouble(*m_opening) ? 1 : 0;
    if (l.qty != lockQty || l.msr != lockMsr) {
        l.qty = lockQty;
        l.msr = lockMsr;
        m_opening->markEdited();
    }
}

void MsrDoorFrame::updateMsrBoxes()
{
    if (m_updating || !m_opening)
        return;
    if (confirmEraseMeasurement()) {
        // The user keeps the measurement, so the combos go back to the opening's counts. Setting
        // them sends the signal that runs this very slot, hence the flag. The typed lengths are
        // left alone.
        m_updating = true;
        loadForm(true);
        m_updating = false;
        return;
    }
    int hinges = 0, locks = 0;
    (void)readQuantities(hinges, locks, false);
    // At this point there is no finished measurement left that the new counts could contradict:
    // there was none, or the user agreed to erase it.
    writeQuantities(hinges, locks);
    showInWidget();
}

bool MsrDoorFrame::readQuantities(int& hinges, int& locks, bool show)
{
    hinges = 0;
    locks = 0;
    // Both counts are parsed before the results are combined, so a wrong hinge count does not hide
    // the message about the locks.
    const bool h = parseCount(hingeQtyCombo->currentText(), hinges, tr("Specify number of hinges."), show);
    const bool l = parseCount(lockQtyCombo->currentText(), locks, tr("Specify number of locks."), show);
    return h && l;
}

bool MsrDoorFrame::parseCount(const QString& text, int& n, const QString& message, bool show)
{
    bool ok = false;
    n = text.toInt(&ok);
    if (!ok)
        n = 0;
    const bool valid = ok && n >= 0;
    if (!valid && show)
        (void)Kit::MsgBox::customButtons(this, tr("Invalid Data"), message, tr("Ok"), QString(), QString(), 0);
    // In quiet mode bad input is accepted: the text "abc" gives 0 and true. With show set it
    // brings up the message and returns false.
    return show ? valid : true;
}

bool MsrDoorFrame::parseLength(const QString& text, double& mm, const QString& message, bool show)
{
    const std::optional<double> value = df::lengthOf(text);
    mm = value.value_or(0.0);
    const bool valid = value.has_value() && mm >= 0.0;
    if (!valid && show)
        (void)Kit::MsgBox::customButtons(this, tr("Invalid Data"), message, tr("Ok"), QString(), QString(), 0);
    // As in parseCount, the quiet mode reports success, and text that is no number stands for 0
    // mm.
    return show ? valid : true;
}

// Reads the form into local values first and writes to the door once they are all valid, so with
// show set a wrong entry leaves the door untouched.
bool MsrDoorFrame::updateData(bool show)
{
    auto* door = dynamic_cast<TqnSD::BaseDoor*>(m_opening.get());
    if (door == nullptr)
        throw Ulv::IllegalStateException("MsrDoorFrame::updateData");
    double around = door->reveal(), floor = door->floorReveal(), offset = door->floorOffset();
    bool valid = true;
    // The locals start with the door's own values, and an edit replaces one just when its text
    // differs from the displayed form. If 12.3456 is shown as 12.3, an untouched edit keeps
    // 12.3456.
    const auto take = [&](Kit::LineEdit* edit, double& value, const QString& message) {
        // A value is not changed by its own rounding on display.
        if (edit->text() == Tqn::formatLength(value))
            return;
        // parseLength stands before the && so that it also runs after an earlier wrong entry, and
        // the user sees a message for each wrong length.
        valid = parseLength(edit->text(), value, message, show) && valid;
    };
    take(revealAroundEdit, around, tr("Specify a valid around reveal."));
    take(revealFloorEdit, floor, tr("Specify a floor reveal."));
    take(floorOffsetEdit, offset, tr("Specify a valid floor offset."));
    int hinges = 0, locks = 0;
    valid = readQuantities(hinges, locks, show) && valid;
    if (!valid)
        return false;
    TqnSD::Opening& o = *m_opening;
    // Compared before the assignments below, which would make the values equal. A top reveal that
    // differs from the around value counts as a change too, because the form has one edit for
    // both.
    const bool lengthsChanged = !Ulv::exactlyEqual(door->reveal(), around)
        || !Ulv::exactlyEqual(door->topReveal(), around) || !Ulv::exactlyEqual(door->floorReveal(), floor)
        || !Ulv::exactlyEqual(door->floorOffset(), offset);
    df::assignDoorValue(o, door->reveal(), around, [door](double v) { door->setReveal(v); });
    df::assignDoorValue(o, door->topReveal(), around, [door](double v) { door->setTopReveal(v); });
    df::assignDoorValue(o, door->floorReveal(), floor, [door](double v) { door->setFloorReveal(v); });
    df::assignDoorValue(o, door->floorOffset(), offset, [door](double v) { door->setFloorOffset(v); });
    // The leaf of a door measured all round was cut with the old lengths: it is cut again before
    // the job is written, so that the file never holds a leaf the page's lengths do not give.
    if (lengthsChanged && o.isFixed())
        m_resultStale = true;
    writeQuantities(hinges, locks);
    return true;
}

bool MsrDoorFrame::applyForm(bool show)
{
    // Start relies on this test: once applyForm(true) has succeeded, m_opening is known to exist.
    if (!m_opening || m_working == nullptr)
        return false;
    // The information typed for the job is held by the working model, so it is copied into the
    // opening before saving or measuring uses it.
    if (const TqnSD::MsrAttrList* attributes = m_working->attrList())
        m_opening->model().setAttrList(*attributes);
    bool result = false;
    const auto kind = m_opening->kind();
    if (kind == TqnSD::OpeningKind::Interior || kind == TqnSD::OpeningKind::InteriorDbl)
        result = updateData(show);
    // A changed length has set the state to 0 on the way. It is worked out again from isFixed, so
    // a door measured all round returns to 1 while its approval stays withdrawn.
    m_opening->setState(m_opening->isFixed() ? 1 : 0);
    return result;
}

void MsrDoorFrame::loadForm(bool quantitiesOnly)
{
    if (!m_opening)
        return;
    int hinges = 0, locks = 0;
    double around = 0.0, floor = 0.0, offset = 0.0;
    if (const auto* door = dynamic_cast<const TqnSD::BaseDoor*>(m_opening.get());
        door != nullptr && df::isSingleOrDouble(*m_opening)) {
        hinges = door->hinges()->qty;
        locks = door->locks()->qty;
        around = door->reveal();
        floor = door->floorReveal();
        offset = door->floorOffset();
    }
    selectComboText(hingeQtyCombo, QString::number(hinges));
    selectComboText(lockQtyCombo, QString::number(locks));
    // updateMsrBoxes asks for the counts alone, so that lengths typed but not yet applied survive
    // a refused change.
    if (quantitiesOnly)
        return;
    revealAroundEdit->setText(Tqn::formatLength(around));
    revealFloorEdit->setText(Tqn::formatLength(floor));
    floorOffsetEdit->setText(Tqn::formatLength(offset));
}

void MsrDoorFrame::loadBasicData()
{
    if (!m_opening)
        return;
    if (m_opening->kind() == TqnSD::OpeningKind::Interior && m_interiorButton != nullptr)
        m_interiorButton->setChecked(true);
    else if (m_opening->kind() == TqnSD::OpeningKind::InteriorDbl && m_interiorDblButton != nullptr)
        m_interiorDblButton->setChecked(true);
    else
        throw Ulv::IllegalStateException("MsrDoorFrame::loadBasicData");
    const bool inside = m_opening->userPosition() != 0;
    bool right = false;
    if (const auto* single = dynamic_cast<const TqnSD::SingleDoor*>(m_opening.get()))
        right = single->hingeSide() != 0;
    else if (const auto* dbl = dynamic_cast<const TqnSD::DoubleDoor*>(m_opening.get()))
        right = dbl->activeSide() != 0;
    // activate calls this with m_updating set, so a selection signal from here does not write back
    // into the opening just loaded.
    Kit::Label* label = inside ? (right ? sitPosInHngRightLabel : sitPosInHngLeftLabel)
                               : (right ? sitPosOutHngRightLabel : sitPosOutHngLeftLabel);
    m_situations->select(label);
}

bool MsrDoorFrame::activate(const QString& path)
{
    // Every way out listens to the form again.
    struct Updating {
        // The destructor clears the flag on the early return and on the exceptions as well; left
        // set, it would make the page ignore its own controls.
        bool& flag;
        ~Updating() { flag = false; }
    } updating { m_updating };
    m_updating = true;
    replaceOpening(nullptr);
    m_fileStates.clear();
    // Loaded before the file is read, so a file that is refused leaves the page with the stored
    // defaults and not with the values of the door before it.
    loadDefaults();
    // The bytes read are the job's state on disk: its save writes over that state only.
    const QFileInfo file(path);
    QByteArray bytes;
    std::unique_ptr<TqnSD::Opening> opening;
    if (Tqn::readWholeFile(path, TqnSD::kMaxMeasurementFileBytes, bytes, nullptr))
        opening
            = df::singleOrDouble(TqnSD::openingProjectFromBytes(bytes, file.dir().dirName(), file.completeBaseName()));
    // The page measures interior doors only: an exterior door from another program is refused
    // here rather than failing half-way into the form.
    if (!opening
        || (opening->kind() != TqnSD::OpeningKind::Interior && opening->kind() != TqnSD::OpeningKind::InteriorDbl))
        return false;
    if (FieldCore::mainWindowOf(this) == nullptr || !m_workingSource)
        throw Ulv::NullPointerException("MsrDoorFrame::activate");
    TqnSD::MsrDataModel* working = m_workingSource();
    if (working == nullptr)
        throw Ulv::NullPointerException("MsrDoorFrame::activate");
    // Taken over after the checks that can fail, so model and opening are set together.
    m_working = working;
    m_opening = std::move(opening);
    m_fileStates.hold(bytes);
    TqnSD::MsrDataModel& model = m_opening->model();
    // The opposite direction to applyForm: on opening, the file's attributes go to the working
    // model, and from then on that copy is the one being edited.
    if (const TqnSD::MsrAttrList* attributes = model.attrList())
        m_working->setAttrList(*attributes);
    m_working->setName(m_opening->name().get());
    m_working->setProject(Kit::utf16Of(QFileInfo(path).dir().dirName()));
    // Loading is no edit. Without this, Close could ask to save a door that nobody changed.
    m_opening->clearChanged();
    model.clearModified();
    loadBasicData();
    loadForm(false);
    loadDoorImage();
    loadSituationImages();
    showInWidget();
    return true;
}

bool MsrDoorFrame::onSettingsClicked()
{
    const std::unique_ptr<TqnSD::MsrPenList> pens = getPenLst(m_services);
    DoorSettingsDialog dialog(*pens, Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::SelectedPen), this);
    // The same dialog comes back until a usable pen is chosen or the user cancels, so true means
    // that a suitable pen was picked.
    for (;;) {
        if (runDialog(dialog) != QDialog::Accepted)
            return false;
        const int index = dialog.penComboBox->currentIndex();
        (void)Tqn::Ipc::requestBoolWithInt(Tqn::Ipc::EncoderMsg::SelectPen, index);
        // A combo without a selection has the index -1; the test keeps the list access below
        // within its range.
        if (index < 0 || index >= pens->count())
            return false;
        const QString text = penIncompatibleText((*pens)[index]);
        if (text.isEmpty())
            return true;
        (void)Kit::MsgBox::customButtons(this, tr("Incompatible pen"), text, tr("Ok"), QString(), QString(), 0);
    }
}

void MsrDoorFrame::onStartClicked()
{
    // The button reads Cancel during a run, and a click then ends the run instead of starting one.
    if (msrDoorWidget->isMeasuring()) {
        msrDoorWidget->stopMeasuring();
        setControlsEnabled(true);
        return;
    }
    // Wrong entries are reported here and stop the start, before the defaults are stored or a
    // dialog opens.
    if (!applyForm(true))
        return;
    storeDefaults();
    if (df::isDouble(*m_opening)) {
        auto* door = dynamic_cast<TqnSD::DoubleDoor*>(m_opening.get());
        if (door == nullptr)
            throw Ulv::IllegalStateException("MsrDoorFrame::start_clicked");
        // Cancelling this dialog ends the start with the door's type, astragal and split
        // unchanged.
        DoubleDoorSettingsDlg dialog(this, m_opening.get());
        if (runDialog(dialog) != QDialog::Accepted)
            return;
        door->setDoubleType(dialog.doubleType());
        door->setAstragal(dialog.astragal());
        door->setSplit(dialog.split());
    }
    m_opening->setState(m_opening->isFixed() ? 1 : 0);
    if (m_opening->state() == 1) {
        const int answer = Kit::MsgBox::question(this, tr("Measurement exists"), tr("Use existing measurement?"),
            Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
        // Yes skips measuring and processes the points already there, which also applies changed
        // lengths. No goes on to a new measurement, and Cancel leaves everything as it is.
        if (answer == Kit::MsgBox::Yes) {
            msrCompleted();
            return;
        }
        if (answer != Kit::MsgBox::No)
            return;
    }
    else if (df::hasMeasuredPoints(*m_opening)) {
        // Measuring starts from the first point: the points of a door measured half-way (a
        // cancelled run, a job saved before it was complete) go only when the templater says so.
        if (Kit::MsgBox::warning(this, tr("Measurement exists"),
                tr("Measuring again erases the points measured so far.\nMeasure the door again?"), Kit::MsgBox::Yes,
                Kit::MsgBox::No | Kit::MsgBox::Default)
            != Kit::MsgBox::Yes)
            return;
    }
    {
        const std::unique_ptr<TqnSD::MsrPenList> pens = getPenLst(m_services);
        const int index = Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::SelectedPen);
        // An index outside the pen list means that there is no pen to check, and the start goes on
        // without this question.
        if (index >= 0 && index < pens->count()) {
            const QString text = penIncompatibleText((*pens)[index]);
            if (!text.isEmpty()) {
                const int choice = Kit::MsgBox::show(
                    this, tr("Incompatible pen"), text, tr("Change pen"), tr("Cancel"), QString(), 1, 1);
                // The first button is answer 0. Changing the pen continues the start if the
                // settings end with a usable pen; otherwise the start is given up.
                if (choice != 0 || !onSettingsClicked())
                    return;
            }
        }
    }
    // Locked before the widget takes over and unlocked again if it does not start. After a
    // successful start, msrCompleted or a click on Cancel unlocks the page.
    setControlsEnabled(false);
    if (!msrDoorWidget->activate(m_opening.get()))
        setControlsEnabled(true);
}

// Reached from the widget's signal and directly from Start, when an existing measurement is used
// again.
void MsrDoorFrame::msrCompleted()
{
    if (!m_opening)
        return;
    setControlsEnabled(true);
    // Processing comes before showing, so the widget displays the processed door and not the one
    // before it.
    processOpening();
    showInWidget();
}

void MsrDoorFrame::processOpening()
{
    // Cleared first, since what follows brings the leaf up to date; an opening that is not in
    // state 1 has nothing to process.
    m_resultStale = false;
    MsrDoorProcessor processor(this);
    if (m_opening->state() == 1)
        (void)processor.process(m_opening.get());
}

// Returns true when the page may close. A cancelled question and a failed save give false, so the
// door stays open and nothing is lost.
bool MsrDoorFrame::onCloseClicked()
{
    if (msrDoorWidget->isMeasuring()) {
        msrDoorWidget->stopMeasuring();
        setControlsEnabled(true);
    }
    (void)applyForm(false);
    // With nothing changed there is no question, and this starting value leads straight to the
    // closing branch.
    int answer = Kit::MsgBox::No;
    // applyForm has run by now, so a length typed but not yet applied counts as a change.
    // Information typed for the job lives in the working model and is therefore tested separately.
    if (m_opening && (m_opening->isChanged() || (m_working != nullptr && m_working->isAttrListChanged()))) {
        answer = Kit::MsgBox::warning(this, tr("Door Modified"), tr("The measurement has been modified.\nSave it?"),
            Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
        if (answer != Kit::MsgBox::Yes && answer != Kit::MsgBox::No)
            return false;
    }
    msrDoorWidget->stopMeasuring();
    if (answer == Kit::MsgBox::Yes && m_opening)
        return save();
    return true;
}

bool MsrDoorFrame::save()
{
    if (!m_opening || m_working == nullptr)
        return false;
    (void)applyForm(false);
    storeDefaults();
    // Lengths changed after measuring are worked into the leaf at this point. A door not measured
    // all round has no leaf to cut again.
    if (m_resultStale && m_opening->isFixed())
        processOpening();
    // Drawn after a possible new cut, so the preview matches the geometry that is written.
    FieldDrawing::renderModelPreview(m_opening->model());
    if (FieldCore::mainWindowOf(this) == nullptr)
        throw Ulv::NullPointerException("MsrDoorFrame::save");
    const QString project = Kit::fromUtf16(m_working->project());
    const QString name = Kit::fromUtf16(m_working->name());
    // An unusable name, a folder that cannot be made and a failed write leave this false and end
    // in the same message below.
    bool written = false;
    // A project or file name that would leave its folder, or that the file system refuses, is
    // no place to write: both come from the opened file.
    const auto plain = [](const QString& text) { return Tqn::isValidFileName(text); };
    if (plain(project) && plain(name) && df::isSingleOrDouble(*m_opening)) {
        // Another state of the job's file on the device (the shop's copy put in its place since
        // the job was opened, a transferred copy this page never held) is written over or taken
        // away only when the templater says so.
        const std::vector<FieldProjects::SaveConflict> conflicts
            = FieldProjects::doorJobSaveConflicts(m_fileStates, project, name);
        // The question comes before the folder is made or the file touched, so No leaves the
        // device as it was, and the job stays unsaved.
        if (!conflicts.empty()
            && Kit::MsgBox::warning(this, tr("Save Measurement"), FieldProjects::doorJobSaveConflictQuestion(conflicts),
                   Kit::MsgBox::Yes, Kit::MsgBox::No)
                != Kit::MsgBox::Yes)
            return false;
        const QDir folder(FieldCore::newProjectsDir().filePath(project));
        if (FieldCore::ensureDirExists(folder)) {
            // Written beside the file and renamed over it: a failed write keeps the old file.
            const QString path = FieldProjects::doorJobFilePath(project, name);
            written = TqnSD::writeDoorOpening(*m_opening, path);
            if (written) {
                m_opening->clearChanged();
                // The job's file holds the information now.
                m_working->clearModified();
                // What the file holds now is the job's own state; should it not read back, the
                // next save asks before it writes over the file.
                QByteArray bytes;
                if (Tqn::readWholeFile(path, TqnSD::kMaxMeasurementFileBytes, bytes, nullptr))
                    m_fileStates.hold(bytes);
            }
        }
    }
    if (!written) {
        beep(false);
        (void)Kit::MsgBox::critical(this, tr("No Write Access"),
            tr("Cannot store the measurement:\nNo write access.\nContact your dealer if the problem persists."),
            Kit::MsgBox::Ok);
        return false;
    }
    beep(true);
    const QDir transfer(FieldCore::inTransferDir().filePath(project));
    const QString stale = transfer.filePath(name + QLatin1String(kDoorOpeningSuffix));
    // The job is already saved, so a copy that cannot be removed from the transfer folder brings a
    // warning but still counts as success.
    if (transfer.exists() && QFileInfo::exists(stale) && !QFile::remove(stale))
        (void)Kit::MsgBox::warning(this, tr("Remove Failed"), tr("Could not remove the old file."), Kit::MsgBox::Ok);
    return true;
}

// True tells the caller to stop and put its control back. False means go on: either there was no
// finished measurement or the user has agreed and it is erased. Points of a door measured half-way
// do not count, because the state is then 0.
bool MsrDoorFrame::confirmEraseMeasurement()
{
    if (!m_opening || m_opening->state() != 1)
        return false;
    if (Kit::MsgBox::warning(this, tr("Incompatible data"),
            tr("Changing the data will erase the measurement.\nContinue anyway?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return true;
    // Erased here, before the caller makes its change, and shown at once so that the widget does
    // not keep the old values.
    m_opening->resetMeasurement();
    m_opening->markEdited();
    showInWidget();
    return false;
}

void MsrDoorFrame::setControlsEnabled(bool on)
{
    // The start button changes its text but stays enabled, as it is the way to cancel a run.
    if (m_startButton != nullptr)
        m_startButton->setText(on ? tr("Start") : tr("Cancel"));
    for (QWidget* w : std::initializer_list<QWidget*> { m_settingsButton, m_interiorButton, m_interiorDblButton,
             sitPosOutHngLeftLabel, sitPosOutHngRightLabel, sitPosInHngLeftLabel, sitPosInHngRightLabel, infoGroup }) {
        // The three buttons come from setButtons and may not have been given yet.
        if (w != nullptr)
            w->setEnabled(on);
    }
}

void MsrDoorFrame::applyDoubleDoorDefaults()
{
    if (!m_opening || !df::isDouble(*m_opening))
        return;
    auto* door = dynamic_cast<TqnSD::DoubleDoor*>(m_opening.get());
    if (door == nullptr)
        return;
    // The dialog is not shown: it serves to read the stored double-door settings, so that a new
    // door starts with the values the dialog would offer.
    DoubleDoorSettingsDlg dialog(this, nullptr);
    dialog.loadSettings();
    door->setDoubleType(dialog.doubleType());
    door->setAstragal(dialog.astragal());
    door->setSplit(dialog.split());
}

void MsrDoorFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The texts change first; then form and widget are filled again from the opening, and
        // without one both calls return at once.
        retranslateUi();
        loadForm(false);
        showInWidget();
    }
    QFrame::changeEvent(event);
}

} // namespace FieldMeasuring
