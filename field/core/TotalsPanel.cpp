/*
 * Shows a point's coordinates and a measurement's file, layer, contour, point, pen and
 * compensation in read-only fields. TotalsPanelForm builds the widgets and sets their captions,
 * and TotalsPanel fills them. updateFields zeroes the coordinates and reads the model without
 * keeping it, while updateCoordinate touches the three coordinate fields alone. The origin choice
 * lives in two hidden buttons backed by a setting; a click, including the one updateFields makes
 * for a single-plane measurement, stores the choice and emits originTrfChanged.
 */
#include "core/TotalsPanel.h"

#include "base/text/Units.h"
#include "kit/TracelonStyle.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace FieldCore {

namespace {
namespace totals_panel {

// The captions are looked up under this context; the compensation texts go through the panel
// class's own tr instead.
constexpr char kFormContext[] = "TotalsPanelClass";
constexpr char kOriginKey[] = "OriginTrfMode";
// Beyond these (in millimetres) a coordinate loses one decimal, so the fields keep their width.
constexpr double kMetricLimit = 10000.0;
// 2540 mm are 100 inches, from where a value needs a third digit before the point.
constexpr double kInchLimit = 2540.0;

QLabel* label(QFrame* panel, const char* name, int points)
{
    auto* l = new QLabel(panel);
    l->setObjectName(QLatin1StringView(name));
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

// Read-only and without focus, so the field shows a value but neither a click nor the Tab key puts
// the cursor into it.
QLineEdit* field(QFrame* panel, const char* name)
{
    auto* e = new QLineEdit(panel);
    e->setObjectName(QLatin1StringView(name));
    QFont f = e->font();
    f.setPointSize(8);
    e->setFont(f);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton* originButton(QFrame* panel, const char* name)
{
    auto* b = new QPushButton(panel);
    b->setObjectName(QLatin1StringView(name));
    QFont f = b->font();
    f.setPointSize(8);
    b->setFont(f);
    b->setCheckable(true);
    // Exclusive among buttons of the same parent: checking one unchecks the other, so both have to
    // be children of the panel.
    b->setAutoExclusive(true);
    b->setFlat(false);
    b->setMaximumSize(60, 28);
    return b;
}

// The width is a preferred size and not a fixed one, as the spacer grows with the row. The layout
// it is added to takes ownership.
QSpacerItem* spacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace totals_panel
} // namespace

using namespace totals_panel;

void TotalsPanelForm::setupUi(QFrame* panel)
{
    panel->setObjectName(QStringLiteral("TotalsPanelClass"));
    panel->resize(871, 103);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setFrameShadow(QFrame::Raised);
    // Given the panel as parent, this becomes the panel's layout; the rows below are made without
    // a parent and get theirs when they are added.
    auto* verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(2, 2, 2, 2);

    auto* row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout_3"));
    xLabel = label(panel, "xLabel", 10);
    xEdit = field(panel, "xEdit");
    yLabel = label(panel, "yLabel", 10);
    yEdit = field(panel, "yEdit");
    zLabel = label(panel, "zLabel", 10);
    zEdit = field(panel, "zEdit");
    originLabel = label(panel, "originLabel", 10);
    originMsrButton = originButton(panel, "originMsrButton");
    originLayerButton = originButton(panel, "originLayerButton");
    row1->addWidget(xLabel);
    row1->addWidget(xEdit);
    row1->addItem(spacer(20, 0));
    row1->addWidget(yLabel);
    row1->addWidget(yEdit);
    row1->addItem(spacer(40, 0));
    row1->addWidget(zLabel);
    row1->addWidget(zEdit);
    row1->addItem(spacer(37, 0));
    row1->addWidget(originLabel);
    row1->addWidget(originMsrButton);
    row1->addWidget(originLayerButton);
    verticalLayout->addLayout(row1);

    coordinateLine = new QFrame(panel);
    coordinateLine->setObjectName(QStringLiteral("coordinateLine"));
    coordinateLine->setFrameShape(QFrame::HLine);
    coordinateLine->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(coordinateLine);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    fileLabel = label(panel, "fileLabel", 10);
    fileEdit = field(panel, "fileEdit");
    contourLabel = label(panel, "contourLabel", 10);
    contourEdit = field(panel, "contourEdit");
    penLabel = label(panel, "penLabel", 10);
    penEdit = field(panel, "penEdit");
    layerLabel = label(panel, "layerLabel", 10);
    layerEdit = field(panel, "layerEdit");
    pointLabel = label(panel, "pointLabel", 10);
    pointEdit = field(panel, "pointEdit");
    compensationLabel = label(panel, "compensationLabel", 10);
    compensationEdit = field(panel, "compensationEdit");
    const std::array<QWidget*, 6> top { fileLabel, fileEdit, contourLabel, contourEdit, penLabel, penEdit };
    const std::array<QWidget*, 6> bottom { layerLabel, layerEdit, pointLabel, pointEdit, compensationLabel,
        compensationEdit };
    for (int row = 0; row < 2; ++row) {
        const auto& cells = row == 0 ? top : bottom;
        int column = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            grid->addWidget(cells[i], row, column++);
            // A spacer follows each label and field pair but the last. The six cells thus take
            // columns 0, 1, 3, 4, 6 and 7, with spacers in 2 and 5, and both rows line up.
            if (i % 2 == 1 && i + 1 < cells.size())
                grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column++);
        }
    }
    verticalLayout->addLayout(grid);
    // One button starts checked, so a stored mode that matches neither constant still leaves the
    // measurement origin chosen.
    originMsrButton->setChecked(true);
    // Comes last because it writes to the labels and buttons made above.
    retranslateUi(panel);
}

// Sets captions only and leaves the contents of the fields alone, so it can run again at any time
// after setupUi.
void TotalsPanelForm::retranslateUi(QFrame* /*panel*/)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate(kFormContext, text); };
    xLabel->setText(tr("X"));
    yLabel->setText(tr("Y"));
    zLabel->setText(tr("Z"));
    originLabel->setText(tr("Origin"));
    originMsrButton->setText(tr("MSR"));
    originLayerButton->setText(tr("LAYER"));
    fileLabel->setText(tr("File"));
    contourLabel->setText(tr("Contour"));
    penLabel->setText(tr("Pen"));
    layerLabel->setText(tr("Layer"));
    pointLabel->setText(tr("Point"));
    compensationLabel->setText(tr("Compensation"));
}

