/*
 * Lets the user choose pen, contour type, compensation and projection for a new measurement and
 * writes the choices to the data model. resetFromSettings fills the page from QSettings,
 * changeProjectionOptions adapts it to another module, and applyToModel checks the choices,
 * changes the model and stores them for the next time. m_options holds the projections on offer
 * together with their buttons, and most state is read back from the widgets.
 * on_planeDefinition_changed is the central step: it brings compensation and offset in line with
 * the projection and emits planeModeChanged. Because it can overwrite the user's choices, m_held
 * keeps them while no plane is on offer.
 */
#include "measuring/NewMsrFrame.h"

#include "measuring/MeasuringLayers.h"

#include "projects/ProjectKeys.h"

#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"

#include "base/Numbers.h"
#include "measurement/LayerProjection.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <vector>

namespace FieldMeasuring {

namespace {
namespace new_msr_frame {

constexpr int kPenComboHeight = 38;
constexpr int kRadioHeight = 36;
constexpr int kIconSize = 32;
constexpr double kDefaultInterpolationTolerance = 0.5;
constexpr double kDefaultMaxArcRadius = 9999.9;
// The stored compensation: 0 left, 1 none, 2 right.
constexpr int kStoredLeft = 0;
constexpr int kStoredNone = 1;
constexpr int kStoredRight = 2;

// Looks the text up in the context NewMsrFrameClass, whereas tr() uses the context of the class
// itself. A string moved from one to the other needs its translation moved as well.
QString uiText(const char* text)
{
    return QCoreApplication::translate("NewMsrFrameClass", text);
}

// Whether the offer holds a plane of the single- or multiple-plane kind; its 3D entries measure
// without one.
bool offersAPlane(const ProjectionOptions& options)
{
    if (anyPlaneModeUsable(options.single))
        return true;
    for (const auto& [mode, entry] : options.multiple) {
        if (mode != TqnSD::PlaneNone && entry.usable())
            return true;
    }
    return false;
}

QRadioButton* radio(QWidget* parent, const char* name)
{
    auto* made = new QRadioButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumHeight(kRadioHeight);
    return made;
}

QRadioButton* iconRadio(QWidget* parent, const char* name, const char* icon)
{
    QRadioButton* made = radio(parent, name);
    made->setIcon(QIcon(QLatin1String(icon)));
    made->setIconSize(QSize(kIconSize, kIconSize));
    return made;
}

} // namespace new_msr_frame
} // namespace

NewMsrFrame::NewMsrFrame(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    retranslateUi();
    // Connected after setupUi, because the pointers used here are filled there. The plane buttons
    // report clicked, which setChecked does not emit, so code that selects a plane has to call
    // on_planeDefinition_changed itself. The offset radios report toggled, which also fires when
    // code changes them.
    connect(projectionComboBox, &QComboBox::currentIndexChanged, this, &NewMsrFrame::on_selectedProjection_changed);
    for (QRadioButton* button :
        { firstContourRadio1, averagePlaneRadio1, horizontalPlaneRadio1, verticalPlaneRadio1, firstContourRadio2,
            averagePlaneRadio2, horizontalPlaneRadio2, verticalPlaneRadio2, threeDimensionalPlaneRadio2 })
        connect(button, &QRadioButton::clicked, this, &NewMsrFrame::on_planeDefinition_changed);
    connect(verticalOffsetYesRadio, &QRadioButton::toggled, this, &NewMsrFrame::on_verticalOffsetYesRadio_toggled);
    connect(verticalOffsetNoneRadio, &QRadioButton::toggled, this, &NewMsrFrame::on_verticalOffsetNoneRadio_toggled);
    projectionStackedWidget->setCurrentIndex(1);
}

NewMsrFrame::~NewMsrFrame() = default;

void NewMsrFrame::setupUi()
{
    using namespace new_msr_frame;
    setObjectName(QStringLiteral("NewMsrFrameClass"));
    resize(592, 491);
    auto* grid = new QGridLayout(this);

    penGroup = new QGroupBox(this);
    penGroup->setObjectName(QStringLiteral("penGroup"));
    auto* penLayout = new QVBoxLayout(penGroup);
    pointerCombo = new QComboBox(penGroup);
    pointerCombo->setObjectName(QStringLiteral("pointerCombo"));
    pointerCombo->setFixedHeight(kPenComboHeight);
    penLayout->addWidget(pointerCombo);
    grid->addWidget(penGroup, 0, 0);

    contourGroup = new QGroupBox(this);
    contourGroup->setObjectName(QStringLiteral("contourGroup"));
    auto* contourLayout = new QVBoxLayout(contourGroup);
    // Radio buttons with the same parent exclude each other in Qt, so the group box as parent is
    // what makes open and closed alternatives; the three compensation radios work the same way.
    openContourRadio = radio(contourGroup, "openContourRadio");
    closedContourRadio = radio(contourGroup, "closedContourRadio");
    contourLayout->addWidget(openContourRadio);
    contourLayout->addWidget(closedContourRadio);
    grid->addWidget(contourGroup, 1, 0);

    compensationGroup = new QGroupBox(this);
    compensationGroup->setObjectName(QStringLiteral("compensationGroup"));
    auto* compensationLayout = new QVBoxLayout(compensationGroup);
    leftCompRadio = iconRadio(compensationGroup, "leftCompRadio", ":/images/CompLeft.png");
    noneCompRadio = iconRadio(compensationGroup, "noneCompRadio", ":/images/CompNone.png");
    rightCompRadio = iconRadio(compensationGroup, "rightCompRadio", ":/images/CompRight.png");
    compensationLayout->addWidget(leftCompRadio);
    compensationLayout->addWidget(noneCompRadio);
    compensationLayout->addWidget(rightCompRadio);
    grid->addWidget(compensationGroup, 2, 0);

    grid->addWidget(setupProjectionGroup(), 0, 1, 3, 1);
}

QWidget* NewMsrFrame::setupProjectionGroup()
{
    // The shared projection group without the custom plane, which needs picked points.
    ProjectionGroupForm& f = m_projection;
    f.setup(this, "projectionGroup", false);
    // The members from here on are second pointers to the widgets of the form. They are valid only
    // after setup, and setting the form up again would require copying them again.
    projectionGroup = f.group;
    projectionComboBox = f.projectionComboBox;
    projectionStackedWidget = f.projectionStackedWidget;
    pageSinglePlane = f.pageSinglePlane;
    pageMultiplePlanes = f.pageMultiplePlanes;
    page3D = f.page3D;
    label = f.label;
    label_2 = f.label_2;
    firstContourRadio1 = f.firstContourRadio1;
    zLevelWidget1 = f.zLevelWidget1;
    zLevelCheckBox1 = f.zLevelCheckBox1;
    averagePlaneRadio1 = f.averagePlaneRadio1;
    horizontalPlaneRadio1 = f.horizontalPlaneRadio1;
    verticalPlaneRadio1 = f.verticalPlaneRadio1;
    firstContourRadio2 = f.firstContourRadio2;
    zLevelWidget2 = f.zLevelWidget2;
    zLevelCheckBox2 = f.zLevelCheckBox2;
    averagePlaneRadio2 = f.averagePlaneRadio2;
    horizontalPlaneRadio2 = f.horizontalPlaneRadio2;
    verticalPlaneRadio2 = f.verticalPlaneRadio2;
    threeDimensionalPlaneRadio2 = f.threeDimensionalPlaneRadio2;
    verticalOffsetYesRadio = f.verticalOffsetYesRadio;
    verticalOffsetNoneRadio = f.verticalOffsetNoneRadio;
    return projectionGroup;
}

void NewMsrFrame::retranslateUi()
{
    using new_msr_frame::uiText;
    penGroup->setTitle(uiText("Pen"));
    m_projection.retranslate(QString(), uiText("Plane definition:"));
    openContourRadio->setText(uiText("Open"));
    closedContourRadio->setText(uiText("Closed"));
    leftCompRadio->setText(uiText("Left"));
    noneCompRadio->setText(uiText("None"));
    rightCompRadio->setText(uiText("Right"));
}

void NewMsrFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The entries of the projection box are translated when they are added, so the box has to
        // be refilled. Passing m_options back in keeps the offer, and the current kind is selected
        // again if it is still there.
        setProjectionOptions(m_options);
    }
    QFrame::changeEvent(event);
}

