/*
 * Edits one text output profile in a form of two tabs, one for the settings and one for the code
 * texts of each output element. loadProfile reads a file into m_profile and showProfile copies
 * that into the widgets; what the user types stays in the widgets until applyToProfile writes it
 * back. saveProfile runs the whole way out: checkForm, applyToProfile, then the file. Without an
 * m_profile the form is blank or stale, and checking, applying and saving do nothing. The profile
 * holds lengths in mm while the form shows them in the current unit, so both directions convert by
 * the same factor. A click into a code edit fills the legend beside it from lists built once per
 * language.
 */
#include "transfer/TextOutProfileFrame.h"

#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include "base/Numbers.h"
#include "base/files/FileTypes.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "core/ProgramConstants.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/TxtOutWriter.h"

namespace FieldTransfer {

namespace {
namespace text_out_profile_frame {

// Values for m_inputKind of Kit::LineEdit, handed over by edit(). They choose the kind of input
// and prove nothing about the text: checkForm and applyToProfile parse the numeric entries again.
constexpr int kWholeNumberKeypad = 1;
constexpr int kDecimalKeypad = 3;
constexpr int kKeyboard = 6;
constexpr int kExtendedKeyboard = 9;
// A code text is one line of a machine program; far more than any needs, and the writer's
// expansion stays small.
constexpr int kCodeTextLength = 1024;
constexpr int kNameLength = 255;
// The value of Tqn::currentUnitIndex() for which showProfile writes one decimal more.
constexpr int kInchUnit = 3;

// The legend of each edit, by the code list that it shows.
enum CodeListIndex : int { kHeader, kFooter, kLayer, kContour, kMovePoint, kLine, kArcs };

// Translations are looked up under the name of the form here and under the class name in
// classText. A text moved from one function to the other is no longer found in its old context and
// appears untranslated.
QString uiText(const char* text)
{
    return QCoreApplication::translate("TextOutProfileFrameClass", text);
}

// Used for the message boxes and the legend descriptions, whose context is the class and not the
// form.
QString classText(const char* text)
{
    return QCoreApplication::translate("FieldTransfer::TextOutProfileFrame", text);
}

// The object names are more than labels for debugging: the captions of the code edits are found
// again by name, in retranslateUi and checkForm.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// Qt applies the maximum length to text set by code as well as to typed text, so it also bounds
// what showProfile can display.
Kit::LineEdit* edit(QWidget* parent, const char* name, int inputKind, int maxLength)
{
    auto* made = named<Kit::LineEdit>(parent, name);
    made->m_inputKind = inputKind;
    made->setMaxLength(maxLength);
    return made;
}

QFrame* line(QWidget* parent, const char* name)
{
    auto* made = named<QFrame>(parent, name);
    made->setFrameShape(QFrame::HLine);
    made->setFrameShadow(QFrame::Sunken);
    return made;
}

// Translates title and text itself, so callers pass the plain source texts. A text that has
// already been through classText would be looked up a second time.
void error(QWidget* parent, const char* title, const char* text)
{
    Kit::MsgBox::critical(parent, classText(title), classText(text), Kit::MsgBox::Ok);
}

// The profile folder when the device can name it; the host's failures mean there is none.
std::optional<QDir> profileFolder(bool create)
{
    try {
        // An empty settings folder is the ordinary sign that there is no place for profiles; it is
        // tested first so that profilesDir is not asked to build a path, or create a folder, from
        // nothing.
        if (FieldCore::deviceSettingsDir().isEmpty())
            return std::nullopt;
        return FieldCore::profilesDir(create);
    }
    catch (const std::exception&) {
        return std::nullopt;
    }
}

// A decimal as the keypad types it (the decimal sign '.'); none for any other text.
std::optional<double> number(const QString& text)
{
    // The fixed '.' matches QString::number, which showProfile uses and which ignores the locale.
    // What the form displays can therefore be read back under any language setting.
    return Tqn::parseTypedNumber(text.toStdString(), '.');
}

// The line number increment as typed; none for a text that is no whole number of the profile.
std::optional<int32_t> wholeNumber(const QString& text)
{
    // Parsed in 64 bits first, so that a value such as 3000000000 is seen as out of range and
    // refused instead of wrapping to a negative number in the cast below.
    const std::optional<int64_t> value = Tqn::parseInt64(text.toStdString());
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

} // namespace text_out_profile_frame
} // namespace

// The order matters: setupUi creates every widget, retranslateUi already ends in updateControls,
// which touches most of them, and the signals are connected last so that building the form reports
// no change.
TextOutProfileFrame::TextOutProfileFrame(QWidget* parent)
    : QFrame(parent)
{
    using namespace text_out_profile_frame;
    setupUi();
    retranslateUi();
    buildCodeLists();
    // clicked comes from the user alone, not from setChecked, so filling the form does not report
    // these buttons as changed.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> {
             genRawDataCheck, genArcCheck, splitArcsCheck, crlfRadio, lfRadio, autoLFCheck, genSummaryCheck })
        connect(button, &QAbstractButton::clicked, this, &TextOutProfileFrame::dataChanged);
    // textChanged, unlike clicked, also fires on setText and clear. That is why showProfile and
    // emptyForm block the signals of the frame while they fill the edits.
    for (Kit::LineEdit* e : { nrIncEdit, arcTolEdit, maxArcRadEdit, summaryNameEdit, headerEdit, layerEdit, contourEdit,
             moveEdit, pointEdit, lineEdit, arcCcwEdit, arcCwEdit, circleEdit, footerEdit })
        connect(e, &QLineEdit::textChanged, this, &TextOutProfileFrame::dataChanged);

