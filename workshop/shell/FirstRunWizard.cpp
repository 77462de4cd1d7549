/*
 * Leads the user through four setup pages and stores their choices only when the last page is
 * accepted. The pages get their starting values when they are constructed and are validated as the
 * user moves on; done() then calls save() on each in the order of the page ids. The location page
 * writes the project folder itself and hands the library and slab list folders to setters, which
 * by default write to the host settings. Leaving early asks for confirmation and calls no page's
 * save().
 */
#include "workshop/shell/FirstRunWizard.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/CompanyInfoWidget.h"
#include "workshop/shell/GeneralSettingsWidget.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/ShellKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QPixmap>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace Workshop {

namespace {

constexpr int kBrowseButtonWidth = 30;

// The texts are marked where they stand (QT_TRANSLATE_NOOP) and translated here.
QString wizardText(const char* text)
{
    return QCoreApplication::translate("FirstRunWizard", text);
}

QString locationText(const char* text)
{
    return QCoreApplication::translate("FileLocationWizardPage", text);
}

// The folder is stored under the same key name for each location; the two nested groups tell the
// entries apart. The groups are not closed by hand, since the settings object ends with the
// function.
void storeFolder(const char* group, const char* subGroup, const QString& folder)
{
    HostSettings settings;
    settings.beginGroup(QString::fromLatin1(group));
    settings.beginGroup(QString::fromLatin1(subGroup));
    settings.setValue(QString::fromLatin1(Keys::kDatabaseFolder), folder);
}

class BasicSettingsPage : public FirstRunWizard::Page {
public:
    BasicSettingsPage()
    {
        setTitle(wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Welcome")));
        setSubTitle(
            wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Dravik Corvane will be initialized for first-time use."))
            + QLatin1Char('\n')
            + wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Please verify the following settings.")));
        auto* layout = new QVBoxLayout(this);
        m_widget = new GeneralSettingsWidget(this);
        // The first start's choices are all written, the ones left as offered among them.
        m_widget->setWritesEveryValue(true);
        layout->addWidget(m_widget);
        // Loaded in the constructor rather than when the page is first shown, so the contents
        // already count when the wizard measures its pages.
        m_widget->load();
    }
    void save() override { m_widget->save(); }

private:
    GeneralSettingsWidget* m_widget;
};

class CompanyInfoPage : public FirstRunWizard::Page {
public:
    CompanyInfoPage()
    {
        setTitle(wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Company information")));
        setSubTitle(wizardText(QT_TRANSLATE_NOOP(
            "FirstRunWizard", "Please fill in your company information.\nThis will be used in generated documents.")));
        auto* layout = new QVBoxLayout(this);
        m_widget = new CompanyInfoWidget(this);
        layout->addWidget(m_widget);
        // load() is what creates the form's fields. It has to run here, because the wizard takes
        // the page's minimum size right after construction and would otherwise measure an empty
        // form.
        m_widget->load();
    }
    void initializePage() override
    {
        // Into the form's first field, not onto the page's frame.
        for (QWidget* child : m_widget->findChildren<QWidget*>()) {
            // The test is for the tab bit, so widgets that take focus by tab pass, while labels
            // and widgets focused by click alone are skipped. The form is created before the logo
            // group, so its inputs are met before the logo buttons.
            if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->isEnabled()) {
                child->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    void save() override { m_widget->save(); }

private:
    CompanyInfoWidget* m_widget;
};

class DisclaimerPage : public FirstRunWizard::Page {
public:
    DisclaimerPage()
    {
        setTitle(wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "License agreement")));
        setSubTitle(
            wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Please read the following license agreement carefully.")));
        auto* layout = new QVBoxLayout(this);
        auto* text = new QTextBrowser(this);
        text->setObjectName(QStringLiteral("disclaimerText"));
        text->setReadOnly(true);
        // A click on a link must not make the browser load the target in place of the agreement.
        text->setOpenLinks(false);
        text->setHtml(helpDisclaimerText());
        layout->addWidget(text);
        // Neither button is checked at the start, so the user has to make a choice. Both have the
        // page as parent, and radio buttons with the same parent exclude each other.
        m_accept = new QRadioButton(
            wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "I accept the terms in the license agreement.")), this);
        m_accept->setObjectName(QStringLiteral("acceptRadio"));
        m_decline = new QRadioButton(
            wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "I do not accept the terms in the license agreement.")),
            this);
        m_decline->setObjectName(QStringLiteral("declineRadio"));
        layout->addWidget(m_accept);
        layout->addWidget(m_decline);
    }
    // Only the accept button is asked, so having chosen nothing is refused in the same way as
    // having declined.
    bool validatePage() override
    {
        if (m_accept->isChecked())
            return true;
        QMessageBox::critical(this, QCoreApplication::applicationName(),
            wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "You must accept the license agreement to continue.")),
            QMessageBox::Ok);
        return false;
    }
    void save() override { HostSettings().setValue(Keys::Shell::kShowDisclaimer, true); }

