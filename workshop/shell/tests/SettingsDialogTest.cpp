/*
 * Exercises the settings dialog at three levels: the dialog alone with pages that log their calls,
 * the dialog assembled over a main window with stub modules, and the real General and Company Info
 * pages. A page is loaded when first shown, checked when it is left or OK is pressed, and saved
 * only if it was loaded and modified. The fixtures that use the host settings clear them before
 * and after, since the store outlives a test; the company page tests work in a temporary folder.
 * Message boxes and modal dialogs block the test, so timers started beforehand answer them.
 */
#include "testsupport/TestSupport.h"

#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/company/AdminPassword.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/AbstractSettingsPage.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/CompanyInfoWidget.h"
#include "workshop/shell/GeneralSettingsWidget.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
namespace settings_dialog_test {

using namespace Workshop;

using Calls = std::vector<std::string>;

// Logs load and save as name.call in a list that several pages share, so a test can check the
// order across pages. What isModified() and validate() answer is set by the test; save() does not
// reset modified.
class RecordingPage : public AbstractSettingsPage {
public:
    RecordingPage(const QString& name, Calls& calls, QWidget* parent = nullptr)
        : AbstractSettingsPage(parent)
        , m_name(name.toStdString())
        , m_calls(calls)
    {
    }
    void load() override { m_calls.push_back(m_name + ".load"); }
    bool isModified() const override { return modified; }
    QString validate() override { return error; }
    void save() override { m_calls.push_back(m_name + ".save"); }

    bool modified = false;
    QString error;

private:
    std::string m_name;
    Calls& m_calls;
};

// Answers every message box that opens, keeping its title and text.
struct BoxCloser {
    std::vector<std::string> seen;
    QTimer timer;
    // A box opened by the tested code holds it up until it is answered; the timer fires every 10
    // ms within the box's own event loop.
    BoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // A closed box may still exist as a top-level widget, and the visibility check
                // keeps it from being counted twice.
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer.start(10);
    }
};

// Builds three groups with four pages. Page indexes run on across the groups: General is 0, Draw
// has 1 and 2, Company Info has 3.
class SettingsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is stored while the list is built, so a test can later steer the page it
        // handed over. General is added with true and is loaded at once, the other groups with
        // false and not until shown.
        dialog.addPages(
            QStringLiteral("General"), { { a = new RecordingPage("a", calls), QStringLiteral("General") } }, true);
        dialog.addPages(QStringLiteral("Draw"),
            { { b = new RecordingPage("b", calls), QStringLiteral("Colors") },
                { c = new RecordingPage("c", calls), QStringLiteral("Tools") } },
            false);
        dialog.addPages(
            QStringLiteral("Company Info"), { { d = new RecordingPage("d", calls), QStringLiteral("x") } }, false);
    }

    QTreeWidgetItem* top(int i) const { return dialog.tree()->topLevelItem(i); }
    int shownPage() const { return dialog.pages()->currentIndex(); }

    // Declared before the dialog and so destroyed after it, because the pages log into it by
    // reference.
    Calls calls;
    SettingsDialog dialog;
    RecordingPage* a = nullptr;
    RecordingPage* b = nullptr;
    RecordingPage* c = nullptr;
    RecordingPage* d = nullptr;
};

TEST_F(SettingsDialogTest, TreeHasChildrenOnlyForGroupsOfSeveralPages)
{
    EXPECT_EQ(dialog.objectName().toStdString(), "SettingsDialogClass");
    ASSERT_EQ(dialog.tree()->topLevelItemCount(), 3);
    EXPECT_EQ(top(0)->childCount(), 0);
    EXPECT_EQ(top(1)->childCount(), 2);
    EXPECT_EQ(top(2)->childCount(), 0);
    // A group's own item carries the index of its first page, so selecting Draw shows page 1, the
    // same as selecting its child Colors.
    EXPECT_EQ(top(1)->data(0, SettingsDialog::kPageIndexRole).toInt(), 1);
    EXPECT_EQ(top(1)->child(1)->data(0, SettingsDialog::kPageIndexRole).toInt(), 2);
    EXPECT_EQ(top(2)->data(0, SettingsDialog::kPageIndexRole).toInt(), 3);
    EXPECT_EQ(SettingsDialog::itemPath(top(1)->child(0)).toStdString(), "Draw - Colors");
}