    // These slots are connected by hand although their names follow Qt's automatic pattern. Adding
    // a call of connectSlotsByName could connect them a second time. The tolerance, radius and
    // aggregate name edits have no entry, so a click there leaves the legend as it was.
    const std::pair<Kit::LineEdit*, void (TextOutProfileFrame::*)()> legends[] = {
        { headerEdit, &TextOutProfileFrame::on_headerEdit_clicked },
        { footerEdit, &TextOutProfileFrame::on_footerEdit_clicked },
        { layerEdit, &TextOutProfileFrame::on_layerEdit_clicked },
        { contourEdit, &TextOutProfileFrame::on_contourEdit_clicked },
        { moveEdit, &TextOutProfileFrame::on_moveEdit_clicked },
        { pointEdit, &TextOutProfileFrame::on_pointEdit_clicked },
        { lineEdit, &TextOutProfileFrame::on_lineEdit_clicked },
        { arcCcwEdit, &TextOutProfileFrame::on_arcCcwEdit_clicked },
        { arcCwEdit, &TextOutProfileFrame::on_arcCwEdit_clicked },
        { circleEdit, &TextOutProfileFrame::on_circleEdit_clicked },
        { nrIncEdit, &TextOutProfileFrame::on_nrIncEdit_clicked },
    };
    for (const auto& [e, slot] : legends)
        connect(e, &Kit::LineEdit::clicked, this, slot);
    // toggled, not clicked: the enabled state must also follow when showProfile or emptyForm sets
    // the box.
    connect(genArcCheck, &QCheckBox::toggled, this, &TextOutProfileFrame::on_genArcCheck_toggled);
    connect(genRawDataCheck, &QCheckBox::toggled, this, &TextOutProfileFrame::on_genRawDataCheck_toggled);
    connect(genSummaryCheck, &QCheckBox::toggled, this, &TextOutProfileFrame::on_genSummaryCheck_toggled);
    updateControls();
}

// Defined here, where TxtOutProfile is a complete type, as destroying the profile held by
// m_profile requires.
TextOutProfileFrame::~TextOutProfileFrame() = default;

