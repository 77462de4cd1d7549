/*
 * Builds the settings pages for PDF, measurement DXF, sketch DXF and nesting DXF and translates
 * between their controls and option values. The PDF page reads and writes a settings object
 * itself; the three DXF pages know no store and take and return option structures instead. Their
 * owner passes values in with setOptions, the user edits, and options() reads the controls back,
 * correcting bad numbers on the way. The sketch and nesting pages keep a copy of what was passed
 * in, so setOptions should come before options(). Object names matter throughout: the style sheet
 * and findChild rely on them.
 */
#include "workshop/publish/PublishSettingsPages.h"

#include <algorithm>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "base/text/Units.h"

namespace ExplorerModule {

namespace {

// Keys inside the group that the caller has opened; the page adds no group of its own. The words
// stored under them are spelled out in both load and store, and the two must agree.
constexpr char kInfoPlacement[] = "InfoPlacement";
constexpr char kInfoRecurrence[] = "InfoRecurrence";
// The rule picks the widget by its object name, so only the scroll contents turn white and the
// controls inside keep their look. A new name in scrollContents would need the same change here.
constexpr char kWhiteContents[] = "QWidget#scrollAreaWidgetContents { background: white; }";

// Hands the widget back with its own type, so that creating, naming and assigning or adding it to
// a layout fit in one expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* header(QWidget* parent, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, parent), name);
    // The font is copied, changed and set again because the label gives its own font out for
    // reading only. Size and family stay those of the label.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QFrame* separator(QWidget* parent, const char* name)
{
    auto* line = named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A number typed into a field, or the fallback when the text is none.
int typedInt(const QString& text, int fallback)
{
    // toInt returns 0 for a text that is no number, which could also have been typed; only the
    // flag tells them apart. " 12 " gives 12, while "", "abc" and "1.5" give the fallback.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Sets each button to its own value, so that none may end checked.
void setExclusiveChecks(QButtonGroup* group, std::initializer_list<std::pair<QRadioButton*, bool>> states)
{
    // An exclusive group does not let its checked button be unchecked directly. If A is checked
    // and all states passed in are false, A would stay checked; with the rule off for the loop,
    // the group ends with no button checked. Turning it on again restores the normal behaviour for
    // clicks.
    group->setExclusive(false);
    for (const auto& [button, checked] : states)
        button->setChecked(checked);
    group->setExclusive(true);
}

// A frameless scroll area with white contents that fills the page.
QWidget* scrollContents(QWidget* page)
{
    page->setStyleSheet(QLatin1String(kWhiteContents));
    auto* area = named(new QScrollArea(page), "scrollArea");
    area->setFrameShape(QFrame::NoFrame);
    // Lets the contents take the width and height of the area when there is room; otherwise they
    // would stay at their size hint. Scroll bars appear once the page gets smaller than the
    // contents need.
    area->setWidgetResizable(true);
    auto* contents = named(new QWidget, "scrollAreaWidgetContents");
    // The area takes ownership of the contents, which is why they are made without a parent. The
    // caller puts its layout on the returned widget and not on the page, whose layout holds the
    // area.
    area->setWidget(contents);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    return contents;
}

} // namespace

// Keeps the number of decimals within 0 to 16: "20" gives 16, "-3" gives 0, and an empty or
// unreadable text gives 8. Two pages use it, both when a field is left and when the options are
// read, so the field and the result agree.
int normalizedDecimals(const QString& text)
{
    return std::clamp(typedInt(text, 8), 0, 16);
}

// ---------------------------------------------------------------------------------------------

MeasurementPdfSettingsWidget::MeasurementPdfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasurementPdfSettingsWidget"));
    // A local shorthand for a fixed translation context. The literals passed to it carry the same
    // context in QT_TRANSLATE_NOOP, which marks them for the translation tools.
    const auto text
        = [](const char* source) { return QCoreApplication::translate("MeasurementPdfSettingsWidget", source); };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* position = named(
        new QGroupBox(
            text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Position of project / file details")), this),
        "infoPositionGroup");
    auto* compass = new QGridLayout(position);
    // The four buttons are children of one group box and so exclude each other without a button
    // group. A button given another parent would fall out of that rule.
    m_top = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Top")), position), "infoTopRadio");
    m_left = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Left")), position), "infoLeftRadio");
    m_right = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Right")), position), "infoRightRadio");
    m_bottom = named(new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Bottom")), position),
        "infoBottomRadio");
    // Each button sits in a three by three grid on the side that it stands for; the corners and
    // the middle stay empty.
    compass->addWidget(m_top, 0, 1);
    compass->addWidget(m_left, 1, 0);
    compass->addWidget(m_right, 1, 2);
    compass->addWidget(m_bottom, 2, 1);
    // A second group box gives the next two buttons their own parent, so choosing one of them does
    // not clear the position above.
    auto* repeat = named(
        new QGroupBox(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Repeat project / file details")), this),
        "repeatInfoGroup");
    auto* repeatLayout = new QVBoxLayout(repeat);
    m_overview = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Only on overview page")), repeat),
        "infoOverviewPageRadio");
    m_allPages = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("MeasurementPdfSettingsWidget", "Repeat on each page")), repeat),
        "infoAllPagesRadio");
    repeatLayout->addWidget(m_overview);
    repeatLayout->addWidget(m_allPages);
    grid->addWidget(position, 0, 0);
    // This spacer and the one in the last row take up the spare width and height, which keeps both
    // boxes in the top left corner.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addWidget(repeat, 1, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
}

