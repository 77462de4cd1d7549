/*
 * Shows the page where a measurement is named, put into a project and stored as a new ".tqn8"
 * file. prepare comes first: it fills the lists and the settings display and, from the device's
 * calibration, makes m_model, which the create and file info buttons need. Creating runs through
 * createProjectFile, which checks the input and names the model; the button's handler then writes
 * the file and readies the page for the next one. The last project and the typed name travel
 * between visits in QSettings. The info buttons borrow the dialog of the window around the page
 * and work on a separate list until the user accepts.
 */
#include "projects/NewFileFrame.h"

#include "projects/InformationWindow.h"
#include "projects/NewProjectDlg.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectInfoFile.h"
#include "projects/ProjectKeys.h"

#include "core/DeviceFolders.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "base/Exceptions.h"
#include "base/files/FileTypes.h"
#include "base/files/LogFile.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace FieldProjects {

namespace {
namespace new_file_frame {

// Shared by the touch buttons and the project rows, so that both are equally tall.
constexpr int kRowHeight = 48;
constexpr int kButtonWidth = 120;
constexpr int kMinEditWidth = 60;
// Limits the zero padding nextFileName adds, not the number itself: a number with more digits is
// still written in full.
constexpr int kMaxNumberWidth = 9;
constexpr int kFullKeyboard = 8;
const QLatin1StringView kMeasurementSuffix(".tqn8");

// The pointer reaches into the string's own buffer: it holds just as long as that string lives
// unchanged, so pass a named string or use the result within the same expression.
const char16_t* text16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Looks the text up under the context "NewFileFrameClass", which is apart from the one
// projectionText uses; a text moved between the two loses its translation.
QString uiText(const char* text)
{
    return QCoreApplication::translate("NewFileFrameClass", text);
}

// The object name is more than a label here: connectSlotsByName pairs it with the
// on_<name>_clicked handlers.
QPushButton* touchButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(kButtonWidth, kRowHeight);
    return button;
}

// Shows a value without letting it be edited; with no focus policy a tap on it leaves the focus
// where it was.
QLineEdit* displayEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(kMinEditWidth);
    return edit;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace new_file_frame
} // namespace