// Creates the widgets without their texts; retranslateUi supplies those, so that a language change
// can run it again. Rows are numbered by a running counter that advances with the last widget of
// each row, so a row can be inserted without renumbering the rest.
void TextOutProfileFrame::setupUi()
{
    using namespace text_out_profile_frame;
    setObjectName(QStringLiteral("TextOutProfileFrameClass"));
    resize(584, 397);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    tabWidget = named<QTabWidget>(this, "tabWidget");
    outer->addWidget(tabWidget);

    // Made without a parent; addTab further down hands the page to the tab widget, which then owns
    // it.
    specTab = named<QWidget>(nullptr, "specTab");
    auto* spec = new QGridLayout(specTab);
    spec->setObjectName(QStringLiteral("specLayout"));
    int row = 0;
    genRawDataCheck = named<QCheckBox>(specTab, "genRawDataCheck");
    spec->addWidget(genRawDataCheck, row++, 0, 1, 3);
    genArcCheck = named<QCheckBox>(specTab, "genArcCheck");
    splitArcsCheck = named<QCheckBox>(specTab, "splitArcsCheck");
    spec->addWidget(genArcCheck, row, 0);
    spec->addWidget(splitArcsCheck, row++, 1, 1, 2);
    spec->addWidget(line(specTab, "line"), row++, 0, 1, 3);
    arcTolLabel = named<QLabel>(specTab, "arcTolLabel");
    arcTolEdit = edit(specTab, "arcTolEdit", kDecimalKeypad, 16);
    arcTolUnitsLabel = named<QLabel>(specTab, "arcTolUnitsLabel");
    spec->addWidget(arcTolLabel, row, 0);
    spec->addWidget(arcTolEdit, row, 1);
    spec->addWidget(arcTolUnitsLabel, row++, 2);
    maxArcRadLabel = named<QLabel>(specTab, "maxArcRadLabel");
    maxArcRadEdit = edit(specTab, "maxArcRadEdit", kDecimalKeypad, 16);
    maxArcRadUnitsLabel = named<QLabel>(specTab, "maxArcRadUnitsLabel");
    spec->addWidget(maxArcRadLabel, row, 0);
    spec->addWidget(maxArcRadEdit, row, 1);
    spec->addWidget(maxArcRadUnitsLabel, row++, 2);
    spec->addWidget(line(specTab, "line_2"), row++, 0, 1, 3);
    label = named<QLabel>(specTab, "label");
    // Nine characters keep any typed whole number within 32 bits: 999999999 is below the limit of
    // 2147483647.
    nrIncEdit = edit(specTab, "nrIncEdit", kWholeNumberKeypad, 9);
    spec->addWidget(label, row, 0);
    spec->addWidget(nrIncEdit, row++, 1);
    label_11 = named<QLabel>(specTab, "label_11");
    crlfRadio = named<QRadioButton>(specTab, "crlfRadio");
    lfRadio = named<QRadioButton>(specTab, "lfRadio");
    // The group makes the two radios exclusive. Checking one clears the other, and neither can be
    // cleared on its own, so code that resets the choice has to check the other button.
    auto* lineEnds = new QButtonGroup(this);
    lineEnds->addButton(crlfRadio);
    lineEnds->addButton(lfRadio);
    lfRadio->setChecked(true);
    auto* lineEndRow = new QHBoxLayout();
    lineEndRow->setObjectName(QStringLiteral("lineEndLayout"));
    lineEndRow->addWidget(crlfRadio);
    lineEndRow->addWidget(lfRadio);
    lineEndRow->addStretch(1);
    spec->addWidget(label_11, row, 0);
    spec->addLayout(lineEndRow, row++, 1, 1, 2);
    autoLFCheck = named<QCheckBox>(specTab, "autoLFCheck");
    spec->addWidget(autoLFCheck, row++, 0, 1, 3);
    spec->addWidget(line(specTab, "line_3"), row++, 0, 1, 3);
    genSummaryCheck = named<QCheckBox>(specTab, "genSummaryCheck");
    spec->addWidget(genSummaryCheck, row++, 0, 1, 3);
    summaryNameLabel = named<QLabel>(specTab, "summaryNameLabel");
    summaryNameEdit = edit(specTab, "summaryNameEdit", kKeyboard, kNameLength);
    summaryExampleLabel = named<QLabel>(specTab, "summaryExampleLabel");
    spec->addWidget(summaryNameLabel, row, 0);
    spec->addWidget(summaryNameEdit, row, 1);
    spec->addWidget(summaryExampleLabel, row++, 2);
    // The empty row after the last one takes the spare height, which keeps the rows above together
    // at the top.
    spec->setRowStretch(row, 1);
    tabWidget->addTab(specTab, QString());

    fmtTab = named<QWidget>(nullptr, "fmtTab");
    auto* fmt = new QHBoxLayout(fmtTab);
    fmt->setObjectName(QStringLiteral("fmtLayout"));
    inputFrame = named<QFrame>(fmtTab, "inputFrame");
    QFont small = inputFrame->font();
    small.setPointSize(10);
    inputFrame->setFont(small);
    auto* inputs = new QGridLayout(inputFrame);
    inputs->setObjectName(QStringLiteral("inputLayout"));
    // Holds the addresses of the members, not their values, since the edits do not exist yet; the
    // loop below creates each one and stores it through the pointer. The order here is the order
    // on screen.
    const std::pair<Kit::LineEdit**, const char*> rows[] = {
        { &headerEdit, "headerEdit" },
        { &layerEdit, "layerEdit" },
        { &contourEdit, "contourEdit" },
        { &moveEdit, "moveEdit" },
        { &pointEdit, "pointEdit" },
        { &lineEdit, "lineEdit" },
        { &arcCcwEdit, "arcCcwEdit" },
        { &arcCwEdit, "arcCwEdit" },
        { &circleEdit, "circleEdit" },
        { &footerEdit, "footerEdit" },
    };
    int inputRow = 0;
    for (const auto& [member, name] : rows) {
        auto* caption = new QLabel(inputFrame);
        // The caption is kept in no member. Its name, the edit's name plus \"Label\", as in
        // headerEditLabel, is the link by which other methods find it, so the suffix must stay the
        // same in all of them.
        caption->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        *member = edit(inputFrame, name, kExtendedKeyboard, kCodeTextLength);
        inputs->addWidget(caption, inputRow, 0);
        inputs->addWidget(*member, inputRow++, 1);
    }
    inputs->setRowStretch(inputRow, 1);
    fmt->addWidget(inputFrame, 1);
    codesTree = named<QTreeWidget>(fmtTab, "codesTree");
    codesTree->setColumnCount(2);
    codesTree->setHeaderHidden(true);
    codesTree->setRootIsDecorated(false);
    codesTree->setSelectionMode(QAbstractItemView::NoSelection);
    codesTree->setDropIndicatorShown(false);
    // It reads as a legend, not as a list to choose from.
    QPalette legend = codesTree->palette();
    // Gives the list the background colour of the window around it.
    legend.setColor(QPalette::Base, legend.color(QPalette::Window));
    codesTree->setPalette(legend);
    fmt->addWidget(codesTree, 1);
    tabWidget->addTab(fmtTab, QString());
    tabWidget->setCurrentIndex(0);
}