void MeasurementPdfSettingsWidget::load(const QSettings& settings)
{
    // A missing key reads as an empty string and, like any unknown word, ends at the bottom
    // position. The comparison is exact, so "Left" is not taken for "left".
    const QString placement = settings.value(QLatin1String(kInfoPlacement)).toString();
    if (placement == QLatin1String("left"))
        m_left->setChecked(true);
    else if (placement == QLatin1String("right"))
        m_right->setChecked(true);
    else if (placement == QLatin1String("top"))
        m_top->setChecked(true);
    else
        m_bottom->setChecked(true);
    // Only the word "overview" limits the details to the first choice; a missing or different
    // value means that they are repeated on each page.
    const bool overview = settings.value(QLatin1String(kInfoRecurrence)).toString() == QLatin1String("overview");
    (overview ? m_overview : m_allPages)->setChecked(true);
}

void MeasurementPdfSettingsWidget::store(QSettings& settings) const
{
    // The bottom position is the last case here as it is in load, so the two agree on the default.
    // The words have to be the ones load compares with: a button checked from "right" is written
    // back as "right".
    const char* placement = m_left->isChecked() ? "left"
        : m_top->isChecked()                    ? "top"
        : m_right->isChecked()                  ? "right"
                                                : "bottom";
    settings.setValue(QLatin1String(kInfoPlacement), QLatin1String(placement));
    settings.setValue(QLatin1String(kInfoRecurrence), QLatin1String(m_overview->isChecked() ? "overview" : "all"));
}

// ---------------------------------------------------------------------------------------------

