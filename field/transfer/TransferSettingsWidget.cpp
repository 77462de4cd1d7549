/*
 * Builds the transfer settings page: a stack whose first page holds the export switches and whose
 * other pages hold the options of one output each. load() fills the form from QSettings and notes
 * what the widgets then show, isModified() compares the form with both, and save() writes it back.
 * The members that create, import or remove a profile or machine configuration change the disk and
 * the store at once instead of waiting for save(), and set m_committed. Signals are connected once
 * in the constructor, so code that refills a chooser must reckon with its slot running in between.
 */
#include "transfer/TransferSettingsWidget.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include "base/files/FileTypes.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "core/ProgramConstants.h"
#include "formats/CamDxfConfiguration.h"
#include "formats/CamDxfConfigurationXml.h"
#include "kit/BrowseDlg.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "library/FieldKeys.h"
#include "settings/ModelDxfSettingsWidget.h"
#include "settings/PdfSettingsWidget.h"
#include "settings/SettingsWindow.h"
#include "transfer/SketchDxfSettingsWidget.h"
#include "transfer/TextOutProfileFrame.h"
#include "transfer/TxtOutProfile.h"

namespace FieldTransfer {

namespace {
namespace transfer_settings {

constexpr int kKeyboard = 6;
// Least height in pixels of a switch; check() applies it, so that rows with and without a Settings
// button are equally easy to hit.
constexpr int kCheckHeight = 36;

// Looks up the fixed texts of the form. The context must be the one used in the QT_TRANSLATE_NOOP
// entries of kExportFlags; with another context the lookup finds nothing and the English source
// text shows.
QString uiText(const char* text)
{
    return QCoreApplication::translate("TransferSettingsWidgetClass", text);
}

// Looks up the texts of messages, prompts and table cells, which live in a second translation
// context. A text moved between uiText() and classText() loses its translation unless the
// catalogue has it in both.
QString classText(const char* text)
{
    return QCoreApplication::translate("FieldTransfer::TransferSettingsWidget", text);
}

// Creates a widget with its object name set. A null parent is allowed for the stack's pages and
// the scroll contents: they get their owner when they are put into the stack or the scroll area.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QCheckBox* check(QWidget* parent, const char* name)
{
    auto* made = named<QCheckBox>(parent, name);
    made->setMinimumHeight(kCheckHeight);
    return made;
}

QFrame* line(QWidget* parent, const char* name)
{
    auto* made = named<QFrame>(parent, name);
    made->setFrameShape(QFrame::HLine);
    made->setFrameShadow(QFrame::Sunken);
    return made;
}

// Makes a table that just displays: no editing, no selection, no row numbers. Columns take the
// width of their contents and the last one fills the rest, so the longest texts belong in the last
// column.
QTableWidget* table(QWidget* parent, const char* name, int columns)
{
    auto* made = named<QTableWidget>(parent, name);
    made->setColumnCount(columns);
    made->setEditTriggers(QAbstractItemView::NoEditTriggers);
    made->setSelectionMode(QAbstractItemView::NoSelection);
    made->verticalHeader()->hide();
    made->horizontalHeader()->setStretchLastSection(true);
    made->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return made;
}

// A long configuration or profile name must not widen the page beyond the screen.
QComboBox* combo(QWidget* parent, const char* name)
{
    // With this policy the width follows the minimum contents length set next, eight characters,
    // and not the longest entry. The layouts then stretch the chooser to the room there is.
    auto* made = named<QComboBox>(parent, name);
    made->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    made->setMinimumContentsLength(8);
    return made;
}

// Reads one text from the store. A key that was never written gives an empty text, so callers
// can't tell it from a stored empty one and treat both as "nothing chosen".
QString storedText(const char* key)
{
    return QSettings().value(QLatin1String(key)).toString();
}

// Gives the cell text for a macro's direction. A direction that the file left out reads "N/A",
// while a number outside the known values leaves the cell empty.
QString directionText(int32_t direction)
{
    switch (direction) {
    case camdxf::Macro::Clockwise:
        return classText("CW");
    case camdxf::Macro::CounterClockwise:
        return classText("CCW");
    case camdxf::Macro::DirectionNotGiven:
        return classText("N/A");
    default:
        return QString();
    }
}

// The same mapping for the tool side: "N/A" for a side that is not given, an empty cell for an
// unknown number.
QString sideText(int32_t side)
{
    switch (side) {
    case camdxf::Macro::Left:
        return classText("Left");
    case camdxf::Macro::Right:
        return classText("Right");
    case camdxf::Macro::SideNotGiven:
        return classText("N/A");
    default:
        return QString();
    }
}

// The item has no owner until QTableWidget::setItem() takes it, so each result must be handed to a
// table straight away.
QTableWidgetItem* cell(const QString& text)
{
    return new QTableWidgetItem(text);
}

// Configuration texts are UTF-8 in std::string. Passing the size converts the whole string, even
// if it holds a zero byte.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace transfer_settings
} // namespace

namespace {
namespace transfer_settings {

using Flag = std::tuple<const char*, bool, const char*, QCheckBox * TransferSettingsWidget::*, const char*>;

// In reading order: a derived default uses the value just read for its source.
const Flag kExportFlags[] = {
    { Field::Keys::kExportMeasurement, true, nullptr, &TransferSettingsWidget::measurementCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Measurement") },
    { Field::Keys::kExportDxf, true, nullptr, &TransferSettingsWidget::msrDxfCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "DXF") },
    { Field::Keys::kExportTxt, false, nullptr, &TransferSettingsWidget::msrTxtCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "TXT") },
    { Field::Keys::kExportSketch, true, nullptr, &TransferSettingsWidget::sketchCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Sketch") },
    { Field::Keys::kExportSketchExplodedView, true, Field::Keys::kExportSketch,
        &TransferSettingsWidget::sketchExplodedViewCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Exploded view") },
    { Field::Keys::kExportDxfSketch, true, Field::Keys::kExportDxf, &TransferSettingsWidget::sketchDxfCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "DXF") },
    { Field::Keys::kExportDxfSketchDonatoni, false, nullptr, &TransferSettingsWidget::sketchDxfDonatoniCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Donatoni DXF") },
    { Field::Keys::kExportDxfSketchMorvek, false, nullptr, &TransferSettingsWidget::sketchDxfMorvekCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Morvek DXF") },
    { Field::Keys::kExportCamDxfSketch, false, nullptr, &TransferSettingsWidget::sketchCamDxfCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Intermac DXF") },
    { Field::Keys::kExportReport, true, nullptr, &TransferSettingsWidget::reportCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "Report") },
    { Field::Keys::kExportRemarks, false, nullptr, &TransferSettingsWidget::reportTxtRemarksCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "TXT Remarks") },
    { Field::Keys::kExportXmlInfo, false, nullptr, &TransferSettingsWidget::reportXmlInfoCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "XML Info") },
    { Field::Keys::kExportPdf, true, nullptr, &TransferSettingsWidget::reportPdfCheck,
        QT_TRANSLATE_NOOP("TransferSettingsWidgetClass", "PDF") },
};

// The thirteen stored switches with the defaults, derived ones from the values just read.
std::vector<bool> storedExportFlags()
{
    const QSettings settings;
    // Grows in step with kExportFlags: values[i] belongs to kExportFlags[i]. The callers index
    // both with the same i, so an entry must not be skipped here.
    std::vector<bool> values;
    for (const Flag& flag : kExportFlags) {
        bool fallback = std::get<1>(flag);
        // Entries with a source key take that switch's value as their default. Example: the sketch
        // switch is stored as false and the exploded view was never stored; the search finds the
        // sketch entry at index 3, so the exploded view defaults to false instead of true.
        if (const char* source = std::get<2>(flag)) {
            // The search covers just the values read so far, so a source must stand above the
            // entries that depend on it in kExportFlags; otherwise the fixed default would
            // silently apply.
            for (size_t i = 0; i < values.size(); ++i) {
                // Compares the characters of the keys, since two equal constants need not share
                // one address.
                if (qstrcmp(std::get<0>(kExportFlags[i]), source) == 0)
                    fallback = values[i];
            }
        }
        // The default counts only while the key is missing. Once a value is stored, the switch no
        // longer follows its source.
        values.push_back(settings.value(QLatin1String(std::get<0>(flag)), fallback).toBool());
    }
    return values;
}

} // namespace transfer_settings
} // namespace

// The order matters: retranslateUi() writes into widgets that setupUi() creates, and the signals
// are connected last so that building the form runs no slot. The switches and choosers stay
// unfilled until load().
TransferSettingsWidget::TransferSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setupUi();
    retranslateUi();
    const QSettings settings;
    m_exportOptions.load(settings);
    connectForm();
}

TransferSettingsWidget::~TransferSettingsWidget() = default;

// Creates the widgets and pages in code. The order of the page() calls decides each page's index
// in the stack, and showSubPage() is called with fixed index constants, so a page inserted or
// moved here must be matched there.
void TransferSettingsWidget::setupUi()
{
    using namespace transfer_settings;
    setObjectName(QStringLiteral("TransferSettingsWidgetClass"));
    resize(700, 600);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named<QStackedWidget>(this, "stackedWidget");
    outer->addWidget(stackedWidget);

    // One page of the stack: a titled group filling it.
    const auto page
        = [this](QWidget*& pageMember, QGroupBox*& groupMember, const char* pageName, const char* groupName) {
              // Assigns through references to the member pointers, so the caller's members are set
              // when the helper returns. The page starts without a parent and belongs to the stack
              // from addWidget() on.
              pageMember = named<QWidget>(nullptr, pageName);
              auto* layout = new QVBoxLayout(pageMember);
              layout->setContentsMargins(0, 0, 0, 0);
              groupMember = named<QGroupBox>(pageMember, groupName);
              layout->addWidget(groupMember);
              stackedWidget->addWidget(pageMember);
              auto* inner = new QVBoxLayout(groupMember);
              inner->setObjectName(QLatin1String(groupName) + QStringLiteral("Layout"));
              return inner;
          };

    // Page 0: the switches and the buttons to the settings of each output.
    QVBoxLayout* overall = page(overallPage, overallGroup, "overallPage", "overallGroup");
    overallScrollArea = named<QScrollArea>(overallGroup, "overallScrollArea");
    overallScrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the width of the scroll area, so that scrolling is needed just
    // where the switches do not fit.
    overallScrollArea->setWidgetResizable(true);
    auto* switches = named<QWidget>(nullptr, "overallScrollContents");
    auto* grid = new QGridLayout(switches);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Creates one box per table entry through its member pointer. A switch added to kExportFlags
    // gets its box, text, signal, loading and saving from the table, but still needs a place in
    // the grid and an object name below.
    for (const Flag& flag : kExportFlags)
        this->*std::get<3>(flag) = check(switches, "");
    // This array copies the box pointers, so it must stand after the loop that creates the boxes.
    const std::pair<QCheckBox*, const char*> names[] = {
        { measurementCheck, "measurementCheck" },
        { msrDxfCheck, "msrDxfCheck" },
        { msrTxtCheck, "msrTxtCheck" },
        { sketchCheck, "sketchCheck" },
        { sketchExplodedViewCheck, "sketchExplodedViewCheck" },
        { sketchDxfCheck, "sketchDxfCheck" },
        { sketchDxfDonatoniCheck, "sketchDxfDonatoniCheck" },
        { sketchDxfMorvekCheck, "sketchDxfMorvekCheck" },
        { sketchCamDxfCheck, "sketchCamDxfCheck" },
        { reportCheck, "reportCheck" },
        { reportTxtRemarksCheck, "reportTxtRemarksCheck" },
        { reportXmlInfoCheck, "reportXmlInfoCheck" },
        { reportPdfCheck, "reportPdfCheck" },
    };
    for (const auto& [box, name] : names)
        box->setObjectName(QLatin1String(name));
    msrDxfSettingsButton = named<QPushButton>(switches, "msrDxfSettingsButton");
    msrTxtSettingsButton = named<QPushButton>(switches, "msrTxtSettingsButton");
    sketchDxfSettingsButton = named<QPushButton>(switches, "sketchDxfSettingsButton");
    sketchDxfMorvekSettingsButton = named<QPushButton>(switches, "sketchDxfMorvekSettingsButton");
    sketchCamDxfSettingsButton = named<QPushButton>(switches, "sketchCamDxfSettingsButton");
    reportPdfSettingsButton = named<QPushButton>(switches, "reportPdfSettingsButton");
    sketchLine = line(switches, "sketchLine");
    reportLine = line(switches, "reportLine");

    // Puts a box and, if there is one, its button into a row. The stretch at the end keeps both at
    // the left instead of spreading them over the column.
    const auto withButton = [](QCheckBox* box, QPushButton* button) {
        auto* row = new QHBoxLayout();
        row->addWidget(box);
        if (button)
            row->addWidget(button);
        row->addStretch(1);
        return row;
    };
    auto* msrColumn = new QVBoxLayout();
    msrColumn->addLayout(withButton(msrDxfCheck, msrDxfSettingsButton));
    msrColumn->addLayout(withButton(msrTxtCheck, msrTxtSettingsButton));
    // Aligned to the top so that the group's switch stands beside the first of its outputs and not
    // at half the height of their column.
    grid->addWidget(measurementCheck, 0, 0, Qt::AlignTop);
    grid->addLayout(msrColumn, 0, 1);
    grid->addWidget(sketchLine, 1, 0, 1, 2);
    auto* sketchColumn = new QVBoxLayout();
    sketchColumn->addWidget(sketchCheck);
    sketchColumn->addWidget(sketchExplodedViewCheck);
    // The right column has four rows against two here; the stretch takes up the difference below
    // the two boxes.
    sketchColumn->addStretch(1);
    auto* sketchDxfColumn = new QVBoxLayout();
    sketchDxfColumn->addLayout(withButton(sketchDxfCheck, sketchDxfSettingsButton));
    sketchDxfColumn->addLayout(withButton(sketchDxfDonatoniCheck, nullptr));
    sketchDxfColumn->addLayout(withButton(sketchDxfMorvekCheck, sketchDxfMorvekSettingsButton));
    sketchDxfColumn->addLayout(withButton(sketchCamDxfCheck, sketchCamDxfSettingsButton));
    grid->addLayout(sketchColumn, 2, 0);
    grid->addLayout(sketchDxfColumn, 2, 1);
    grid->addWidget(reportLine, 3, 0, 1, 2);
    auto* reportColumn = new QVBoxLayout();
    reportColumn->addLayout(withButton(reportTxtRemarksCheck, nullptr));
    reportColumn->addLayout(withButton(reportXmlInfoCheck, nullptr));
    reportColumn->addLayout(withButton(reportPdfCheck, reportPdfSettingsButton));
    grid->addWidget(reportCheck, 4, 0, Qt::AlignTop);
    grid->addLayout(reportColumn, 4, 1);
    // Row 5 holds nothing and takes the spare height, which keeps the groups together at the top.
    // Column 1 likewise takes the spare width.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    // Must come after the grid layout has been set on the contents: QScrollArea does not show a
    // widget whose layout is added later. The scroll area owns the contents from here on.
    overallScrollArea->setWidget(switches);
    overall->addWidget(overallScrollArea);

    // Page 1: the model DXF options.
    QVBoxLayout* dxf = page(dxfPage, dxfGroup, "dxfPage", "dxfGroup");
    modelDxfWidget = named<Field::ModelDxfSettingsWidget>(dxfGroup, "modelDxfWidget");
    dxf->addWidget(modelDxfWidget);

    // Page 2: the text-output profiles.
    QVBoxLayout* text = page(textPage, textGroup, "textPage", "textGroup");
    auto* chooser = new QHBoxLayout();
    chooser->setObjectName(QStringLiteral("profileRow"));
    profileCombo = combo(textGroup, "profileCombo");
    addProfileButton = named<QPushButton>(textGroup, "addProfileButton");
    removeProfileButton = named<QPushButton>(textGroup, "removeProfileButton");
    chooser->addWidget(profileCombo, 1);
    chooser->addWidget(addProfileButton);
    chooser->addWidget(removeProfileButton);
    text->addLayout(chooser);
    profilesFrame = new TextOutProfileFrame(textGroup);
    profilesFrame->setObjectName(QStringLiteral("profilesFrame"));
    text->addWidget(profilesFrame, 1);

    // Pages 3 and 4: the plain sketch DXF and the Morvek variant.
    QVBoxLayout* sketchDxf = page(sketchDxfPage, sketchDxfGroup, "sketchDxfPage", "sketchDxfGroup");
    sketchDxfWidget = new SketchDxfSettingsWidget(sketchDxfGroup);
    sketchDxfWidget->setObjectName(QStringLiteral("sketchDxfWidget"));
    sketchDxf->addWidget(sketchDxfWidget);
    QVBoxLayout* morvek
        = page(sketchDxfMorvekPage, sketchDxfMorvekGroup, "sketchDxfMorvekPage", "sketchDxfMorvekGroup");
    sketchDxfMorvekWidget = new SketchDxfSettingsWidget(sketchDxfMorvekGroup);
    sketchDxfMorvekWidget->setObjectName(QStringLiteral("sketchDxfMorvekWidget"));
    morvek->addWidget(sketchDxfMorvekWidget, 1);
    restoreSketchDxfMorvekSettingsButton
        = named<QPushButton>(sketchDxfMorvekGroup, "restoreSketchDxfMorvekSettingsButton");
    // Inside a dialog a push button is auto-default, so Return could press it; switched off here,
    // so that typing a value and pressing Return does not ask to restore the defaults.
    restoreSketchDxfMorvekSettingsButton->setAutoDefault(false);
    morvek->addWidget(restoreSketchDxfMorvekSettingsButton, 0, Qt::AlignRight);

    // Page 5: the Intermac machine configurations.
    QVBoxLayout* cam = page(sketchCamDxfPage, sketchCamDxfGroup, "sketchCamDxfPage", "sketchCamDxfGroup");
    cam->setContentsMargins(9, 9, 9, 9);
    cam->setSpacing(6);
    auto* machineRow = new QHBoxLayout();
    machineRow->setObjectName(QStringLiteral("camDxfMachineRow"));
    camDxfMachineLabel = named<QLabel>(sketchCamDxfGroup, "camDxfMachineLabel");
    camDxfConfigurationComboBox = combo(sketchCamDxfGroup, "camDxfConfigurationComboBox");
    camDxfImportButton = named<QPushButton>(sketchCamDxfGroup, "camDxfImportButton");
    camDxfRemoveButton = named<QPushButton>(sketchCamDxfGroup, "camDxfRemoveButton");
    machineRow->addWidget(camDxfMachineLabel);
    machineRow->addWidget(camDxfConfigurationComboBox, 1);
    machineRow->addWidget(camDxfImportButton);
    machineRow->addWidget(camDxfRemoveButton);
    cam->addLayout(machineRow);
    camDxfPropertiesGroup = named<QGroupBox>(sketchCamDxfGroup, "camDxfPropertiesGroup");
    auto* properties = new QVBoxLayout(camDxfPropertiesGroup);
    // The column counts of the two tables, 2 here and 5 for the profiles, must match the header
    // lists in retranslateUi() and the column numbers in showCamDxfConfiguration().
    camDxfPropertiesTableWidget = table(camDxfPropertiesGroup, "camDxfPropertiesTableWidget", 2);
    properties->addWidget(camDxfPropertiesTableWidget);
    cam->addWidget(camDxfPropertiesGroup, 1);
    camDxfProfilesGroup = named<QGroupBox>(sketchCamDxfGroup, "camDxfProfilesGroup");
    auto* profiles = new QVBoxLayout(camDxfProfilesGroup);
    camDxfProfilesTableWidget = table(camDxfProfilesGroup, "camDxfProfilesTableWidget", 5);
    profiles->addWidget(camDxfProfilesTableWidget);
    cam->addWidget(camDxfProfilesGroup, 1);
    camDxfMachineLabel_2 = named<QLabel>(sketchCamDxfGroup, "camDxfMachineLabel_2");
    camDxfMachineLabel_2->setWordWrap(true);
    cam->addWidget(camDxfMachineLabel_2);

    // Page 6: the PDF report.
    QVBoxLayout* pdf = page(pdfPage, pdfGroup, "pdfPage", "pdfGroup");
    pdfWidget = named<Field::PdfSettingsWidget>(pdfGroup, "pdfWidget");
    pdf->addWidget(pdfWidget);

    stackedWidget->setCurrentIndex(kOverallPage);
}

// Sets the fixed texts and nothing else, so it can run again at each language change without
// touching switches, selections or edits. A new widget with a text needs its line here, not in
// setupUi().
void TransferSettingsWidget::retranslateUi()
{
    using namespace transfer_settings;
    overallGroup->setTitle(uiText("Overall"));
    dxfGroup->setTitle(uiText("Measurement - DXF Settings"));
    textGroup->setTitle(uiText("Measurement - TXT Settings"));
    sketchDxfGroup->setTitle(uiText("Sketch - DXF Settings"));
    sketchDxfMorvekGroup->setTitle(uiText("Sketch - DXF Morvek Settings"));
    sketchCamDxfGroup->setTitle(uiText("Sketch - Intermac DXF Settings"));
    pdfGroup->setTitle(uiText("Report - PDF Settings"));
    for (const Flag& flag : kExportFlags)
        (this->*std::get<3>(flag))->setText(uiText(std::get<4>(flag)));
    for (QPushButton* button : { msrDxfSettingsButton, msrTxtSettingsButton, sketchDxfSettingsButton,
             sketchDxfMorvekSettingsButton, sketchCamDxfSettingsButton, reportPdfSettingsButton })
        button->setText(uiText("Settings"));
    addProfileButton->setText(uiText("Add"));
    removeProfileButton->setText(uiText("Remove"));
    restoreSketchDxfMorvekSettingsButton->setText(uiText("Restore defaults"));
    camDxfMachineLabel->setText(uiText("Configuration"));
    camDxfImportButton->setText(uiText("Import"));
    camDxfRemoveButton->setText(uiText("Remove"));
    camDxfPropertiesGroup->setTitle(uiText("Properties"));
    camDxfProfilesGroup->setTitle(uiText("Profiles"));
    // Header labels are assigned by position, so their order must follow the columns that
    // showCamDxfConfiguration() fills.
    camDxfPropertiesTableWidget->setHorizontalHeaderLabels({ uiText("Name"), uiText("Value") });
    camDxfProfilesTableWidget->setHorizontalHeaderLabels(
        { uiText("Profile"), uiText("Machine Macro"), uiText("Direction"), uiText("Toolside"), uiText("Parameters") });
    camDxfMachineLabel_2->setText(uiText("The DXF settings of the sketch will be used!"));
}

// Renews the texts when a new translator is installed, then lets the base class handle the event
// as well.
void TransferSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    AbstractSettingsWidget::changeEvent(event);
}