// Turns the typed text into the file's base name. With euDate, "Door #d.tqn8" on 5 March 2024
// becomes "Door 05-03-2024"; without it, "Door 03-05-2024". Either letter case of the placeholders
// works.
QString expandFileName(const QString& typed, const QDateTime& now, bool euDate)
{
    QString name = typed.trimmed();
    const QString date = now.toString(euDate ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM-dd-yyyy"));
    // Dots part the time because a colon is among the characters a file name must not hold.
    const QString time = now.toString(QStringLiteral("hh.mm.ss"));
    name.replace(QStringLiteral("#D"), date, Qt::CaseInsensitive);
    name.replace(QStringLiteral("#T"), time, Qt::CaseInsensitive);
    // The suffix goes because storing appends it again; otherwise "Door.tqn8" would end up as
    // "Door.tqn8.tqn8".
    if (name.endsWith(new_file_frame::kMeasurementSuffix, Qt::CaseInsensitive))
        name.chop(new_file_frame::kMeasurementSuffix.size());
    // Trimmed a second time, as taking the suffix off can bare a space: "Door .tqn8" leaves "Door
    // " first.
    return name.trimmed();
}

// Counts up the digits at the end and keeps their width: "Door09" gives "Door10", "Door007" gives
// "Door008", "Door99" grows to "Door100", and "Door" without a number gives "Door01".
QString nextFileName(const QString& typed)
{
    if (typed.isEmpty())
        return {};
    // Walks back from the end over the digits 0 to 9; start ends on the first of them, or at the
    // text's size when there are none.
    qsizetype start = typed.size();
    while (start > 0 && typed.at(start - 1) >= QLatin1Char('0') && typed.at(start - 1) <= QLatin1Char('9'))
        --start;
    const QString head = typed.left(start);
    const QString digits = typed.mid(start);
    if (digits.isEmpty())
        return typed + QStringLiteral("01");
    // The conversion is to base 10, so leading zeros do no harm: "010" is ten. Keeping the result
    // in 64 bits leaves room for the + 1 below even at the largest int.
    bool ok = false;
    // The number is a plain int: a longer run of digits is no number and starts again.
    const qint64 number = digits.toInt(&ok);
    if (!ok)
        return head + QStringLiteral("01");
    // Ten digits that still fit an int are padded to nine: "0000000007" becomes "000000008".
    const int width = int(std::min<qsizetype>(digits.size(), new_file_frame::kMaxNumberWidth));
    // The head is joined after arg has run, so a "%1" typed into the name stays as it is.
    return head + QStringLiteral("%1").arg(number + 1, width, 10, QLatin1Char('0'));
}

// The tables hold source texts that are just marked for translation and looked up on each call;
// storing translated texts in these statics would freeze the language of the first call.
QString projectionText(bool singlePlane, int32_t mode)
{
    static const char* const kSingle[] = { QT_TRANSLATE_NOOP("NewFileFrame", "Single plane: First contour"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Single plane: First contour and height"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Single plane: Average of all points"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Single plane: Horizontal"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Single plane: Vertical"), nullptr, QT_TRANSLATE_NOOP("NewFileFrame", "3D") };
    static const char* const kMultiple[] = { QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: First contour"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: First contour and height"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: Average of all points"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: Horizontal"),
        QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: Vertical"), nullptr,
        QT_TRANSLATE_NOOP("NewFileFrame", "Multiple planes: 3D") };
    // The mode is the index into both tables, so their order must follow the values of
    // TqnSD::PlaneMode, and a mode added there needs an entry in each. Anything outside the range
    // gives an empty text.
    if (mode < 0 || mode > TqnSD::PlaneNone)
        return {};
    const char* text = singlePlane ? kSingle[mode] : kMultiple[mode];
    // Index 5 has no text in either table and yields an empty string.
    return text ? QCoreApplication::translate("NewFileFrame", text) : QString();
}