// Runs at construction and again on each language change. It sets texts and leaves the user's
// entries alone.
void TextOutProfileFrame::retranslateUi()
{
    using text_out_profile_frame::uiText;
    tabWidget->setTabText(tabWidget->indexOf(specTab), uiText("Specification"));
    tabWidget->setTabText(tabWidget->indexOf(fmtTab), uiText("Format"));
    genRawDataCheck->setText(uiText("Output Raw Data"));
    genArcCheck->setText(uiText("Generate Arcs"));
    splitArcsCheck->setText(uiText("Split Arcs >180\u00b0"));
    arcTolLabel->setText(uiText("Arc Tol."));
    // A placeholder for the moment, as is the one for the radius: updateControls, called at the
    // end, replaces both with the name of the current unit.
    arcTolUnitsLabel->setText(uiText("mm"));
    maxArcRadLabel->setText(uiText("Max. Arc Radius"));
    maxArcRadUnitsLabel->setText(uiText("mm"));
    label->setText(uiText("Line Number Increment"));
    label_11->setText(uiText("Linefeeds as:"));
    crlfRadio->setText(uiText("CR+LF"));
    lfRadio->setText(uiText("LF only"));
    autoLFCheck->setText(uiText("Auto Append Linefeed"));
    genSummaryCheck->setText(uiText("Generate Aggregate Text File"));
    summaryNameLabel->setText(uiText("Name"));
    summaryExampleLabel->setText(uiText("(#p = project)"));
    const std::pair<Kit::LineEdit*, const char*> captions[] = {
        { headerEdit, "Header" },
        { layerEdit, "Layer" },
        { contourEdit, "Contour" },
        { moveEdit, "Move" },
        { pointEdit, "Point" },
        { lineEdit, "Line" },
        { arcCcwEdit, "Arc Ccw" },
        { arcCwEdit, "Arc Cw" },
        { circleEdit, "Circle" },
        { footerEdit, "Footer" },
    };
    for (const auto& [e, text] : captions) {
        // A caption that is not found is passed over, so an edit renamed without its caption loses
        // the text without any message.
        if (auto* caption = inputFrame->findChild<QLabel*>(e->objectName() + QStringLiteral("Label")))
            caption->setText(uiText(text));
    }
    // Needed here because the unit labels have just been reset to \"mm\".
    updateControls();
}

// Builds the legends as plain strings of code, blank and description. showCodes splits them at the
// first blank, so a code itself must contain none. The descriptions are translated at this moment,
// hence the second call on a language change.
void TextOutProfileFrame::buildCodeLists()
{
    using namespace text_out_profile_frame;
    // The code stays as it is in every language; the description alone is translated.
    const auto entry = [](const char* code, const char* description) {
        return QLatin1String(code) + QLatin1Char(' ') + classText(description);
    };
    // The doubled backslashes are C++ spelling: the user sees \\n as a backslash and an n, the two
    // characters to be typed into the edit.
    const QStringList escapes
        = { entry("\\n", "New line"), entry("\\r", "Carriage Return"), entry("\\\\", "\\"), entry("##", "#") };
    const QStringList header = QStringList { entry("#n", "Line number"), entry("#f", "File name"),
        entry("#p", "Project name"), entry("#D", "Date measured"), entry("#T", "Time measured"),
        entry("#d", "Current date"), entry("#t", "Current time") }
        + escapes;
    // The digit in a code is the number of decimals, so #2X stands for X with two decimals and #3Z
    // for Z with three. The digits listed are examples. Capitals mark absolute values and small
    // letters relative ones.
    const QStringList points = QStringList { entry("#n", "Line number"), entry("#2X", "Abs X (2 dec)"),
        entry("#1Y", "Abs Y (1 dec)"), entry("#3Z", "Abs Z (3 dec)"), entry("#2x", "Rel X (2 dec)"),
        entry("#1y", "Rel Y (1 dec)"), entry("#3z", "Rel Z (3 dec)") }
        + escapes;
    m_codeLists[kHeader] = header;
    m_codeLists[kFooter] = header;
    m_codeLists[kLayer]
        = QStringList { entry("#n", "Line number"), entry("#l", "Layer number"), entry("#L", "Layer name") } + escapes;
    m_codeLists[kContour] = QStringList { entry("#n", "Line number"), entry("#c", "Contour number") } + escapes;
    m_codeLists[kMovePoint] = points;
    m_codeLists[kLine] = points;
    m_codeLists[kArcs] = QStringList { entry("#n", "Line number"), entry("#3X", "Abs X (3 dec)"),
        entry("#3Y", "Abs Y (3 dec)"), entry("#2A", "Abs Center X (2 dec)"), entry("#2B", "Abs Center Y (2 dec)"),
        entry("#3x", "Rel X (3 dec)"), entry("#3y", "Rel Y (3 dec)"), entry("#2a", "Rel Center X (2 dec)"),
        entry("#2b", "Rel Center Y (2 dec)"), entry("#2c", "Rel Center Z (2 dec)"), entry("#4r", "Radius (4 dec)") }
        + escapes;
}