void NewMsrFrame::setServiceProxies(Tqn::Ipc::ServiceProxies* proxies)
{
    // Replaces the device functions only; the pen box keeps its entries until fillPenList runs
    // again.
    m_device = FieldProjects::deviceAccessOf(proxies);
}

void NewMsrFrame::setDevice(FieldProjects::DeviceAccess device)
{
    m_device = std::move(device);
}

int32_t NewMsrFrame::projectionKind() const
{
    // -1 stands for an empty box. Without the count check the invalid QVariant would convert to 0,
    // which could not be told from an entry whose kind is 0.
    return projectionComboBox->count() == 0 ? -1 : projectionComboBox->currentData().toInt();
}

// PlaneNone and kNoPlaneMode differ: the first is a valid choice, measuring in 3D without a plane,
// the second means that nothing is on offer, and applyToModel refuses it.
TqnSD::PlaneMode NewMsrFrame::planeMode() const
{
    switch (projectionKind()) {
    case int32_t(ProjectionKind::SinglePlane):
        return checkedPlaneMode(m_options.single);
    case int32_t(ProjectionKind::MultiplePlanes):
        return checkedPlaneMode(m_options.multiple);
    case int32_t(ProjectionKind::ThreeD):
        return TqnSD::PlaneNone;
    default:
        return kNoPlaneMode;
    }
}