ModelDxfSettingsWidget::ModelDxfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ModelDxfSettingsWidget"));
    const auto text
        = [](const char* source) { return QCoreApplication::translate("ModelDxfSettingsWidgetClass", source); };
    // Has to be set before the first call of check or radio, because both create their controls as
    // children of m_contents.
    m_contents = scrollContents(this);
    auto* grid = new QGridLayout(m_contents);

    grid->addWidget(
        header(m_contents, "outputHeaderLabel", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Output"))), 0,
        0);
    auto* output = named(new QWidget(m_contents), "outputWidget");
    auto* outputGrid = new QGridLayout(output);
    outputGrid->setContentsMargins(12, 0, 0, 0);
    outputGrid->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Measurement:")), output),
            "outputMsrLabel"),
        0, 0);
    outputGrid->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Extra:")), output), "outputExtraLabel"),
        0, 1);
    m_contour = check("contourCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Contours")));
    m_original = check("originalCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Raw Lines")));
    m_ipt = check("iptPointsCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "IPT points")));
    m_sampling
        = check("samplingPointsCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Sampling points")));
    m_machineOrigin
        = check("machineOrgCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Machine Origin")));
    m_zLines = check("zLinesCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Draw Z-coordinates")));
    m_levelSymbol = check("levelSymbolCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Level Symbol")));
    m_leapPoints = check("leapPointsCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Leap Points")));
    // Row 0 holds the two column titles, so both columns of boxes start at row 1. The order in
    // each list is the order on screen.
    int row = 1;
    for (QCheckBox* box : { m_contour, m_original, m_ipt, m_sampling })
        outputGrid->addWidget(box, row++, 0);
    row = 1;
    for (QCheckBox* box : { m_machineOrigin, m_zLines, m_levelSymbol, m_leapPoints })
        outputGrid->addWidget(box, row++, 1);
    grid->addWidget(output, 1, 0);
    grid->addWidget(separator(m_contents, "line_7"), 2, 0);
    grid->addWidget(
        header(m_contents, "formatHeaderLabel", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Format"))), 3,
        0);
    m_lines = radio("linesRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Lines and arcs")));
    m_poly2D = radio("poly2DRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "2D Polylines")));
    m_poly3D = radio("poly3DRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "3D Polylines")));
    grid->addWidget(m_lines, 4, 0);
    grid->addWidget(m_poly2D, 5, 0);
    grid->addWidget(m_poly3D, 6, 0);

    // One container for everything behind the advanced button, so that showing or hiding it is a
    // single call and the rows below move up.
    m_advanced = named(new QWidget(m_contents), "advancedWidget");
    auto* advanced = new QGridLayout(m_advanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    m_standard = radio("standardRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Standard")));
    m_simplified
        = radio("simplifiedRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Compatibility (2D only)")));
    m_revExtDir = check(
        "revExtDirCheck", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Reverse Extrusion Direction")));
    m_decimals = named(new QLineEdit(m_advanced), "decimalsEdit");
    m_decimals->setMaximumWidth(60);
    m_lf = radio("newLineLfRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "LF")));
    m_crlf = radio("newLineCrLfRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "CR LF")));
    m_alignLeft = radio("groupAlignLeftRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Left")));
    m_alignRight = radio("groupAlignRightRadio", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Right")));
    m_lineIndent = named(new QLineEdit(m_advanced), "lineIndentEdit");
    m_lineIndent->setMaximumWidth(60);
    m_lineIndentLabel
        = named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Line Indent:")), m_advanced),
            "lineIndentLabel");
    // check and radio made these as children of m_contents. They belong to the advanced block and
    // must be hidden together with it, so they move there. The two line edits and the indent label
    // were created inside it already.
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_standard, m_simplified, m_revExtDir, m_lf, m_crlf, m_alignLeft, m_alignRight })
        widget->setParent(m_advanced);
    // The two alignment buttons are exclusive through their common parent.
    auto* alignBox = new QWidget(m_advanced);
    // The box gives the alignment pair a parent of its own. Left directly in the advanced block,
    // the two would share a parent with the line end and type buttons. Both are moved here a
    // second time, after the loop above.
    auto* alignRow = new QHBoxLayout(alignBox);
    alignRow->setContentsMargins(0, 0, 0, 0);
    m_alignLeft->setParent(alignBox);
    m_alignRight->setParent(alignBox);
    alignRow->addWidget(m_alignLeft);
    alignRow->addWidget(m_alignRight);
    alignRow->addStretch();
    // The row counter goes up with the last cell of each row. A label placed at r without the
    // increment shares its row with the field that follows, so a new row has to keep this pattern
    // or later controls will overlap.
    int r = 0;
    advanced->addWidget(separator(m_advanced, "line_9"), r++, 0, 1, 3);
    advanced->addWidget(
        header(m_advanced, "typeHeaderLabel", text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Type"))), r++, 0,
        1, 3);
    advanced->addWidget(m_standard, r++, 0, 1, 3);
    advanced->addWidget(m_simplified, r++, 0, 1, 3);
    advanced->addWidget(separator(m_advanced, "line_6"), r++, 0, 1, 3);
    advanced->addWidget(header(m_advanced, "formatHeaderLabel_2",
                            text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Advanced Format"))),
        r++, 0, 1, 3);
    advanced->addWidget(m_revExtDir, r++, 0, 1, 3);
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Decimals:")), m_advanced),
            "decimalsLabel"),
        r, 0);
    advanced->addWidget(m_decimals, r++, 1);
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "New Lines:")), m_advanced),
            "lineEndLabel"),
        r, 0);
    // Both line end buttons share the label's row, in the second and third column; only the second
    // of them moves the counter on.
    advanced->addWidget(m_lf, r, 1);
    advanced->addWidget(m_crlf, r++, 2);
    advanced->addWidget(separator(m_advanced, "line_12"), r++, 0, 1, 3);
    advanced->addWidget(header(m_advanced, "formatHeaderLabel_3",
                            text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Group Codes"))),
        r++, 0, 1, 3);
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Alignment:")), m_advanced),
            "groupAlignLabel"),
        r, 0);
    advanced->addWidget(alignBox, r++, 1, 1, 2);
    advanced->addWidget(m_lineIndentLabel, r, 0);
    advanced->addWidget(m_lineIndent, r++, 1);
    grid->addWidget(m_advanced, 8, 0);
    grid->addWidget(separator(m_contents, "line_10"), 9, 0);
    m_showAdvanced
        = named(new QPushButton(text(QT_TRANSLATE_NOOP("ModelDxfSettingsWidgetClass", "Show advanced")), m_contents),
            "showAdvancedButton");
    m_showAdvanced->setAutoDefault(false);
    grid->addWidget(m_showAdvanced, 10, 0, Qt::AlignLeft);
    // The empty row below the button takes the spare height, so the controls stay together at the
    // top while the advanced block is hidden.
    grid->setRowStretch(11, 1);

    for (auto [first, second] :
        { std::pair { m_lines, m_poly2D }, std::pair { m_lf, m_crlf }, std::pair { m_simplified, m_standard } }) {
        // Line end and type buttons all have the same parent, and without groups checking LF would
        // uncheck Standard. The groups are also what setOptions reaches through group(), so each
        // of these buttons needs one. The three entity forms form one group, which is why the
        // first pass adds a third button.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
        if (first == m_lines)
            group->addButton(m_poly3D);
    }
    // Starting states for a page that has not been given options yet. The entity form and the type
    // have none here and stay unchecked until setOptions runs.
    m_lf->setChecked(true);
    m_alignLeft->setChecked(true);

    // The scroll area is a local of scrollContents, so it is found again by the name it got there.
    // The list follows the page from top to bottom and includes the controls of the hidden block.
    const std::vector<QWidget*> order { findChild<QWidget*>(QStringLiteral("scrollArea")), m_contour, m_original, m_ipt,
        m_sampling, m_machineOrigin, m_zLines, m_levelSymbol, m_leapPoints, m_lines, m_poly2D, m_poly3D, m_standard,
        m_simplified, m_revExtDir, m_decimals, m_lf, m_crlf, m_alignLeft, m_alignRight, m_lineIndent, m_showAdvanced };
    // Each call links one control to the next, so the whole chain results only if the pairs run
    // from front to back. A new control has to be added at its place in the list.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The slots ignore their argument and read both boxes themselves, so the constant 0 has no
    // effect.
    connect(m_contour, &QCheckBox::toggled, this, [this] { on_contourCheck_stateChanged(0); });
    connect(m_original, &QCheckBox::toggled, this, [this] { on_originalCheck_stateChanged(0); });
    // The text is corrected only when the field is left or Enter is pressed. Doing it on each
    // change would replace a number while it is still being typed.
    connect(m_decimals, &QLineEdit::editingFinished, this, &ModelDxfSettingsWidget::on_decimalsEdit_editingFinished);
    connect(m_alignLeft, &QRadioButton::toggled, this, &ModelDxfSettingsWidget::on_groupAlignLeftRadio_toggled);
    connect(m_showAdvanced, &QPushButton::clicked, this, &ModelDxfSettingsWidget::on_showAdvancedButton_clicked);
}

// Needs m_contents to be set. The font is copied and set again to get 8 point text without
// changing the family; the caller places the box in a layout.
QCheckBox* ModelDxfSettingsWidget::check(const char* name, const QString& text)
{
    auto* box = named(new QCheckBox(text, m_contents), name);
    QFont small = box->font();
    small.setPointSize(8);
    box->setFont(small);
    return box;
}

// The button starts as a child of m_contents and without a group. The constructor assigns a group
// or a separate parent afterwards, and until then it would exclude all its siblings.
QRadioButton* ModelDxfSettingsWidget::radio(const char* name, const QString& text)
{
    auto* button = named(new QRadioButton(text, m_contents), name);
    QFont small = button->font();
    small.setPointSize(8);
    button->setFont(small);
    return button;
}