// Joins the form's signals to the slots by hand. The slots are named in Qt's on_<object>_<signal>
// style, but nothing here calls connectSlotsByName(); adding such a call could make a slot run
// twice per signal.
void TransferSettingsWidget::connectForm()
{
    using namespace transfer_settings;
    // Uses clicked and not toggled: setChecked() does not emit clicked, so loading the switches
    // sends no notice. The price is that loadExportFlags() must call the enabling slots itself.
    for (const Flag& flag : kExportFlags)
        connect(this->*std::get<3>(flag), &QCheckBox::clicked, this, &TransferSettingsWidget::updateButtons);
    for (QCheckBox* box : { sketchCheck, sketchExplodedViewCheck })
        connect(box, &QCheckBox::clicked, this, &TransferSettingsWidget::updateSketchDxfButtons);
    connect(measurementCheck, &QCheckBox::clicked, this, &TransferSettingsWidget::on_measurementCheck_clicked);
    connect(reportCheck, &QCheckBox::clicked, this, &TransferSettingsWidget::on_reportCheck_clicked);
    // One table for the buttons whose slots take no argument. Both members of a pair must stay
    // together, since the loop below connects them blindly.
    const std::pair<QPushButton*, void (TransferSettingsWidget::*)()> buttons[] = {
        { msrDxfSettingsButton, &TransferSettingsWidget::on_msrDxfSettingsButton_clicked },
        { msrTxtSettingsButton, &TransferSettingsWidget::on_msrTxtSettingsButton_clicked },
        { sketchDxfSettingsButton, &TransferSettingsWidget::on_sketchDxfSettingsButton_clicked },
        { sketchDxfMorvekSettingsButton, &TransferSettingsWidget::on_sketchDxfMorvekSettingsButton_clicked },
        { sketchCamDxfSettingsButton, &TransferSettingsWidget::on_sketchCamDxfSettingsButton_clicked },
        { reportPdfSettingsButton, &TransferSettingsWidget::on_reportPdfSettingsButton_clicked },
        { restoreSketchDxfMorvekSettingsButton,
            &TransferSettingsWidget::on_restoreSketchDxfMorvekSettingsButton_clicked },
        { addProfileButton, &TransferSettingsWidget::on_addProfileButton_clicked },
        { removeProfileButton, &TransferSettingsWidget::on_removeProfileButton_clicked },
        { camDxfImportButton, &TransferSettingsWidget::on_camDxfImportButton_clicked },
        { camDxfRemoveButton, &TransferSettingsWidget::on_camDxfRemoveButton_clicked },
    };
    for (const auto& [button, slot] : buttons)
        connect(button, &QPushButton::clicked, this, slot);
    // The signal carries an index and the slot wants the name. For index -1, as after the chooser
    // is emptied, itemText() gives an empty text, which the slot takes as "no profile".
    connect(profileCombo, &QComboBox::currentIndexChanged, this,
        [this](int index) { on_profileCombo_currentIndexChanged(profileCombo->itemText(index)); });
    connect(camDxfConfigurationComboBox, &QComboBox::currentIndexChanged, this,
        &TransferSettingsWidget::on_camDxfConfigurationComboBox_currentIndexChanged);
    connect(profilesFrame, &TextOutProfileFrame::editFinished, this, &TransferSettingsWidget::updateButtons);
    connect(profilesFrame, &TextOutProfileFrame::dataChanged, this, &TransferSettingsWidget::updateButtons);
    connect(modelDxfWidget, &Field::ModelDxfSettingsWidget::modified, this, &TransferSettingsWidget::updateButtons);
    connect(pdfWidget, &Field::PdfSettingsWidget::modified, this, &TransferSettingsWidget::updateButtons);
    for (SketchDxfSettingsWidget* sketch : { sketchDxfWidget, sketchDxfMorvekWidget })
        connect(sketch, &SketchDxfSettingsWidget::modified, this, &TransferSettingsWidget::updateButtons);
}