// Takes over a new offer: binds the buttons to its modes, refills the projection box and shows or
// enables each button. Afterwards the page and the dependent controls are updated, so
// planeModeChanged is emitted even if the kind stays the same.
void NewMsrFrame::setProjectionOptions(const ProjectionOptions& options)
{
    m_options = options;
    // PlaneMode1 belongs to a check box that refines the first contour radio, not to a radio of
    // its own. PlaneNone appears only among the multiple planes, because there 3D is one button on
    // the page.
    const std::pair<TqnSD::PlaneMode, QAbstractButton*> singleWidgets[] = { { TqnSD::PlaneMode0, firstContourRadio1 },
        { TqnSD::PlaneMode1, zLevelCheckBox1 }, { TqnSD::PlaneMode2, averagePlaneRadio1 },
        { TqnSD::PlaneMode3, horizontalPlaneRadio1 }, { TqnSD::PlaneMode4, verticalPlaneRadio1 } };
    const std::pair<TqnSD::PlaneMode, QAbstractButton*> multipleWidgets[]
        = { { TqnSD::PlaneMode0, firstContourRadio2 }, { TqnSD::PlaneMode1, zLevelCheckBox2 },
              { TqnSD::PlaneMode2, averagePlaneRadio2 }, { TqnSD::PlaneMode3, horizontalPlaneRadio2 },
              { TqnSD::PlaneMode4, verticalPlaneRadio2 }, { TqnSD::PlaneNone, threeDimensionalPlaneRadio2 } };
    for (const auto& [mode, button] : singleWidgets)
        m_options.single[mode].button = button;
    for (const auto& [mode, button] : multipleWidgets)
        m_options.multiple[mode].button = button;

    // Read before clear() empties the box. The signals stay blocked until the method returns, so
    // the slots never see a half-filled box; the two calls at the end do their work once.
    const int32_t remembered = projectionKind();
    const QSignalBlocker blocker(projectionComboBox);
    projectionComboBox->clear();
    struct Page {
        const PlaneModeButtonMap& map;
        QWidget* zLevel;
        ProjectionKind kind;
        const char* text;
    };
    const Page pages[] = { { m_options.single, zLevelWidget1, ProjectionKind::SinglePlane, "Single plane" },
        { m_options.multiple, zLevelWidget2, ProjectionKind::MultiplePlanes, "Multiple planes" } };
    for (const Page& shown : pages) {
        if (anyPlaneModeUsable(shown.map))
            projectionComboBox->addItem(new_msr_frame::uiText(shown.text), int32_t(shown.kind));
        for (const auto& [mode, entry] : shown.map) {
            // A mode without a widget on this page has no button and is passed over. An available
            // mode that is not usable stays visible but disabled.
            if (entry.button == nullptr)
                continue;
            entry.button->setVisible(entry.available);
            entry.button->setEnabled(entry.usable());
        }
        shown.zLevel->setVisible(entryOf(shown.map, TqnSD::PlaneMode1).available);
    }
    if (m_options.threeD.usable())
        projectionComboBox->addItem(new_msr_frame::uiText("3D"), int32_t(ProjectionKind::ThreeD));
    // A kind no longer on offer falls back to the first entry. If multiple planes was shown and
    // only 3D is usable now, findData gives -1 and row 0, the 3D entry, becomes current.
    const int found = projectionComboBox->findData(remembered);
    projectionComboBox->setCurrentIndex(found < 0 ? 0 : found);
    Kit::setComboItemHeight(projectionComboBox);
    showCurrentPage();
    on_planeDefinition_changed();
}

