/*
 * Tests the help models, the help dialog and the hint label. The contents tests hand XML straight
 * to HelpContentsItemModel and compare its tree as a list of indented titles. The HelpFolder
 * fixture writes a small manual into a temporary folder for the search model and HelpDialog, so
 * the page names in the contents XML and the files written there have to stay in step. One dialog
 * passes its pane state to the next through HostSettings, which the fixture clears before and
 * after each test.
 */
#include "testsupport/TestSupport.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/ShellKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace help_test {

using namespace Workshop;

// One input for several rules: an item inside a foreign element, a heading without a page, an
// escaped ampersand in a title, and steps.html listed twice. The expected rows and search results
// below depend on the order of these items.
const char* const kContents = R"(<?xml version="1.0"?>
<contents>
  <item name="Start" page="start.html">
    <item name="First steps" page="steps.html"/>
    <other><item name="Hidden" page="hidden.html"/></other>
    <item name="Heading">
      <item name="Deep &amp; low" page="deep.html"/>
      <item name="Again" page="steps.html"/>
    </item>
  </item>
  <item name="Tools" page="tools.html"/>
</contents>)";

// Flattens the tree depth first, a parent before its children, with two spaces of indent for each
// level. On the way it checks that each index leads back to the parent it was asked through.
std::vector<std::string> walk(const HelpContentsItemModel& model, const QModelIndex& parent = QModelIndex(),
    const std::string& indent = std::string())
{
    std::vector<std::string> out;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        EXPECT_EQ(model.parent(i), parent);
        out.push_back(indent + i.data().toString().toStdString());
        for (const std::string& s : walk(model, i, indent + "  "))
            out.push_back(s);
    }
    return out;
}

TEST(HelpContents, RowsAndParentsWithForeignElementsSkipped)
{
    HelpContentsItemModel model { QByteArray(kContents) };
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(model.isValid());
    EXPECT_EQ(walk(model),
        (std::vector<std::string> { "Start", "  First steps", "  Heading", "    Deep & low", "    Again", "Tools" }));
    // The skipped element takes up no row: Heading is the third child element of Start in the XML,
    // but row 1 in the model.
    const QModelIndex heading = model.index(1, 0, model.index(0, 0));
    // Heading names no page, so there is nothing to open and the row cannot be selected. Tools,
    // row 1 at the top level, has a page and can be.
    EXPECT_FALSE(model.flags(heading) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsSelectable);
    // A page listed twice: the first item in document order.
    EXPECT_EQ(model.indexOfPage(QStringLiteral("steps.html")).data().toString().toStdString(), "First steps");
    // A page listed inside a foreign element is unknown to the lookup as well, not just left out
    // of the rows.
    EXPECT_FALSE(model.indexOfPage(QStringLiteral("hidden.html")).isValid());
}

// The contents element may sit below another root and after other elements. Items of a second
// contents element must not be added to those of the first.
TEST(HelpContents, OnlyTheFirstContentsElementCounts)
{
    HelpContentsItemModel wrapped { QByteArray(
        "<root><x/><contents><item name=\"A\" page=\"a.html\"/></contents><contents><item "
        "name=\"B\"/></contents></root>") };
    EXPECT_EQ(walk(wrapped), (std::vector<std::string> { "A" }));
    // Two top-level elements are not well-formed XML, yet the item from the first one has to
    // survive. What follows the first contents element must not turn the model invalid.
    HelpContentsItemModel twoTop { QByteArray(
        "<contents><item name=\"A\" page=\"a.html\"/></contents><contents><item name=\"B\"/></contents>") };
    EXPECT_EQ(walk(twoTop), (std::vector<std::string> { "A" }));
}

struct MalformedRow {
    const char* name;
    std::string xml;
};

class MalformedContents : public testing::TestWithParam<MalformedRow> { };

// Rejection is all or nothing. In the LeftOpen row, item A has been opened before the input ends,
// and the model must still report no rows.
TEST_P(MalformedContents, GiveNoItems)
{
    HelpContentsItemModel model { QByteArray::fromStdString(GetParam().xml) };
    EXPECT_FALSE(model.isValid());
    EXPECT_EQ(model.rowCount(), 0);
}