// The one way to change pages, because it also reports whether a way back is needed: false for the
// first page, true for the others. Setting the stack's index directly would leave the Back button
// out of step.
void TransferSettingsWidget::showSubPage(int index)
{
    stackedWidget->setCurrentIndex(index);
    emit showBack(index != kOverallPage);
}

// Returning stores nothing: edits stay in the widgets of the page just left until save() collects
// them.
void TransferSettingsWidget::onBackButtonClicked()
{
    showSubPage(kOverallPage);
}

// Sends out m_committed as it stands; it doesn't compare the form with the store. That is
// isModified()'s task.
void TransferSettingsWidget::updateButtons()
{
    emit showClose(m_committed);
}

// The sketch DXF outputs are available when either the sketch or the exploded view is on: sketch
// off and exploded view on still leaves them enabled. Disabling does not uncheck a box, so the
// choices come back when the group is switched on again, and save() stores them meanwhile.
void TransferSettingsWidget::updateSketchDxfButtons()
{
    const bool on = sketchCheck->isChecked() || sketchExplodedViewCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { sketchDxfCheck, sketchDxfSettingsButton, sketchDxfDonatoniCheck,
             sketchDxfMorvekCheck, sketchDxfMorvekSettingsButton, sketchCamDxfCheck, sketchCamDxfSettingsButton })
        w->setEnabled(on);
}

