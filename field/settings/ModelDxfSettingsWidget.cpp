#include "settings/ModelDxfSettingsWidget.h"

#include "formats/MsrDxfExportOptions.h"
#include "kit/LineEdit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <optional>

namespace Field {

namespace {
namespace model_dxf {

constexpr int kWholeNumberKeypad = 1;
constexpr int kEditMaxWidth = 80;
constexpr int kDefaultDecimals = 8;
constexpr int kMaxDecimals = 16;

QString formText(const char* text)
{
    return QCoreApplication::translate("ModelDxfSettingsWidgetClass", text);
}

QString panelText(const char* text)
{
    return QCoreApplication::translate("ModelDxfSettingsWidget", text);
}

template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* made = new T(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QLabel* boldLabel(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame* horizontalLine(QWidget* parent, const char* name)
{
    auto* line = named<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

Kit::LineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = named<Kit::LineEdit>(parent, name);
    edit->setMaximumWidth(kEditMaxWidth);
    edit->m_inputKind = kWholeNumberKeypad;
    return edit;
}

// A whole number in decimal, never read through the user's locale.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace model_dxf
} // namespace

ModelDxfSettingsWidget::ModelDxfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();

    formatGroup = new QButtonGroup(this);
    for (QRadioButton* radio : { linesRadio, poly2DRadio, poly3DRadio })
        formatGroup->addButton(radio);
    lineEndGroup = new QButtonGroup(this);
    for (QRadioButton* radio : { newLineLfRadio, newLineCrLfRadio })
        lineEndGroup->addButton(radio);
    typeGroup = new QButtonGroup(this);
    for (QRadioButton* radio : { simplifiedRadio, standardRadio })
        typeGroup->addButton(radio);
    alignGroup = new QButtonGroup(this);
    for (QRadioButton* radio : { groupAlignLeftRadio, groupAlignRightRadio })
        alignGroup->addButton(radio);
    // Checked once the groups exist: until then all radios of a parent exclude each other.
    newLineLfRadio->setChecked(true);
    groupAlignLeftRadio->setChecked(true);

    // Only the user's clicks and finished edits count as changes; filling by code emits neither.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { contourCheck, originalCheck,
             iptPointsCheck, samplingPointsCheck, machineOrgCheck, zLinesCheck, levelSymbolCheck, leapPointsCheck,
             linesRadio, poly2DRadio, poly3DRadio, standardRadio, simplifiedRadio, revExtDirCheck, newLineLfRadio,
             newLineCrLfRadio, groupAlignLeftRadio, groupAlignRightRadio })
        connect(button, &QAbstractButton::clicked, this, &ModelDxfSettingsWidget::modified);
    for (Kit::LineEdit* edit : { decimalsEdit, lineIndentEdit })
        connect(edit, &QLineEdit::editingFinished, this, &ModelDxfSettingsWidget::modified);
}

ModelDxfSettingsWidget::~ModelDxfSettingsWidget() = default;

void ModelDxfSettingsWidget::setupUi()
{
    using namespace model_dxf;
    setObjectName(QStringLiteral("ModelDxfSettingsWidgetClass"));
    resize(571, 758);
    outerLayout = new QGridLayout(this);
    outerLayout->setObjectName(QStringLiteral("outerLayout"));
    outerLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<QScrollArea>(this, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = named<QWidget>(nullptr, "scrollAreaWidgetContents");
    gridLayout_3 = new QGridLayout(scrollAreaWidgetContents);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    QWidget* contents = scrollAreaWidgetContents;

    int row = 0;
    outputHeaderLabel = boldLabel(contents, "outputHeaderLabel");
    gridLayout_3->addWidget(outputHeaderLabel, row++, 0, 1, 2);
    outputMsrLabel = named<QLabel>(contents, "outputMsrLabel");
    outputExtraLabel = named<QLabel>(contents, "outputExtraLabel");
    gridLayout_3->addWidget(outputMsrLabel, row, 0);
    gridLayout_3->addWidget(outputExtraLabel, row++, 1);
    contourCheck = named<QCheckBox>(contents, "contourCheck");
    originalCheck = named<QCheckBox>(contents, "originalCheck");
    iptPointsCheck = named<QCheckBox>(contents, "iptPointsCheck");
    samplingPointsCheck = named<QCheckBox>(contents, "samplingPointsCheck");
    machineOrgCheck = named<QCheckBox>(contents, "machineOrgCheck");
    zLinesCheck = named<QCheckBox>(contents, "zLinesCheck");
    levelSymbolCheck = named<QCheckBox>(contents, "levelSymbolCheck");
    leapPointsCheck = named<QCheckBox>(contents, "leapPointsCheck");
    QCheckBox* const left[] = { contourCheck, originalCheck, iptPointsCheck, samplingPointsCheck };
    QCheckBox* const right[] = { machineOrgCheck, zLinesCheck, levelSymbolCheck, leapPointsCheck };
    for (int i = 0; i < 4; ++i) {
        gridLayout_3->addWidget(left[i], row, 0);
        gridLayout_3->addWidget(right[i], row++, 1);
    }
    line_7 = horizontalLine(contents, "line_7");
    gridLayout_3->addWidget(line_7, row++, 0, 1, 2);
    formatHeaderLabel = boldLabel(contents, "formatHeaderLabel");
    gridLayout_3->addWidget(formatHeaderLabel, row++, 0, 1, 2);
    linesRadio = named<QRadioButton>(contents, "linesRadio");
    poly2DRadio = named<QRadioButton>(contents, "poly2DRadio");
    poly3DRadio = named<QRadioButton>(contents, "poly3DRadio");
    for (QRadioButton* radio : { linesRadio, poly2DRadio, poly3DRadio })
        gridLayout_3->addWidget(radio, row++, 0, 1, 2);

    advancedWidget = named<QWidget>(contents, "advancedWidget");
    gridLayout = new QGridLayout(advancedWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    {
        QWidget* adv = advancedWidget;
        int r = 0;
        line_9 = horizontalLine(adv, "line_9");
        gridLayout->addWidget(line_9, r++, 0, 1, 3);
        typeHeaderLabel = boldLabel(adv, "typeHeaderLabel");
        gridLayout->addWidget(typeHeaderLabel, r++, 0, 1, 3);
        standardRadio = named<QRadioButton>(adv, "standardRadio");
        gridLayout->addWidget(standardRadio, r++, 0, 1, 3);
        simplifiedRadio = named<QRadioButton>(adv, "simplifiedRadio");
        gridLayout->addWidget(simplifiedRadio, r++, 0, 1, 3);
        line_6 = horizontalLine(adv, "line_6");
        gridLayout->addWidget(line_6, r++, 0, 1, 3);
        formatHeaderLabel_2 = boldLabel(adv, "formatHeaderLabel_2");
        gridLayout->addWidget(formatHeaderLabel_2, r++, 0, 1, 3);
        revExtDirCheck = named<QCheckBox>(adv, "revExtDirCheck");
        gridLayout->addWidget(revExtDirCheck, r++, 0, 1, 3);
        decimalsLabel = named<QLabel>(adv, "decimalsLabel");
        decimalsEdit = numberEdit(adv, "decimalsEdit");
        gridLayout->addWidget(decimalsLabel, r, 0);
        gridLayout->addWidget(decimalsEdit, r++, 1);
        lineEndLabel = named<QLabel>(adv, "lineEndLabel");
        newLineLfRadio = named<QRadioButton>(adv, "newLineLfRadio");
        newLineCrLfRadio = named<QRadioButton>(adv, "newLineCrLfRadio");
        gridLayout->addWidget(lineEndLabel, r, 0);
        gridLayout->addWidget(newLineLfRadio, r, 1);
        gridLayout->addWidget(newLineCrLfRadio, r++, 2);
        line_10 = horizontalLine(adv, "line_10");
        gridLayout->addWidget(line_10, r++, 0, 1, 3);
        groupHeaderLabel = boldLabel(adv, "groupHeaderLabel");
        gridLayout->addWidget(groupHeaderLabel, r++, 0, 1, 3);
        groupAlignLabel = named<QLabel>(adv, "groupAlignLabel");
        groupAlignLeftRadio = named<QRadioButton>(adv, "groupAlignLeftRadio");
        groupAlignRightRadio = named<QRadioButton>(adv, "groupAlignRightRadio");
        gridLayout->addWidget(groupAlignLabel, r, 0);
        gridLayout->addWidget(groupAlignLeftRadio, r, 1);
        gridLayout->addWidget(groupAlignRightRadio, r++, 2);
        lineIndentLabel = named<QLabel>(adv, "lineIndentLabel");
        lineIndentEdit = numberEdit(adv, "lineIndentEdit");
        gridLayout->addWidget(lineIndentLabel, r, 0);
        gridLayout->addWidget(lineIndentEdit, r++, 1);
    }
    gridLayout_3->addWidget(advancedWidget, row++, 0, 1, 2);
    line_11 = horizontalLine(contents, "line_11");
    gridLayout_3->addWidget(line_11, row++, 0, 1, 2);
    showAdvancedButton = named<QPushButton>(contents, "showAdvancedButton");
    showAdvancedButton->setFixedSize(200, 48);
    gridLayout_3->addWidget(showAdvancedButton, row++, 0, 1, 2);
    gridLayout_3->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);

    scrollArea->setWidget(scrollAreaWidgetContents);
    outerLayout->addWidget(scrollArea, 0, 0);
    QMetaObject::connectSlotsByName(this);
}

void ModelDxfSettingsWidget::retranslateUi()
{
    using model_dxf::formText;
    outputHeaderLabel->setText(formText("Output"));
    outputMsrLabel->setText(formText("Measurement:"));
    contourCheck->setText(formText("Contours"));
    originalCheck->setText(formText("Raw Lines"));
    iptPointsCheck->setText(formText("IPT points"));
    samplingPointsCheck->setText(formText("Sampling points"));
    outputExtraLabel->setText(formText("Extra:"));
    machineOrgCheck->setText(formText("Machine Origin"));
    zLinesCheck->setText(formText("Draw Z-coordinates"));
    levelSymbolCheck->setText(formText("Level Symbol"));
    leapPointsCheck->setText(formText("Leap Points"));
    formatHeaderLabel->setText(formText("Format"));
    linesRadio->setText(formText("Lines && Arcs"));
    poly2DRadio->setText(formText("2D Polylines"));
    poly3DRadio->setText(formText("3D Polylines"));
    typeHeaderLabel->setText(formText("Type"));
    standardRadio->setText(formText("Standard"));
    simplifiedRadio->setText(formText("Compatibility (2D only)"));
    formatHeaderLabel_2->setText(formText("Advanced Format"));
    revExtDirCheck->setText(formText("Reverse Extrusion Direction"));
    decimalsLabel->setText(formText("Decimals:"));
    lineEndLabel->setText(formText("New Lines:"));
    newLineLfRadio->setText(QStringLiteral("LF"));
    newLineCrLfRadio->setText(QStringLiteral("CR LF"));
    groupHeaderLabel->setText(formText("Group Codes"));
    groupAlignLabel->setText(formText("Alignment:"));
    groupAlignLeftRadio->setText(QStringLiteral("Left"));
    groupAlignRightRadio->setText(QStringLiteral("Right"));
    lineIndentLabel->setText(formText("Line Indent:"));
    showAdvancedButton->setText(formText("Show advanced"));
}

void ModelDxfSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The form's texts alone would name the other alignment's value, or offer to show
        // options already shown; the panel's state decides these two.
        on_groupAlignLeftRadio_toggled(groupAlignLeftRadio->isChecked());
        if (!advancedWidget->isHidden())
            updateAdvancedButton();
    }
    QWidget::changeEvent(event);
}