private:
    QRadioButton* m_accept;
    QRadioButton* m_decline;
};

} // namespace

// The setters hold no state: each call opens the settings anew and writes its folder under its own
// pair of groups.
SharedLocationSetters storedSharedLocationSetters()
{
    return {
        [](const QString& folder) { storeFolder(Keys::kGroupLibrary, Keys::kLibraryFrame, folder); },
        [](const QString& folder) {
            storeFolder(Keys::Shell::kGroupSlabCreator, Keys::Shell::kSlabInventoryFrame, folder);
        },
    };
}

FirstRunWizard::FirstRunWizard(SharedLocationSetters setters, const SlabListPathFactory& slabListWidget)
    : QWizard(nullptr)
{
    setObjectName(QStringLiteral("FirstRunWizard"));
    // With independent pages Qt initializes a page only the first time it is shown and does not
    // reset it on Back, so entries survive going back and forth.
    setOptions(QWizard::IndependentPages | QWizard::NoDefaultButton);
    setWizardStyle(QWizard::ModernStyle);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
        + QCoreApplication::translate(
            "FirstRunWizard", "Setup", "Title of window that is shown the first time the software is started."));
    // In the modern style the logo stands in the page header, which Qt shows only for pages with a
    // subtitle; that is why each page here sets one.
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/images/DravikSmall.png")));
    setButtonText(QWizard::CancelButton, wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Exit")));

    // Each setter is replaced on its own, so a caller may pass just one of them. This must happen
    // before the move into the location page, whose save() calls both without testing them.
    if (!setters.library || !setters.slabList) {
        const SharedLocationSetters stored = storedSharedLocationSetters();
        if (!setters.library)
            setters.library = stored.library;
        if (!setters.slabList)
            setters.slabList = stored.slabList;
    }
    setPage(BasicSettings, new BasicSettingsPage());
    setPage(FileLocation, new FileLocationWizardPage(std::move(setters), slabListWidget));
    setPage(CompanyInfo, new CompanyInfoPage());
    setPage(Disclaimer, new DisclaimerPage());

    // One size for all pages, so that the wizard keeps its size from page to page.
    QSize largest;
    for (const int id : pageIds())
        largest = largest.expandedTo(page(id)->minimumSizeHint());
    for (const int id : pageIds())
        page(id)->setMinimumSize(largest);
}