// Fills the controls and folds the advanced block away. No copy of the options is kept, so a field
// without a control is known only to the caller, who passes it again to options().
void ModelDxfSettingsWidget::setOptions(const Tqn::MsrDxfExportOptions& options)
{
    {
        // The pair rule would change what is handed in while the boxes are filled one by one.
        const QSignalBlocker blockContour(m_contour);
        const QSignalBlocker blockOriginal(m_original);
        // With both values false, both boxes end empty. If signals were on, clearing the first box
        // could set the second, and clearing the second would then set the first again. The rule
        // takes hold at the next change by the user.
        m_contour->setChecked(options.contours);
        m_original->setChecked(options.rawLines);
    }
    m_ipt->setChecked(options.iptPoints);
    m_sampling->setChecked(options.samplingPoints);
    m_levelSymbol->setChecked(options.levelSymbol);
    m_leapPoints->setChecked(options.leapPoints);
    m_machineOrigin->setChecked(options.machineOrigin);
    m_zLines->setChecked(options.zLines);
    m_revExtDir->setChecked(options.reverseExtrusion);
    // The three flags are shown as they come: if none is set, no button is checked. Where more
    // than one is set the last of them would win, so loadPages reduces them to one before calling.
    setExclusiveChecks(m_lines->group(),
        { { m_lines, options.linesAndArcs }, { m_poly2D, options.polylines2D }, { m_poly3D, options.polylines3D } });
    // One flag drives two buttons, so exactly one of them ends checked.
    setExclusiveChecks(
        m_simplified->group(), { { m_simplified, options.experimental }, { m_standard, !options.experimental } });
    setExclusiveChecks(m_crlf->group(), { { m_crlf, options.crlf }, { m_lf, !options.crlf } });
    m_decimals->setText(QString::number(options.decimals));
    // One text field serves two values. A width of 2 or more means right alignment and the field
    // shows that width; otherwise it means left and the field shows the indent. Width 4 shows
    // Right and "4"; width 1 with indent 2 shows Left and "2".
    const bool right = options.groupCodeWidth >= 2;
    (right ? m_alignRight : m_alignLeft)->setChecked(true);
    // The toggled signal comes only when the state changes. If Left is checked already and stays
    // so, no signal would correct the label, so the slot is called directly.
    on_groupAlignLeftRadio_toggled(!right);
    m_lineIndent->setText(QString::number(right ? options.groupCodeWidth : options.lineIndent));
    // The block is folded each time options are set, and the button text has to follow because the
    // slot that normally changes it does not run here.
    m_advanced->hide();
    m_showAdvanced->setText(tr("Show Advanced"));
}

// Changes only the fields that have a control here and leaves the rest of the caller's object
// alone. That is why the caller first fills it from the store, and why its sketch part passes
// through untouched.
void ModelDxfSettingsWidget::options(Tqn::MsrDxfExportOptions& options) const
{
    options.experimental = m_simplified->isChecked();
    options.contours = m_contour->isChecked();
    options.rawLines = m_original->isChecked();
    options.iptPoints = m_ipt->isChecked();
    options.samplingPoints = m_sampling->isChecked();
    options.levelSymbol = m_levelSymbol->isChecked();
    options.leapPoints = m_leapPoints->isChecked();
    options.machineOrigin = m_machineOrigin->isChecked();
    options.zLines = m_zLines->isChecked();
    options.linesAndArcs = m_lines->isChecked();
    options.reverseExtrusion = m_revExtDir->isChecked();
    options.polylines2D = m_poly2D->isChecked();
    options.polylines3D = m_poly3D->isChecked();
    options.crlf = m_crlf->isChecked();
    // Corrected here as well, since a read can happen before the field has reported the end of an
    // edit.
    options.decimals = normalizedDecimals(m_decimals->text());
    // Only one of width and indent is kept, and the other gets its neutral value. With Right, "4"
    // gives width 4 and indent 0, while "1", "-3" or "abc" give width 1, which setOptions shows as
    // Left next time.
    if (m_alignRight->isChecked()) {
        const int width = typedInt(m_lineIndent->text(), 1);
        options.groupCodeWidth = width < 2 ? 1 : width;
        options.lineIndent = 0;
    }
    else {
        const int indent = typedInt(m_lineIndent->text(), 0);
        // With Left, an indent below 1 becomes 0, and so does a text that is no number. The width
        // of 1 is what makes setOptions choose Left again.
        options.lineIndent = indent < 1 ? 0 : indent;
        options.groupCodeWidth = 1;
    }
}

// Keeps at least one of contours and raw lines checked: clearing the last one sets the other.
// Setting it raises its own signal, but that slot then finds a checked box and does nothing, so
// the two do not call each other endlessly.
void ModelDxfSettingsWidget::on_contourCheck_stateChanged(int)
{
    if (!m_contour->isChecked() && !m_original->isChecked())
        m_original->setChecked(true);
}

void ModelDxfSettingsWidget::on_originalCheck_stateChanged(int)
{
    // The same test with the opposite result: here the contour box is the one that comes back.
    if (!m_contour->isChecked() && !m_original->isChecked())
        m_contour->setChecked(true);
}

void ModelDxfSettingsWidget::on_decimalsEdit_editingFinished()
{
    // Shows the user the number that will really be used: "25" turns into "16" as soon as the
    // field is left.
    m_decimals->setText(QString::number(normalizedDecimals(m_decimals->text())));
}

// Changes only the label, not the number. An indent of 3 typed before the switch to Right is read
// as a width of 3 afterwards, and the other way round.
void ModelDxfSettingsWidget::on_groupAlignLeftRadio_toggled(bool checked)
{
    m_lineIndentLabel->setText(checked ? tr("Line Indent:") : tr("Width:"));
}