void ModelDxfSettingsWidget::load(const Tqn::MsrDxfExportOptions& options, bool levelSymbolAllowed)
{
    contourCheck->setChecked(options.contours);
    originalCheck->setChecked(options.rawLines);
    zLinesCheck->setChecked(options.zLines);
    iptPointsCheck->setChecked(options.iptPoints);
    samplingPointsCheck->setChecked(options.samplingPoints);
    levelSymbolCheck->setChecked(levelSymbolAllowed && options.levelSymbol);
    levelSymbolCheck->setVisible(levelSymbolAllowed);
    leapPointsCheck->setChecked(options.leapPoints);

    const bool right = options.groupCodeWidth > 1;
    (right ? groupAlignRightRadio : groupAlignLeftRadio)->setChecked(true);
    lineIndentEdit->setText(QString::number(right ? options.groupCodeWidth : options.lineIndent));

    simplifiedRadio->setChecked(options.experimental);
    standardRadio->setChecked(!options.experimental);
    newLineCrLfRadio->setChecked(options.crlf);
    newLineLfRadio->setChecked(!options.crlf);

    // In the exclusive format group the last one set wins; none set keeps the group as it is.
    machineOrgCheck->setChecked(options.machineOrigin);
    if (options.linesAndArcs)
        linesRadio->setChecked(true);
    revExtDirCheck->setChecked(options.reverseExtrusion);
    if (options.polylines2D)
        poly2DRadio->setChecked(true);
    if (options.polylines3D)
        poly3DRadio->setChecked(true);

    decimalsEdit->setText(QString::number(options.decimals));
    advancedWidget->hide();
    updateAdvancedButton();
}

