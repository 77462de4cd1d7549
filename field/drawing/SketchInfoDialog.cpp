/*
 * Builds a frameless dialog that lists the areas, material, cutouts and edge profile lengths of
 * one sketch. The constructor lays out headings, empty value labels and two empty grids inside a
 * scroll area, and as its last step calls fill, which reads the sketch and puts the texts in. The
 * static text functions convert from millimetres to the larger unit that goes with the current
 * display unit. Nothing keeps a reference to the sketch, so the dialog shows its state at
 * construction.
 */
#include "drawing/SketchInfoDialog.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

#include "base/text/Units.h"
#include "sketch/ProfileLengths.h"
#include "sketch/Sketch.h"

namespace FieldDrawing {

namespace {
namespace sketch_info_dialog {

// These numbers are indices in the numbering of Tqn::currentUnitIndex, unitFactor and unitName and
// have to stay in step with it.
constexpr int kInchUnit = 3;
constexpr int kFootUnit = 4;
constexpr int kMetreUnit = 2;
constexpr int kDecimals = 4;

// The helpers are free functions without a class context of their own, so the translation context
// is named here; a text without a translation comes back unchanged.
QString tr(const char* text)
{
    return QCoreApplication::translate("SketchInfoDialog", text);
}

QLabel* boldLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Starting from the label's own font keeps family and size, so only the weight differs from
    // the other texts.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Names come from the library and the sketch file: shown as they are, never as markup.
QLabel* nameLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Long names have to wrap because the scroll area has no horizontal scroll bar to reach their
    // end.
    label->setWordWrap(true);
    return label;
}

// A panel with a bold heading, 12 px above it.
QWidget* section(const char* name, QLabel* heading, QWidget* parent, QVBoxLayout*& layout)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    // Handed back through the reference parameter so that the caller can add its content below the
    // heading; the panel owns it.
    layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 12, 0, 0);
    // The constructor creates the headings without a parent, and from here on the panel owns them.
    heading->setParent(panel);
    layout->addWidget(heading);
    return panel;
}

} // namespace sketch_info_dialog
} // namespace