void ModelDxfSettingsWidget::on_showAdvancedButton_clicked()
{
    // isHidden tells whether the block itself was hidden. isVisible would also be false while the
    // page is not on screen, for instance before the dialog is shown, and the button could then
    // open a block that is already open.
    m_advanced->setVisible(m_advanced->isHidden());
    // Read after the change, so the text names what the next click will do.
    m_showAdvanced->setText(m_advanced->isHidden() ? tr("Show Advanced") : tr("Hide Advanced"));
}

// ---------------------------------------------------------------------------------------------

SketchDxfSettingsWidget::SketchDxfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SketchDxfSettingsWidget"));
    const auto text
        = [](const char* source) { return QCoreApplication::translate("SketchDxfSettingsWidgetClass", source); };
    // The contents are needed only while the page is being built, so they are kept in a local; the
    // controls take them, or a block inside them, as their parent.
    QWidget* contents = scrollContents(this);
    auto* grid = new QGridLayout(contents);
    // The row counter goes up with the last cell of a row, so a cell placed at r alone shares its
    // row with the next one.
    int r = 0;
    grid->addWidget(
        header(contents, "outputHeaderLabel", text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Output"))), r++,
        0, 1, 3);
    grid->addWidget(named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Sketch:")), contents),
                        "outputSketchLabel"),
        r, 0);
    grid->addWidget(named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Extra:")), contents),
                        "outputExtraLabel"),
        r++, 1);
    m_contour
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Contours/Profiles")), contents),
            "contourCheck");
    // Shown for information only: it is checked, cannot be changed, and options() does not read
    // it.
    m_contour->setChecked(true);
    m_contour->setEnabled(false);
    m_dimensions = named(new QCheckBox(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Dimensions")), contents),
        "dimensionsCheck");
    m_text = named(
        new QCheckBox(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Text Labels")), contents), "textCheck");
    m_drawings
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Free-hand Drawings")), contents),
            "drawingsCheck");
    grid->addWidget(m_contour, r, 0);
    grid->addWidget(m_dimensions, r++, 1);
    grid->addWidget(m_text, r++, 1);
    grid->addWidget(m_drawings, r++, 1);
    grid->addWidget(separator(contents, "line_1"), r++, 0, 1, 3);
    grid->addWidget(
        header(contents, "formatHeaderLabel", text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Format"))), r++,
        0, 1, 3);
    // These two are children of the contents, apart from the other radio buttons in the advanced
    // block. Their group is made near the end of the constructor.
    m_lines
        = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Lines and arcs")), contents),
            "linesAndArcsRadio");
    m_polylines
        = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Polylines")), contents),
            "polylinesRadio");
    grid->addWidget(m_lines, r++, 0, 1, 3);
    grid->addWidget(m_polylines, r++, 0, 1, 3);

    m_advanced = named(new QWidget(contents), "advancedWidget");
    auto* advanced = new QGridLayout(m_advanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    int a = 0;
    // The layer controls have a container of their own inside the advanced block, because
    // setOptions hides them for an output that does not offer them while the rest of the block
    // remains.
    m_layers = named(new QWidget(m_advanced), "layersWidget");
    auto* layers = new QGridLayout(m_layers);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(separator(m_layers, "line_2"), 0, 0, 1, 2);
    layers->addWidget(
        header(m_layers, "layersHeaderLabel", text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Layers"))), 1, 0,
        1, 2);
    m_forceLayer
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Force one layer:")), m_layers),
            "forceLayerNameCheck");
    m_forceLayerName = named(new QLineEdit(m_layers), "forceLayerNameEdit");
    layers->addWidget(m_forceLayer, 2, 0);
    layers->addWidget(m_forceLayerName, 2, 1);
    advanced->addWidget(m_layers, a++, 0, 1, 3);
    advanced->addWidget(separator(m_advanced, "line_3"), a++, 0, 1, 3);
    advanced->addWidget(
        header(m_advanced, "typeHeaderLabel", text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Type"))), a++, 0,
        1, 3);
    m_standard
        = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Standard")), m_advanced),
            "standardRadio");
    m_simplified
        = named(new QRadioButton(
                    text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Compatibility (2D only)")), m_advanced),
            "simplifiedRadio");
    advanced->addWidget(m_standard, a++, 0, 1, 3);
    advanced->addWidget(m_simplified, a++, 0, 1, 3);
    advanced->addWidget(separator(m_advanced, "line_4"), a++, 0, 1, 3);
    advanced->addWidget(header(m_advanced, "advFormatHeaderLabel",
                            text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Advanced Format"))),
        a++, 0, 1, 3);
    m_revExtDir
        = named(new QCheckBox(
                    text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Reverse Extrusion Direction")), m_advanced),
            "revExtDirCheck");
    advanced->addWidget(m_revExtDir, a++, 0, 1, 3);
    m_decimals = named(new QLineEdit(m_advanced), "decimalsEdit");
    m_decimals->setMaximumWidth(60);
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Decimals:")), m_advanced),
            "decimalsLabel"),
        a, 0);
    advanced->addWidget(m_decimals, a++, 1);
    m_textSize = named(new QLineEdit(m_advanced), "textSizeEdit");
    m_textSize->setMaximumWidth(60);
    // Empty until setOptions fills in the name of the unit in use at that moment.
    m_textSizeUnit = named(new QLabel(m_advanced), "textSizeUnitLabel");
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Text Size:")), m_advanced),
            "textSizeLabel"),
        a, 0);
    advanced->addWidget(m_textSize, a, 1);
    advanced->addWidget(m_textSizeUnit, a++, 2);
    m_lf = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "LF")), m_advanced), "newLineLfRadio");
    m_crlf = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "CR LF")), m_advanced),
        "newLineCrLfRadio");
    advanced->addWidget(
        named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "New Lines:")), m_advanced),
            "lineEndLabel"),
        a, 0);
    advanced->addWidget(m_lf, a, 1);
    advanced->addWidget(m_crlf, a++, 2);
    advanced->addWidget(separator(m_advanced, "line_5"), a++, 0, 1, 3);
    advanced->addWidget(header(m_advanced, "groupCodeHeaderLabel",
                            text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Group Codes"))),
        a++, 0, 1, 3);
    m_groupAlignLabel
        = named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Alignment:")), m_advanced),
            "groupAlignLabel");
    // This pair gets no button group; its common parent makes the two exclusive and keeps them
    // apart from the line end and type buttons.
    auto* alignBox = new QWidget(m_advanced);
    auto* alignRow = new QHBoxLayout(alignBox);
    alignRow->setContentsMargins(0, 0, 0, 0);
    m_alignLeft = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Left")), alignBox),
        "groupAlignLeftRadio");
    m_alignRight = named(new QRadioButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Right")), alignBox),
        "groupAlignRightRadio");
    alignRow->addWidget(m_alignLeft);
    alignRow->addWidget(m_alignRight);
    alignRow->addStretch();
    advanced->addWidget(m_groupAlignLabel, a, 0);
    advanced->addWidget(alignBox, a++, 1, 1, 2);
    m_lineIndentLabel
        = named(new QLabel(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Line Indent:")), m_advanced),
            "lineIndentLabel");
    m_lineIndent = named(new QLineEdit(m_advanced), "lineIndentEdit");
    m_lineIndent->setMaximumWidth(60);
    advanced->addWidget(m_lineIndentLabel, a, 0);
    advanced->addWidget(m_lineIndent, a++, 1);
    grid->addWidget(m_advanced, r++, 0, 1, 3);
    grid->addWidget(separator(contents, "line_6"), r++, 0, 1, 3);
    m_showAdvanced
        = named(new QPushButton(text(QT_TRANSLATE_NOOP("SketchDxfSettingsWidgetClass", "Show advanced")), contents),
            "showAdvancedButton");
    m_showAdvanced->setAutoDefault(false);
    grid->addWidget(m_showAdvanced, r++, 0, 1, 3, Qt::AlignLeft);
    // At this point r is the first row after the last control, so that empty row takes the spare
    // height.
    grid->setRowStretch(r, 1);

    for (auto [first, second] :
        { std::pair { m_lines, m_polylines }, std::pair { m_lf, m_crlf }, std::pair { m_simplified, m_standard } }) {
        // Line end and type buttons share the advanced block as parent and would otherwise act as
        // one set of four, in which only one could be checked.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
    }
    // The order runs through the advanced controls even while they are hidden; focus skips hidden
    // widgets, so nothing has to change when the block opens. A control missing here would keep a
    // place given by the order of creation.
    const std::vector<QWidget*> order { findChild<QWidget*>(QStringLiteral("scrollArea")), m_contour, m_dimensions,
        m_text, m_drawings, m_lines, m_polylines, m_forceLayer, m_forceLayerName, m_standard, m_simplified, m_revExtDir,
        m_decimals, m_textSize, m_lf, m_crlf, m_alignLeft, m_alignRight, m_lineIndent, m_showAdvanced };
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The name can be edited only while one layer is forced. The signal covers clicks; setOptions
    // has to set the state itself, because no signal comes when the box already has the right
    // value.
    connect(m_forceLayer, &QCheckBox::toggled, m_forceLayerName, &QLineEdit::setEnabled);
    connect(m_decimals, &QLineEdit::editingFinished, this, &SketchDxfSettingsWidget::on_decimalsEdit_editingFinished);
    connect(m_alignLeft, &QRadioButton::toggled, this, &SketchDxfSettingsWidget::on_groupAlignLeftRadio_toggled);
    connect(m_showAdvanced, &QPushButton::clicked, this, &SketchDxfSettingsWidget::on_showAdvancedButton_clicked);
}