bool ModelDxfSettingsWidget::save(Tqn::MsrDxfExportOptions& options) const
{
    using namespace model_dxf;
    options.experimental = simplifiedRadio->isChecked();
    options.contours = contourCheck->isChecked();
    options.rawLines = originalCheck->isChecked();
    options.iptPoints = iptPointsCheck->isChecked();
    options.samplingPoints = samplingPointsCheck->isChecked();
    options.levelSymbol = levelSymbolCheck->isChecked();
    options.leapPoints = leapPointsCheck->isChecked();
    options.machineOrigin = machineOrgCheck->isChecked();
    options.zLines = zLinesCheck->isChecked();
    options.linesAndArcs = linesRadio->isChecked();
    options.reverseExtrusion = revExtDirCheck->isChecked();
    options.polylines2D = poly2DRadio->isChecked();
    options.polylines3D = poly3DRadio->isChecked();
    options.crlf = newLineCrLfRadio->isChecked();
    options.decimals = std::clamp(wholeNumber(decimalsEdit->text()).value_or(kDefaultDecimals), 0, kMaxDecimals);
    const std::optional<int> indent = wholeNumber(lineIndentEdit->text());
    if (groupAlignRightRadio->isChecked()) {
        const int width = indent.value_or(1);
        options.groupCodeWidth = width < 2 ? 1 : width;
        options.lineIndent = 0;
    }
    else {
        options.lineIndent = std::max(indent.value_or(0), 0);
        options.groupCodeWidth = 1;
    }
    return true;
}

