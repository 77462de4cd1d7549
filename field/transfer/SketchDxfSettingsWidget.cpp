/*
 * Shows the options of a sketch DXF export as a form and reads them back. The constructor builds
 * the widgets, sets their texts and then connects them; the owner fills the form with setOptions,
 * listens to modified, and uses differsFrom and getOptions to compare or collect the result. The
 * widgets themselves hold the state, with no copy of the options kept. One number field serves
 * both line indent and group code width, and the alignment radios decide which of them it means.
 * Unreadable numbers are replaced by fallbacks when read, not rejected.
 */
#include "transfer/SketchDxfSettingsWidget.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>

#include "base/text/Units.h"
#include "kit/LineEdit.h"

namespace FieldTransfer {

namespace {
namespace sketch_dxf_settings {

constexpr int kWholeNumberKeypad = 1;
constexpr int kDecimalKeypad = 3;
constexpr int kKeyboard = 6;
// Used when the decimals field holds no whole number.
constexpr int kFallbackDecimals = 8;
// In millimetres, because getOptions assigns it without converting from the displayed unit.
constexpr double kFallbackTextSize = 30.0;
// The writer repeats the indent or pads to the width on every line: a few digits are plenty.
constexpr int kNumberLength = 3;
constexpr int kLayerNameLength = 255;

QString uiText(const char* text)
{
    return QCoreApplication::translate("SketchDxfSettingsWidgetClass", text);
}

// The parent owns the new widget. With a null parent the caller has to hand it to an owner, as
// setupUi does for the scroll contents.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QLabel* header(QWidget* parent, const char* name)
{
    auto* label = named<QLabel>(parent, name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The input kind selects the on-screen input, while maxLength limits the characters. Neither
// checks the value, so the readers below still have to parse the text.
Kit::LineEdit* edit(QWidget* parent, const char* name, int inputKind, int maxLength)
{
    auto* made = named<Kit::LineEdit>(parent, name);
    made->m_inputKind = inputKind;
    made->setMaxLength(maxLength);
    return made;
}

// A whole number in the C locale (what the keypad types); none for anything else.
std::optional<int32_t> wholeNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are accepted. Empty text, "3.5" and numbers beyond the int range fail and
    // give none.
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return int32_t(value);
}

std::optional<double> decimalNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // "nan" and "inf" read as numbers, but no text height can be made of them.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Shared by getOptions and the edit's own slot, so the field shows the value that will be
// exported: "20" gives 16, "-3" gives 0 and "abc" gives 8.
int32_t decimalsOf(const QString& text)
{
    return std::clamp(wholeNumber(text).value_or(kFallbackDecimals), 0, 16);
}

} // namespace sketch_dxf_settings
} // namespace

SketchDxfSettingsWidget::SketchDxfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    // The texts need the widgets to exist, and the connections come last so that building the form
    // emits no modified.
    setupUi();
    retranslateUi();
    // This box reports toggled, which also fires when code changes it; setOptions therefore blocks
    // its signals. The second connection keeps the name field usable just while the box is
    // checked.
    connect(forceLayerNameCheck, &QCheckBox::toggled, this, &SketchDxfSettingsWidget::modified);
    connect(forceLayerNameCheck, &QCheckBox::toggled, forceLayerNameEdit, &QWidget::setEnabled);
    // Clicked is not emitted by setChecked, so filling the form stays silent. The list type is
    // spelled out because radio buttons and check boxes have different pointer types.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { simplifiedRadio, standardRadio,
             contourCheck, dimensionsCheck, textCheck, drawingsCheck, linesAndArcsRadio, polylinesRadio, revExtDirCheck,
             groupAlignLeftRadio, groupAlignRightRadio, newLineLfRadio, newLineCrLfRadio })
        connect(button, &QAbstractButton::clicked, this, &SketchDxfSettingsWidget::modified);
    // Filling a field with setText does not emit editingFinished. For the decimals field modified
    // goes out before the slot connected next rewrites the text; getOptions limits the number
    // itself, so it returns the same value either way.
    for (Kit::LineEdit* line : { forceLayerNameEdit, decimalsEdit, textSizeEdit, lineIndentEdit })
        connect(line, &QLineEdit::editingFinished, this, &SketchDxfSettingsWidget::modified);
    // By hand rather than by name: the owner's page may hold widgets of the same names.
    connect(decimalsEdit, &QLineEdit::editingFinished, this, &SketchDxfSettingsWidget::on_decimalsEdit_editingFinished);
    connect(showAdvancedButton, &QPushButton::clicked, this, &SketchDxfSettingsWidget::on_showAdvancedButton_clicked);
    // The left radio alone is enough: both are in one exclusive group, so choosing either one
    // toggles it.
    connect(
        groupAlignLeftRadio, &QRadioButton::toggled, this, &SketchDxfSettingsWidget::on_groupAlignLeftRadio_toggled);
}

