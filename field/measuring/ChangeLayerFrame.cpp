/*
 * Lets the user change the name, colour, projection, pen and compensation side of a measurement's
 * last layer. setServiceProxies supplies the device access, which init needs when it fills the
 * page from the model and the allowed projections. Until OK, the choices live in the widgets and
 * in m_color and m_offsetPlane, which the handlers keep in step. The combo's item data gives the
 * kind of projection, and the buttons of the matching page give the plane mode. OK makes all its
 * checks first, then applies pen and side, changes the layer in one history step and leaves;
 * Cancel only leaves.
 */
#include "measuring/ChangeLayerFrame.h"

#include "measuring/LayerNames.h"
#include "measuring/PlaneModeButtons.h"

#include "core/DeviceFolders.h"
#include "core/FieldWindow.h"
#include "core/LayerPropertyList.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/ColorPickerDlg.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"

#include "measurement/LayerProjection.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace FieldMeasuring {

namespace {
namespace change_layer_frame {

constexpr int kButtonHeight = 48;
constexpr int kRadioHeight = 36;
constexpr int kIconSize = 32;
constexpr int kSwatchSize = 20;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

QRadioButton* compensationRadio(QWidget* parent, const char* name, const char* icon)
{
    auto* made = new QRadioButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumHeight(kRadioHeight);
    made->setIcon(QIcon(QLatin1String(icon)));
    made->setIconSize(QSize(kIconSize, kIconSize));
    return made;
}

QPushButton* button(QWidget* parent, const char* name, int minimumWidth)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(minimumWidth, kButtonHeight);
    made->setFixedHeight(kButtonHeight);
    // Inside a dialog, an auto-default button would be pressed by Enter, for instance while a name
    // is being typed.
    made->setAutoDefault(false);
    return made;
}

// Only the red, green and blue parts of a stored colour are shown.
QColor shown(uint32_t color)
{
    // The unset marker is compared before the alpha bits are forced on, as the comparison needs
    // the stored value unchanged. 0x00336699 becomes 0xFF336699.
    return color == TqnSD::MsrLayer::kNoColour ? QColor(Qt::black) : QColor::fromRgb(QRgb(color | kBlack));
}

// An exclusive radio cannot be unchecked directly; the layer's own definition must be the only
// one checked on its page, whatever the page showed before.
void setCheckedExactly(QAbstractButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// The current layer-property list; none when the device cannot say where its lists are (no
// host), as for a missing or damaged list.
std::unique_ptr<FieldCore::LayerPropertyList> currentLayerList()
{
    try {
        return FieldCore::loadLayerPropertyList(QString());
    }
    catch (const std::exception&) {
        return nullptr;
    }
}

QString layerName(const TqnSD::MsrLayer& layer)
{
    return Kit::fromUtf16(layer.objectName()).trimmed();
}

} // namespace change_layer_frame
} // namespace

ChangeLayerFrame::ChangeLayerFrame(QWidget* parent)
    : QFrame(parent)
{
    // The texts and connections below use the widgets, so these have to exist first.
    setupUi();
    retranslateUi();
    connect(projection.projectionComboBox, &QComboBox::currentIndexChanged, this,
        &ChangeLayerFrame::on_selectedProjection_changed);
    // clicked is emitted for the user's clicks and not for setChecked, so code that checks one of
    // these radios has to call on_planeDefinition_changed itself, as setProjection does.
    for (QRadioButton* r : { projection.firstContourRadio1, projection.averagePlaneRadio1,
             projection.horizontalPlaneRadio1, projection.verticalPlaneRadio1, projection.customPlaneRadio1,
             projection.firstContourRadio2, projection.averagePlaneRadio2, projection.horizontalPlaneRadio2,
             projection.verticalPlaneRadio2, projection.threeDimensionalPlaneRadio2, projection.customPlaneRadio2 })
        connect(r, &QRadioButton::clicked, this, &ChangeLayerFrame::on_planeDefinition_changed);
    connect(okButton, &QPushButton::clicked, this, &ChangeLayerFrame::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &ChangeLayerFrame::on_cancelButton_clicked);
    connect(colorButton, &QPushButton::clicked, this, &ChangeLayerFrame::on_colorButton_clicked);
    connect(layerNameEdit, &QLineEdit::textChanged, this, &ChangeLayerFrame::on_layerNameEdit_textChanged);
    connect(
        baseNameCombo, &QComboBox::currentIndexChanged, this, &ChangeLayerFrame::on_baseNameCombo_currentIndexChanged);
    // Picking the entry that is already current emits activated alone, so this connection lets the
    // user apply the same base name again after editing the text. Picking another entry runs
    // applyBaseName twice, the second time with the same base and model.
    connect(baseNameCombo, &QComboBox::activated, this, &ChangeLayerFrame::on_baseNameCombo_activated);
    connect(projection.verticalOffsetYesRadio, &QRadioButton::clicked, this,
        &ChangeLayerFrame::on_verticalOffsetYesRadio_clicked);
    connect(projection.verticalOffsetNoneRadio, &QRadioButton::clicked, this,
        &ChangeLayerFrame::on_verticalOffsetNoneRadio_clicked);
    projection.projectionStackedWidget->setCurrentIndex(0);
}