TotalsPanel::TotalsPanel(QWidget* parent)
    : QFrame(parent)
    , m_form(std::make_unique<TotalsPanelForm>())
{
    m_form->setupUi(this);
    // Connected to clicked and not to toggled: the setChecked calls below emit no clicked, so
    // restoring the stored mode neither writes the setting back nor emits originTrfChanged.
    connect(m_form->originMsrButton, &QPushButton::clicked, this, &TotalsPanel::originMsrChanged);
    connect(m_form->originLayerButton, &QPushButton::clicked, this, &TotalsPanel::originMsrChanged);
    const int mode = QSettings().value(QLatin1StringView(kOriginKey), 0).toInt();
    if (mode == kMeasurementOrigin)
        m_form->originMsrButton->setChecked(true);
    if (mode == kLayerOrigin)
        m_form->originLayerButton->setChecked(true);
    // The choice stays hidden; the setting and a single-plane measurement still decide it.
    m_form->originLabel->hide();
    m_form->originMsrButton->hide();
    m_form->originLayerButton->hide();
}

TotalsPanel::~TotalsPanel() = default;

// QWidget's show and hide come through this virtual method too, so the panel's palette is set
// again on both.
void TotalsPanel::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    Kit::setPanelBackground(m_palette);
    setPalette(m_palette);
}

void TotalsPanel::originMsrChanged()
{
    // When clicked arrives, the checked states have already switched, so looking at one button is
    // enough whichever of the two was pressed.
    const int mode = m_form->originMsrButton->isChecked() ? kMeasurementOrigin : kLayerOrigin;
    QSettings().setValue(QLatin1StringView(kOriginKey), mode);
    emit originTrfChanged(mode);
}