// connectSlotsByName finds the buttons by their object names, so it has to come after setupUi has
// made them.
NewFileFrame::NewFileFrame(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

NewFileFrame::~NewFileFrame() = default;

void NewFileFrame::setupUi()
{
    using namespace new_file_frame;
    setObjectName(QStringLiteral("NewFileFrameClass"));
    resize(603, 500);
    auto* outer = new QVBoxLayout(this);

    projectGroup = new QGroupBox(this);
    projectGroup->setObjectName(QStringLiteral("projectGroup"));
    auto* projectRow = new QHBoxLayout(projectGroup);
    projectList = new QListWidget(projectGroup);
    projectList->setObjectName(QStringLiteral("projectList"));
    projectList->setAlternatingRowColors(true);
    projectList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The highlight is set for each colour group, so that the chosen project looks the same when
    // the list loses the focus or is disabled.
    QPalette palette = projectList->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, QColor(49, 106, 197));
    projectList->setPalette(palette);
    projectRow->addWidget(projectList);
    auto* projectButtons = new QVBoxLayout;
    newProjectButton = touchButton(projectGroup, "newProjectButton");
    // Together with the minimum from touchButton this fixes the height at 48; the spare room goes
    // to the stretch below the buttons.
    newProjectButton->setMaximumHeight(kRowHeight);
    infoProjectButton = touchButton(projectGroup, "infoProjectButton");
    infoProjectButton->setMaximumHeight(kRowHeight);
    projectButtons->addWidget(newProjectButton);
    projectButtons->addWidget(infoProjectButton);
    projectButtons->addStretch();
    projectRow->addLayout(projectButtons);
    // Stretch 1 gives the project group the page's spare height; the two groups below are added
    // without any.
    outer->addWidget(projectGroup, 1);

    fileGroup = new QGroupBox(this);
    fileGroup->setObjectName(QStringLiteral("fileGroup"));
    auto* fileGrid = new QGridLayout(fileGroup);
    fileEdit = new Kit::LineEdit(fileGroup);
    fileEdit->setObjectName(QStringLiteral("fileEdit"));
    fileEdit->m_inputKind = kFullKeyboard;
    dateInsertLabel = label(fileGroup, "dateInsertLabel");
    insertTimeLabel = label(fileGroup, "insertTimeLabel");
    createFileButton = touchButton(fileGroup, "createFileButton");
    infoFileButton = touchButton(fileGroup, "infoFileButton");
    fileGrid->addWidget(fileEdit, 0, 0, 1, 2);
    fileGrid->addWidget(createFileButton, 0, 2);
    fileGrid->addWidget(infoFileButton, 0, 3);
    fileGrid->addWidget(dateInsertLabel, 1, 0);
    fileGrid->addWidget(insertTimeLabel, 1, 1);
    outer->addWidget(fileGroup);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAutoFillBackground(true);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, QColor(229, 230, 230));
    frame->setPalette(framePalette);
    auto* settingsGrid = new QGridLayout(frame);
    projectionLabel = label(frame, "projectionLabel");
    projectionEdit = displayEdit(frame, "projectionEdit");
    penLabel = label(frame, "penLabel");
    penEdit = displayEdit(frame, "penEdit");
    compensationLabel = label(frame, "compensationLabel");
    compensationEdit = displayEdit(frame, "compensationEdit");
    closedLabel = label(frame, "closedLabel");
    closedEdit = displayEdit(frame, "closedEdit");
    // The projection's text is the longest of the block ("Несколько плоскостей: первый контур и
    // высота"): it has the whole width under its label. The label of the contour choice, long in
    // Greek, stands over the first three columns, so that the first column stays as narrow as
    // "Pen" and the pen and compensation get the width their values need.
    settingsGrid->addWidget(projectionLabel, 0, 0, 1, 4);
    settingsGrid->addWidget(projectionEdit, 1, 0, 1, 4);
    settingsGrid->addWidget(penLabel, 2, 0);
    settingsGrid->addWidget(penEdit, 2, 1);
    settingsGrid->addWidget(compensationLabel, 2, 2);
    settingsGrid->addWidget(compensationEdit, 2, 3);
    settingsGrid->addWidget(closedLabel, 3, 0, 1, 3);
    settingsGrid->addWidget(closedEdit, 3, 3);
    outer->addWidget(frame);
}

// Sets the fixed texts only; the values in the display fields come from prepare and setPlaneMode.
void NewFileFrame::retranslateUi()
{
    using new_file_frame::uiText;
    projectGroup->setTitle(uiText("Project"));
    newProjectButton->setText(uiText("New"));
    infoProjectButton->setText(uiText("Info"));
    fileGroup->setTitle(uiText("File"));
    dateInsertLabel->setText(uiText("#d = Date"));
    insertTimeLabel->setText(uiText("#t = Time"));
    createFileButton->setText(uiText("Add"));
    infoFileButton->setText(uiText("Info"));
    projectionLabel->setText(uiText("Projection"));
    penLabel->setText(uiText("Pen"));
    compensationLabel->setText(uiText("Compensation"));
    closedLabel->setText(uiText("Close Contours"));
}

void NewFileFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The projection is a translated value that retranslateUi leaves alone, so it is set again
        // from the remembered mode.
        setPlaneMode(m_singlePlane, m_planeMode);
    }
    QFrame::changeEvent(event);
}

// Replaces the whole device access, as setDevice does: whichever of the two is called last counts,
// and prepare reads it.
void NewFileFrame::setServiceProxies(Tqn::Ipc::ServiceProxies* proxies)
{
    m_device = deviceAccessOf(proxies);
}