// The order matters: fill writes to labels and grids that must exist and already sit in their
// panels.
SketchInfoDialog::SketchInfoDialog(QWidget* parent, const Tqn::Sketch& sketch)
    : Kit::Dialog(parent)
{
    namespace d = sketch_info_dialog;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("SketchInfoDialog"));
    auto* outer = new QVBoxLayout(this);
    auto* groupBox = new QGroupBox(d::tr("Sketch Info"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    auto* scrollArea = new QScrollArea(groupBox);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    // Has no parent yet; the scroll area takes ownership in setWidget below.
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setMaximumWidth(500);
    auto* column = new QVBoxLayout(contents);

    column->addWidget(d::boldLabel(d::tr("Area"), "areaLabel", contents));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* shapeLabel = new QLabel(d::tr("Shape area:"), contents);
    shapeLabel->setObjectName(QStringLiteral("areaShapeLabel"));
    auto* boxLabel = new QLabel(d::tr("Bounding box area:"), contents);
    boxLabel->setObjectName(QStringLiteral("areaBoxLabel"));
    m_areaShapeValueLabel = new QLabel(contents);
    m_areaShapeValueLabel->setObjectName(QStringLiteral("areaShapeValueLabel"));
    m_areaBoxValueLabel = new QLabel(contents);
    m_areaBoxValueLabel->setObjectName(QStringLiteral("areaBoxValueLabel"));
    for (QLabel* value : { m_areaShapeValueLabel, m_areaBoxValueLabel })
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(shapeLabel, 0, 0);
    grid->addWidget(m_areaShapeValueLabel, 0, 1);
    grid->addWidget(boxLabel, 1, 0);
    grid->addWidget(m_areaBoxValueLabel, 1, 1);
    // The expanding spacer in column 2 takes the spare width, so the values stay next to their
    // captions. One in the first row is enough for the whole column.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    column->addLayout(grid);

    // Each section call below overwrites this pointer, so a panel's content has to be added before
    // the next section is made.
    QVBoxLayout* panelLayout = nullptr;
    column->addWidget(d::section(
        "materialWidget", d::boldLabel(d::tr("Material"), "materialsLabel", nullptr), contents, panelLayout));
    // The parent widget of the panel's layout is the panel itself, so the label is created where
    // it will be shown.
    m_materialNameLabel = d::nameLabel(QString(), panelLayout->parentWidget());
    m_materialNameLabel->setObjectName(QStringLiteral("materialNameLabel"));
    panelLayout->addWidget(m_materialNameLabel);

    column->addWidget(
        d::section("cutoutsWidget", d::boldLabel(d::tr("Cutouts"), "cutoutsLabel", nullptr), contents, panelLayout));
    m_cutoutsLayout = new QGridLayout();
    m_cutoutsLayout->setObjectName(QStringLiteral("cutoutsLayout"));
    m_cutoutsLayout->setSpacing(12);
    // Nesting the grid here is also what lets fill find the panel through the grid's parentWidget.
    panelLayout->addLayout(m_cutoutsLayout);

    column->addWidget(
        d::section("profilesWidget", d::boldLabel(d::tr("Profiles"), "profilesLabel", nullptr), contents, panelLayout));
    m_profilesLayout = new QGridLayout();
    m_profilesLayout->setObjectName(QStringLiteral("profilesLayout"));
    m_profilesLayout->setSpacing(12);
    panelLayout->addLayout(m_profilesLayout);
    // Collects spare height at the bottom, so short content stays at the top instead of being
    // spread out.
    column->addStretch(1);

    // Called once the contents have their layout; a layout set after setWidget would leave the
    // contents invisible.
    scrollArea->setWidget(contents);
    groupLayout->addWidget(scrollArea);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_closeButton = new QPushButton(d::tr("Close"), groupBox);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setMinimumSize(120, 48);
    m_closeButton->setMaximumHeight(48);
    buttons->addWidget(m_closeButton);
    groupLayout->addLayout(buttons);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    fill(sketch);
}

SketchInfoDialog::~SketchInfoDialog() = default;

// The display unit is read at each call, so texts already set do not follow a later change of
// unit.
int SketchInfoDialog::lengthUnitIndex()
{
    namespace d = sketch_info_dialog;
    return Tqn::currentUnitIndex() == d::kInchUnit ? d::kFootUnit : d::kMetreUnit;
}

QString SketchInfoDialog::lengthText(double mm)
{
    namespace d = sketch_info_dialog;
    const int unit = lengthUnitIndex();
    // The factor is the number of millimetres in one unit: with a factor of 1000, a length of 2500
    // becomes 2.5000, followed by the unit's name.
    return QString::number(mm / Tqn::unitFactor(unit), 'f', d::kDecimals) + QLatin1Char(' ') + Tqn::unitName(unit);
}

QString SketchInfoDialog::areaText(double mm2)
{
    namespace d = sketch_info_dialog;
    const int unit = lengthUnitIndex();
    const double factor = Tqn::unitFactor(unit);
    // An area needs the factor twice: with 1000, an area of 2500000 becomes 2.5000. Very small
    // areas round to 0.0000. The character added last is the superscript two.
    return QString::number(mm2 / (factor * factor), 'f', d::kDecimals) + QLatin1Char(' ') + Tqn::unitName(unit)
        + QChar(0x00B2);
}

// Meant to run once per dialog: it adds rows to the grids without removing old ones, so a second
// call would stack new labels over the first.
void SketchInfoDialog::fill(const Tqn::Sketch& sketch)
{
    namespace d = sketch_info_dialog;
    const double shapeArea = sketch.netArea();
    // Zero, a negative value and NaN all fail this test and give the word instead of a number. It
    // is looked up in the context "Dialog", unlike the other texts here.
    m_areaShapeValueLabel->setText(shapeArea > 0.0 ? areaText(shapeArea)
                                                   //: area cannot be calculated
                                                   : QCoreApplication::translate("Dialog", "indeterminate"));
    m_areaBoxValueLabel->setText(areaText(sketch.boundingRectangleArea(0.0, 0.0)));
    // The dash stands for a sketch without a material; a material with an empty name gives an
    // empty label.
    m_materialNameLabel->setText(sketch.material ? QString::fromStdString(sketch.material->name) : QStringLiteral("-"));

    // Keyed by the UTF-16 text: QString's operator< compares code units, case-sensitive.
    std::map<QString, int> cutoutCounts;
    // Cutouts are counted by name, so different library items with equal names share a row. A null
    // cutout or one without info is left out.
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (cutout && cutout->info)
            ++cutoutCounts[QString::fromStdString(cutout->info->name)];
    }
    // For a nested layout this returns the widget that holds the outer layout, here the cutouts
    // panel.
    QWidget* cutoutsParent = m_cutoutsLayout->parentWidget();
    if (cutoutCounts.empty())
        m_cutoutsLayout->addWidget(d::nameLabel(QStringLiteral("-"), cutoutsParent), 0, 0);
    int row = 0;
    for (const auto& [name, count] : cutoutCounts) {
        QString text = name;
        // Three cutouts named A give "A (3x)", a single one just "A".
        if (count > 1)
            text += QStringLiteral(" (%1x)").arg(count);
        m_cutoutsLayout->addWidget(d::nameLabel(text, cutoutsParent), row++, 0);
    }

    std::vector<std::pair<QString, double>> profiles;
    // A length without a profile keeps its row under an empty name, which sorts before all other
    // names, so no length is dropped.
    for (const auto& [profile, length] : Tqn::profileLengths(sketch))
        profiles.emplace_back(profile ? QString::fromStdString(profile->name) : QString(), length);
    // Equal names stay separate entries; their order follows the length so that it is stable.
    std::sort(profiles.begin(), profiles.end());
    QWidget* profilesParent = m_profilesLayout->parentWidget();
    if (profiles.empty())
        m_profilesLayout->addWidget(d::nameLabel(QStringLiteral("-"), profilesParent), 0, 0);
    // Starts again at zero because the profiles have a grid of their own.
    row = 0;
    for (const auto& [name, length] : profiles) {
        m_profilesLayout->addWidget(d::nameLabel(name, profilesParent), row, 0);
        auto* total = new QLabel(lengthText(length), profilesParent);
        // Aligned to the top so that the length stays level with the first line of a name that
        // wraps.
        total->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_profilesLayout->addWidget(total, row, 1);
        ++row;
    }
    // Column 2 holds nothing and takes the spare width, which keeps each length close to its name.
    if (!profiles.empty())
        m_profilesLayout->setColumnStretch(2, 1);
}

} // namespace FieldDrawing