void NewMsrFrame::showCurrentPage()
{
    const int32_t kind = projectionKind();
    // The kind serves directly as page index, so the values of ProjectionKind and the order of the
    // stacked pages have to agree. With an empty box the 3D page is shown.
    projectionStackedWidget->setCurrentWidget(kind < 0 ? page3D : projectionStackedWidget->widget(kind));
}

void NewMsrFrame::fillPenList()
{
    // Cleared before the checks, so without a calibration the box stays empty and applyToModel
    // asks for a valid pen.
    pointerCombo->clear();
    if (!m_device.calibration)
        return;
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration();
    if (!calibration)
        return;
    const TqnSD::MsrPenList& pens = calibration->penList();
    for (int32_t i = 0; i < pens.count(); ++i) {
        const TqnSD::MsrPen& pen = pens[i];
        // Disabled pens are left out, so row and pen index can differ. Each entry therefore
        // carries its index in the calibration: with pens 0, 1 and 2 and pen 1 disabled, row 1
        // holds index 2.
        if (!pen.isEnabled())
            continue;
        const QString name = pen.penName() ? QString::fromUtf16(pen.penName()) : QString();
        pointerCombo->addItem(name.isEmpty() ? tr("** Unknown Pen **") : name, i);
    }
    Kit::setComboItemHeight(pointerCombo);
    // A device without this function gives -1, which matches no entry, so the first pen is
    // preselected. The same happens when the current pen is disabled.
    const int32_t current = m_device.currentPenIndex ? m_device.currentPenIndex() : -1;
    const int found = pointerCombo->findData(current);
    pointerCombo->setCurrentIndex(found < 0 ? 0 : found);
}

// Checks the button of the mode if it is usable, otherwise the first usable one in the order of
// the map. With nothing usable the buttons stay as they are.
void NewMsrFrame::selectPlaneOption(const PlaneModeButtonMap& map, TqnSD::PlaneMode mode)
{
    const PlaneModeButton wanted = entryOf(map, mode);
    if (wanted.usable() && wanted.button) {
        wanted.button->setChecked(true);
        // The check box only has a meaning together with the first contour radio, so both are
        // checked; otherwise on_planeDefinition_changed would disable the box.
        if (mode == TqnSD::PlaneMode1) {
            if (QAbstractButton* first = entryOf(map, TqnSD::PlaneMode0).button)
                first->setChecked(true);
        }
        return;
    }
    for (const auto& [key, entry] : map) {
        if (entry.usable() && entry.button) {
            entry.button->setChecked(true);
            return;
        }
    }
}

// Selects kind and mode from code. Changing the row can already run the slot of the projection box
// while the buttons still show the old mode, so planeModeChanged may be emitted more than once;
// the last emission follows the final state.
void NewMsrFrame::selectPlaneMode(bool singlePlane, TqnSD::PlaneMode mode)
{
    const int found = projectionComboBox->findData(int32_t(projectionKindOf(singlePlane, mode)));
    projectionComboBox->setCurrentIndex(found < 0 ? 0 : found);
    const TqnSD::PlaneMode chosen = mode == kNoPlaneMode ? TqnSD::PlaneMode0 : mode;
    // Both pages get the mode, so changing the kind later shows a matching choice. The single page
    // has no button for PlaneNone and takes the first contour instead, as do both pages for
    // kNoPlaneMode.
    selectPlaneOption(m_options.single, chosen == TqnSD::PlaneNone ? TqnSD::PlaneMode0 : chosen);
    selectPlaneOption(m_options.multiple, chosen);
    // The check box is outside the exclusive radios, so checking another plane does not clear it.
    if (chosen != TqnSD::PlaneMode1) {
        zLevelCheckBox1->setChecked(false);
        zLevelCheckBox2->setChecked(false);
    }
    on_planeDefinition_changed();
}