// Shows the options in the shape that the three switches allow, so one class can serve outputs
// with different choices. The switches also affect what options() returns later, because a value
// that is not offered is set to its plain choice here.
void SketchDxfSettingsWidget::setOptions(
    const Tqn::SketchDxfExportOptions& options, bool allowPolylines, bool showLayers, bool showGroupAlignment)
{
    // A whole copy is kept because some fields may have no control on this page; options() starts
    // from it and returns them unchanged.
    m_options = options;
    m_dimensions->setChecked(options.dimensions);
    m_text->setChecked(options.text);
    m_drawings->setChecked(options.drawings);
    m_layers->setVisible(showLayers);
    // The layer mode is tested as a set of bits, so the forced layer is recognised also when other
    // bits are set with it.
    const bool forced = (options.layerMode & Tqn::SketchDxfExportOptions::ForcedLayer) != 0;
    // When the layer block is hidden the box is cleared even if a layer is forced in the options.
    // The user could not see or change it, and options() reads this box, so the result then has
    // layer mode 0.
    m_forceLayer->setChecked(showLayers && forced);
    m_forceLayerName->setEnabled(forced);
    m_forceLayerName->setText(options.forcedLayerName);
    // With polylines not on offer, lines and arcs are the only form left: the button is shown as a
    // fixed, checked choice and the other disappears.
    m_lines->setEnabled(allowPolylines);
    m_polylines->setVisible(allowPolylines);
    // Polylines need both the permission and the stored value; any other format value ends as
    // lines and arcs. Unlike the model page, this page thus has one of the two checked in every
    // case.
    if (allowPolylines && options.entityFormat == Tqn::SketchDxfExportOptions::Polylines)
        m_polylines->setChecked(true);
    else
        m_lines->setChecked(true);
    (options.simplified ? m_simplified : m_standard)->setChecked(true);
    (options.crlf ? m_crlf : m_lf)->setChecked(true);
    m_revExtDir->setChecked(options.reverseExtrusion);
    m_decimals->setText(QString::number(options.decimals));
    // If the alignment is not offered, the page stays on Left whatever width is stored. The field
    // then shows the indent, and options() returns a width of 1.
    const bool right = showGroupAlignment && options.groupCodeWidth >= 2;
    m_groupAlignLabel->setVisible(showGroupAlignment);
    m_alignLeft->setVisible(showGroupAlignment);
    m_alignRight->setVisible(showGroupAlignment);
    (right ? m_alignRight : m_alignLeft)->setChecked(true);
    // Called by hand because Left may be checked already, and then no toggled signal would set the
    // label.
    on_groupAlignLeftRadio_toggled(!right);
    m_lineIndent->setText(QString::number(right ? options.groupCodeWidth : options.lineIndent));
    const int unit = Tqn::currentUnitIndex();
    m_textSizeUnit->setText(Tqn::currentUnitName());
    // The size is held in millimetres and shown in the current unit. options() converts back with
    // the unit current at that time, so a change of unit in between needs a new setOptions call
    // for the number to keep its meaning.
    m_textSize->setText(Tqn::formatLengthIn(options.textSize, unit));
    m_advanced->hide();
    m_showAdvanced->setText(tr("Show Advanced"));
}