// Enables the outputs of the measurement group according to its switch. It reads the box and not
// an argument, so loadExportFlags() can call it directly after setting the boxes.
void TransferSettingsWidget::on_measurementCheck_clicked()
{
    const bool on = measurementCheck->isChecked();
    for (QWidget* w :
        std::initializer_list<QWidget*> { msrDxfCheck, msrDxfSettingsButton, msrTxtCheck, msrTxtSettingsButton })
        w->setEnabled(on);
}

// Works like the measurement group: the report's outputs keep their checks and are just enabled or
// disabled.
void TransferSettingsWidget::on_reportCheck_clicked()
{
    const bool on = reportCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> {
             reportTxtRemarksCheck, reportXmlInfoCheck, reportPdfCheck, reportPdfSettingsButton })
        w->setEnabled(on);
}

void TransferSettingsWidget::on_msrDxfSettingsButton_clicked()
{
    showSubPage(kDxfPage);
}

void TransferSettingsWidget::on_msrTxtSettingsButton_clicked()
{
    showSubPage(kTextPage);
}

void TransferSettingsWidget::on_sketchDxfSettingsButton_clicked()
{
    showSubPage(kSketchDxfPage);
}

void TransferSettingsWidget::on_sketchDxfMorvekSettingsButton_clicked()
{
    showSubPage(kSketchDxfMorvekPage);
}