void NewMsrFrame::resetFromSettings(const ProjectionOptions& options)
{
    using namespace new_msr_frame;
    fillPenList();
    const QSettings settings;
    contourGroup->setEnabled(true);
    const bool closed = settings.value(QLatin1String(FieldProjects::Keys::kClosePoly), false).toBool();
    (closed ? closedContourRadio : openContourRadio)->setChecked(true);
    // An unknown stored value leaves side null and the radios as they are. A missing setting
    // counts as left.
    QRadioButton* side = nullptr;
    switch (settings.value(QLatin1String(FieldProjects::Keys::kPointerCompensation), kStoredLeft).toInt()) {
    case kStoredLeft:
        side = leftCompRadio;
        break;
    case kStoredNone:
        side = noneCompRadio;
        break;
    case kStoredRight:
        side = rightCompRadio;
        break;
    default:
        break;
    }
    if (side != nullptr)
        side->setChecked(true);
    const bool offsetPlane = settings.value(QLatin1String(kPlaneOffsetKey), true).toBool();
    const ProjectionChoice stored = decodeProjectionMode(settings.value(QLatin1String(kProjectionModeKey), -1).toInt());
    // Whatever was held belongs to an earlier session of the page and is dropped. If the new offer
    // has no plane, the stored choices are held at once, before the calls below can force other
    // ones, and changeProjectionOptions can give them back later.
    m_held.reset();
    if (!new_msr_frame::offersAPlane(options))
        m_held = HeldChoice { checkedCompensation(), offsetPlane, stored };
    // The page may still show the 3D of the module measured last, which forces no compensation
    // and no offset on the way: the stored choices are given once the stored projection stands.
    setProjectionOptions(options);
    // Set after setProjectionOptions, whose offset toggles write m_offsetPlane, and before
    // selectPlaneMode, which shows the value on the radios.
    m_offsetPlane = offsetPlane;
    selectPlaneMode(singlePlaneOf(stored.kind), stored.mode);
    // A disabled side means that the selected projection has no plane; checking it anyway would
    // undo the forced none.
    if (side != nullptr && side->isEnabled())
        side->setChecked(true);
}

QRadioButton* NewMsrFrame::checkedCompensation() const
{
    // Returns null if no side is checked, so callers have to test the result.
    for (QRadioButton* radio : { leftCompRadio, noneCompRadio, rightCompRadio }) {
        if (radio->isChecked())
            return radio;
    }
    return nullptr;
}

void NewMsrFrame::changeProjectionOptions(const ProjectionOptions& options)
{
    // A module that measures without a plane forces no compensation and no offset: the choices
    // of the module before it are held meanwhile and given back to the next module with a plane.
    const bool hadPlane = new_msr_frame::offersAPlane(m_options);
    const bool hasPlane = new_msr_frame::offersAPlane(options);
    if (hadPlane && !hasPlane) {
        // Captured while the old page still stands. -1 from an empty box becomes 0, because the
        // held kind has to be a ProjectionKind. Going from one module without a plane to another
        // does not come through here, so the choices held first survive, for example from contour
        // through survey and tube back to contour.
        m_held = HeldChoice { checkedCompensation(), m_offsetPlane,
            { ProjectionKind(std::max<int32_t>(projectionKind(), 0)), planeMode() } };
    }
    else if (!hadPlane && hasPlane && m_held) {
        // Copied before the reset, which destroys the held object. The order then matches
        // resetFromSettings: offer, offset, projection, and compensation last.
        const HeldChoice held = *m_held;
        m_held.reset();
        setProjectionOptions(options);
        m_offsetPlane = held.offsetPlane;
        selectPlaneMode(singlePlaneOf(held.projection.kind), held.projection.mode);
        if (held.compensation != nullptr && held.compensation->isEnabled())
            held.compensation->setChecked(true);
        return;
    }
    setProjectionOptions(options);
    // Selects the current mode again under the new offer, so a checked button that is no longer
    // usable gives way to the first usable one.
    selectPlaneMode(projectionKind() != int32_t(ProjectionKind::MultiplePlanes), planeMode());
}