ChangeLayerFrame::~ChangeLayerFrame() = default;

void ChangeLayerFrame::setupUi()
{
    using namespace change_layer_frame;
    setObjectName(QStringLiteral("ChangeLayerFrameClass"));
    resize(657, 589);
    auto* grid = new QGridLayout(this);

    penBox = new QGroupBox(this);
    penBox->setObjectName(QStringLiteral("penBox"));
    auto* penLayout = new QVBoxLayout(penBox);
    penCombo = new QComboBox(penBox);
    penCombo->setObjectName(QStringLiteral("penCombo"));
    penCombo->setFixedHeight(kRadioHeight);
    penLayout->addWidget(penCombo);
    grid->addWidget(penBox, 0, 0);

    compensationBox = new QGroupBox(this);
    compensationBox->setObjectName(QStringLiteral("compensationBox"));
    auto* compensationLayout = new QVBoxLayout(compensationBox);
    leftCompRadio = compensationRadio(compensationBox, "leftCompRadio", ":/images/CompLeft.png");
    noCompRadio = compensationRadio(compensationBox, "noCompRadio", ":/images/CompNone.png");
    rightCompRadio = compensationRadio(compensationBox, "rightCompRadio", ":/images/CompRight.png");
    for (QRadioButton* r : { leftCompRadio, noCompRadio, rightCompRadio })
        compensationLayout->addWidget(r);
    grid->addWidget(compensationBox, 1, 0);

    layerGroup = new QGroupBox(this);
    layerGroup->setObjectName(QStringLiteral("layerGroup"));
    auto* layerLayout = new QGridLayout(layerGroup);
    baseNameCombo = new QComboBox(layerGroup);
    baseNameCombo->setObjectName(QStringLiteral("baseNameCombo"));
    baseNameCombo->setMinimumHeight(kRadioHeight);
    baseNameCombo->setIconSize(QSize(kSwatchSize, kSwatchSize));
    layerLayout->addWidget(baseNameCombo, 0, 0, 1, 3);
    layerNameEdit = new Kit::LineEdit(layerGroup);
    layerNameEdit->setObjectName(QStringLiteral("layerNameEdit"));
    layerNameEdit->m_inputKind = 6;
    layerNameEdit->setMinimumHeight(40);
    layerLayout->addWidget(layerNameEdit, 1, 0, 1, 3);
    colorWell = new QFrame(layerGroup);
    colorWell->setObjectName(QStringLiteral("colorWell"));
    colorWell->setFrameShape(QFrame::Panel);
    colorWell->setAutoFillBackground(true);
    colorWell->setMinimumSize(32, 16);
    layerLayout->addWidget(colorWell, 2, 0);
    colorButton = button(layerGroup, "colorButton", 110);
    layerLayout->addWidget(colorButton, 2, 1);
    layerLayout->setColumnStretch(2, 1);
    grid->addWidget(layerGroup, 2, 0);

    projection.setup(this, "projectionGroup");
    grid->addWidget(projection.group, 0, 1, 3, 1);

    groupBox_2 = new QGroupBox(this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* buttons = new QHBoxLayout(groupBox_2);
    buttons->addStretch(1);
    okButton = button(groupBox_2, "okButton", 110);
    cancelButton = button(groupBox_2, "cancelButton", 110);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    grid->addWidget(groupBox_2, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void ChangeLayerFrame::retranslateUi()
{
    penBox->setTitle(tr("Pen"));
    compensationBox->setTitle(tr("Compensation"));
    leftCompRadio->setText(tr("Left"));
    noCompRadio->setText(tr("None"));
    rightCompRadio->setText(tr("Right"));
    layerGroup->setTitle(tr("Layer"));
    colorButton->setText(tr("Color..."));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
    projection.retranslate(tr("Custom"), tr("Current plane definition:"));
}

void ChangeLayerFrame::changeEvent(QEvent* event)
{
    // The projection combo keeps its texts until the page is opened again.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void ChangeLayerFrame::setServiceProxies(Tqn::Ipc::ServiceProxies* services)
{
    m_device = FieldProjects::deviceAccessOf(services);
    // The page lists the pens of the calibration the run already holds: no new fetch.
    if (services != nullptr)
        m_device.calibration = [services] { return services->encoders->loadCalibration(true); };
}

// Prepares the page for one visit and can be called again for the next. The model is kept by
// pointer and must stay alive while the page is in use; null is accepted and leaves a page whose
// OK does nothing.
void ChangeLayerFrame::init(TqnSD::MsrDataModel* model, const ProjectionOptions& options, bool singlePlane,
    TqnSD::PlaneMode mode, bool applyOffset, bool layerEditable)
{
    using namespace change_layer_frame;
    m_model = model;
    projection.verticalOffsetYesRadio->setChecked(applyOffset);
    projection.verticalOffsetNoneRadio->setChecked(!applyOffset);
    // Set before setProjection, which ends by drawing the two offset radios from this member.
    m_offsetPlane = applyOffset;
    layerGroup->setEnabled(layerEditable);
    fillBaseNames();
    if (m_model != nullptr && m_model->layers().count() > 0)
        m_color = m_model->layers()[m_model->layers().count() - 1].color();
    else
        m_color = kBlack;
    // The pens have to be listed before refresh, which selects the current one by its row and
    // selects none if the row does not exist yet.
    fillPenList();
    penBox->setEnabled(false);
    compensationBox->setEnabled(false);
    refresh();

    m_initialPlaneMode = mode;
    m_options = options;
    const std::pair<TqnSD::PlaneMode, QAbstractButton*> single[] = {
        { TqnSD::PlaneMode0, projection.firstContourRadio1 }, { TqnSD::PlaneMode1, projection.zLevelCheckBox1 },
        { TqnSD::PlaneMode2, projection.averagePlaneRadio1 }, { TqnSD::PlaneMode3, projection.horizontalPlaneRadio1 },
        { TqnSD::PlaneMode4, projection.verticalPlaneRadio1 }, { TqnSD::PlaneMode5, projection.customPlaneRadio1 }
    };
    const std::pair<TqnSD::PlaneMode, QAbstractButton*> multiple[] = {
        { TqnSD::PlaneMode0, projection.firstContourRadio2 }, { TqnSD::PlaneMode1, projection.zLevelCheckBox2 },
        { TqnSD::PlaneMode2, projection.averagePlaneRadio2 }, { TqnSD::PlaneMode3, projection.horizontalPlaneRadio2 },
        { TqnSD::PlaneMode4, projection.verticalPlaneRadio2 }, { TqnSD::PlaneMode5, projection.customPlaneRadio2 },
        { TqnSD::PlaneNone, projection.threeDimensionalPlaneRadio2 }
    };
    // The custom plane is never offered here, but a layer that has one shows it.
    if (m_options.single.find(TqnSD::PlaneMode5) == m_options.single.end())
        m_options.single[TqnSD::PlaneMode5] = { nullptr, false, true };
    if (m_options.multiple.find(TqnSD::PlaneMode5) == m_options.multiple.end())
        m_options.multiple[TqnSD::PlaneMode5] = { nullptr, false, true };
    // The options arrive without this page's buttons. showPlaneOptions passes over entries that
    // have none, so the buttons are attached before setProjection runs; operator[] also adds an
    // entry for a mode the caller left out.
    for (const auto& [m, b] : single)
        m_options.single[m].button = b;
    for (const auto& [m, b] : multiple)
        m_options.multiple[m].button = b;
    setProjection(singlePlane, mode);
}

void ChangeLayerFrame::fillBaseNames()
{
    using namespace change_layer_frame;
    // Adding the first item to an empty combo makes it current. Without the blocker that would run
    // applyBaseName and overwrite the layer's name and colour as the page opens.
    const QSignalBlocker blocker(baseNameCombo);
    baseNameCombo->clear();
    const std::unique_ptr<FieldCore::LayerPropertyList> list = change_layer_frame::currentLayerList();
    if (list) {
        for (int32_t i = 0; i < list->count(); ++i) {
            const FieldCore::LayerProperty& entry = (*list)[i];
            QPixmap swatch(kSwatchSize, kSwatchSize);
            swatch.fill(shown(uint32_t(entry.color())));
            baseNameCombo->addItem(QIcon(swatch), Kit::fromUtf16(entry.name()));
        }
    }
    // No base name starts out selected, so the layer keeps its own name until the user picks one,
    // and picking the first row counts as a change.
    baseNameCombo->setCurrentIndex(-1);
    Kit::setComboItemHeight(baseNameCombo);
}

void ChangeLayerFrame::fillPenList()
{
    penCombo->clear();
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration ? m_device.calibration() : nullptr;
    if (calibration) {
        const TqnSD::MsrPenList& pens = calibration->penList();
        for (int32_t i = 0; i < pens.count(); ++i) {
            // An unnamed pen still gets a row. The row number is used as the pen index in refresh
            // and setPenFromUI, so leaving one out would shift every pen after it.
            const QString name = Kit::fromUtf16(pens[i].penName());
            penCombo->addItem(name.isEmpty() ? tr("** Unknown Pen **") : name);
        }
    }
    Kit::setComboItemHeight(penCombo);
}

// True when the last layer has a contour and that contour holds no elements yet. OK applies the
// pen and the compensation side only then.
bool ChangeLayerFrame::lastContourEmpty() const
{
    if (m_model == nullptr || m_model->layers().count() == 0)
        return false;
    const TqnSD::MsrLayer& layer = m_model->layers()[m_model->layers().count() - 1];
    return layer.count() > 0 && layer[layer.count() - 1].count() == 0;
}

// Shows the state of the device and the model, in place of whatever the widgets held. It needs the
// pen list filled and m_color set.
void ChangeLayerFrame::refresh()
{
    const int32_t pen = m_device.currentPenIndex ? m_device.currentPenIndex() : -1;
    // An unknown or out-of-range index leaves no pen selected, so OK asks for one if the pen is to
    // be applied, instead of taking the first.
    penCombo->setCurrentIndex(pen >= 0 && pen < penCombo->count() ? pen : -1);
    showCompensation();
    if (m_model == nullptr || m_model->layers().count() == 0) {
        layerNameEdit->setText(layerBaseName());
        penBox->setEnabled(true);
        compensationBox->setEnabled(true);
    }
    else {
        const TqnSD::MsrLayer& layer = m_model->layers()[m_model->layers().count() - 1];
        layerNameEdit->setText(change_layer_frame::layerName(layer));
        // textChanged is not emitted when the new text equals the old one, so the button's state
        // is set here as well.
        okButton->setEnabled(!layerNameEdit->text().isEmpty());
        // Pen and side stay open for change only while nothing has been measured in the last
        // contour; after that its elements depend on them.
        const bool open = layer.count() == 0 || layer[layer.count() - 1].count() == 0;
        penBox->setEnabled(open);
        compensationBox->setEnabled(open);
    }
    showColor();
}

void ChangeLayerFrame::showCompensation()
{
    // Side 1 is left and 2 is right; any other value, or no model, shows None. chosenSide reads
    // the radios back with the same numbers.
    const int32_t side = m_model != nullptr ? m_model->offsetDirection() : 0;
    (side == 1 ? leftCompRadio : side == 2 ? rightCompRadio : noCompRadio)->setChecked(true);
}

void ChangeLayerFrame::showColor()
{
    QPalette palette = colorWell->palette();
    palette.setColor(QPalette::Window, change_layer_frame::shown(m_color));
    colorWell->setPalette(palette);
    colorWell->update();
}

int32_t ChangeLayerFrame::projectionKind() const
{
    // The kind is read from the item's data and not from its row, because setProjection leaves out
    // kinds that are not offered. With single plane missing, multiple planes stands in row 0 but
    // still gives its own kind. An empty selection gives -1.
    const QVariant item = projection.projectionComboBox->currentData();
    return item.isValid() ? item.toInt() : -1;
}

// The answer comes from the map of the chosen kind alone, since the hidden page keeps its own
// checked button. The 3D kind has no buttons to read, and an empty combo gives kNoPlaneMode, which
// OK refuses.
TqnSD::PlaneMode ChangeLayerFrame::planeMode() const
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

void ChangeLayerFrame::setProjection(bool singlePlane, TqnSD::PlaneMode mode)
{
    const ProjectionKind kind = projectionKindOf(singlePlane, mode);
    QComboBox* combo = projection.projectionComboBox;
    {
        // clear, addItem and setCurrentIndex would each run the selection handler on a half-built
        // combo, with buttons not yet set. The calls after this block do the handler's work once,
        // when everything is in place.
        const QSignalBlocker blocker(combo);
        combo->clear();
        // The layer's own kind is listed even if none of its modes can be used, so findData below
        // finds it and the page shows what the layer really has.
        if (anyPlaneModeUsable(m_options.single) || kind == ProjectionKind::SinglePlane)
            combo->addItem(tr("Single plane"), int32_t(ProjectionKind::SinglePlane));
        showPlaneOptions(mode, m_options.single, projection.zLevelWidget1);
        if (anyPlaneModeUsable(m_options.multiple) || kind == ProjectionKind::MultiplePlanes)
            combo->addItem(tr("Multiple planes"), int32_t(ProjectionKind::MultiplePlanes));
        showPlaneOptions(mode, m_options.multiple, projection.zLevelWidget2);
        if (m_options.threeD.usable() || kind == ProjectionKind::ThreeD)
            combo->addItem(tr("3D", "3-dimensional"), int32_t(ProjectionKind::ThreeD));
        combo->setCurrentIndex(combo->findData(int32_t(kind)));
    }
    Kit::setComboItemHeight(combo);
    showCurrentPage();
    on_planeDefinition_changed();
}

// Sets the buttons of one page for the given mode. It is called for both pages, so a page whose
// map lacks the mode ends up with none of its mapped buttons checked.
void ChangeLayerFrame::showPlaneOptions(TqnSD::PlaneMode mode, const PlaneModeButtonMap& map, QWidget* zLevelWidget)
{
    using change_layer_frame::setCheckedExactly;
    // Unchecked first, so that the exclusive radios take the layer's definition alone.
    for (const auto& [key, entry] : map) {
        if (entry.button != nullptr && key != mode)
            setCheckedExactly(entry.button, false);
    }
    for (const auto& [key, entry] : map) {
        if (entry.button == nullptr)
            continue;
        // The layer's own mode stays visible even where it is not available, and may then be
        // checked but disabled. OK refuses such a mode until the user picks another.
        entry.button->setVisible(entry.available || key == mode);
        entry.button->setEnabled(entry.usable());
        if (key == mode)
            setCheckedExactly(entry.button, true);
    }
    // PlaneMode1 is shown by two buttons: the first-contour radio and the z-level box. The loops
    // above treat the radio as a different mode and uncheck it, so it is checked again here, after
    // them.
    if (mode == TqnSD::PlaneMode1) {
        const PlaneModeButton first = entryOf(map, TqnSD::PlaneMode0);
        if (first.button != nullptr) {
            first.button->setVisible(true);
            first.button->setEnabled(first.usable());
            setCheckedExactly(first.button, true);
        }
    }
    // Comes after the loop because it overrides the visibility set there: the custom radio is seen
    // only on a layer that already has a custom plane.
    if (mode != TqnSD::PlaneMode5) {
        if (QAbstractButton* custom = entryOf(map, TqnSD::PlaneMode5).button)
            custom->setVisible(false);
    }
    zLevelWidget->setVisible(entryOf(map, TqnSD::PlaneMode1).available || mode == TqnSD::PlaneMode1);
}

void ChangeLayerFrame::showCurrentPage()
{
    const int32_t kind = projectionKind();
    // The kind's number doubles as the page index, so the values of ProjectionKind and the order
    // of the stacked pages must change together. With no kind selected, page 2 is shown.
    projection.projectionStackedWidget->setCurrentIndex(kind < 0 ? 2 : kind);
}

void ChangeLayerFrame::on_selectedProjection_changed()
{
    showCurrentPage();
    on_planeDefinition_changed();
}

// Brings the dependent controls in line with the current kind and checked radio. A single plane
// permits compensation, and an offset too unless the plane is custom. Multiple planes follow the
// same rule, except that their 3D radio rules out both. The 3D kind and an empty combo also rule
// out both.
void ChangeLayerFrame::on_planeDefinition_changed()
{
    const ProjectionGroupForm& f = projection;
    bool offsetAllowed = false;
    bool noPlane = true;
    switch (projectionKind()) {
    case int32_t(ProjectionKind::SinglePlane):
        // The z-level box refines the first-contour definition, so it can be used only while that
        // radio is checked.
        f.zLevelCheckBox1->setEnabled(
            entryOf(m_options.single, TqnSD::PlaneMode1).usable() && f.firstContourRadio1->isChecked());
        offsetAllowed = !f.customPlaneRadio1->isChecked();
        noPlane = false;
        break;
    case int32_t(ProjectionKind::MultiplePlanes):
        f.zLevelCheckBox2->setEnabled(
            entryOf(m_options.multiple, TqnSD::PlaneMode1).usable() && f.firstContourRadio2->isChecked());
        noPlane = f.threeDimensionalPlaneRadio2->isChecked();
        offsetAllowed = !noPlane && !f.customPlaneRadio2->isChecked();
        break;
    default:
        break;
    }
    // The check moves to None before Left and Right are disabled; otherwise chosenSide could still
    // return a side the user can no longer change.
    if (noPlane)
        noCompRadio->setChecked(true);
    leftCompRadio->setEnabled(!noPlane);
    rightCompRadio->setEnabled(!noPlane);
    f.verticalOffsetYesRadio->setEnabled(offsetAllowed);
    f.verticalOffsetNoneRadio->setEnabled(offsetAllowed);
    // Only the templater's clicks change the choice: it shows again where a plane can be offset.
    const bool offset = offsetAllowed && m_offsetPlane;
    f.verticalOffsetYesRadio->setChecked(offset);
    f.verticalOffsetNoneRadio->setChecked(!offset);
}

void ChangeLayerFrame::on_verticalOffsetYesRadio_clicked(bool checked)
{
    // The two offset handlers keep the pair opposite. setChecked does not emit clicked, so neither
    // one sets off the other.
    projection.verticalOffsetNoneRadio->setChecked(!checked);
    m_offsetPlane = checked;
}

void ChangeLayerFrame::on_verticalOffsetNoneRadio_clicked(bool checked)
{
    projection.verticalOffsetYesRadio->setChecked(!checked);
    m_offsetPlane = !checked;
}

void ChangeLayerFrame::on_layerNameEdit_textChanged(const QString& text)
{
    // This tests the raw text, while OK trims it first: a name of blanks enables the button but is
    // then refused with a message.
    okButton->setEnabled(!text.isEmpty());
}

void ChangeLayerFrame::on_baseNameCombo_currentIndexChanged(int index)
{
    if (index >= 0)
        applyBaseName(baseNameCombo->itemText(index));
}

void ChangeLayerFrame::on_baseNameCombo_activated(int index)
{
    if (index >= 0)
        applyBaseName(baseNameCombo->itemText(index));
}

// Fills in the name and colour that go with a base name. Both stay on the page until OK; the new
// text also enables the OK button through textChanged.
void ChangeLayerFrame::applyBaseName(const QString& base)
{
    if (m_model == nullptr)
        return;
    layerNameEdit->setText(uniqueLayerName(*m_model, base));
    setColorFromLayerProperty(base);
}

void ChangeLayerFrame::setColorFromLayerProperty(const QString& base)
{
    // Black stands when the list cannot be loaded or has no entry of that name, so the colour of
    // an earlier choice does not linger.
    m_color = change_layer_frame::kBlack;
    const std::unique_ptr<FieldCore::LayerPropertyList> list = change_layer_frame::currentLayerList();
    const int32_t index = list ? list->indexOf(Kit::utf16Of(base)) : -1;
    if (index >= 0)
        m_color = uint32_t((*list)[index].color());
    showColor();
}

void ChangeLayerFrame::on_colorButton_clicked()
{
    using namespace change_layer_frame;
    if (m_model == nullptr || m_model->layers().count() == 0)
        return;
    const uint32_t own = m_model->layers()[m_model->layers().count() - 1].color();
    // A layer without a colour opens the picker on red, though the well shows black for it.
    const QColor start = shown(own == TqnSD::MsrLayer::kNoColour ? kRed : own);
    std::optional<QColor> picked;
    // A picker function, when set, takes the place of the dialog. Either way, an empty or invalid
    // result keeps the present colour.
    if (m_colorPicker) {
        picked = m_colorPicker(start);
    }
    else {
        Kit::ColorPickerDlg dialog(start, this);
        Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
        if (dialog.exec() == QDialog::Accepted)
            picked = dialog.color();
    }
    if (picked && picked->isValid()) {
        // rgb() returns a fully opaque value. It reaches the layer only with OK, through m_color.
        m_color = uint32_t(picked->rgb());
        showColor();
    }
}

int32_t ChangeLayerFrame::chosenSide() const
{
    return leftCompRadio->isChecked() ? 1 : rightCompRadio->isChecked() ? 2 : 0;
}

// Applies the chosen side and pen to the model and the device, and returns false if the pen check
// refuses them. The caller must have made sure that there is a model; OK also checks the pen
// beforehand, so the early return for a bad index is not its usual path.
bool ChangeLayerFrame::setPenFromUI()
{
    TqnSD::MsrDataModel& model = *m_model;
    const int32_t oldSide = model.offsetDirection();
    const int32_t side = chosenSide();
    // The measurement's side, and the last contour's while it is still empty.
    const auto applySide = [&model](int32_t value) {
        const bool changed = model.offsetDirection() != value;
        model.setOffsetDirection(value);
        (void)model.layers().setLastPolyCompensation(value);
        if (changed)
            model.markChanged();
    };
    applySide(side);

    // Read before selectPen changes it, as this is the pen to go back to after a refusal.
    const int32_t old = m_device.currentPenIndex ? m_device.currentPenIndex() : -1;
    const int32_t index = penCombo->currentIndex();
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration ? m_device.calibration() : nullptr;
    const int32_t count = calibration ? calibration->penList().count() : 0;
    if (index < 0 || index >= count)
        return true;
    if (m_device.selectPen)
        (void)m_device.selectPen(index);
    model.setCurrentPen(calibration->penList()[index]);
    // The check runs after the device and the model have the new pen, so it judges the state that
    // would be kept. Without a check function the pen is accepted.
    if (!m_penCheck || m_penCheck())
        return true;
    // Refused: the device, the measurement and the last contour get back what they had.
    if (m_device.selectPen && old >= 0)
        (void)m_device.selectPen(old);
    if (old >= 0 && old < count)
        model.setCurrentPen(calibration->penList()[old]);
    applySide(oldSide);
    // The radios return to the restored side too, so the page does not show a side that was
    // refused.
    showCompensation();
    return false;
}

void ChangeLayerFrame::on_okButton_clicked()
{
    // Beyond this point there is at least one layer, which dirty.back() and the index of the last
    // layer rely on.
    if (m_model == nullptr || m_model->layers().count() == 0)
        return;
    TqnSD::MsrDataModel& model = *m_model;
    const QString projectionTitle = projection.group->title();
    const TqnSD::PlaneMode mode = planeMode();
    if (mode == kNoPlaneMode) {
        Kit::MsgBox::information(this, projectionTitle, tr("Please select a plane definition."));
        return;
    }
    const int32_t kind = projectionKind();
    // The same mode can be usable for one kind and not for another, so the entry is looked up in
    // the options of the chosen kind.
    const PlaneModeButton entry = kind == int32_t(ProjectionKind::MultiplePlanes) ? entryOf(m_options.multiple, mode)
        : kind == int32_t(ProjectionKind::ThreeD)                                 ? m_options.threeD
                                                                                  : entryOf(m_options.single, mode);
    if (!entry.usable()) {
        Kit::MsgBox::information(this, projectionTitle, tr("The selected projection is not allowed."));
        return;
    }
    // The question comes only when the mode differs from the one the page opened with: opening
    // with PlaneMode3 and keeping it asks nothing, while going from PlaneMode0 to PlaneMode4 does.
    if (mode != m_initialPlaneMode && (mode == TqnSD::PlaneMode3 || mode == TqnSD::PlaneMode4)
        && Kit::MsgBox::warning(this, projectionTitle,
               tr("In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's "
                  "precision."),
               Kit::MsgBox::Ok, Kit::MsgBox::Cancel)
            != Kit::MsgBox::Ok)
        return;

    const int32_t last = model.layers().count() - 1;
    const bool singlePlane = kind != int32_t(ProjectionKind::MultiplePlanes);
    TqnSD::ProjectionSetting setting;
    setting.kind = mode;
    // One flag per layer with just the last one set: three layers give false, false, true.
    std::vector<bool> dirty(size_t(model.layers().count()), false);
    dirty.back() = true;
    // Built before anything is changed, so it can tell whether modifications would be lost while
    // the user can still decline. The same object is applied inside the history step below.
    TqnSD::LayerProjection layerProjection(model, singlePlane, setting,
        m_offsetPlane ? TqnSD::LayerProjection::ApplyVerticalOffset : TqnSD::LayerProjection::NoVerticalOffset, dirty);
    QWidget* over = Kit::findMainWindow();
    if (layerProjection.destroysModifications()
        && Kit::MsgBox::question(over != nullptr ? over : this, tr("Discard modifications"),
               tr("Changing the projection mode will destroy all modifications.\nContinue anyway?"), Kit::MsgBox::Yes,
               Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return;

    // Every refusal comes before the first change: a refused name or pen leaves the device and
    // the measurement as they were.
    const bool penApplies = lastContourEmpty();
    if (penApplies) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration ? m_device.calibration() : nullptr;
        const int32_t index = penCombo->currentIndex();
        if (!calibration || index < 0 || index >= calibration->penList().count()) {
            Kit::MsgBox::information(this, penBox->title(), tr("Select a valid pen."));
            return;
        }
    }
    // With the layer group disabled by init, neither the name nor the colour is checked or
    // written; the projection is still applied.
    const bool renames = layerGroup->isEnabled();
    const QString name = layerNameEdit->text().trimmed();
    if (renames) {
        if (name.isEmpty()) {
            Kit::MsgBox::information(this, tr("Invalid name"), tr("Please specify a layer name."));
            return;
        }
        // The loop stops before the last layer, so a layer may keep its own name or change only
        // its upper and lower case.
        for (int32_t i = 0; i < last; ++i) {
            if (QString::compare(Kit::fromUtf16(model.layers()[i].objectName()), name, Qt::CaseInsensitive) == 0) {
                Kit::MsgBox::information(this, tr("Invalid name"), tr("A layer with that name already exists."));
                return;
            }
        }
    }
    // Runs before the history step opens, so a refused pen leaves no step behind. The page stays
    // open for another choice.
    if (penApplies && !setPenFromUI())
        return;

    // Name, colour and projection of the layer are one step of the history.
    (void)model.undoStack().runStep(model, last, TqnSD::MsrEditTransaction::LayerChanged, [&] {
        if (renames) {
            TqnSD::MsrLayer& layer = model.layers()[last];
            if (Kit::fromUtf16(layer.objectName()) != name)
                layer.setName(Kit::utf16Of(name));
            (void)layer.setColor(m_color);
            // Called after setName, so it works from the model with the new name in place.
            updateLayerBaseName(model);
        }
        (void)layerProjection.apply(model, true);
        return true;
    });
    // The choice is this job's: the next job's New page starts with what was chosen there.
    model.markChanged();
    // The window hears of the change before the page is left. Without a field window above this
    // frame, the model is changed all the same.
    if (FieldCore::FieldWindow* window = FieldCore::mainWindowOf(this))
        window->onModelChanged();
    leave();
}

void ChangeLayerFrame::on_cancelButton_clicked()
{
    // The model's setters are called only on the way through OK, so there is nothing to put back
    // here.
    leave();
}

void ChangeLayerFrame::leave()
{
    if (FieldCore::FieldWindow* window = FieldCore::mainWindowOf(this)) {
        (void)window->returnToPreviousPage();
        // Updated after the return, so the buttons are set with the previous page already asked
        // for.
        window->updateEditButtons();
    }
}

} // namespace FieldMeasuring
