/*
 * Builds the panels shown while stairs or a tube are measured, and converts between the
 * millimetres kept and the unit displayed. Typing reaches the tube panel's two values through the
 * textChanged slots; updateTexts goes the other way with the edits' signals blocked, so a rounded
 * display never flows back into them. The panel's own signals carry no value: a listener reads
 * m_tubeDiameter and m_bendRadius, which are up to date by the time editing finishes.
 */
#include "measuring/MeasurePanels.h"

#include "kit/LineEdit.h"

#include "base/text/NumberText.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace FieldMeasuring {

QString panelLength(double mm)
{
    // If the rounding leaves 1234.5678, the text is 1234.57. From a million on, 'g' turns to
    // exponent form: 1234567 reads 1.23457e+06.
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

std::optional<double> typedLength(const QString& text)
{
    const std::optional<double> value = Tqn::parseDouble(text.toStdString());
    if (!value)
        return std::nullopt;
    const double mm = Tqn::unitsToMm(*value);
    // A huge number can overflow in the conversion to millimetres; infinity and NaN are refused
    // like text that is no number. Finiteness is the only limit set here.
    if (!std::isfinite(mm))
        return std::nullopt;
    return mm;
}

namespace {
namespace measure_panels {

// Gives the panel its frame and one group box filling it. The box is returned without a layout,
// which the caller has to add, and the panel owns it as its parent.
QGroupBox* panelGroup(QFrame& panel, const char* name, int width, int height)
{
    panel.setObjectName(QLatin1String(name));
    panel.resize(width, height);
    panel.setFrameShape(QFrame::StyledPanel);
    panel.setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* group = new QGroupBox(&panel);
    group->setObjectName(QStringLiteral("groupBox"));
    layout->addWidget(group);
    return group;
}

} // namespace measure_panels
} // namespace

namespace mp = measure_panels;

MeasureStairsPanel::MeasureStairsPanel(QWidget* parent)
    : QFrame(parent)
{
    groupBox = mp::panelGroup(*this, "MeasureStairsPanelClass", 497, 48);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // Set on the panel rather than on the label: child widgets inherit the font, so the prompt
    // created below is bold too.
    setFont(bold);
    auto* row = new QHBoxLayout(groupBox);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    promptLabel = new QLabel(groupBox);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    promptLabel->setWordWrap(true);
    // The state replaces it with its prompts at once; the word itself needs no translation.
    promptLabel->setText(QStringLiteral("Stairs"));
    row->addWidget(promptLabel);
    row->addStretch(1);
}

MeasureStairsPanel::~MeasureStairsPanel() = default;

MeasureTubePanel::MeasureTubePanel(QWidget* parent)
    : QFrame(parent)
{
    groupBox = mp::panelGroup(*this, "MeasureTubePanelClass", 556, 131);
    auto* column = new QVBoxLayout(groupBox);
    column->setObjectName(QStringLiteral("verticalLayout"));
    promptLabel = new QLabel(groupBox);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    QFont bold = promptLabel->font();
    bold.setBold(true);
    promptLabel->setFont(bold);
    promptLabel->setWordWrap(true);
    column->addWidget(promptLabel);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto edit = [this](const char* name) {
        auto* e = new Kit::LineEdit(groupBox);
        // The name does more than identify the edit: connectSlotsByName ties
        // on_diameterEdit_textChanged and on_bendRadiusEdit_textChanged to edits of exactly these
        // names.
        e->setObjectName(QLatin1String(name));
        e->m_inputKind = 3;
        e->setFixedWidth(120);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    const auto label = [this](const char* name) {
        auto* l = new QLabel(groupBox);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    label_2 = label("label_2");
    diameterEdit = edit("diameterEdit");
    diameterUnitLabel = label("diameterUnitLabel");
    label_3 = label("label_3");
    // Beside the fixed edits and the advanced button the names may have to take two lines at the
    // device's width: they wrap rather than lose their ends.
    for (QLabel* name : { label_2, label_3 })
        name->setWordWrap(true);
    bendRadiusEdit = edit("bendRadiusEdit");
    bendRadiusUnitLabel = label("bendRadiusUnitLabel");
    diameterUnitLabel->setText(QStringLiteral("mm"));
    bendRadiusUnitLabel->setText(QStringLiteral("mm"));
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(diameterEdit, 0, 1);
    grid->addWidget(diameterUnitLabel, 0, 2);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(bendRadiusEdit, 1, 1);
    grid->addWidget(bendRadiusUnitLabel, 1, 2);
    row->addLayout(grid);
    row->addStretch(1);
    advancedButton = new QPushButton(groupBox);
    advancedButton->setObjectName(QStringLiteral("advancedButton"));
    advancedButton->setFixedHeight(48);
    advancedButton->setAutoDefault(false);
    row->addWidget(advancedButton);
    column->addLayout(row);

    retranslateUi();
    // Needs the named children to exist, so it follows their creation. The connections below it
    // forward signal to signal and have no slot to be matched by name.
    QMetaObject::connectSlotsByName(this);
    connect(diameterEdit, &QLineEdit::editingFinished, this, &MeasureTubePanel::tubeDiameterSet);
    connect(bendRadiusEdit, &QLineEdit::editingFinished, this, &MeasureTubePanel::bendRadiusSet);
    connect(advancedButton, &QPushButton::clicked, this, &MeasureTubePanel::advancedButtonClicked);
    updateTexts();
}

MeasureTubePanel::~MeasureTubePanel() = default;

void MeasureTubePanel::retranslateUi()
{
    // This also runs on a language change, when it replaces whatever prompt was set from outside
    // until that is set again.
    promptLabel->setText(QCoreApplication::translate("MeasureTubePanelClass", "Tube Check"));
    label_2->setText(QCoreApplication::translate("MeasureTubePanelClass", "Tube diameter:"));
    label_3->setText(QCoreApplication::translate("MeasureTubePanelClass", "Bend radius:"));
    advancedButton->setText(QCoreApplication::translate("MeasureTubePanelClass", "Advanced settings..."));
}

// Call this after writing m_tubeDiameter or m_bendRadius from outside and after a change of the
// display unit; the panel itself only reacts to a change of language.
void MeasureTubePanel::updateTexts()
{
    diameterUnitLabel->setText(Tqn::currentUnitName());
    bendRadiusUnitLabel->setText(Tqn::currentUnitName());
    // Showing a value is no typing: the kept millimetres stay as they are, unrounded.
    const QSignalBlocker diameter(diameterEdit);
    const QSignalBlocker radius(bendRadiusEdit);
    // A kept 12.3456789 shows at most six digits, such as 12.3457. Were the signal not blocked,
    // the slot would read that text back and the remaining digits would be lost.
    diameterEdit->setText(panelLength(m_tubeDiameter));
    bendRadiusEdit->setText(panelLength(m_bendRadius));
}

// Runs at each change of the text, so typing 12 stores first 1 and then 12, converted to
// millimetres. Text that typedLength refuses leaves the last good value in place, and the edit may
// then show something other than what is kept.
void MeasureTubePanel::on_diameterEdit_textChanged(const QString& text)
{
    if (const std::optional<double> mm = typedLength(text))
        m_tubeDiameter = *mm;
}

void MeasureTubePanel::on_bendRadiusEdit_textChanged(const QString& text)
{
    if (const std::optional<double> mm = typedLength(text))
        m_bendRadius = *mm;
}

void MeasureTubePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Writes the edits anew from the kept values, so a half-typed entry that was not accepted
        // disappears here.
        updateTexts();
    }
    QFrame::changeEvent(event);
}

} // namespace FieldMeasuring