void NewMsrFrame::on_selectedProjection_changed()
{
    showCurrentPage();
    on_planeDefinition_changed();
}

void NewMsrFrame::on_planeDefinition_changed()
{
    const int32_t kind = projectionKind();
    // Stays true for 3D and for an empty box. A single plane always clears it; among multiple
    // planes it depends on the 3D radio.
    bool noPlane = true;
    if (kind == int32_t(ProjectionKind::SinglePlane)) {
        zLevelCheckBox1->setEnabled(
            entryOf(m_options.single, TqnSD::PlaneMode1).usable() && firstContourRadio1->isChecked());
        noPlane = false;
    }
    else if (kind == int32_t(ProjectionKind::MultiplePlanes)) {
        zLevelCheckBox2->setEnabled(
            entryOf(m_options.multiple, TqnSD::PlaneMode1).usable() && firstContourRadio2->isChecked());
        noPlane = threeDimensionalPlaneRadio2->isChecked();
    }
    // Without a plane the compensation is forced to none before left and right are disabled, so a
    // disabled side cannot remain the checked one.
    if (noPlane)
        noneCompRadio->setChecked(true);
    leftCompRadio->setEnabled(!noPlane);
    rightCompRadio->setEnabled(!noPlane);
    verticalOffsetYesRadio->setEnabled(!noPlane);
    verticalOffsetNoneRadio->setEnabled(!noPlane);
    // Computed before the radios change, because their toggled slots write m_offsetPlane while the
    // next two lines run.
    const bool offset = !noPlane && m_offsetPlane;
    verticalOffsetYesRadio->setChecked(offset);
    verticalOffsetNoneRadio->setChecked(!offset);
    // The first argument means not multiple planes, so it is also true for 3D and for an empty
    // box; the mode tells these cases apart.
    emit planeModeChanged(kind != int32_t(ProjectionKind::MultiplePlanes), planeMode());
}

void NewMsrFrame::on_verticalOffsetYesRadio_toggled(bool checked)
{
    // The two slots keep the radios exclusive. Clearing the other radio runs its slot, which
    // writes the same value to m_offsetPlane, and the chain ends there because toggled fires only
    // on a change.
    if (checked)
        verticalOffsetNoneRadio->setChecked(false);
    m_offsetPlane = checked;
}

void NewMsrFrame::on_verticalOffsetNoneRadio_toggled(bool checked)
{
    if (checked)
        verticalOffsetYesRadio->setChecked(false);
    m_offsetPlane = !checked;
}