QStringList TextOutProfileFrame::codeList(int index) const
{
    // 7 is the number of values in CodeListIndex and has to grow with it. Any other index gives an
    // empty list, not an access outside the array.
    return index >= 0 && index < 7 ? m_codeLists[index] : QStringList();
}

void TextOutProfileFrame::changeEvent(QEvent* event)
{
    // The legend on show still has descriptions in the old language, so it is emptied; the next
    // click into a code edit fills it from the new lists.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        buildCodeLists();
        codesTree->clear();
    }
    // Passed on for every event, since the base class has its own reactions to changes of style,
    // font and enabled state.
    QFrame::changeEvent(event);
}

void TextOutProfileFrame::showCodes(const QStringList& codes)
{
    codesTree->clear();
    for (const QString& code : codes) {
        // Splits at the first blank only, as descriptions have blanks too: \"#2X Abs X (2 dec)\"
        // becomes \"#2X\" and \"Abs X (2 dec)\". An entry without a blank goes whole into the
        // first column.
        const qsizetype blank = code.indexOf(QLatin1Char(' '));
        auto* item = new QTreeWidgetItem(codesTree);
        item->setText(0, blank < 0 ? code : code.left(blank));
        item->setText(1, blank < 0 ? QString() : code.mid(blank + 1));
    }
    codesTree->resizeColumnToContents(0);
    codesTree->resizeColumnToContents(1);
}

void TextOutProfileFrame::on_headerEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kHeader]);
}

void TextOutProfileFrame::on_footerEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kFooter]);
}

void TextOutProfileFrame::on_layerEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kLayer]);
}

void TextOutProfileFrame::on_contourEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kContour]);
}

void TextOutProfileFrame::on_moveEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kMovePoint]);
}

void TextOutProfileFrame::on_pointEdit_clicked()
{
    // A point takes the same codes as a move, so both share one list.
    showCodes(m_codeLists[text_out_profile_frame::kMovePoint]);
}

void TextOutProfileFrame::on_lineEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kLine]);
}

void TextOutProfileFrame::on_arcCcwEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kArcs]);
}

void TextOutProfileFrame::on_arcCwEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kArcs]);
}

void TextOutProfileFrame::on_circleEdit_clicked()
{
    showCodes(m_codeLists[text_out_profile_frame::kArcs]);
}

void TextOutProfileFrame::on_nrIncEdit_clicked()
{
    // The increment is a plain number in which no codes apply, so no legend is left standing
    // beside it.
    codesTree->clear();
}

void TextOutProfileFrame::on_genArcCheck_toggled(bool)
{
    updateControls();
}

void TextOutProfileFrame::on_genRawDataCheck_toggled(bool)
{
    updateControls();
}

void TextOutProfileFrame::on_genSummaryCheck_toggled(bool)
{
    updateControls();
}

// Derives every enabled state from the check boxes alone, so it can be called at any time and in
// any order. It also refreshes the unit names, which is why showProfile calls it even when no box
// has changed.
void TextOutProfileFrame::updateControls()
{
    const bool raw = genRawDataCheck->isChecked();
    // Raw output disables the arc box without clearing it. With both checked, the arc fields are
    // off; once raw output is cleared, the old arc choice is in force again.
    genArcCheck->setEnabled(!raw);
    const bool arcs = !raw && genArcCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { splitArcsCheck, arcTolLabel, arcTolEdit, arcTolUnitsLabel,
             maxArcRadEdit, arcCcwEdit, arcCwEdit, circleEdit })
        w->setEnabled(arcs);
    const bool summary = genSummaryCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { summaryNameLabel, summaryNameEdit, summaryExampleLabel })
        w->setEnabled(summary);
    const QString unit = Tqn::currentUnitName();
    arcTolUnitsLabel->setText(unit);
    maxArcRadUnitsLabel->setText(unit);
}

// Maps a profile code to its edit, so that filling, checking and applying can loop over the codes.
// The result is not null once setupUi has run, and callers use it without a test.
Kit::LineEdit* TextOutProfileFrame::codeEdit(int code) const
{
    switch (code) {
    case TxtOutProfile::Header:
        return headerEdit;
    case TxtOutProfile::Footer:
        return footerEdit;
    case TxtOutProfile::Layer:
        return layerEdit;
    case TxtOutProfile::Contour:
        return contourEdit;
    case TxtOutProfile::Move:
        return moveEdit;
    case TxtOutProfile::Line:
        return lineEdit;
    case TxtOutProfile::ArcCcw:
        return arcCcwEdit;
    case TxtOutProfile::ArcCw:
        return arcCwEdit;
    case TxtOutProfile::Circle:
        return circleEdit;
    case TxtOutProfile::Point:
        return pointEdit;
    default:
        // SummaryFile is meant to arrive here, and any unknown code does too. A new code therefore
        // needs its own case, or its text would share the edit of the aggregate file name.
        return summaryNameEdit;
    }
}