// Returns the copy from the last setOptions with the values of the controls put over it. The
// object itself does not change, so reading twice gives the same result.
Tqn::SketchDxfExportOptions SketchDxfSettingsWidget::options() const
{
    Tqn::SketchDxfExportOptions options = m_options;
    options.decimals = normalizedDecimals(m_decimals->text());
    bool ok = false;
    const double typed = m_textSize->text().trimmed().toDouble(&ok);
    // The factor turns the typed number into millimetres: with a factor of 10, "3" gives 30. A
    // text that is no number gives 30 mm whatever the unit, since the fallback is not multiplied.
    const double mm = ok ? typed * Tqn::unitFactor(Tqn::currentUnitIndex()) : 30.0;
    // Zero and negative sizes all become 0.
    options.textSize = mm <= 0 ? 0.0 : mm;
    // Rebuilt from the box alone: the result is 1 or 0, and the mode kept in the copy does not
    // come through.
    options.layerMode = m_forceLayer->isChecked() ? 1 : 0;
    // The name is returned even when no layer is forced, so it is still there when the user checks
    // the box again later.
    options.forcedLayerName = m_forceLayerName->text();
    options.entityFormat
        = m_polylines->isChecked() ? Tqn::SketchDxfExportOptions::Polylines : Tqn::SketchDxfExportOptions::LinesAndArcs;
    options.simplified = m_simplified->isChecked();
    options.dimensions = m_dimensions->isChecked();
    options.text = m_text->isChecked();
    options.drawings = m_drawings->isChecked();
    options.crlf = m_crlf->isChecked();
    options.reverseExtrusion = m_revExtDir->isChecked();
    // The one field is read as a width or as an indent depending on the alignment, and the other
    // value becomes neutral. Right with "5" gives width 5 and indent 0; Left with "5" gives indent
    // 5 and width 1.
    if (m_alignRight->isChecked()) {
        const int width = typedInt(m_lineIndent->text(), 1);
        options.groupCodeWidth = width < 2 ? 1 : width;
        options.lineIndent = 0;
    }
    else {
        const int indent = typedInt(m_lineIndent->text(), 0);
        options.lineIndent = indent < 1 ? 0 : indent;
        options.groupCodeWidth = 1;
    }
    return options;
}

// Writes the corrected number back into the field, so an emptied field shows "8" once it is left.
void SketchDxfSettingsWidget::on_decimalsEdit_editingFinished()
{
    m_decimals->setText(QString::number(normalizedDecimals(m_decimals->text())));
}

// Runs on a click and also directly from setOptions, so it must depend on nothing but its
// argument.
void SketchDxfSettingsWidget::on_groupAlignLeftRadio_toggled(bool checked)
{
    m_lineIndentLabel->setText(checked ? tr("Line Indent:") : tr("Width:"));
}

void SketchDxfSettingsWidget::on_showAdvancedButton_clicked()
{
    // Asks for the block's own hidden state, which does not depend on whether the page around it
    // is on screen.
    m_advanced->setVisible(m_advanced->isHidden());
    m_showAdvanced->setText(m_advanced->isHidden() ? tr("Show Advanced") : tr("Hide Advanced"));
}

// ---------------------------------------------------------------------------------------------