// Nests the items inside one another, so the result is well-formed at any depth. With 500 levels,
// the depth alone is the reason to refuse it.
std::string deepItems(int depth)
{
    std::string s = "<contents>";
    for (int i = 0; i < depth; ++i)
        s += "<item name=\"x\">";
    for (int i = 0; i < depth; ++i)
        s += "</item>";
    return s + "</contents>";
}

// The row names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, MalformedContents,
    testing::Values(MalformedRow { "LeftOpen", "<contents><item name=\"A\">" }, MalformedRow { "Empty", "" },
        MalformedRow { "NoContents", "<other/>" }, MalformedRow { "TooDeep", deepItems(500) }),
    [](const testing::TestParamInfo<MalformedRow>& row) { return std::string(row.param.name); });

class HelpFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // A language or pane state left in the settings would change what the dialogs show, so
        // they are emptied before anything else.
        HostSettings().clear();
        write("contents.xml", kContents);
        write("start.html", "<html><body><p>Granite &amp; marble</p></body></html>");
        write("steps.html", "<html><body>Cutting GRANITE slabs</body></html>");
        write("deep.html", "<html><body><b>granite</b> edges</body></html>");
        write("tools.html", "<html><body>Saw blades</body></html>");
        // This page is in the folder but not in the contents, so a search finds it without a
        // section.
        write("index.html", "<html><body>Welcome, granite</body></html>");
        // Holds the search word but lies in a subfolder. The expected results leave it out, which
        // shows that the search stays in the top folder.
        write("sub/inner.html", "granite");
    }
    void TearDown() override { HostSettings().clear(); }

    // Creates the folders on the path first, which sub/inner.html needs, and replaces a file that
    // exists, which the malformed contents test relies on. A failed ASSERT in here ends this
    // helper, not the test that called it.
    void write(const char* name, const char* text)
    {
        const QString path = root() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString root() const { return QString::fromStdString(folder.path().string()); }

    // Joins title and section of each row as "title|section", in the order the model currently
    // shows them.
    static std::vector<std::string> titles(const HelpSearchResultsTableModel& model)
    {
        std::vector<std::string> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out.push_back(model.index(r, 0).data().toString().toStdString() + "|"
                + model.index(r, 1).data().toString().toStdString());
        return out;
    }

    TqnTest::TempDir folder;
};

TEST_F(HelpFolder, SearchFindsPagesIgnoringCaseAndTags)
{
    HelpContentsItemModel contents { QByteArray(kContents) };
    HelpSearchResultsTableModel results(&contents, nullptr, root());
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // An empty phrase starts no search and is reported as false.
    EXPECT_FALSE(results.search(QString()));
    ASSERT_TRUE(results.search(QStringLiteral("granite")));
    // The section column sorts "index", whose section is empty, to the end. Plain text order would
    // put the empty section first.
    results.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(titles(results),
        (std::vector<std::string> {
            "Start|Main section", "First steps|Start", "Deep & low|Start > Heading", "index|" }));
    EXPECT_EQ(results.headerData(0, Qt::Horizontal).toString().toStdString(), "Page");
    EXPECT_EQ(results.headerData(1, Qt::Horizontal).toString().toStdString(), "In section");

    results.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(titles(results).front(), "index|");
    // Titles sort without regard to case: "index" comes before "Start", while by character code
    // the small i would follow the capital S.
    results.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(titles(results),
        (std::vector<std::string> {
            "Deep & low|Start > Heading", "First steps|Start", "index|", "Start|Main section" }));

    // The same phrase in other letters does no work.
    EXPECT_FALSE(results.search(QStringLiteral("GRANITE")));
    // The rows of the earlier search stay when the repeated phrase is turned away.
    EXPECT_EQ(results.rowCount(), 4);
    // The result says that a search was run, not that it found something: no match still returns
    // true, and the old rows are gone.
    EXPECT_TRUE(results.search(QStringLiteral("nothing like this")));
    EXPECT_EQ(results.rowCount(), 0);
}