void TextOutProfileFrame::showProfile()
{
    if (!m_profile)
        return;
    const TxtOutProfile& p = *m_profile;
    {
        // Silences the signals of this frame, not those of its children: dataChanged stays quiet
        // while the fields are filled, yet the toggled slots still run and keep the enabled states
        // right.
        const QSignalBlocker quiet(this);
        nrIncEdit->setText(QString::number(p.lineInc()));
        genArcCheck->setChecked(p.genArcs());
        splitArcsCheck->setChecked(p.splitArcs());
        (p.genCR() ? crlfRadio : lfRadio)->setChecked(true);
        genRawDataCheck->setChecked(p.rawData());
        genSummaryCheck->setChecked(p.genSummary());
        autoLFCheck->setChecked(p.appendLF());
        // Stops before SummaryFile, which gets a fallback text below and cannot be copied like the
        // others.
        for (int32_t code = 0; code < TxtOutProfile::SummaryFile; ++code)
            codeEdit(code)->setText(p.codeText(static_cast<TxtOutProfile::Code>(code)));
        const QString summary = p.codeText(TxtOutProfile::SummaryFile);
        // The pattern is put into the edit alone. The profile still holds its empty text until
        // applyToProfile finds the difference, stores \"#p.txt\" and marks the profile as changed.
        summaryNameEdit->setText(summary.isEmpty() ? QStringLiteral("#p") + QStringLiteral(".txt") : summary);
        const int unit = Tqn::currentUnitIndex();
        // Millimetres per current unit: divided by here, multiplied by in applyToProfile.
        const double perUnit = Tqn::unitToMm(unit);
        const bool inch = unit == text_out_profile_frame::kInchUnit;
        // An inch is the larger unit and gets one more decimal: at 25.4 mm to the inch, 0.0001
        // inch is 0.00254 mm, close to the 0.001 mm step shown otherwise.
        arcTolEdit->setText(QString::number(p.arcTol() / perUnit, 'f', inch ? 4 : 3));
        maxArcRadEdit->setText(QString::number(p.maxArcRad() / perUnit, 'f', inch ? 2 : 1));
    }
    updateControls();
}

void TextOutProfileFrame::emptyForm()
{
    // Clearing the edits fires their textChanged; with the frame blocked, emptying the form is not
    // reported as an edit by the user.
    const QSignalBlocker quiet(this);
    for (Kit::LineEdit* e : { nrIncEdit, arcTolEdit, maxArcRadEdit, summaryNameEdit, headerEdit, layerEdit, contourEdit,
             moveEdit, pointEdit, lineEdit, arcCcwEdit, arcCwEdit, circleEdit, footerEdit })
        e->clear();
    for (QCheckBox* box : { genArcCheck, splitArcsCheck, genRawDataCheck, genSummaryCheck, autoLFCheck })
        box->setChecked(false);
    // The radios are exclusive, so checking this one is the way to clear the other.
    lfRadio->setChecked(true);
    codesTree->clear();
}