bool ModelDxfSettingsWidget::isModified(const Tqn::MsrDxfExportOptions& options) const
{
    using model_dxf::wholeNumber;
    const std::pair<const QAbstractButton*, bool> buttons[] = {
        { contourCheck, options.contours },
        { originalCheck, options.rawLines },
        { iptPointsCheck, options.iptPoints },
        { samplingPointsCheck, options.samplingPoints },
        { leapPointsCheck, options.leapPoints },
        { machineOrgCheck, options.machineOrigin },
        { zLinesCheck, options.zLines },
        { linesRadio, options.linesAndArcs },
        { poly2DRadio, options.polylines2D },
        { poly3DRadio, options.polylines3D },
        { revExtDirCheck, options.reverseExtrusion },
        { simplifiedRadio, options.experimental },
        { standardRadio, !options.experimental },
        { newLineCrLfRadio, options.crlf },
        { newLineLfRadio, !options.crlf },
    };
    for (const auto& [button, option] : buttons) {
        if (button->isChecked() != option)
            return true;
    }
    // A hidden level symbol is no edit of the user's: the page would otherwise ask to save
    // right after loading a record that has it set.
    if (!levelSymbolCheck->isHidden() && levelSymbolCheck->isChecked() != options.levelSymbol)
        return true;
    const std::optional<int> decimals = wholeNumber(decimalsEdit->text());
    if (!decimals || *decimals != options.decimals)
        return true;
    const std::optional<int> indent = wholeNumber(lineIndentEdit->text());
    if (!indent)
        return true;
    if (groupAlignRightRadio->isChecked())
        return *indent != options.groupCodeWidth || options.lineIndent != 0;
    return *indent != options.lineIndent || options.groupCodeWidth != 1;
}

void ModelDxfSettingsWidget::on_contourCheck_stateChanged(int)
{
    if (!contourCheck->isChecked() && !originalCheck->isChecked())
        originalCheck->setChecked(true);
}

void ModelDxfSettingsWidget::on_originalCheck_stateChanged(int)
{
    if (!contourCheck->isChecked() && !originalCheck->isChecked())
        contourCheck->setChecked(true);
}

void ModelDxfSettingsWidget::on_decimalsEdit_editingFinished()
{
    using namespace model_dxf;
    const int decimals = std::clamp(wholeNumber(decimalsEdit->text()).value_or(kDefaultDecimals), 0, kMaxDecimals);
    decimalsEdit->setText(QString::number(decimals));
}

void ModelDxfSettingsWidget::on_groupAlignLeftRadio_toggled(bool checked)
{
    using model_dxf::panelText;
    lineIndentLabel->setText(checked ? panelText("Line Indent:") : panelText("Width:"));
}

void ModelDxfSettingsWidget::on_showAdvancedButton_clicked()
{
    advancedWidget->setVisible(advancedWidget->isHidden());
    updateAdvancedButton();
}

void ModelDxfSettingsWidget::updateAdvancedButton()
{
    using model_dxf::panelText;
    showAdvancedButton->setText(advancedWidget->isHidden() ? panelText("Show Advanced") : panelText("Hide Advanced"));
}

} // namespace Field