// The fixture has loaded a; selecting the group loads b, and selecting its second child loads c.
// Going back to a and then to b adds nothing: a second load would overwrite what the user has
// edited meanwhile.
TEST_F(SettingsDialogTest, PagesLoadOnceWhenFirstShown)
{
    EXPECT_EQ(calls, (Calls { "a.load" }));
    dialog.tree()->setCurrentItem(top(1));
    EXPECT_EQ(shownPage(), 1); // the group's first page
    dialog.tree()->setCurrentItem(top(1)->child(1));
    dialog.tree()->setCurrentItem(top(0));
    dialog.tree()->setCurrentItem(top(1)->child(0));
    EXPECT_EQ(calls, (Calls { "a.load", "b.load", "c.load" }));
}

TEST_F(SettingsDialogTest, InvalidPageCannotBeLeftAndKeepsOkOpen)
{
    BoxCloser boxes;
    dialog.tree()->setCurrentItem(top(1)->child(0));
    // The page refuses twice: once when another item is selected, which puts the selection back,
    // and once on OK. The last group's page was not reached, so it is not loaded either.
    b->error = QStringLiteral("Bad value.");
    dialog.tree()->setCurrentItem(top(2));
    EXPECT_EQ(dialog.tree()->currentItem(), top(1)->child(0));
    EXPECT_EQ(shownPage(), 1);
    dialog.on_okButton_clicked();
    // Rejected is also the value of a dialog that has not been closed, so this shows that OK did
    // not accept.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.seen, (std::vector<std::string> { "Draw - Colors: Bad value.", "Draw - Colors: Bad value." }));
    EXPECT_EQ(calls, (Calls { "a.load", "b.load" }));
}

// Only a is both loaded and modified. b is loaded but unchanged; c and d are modified but were not
// shown, and saving them would write values that were never read from the store.
TEST_F(SettingsDialogTest, OkSavesLoadedModifiedPagesOnly)
{
    dialog.tree()->setCurrentItem(top(1)->child(0));
    a->modified = true;
    c->modified = true; // never shown, so never saved
    d->modified = true;
    dialog.on_okButton_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(calls, (Calls { "a.load", "b.load", "a.save" }));
}

TEST_F(SettingsDialogTest, CancelSavesNothing)
{
    a->modified = true;
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(calls, (Calls { "a.load" }));
}

// ---- assembly over the main window

class FrameWithPages : public ModuleFrame {
public:
    // A module with a chosen number of settings pages. Its title is used in the log, giving
    // entries such as Drawing.activate or Explorer0.load.
    FrameWithPages(const QString& name, int pages, Calls& calls, QWidget* parent)
        : ModuleFrame(parent)
        , m_pages(pages)
        , m_calls(calls)
    {
        setWindowTitle(name);
    }
    QIcon icon() const override { return {}; }
    void activate() override { m_calls.push_back(windowTitle().toStdString() + ".activate"); }
    // Makes new pages for each dialog, owned by the given parent. With a count of zero the list is
    // empty, and the dialog then has no group for the module.
    SettingsPageList settingsPages(QWidget* parent) override
    {
        SettingsPageList list;
        for (int i = 0; i < m_pages; ++i)
            list.append({ new RecordingPage(windowTitle() + QString::number(i), m_calls, parent),
                QStringLiteral("Page %1").arg(i) });
        return list;
    }

private:
    int m_pages;
    Calls& m_calls;
};