// Carries the form into m_profile, calling a setter just where a value differs. The modified mark
// is raised here but not taken back, so a change typed and then undone after an earlier call
// leaves it set.
void TextOutProfileFrame::applyToProfile()
{
    if (!m_profile)
        return;
    TxtOutProfile& p = *m_profile;
    bool changed = false;
    // Compares through the getter and writes through the setter given as member pointers, so the
    // two passed in one call must belong to the same property.
    const auto flag = [&changed](bool now, bool (TxtOutProfile::*get)() const, void (TxtOutProfile::*set)(bool),
                          TxtOutProfile& profile) {
        if ((profile.*get)() != now) {
            (profile.*set)(now);
            changed = true;
        }
    };
    flag(genArcCheck->isChecked(), &TxtOutProfile::genArcs, &TxtOutProfile::setGenArcs, p);
    flag(splitArcsCheck->isChecked(), &TxtOutProfile::splitArcs, &TxtOutProfile::setSplitArcs, p);
    flag(crlfRadio->isChecked(), &TxtOutProfile::genCR, &TxtOutProfile::setGenCR, p);
    flag(genRawDataCheck->isChecked(), &TxtOutProfile::rawData, &TxtOutProfile::setRawData, p);
    flag(genSummaryCheck->isChecked(), &TxtOutProfile::genSummary, &TxtOutProfile::setGenSummary, p);
    flag(autoLFCheck->isChecked(), &TxtOutProfile::appendLF, &TxtOutProfile::setAppendLF, p);

    // A text that is no number keeps the profile's value and counts as a change, so that the
    // page asks about it and its save says what is wrong, instead of storing 0.
    const std::optional<int32_t> increment = text_out_profile_frame::wholeNumber(nrIncEdit->text());
    if (!increment || *increment != p.lineInc()) {
        if (increment)
            p.setLineInc(*increment);
        changed = true;
    }
    // Runs to kCodeCount and so takes in SummaryFile, unlike the loop in showProfile; codeEdit
    // supplies the aggregate name edit for it.
    for (int32_t code = 0; code < TxtOutProfile::kCodeCount; ++code) {
        const auto which = static_cast<TxtOutProfile::Code>(code);
        const QString text = codeEdit(code)->text();
        // An absent text differs from an empty edit: it becomes an empty text.
        if (p.code(which) == nullptr || p.codeText(which) != text) {
            p.setCodeText(which, text);
            changed = true;
        }
    }
    const double perUnit = Tqn::unitToMm(Tqn::currentUnitIndex());
    const auto length
        = [&](const Kit::LineEdit* e, double (TxtOutProfile::*get)() const, void (TxtOutProfile::*set)(double)) {
              // With inches, a stored tolerance of 0.01 mm is shown as 0.0004 and read back as
              // 0.01016 mm. That differs from 0.01, so it is stored and counted as a change even
              // if the edit was not touched.
              const std::optional<double> typed = text_out_profile_frame::number(e->text());
              // Exact compare on purpose: a value read back from the rounded text is a change.
              if (!typed || !Ulv::exactlyEqual(*typed * perUnit, (p.*get)())) {
                  if (typed)
                      (p.*set)(*typed * perUnit);
                  changed = true;
              }
          };
    length(arcTolEdit, &TxtOutProfile::arcTol, &TxtOutProfile::setArcTol);
    length(maxArcRadEdit, &TxtOutProfile::maxArcRad, &TxtOutProfile::setMaxArcRad);
    // Set explicitly because an unreadable entry counts as a change without any setter having been
    // called.
    if (changed)
        p.setModified(true);
}

// An empty result means there is no usable file, because the name is unfit or the folder is not
// available; every caller tests for it before touching the disk. Saving and creating ask for the
// folder to be made, while loading and removing do not.
QString TextOutProfileFrame::profileFile(const QString& name, bool createFolder) const
{
    // The name becomes a file name: one that could leave the folder reaches no file.
    if (!Tqn::isValidFileName(name))
        return QString();
    const std::optional<QDir> folder = text_out_profile_frame::profileFolder(createFolder);
    if (!folder)
        return QString();
    return folder->filePath(name + FieldCore::Program::kTextProfileExtension);
}

QStringList TextOutProfileFrame::profileNames() const
{
    const std::optional<QDir> folder = text_out_profile_frame::profileFolder(false);
    // The namespace in front is needed: inside the class, the member of the same name hides the
    // free function. Without a folder the list is simply empty.
    return folder ? FieldTransfer::profileNames(folder->path()) : QStringList();
}

// Returns false when the named profile could not be read; the form is then blank and m_profile is
// null, while the name has already been taken over.
bool TextOutProfileFrame::loadProfile(const QString& name)
{
    m_profileName = name;
    // An empty name changes nothing but m_profileName. A profile still held stays in the form, and
    // saveProfile refuses it for want of a name.
    if (name.isEmpty())
        return true;
    // Whatever happens now, the profile shown before is not kept under the new name.
    m_profile.reset();
    const QString path = profileFile(name, false);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        Tqn::Result<std::unique_ptr<TxtOutProfile>> loaded = TxtOutProfile::loadFile(path);
        if (loaded) {
            m_profile = std::move(*loaded);
            // Comes before the form is filled, so that a freshly loaded profile starts as
            // unchanged whatever reading it did to the mark.
            m_profile->setModified(false);
            showProfile();
            return true;
        }
    }
    emptyForm();
    updateControls();
    return false;
}