// Checks everything first: each return of false comes before the model is touched. From the pen
// list on, the choices go into the model and, where they are the user's own, into the settings.
bool NewMsrFrame::applyToModel(TqnSD::MsrDataModel& model)
{
    using namespace new_msr_frame;
    const int32_t pen = pointerCombo->count() == 0 ? -1 : pointerCombo->currentData().toInt();
    if (pen < 0 || pointerCombo->currentText().isEmpty()) {
        Kit::MsgBox::information(this, penGroup->title(), tr("Select a valid pen."));
        return false;
    }
    const int32_t kind = projectionKind();
    const TqnSD::PlaneMode mode = planeMode();
    const PlaneModeButton entry = kind == int32_t(ProjectionKind::MultiplePlanes) ? entryOf(m_options.multiple, mode)
        : kind == int32_t(ProjectionKind::ThreeD)                                 ? m_options.threeD
                                                                                  : entryOf(m_options.single, mode);
    if (mode == kNoPlaneMode || !entry.usable()) {
        Kit::MsgBox::information(this, projectionGroup->title(), tr("Please select a plane definition."));
        return false;
    }
    // These two modes rely on the inclinometer, so the user has to accept the limited accuracy;
    // any answer other than Ok stops the start.
    if (mode == TqnSD::PlaneMode3 || mode == TqnSD::PlaneMode4) {
        const int answer = Kit::MsgBox::warning(this, projectionGroup->title(),
            tr("In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's "
               "precision."),
            Kit::MsgBox::Ok, Kit::MsgBox::Cancel);
        if (answer != Kit::MsgBox::Ok)
            return false;
    }

    // The calibration is fetched again and may differ from the one that filled the box, so the
    // index is checked against the present list.
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration ? m_device.calibration() : nullptr;
    if (!calibration || pen >= calibration->penList().count()) {
        Kit::MsgBox::information(this, penGroup->title(), tr("Select a valid pen."));
        return false;
    }
    model.pens().assign(calibration->penList());
    // Indexes the model's own list, which has to be assigned before the pen is taken from it.
    model.setCurrentPen(model.pens()[pen]);
    if (m_device.selectPen)
        (void)m_device.selectPen(pen);

    QSettings settings;
    // A module that measures without a plane (survey, tube) leaves no projection, compensation or
    // plane offset to choose, and its own contours open: its start keeps what the templater chose
    // for the next measurement with a plane, rather than remembering what the module forced.
    const bool planeOffered = new_msr_frame::offersAPlane(m_options);
    if (planeOffered)
        settings.setValue(QLatin1String(kPlaneOffsetKey), m_offsetPlane);

    // The model counts differently from the settings: here 0 is none, 1 left and 2 right, while 0
    // is left and 1 none in the settings. Left is therefore written as 1 to the model and as 0 to
    // the settings.
    const int32_t side = rightCompRadio->isChecked() ? 2 : leftCompRadio->isChecked() ? 1 : 0;
    if (model.offsetDirection() != side) {
        model.setOffsetDirection(side);
        model.markChanged();
    }
    (void)model.layers().setLastPolyCompensation(side);
    if (planeOffered)
        settings.setValue(QLatin1String(FieldProjects::Keys::kPointerCompensation),
            side == 2       ? kStoredRight
                : side == 1 ? kStoredLeft
                            : kStoredNone);

    const double tolerance
        = settings.value(QLatin1String(Field::Keys::kDefaultInterpolationTolerance), kDefaultInterpolationTolerance)
              .toDouble();
    const double maxArc = settings.value(QLatin1String(Field::Keys::kMaxArcRad), kDefaultMaxArcRadius).toDouble();
    // The model is marked changed only if one of the three values really differs, so applying the
    // same settings twice does not mark it here.
    if (model.interpolateTangent() || !Ulv::exactlyEqual(model.interpolationTolerance(), tolerance)
        || !Ulv::exactlyEqual(model.maxArcRadius(), maxArc)) {
        model.setInterpolateTangent(false);
        model.setInterpolationTolerance(tolerance);
        model.setMaxArcRadius(maxArc);
        model.markChanged();
    }

    // dirty.back() below needs at least one layer, and the vector is sized by the layer count, so
    // the layer is added first.
    if (model.layers().count() == 0)
        (void)addMeasuringLayer(model);

    const bool singlePlane = kind != int32_t(ProjectionKind::MultiplePlanes);
    TqnSD::ProjectionSetting setting;
    setting.kind = mode;
    // Only the last layer is flagged: with three layers the flags are false, false, true.
    std::vector<bool> dirty(size_t(model.layers().count()), false);
    dirty.back() = true;
    TqnSD::LayerProjection projection(model, singlePlane, setting,
        m_offsetPlane ? TqnSD::LayerProjection::ApplyVerticalOffset : TqnSD::LayerProjection::NoVerticalOffset, dirty);
    (void)projection.apply(model, true);
    if (planeOffered)
        settings.setValue(QLatin1String(kProjectionModeKey), encodeProjectionMode(ProjectionKind(kind), mode));

    const bool closed = closedContourRadio->isChecked();
    if (model.currentClosed() != closed) {
        model.setCurrentClosed(closed);
        model.markChanged();
    }
    // The choice is remembered only while the group can be operated; a disabled group does not
    // overwrite the stored one.
    if (contourGroup->isEnabled())
        settings.setValue(QLatin1String(FieldProjects::Keys::kClosePoly), closed);
    return true;
}

} // namespace FieldMeasuring