class SettingsAssembly : public testing::Test {
protected:
    void SetUp() override
    {
        HostSettings().clear();
        applyTheme(QString());
        WorkshopHooks h;
        // The window gets just two modules: Explorer with two pages at position 0 and Drawing with
        // none at position 1. The tests pick them by these numbers with showModule().
        h.modules = [this] {
            std::vector<ModuleFactory> factories;
            factories.push_back({ ModuleRole::Explorer, Keys::kModuleExplorer, "d", 1,
                [this](QWidget* p) { return new FrameWithPages(QStringLiteral("Explorer"), 2, calls, p); } });
            factories.push_back({ ModuleRole::Draw, Keys::kModuleDraw, "d", 1,
                [this](QWidget* p) { return new FrameWithPages(QStringLiteral("Drawing"), 0, calls, p); } });
            return factories;
        };
        window = std::make_unique<TracelonHost>(QString(), h);
        // Drops whatever the building of the window itself logged, so a test sees only its own
        // calls.
        calls.clear();
    }
    void TearDown() override { HostSettings().clear(); }

    Calls calls;
    std::unique_ptr<TracelonHost> window;
};

// The tree holds General, Explorer and Company Info, with the pages 0, 1 to 2 and 3; Drawing has
// no pages and so no entry. With Explorer current the dialog opens on page 1, with Drawing it
// falls back to page 0.
TEST_F(SettingsAssembly, OpensOnTheCurrentModulesFirstPageElseGeneral)
{
    window->showModule(0);
    auto dialog = buildSettingsDialog(*window, {});
    ASSERT_EQ(dialog->tree()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog->tree()->topLevelItem(0)->text(0).toStdString(), "General");
    EXPECT_EQ(dialog->tree()->topLevelItem(1)->text(0).toStdString(), "Explorer");
    EXPECT_EQ(dialog->tree()->topLevelItem(2)->text(0).toStdString(), "Company Info");
    EXPECT_EQ(dialog->tree()->currentItem(), dialog->tree()->topLevelItem(1)->child(0));
    EXPECT_EQ(dialog->pages()->currentIndex(), 1);

    window->showModule(1);
    auto second = buildSettingsDialog(*window, {});
    EXPECT_EQ(second->tree()->currentItem(), second->tree()->topLevelItem(0));
    EXPECT_EQ(second->pages()->currentIndex(), 0);
    EXPECT_TRUE(qobject_cast<GeneralSettingsWidget*>(second->pages()->widget(0)));
    EXPECT_TRUE(qobject_cast<CompanyInfoWidget*>(second->pages()->widget(3)));
}

TEST_F(SettingsAssembly, AcceptedDialogActivatesTheCurrentModuleAgain)
{
    window->showModule(1);
    // showModule() may have activated the module already; only the activation after OK is to be
    // counted.
    calls.clear();
    // Queued before the call that blocks, it runs in the dialog's event loop and presses OK there.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->on_okButton_clicked();
    });
    runSettingsDialog(*window, {});
    EXPECT_EQ(calls, (Calls { "Drawing.activate" }));
}

TEST_F(SettingsAssembly, FieldApplicationLanguagesShowTheirRow)
{
    QString applied;
    // The choice holds the languages on offer, the chosen one and the function that stores a new
    // one; OK calls that function.
    auto dialog = buildSettingsDialog(*window, [&] {
        return FieldLanguageChoice { { QStringLiteral("English"), QStringLiteral("Deutsch") },
            QStringLiteral("Deutsch"), [&](const QString& language) { applied = language; } };
    });
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("tracelonLanguageCombo"));
    ASSERT_NE(combo, nullptr);
    // isHidden() is used because the dialog is not shown: isVisible() would be false for the box
    // in any case.
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(combo->currentText().toStdString(), "Deutsch");
    combo->setCurrentIndex(0);
    dialog->on_okButton_clicked();
    EXPECT_EQ(applied.toStdString(), "English");

    auto without = buildSettingsDialog(*window, {});
    EXPECT_TRUE(without->findChild<QComboBox*>(QStringLiteral("tracelonLanguageCombo"))->isHidden());
}

// Each row: the field program's languages, the one it chose (empty: none yet), the workshop's
// language and what the box shows.
struct FieldLanguageRow {
    const char* name;
    QStringList languages;
    const char* chosen;
    const char* workshop;
    const char* shown;
};