// Nothing to free by hand: widgets, layouts and button groups are deleted through their Qt
// parents.
SketchDxfSettingsWidget::~SketchDxfSettingsWidget() = default;

// Creates widgets without texts, so retranslateUi has to follow before the form is shown.
void SketchDxfSettingsWidget::setupUi()
{
    using namespace sketch_dxf_settings;
    setObjectName(QStringLiteral("SketchDxfSettingsWidgetClass"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<QScrollArea>(this, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the width of the view and grow in height when the advanced part is
    // opened.
    scrollArea->setWidgetResizable(true);
    // Created without a parent; setWidget at the end gives it to the scroll area, which then owns
    // it.
    scrollContents = named<QWidget>(nullptr, "scrollAreaWidgetContents");
    auto* column = new QVBoxLayout(scrollContents);
    column->setObjectName(QStringLiteral("contentsLayout"));

    outputHeaderLabel = header(scrollContents, "outputHeaderLabel");
    column->addWidget(outputHeaderLabel);
    auto* output = new QGridLayout();
    output->setObjectName(QStringLiteral("outputLayout"));
    outputSketchLabel = named<QLabel>(scrollContents, "outputSketchLabel");
    contourCheck = named<QCheckBox>(scrollContents, "contourCheck");
    // Contours are what a sketch DXF is for: always written.
    contourCheck->setChecked(true);
    contourCheck->setEnabled(false);
    outputExtraLabel = named<QLabel>(scrollContents, "outputExtraLabel");
    dimensionsCheck = named<QCheckBox>(scrollContents, "dimensionsCheck");
    textCheck = named<QCheckBox>(scrollContents, "textCheck");
    drawingsCheck = named<QCheckBox>(scrollContents, "drawingsCheck");
    output->addWidget(outputSketchLabel, 0, 0);
    output->addWidget(contourCheck, 0, 1);
    output->addWidget(outputExtraLabel, 1, 0);
    output->addWidget(dimensionsCheck, 1, 1);
    output->addWidget(textCheck, 2, 1);
    output->addWidget(drawingsCheck, 3, 1);
    output->setColumnStretch(2, 1);
    column->addLayout(output);

    formatHeaderLabel = header(scrollContents, "formatHeaderLabel");
    column->addWidget(formatHeaderLabel);
    linesAndArcsRadio = named<QRadioButton>(scrollContents, "linesAndArcsRadio");
    polylinesRadio = named<QRadioButton>(scrollContents, "polylinesRadio");
    column->addWidget(linesAndArcsRadio);
    column->addWidget(polylinesRadio);
    m_formatGroup = new QButtonGroup(this);
    m_formatGroup->addButton(linesAndArcsRadio);
    m_formatGroup->addButton(polylinesRadio);

    advancedWidget = named<QWidget>(scrollContents, "advancedWidget");
    auto* advanced = new QVBoxLayout(advancedWidget);
    advanced->setObjectName(QStringLiteral("advancedLayout"));
    advanced->setContentsMargins(0, 0, 0, 0);

    // The layer controls have a container of their own so that setOptions can hide heading, box
    // and field with one call.
    layersWidget = named<QWidget>(advancedWidget, "layersWidget");
    auto* layers = new QGridLayout(layersWidget);
    layers->setObjectName(QStringLiteral("layersLayout"));
    layers->setContentsMargins(0, 0, 0, 0);
    layersHeaderLabel = header(layersWidget, "layersHeaderLabel");
    forceLayerNameCheck = named<QCheckBox>(layersWidget, "forceLayerNameCheck");
    forceLayerNameEdit = edit(layersWidget, "forceLayerNameEdit", kKeyboard, kLayerNameLength);
    layers->addWidget(layersHeaderLabel, 0, 0, 1, 2);
    layers->addWidget(forceLayerNameCheck, 1, 0);
    layers->addWidget(forceLayerNameEdit, 1, 1);
    advanced->addWidget(layersWidget);

    typeHeaderLabel = header(advancedWidget, "typeHeaderLabel");
    standardRadio = named<QRadioButton>(advancedWidget, "standardRadio");
    simplifiedRadio = named<QRadioButton>(advancedWidget, "simplifiedRadio");
    advanced->addWidget(typeHeaderLabel);
    advanced->addWidget(standardRadio);
    advanced->addWidget(simplifiedRadio);
    // The type, line ending and alignment radios share one parent widget. Without separate button
    // groups Qt would treat them as a single exclusive set, and choosing a line ending would
    // uncheck the type.
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->addButton(standardRadio);
    m_typeGroup->addButton(simplifiedRadio);

    advFormatHeaderLabel = header(advancedWidget, "advFormatHeaderLabel");
    advanced->addWidget(advFormatHeaderLabel);
    revExtDirCheck = named<QCheckBox>(advancedWidget, "revExtDirCheck");
    advanced->addWidget(revExtDirCheck);
    auto* numbers = new QGridLayout();
    numbers->setObjectName(QStringLiteral("advFormatLayout"));
    decimalsLabel = named<QLabel>(advancedWidget, "decimalsLabel");
    decimalsEdit = edit(advancedWidget, "decimalsEdit", kWholeNumberKeypad, kNumberLength);
    textSizeLabel = named<QLabel>(advancedWidget, "textSizeLabel");
    textSizeEdit = edit(advancedWidget, "textSizeEdit", kDecimalKeypad, 16);
    textSizeUnitLabel = named<QLabel>(advancedWidget, "textSizeUnitLabel");
    newLinesLabel = named<QLabel>(advancedWidget, "newLinesLabel");
    newLineLfRadio = named<QRadioButton>(advancedWidget, "newLineLfRadio");
    newLineCrLfRadio = named<QRadioButton>(advancedWidget, "newLineCrLfRadio");
    numbers->addWidget(decimalsLabel, 0, 0);
    numbers->addWidget(decimalsEdit, 0, 1);
    numbers->addWidget(textSizeLabel, 1, 0);
    numbers->addWidget(textSizeEdit, 1, 1);
    numbers->addWidget(textSizeUnitLabel, 1, 2);
    numbers->addWidget(newLinesLabel, 2, 0);
    numbers->addWidget(newLineLfRadio, 2, 1);
    numbers->addWidget(newLineCrLfRadio, 2, 2);
    numbers->setColumnStretch(3, 1);
    advanced->addLayout(numbers);
    m_newLineGroup = new QButtonGroup(this);
    m_newLineGroup->addButton(newLineLfRadio);
    m_newLineGroup->addButton(newLineCrLfRadio);

    groupHeaderLabel = header(advancedWidget, "groupHeaderLabel");
    advanced->addWidget(groupHeaderLabel);
    auto* group = new QGridLayout();
    group->setObjectName(QStringLiteral("groupLayout"));
    groupAlignLabel = named<QLabel>(advancedWidget, "groupAlignLabel");
    groupAlignLeftRadio = named<QRadioButton>(advancedWidget, "groupAlignLeftRadio");
    groupAlignRightRadio = named<QRadioButton>(advancedWidget, "groupAlignRightRadio");
    lineIndentLabel = named<QLabel>(advancedWidget, "lineIndentLabel");
    lineIndentEdit = edit(advancedWidget, "lineIndentEdit", kWholeNumberKeypad, kNumberLength);
    group->addWidget(groupAlignLabel, 0, 0);
    group->addWidget(groupAlignLeftRadio, 0, 1);
    group->addWidget(groupAlignRightRadio, 0, 2);
    group->addWidget(lineIndentLabel, 1, 0);
    group->addWidget(lineIndentEdit, 1, 1);
    group->setColumnStretch(3, 1);
    advanced->addLayout(group);
    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->addButton(groupAlignLeftRadio);
    m_alignGroup->addButton(groupAlignRightRadio);
    // Gives the alignment a defined state before the first setOptions, since the indent label is
    // worded from this radio.
    groupAlignLeftRadio->setChecked(true);

    column->addWidget(advancedWidget);
    showAdvancedButton = named<QPushButton>(scrollContents, "showAdvancedButton");
    column->addWidget(showAdvancedButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    scrollArea->setWidget(scrollContents);
    outer->addWidget(scrollArea);
    // Hidden explicitly, because the toggle and its button text read this widget's own hidden
    // flag.
    advancedWidget->hide();
}

// Called at construction and again at each language change. It sets captions and the unit name but
// leaves the entered values alone. The indent label and the advanced button depend on state, so
// their wording is chosen by helpers.
void SketchDxfSettingsWidget::retranslateUi()
{
    using sketch_dxf_settings::uiText;
    outputHeaderLabel->setText(uiText("Output"));
    outputSketchLabel->setText(uiText("Sketch:"));
    contourCheck->setText(uiText("Contours/Profiles"));
    outputExtraLabel->setText(uiText("Extra:"));
    dimensionsCheck->setText(uiText("Dimensions"));
    textCheck->setText(uiText("Text Labels"));
    drawingsCheck->setText(uiText("Free-hand Drawings"));
    formatHeaderLabel->setText(uiText("Format"));
    linesAndArcsRadio->setText(uiText("Lines and arcs"));
    polylinesRadio->setText(uiText("Polylines"));
    layersHeaderLabel->setText(uiText("Layers"));
    forceLayerNameCheck->setText(uiText("Force layer name:"));
    typeHeaderLabel->setText(uiText("Type"));
    standardRadio->setText(uiText("Standard"));
    simplifiedRadio->setText(uiText("Compatibility (2D only)"));
    advFormatHeaderLabel->setText(uiText("Advanced Format"));
    revExtDirCheck->setText(uiText("Reverse Extrusion Direction"));
    decimalsLabel->setText(uiText("Decimals:"));
    textSizeLabel->setText(uiText("Text Size:"));
    newLinesLabel->setText(uiText("New Lines:"));
    newLineLfRadio->setText(uiText("LF"));
    newLineCrLfRadio->setText(uiText("CR LF"));
    groupHeaderLabel->setText(uiText("Group Codes"));
    groupAlignLabel->setText(uiText("Alignment:"));
    groupAlignLeftRadio->setText(uiText("Left"));
    groupAlignRightRadio->setText(uiText("Right"));
    textSizeUnitLabel->setText(Tqn::currentUnitName());
    updateLineIndentLabel();
    // Until the owner first fills the widget the button shows the form's own text.
    if (m_filled)
        updateAdvancedButtonText();
    else
        showAdvancedButton->setText(uiText("Show advanced"));
}

void SketchDxfSettingsWidget::changeEvent(QEvent* event)
{
    // The base class still gets the event afterwards, whatever its type.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void SketchDxfSettingsWidget::updateAdvancedButtonText()
{
    // Uses isHidden rather than isVisible: isVisible is also false while a parent is not shown,
    // which would give the wrong caption when the form is filled before it appears.
    showAdvancedButton->setText(advancedWidget->isHidden() ? tr("Show Advanced") : tr("Hide Advanced"));
}

void SketchDxfSettingsWidget::updateLineIndentLabel()
{
    // The same edit holds spaces of indent when aligned left and the column width when aligned
    // right.
    lineIndentLabel->setText(groupAlignLeftRadio->isChecked() ? tr("Line Indent:") : tr("Width:"));
}

// Used both to fill the field and to compare it in differsFrom. If the two formatted differently,
// an untouched form would count as changed.
QString SketchDxfSettingsWidget::formattedTextSize(double mm) const
{
    return Tqn::formatLength(mm);
}

// Overwrites whatever was entered and emits no modified. The three flags say which choices the
// owner supports; a choice not offered is hidden and its default selected, whatever the options
// hold.
void SketchDxfSettingsWidget::setOptions(
    const Tqn::SketchDxfExportOptions& options, bool forcedLayerOffered, bool polylinesOffered, bool alignmentOffered)
{
    using Options = Tqn::SketchDxfExportOptions;
    dimensionsCheck->setChecked(options.dimensions);
    textCheck->setChecked(options.text);
    drawingsCheck->setChecked(options.drawings);

    // Tests one bit, so other bits in layerMode do not affect the box.
    const bool forced = (options.layerMode & Options::ForcedLayer) != 0;
    layersWidget->setVisible(forcedLayerOffered);
    // Checking by code emits toggled(), which is no edit of the user's: kept quiet.
    {
        const QSignalBlocker quiet(forceLayerNameCheck);
        forceLayerNameCheck->setChecked(forcedLayerOffered && forced);
    }
    // Set by hand because the blocker above also silences the connection that normally enables the
    // field.
    forceLayerNameEdit->setEnabled(forced);
    forceLayerNameEdit->setText(options.forcedLayerName);

    // Without polylines a single format remains, so its radio stays checked and cannot be
    // operated.
    linesAndArcsRadio->setEnabled(polylinesOffered);
    polylinesRadio->setVisible(polylinesOffered);
    if (polylinesOffered && options.entityFormat == Options::Polylines)
        polylinesRadio->setChecked(true);
    else
        linesAndArcsRadio->setChecked(true);

    (options.simplified ? simplifiedRadio : standardRadio)->setChecked(true);
    (options.crlf ? newLineCrLfRadio : newLineLfRadio)->setChecked(true);
    revExtDirCheck->setChecked(options.reverseExtrusion);
    decimalsEdit->setText(QString::number(options.decimals));

    groupAlignLabel->setVisible(alignmentOffered);
    groupAlignLeftRadio->setVisible(alignmentOffered);
    groupAlignRightRadio->setVisible(alignmentOffered);
    // A width of 2 or more is what marks right alignment. Width 3 selects right and shows "3";
    // width 1 with indent 4 selects left and shows "4". If alignment is not offered, width 3 is
    // ignored and the indent is shown.
    const bool right = alignmentOffered && options.groupCodeWidth >= 2;
    (right ? groupAlignRightRadio : groupAlignLeftRadio)->setChecked(true);
    lineIndentEdit->setText(QString::number(right ? options.groupCodeWidth : options.lineIndent));
    // Called directly because checking a radio that is already checked emits no toggled signal.
    updateLineIndentLabel();

    // Read afresh at each fill, so the unit caption matches the number formatted on the next line.
    textSizeUnitLabel->setText(Tqn::currentUnitName());
    textSizeEdit->setText(formattedTextSize(options.textSize));

    // Each fill closes the advanced part, even if the user had it open.
    advancedWidget->hide();
    // From here on a language change words the button by the state of the advanced part.
    m_filled = true;
    updateAdvancedButtonText();
}

// Takes every value from the widgets, including hidden ones, and always returns true. Each number
// that cannot be read gets a fallback, so the caller has no error to handle.
bool SketchDxfSettingsWidget::getOptions(Tqn::SketchDxfExportOptions& options) const
{
    using namespace sketch_dxf_settings;
    using Options = Tqn::SketchDxfExportOptions;
    options.decimals = decimalsOf(decimalsEdit->text());
    const std::optional<double> size = decimalNumber(textSizeEdit->text());
    // Unreadable text gives the fallback, while zero or a negative number gives 0.0. Anything else
    // is converted from the current unit to millimetres: with centimetres as the unit, "2.5"
    // becomes 25.0.
    if (!size)
        options.textSize = kFallbackTextSize;
    else
        options.textSize = *size > 0.0 ? *size * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
    // The mode is written as a whole, so the result is either the forced layer bit or 0. The name
    // is stored even when the box is unchecked and so survives switching it off and on.
    options.layerMode = forceLayerNameCheck->isChecked() ? Options::ForcedLayer : 0;
    options.forcedLayerName = forceLayerNameEdit->text();
    options.entityFormat = polylinesRadio->isChecked() ? Options::Polylines : Options::LinesAndArcs;
    options.simplified = simplifiedRadio->isChecked();
    options.dimensions = dimensionsCheck->isChecked();
    options.text = textCheck->isChecked();
    options.drawings = drawingsCheck->isChecked();
    options.crlf = newLineCrLfRadio->isChecked();
    options.reverseExtrusion = revExtDirCheck->isChecked();
    const std::optional<int32_t> indent = wholeNumber(lineIndentEdit->text());
    // Indent and width exclude each other: the one not chosen is set to its neutral value, 0 for
    // indent and 1 for width. Right with "3" gives width 3 and indent 0. Right with "1" or
    // unreadable text gives width 1, which setOptions shows as left aligned.
    if (groupAlignRightRadio->isChecked()) {
        options.groupCodeWidth = indent && *indent >= 2 ? *indent : 1;
        options.lineIndent = 0;
    }
    else {
        // Left with "4" gives indent 4 and width 1; zero, negative or unreadable text gives no
        // indent.
        options.lineIndent = indent && *indent >= 1 ? *indent : 0;
        options.groupCodeWidth = 1;
    }
    return true;
}

// Compares the form as it stands with the given options, without going through getOptions. An
// unreadable whole number counts as a difference, although getOptions would replace it by a
// fallback.
bool SketchDxfSettingsWidget::differsFrom(const Tqn::SketchDxfExportOptions& options) const
{
    using namespace sketch_dxf_settings;
    using Options = Tqn::SketchDxfExportOptions;
    // The bit is turned into a bool first, so that other mode bits cannot make the comparison
    // fail.
    if (((options.layerMode & Options::ForcedLayer) != 0) != forceLayerNameCheck->isChecked()
        || forceLayerNameEdit->text() != options.forcedLayerName)
        return true;
    if (linesAndArcsRadio->isChecked() != (options.entityFormat == Options::LinesAndArcs))
        return true;
    if (simplifiedRadio->isChecked() != options.simplified || newLineCrLfRadio->isChecked() != options.crlf
        || dimensionsCheck->isChecked() != options.dimensions || textCheck->isChecked() != options.text
        || drawingsCheck->isChecked() != options.drawings || revExtDirCheck->isChecked() != options.reverseExtrusion)
        return true;
    const std::optional<int32_t> decimals = wholeNumber(decimalsEdit->text());
    // The number is compared before any limiting: "20" differs from stored decimals of 16, though
    // getOptions would return 16.
    if (!decimals || *decimals != options.decimals)
        return true;
    // Compared as text on purpose: what the user sees is what counts.
    if (textSizeEdit->text() != formattedTextSize(options.textSize))
        return true;
    const std::optional<int32_t> indent = wholeNumber(lineIndentEdit->text());
    if (!indent)
        return true;
    // The neutral value of the other field is checked too, because the number alone is ambiguous.
    // Left with "0" matches indent 0, but options with width 3 still differ since they mean right
    // alignment.
    if (groupAlignRightRadio->isChecked())
        return *indent != options.groupCodeWidth || options.lineIndent != 0;
    return *indent != options.lineIndent || options.groupCodeWidth != 1;
}

// Shows the user the value that will be used: "20" turns into "16", and an empty field into "8".
// Setting the text does not emit editingFinished, so the slot does not call itself.
void SketchDxfSettingsWidget::on_decimalsEdit_editingFinished()
{
    decimalsEdit->setText(QString::number(sketch_dxf_settings::decimalsOf(decimalsEdit->text())));
}

void SketchDxfSettingsWidget::on_showAdvancedButton_clicked()
{
    // Also set here, since the user may open the advanced part before the first setOptions; a
    // later language change must then keep the caption that fits.
    m_filled = true;
    advancedWidget->setVisible(advancedWidget->isHidden());
    updateAdvancedButtonText();
}

void SketchDxfSettingsWidget::on_groupAlignLeftRadio_toggled(bool)
{
    // The argument is not needed, as the label is worded from the radio's current state.
    updateLineIndentLabel();
}

} // namespace FieldTransfer