void TransferSettingsWidget::on_sketchCamDxfSettingsButton_clicked()
{
    showSubPage(kSketchCamDxfPage);
}

void TransferSettingsWidget::on_reportPdfSettingsButton_clicked()
{
    showSubPage(kPdfPage);
}

// Reads the Morvek options over an object that starts with the Morvek defaults. The settings group
// keeps them apart from the plain sketch options, which m_exportOptions loads outside that group.
// load() and isModified() both read through here, so they compare against the same values.
Tqn::SketchDxfExportOptions TransferSettingsWidget::storedMorvekOptions()
{
    Tqn::SketchDxfExportOptions options = Tqn::SketchDxfExportOptions::morvekDefaults();
    QSettings settings;
    settings.beginGroup(QLatin1String(kMorvekGroup));
    options.load(settings);
    settings.endGroup();
    return options;
}

void TransferSettingsWidget::loadExportFlags()
{
    using namespace transfer_settings;
    const std::vector<bool> values = storedExportFlags();
    for (size_t i = 0; i < values.size(); ++i)
        (this->*std::get<3>(kExportFlags[i]))->setChecked(values[i]);
    // setChecked() emitted no clicked signal, so the three groups are enabled or disabled by hand
    // to match the values just set.
    on_measurementCheck_clicked();
    updateSketchDxfButtons();
    on_reportCheck_clicked();
}

// Brings the whole page to the stored state, dropping whatever was left in the form. The copies of
// what is shown are taken at the end, once each widget has been filled; taken earlier they would
// hold old values and isModified() would report changes nobody made.
void TransferSettingsWidget::load()
{
    {
        const QSettings settings;
        // Starts again from the defaults, so that a value from an earlier visit can't survive
        // where the store has no entry for it.
        m_exportOptions = Tqn::MsrDxfExportOptions();
        m_exportOptions.load(settings);
    }
    m_committed = false;
    const Field::SettingsWindow* window = Field::settingsWindowOf(this);
    // Without a settings window around the page the device counts as calibrated.
    m_noCalibration = window ? window->hasNoValidCalibration() : false;
    // Lets go of the profile still held by the editor, without a question; loadTextProfiles()
    // below loads the one to be shown.
    profilesFrame->clearProfile();
    showSubPage(kOverallPage);
    loadExportFlags();
    loadCamDxfConfigurations();
    loadTextProfiles();
    // The level symbol needs the gravity direction of a calibrated device.
    modelDxfWidget->load(m_exportOptions, !m_noCalibration);
    sketchDxfWidget->setOptions(m_exportOptions.sketch, true, true, true);
    sketchDxfMorvekWidget->setOptions(storedMorvekOptions(), false, false, false);
    pdfWidget->load();
    // Keeps the options as the widget gives them back, which may differ from those put in.
    // isModified() needs this copy so that such a difference doesn't pass for an edit by the user.
    // The Morvek copy below serves the same purpose.
    m_shownSketch = m_exportOptions.sketch;
    (void)sketchDxfWidget->getOptions(m_shownSketch);
    m_shownMorvek = Tqn::SketchDxfExportOptions::morvekDefaults();
    (void)sketchDxfMorvekWidget->getOptions(m_shownMorvek);
    // The choosers may show an entry other than the stored one, for instance the first when the
    // stored one is gone, so the names shown are remembered too.
    m_shownCamDxf = camDxfConfigurationComboBox->currentText();
    m_shownProfile = profileCombo->currentText();
}

bool TransferSettingsWidget::save()
{
    using namespace transfer_settings;
    // A profile the editor cannot write stops the save before anything of the page is stored,
    // and its editor shows, with the field that is wrong.
    if (!profilesFrame->checkForm()) {
        showSubPage(kTextPage);
        return false;
    }
    {
        QSettings settings;
        // Writes each switch, even one that still had its default and one whose group is off.
        // After the first save no derived default applies any more: turning the measurement's DXF
        // off later does not change the stored sketch DXF switch.
        for (const Flag& flag : kExportFlags)
            settings.setValue(QLatin1String(std::get<0>(flag)), (this->*std::get<3>(flag))->isChecked());
    }
    // Takes the model options into m_exportOptions; the sketch options follow in the next
    // statement. Both must be gathered before store() below writes the object out.
    if (!modelDxfWidget->save(m_exportOptions))
        return false;
    (void)sketchDxfWidget->getOptions(m_exportOptions.sketch);
    // Starts from the defaults, as load() does for its copy, and takes the form's values over
    // them. The result is written to the Morvek group at the end.
    Tqn::SketchDxfExportOptions morvek = Tqn::SketchDxfExportOptions::morvekDefaults();
    (void)sketchDxfMorvekWidget->getOptions(morvek);
    storeCamDxfConfiguration();
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), profileCombo->currentText());
    if (!profilesFrame->saveProfile())
        return false;
    pdfWidget->save();
    QSettings settings;
    m_exportOptions.store(settings);
    // beginGroup() changes the meaning of each key that follows, so m_exportOptions is stored
    // before it, and endGroup() closes it before the object is used for anything else.
    settings.beginGroup(QLatin1String(kMorvekGroup));
    morvek.store(settings);
    settings.endGroup();
    return true;
}