void NewFileFrame::setDevice(DeviceAccess device)
{
    m_device = std::move(device);
}

// Gives the page another source of time for the names and the stored times; an empty function
// brings back the system clock.
void NewFileFrame::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QDateTime NewFileFrame::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Without a device function for it the date is written month first.
bool NewFileFrame::euDate() const
{
    return m_device.euDateFormat && m_device.euDateFormat();
}

void NewFileFrame::setSettingsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*> { projectionLabel, projectionEdit, penLabel, penEdit,
             compensationLabel, compensationEdit, closedLabel, closedEdit })
        widget->setEnabled(enabled);
}

// Remembers both values besides showing them, because changeEvent needs them to build the text in
// a new language.
void NewFileFrame::setPlaneMode(bool singlePlane, TqnSD::PlaneMode mode)
{
    m_singlePlane = singlePlane;
    m_planeMode = mode;
    projectionEdit->setText(projectionText(singlePlane, mode));
}

// Brings the page up to date and starts a new measurement. The device's functions must be set
// before; without a calibration function just the lists and settings are filled and no model is
// made, and with no earlier model the create and file info buttons then throw.
void NewFileFrame::prepare(bool singlePlane, TqnSD::PlaneMode mode, bool allowSaveAsDefault)
{
    updateProjectList();
    proposeNextFileName();
    const QSettings settings;
    const int compensation = settings.value(QLatin1String(Keys::kPointerCompensation), 0).toInt();
    // 0 is left, 2 is right and any other number none; a setting that is missing or no number
    // reads as 0, thus left.
    compensationEdit->setText(compensation == 0 ? tr("Left") : compensation == 2 ? tr("Right") : tr("None"));
    setPlaneMode(singlePlane, mode);
    closedEdit->setText(settings.value(QLatin1String(Keys::kClosePoly), false).toBool() ? tr("On") : tr("Off"));
    if (!m_device.calibration)
        return;
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration();
    if (!calibration)
        throw Ulv::NullPointerException("NewFileFrame::prepare");
    const int32_t pen = m_device.currentPenIndex ? m_device.currentPenIndex() : -1;
    // The list is a reference into the calibration, which the shared pointer above keeps alive
    // until the function ends.
    const TqnSD::MsrPenList& pens = calibration->penList();
    penEdit->clear();
    // A missing pen function gives -1, and an index outside the list is skipped too; the field
    // then stays empty.
    if (pen >= 0 && pen < pens.count())
        penEdit->setText(QString::fromUtf16(pens[pen].penName()));
    // Replaces the model of an earlier visit, along with any information entered for it.
    m_model = std::make_unique<TqnSD::MsrDataModel>(calibration->serialNr(), now().toSecsSinceEpoch(),
        settings.value(QLatin1String(Keys::kAlongYAxis), false).toBool());
    m_allowSaveAsDefault = allowSaveAsDefault;
}

// Rebuilds the list and selects the project stored as the last one, whatever the letter case. When
// none matches, no row is chosen here.
void NewFileFrame::updateProjectList()
{
    const QStringList names = projectNames();
    projectList->clear();
    const QString last = QSettings().value(QLatin1String(Keys::kLastProject)).toString();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, projectList);
        item->setSizeHint(QSize(0, new_file_frame::kRowHeight));
    }
    for (int row = 0; row < projectList->count(); ++row) {
        if (projectList->item(row)->text().compare(last, Qt::CaseInsensitive) == 0) {
            projectList->setCurrentRow(row);
            break;
        }
    }
    projectList->setFocus();
}