// Checks the entries as typed, before any of them reaches the profile. It stops at the first
// problem, in the order increment, lengths, code texts, so the user gets one message at a time.
bool TextOutProfileFrame::checkForm()
{
    using namespace text_out_profile_frame;
    if (!m_profile)
        return true;
    // Returns false so that a check can report and leave in one statement.
    const auto refuse = [this](const QString& title, const QString& text, QWidget* where) {
        Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Ok);
        // Brings up the tab that holds the faulty field. The code edits are direct children of
        // inputFrame; any other field belongs to the settings tab.
        tabWidget->setCurrentWidget(where->parentWidget() == inputFrame ? fmtTab : specTab);
        return false;
    };
    if (!wholeNumber(nrIncEdit->text()))
        return refuse(
            classText("Invalid Value"), classText("\"%1\" must be a whole number.").arg(label->text()), nrIncEdit);
    for (const auto& [e, caption] :
        { std::pair { arcTolEdit, arcTolLabel }, std::pair { maxArcRadEdit, maxArcRadLabel } }) {
        if (!number(e->text()))
            return refuse(classText("Invalid Value"), classText("\"%1\" must be a number.").arg(caption->text()), e);
    }
    // The aggregate name is left out, being a file name pattern and not a line of output. For the
    // rest, numbers printed without a separator cannot be told apart: X 1.25 followed directly by
    // Y 3.5 reads 1.253.5.
    for (int32_t code = 0; code < TxtOutProfile::SummaryFile; ++code) {
        Kit::LineEdit* e = codeEdit(code);
        const std::optional<RunTogetherNumbers> joined = numbersJoinedByDecimalSign(code, e->text());
        if (!joined)
            continue;
        const QLabel* caption = inputFrame->findChild<QLabel*>(e->objectName() + QStringLiteral("Label"));
        const QString text = joined->adjoining
            ? classText("In \"%1\", nothing stands between %2 and %3: their numbers would run together.\nPut a "
                        "blank or a comma between them.")
            : classText("In \"%1\", only the decimal sign \".\" stands between %2 and %3: their numbers would run "
                        "together.\nPut a blank or a comma between them.");
        return refuse(classText("Invalid Separator"),
            text.arg(caption ? caption->text() : e->objectName(), joined->first, joined->second), e);
    }
    return true;
}

// Returns true when there is no profile, as there is then nothing to lose. Each refusal has shown
// its own message, so callers need not add one.
bool TextOutProfileFrame::saveProfile()
{
    using text_out_profile_frame::error;
    if (!m_profile)
        return true;
    if (!checkForm())
        return false;
    // Runs after checkForm, so each number can be parsed, and before the checks below. If one of
    // those refuses, the entries are already in m_profile and marked as changed, though not on
    // disk.
    applyToProfile();
    if (m_profileName.isEmpty()) {
        error(this, "No Name", "You have not specified a name for this profile.");
        return false;
    }
    // An empty name is accepted as long as no aggregate file is asked for.
    if (genSummaryCheck->isChecked() && summaryNameEdit->text().isEmpty()) {
        error(this, "No Aggregate Name", "You have not specified a name for the aggregate text file.");
        return false;
    }
    // Asks for the folder to be created, since this may be the first profile to be stored.
    const QString path = profileFile(m_profileName, true);
    if (path.isEmpty() || !TxtOutProfile::storeFile(*m_profile, path)) {
        error(this, "Error On Write", "Cannot write profile file.");
        return false;
    }
    return true;
}

// Drops the profile without saving or asking. The name in m_profileName stays, but with no profile
// to go with it, saveProfile has nothing to do.
void TextOutProfileFrame::clearProfile()
{
    m_profile.reset();
    emptyForm();
    updateControls();
}

// Writes a new profile file and stops there: the profile in the form stays as it is, and the new
// one appears after a loadProfile with its name.
bool TextOutProfileFrame::createProfile(const QString& name)
{
    using text_out_profile_frame::error;
    if (name.isEmpty()) {
        error(this, "Invalid Name", "The name cannot be empty.");
        return false;
    }
    if (!Tqn::isValidFileName(name)) {
        error(this, "Invalid Name", "The name cannot be used as a file name.");
        return false;
    }
    for (const QString& existing : profileNames()) {
        // Case is ignored because on a file system that does so, \"Mill\" and \"mill\" would be
        // one and the same file.
        if (QString::compare(existing, name, Qt::CaseInsensitive) == 0) {
            error(this, "Invalid Name", "The name is already in use.");
            return false;
        }
    }
    const QString path = profileFile(name, true);
    TxtOutProfile fresh;
    // Every code text present as the editor shows it (empty, the aggregate file's name pattern
    // "#p.txt"), so that a profile just added is not reported as changed before anything was typed.
    for (int32_t code = 0; code < TxtOutProfile::SummaryFile; ++code)
        fresh.setCode(static_cast<TxtOutProfile::Code>(code), u"");
    fresh.setCode(TxtOutProfile::SummaryFile, u"#p.txt");
    // The test for an existing file also covers entries that profileNames does not list, such as a
    // folder of that name, so nothing already there is overwritten.
    if (path.isEmpty() || QFileInfo::exists(path) || !TxtOutProfile::storeFile(fresh, path)) {
        error(this, "Internal Error", "Could not create the new profile.");
        return false;
    }
    return true;
}

// Returns true if no such file is left afterwards, which includes one that was not there to begin
// with.
bool TextOutProfileFrame::removeProfile(const QString& name)
{
    const QString path = profileFile(name, false);
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // exists() follows links and reports false for a link whose target is gone. The second test
    // tells that case from a truly absent file, and the link is then refused below.
    if (!file.exists() && !file.isSymLink())
        return true;
    // Only a plain file of the folder: a link or a folder of that name is left alone.
    if (file.isSymLink() || !file.isFile())
        return false;
    return QFile::remove(path);
}

} // namespace FieldTransfer