// Finishing and leaving both end up here: Finish comes as Accepted, while the Exit button or
// closing the window comes as Rejected and is put to the user first.
void FirstRunWizard::done(int result)
{
    if (result == QDialog::Accepted) {
        // The wizard checks the last page in its own done; the pages save only after that.
        if (!validateCurrentPage())
            return;
        for (const int id : pageIds()) {
            // A page that is not of the Page type has nothing to save, yet pageSaved is still
            // emitted for its id.
            if (auto* p = dynamic_cast<Page*>(page(id)))
                p->save();
            emit pageSaved(id);
        }
        // The base of QWizard is called directly, since QWizard::done would validate the last page
        // a second time after everything has been saved.
        QDialog::done(result);
        return;
    }
    const auto answer = QMessageBox::question(this, QCoreApplication::applicationName(),
        wizardText(QT_TRANSLATE_NOOP("FirstRunWizard", "Are you sure you want to exit the Dravik Corvane?")),
        QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes returns without calling the base class, which keeps the wizard open on
    // its current page.
    if (answer == QMessageBox::Yes)
        QWizard::done(result);
}

// The setters must both be callable, as save() uses them unconditionally. The slab list factory
// may be empty.
FileLocationWizardPage::FileLocationWizardPage(
    SharedLocationSetters setters, const SlabListPathFactory& slabListWidget, QWidget* parent)
    : Page(parent)
    , m_setters(std::move(setters))
{
    setObjectName(QStringLiteral("FileLocationWizardPage"));
    setTitle(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Data location")));
    setSubTitle(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Select where your data will be stored.")));
    auto* layout = new QVBoxLayout(this);

    m_projectGroupBox
        = new QGroupBox(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Projects location")), this);
    m_projectGroupBox->setObjectName(QStringLiteral("projectGroupBox"));
    auto* projectLayout = new QHBoxLayout(m_projectGroupBox);
    m_projectEdit = new QLineEdit(m_projectGroupBox);
    m_projectEdit->setObjectName(QStringLiteral("projectEdit"));
    m_projectEdit->setPlaceholderText(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Project folder")));
    m_projectBrowseButton = new QPushButton(QStringLiteral("..."), m_projectGroupBox);
    m_projectBrowseButton->setObjectName(QStringLiteral("projectBrowseButton"));
    m_projectBrowseButton->setFixedWidth(kBrowseButtonWidth);
    m_projectBrowseButton->setAutoDefault(false);
    m_projectBrowseButton->setDefault(false);
    projectLayout->addWidget(m_projectEdit);
    projectLayout->addWidget(m_projectBrowseButton);
    layout->addWidget(m_projectGroupBox);

    m_libraryGroupBox
        = new QGroupBox(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Library location")), this);
    m_libraryGroupBox->setObjectName(QStringLiteral("libraryGroupBox"));
    auto* libraryLayout = new QVBoxLayout(m_libraryGroupBox);
    m_libraryWidget = new LibraryPathWidget(m_libraryGroupBox, QString::fromLatin1(Keys::kGroupLibrary));
    m_libraryWidget->setObjectName(QStringLiteral("libraryWidget"));
    libraryLayout->addWidget(m_libraryWidget);
    layout->addWidget(m_libraryGroupBox);

    m_slablistGroupBox
        = new QGroupBox(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Slab list location")), this);
    m_slablistGroupBox->setObjectName(QStringLiteral("slablistGroupBox"));
    auto* slabLayout = new QVBoxLayout(m_slablistGroupBox);
    // An empty factory and one that returns a handle without a widget are treated alike; both lead
    // to the plain folder widget below.
    m_slablist = slabListWidget ? slabListWidget(m_slablistGroupBox) : SlabListPathHandle {};
    if (!m_slablist.widget) {
        // Without the slab module (the shell on its own) the choice is the plain one of a folder.
        auto* plain = new LibraryPathWidget(m_slablistGroupBox, QString::fromLatin1(Keys::Shell::kGroupSlabCreator));
        // The handle wraps the plain widget in the same functions a factory would supply, so the
        // rest of the page need not know which one it has. The captured pointer stays valid
        // because the widget is owned by the group box, and so by the page.
        m_slablist = { plain, [plain](const QString& folder) { plain->setPath(folder); },
            [plain] { return plain->path(); }, [plain] { return plain->validate(); } };
    }
    m_slablist.widget->setObjectName(QStringLiteral("slablistWidget"));
    slabLayout->addWidget(m_slablist.widget);
    layout->addWidget(m_slablistGroupBox);
    layout->addStretch();

    // The path is shown with the platform's separators; validatePage() and save() turn it back
    // into Qt's forward slashes.
    m_projectEdit->setText(QDir::toNativeSeparators(hostDataFolder()));
    m_libraryWidget->setPath(QString());
    m_slablist.setPath(QString());
    // Connects the browse button to its slot by object name, so it has to stay after the naming of
    // the widgets.
    QMetaObject::connectSlotsByName(this);
}

void FileLocationWizardPage::on_projectBrowseButton_clicked()
{
    // The dialog starts at the typed folder only if that exists; an empty or mistyped entry starts
    // it in the documents folder instead.
    const QString current = m_projectEdit->text().trimmed();
    const QString start = !current.isEmpty() && QFileInfo(current).isDir()
        ? current
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString title = locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Select project folder"));
    // When m_chooseFolder is set it stands in for the system dialog and gets the same parent,
    // title and start folder. From either one an empty result means no choice, and the typed text
    // stays.
    const QString folder = m_chooseFolder
        ? m_chooseFolder(this, title, start)
        : QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_projectEdit->setText(QDir::toNativeSeparators(folder));
}

void FileLocationWizardPage::refuse(const QString& message)
{
    QMessageBox::critical(this, QCoreApplication::applicationName(), message, QMessageBox::Ok);
}

// The three locations are checked from top to bottom and the first bad one is reported, so the
// user sees one message at a time. Returning false keeps the wizard on this page.
bool FileLocationWizardPage::validatePage()
{
    const QString projects = m_projectEdit->text().trimmed();
    // Qt counts resource paths such as ":/images" as absolute, so the leading colon is refused
    // separately. An empty or relative entry such as "projects" fails the second test. Only the
    // form of the path is judged; the folder need not exist yet.
    if (projects.startsWith(QLatin1Char(':')) || !QDir::isAbsolutePath(QDir::fromNativeSeparators(projects))) {
        refuse(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Enter a valid projects location.")));
        return false;
    }
    // An empty string from validate() means the location is acceptable. Its own message is not
    // shown; the page puts a fixed text in its place.
    if (!m_libraryWidget->validate().isEmpty()) {
        refuse(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Enter a valid shared library location.")));
        return false;
    }
    if (!m_slablist.validate().isEmpty()) {
        refuse(locationText(QT_TRANSLATE_NOOP("FileLocationWizardPage", "Enter a valid shared slab list location.")));
        return false;
    }
    return true;
}

void FileLocationWizardPage::save()
{
    // Trimmed again because validatePage() checks a trimmed copy and leaves the edit as typed;
    // without it, surrounding blanks would be stored with the path.
    HostSettings().setValue(Keys::kInitialDataFolder, QDir::fromNativeSeparators(m_projectEdit->text().trimmed()));
    m_setters.library(m_libraryWidget->path());
    m_setters.slabList(m_slablist.path());
}

} // namespace Workshop