// Adds row parameters to the assembly fixture, so each row gets a fresh window and cleared
// settings.
class FieldLanguageBox : public SettingsAssembly, public testing::WithParamInterface<FieldLanguageRow> { };

TEST_P(FieldLanguageBox, ShowsTheLanguageTheFieldProgramStartsIn)
{
    HostSettings().setValue(Keys::kLanguage, QString::fromUtf8(GetParam().workshop));
    QStringList applied;
    auto dialog = buildSettingsDialog(*window, [&] {
        return FieldLanguageChoice { GetParam().languages, QString::fromUtf8(GetParam().chosen),
            [&](const QString& language) { applied << language; } };
    });
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("tracelonLanguageCombo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText().toStdString(), GetParam().shown);
    // OK stores no other language than the one shown.
    dialog->on_okButton_clicked();
    for (const QString& language : applied)
        EXPECT_EQ(language.toStdString(), GetParam().shown);
}

// The box takes the field program's own choice if it is on offer, else the workshop's language,
// else English. In the last row Italiano is chosen but not among English and Greek, nor is
// Deutsch, so English is shown.
INSTANTIATE_TEST_SUITE_P(Rows, FieldLanguageBox,
    testing::Values(FieldLanguageRow { "ItsOwnChoice",
                        { QStringLiteral("English"), QStringLiteral("Greek"), QStringLiteral("Russian") }, "Russian",
                        "Deutsch", "Russian" },
        FieldLanguageRow { "TheWorkshopsWhenItHasIt", { QStringLiteral("English"), QStringLiteral("Deutsch") }, "",
            "Deutsch", "Deutsch" },
        FieldLanguageRow { "EnglishWhenItLacksTheWorkshops", { QStringLiteral("English"), QStringLiteral("Greek") }, "",
            "Deutsch", "English" },
        FieldLanguageRow { "EnglishWhenItsChoiceIsGone", { QStringLiteral("English"), QStringLiteral("Greek") },
            "Italiano", "Deutsch", "English" }),
    [](const testing::TestParamInfo<FieldLanguageRow>& row) { return std::string(row.param.name); });

TEST_F(SettingsAssembly, GeneralChangeShowsTheRestartWarningAndUndoingHidesIt)
{
    window->showModule(1);
    auto dialog = buildSettingsDialog(*window, {});
    auto* font = dialog->findChild<QComboBox*>(QStringLiteral("fontSizeComboBox"));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(dialog->isWarningVisible());
    const int stored = font->currentIndex();
    // Any index other than the stored one will do. The warning follows the difference from the
    // stored value, not the fact that something was touched, so going back hides it.
    font->setCurrentIndex(stored == 0 ? 1 : 0);
    EXPECT_TRUE(dialog->isWarningVisible());
    font->setCurrentIndex(stored);
    EXPECT_FALSE(dialog->isWarningVisible());
}

// ---- General page

class GeneralPage : public testing::Test {
protected:
    void SetUp() override
    {
        HostSettings().clear();
        // The page gets its translation folder before the file is copied in, so the languages have
        // to be looked up after this call, when the page loads.
        page.setTranslationFolder(QString::fromStdString(languages.path().string()));
        QFile::copy(QStringLiteral(TQN_TEST_DATA_DIR "/Deutsch.qm"),
            QString::fromStdString(languages.file("Deutsch.qm").string()));
    }
    void TearDown() override { HostSettings().clear(); }

    template <class T> T* child(const char* name) { return page.findChild<T*>(QLatin1String(name)); }

    TqnTest::TempDir languages;
    GeneralSettingsWidget page;
};

TEST_F(GeneralPage, EveryKeyIsReadAndWrittenWhenChanged)
{
    // For each key the value stored first differs from the one chosen later, so a key that is not
    // read or not written fails.
    HostSettings s;
    s.setValue(Keys::kLanguage, QStringLiteral("Deutsch"));
    s.setValue(Keys::kUnitMm, false);
    s.setValue(Keys::kEuDateFormat, false);
    s.setValue(Keys::kDimensionColor, QStringLiteral("#123456"));
    s.setValue(Keys::kDimensionFontSize, 16);
    s.setValue(Keys::kDimensionLengthDecimals, -2);
    s.setValue(Keys::kDimensionAngleDecimals, 3);
    s.setValue(Keys::kCurrency, 2);
    page.load();
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(child<QComboBox>("corvaneLanguageCombo")->count(), 2);
    EXPECT_EQ(child<QComboBox>("corvaneLanguageCombo")->currentText().toStdString(), "Deutsch");
    EXPECT_TRUE(child<QRadioButton>("unitsInchRadio")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("dateUsaRadio")->isChecked());
    EXPECT_EQ(child<QComboBox>("lengthDecimalsComboBox")->currentData().toInt(), -2);
    EXPECT_EQ(child<QComboBox>("angleDecimalsComboBox")->currentData().toInt(), 3);
    EXPECT_EQ(child<QComboBox>("angleDecimalsComboBox")->count(), 8);

    auto* language = child<QComboBox>("corvaneLanguageCombo");
    language->setCurrentIndex(language->findText(QStringLiteral("English")));
    child<QRadioButton>("unitsMmRadio")->setChecked(true);
    child<QRadioButton>("dateEuroRadio")->setChecked(true);
    page.setColor(QColor(QStringLiteral("#654321")));
    child<QComboBox>("fontSizeComboBox")->setCurrentText(QStringLiteral("10"));
    auto* length = child<QComboBox>("lengthDecimalsComboBox");
    length->setCurrentIndex(length->findData(2));
    auto* angle = child<QComboBox>("angleDecimalsComboBox");
    angle->setCurrentIndex(angle->findData(1));
    auto* currency = child<QComboBox>("currencyCombo");
    currency->setCurrentIndex(currency->findData(1));
    EXPECT_TRUE(page.isModified());
    page.save();
    const HostSettings after;
    EXPECT_EQ(after.value(Keys::kLanguage).toString().toStdString(), "English");
    EXPECT_TRUE(after.value(Keys::kUnitMm).toBool());
    EXPECT_TRUE(after.value(Keys::kEuDateFormat).toBool());
    EXPECT_EQ(after.value(Keys::kDimensionColor).toString().toStdString(), "#654321");
    EXPECT_EQ(after.value(Keys::kDimensionFontSize).toInt(), 10);
    EXPECT_EQ(after.value(Keys::kDimensionLengthDecimals).toInt(), 2);
    EXPECT_EQ(after.value(Keys::kDimensionAngleDecimals).toInt(), 1);
    EXPECT_EQ(after.value(Keys::kCurrency).toInt(), 1);
    // After saving, the written values are the new baseline for isModified().
    EXPECT_FALSE(page.isModified());
}

// One shop user with the program open twice: each window's settings page was opened before the
// other's OK, and each changes one thing. Both changes stay, and an OK with nothing changed on a
// page writes nothing back.
TEST_F(GeneralPage, TwoWindowsKeepEachOthersChanges)
{
    // All three pages load the same defaults, English and millimetres, before any of them is
    // saved. The later ones therefore show old values when their OK comes.
    SettingsDialog first;
    auto* firstPage = new GeneralSettingsWidget;
    firstPage->setTranslationFolder(QString::fromStdString(languages.path().string()));
    first.addPages(QStringLiteral("General"), { { firstPage, QStringLiteral("General") } }, true);
    SettingsDialog second;
    auto* secondPage = new GeneralSettingsWidget;
    secondPage->setTranslationFolder(QString::fromStdString(languages.path().string()));
    second.addPages(QStringLiteral("General"), { { secondPage, QStringLiteral("General") } }, true);
    SettingsDialog third;
    auto* thirdPage = new GeneralSettingsWidget;
    thirdPage->setTranslationFolder(QString::fromStdString(languages.path().string()));
    third.addPages(QStringLiteral("General"), { { thirdPage, QStringLiteral("General") } }, true);
    ASSERT_TRUE(hostUnitMm());
    ASSERT_EQ(hostLanguage().toStdString(), "English");

    auto* language = firstPage->findChild<QComboBox*>(QStringLiteral("corvaneLanguageCombo"));
    language->setCurrentIndex(language->findText(QStringLiteral("Deutsch")));
    firstPage->findChild<QRadioButton*>(QStringLiteral("unitsInchRadio"))->setChecked(true);
    first.on_okButton_clicked();
    ASSERT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(hostLanguage().toStdString(), "Deutsch");

    auto* currency = secondPage->findChild<QComboBox*>(QStringLiteral("currencyCombo"));
    // The second page still shows English and millimetres. It writes only the currency; writing
    // the whole page would undo what the first has stored.
    currency->setCurrentIndex(currency->findData(3));
    second.on_okButton_clicked();
    ASSERT_EQ(second.result(), QDialog::Accepted);

    // Nothing was changed here, so this OK must leave language, unit and currency alone.
    third.on_okButton_clicked();
    ASSERT_EQ(third.result(), QDialog::Accepted);

    EXPECT_EQ(hostLanguage().toStdString(), "Deutsch");
    EXPECT_FALSE(hostUnitMm());
    EXPECT_EQ(hostCurrencyIndex(), 3);
}

// The password asked for on the page is the page's change: Cancel keeps the old one, OK the new.
class GeneralPagePassword : public GeneralPage, public testing::WithParamInterface<bool> { };

TEST_P(GeneralPagePassword, IsStoredOnlyByOk)
{
    const bool ok = GetParam();
    storeAdminPasswordHash(hashAdminPassword(QStringLiteral("old")));
    SettingsDialog dialog;
    auto* general = new GeneralSettingsWidget;
    general->setTranslationFolder(QString::fromStdString(languages.path().string()));
    dialog.addPages(QStringLiteral("General"), { { general, QStringLiteral("General") } }, true);
    BoxCloser boxes;
    // Counts the password dialogs answered: the first asks for the old password, the second for
    // the new one twice.
    int step = 0;
    // Held in a std::function variable, so the lambda can queue itself again. It captures the
    // locals by reference, which works because the click below returns only after the dialogs are
    // done.
    std::function<void()> answer = [&] {
        auto* asked = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
        if (!asked) {
            QTimer::singleShot(5, answer);
            return;
        }
        if (step == 0) {
            asked->passwordEdit()->setText(QStringLiteral("old"));
        }
        else {
            asked->passwordEdit()->setText(QStringLiteral("newer"));
            asked->repeatEdit()->setText(QStringLiteral("newer"));
        }
        ++step;
        QTest::mouseClick(asked->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        // The second dialog can open only after the first has returned, so it is answered by a
        // later tick.
        if (step == 1)
            QTimer::singleShot(5, answer);
    };
    QTimer::singleShot(0, answer);
    QTest::mouseClick(general->findChild<QPushButton*>(QStringLiteral("passwordButton")), Qt::LeftButton);
    ASSERT_EQ(step, 2);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(general->isModified());
    // Not yet: the dialog is still open.
    EXPECT_TRUE(verifyAdminPassword(QStringLiteral("old"), storedAdminPasswordHash()));

    if (ok)
        dialog.on_okButton_clicked();
    else
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // With OK the new password verifies and the old one does not; with Cancel it is the other way
    // round.
    EXPECT_EQ(verifyAdminPassword(QStringLiteral("newer"), storedAdminPasswordHash()), ok);
    EXPECT_EQ(verifyAdminPassword(QStringLiteral("old"), storedAdminPasswordHash()), !ok);
    // Nothing else on the page was changed, so nothing else was written.
    EXPECT_FALSE(HostSettings().contains(Keys::kLanguage));
    EXPECT_FALSE(HostSettings().contains(Keys::kCurrency));
}

INSTANTIATE_TEST_SUITE_P(Answers, GeneralPagePassword, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& answer) { return answer.param ? "Ok" : "Cancel"; });

// The inch list has 9 entries, one more than the millimetre list, and the value -2 is offered only
// in inches. Switching to millimetres keeps 4, which both lists have, but turns -2 into -1.
TEST_F(GeneralPage, FractionalKeptInInchesDroppedInMillimetres)
{
    HostSettings().setValue(Keys::kUnitMm, false);
    HostSettings().setValue(Keys::kDimensionLengthDecimals, 4);
    page.load();
    auto* length = child<QComboBox>("lengthDecimalsComboBox");
    EXPECT_EQ(length->count(), 9);
    child<QRadioButton>("unitsMmRadio")->setChecked(true);
    EXPECT_EQ(length->count(), 8);
    EXPECT_EQ(length->currentData().toInt(), 4);
    child<QRadioButton>("unitsInchRadio")->setChecked(true);
    length->setCurrentIndex(length->findData(-2));
    child<QRadioButton>("unitsMmRadio")->setChecked(true);
    EXPECT_EQ(length->currentData().toInt(), -1);
}

TEST_F(GeneralPage, ModifiedChangedFallsBackToFalse)
{
    page.load();
    QSignalSpy spy(&page, &GeneralSettingsWidget::modifiedChanged);
    auto* currency = child<QComboBox>("currencyCombo");
    const int stored = currency->currentIndex();
    currency->setCurrentIndex(stored == 0 ? 1 : 0);
    currency->setCurrentIndex(stored);
    // Setting an index may send more than one signal, so only the first and the last are fixed:
    // true after the change, false once the stored value is back.
    ASSERT_GE(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.last().at(0).toBool());

    spy.clear();
    page.setColor(page.color()); // the same colour: nothing
    EXPECT_EQ(spy.count(), 0);
    page.setColor(QColor(1, 2, 3));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
}

// 11 is not in the list, so nothing is selected (index -1). The page treats that as unchanged and
// save() leaves the stored 11; reading a number from the empty selection would give 0.
TEST_F(GeneralPage, UnknownFontSizeIsKeptNotWrittenAsZero)
{
    HostSettings().setValue(Keys::kDimensionFontSize, 11);
    page.load();
    EXPECT_EQ(child<QComboBox>("fontSizeComboBox")->currentIndex(), -1);
    EXPECT_FALSE(page.isModified());
    page.save();
    EXPECT_EQ(HostSettings().value(Keys::kDimensionFontSize).toInt(), 11);
}

// Unlike the font size, an unknown language counts as a change: no Klingon file is in the folder,
// and saving with no selection makes the host language English.
TEST_F(GeneralPage, UnknownLanguageLeavesNoSelectionAndCountsAsModified)
{
    HostSettings().setValue(Keys::kLanguage, QStringLiteral("Klingon"));
    page.load();
    EXPECT_EQ(child<QComboBox>("corvaneLanguageCombo")->currentIndex(), -1);
    EXPECT_TRUE(page.isModified());
    page.save();
    EXPECT_EQ(hostLanguage().toStdString(), "English");
}

// ---- Company Info page

class CompanyPage : public testing::Test {
protected:
    QString folder() const { return QString::fromStdString(data.path().string()); }
    TqnTest::TempDir data;
};

TEST_F(CompanyPage, FirstStartShowsEightEmptyFieldsAndNoLogo)
{
    CompanyInfoWidget page(nullptr, folder());
    page.load();
    const auto& rows = page.fieldsWidget()->rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].caption->text().toStdString(), "Name:");
    EXPECT_EQ(rows[7].caption->text().toStdString(), "Email:");
    EXPECT_FALSE(page.findChild<QPushButton*>(QStringLiteral("removeLogoButton"))->isEnabled());
    EXPECT_EQ(page.logoLabel()->size(), QSize(0, 0));
    EXPECT_FALSE(page.isModified());
}