// Tells whether the form differs from the store in a way the user caused, stopping at the first
// difference. The cheap comparisons come first; the text profile is asked near the end because its
// editor must be read out for that.
bool TransferSettingsWidget::isModified()
{
    using namespace transfer_settings;
    // Uses the same derived defaults as load(), so switches that were never stored don't count as
    // changed: a box checked by its default of true meets a fallback of true here.
    const std::vector<bool> stored = storedExportFlags();
    for (size_t i = 0; i < stored.size(); ++i) {
        if ((this->*std::get<3>(kExportFlags[i]))->isChecked() != stored[i])
            return true;
    }
    if (modelDxfWidget->isModified(m_exportOptions))
        return true;
    // A value differs only when it differs from the store and from what load showed in its place.
    if (sketchDxfWidget->differsFrom(m_exportOptions.sketch) && sketchDxfWidget->differsFrom(m_shownSketch))
        return true;
    if (sketchDxfMorvekWidget->differsFrom(storedMorvekOptions()) && sketchDxfMorvekWidget->differsFrom(m_shownMorvek))
        return true;
    // Example: the stored configuration "A" is gone and the chooser shows "B", the first entry.
    // "B" differs from the store but equals m_shownCamDxf, so the page is unmodified; once the
    // user picks "C", both comparisons differ and it is modified.
    if (camDxfConfigurationModified() && camDxfConfigurationComboBox->currentText() != m_shownCamDxf)
        return true;
    const QString storedProfile = storedText(Field::Keys::kTextOutProfile);
    const QString shownProfile = profileCombo->currentText();
    // Follows the same rule as the configuration: the chooser counts when it shows neither the
    // stored name nor the one that load() put there.
    if (!storedProfile.isEmpty() && storedProfile != shownProfile && shownProfile != m_shownProfile)
        return true;
    if (TxtOutProfile* profile = profilesFrame->profile()) {
        // Typed text sits in the editor's fields until it is applied, so the profile must be
        // brought up to date before it is asked. The check therefore changes the profile object,
        // though the user's input stays the same.
        profilesFrame->applyToProfile();
        if (profile->isModified())
            return true;
    }
    return pdfWidget->isModified();
}

void TransferSettingsWidget::on_restoreSketchDxfMorvekSettingsButton_clicked()
{
    using namespace transfer_settings;
    const int answer = Kit::MsgBox::show(this, classText("Restore Morvek DXF Settings"),
        classText("Current settings will be lost if you restore the default Morvek DXF settings.") + QLatin1Char('\n')
            + classText("Are you sure?"),
        classText("Overwrite"), classText("Cancel"), QString(), 1, 1);
    // Zero is the first button, Overwrite; each other answer leaves the settings as they are.
    if (answer != 0)
        return;
    const Tqn::SketchDxfExportOptions defaults = Tqn::SketchDxfExportOptions::morvekDefaults();
    sketchDxfMorvekWidget->setOptions(defaults, false, false, false);
    // The defaults go to the store at once, not with the next save(). Leaving the page without
    // saving does not bring the former Morvek settings back.
    QSettings settings;
    settings.beginGroup(QLatin1String(kMorvekGroup));
    defaults.store(settings);
    settings.endGroup();
}

// Text-output profiles.

void TransferSettingsWidget::loadTextProfiles()
{
    const QString stored = transfer_settings::storedText(Field::Keys::kTextOutProfile);
    const QStringList names = profilesFrame->profileNames();
    {
        // Emptying and refilling the chooser moves its current index. Without the blocker each
        // move would run on_profileCombo_currentIndexChanged(), which may ask to save and load a
        // profile in the middle of the refill. The inner block ends the blocking before the editor
        // is loaded.
        const QSignalBlocker quiet(profileCombo);
        profileCombo->clear();
        profileCombo->addItems(names);
        Kit::setComboItemHeight(profileCombo);
        if (!names.isEmpty()) {
            // With no stored name the first profile is taken. A stored name that is missing gives
            // -1 from indexOf() and falls back to the first as well: with names "A", "B" and
            // stored "C" the chooser shows "A".
            const qsizetype at = stored.isEmpty() ? 0 : names.indexOf(stored);
            profileCombo->setCurrentIndex(at < 0 ? 0 : int(at));
        }
    }
    removeProfileButton->setEnabled(!names.isEmpty());
    profilesFrame->setEnabled(!names.isEmpty());
    // The editor shows the profile the chooser shows: the stored one, or the first when the
    // stored one is gone.
    const QString shown = profileCombo->currentText();
    // An empty name means that there is no profile at all; failing to load that is no error and
    // brings up no message. For a named profile the editor is disabled, so that nobody edits a
    // profile that was not read.
    if (!profilesFrame->loadProfile(shown) && !shown.isEmpty()) {
        profilesFrame->setEnabled(false);
        Kit::MsgBox::critical(this, transfer_settings::classText("Text Profile"),
            transfer_settings::classText("Could not load the profile file."), Kit::MsgBox::Ok);
    }
}

// Asks about unsaved edits before another profile takes the editor. True means the caller may go
// on: nothing is loaded, nothing changed, the user declined to save, or the save worked. False
// means that the user wanted the edits kept and saving failed.
bool TransferSettingsWidget::offerToSaveEditedProfile()
{
    TxtOutProfile* profile = profilesFrame->profile();
    if (!profile)
        return true;
    // Must come before isModified(), since edits still in the fields would otherwise go unnoticed.
    profilesFrame->applyToProfile();
    if (!profile->isModified())
        return true;
    const int answer = Kit::MsgBox::question(this, transfer_settings::classText("Profile Changed"),
        transfer_settings::classText("Save changes to profile?"), Kit::MsgBox::Yes, Kit::MsgBox::No);
    if (answer != Kit::MsgBox::Yes)
        return true;
    return profilesFrame->saveProfile();
}

void TransferSettingsWidget::on_addProfileButton_clicked()
{
    Kit::PromptDlg prompt(this, transfer_settings::classText("New Text Profile"), transfer_settings::classText("Name:"),
        transfer_settings::kKeyboard, QString());
    if (prompt.exec() != 1)
        return;
    const QString name = prompt.text();
    // The profile is created before anything else changes; if that fails, the store, the chooser
    // and the profile being edited stay as they were.
    if (!profilesFrame->createProfile(name))
        return;
    // The new profile already exists and its name is stored below, whatever save() does later, so
    // the screen is told that something has been committed.
    m_committed = true;
    // Stored before loadTextProfiles() runs, because that member picks the profile to show by the
    // stored name.
    QSettings().setValue(QLatin1String(Field::Keys::kTextOutProfile), name);
    updateButtons();
    // The edits of the profile shown are not dropped unasked when the new one replaces it.
    (void)offerToSaveEditedProfile();
    profilesFrame->clearProfile();
    loadTextProfiles();
}