NestingDxfSettingsWidget::NestingDxfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NestingDxfSettingsWidgetClass"));
    const auto text
        = [](const char* source) { return QCoreApplication::translate("NestingDxfSettingsWidgetClass", source); };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Column 0 is a narrow indent. Headings and separators span both columns and start at the left
    // edge, while the controls under them go into column 1.
    grid->setColumnMinimumWidth(0, 12);
    grid->addWidget(
        header(this, "outputLabel", text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Output"))), 0, 0, 1, 2);
    auto* inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout"));
    // No member is kept for this box because nothing reads it: the piece contour is shown as
    // checked and cannot be switched off.
    auto* piece = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Piece contour")), this),
        "pieceCheckBox");
    piece->setChecked(true);
    piece->setEnabled(false);
    m_slab = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Slab contour")), this),
        "slabContourCheckBox");
    m_cutCenterLines
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Cut center lines")), this),
            "pieceCutCenterLinesCheckBox");
    m_defects = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Slab defects")), this),
        "slabDefectsCheckBox");
    m_workingArea
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Slab working area")), this),
            "workingAreaCheckBox");
    m_referencePoints
        = named(new QCheckBox(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Slab reference points")), this),
            "referencePointsCheckBox");
    inner->addWidget(piece, 0, 0);
    inner->addWidget(m_slab, 0, 1);
    inner->addWidget(m_cutCenterLines, 1, 0);
    inner->addWidget(m_defects, 1, 1);
    inner->addWidget(m_workingArea, 2, 1);
    inner->addWidget(m_referencePoints, 3, 1);
    grid->addLayout(inner, 1, 1);
    grid->addWidget(separator(this, "line_8"), 2, 0, 1, 2);
    grid->addWidget(
        header(this, "filesLabel", text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Files"))), 3, 0, 1, 2);
    m_slabPerFile
        = named(new QRadioButton(
                    text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Create a separate file per slab.")), this),
            "slabPerFileRadio");
    m_oneFile = named(
        new QRadioButton(
            text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Create one file containing all slabs.")), this),
        "oneFileRadio");
    grid->addWidget(m_slabPerFile, 4, 1);
    grid->addWidget(m_oneFile, 5, 1);
    grid->addWidget(separator(this, "line_7"), 6, 0, 1, 2);
    grid->addWidget(
        header(this, "layersLabel", text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Layer structure"))), 7, 0,
        1, 2);
    // The order of these three on the page is not the order of their mode numbers, so the numbers
    // must not be taken from their position; setOptions and options() each hold the mapping.
    m_preserveLayers = named(
        new QRadioButton(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Preserve original layers.")), this),
        "preserveLayersRadio");
    m_layerPerItem = named(new QRadioButton(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass",
                                                "Create a layer per piece (will remove the profiles).")),
                               this),
        "layerPerItemRadio");
    m_forceOneLayer = named(new QRadioButton(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass",
                                                 "Create one layer for everything (will remove the profiles).")),
                                this),
        "forceOneLayerRadio");
    grid->addWidget(m_preserveLayers, 8, 1);
    grid->addWidget(m_layerPerItem, 9, 1);
    grid->addWidget(m_forceOneLayer, 10, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->setObjectName(QStringLiteral("horizontalLayout"));
    nameRow->addSpacing(20);
    nameRow->addWidget(named(
        new QLabel(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass", "Layer name:")), this), "layerNameLabel"));
    // The field is not tied to a layer mode and can be edited under each of them.
    m_layerName = named(new QLineEdit(this), "layerNameEdit");
    nameRow->addWidget(m_layerName);
    grid->addLayout(nameRow, 11, 1);
    grid->addWidget(separator(this, "line_9"), 12, 0, 1, 2);
    grid->addWidget(named(new QLabel(text(QT_TRANSLATE_NOOP("NestingDxfSettingsWidgetClass",
                                         "The DXF settings of the sketch will be used!")),
                              this),
                        "dxfWarningLabel"),
        13, 0, 1, 2);
    grid->setRowStretch(14, 1);

    // All five radio buttons are children of the page itself. Without the two groups, choosing how
    // files are split would clear the layer choice. setOptions also needs the groups to clear
    // every button in one of them.
    auto* files = new QButtonGroup(this);
    files->addButton(m_slabPerFile);
    files->addButton(m_oneFile);
    auto* layerModes = new QButtonGroup(this);
    layerModes->addButton(m_preserveLayers);
    layerModes->addButton(m_layerPerItem);
    layerModes->addButton(m_forceOneLayer);
}

void NestingDxfSettingsWidget::setOptions(const NestingModule::NestingDxfExportOptions& options)
{
    // Kept so that options() can return fields without a control as they were passed in.
    m_options = options;
    // A mode out of range shows no button of its group.
    setExclusiveChecks(
        m_oneFile->group(), { { m_slabPerFile, options.fileMode == 0 }, { m_oneFile, options.fileMode == 1 } });
    // Mode 1 preserves the layers, 0 makes one per piece and 2 puts everything on one. The same
    // numbers are written out in options(), and both places have to change together.
    setExclusiveChecks(m_preserveLayers->group(),
        { { m_preserveLayers, options.itemMode == 1 }, { m_layerPerItem, options.itemMode == 0 },
            { m_forceOneLayer, options.itemMode == 2 } });
    m_layerName->setText(options.forcedLayerName);
    m_slab->setChecked(options.slab);
    m_defects->setChecked(options.slabDefects);
    m_workingArea->setChecked(options.workingArea);
    m_referencePoints->setChecked(options.referencePoints);
    m_cutCenterLines->setChecked(options.cutCenterLines);
}

// Starts from the copy of the last setOptions and replaces what the page shows. It only reads the
// controls and stores nothing; that is up to the caller.
NestingModule::NestingDxfExportOptions NestingDxfSettingsWidget::options() const
{
    NestingModule::NestingDxfExportOptions options = m_options;
    // If no button is checked, the result is 0, a file per slab. A file mode of 5 passed to
    // setOptions thus shows no choice and comes back as 0 unless the user picks one.
    options.fileMode = m_oneFile->isChecked() ? 1 : 0;
    // The layer per piece is the last case and needs no test of its own, so it also stands for a
    // group without a checked button: an item mode of 7 comes back as 0.
    options.itemMode = m_preserveLayers->isChecked() ? 1 : m_forceOneLayer->isChecked() ? 2 : 0;
    options.slab = m_slab->isChecked();
    options.slabDefects = m_defects->isChecked();
    options.workingArea = m_workingArea->isChecked();
    options.referencePoints = m_referencePoints->isChecked();
    options.cutCenterLines = m_cutCenterLines->isChecked();
    // Taken over whatever layer mode is chosen, so the name survives a change to another mode and
    // back. The text is not trimmed or checked here.
    options.forcedLayerName = m_layerName->text();
    return options;
}

} // namespace ExplorerModule