TEST_F(CompanyPage, EditsAndLogoAreSavedAndReadBack)
{
    // The logo lies outside the data folder, so finding it there after save() proves that it was
    // copied.
    TqnTest::TempDir elsewhere;
    const QString logoPath = QString::fromStdString(elsewhere.file("shop.png").string());
    QImage image(100, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(logoPath));
    {
        CompanyInfoWidget page(nullptr, folder());
        page.load();
        auto* edit = qobject_cast<QLineEdit*>(page.fieldsWidget()->rows()[3].widget);
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("Springfield"));
        EXPECT_TRUE(page.isModified());
        ASSERT_TRUE(page.takeLogoFile(logoPath));
        // The logo is scaled to a width of 150 with its proportions kept: 100 by 300 becomes 150
        // by 450.
        EXPECT_EQ(page.logoLabel()->size(), QSize(150, 450));
        EXPECT_EQ(page.validate().toStdString(), "");
        page.save();
    }
    const LoadedCompanyInfo loaded = loadCompanyInfo(folder());
    EXPECT_EQ(loaded.info.properties[3].value.text(), "Springfield");
    EXPECT_EQ(loaded.info.logoFileName, "shop.png");
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("shop.png"))));
    EXPECT_EQ(loaded.logo.size(), QSize(100, 300));

    CompanyInfoWidget again(nullptr, folder());
    again.load();
    EXPECT_TRUE(again.findChild<QPushButton*>(QStringLiteral("removeLogoButton"))->isEnabled());
    again.on_removeLogoButton_clicked();
    EXPECT_TRUE(again.isModified());
    again.save();
    EXPECT_TRUE(loadCompanyInfo(folder()).info.logoFileName.empty());
    // Removing the logo clears its name in the company data but leaves the file in the folder.
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("shop.png"))));
}