TEST_F(HelpFolder, DialogKeepsThePaneStateAndSearches)
{
    {
        HelpDialog dialog(nullptr, root(), QStringLiteral("English"));
        EXPECT_TRUE(dialog.languageWarning()->isHidden());
        ASSERT_NE(dialog.contentsModel(), nullptr);
        // Closed by default: only the vertical tab bar.
        EXPECT_TRUE(dialog.sidePane()->isHidden());
        EXPECT_FALSE(dialog.verticalTabBar()->isHidden());
        // Choosing a tab is what opens the pane; the test never shows it directly.
        dialog.verticalTabBar()->setCurrentIndex(1);
        EXPECT_FALSE(dialog.sidePane()->isHidden());
        // Outer blanks are dropped and inner runs shrink to one, so the phrase becomes "saw
        // blades", which matches the text of tools.html.
        dialog.searchEdit()->setText(QStringLiteral("  saw   blades "));
        dialog.findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
        EXPECT_EQ(dialog.searchLabel()->text().toStdString(), "Search results for \"saw blades\":");
        ASSERT_EQ(dialog.resultsModel()->rowCount(), 1);
        dialog.show(root() + QStringLiteral("/tools.html"));
        EXPECT_TRUE(dialog.browser()->source().toString().endsWith(QStringLiteral("tools.html")));
        // Showing a page by its path also selects its item in the contents tree, so the two stay
        // in step.
        EXPECT_TRUE(dialog.contentsView()->selectionModel()->isSelected(
            dialog.contentsModel()->indexOfPage(QStringLiteral("tools.html"))));
        dialog.hide();
    }
    // The first dialog is destroyed by now, so the open pane can be known only from the settings.
    // The next dialog has to start from this value.
    EXPECT_TRUE(HostSettings(QString::fromLatin1(Keys::Shell::kHelpDialog)).value(Keys::Shell::kShowContents).toBool());
    {
        HelpDialog dialog(nullptr, root(), QStringLiteral("English"));
        EXPECT_FALSE(dialog.sidePane()->isHidden());
        // This dialog is never shown or hidden, so the closed state must reach the settings
        // without a hide event.
        dialog.findChild<QToolButton*>(QStringLiteral("closePaneButton"))->click();
        EXPECT_TRUE(dialog.sidePane()->isHidden());
    }
    EXPECT_FALSE(
        HostSettings(QString::fromLatin1(Keys::Shell::kHelpDialog)).value(Keys::Shell::kShowContents).toBool());
}

TEST_F(HelpFolder, MalformedContentsOfferNeitherContentsNorSearch)
{
    // Overwrites the good contents from SetUp. The pages are still in the folder, but without
    // contents the dialog offers no search over them either.
    write("contents.xml", "<contents><item name=\"A\">");
    HelpDialog dialog(nullptr, root(), QStringLiteral("English"));
    EXPECT_EQ(dialog.contentsModel(), nullptr);
    EXPECT_TRUE(dialog.sidePane()->isHidden());
    EXPECT_TRUE(dialog.verticalTabBar()->isHidden());
}

TEST_F(HelpFolder, WarningsForAnotherOrNoLanguage)
{
    // The wanted language comes from the settings, the one in use from the constructor. The
    // warning appears because the two differ.
    HostSettings().setValue(Keys::kLanguage, QStringLiteral("Deutsch"));
    HelpDialog english(nullptr, root(), QStringLiteral("English"));
    EXPECT_EQ(english.languageWarning()->text().toStdString(),
        "Warning: No help pages for Deutsch found, using English instead.");
    // An empty language means there is no manual at all: the message no longer names the wanted
    // language, and the browser is disabled.
    HelpDialog none(nullptr, root(), QString());
    EXPECT_EQ(none.languageWarning()->text().toStdString(), "No help available.");
    EXPECT_FALSE(none.browser()->isEnabled());
}

TEST(HintLabel, TwoLabelsLiveSideBySide)
{
    QWidget parent;
    parent.resize(300, 200);
    // A child widget counts as visible only while its parent is shown, so the checks below need
    // this call.
    parent.show();
    QLabel* first = showHintLabel(QStringLiteral("one"), &parent);
    // A second hint must not replace or hide the first one.
    QLabel* second = showHintLabel(QStringLiteral("two"), &parent);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(first->styleSheet().startsWith(QStringLiteral("background: #")));
    EXPECT_EQ(first->margin(), 6);
}

} // namespace help_test
} // namespace
