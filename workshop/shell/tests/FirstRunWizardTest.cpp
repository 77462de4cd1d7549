/*
 * Drives a real first-run wizard through its pages and checks what it refuses, what it stores and
 * when. The fixture shows the wizard on cleared settings and records the shared-folder setters in
 * a list. Its goTo, pressNext and pressFinish each keep a BoxAnswerer alive while they act, so a
 * modal message box cannot block the test and its text comes back to the caller. A table of
 * folders feeds the location page; further tests cover the licence, leaving and the order of
 * saving. The last test runs the stored setters without a wizard.
 */
#include "testsupport/TestSupport.h"

#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/core/settings/LibraryPathWidget.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/shell/ShellKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace first_run_wizard_test {

using namespace Workshop;

// Answers every message box that opens while it lives with the given button, keeping its text.
class BoxAnswerer {
public:
    // A modal box holds the caller in a nested event loop, so the answer has to come from a timer
    // that this loop still serves.
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        // The connection ends with the timer, which is a member, so the captured this cannot
        // dangle.
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                // A box without the expected button gives null here; rejecting it still ends its
                // loop, so the test fails on its checks instead of hanging.
                if (QAbstractButton* button = box->button(answer))
                    button->click();
                else
                    box->reject();
            }
        });
        // The timer repeats, so several boxes in a row are answered, each adding its text.
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

QString companyInfoFile()
{
    return QDir(defaultDataPath()).filePath(QString::fromLatin1(kCompanyInfoFileName));
}

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and company file outlast a test, and several tests assert that a key or the
        // file is absent, so both must go before the wizard is made.
        HostSettings().clear();
        QFile::remove(companyInfoFile());
        // Each setter call becomes one entry, its kind followed by the folder; an empty folder
        // therefore leaves "library " with the trailing blank.
        wizard = std::make_unique<FirstRunWizard>(SharedLocationSetters {
            [this](const QString& folder) { calls.push_back("library " + folder.toStdString()); },
            [this](const QString& folder) { calls.push_back("slabs " + folder.toStdString()); } });
        // QWizard enters its first page when shown; until then currentId() is -1 and there is no
        // page to move on from.
        wizard->show();
        locations = qobject_cast<FileLocationWizardPage*>(wizard->page(FirstRunWizard::FileLocation));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use this
        // pointer unchecked.
        ASSERT_NE(locations, nullptr);
    }
    void TearDown() override { HostSettings().clear(); }

    // Moves to the page, answering any box on the way with OK; the boxes' texts.
    QStringList goTo(int id)
    {
        BoxAnswerer answerer;
        // Relies on page ids rising in page order. It stops early when a page refuses to be left,
        // which would otherwise loop forever, so callers check currentId() where arrival matters.
        while (wizard->currentId() < id) {
            const int before = wizard->currentId();
            wizard->next();
            if (wizard->currentId() == before)
                break;
        }
        return answerer.texts;
    }
    QStringList pressNext()
    {
        BoxAnswerer answerer;
        wizard->next();
        return answerer.texts;
    }
    QStringList pressFinish()
    {
        BoxAnswerer answerer;
        wizard->button(QWizard::FinishButton)->click();
        return answerer.texts;
    }
    QRadioButton* radio(const char* name) const { return wizard->findChild<QRadioButton*>(QLatin1String(name)); }

    std::unique_ptr<FirstRunWizard> wizard;
    // Owned by the wizard.
    FileLocationWizardPage* locations = nullptr;
    std::vector<std::string> calls;
    TqnTest::TempDir m_folder;
};