TEST_F(CompanyPage, WideLogoIsShownAtHalfHeight)
{
    TqnTest::TempDir elsewhere;
    const QString logoPath = QString::fromStdString(elsewhere.file("wide.bmp").string());
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logoPath));
    CompanyInfoWidget page(nullptr, folder());
    page.load();
    ASSERT_TRUE(page.takeLogoFile(logoPath));
    // 300 by 100 is halved to fit the width of 150, so a wide logo shrinks where a narrow one
    // grows.
    EXPECT_EQ(page.logoLabel()->size(), QSize(150, 50));
}

TEST_F(CompanyPage, FailedSaveIsToldToTheUser)
{
    // A file where the data folder should be.
    const QString blocked = folder() + QStringLiteral("/file");
    // The file is created empty and closed at the end of the statement. No folder can be made
    // below a file, so saving there has to fail.
    QFile(blocked).open(QIODevice::WriteOnly);
    BoxCloser boxes;
    CompanyInfoWidget page(nullptr, blocked + QStringLiteral("/below"));
    page.load();
    page.onValueChanged();
    page.save();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].find("could not be saved"), std::string::npos) << boxes.seen[0];
}

TEST_F(CompanyPage, UnreadableImageIsRefusedWithAMessage)
{
    const QString bad = QString::fromStdString(data.file("broken.png").string());
    {
        // The inner scope closes the file, so its bytes are on disk before the page reads it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image");
    }
    BoxCloser boxes;
    CompanyInfoWidget page(nullptr, folder());
    page.load();
    EXPECT_FALSE(page.takeLogoFile(bad));
    EXPECT_FALSE(page.isModified());
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].find("Cannot load image"), std::string::npos);
}

} // namespace settings_dialog_test
} // namespace

namespace {
namespace settings_dialog_test {

// An empty stored language means English and is not a change, unlike an unknown name, which leaves
// the box without a selection.
TEST_F(GeneralPage, EmptyStoredLanguageSelectsEnglish)
{
    HostSettings().setValue(Keys::kLanguage, QString());
    page.load();
    EXPECT_EQ(child<QComboBox>("corvaneLanguageCombo")->currentText().toStdString(), "English");
    EXPECT_FALSE(page.isModified());
}

} // namespace settings_dialog_test
} // namespace