void TransferSettingsWidget::on_removeProfileButton_clicked()
{
    const QString name = profileCombo->currentText();
    // An empty chooser has nothing to remove.
    if (name.isEmpty())
        return;
    if (profilesFrame->removeProfile(name)) {
        m_committed = true;
        // Nothing of the removed profile may be written back under its name.
        if (profilesFrame->profileName() == name)
            profilesFrame->clearProfile();
    }
    else {
        Kit::MsgBox::critical(this, transfer_settings::classText("Internal Error"),
            transfer_settings::classText("Could not remove the profile."), Kit::MsgBox::Ok);
    }
    updateButtons();
    // Runs after a failure too, so that the chooser agrees with the profiles that exist. If the
    // stored profile was the one removed, the first of the rest is shown.
    loadTextProfiles();
}

void TransferSettingsWidget::on_profileCombo_currentIndexChanged(const QString& name)
{
    if (!offerToSaveEditedProfile()) {
        // The edited profile stays in the editor; so the chooser names it again.
        const QSignalBlocker quiet(profileCombo);
        // The index has already moved when the slot runs, so it is set back by name. The blocker
        // above keeps this second move from entering the slot again and repeating the question.
        profileCombo->setCurrentIndex(profileCombo->findText(profilesFrame->profileName()));
        return;
    }
    // An empty name comes from a chooser without a selection; the editor is then disabled in the
    // other branch, without a message.
    if (!profilesFrame->loadProfile(name) && !name.isEmpty()) {
        profilesFrame->setEnabled(false);
        Kit::MsgBox::critical(this, transfer_settings::classText("Text Profile"),
            transfer_settings::classText("Could not load the profile file."), Kit::MsgBox::Ok);
    }
    else {
        profilesFrame->setEnabled(!name.isEmpty());
    }
    m_committed = name != transfer_settings::storedText(Field::Keys::kTextOutProfile);
    emit showClose(m_committed);
}

// Intermac machine configurations.

std::optional<QString> TransferSettingsWidget::camDxfFolder() const
{
    // Gives the folder of the machine configurations, or nothing when the device's settings folder
    // is unknown or looking it up throws. Callers thus have a single case to test and no exception
    // reaches the event loop from here.
    try {
        if (FieldCore::deviceSettingsDir().isEmpty())
            return std::nullopt;
        return FieldCore::camDxfConfigDir().absolutePath();
    }
    catch (const std::exception&) {
        return std::nullopt;
    }
}

void TransferSettingsWidget::camDxfError(const QString& text)
{
    Kit::MsgBox::critical(this, transfer_settings::classText("Intermac DXF Configuration"), text, Kit::MsgBox::Ok);
}

// Turns the details of the chosen configuration on or off. Turning them off also empties both
// tables, so that values of a configuration no longer shown can't be taken for current ones; the
// headers stay.
void TransferSettingsWidget::enableCamDxfDetails(bool enable)
{
    camDxfRemoveButton->setEnabled(enable);
    camDxfPropertiesGroup->setEnabled(enable);
    camDxfProfilesGroup->setEnabled(enable);
    if (!enable) {
        for (QTableWidget* t : { camDxfPropertiesTableWidget, camDxfProfilesTableWidget }) {
            t->clearContents();
            t->setRowCount(0);
        }
    }
}

void TransferSettingsWidget::loadCamDxfConfigurations()
{
    // Must come before the chooser is filled: the first entry added turns the details on again
    // through the chooser's signal. If there is no entry, they stay off and empty.
    enableCamDxfDetails(false);
    camDxfConfigurationComboBox->clear();
    if (const std::optional<QString> folder = camDxfFolder()) {
        const QLatin1StringView suffix = FieldCore::Program::kCamDxfConfigExtension;
        // Links are left out and hidden files are included. The entries come unsorted, so the
        // order in the chooser is the file system's.
        const QFileInfoList entries
            = QDir(*folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            const QString fileName = entry.fileName();
            // The size test passes over a file whose name is nothing but the extension, as it
            // would give no name. Qt makes the first entry added to an empty chooser current, so
            // its configuration is loaded and shown right here, before the stored name is looked
            // up. The path travels as item data for showCamDxfConfiguration().
            if (fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseSensitive))
                camDxfConfigurationComboBox->addItem(entry.completeBaseName(), entry.absoluteFilePath());
        }
    }
    Kit::setComboItemHeight(camDxfConfigurationComboBox);
    const QString stored = transfer_settings::storedText(Field::Keys::kCamDxfConfiguration);
    if (!stored.isEmpty()) {
        // The name must match exactly, including case. If it is not found, the first entry stays
        // selected, and load() records it in m_shownCamDxf.
        const int at = camDxfConfigurationComboBox->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0)
            camDxfConfigurationComboBox->setCurrentIndex(at);
    }
}

void TransferSettingsWidget::on_camDxfConfigurationComboBox_currentIndexChanged(int index)
{
    // Emptying the chooser sends -1. There is no configuration to show then, and
    // loadCamDxfConfigurations() has already cleared the details.
    if (index < 0)
        return;
    showCamDxfConfiguration(index);
}

// Reads the configuration's file anew each time and fills both tables from it. The details are
// enabled last, after the rows are complete; if reading fails, they are emptied, so the tables
// don't go on showing the previous configuration.
void TransferSettingsWidget::showCamDxfConfiguration(int index)
{
    using namespace transfer_settings;
    const QString path = camDxfConfigurationComboBox->itemData(index).toString();
    camdxf::ConfigurationLoad loaded = camdxf::loadConfigurationXml(QFileInfo(path));
    if (!loaded) {
        camDxfError(classText("Could not load the configuraton file."));
        enableCamDxfDetails(false);
        return;
    }
    // A reference into the result of the load, valid because that result lives until the end of
    // this method.
    const camdxf::Configuration& configuration = *loaded.configuration;
    // The rows must exist before they are filled: setItem() ignores a cell outside the table.
    // Items left from the previous configuration are replaced and deleted by the table.
    camDxfPropertiesTableWidget->setRowCount(int(configuration.properties.size()));
    for (size_t row = 0; row < configuration.properties.size(); ++row) {
        const camdxf::AbstractProperty& property = *configuration.properties[row];
        camDxfPropertiesTableWidget->setItem(int(row), 0, cell(utf8(property.name)));
        camDxfPropertiesTableWidget->setItem(int(row), 1, cell(utf8(property.valueText())));
    }
    camDxfProfilesTableWidget->setRowCount(int(configuration.macros.size()));
    for (size_t row = 0; row < configuration.macros.size(); ++row) {
        const camdxf::Macro& macro = configuration.macros[row];
        // Joins the macro's parameters in one cell: two parameters "a" of 1 and "b" of 2 read "a =
        // 1, b = 2". A macro without parameters gives an empty cell.
        QStringList parameters;
        for (const camdxf::Parameter& parameter : macro.parameters)
            parameters.append(utf8(parameter.name) + QStringLiteral(" = ") + utf8(parameter.value));
        camDxfProfilesTableWidget->setItem(int(row), 0, cell(utf8(macro.profile)));
        camDxfProfilesTableWidget->setItem(int(row), 1, cell(utf8(macro.name)));
        camDxfProfilesTableWidget->setItem(int(row), 2, cell(directionText(macro.direction)));
        camDxfProfilesTableWidget->setItem(int(row), 3, cell(sideText(macro.side)));
        camDxfProfilesTableWidget->setItem(int(row), 4, cell(parameters.join(QStringLiteral(", "))));
    }
    enableCamDxfDetails(true);
}