TEST_F(FirstRun, PagesInOrderOfOneSize)
{
    EXPECT_EQ(wizard->pageIds(), (QList<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(wizard->windowTitle(), QCoreApplication::applicationName() + QStringLiteral(" - Setup"));
    EXPECT_EQ(wizard->buttonText(QWizard::CancelButton), QStringLiteral("Exit"));
    // All pages must share one minimum size, and no page's contents may ask for more than it.
    const QSize first = wizard->page(0)->minimumSize();
    for (const int id : wizard->pageIds()) {
        EXPECT_EQ(wizard->page(id)->minimumSize(), first) << id;
        EXPECT_TRUE(wizard->page(id)->minimumSizeHint().width() <= first.width());
        EXPECT_TRUE(wizard->page(id)->minimumSizeHint().height() <= first.height());
    }
    // Untouched defaults: the host's data folder for projects, and empty paths, meaning the own
    // library and the own slab list.
    EXPECT_EQ(locations->projectEdit()->text(), QDir::toNativeSeparators(hostDataFolder()));
    EXPECT_EQ(locations->libraryWidget()->path(), QString());
    EXPECT_EQ(locations->slablist().path(), QString());
    // Without the slab module the box holds the plain folder choice, under the form's name.
    ASSERT_NE(locations->slablistWidget(), nullptr);
    EXPECT_EQ(locations->slablistWidget()->objectName(), QStringLiteral("slablistWidget"));
    EXPECT_EQ(locations->slablistWidget()->parentWidget()->objectName(), QStringLiteral("slablistGroupBox"));

    // Browsing starts in the folder shown when it exists and shows the chosen one.
    const QString tmp = QString::fromStdString(m_folder.path().string());
    QString started;
    // Stands in for the folder dialog and notes title and start folder as "title|start". The
    // folder it returns is never created, so the edit must show it without requiring that it
    // exists.
    locations->setFolderChooser([&](QWidget*, const QString& title, const QString& start) {
        started = title + u'|' + start;
        return tmp + QStringLiteral("/chosen");
    });
    locations->projectEdit()->setText(tmp);
    wizard->findChild<QAbstractButton*>(QStringLiteral("projectBrowseButton"))->click();
    EXPECT_EQ(started, QStringLiteral("Select project folder|") + tmp);
    EXPECT_EQ(locations->projectEdit()->text(), QDir::toNativeSeparators(tmp + QStringLiteral("/chosen")));
}

struct LocationRow {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const char* projects; // "<tmp>" stands for an existing folder
    const char* library; // empty: the own library
    const char* slabs;
    const char* message; // empty: accepted
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const LocationRow& row, std::ostream* os)
{
    *os << row.name;
}

// FirstRun already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FirstRunLocations : public FirstRun, public ::testing::WithParamInterface<LocationRow> { };

TEST_P(FirstRunLocations, AreCheckedBeforeLeavingThePage)
{
    const QString tmp = QString::fromStdString(m_folder.path().string());
    // With a temporary folder /tmp/x, "<tmp>/missing" becomes /tmp/x/missing; texts without the
    // mark stay as they are.
    auto expand = [&](const char* text) { return QString::fromUtf8(text).replace(QStringLiteral("<tmp>"), tmp); };
    goTo(FirstRunWizard::FileLocation);
    ASSERT_EQ(wizard->currentId(), FirstRunWizard::FileLocation);
    locations->projectEdit()->setText(expand(GetParam().projects));
    locations->libraryWidget()->setPath(expand(GetParam().library));
    locations->slablist().setPath(expand(GetParam().slabs));
    const QStringList boxes = pressNext();
    if (*GetParam().message == '\0') {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_EQ(wizard->currentId(), FirstRunWizard::CompanyInfo);
    }
    else {
        // Comparing the whole list also proves that a refusal shows exactly one box.
        EXPECT_EQ(boxes, QStringList { QString::fromUtf8(GetParam().message) });
        EXPECT_EQ(wizard->currentId(), FirstRunWizard::FileLocation);
    }
    // Holds for accepted rows too: leaving the page checks the folders but stores nothing before
    // Finish.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(HostSettings().contains(Keys::kInitialDataFolder));
}

// A projects folder may be missing, but a shared folder must exist. Blanks count as empty, and a
// Qt resource path is refused although it is not relative. Each bad row has a single wrong entry,
// so its message shows which check fired.
INSTANTIATE_TEST_SUITE_P(Rows, FirstRunLocations,
    ::testing::Values(LocationRow { "Relative", "Projects", "", "", "Enter a valid projects location." },
        LocationRow { "Empty", "  ", "", "", "Enter a valid projects location." },
        LocationRow { "ResourcePath", ":/projects", "", "", "Enter a valid projects location." },
        LocationRow { "MissingProjectsFolderIsFine", "<tmp>/not/yet", "", "", "" },
        LocationRow { "MissingLibraryFolder", "<tmp>", "<tmp>/missing", "", "Enter a valid shared library location." },
        LocationRow {
            "MissingSlabFolder", "<tmp>", "<tmp>", "<tmp>/missing", "Enter a valid shared slab list location." },
        LocationRow { "SharedFolders", "<tmp>", "<tmp>", "<tmp>", "" }),
    [](const ::testing::TestParamInfo<LocationRow>& row) { return std::string(row.param.name); });

TEST_F(FirstRun, FinishNeedsTheLicenceAccepted)
{
    goTo(FirstRunWizard::Disclaimer);
    ASSERT_EQ(wizard->currentId(), FirstRunWizard::Disclaimer);
    ASSERT_NE(radio("acceptRadio"), nullptr);
    // Neither choice is preselected, so Finish is tried both with no answer and with a refusal;
    // both must give the same message.
    EXPECT_FALSE(radio("acceptRadio")->isChecked());
    EXPECT_FALSE(radio("declineRadio")->isChecked());
    const QStringList refused { QStringLiteral("You must accept the license agreement to continue.") };
    EXPECT_EQ(pressFinish(), refused);
    radio("declineRadio")->setChecked(true);
    EXPECT_EQ(pressFinish(), refused);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(HostSettings().contains(Keys::Shell::kShowDisclaimer));
}

TEST_F(FirstRun, ExitAsksAndNoKeepsTheEntries)
{
    goTo(FirstRunWizard::FileLocation);
    locations->projectEdit()->setText(QStringLiteral("/somewhere/else"));
    {
        // The block ends this answerer before the next one starts; two alive at once would compete
        // for the same box with different answers.
        BoxAnswerer answerer(QMessageBox::No);
        wizard->button(QWizard::CancelButton)->click();
        EXPECT_EQ(answerer.texts, QStringList { QStringLiteral("Are you sure you want to exit the Dravik Corvane?") });
    }
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->currentId(), FirstRunWizard::FileLocation);
    EXPECT_EQ(locations->projectEdit()->text(), QStringLiteral("/somewhere/else"));
    {
        BoxAnswerer answerer(QMessageBox::Yes);
        wizard->button(QWizard::CancelButton)->click();
        EXPECT_EQ(answerer.texts.size(), 1);
    }
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_TRUE(calls.empty());
    // The general page was already passed on the way here, so this also shows that moving on
    // stores nothing.
    EXPECT_TRUE(HostSettings().allKeys().isEmpty()) << HostSettings().allKeys().join(',').toStdString();
    EXPECT_FALSE(QFile::exists(companyInfoFile()));
}

TEST_F(FirstRun, FinishWritesEveryPageInOrderEvenUnchanged)
{
    const QString projects = QString::fromStdString(m_folder.path().string()) + QStringLiteral("/projects");
    std::vector<std::string> seen;
    // Takes a snapshot at each signal: "1 general data" means page 1 has just been saved, language
    // and project folder are stored, and the company file and licence flag are not there yet.
    QObject::connect(wizard.get(), &FirstRunWizard::pageSaved, [&](int id) {
        HostSettings settings;
        seen.push_back(std::to_string(id) + (settings.contains(Keys::kLanguage) ? " general" : "")
            + (settings.contains(Keys::kInitialDataFolder) ? " data" : "")
            + (QFile::exists(companyInfoFile()) ? " company" : "")
            + (settings.value(Keys::Shell::kShowDisclaimer).toBool() ? " disclaimer" : ""));
    });
    goTo(FirstRunWizard::FileLocation);
    // The blanks around the path must be trimmed, and native separators turned back into '/', for
    // the stored value to equal projects below.
    locations->projectEdit()->setText(QStringLiteral("  ") + QDir::toNativeSeparators(projects) + QStringLiteral(" "));
    EXPECT_TRUE(goTo(FirstRunWizard::Disclaimer).isEmpty());
    radio("acceptRadio")->setChecked(true);
    EXPECT_TRUE(pressFinish().isEmpty());

    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "0 general", "1 general data", "2 general data company", "3 general data company disclaimer" }));
    // Both setters run once, library first, even though the user left both folders empty.
    EXPECT_EQ(calls, (std::vector<std::string> { "library ", "slabs " }));
    HostSettings settings;
    // Nothing was changed on the general page, yet its values must be written out.
    for (const char* key : { Keys::kLanguage, Keys::kUnitMm, Keys::kEuDateFormat, Keys::kDimensionColor,
             Keys::kDimensionFontSize, Keys::kDimensionLengthDecimals, Keys::kDimensionAngleDecimals, Keys::kCurrency })
        EXPECT_TRUE(settings.contains(key)) << key;
    EXPECT_EQ(settings.value(Keys::kInitialDataFolder).toString(), projects);
}

TEST(FirstRunStoredLocations, LandWhereTheModulesReadThem)
{
    // This test does without the fixture, so it clears the settings itself before and after.
    HostSettings().clear();
    const SharedLocationSetters stored = storedSharedLocationSetters();
    stored.library(QStringLiteral("/shared/library"));
    stored.slabList(QStringLiteral("/shared/slabs"));
    HostSettings settings;
    // The keys are spelled out here, so a change to where the setters write makes the test fail.
    EXPECT_EQ(settings.value(QStringLiteral("LibraryModule/LibraryFrame/databaseFolder")).toString(),
        QStringLiteral("/shared/library"));
    EXPECT_EQ(settings.value(QStringLiteral("Slab Creator/SlabInventoryFrame/databaseFolder")).toString(),
        QStringLiteral("/shared/slabs"));
    HostSettings().clear();
}

} // namespace first_run_wizard_test
} // namespace