// Takes the point in millimetres. Unit index 0 gives millimetres with one decimal, any other index
// gives inches with two.
std::array<QString, 3> TotalsPanel::coordinateTexts(const Ulv::Vec3& point, int unitIndex)
{
    const std::array<double, 3> mm { point.x, point.y, point.z };
    const double largest = std::max({ mm[0], mm[1], mm[2] });
    // Centimetres and metres show as inches here, as the foot and inch forms do; the prompts
    // use the unit table.
    const bool metric = unitIndex == 0;
    const double scale = metric ? 1.0 : 1.0 / Tqn::kMmPerInch;
    int decimals = metric ? 1 : 2;
    // One count of decimals serves the three texts: in millimetres the point (12000, 5, 0) gives
    // 12000, 5 and 0, and exactly 10000 still gives 10000.0.
    if (largest > (metric ? kMetricLimit : kInchLimit))
        --decimals;
    std::array<QString, 3> out;
    for (std::size_t i = 0; i < 3; ++i) {
        // The sign is judged on the rounded text: -0.04 mm gives -0.0 and loses its minus, while
        // -0.06 mm gives -0.1 and keeps it.
        out[i] = QString::number(mm[i] * scale, 'f', decimals);
        // A value that rounds to nothing is no negative one (a point a hair below a plane).
        if (out[i].startsWith(QLatin1Char('-'))
            && std::all_of(out[i].cbegin() + 1, out[i].cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
            out[i].remove(0, 1);
    }
    return out;
}

// The unit is asked for at each call, so a changed unit shows from the next call on.
void TotalsPanel::updateCoordinate(Ulv::Vec3 point)
{
    const std::array<QString, 3> texts = coordinateTexts(point, Tqn::currentUnitIndex());
    m_form->xEdit->setText(texts[0]);
    m_form->yEdit->setText(texts[1]);
    m_form->zEdit->setText(texts[2]);
}

void TotalsPanel::updateFields(const TqnSD::MsrDataModel* model)
{
    // Done before the null test, so the coordinates go back to zero with or without a model.
    updateCoordinate(Ulv::Vec3(0.0, 0.0, 0.0));
    // Without a model the counts show 0 and the texts are empty; the return leaves the origin
    // buttons as they were.
    if (!model) {
        m_form->fileEdit->clear();
        m_form->penEdit->clear();
        m_form->compensationEdit->clear();
        m_form->layerEdit->setText(QStringLiteral("0"));
        m_form->contourEdit->setText(QStringLiteral("0"));
        m_form->pointEdit->setText(QStringLiteral("0"));
        return;
    }
    m_form->fileEdit->setText(model->name() ? QString::fromUtf16(model->name()) : QString());
    const TqnSD::MsrLayerList& layers = model->layers();
    const int32_t n = layers.count();
    // Three layers, the last named Cut, give "3: Cut"; a last layer without a name gives "3: ",
    // and a model without layers "0: ".
    QString layerText = QString::number(n) + QStringLiteral(": ");
    int32_t contours = 0;
    int32_t points = 0;
    if (n > 0) {
        const TqnSD::MsrLayer& last = layers[n - 1];
        if (last.objectName())
            layerText += QString::fromUtf16(last.objectName());
        // The counts are not sums over the measurement: contours are those of the last layer, and
        // points those of its last contour. If the last layer has two contours and the second has
        // five points, the fields show 2 and 5.
        contours = last.count();
        if (contours > 0)
            points = last[contours - 1].count();
    }
    m_form->layerEdit->setText(layerText);
    m_form->contourEdit->setText(QString::number(contours));
    m_form->pointEdit->setText(QString::number(points));
    const int32_t pen = model->penIndex();
    const TqnSD::MsrPenList& pens = model->pens();
    // The pen's name, which every pen has; a pen made in the device manager has no object name.
    const TqnSD::MsrPen* shown = pen >= 0 && pen < pens.count() ? &pens[pen] : nullptr;
    // Falls back to the object name when there is no pen name; an index outside the pen list gives
    // an empty field.
    const char16_t* penName = shown ? (shown->penName() ? shown->penName() : shown->objectName()) : nullptr;
    m_form->penEdit->setText(penName ? QString::fromUtf16(penName) : QString());
    // Values other than 1 and 2 show as no compensation. The second argument of tr tells these
    // short words apart for translators and is part of the lookup.
    switch (model->offsetDirection()) {
    case 1:
        m_form->compensationEdit->setText(tr("Left", "Pen compensation left"));
        break;
    case 2:
        m_form->compensationEdit->setText(tr("Right", "Pen compensation right"));
        break;
    default:
        m_form->compensationEdit->setText(tr("None", "Pen compensation none"));
        break;
    }
    // Uses click and not setChecked, so that originMsrChanged runs and stores and announces the
    // new origin. If the measurement origin is already chosen, nothing is emitted.
    if (model->singlePlane() && m_form->originLayerButton->isChecked())
        m_form->originMsrButton->click();
    // A later measurement that is not single-plane enables the button again, but the layer origin
    // given up above is not restored.
    m_form->originLayerButton->setEnabled(!model->singlePlane());
}

void TotalsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
    // The base class gets every event, language changes included.
    QFrame::changeEvent(event);
}

} // namespace FieldCore