// Stores the name and not the path; loadCamDxfConfigurations() finds the file again by that name.
// An empty chooser stores an empty text, which is read back as no configuration.
void TransferSettingsWidget::storeCamDxfConfiguration()
{
    QSettings().setValue(QLatin1String(Field::Keys::kCamDxfConfiguration), camDxfConfigurationComboBox->currentText());
}

// Compares with the store alone. It can be true straight after load(), when the stored file is
// gone, so isModified() also asks whether the selection differs from the one first shown.
bool TransferSettingsWidget::camDxfConfigurationModified() const
{
    return camDxfConfigurationComboBox->currentText()
        != transfer_settings::storedText(Field::Keys::kCamDxfConfiguration);
}

// Reads the chosen file completely, checks its name and the target, and writes a copy into the
// device's folder under the same base name. The store and the chooser change once the file is
// written; each earlier way out leaves both alone.
void TransferSettingsWidget::on_camDxfImportButton_clicked()
{
    using namespace transfer_settings;
    Kit::BrowseDlg browse(this, false);
    browse.m_caption = classText("Import Intermac DXF Configuration");
    browse.setNameFilters({ { classText("Intermac DXF Configurations"), FieldCore::Program::kCamDxfConfigExtension },
        { classText("XML Files"), QStringLiteral(".xml") } });
    if (browse.browse() != 1)
        return;
    const QFileInfo source = browse.m_selected;
    // suffix() returns the text after the last dot without the dot, while the extensions compared
    // with it below include it.
    const QString suffix = QLatin1Char('.') + source.suffix();
    camdxf::Configuration configuration;
    // Plain XML goes through the reader itself, whose own error text is shown. The device's own
    // type goes through the loader that also serves the display and reports a general message.
    if (suffix == QLatin1String(".xml")) {
        camdxf::ConfigurationXml reader;
        if (!reader.read(source.absoluteFilePath(), configuration)) {
            camDxfError(reader.errorString());
            return;
        }
    }
    else if (suffix == FieldCore::Program::kCamDxfConfigExtension) {
        camdxf::ConfigurationLoad loaded = camdxf::loadConfigurationXml(source);
        if (!loaded) {
            camDxfError(classText("Could not load the configuraton file."));
            return;
        }
        // Moved out of the load result, which isn't used afterwards.
        configuration = std::move(*loaded.configuration);
    }
    else {
        camDxfError(classText("The file type is not supported."));
        return;
    }
    // The base name becomes a file name in the folder: one that could leave it is refused.
    const QString name = source.completeBaseName();
    if (!Tqn::isValidFileName(name)) {
        camDxfError(classText("The file name cannot be used as a configuration name."));
        return;
    }
    const std::optional<QString> folder = camDxfFolder();
    if (!folder) {
        camDxfError(classText("Could not store the configuration to the Tracelon."));
        return;
    }
    const QFileInfo target(QDir(*folder).filePath(name + FieldCore::Program::kCamDxfConfigExtension));
    // exists() follows a link and is false when its target is missing, so a dangling link is
    // caught by isSymLink() alone.
    if (target.exists() || target.isSymLink()) {
        const int answer = Kit::MsgBox::question(this, classText("Intermac DXF Configuration"),
            classText("There is already a configuration with the name '%1'.\nDo you want to overwrite it?").arg(name),
            Kit::MsgBox::Yes, Kit::MsgBox::No);
        if (answer != Kit::MsgBox::Yes)
            return;
        // The old file is replaced by the rename below, once the new one is whole; what is not a
        // plain file of the folder is never replaced.
        if (target.isSymLink() || !target.isFile()) {
            camDxfError(classText("Could not remove the old file, please try again."));
            return;
        }
    }
    // The name inside the configuration is set to that of its file, as the chooser and the store
    // refer to a configuration by its file name.
    configuration.name = name.toStdString();
    if (!camdxf::writeConfigurationXml(configuration, target)) {
        camDxfError(classText("Could not store the configuration to the Tracelon."));
        return;
    }
    // Must be stored before the chooser is reloaded, which then selects the imported configuration
    // by this name.
    QSettings().setValue(QLatin1String(Field::Keys::kCamDxfConfiguration), name);
    m_committed = true;
    updateButtons();
    loadCamDxfConfigurations();
}

// Deletes the configuration chosen after a warning that names it. The change takes effect at once
// and is not undone by leaving the page without saving.
void TransferSettingsWidget::on_camDxfRemoveButton_clicked()
{
    using namespace transfer_settings;
    const QString name = camDxfConfigurationComboBox->currentText();
    const int answer = Kit::MsgBox::warning(this, classText("Intermac DXF Configuration"),
        classText("The following file will be removed:\n  %1").arg(name), Kit::MsgBox::Ok, Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Ok)
        return;
    // The file is found again by its name in the folder: only a plain file there is deleted.
    const std::optional<QString> folder = camDxfFolder();
    // The name is about to be made part of a path, so it is checked here just as on import, even
    // though it comes from the chooser.
    if (!folder || !Tqn::isValidFileName(name)) {
        camDxfError(classText("Could not remove the configuration."));
        return;
    }
    const QFileInfo file(QDir(*folder).filePath(name + FieldCore::Program::kCamDxfConfigExtension));
    // A file that has disappeared meanwhile counts as removed: the steps below still clear the
    // stored name and refresh the chooser. The link test also catches a link whose target is
    // missing.
    if (file.exists() || file.isSymLink()) {
        // The order of the tests counts: remove() is reached just for a plain file that is not a
        // link.
        if (file.isSymLink() || !file.isFile() || !QFile::remove(file.absoluteFilePath())) {
            camDxfError(classText("Could not remove the configuration."));
            return;
        }
    }
    m_committed = true;
    // The transfer must not look for a configuration that is gone.
    if (storedText(Field::Keys::kCamDxfConfiguration) == name)
        QSettings().setValue(QLatin1String(Field::Keys::kCamDxfConfiguration), QString());
    updateButtons();
    // With the stored name cleared, the first remaining configuration is selected. If a
    // configuration other than the stored one was removed, the stored one is selected again.
    loadCamDxfConfigurations();
}

} // namespace FieldTransfer