// A row can be the current one without being selected, for instance after the list merely got the
// focus, so both are asked; empty means no choice.
QString NewFileFrame::selectedProject() const
{
    const QListWidgetItem* item = projectList->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Also stores the typed text, with its placeholders unexpanded, under kLastFile. Each call reads
// the clock anew, so two calls can give different names when "#t" is used.
QString NewFileFrame::buildFileName()
{
    const QString typed = fileEdit->text().trimmed();
    QSettings().setValue(QLatin1String(Keys::kLastFile), typed);
    return expandFileName(typed, now(), euDate());
}

// Counts on from the typed text, not from the expanded name: "Door #d 01" is proposed as "Door #d
// 02" and gets its date when the name is built. With nothing stored the field keeps its text.
void NewFileFrame::proposeNextFileName()
{
    const QString last = QSettings().value(QLatin1String(Keys::kLastFile)).toString();
    if (!last.isEmpty())
        fileEdit->setText(nextFileName(last));
}

// Tells the user about the first thing that stands in the way and returns false; true means a
// project is selected and the name is usable and not yet taken.
bool NewFileFrame::checkNewFile()
{
    if (!m_model)
        throw Ulv::NullPointerException("NewFileFrame::createProjectFile");
    const QString project = selectedProject();
    if (project.isEmpty()) {
        Kit::MsgBox::warning(this, tr("No Project"), tr("Please select a project first"), Kit::MsgBox::Ok);
        return false;
    }
    const QString name = buildFileName();
    if (name.isEmpty()) {
        Kit::MsgBox::warning(this, tr("No Filename"), tr("Please enter a valid filename first"), Kit::MsgBox::Ok);
        return false;
    }
    if (!Tqn::isValidFileName(name)) {
        Kit::MsgBox::critical(this, tr("Invalid Filename"),
            tr("A file name must not hold any of the characters \\ / : * ? \" < > |."), Kit::MsgBox::Ok);
        return false;
    }
    // The existence check comes last, since it needs a valid project and name; it keeps the create
    // button from writing over a measurement.
    if (projectFileExists(project, name)) {
        Kit::MsgBox::critical(this, tr("Existing File"), tr("A file with this name already exists"), Kit::MsgBox::Ok);
        return false;
    }
    return true;
}

// The empty file info names no stored file, so the fields come from the measurement template. May
// return null, which on_infoFileButton_clicked tests for.
std::unique_ptr<TqnSD::MsrAttrList> NewFileFrame::freshInformation() const
{
    std::unique_ptr<TqnSD::MsrAttrList> list = loadProjectInfoFile(QFileInfo(), measurementTemplatePath());
    // The template's empty fields are nothing typed: only an edit marks the information changed.
    if (list) {
        list->setChanged(false);
        list->definitions().setChanged(false);
    }
    return list;
}

void NewFileFrame::giveFreshInformation()
{
    const std::unique_ptr<TqnSD::MsrAttrList> list = freshInformation();
    m_model->setAttrList(*list);
}

// Despite its name it writes no measurement file: it names the model and stores the choices, and
// on_createFileButton_clicked does the writing afterwards.
bool NewFileFrame::createProjectFile()
{
    if (!m_model)
        throw Ulv::NullPointerException("NewFileFrame::createProjectFile");
    if (!checkNewFile())
        return false;
    const QString project = selectedProject();
    const QString name = buildFileName();
    m_model->setProject(new_file_frame::text16(project));
    m_model->setName(new_file_frame::text16(name));
    QSettings settings;
    settings.setValue(QLatin1String(Keys::kLastProject), project);
    settings.setValue(QLatin1String(Keys::kLastUsedProject), project);
    settings.setValue(QLatin1String(Keys::kLastUsedFile), name);
    // Information already entered through the file info button is kept; the template steps in only
    // where there is none.
    if (m_model->attrList() == nullptr)
        giveFreshInformation();
    return true;
}

void NewFileFrame::on_createFileButton_clicked()
{
    if (!createProjectFile())
        return;
    const QString project = selectedProject();
    const QFileInfo folder(FieldCore::newProjectsDir().absoluteFilePath(project));
    // Read back from the model rather than built again, since "#t" would expand to a later time
    // and the file would no longer bear the measurement's name.
    const QString name = QString::fromUtf16(m_model->name());
    // The device's log keeps why a measurement could not be stored.
    const auto logFailure = [&](const QString& reason) {
        (void)Tqn::LogFile::instance().write(QStringLiteral("Save measurement failed"),
            project + QLatin1Char('/') + name + QStringLiteral(": ") + reason);
    };
    // A linked project folder is refused, because the file would land outside the folder of new
    // projects.
    if (folder.isSymLink() || !FieldCore::ensureDirExists(QDir(folder.absoluteFilePath()))) {
        logFailure(tr("Unable to create the project directory."));
        Kit::MsgBox::critical(
            this, tr("Directory Creation Failed"), tr("Unable to create the project directory."), Kit::MsgBox::Ok);
        return;
    }
    const QString path = QDir(folder.absoluteFilePath()).absoluteFilePath(name + new_file_frame::kMeasurementSuffix);
    const Tqn::Result<void> stored = TqnSD::storeMsrDataModelFile(*m_model, path, now().toSecsSinceEpoch());
    if (!stored) {
        logFailure(stored.message());
        Kit::MsgBox::critical(this, tr("Save Failed"), tr("Unable to save the file."), Kit::MsgBox::Ok);
        return;
    }
    // Reached only after a successful store, so a failed one keeps the entered information and the
    // name for another try. The same model serves the next file, which therefore needs its
    // information reset.
    giveFreshInformation();
    proposeNextFileName();
}

void NewFileFrame::on_infoProjectButton_clicked()
{
    const QString project = selectedProject();
    if (project.isEmpty())
        return;
    const QFileInfo folder(FieldCore::newProjectsDir().absoluteFilePath(project));
    // The folder is made ready before the dialog opens, so that the user does not fill in
    // information that has no place to go.
    if (!Tqn::isValidFileName(project) || folder.isSymLink()
        || !FieldCore::ensureDirExists(QDir(folder.absoluteFilePath()))) {
        Kit::MsgBox::critical(
            this, tr("Unable To Locate Project"), tr("Could not find the project directory."), Kit::MsgBox::Ok);
        return;
    }
    std::unique_ptr<TqnSD::MsrAttrList> list
        = loadProjectInfoFile(QFileInfo(projectInfoFilePath(project)), projectTemplatePath());
    if (!list)
        throw Ulv::NullPointerException("NewFileFrame::on_infoProjectButton_clicked");
    InformationWindow* window = informationWindowOf(this);
    // Outside the program's window there is no dialog to fill in and nowhere to store.
    if (!window || !window->editInformation(this, *list, true, m_allowSaveAsDefault, tr("Project Info")))
        return;
    if (!window->saveProjectInformation(list.get(), project))
        Kit::MsgBox::critical(this, tr("Save Failed"), tr("Unable to save the project info."), Kit::MsgBox::Ok);
}

// Edits a copy of the model's information, or fresh template fields when it has none; a cancelled
// dialog thus leaves the model untouched. Accepted changes stay in memory until the create button
// stores the file.
void NewFileFrame::on_infoFileButton_clicked()
{
    if (!m_model)
        throw Ulv::NullPointerException("NewFileFrame::on_infoFileButton_clicked");
    std::unique_ptr<TqnSD::MsrAttrList> list
        = m_model->attrList() ? std::make_unique<TqnSD::MsrAttrList>(*m_model->attrList()) : freshInformation();
    if (!list)
        throw Ulv::NullPointerException("NewFileFrame::on_infoFileButton_clicked");
    InformationWindow* window = informationWindowOf(this);
    if (window && window->editInformation(this, *list, false, m_allowSaveAsDefault, tr("Measurement Info")))
        m_model->setAttrList(*list);
}

void NewFileFrame::on_newProjectButton_clicked()
{
    NewProjectDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        updateProjectList();
}

} // namespace FieldProjects
