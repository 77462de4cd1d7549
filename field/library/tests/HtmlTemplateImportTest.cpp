/*
 * Runs importHtmlTemplate on a file with a bad element, an empty file and an empty path, while a
 * hook stands in for the message box and records what it would show. The box count runs on through
 * all three, so it must stay at 1 after the first refusal.
 */
#include <string>

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "kit/MsgBox.h"
#include "library/HtmlTemplateImport.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"

namespace {
namespace html_template_import_test {

using namespace Tqn;

struct Shown {
    int count = 0;
    QString title;
    QString text;
    QWidget* parent = nullptr;
};

TEST(HtmlTemplateImport, RefusalShownOnceInACriticalBox)
{
    Shown shown;
    // Answers Ok in place of a user, so the test does not wait for a click.
    Kit::MsgBox::setExecHook([&shown](Kit::MsgBox& box) {
        ++shown.count;
        shown.title = box.windowTitle();
        shown.text = box.textLabel->text();
        shown.parent = box.parentWidget();
        return static_cast<int>(Kit::MsgBox::Ok);
    });
    QWidget page;
    TqnTest::TempDir dir;
    const auto file = dir.file("page.html");
    // The message is expected to quote just the faulty tag, without the paragraph before it.
    const std::string html = "<p>x</p><Tracelon Name=Table>";
    TqnTest::writeFileBytes(file, html.data(), html.size());
    PdfTemplate t;
    EXPECT_FALSE(importHtmlTemplate(&page, QString::fromStdString(file.string()), t));
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.title, QStringLiteral("Invalid Html Template"));
    // The box may break the text at blanks to fit the screen.
    EXPECT_EQ(shown.text.simplified(),
        QStringLiteral("Invalid data: \"Table\".\nLine: \"<Tracelon Name=Table>\".").simplified());
    EXPECT_EQ(shown.parent, &page);

    const auto empty = dir.file("empty.html");
    TqnTest::writeFileBytes(empty, "", 0);
    EXPECT_FALSE(importHtmlTemplate(&page, QString::fromStdString(empty.string()), t));
    EXPECT_EQ(shown.count, 1) << "an empty file shows nothing";

    // An empty path is no failure: it succeeds and leaves a template of one page.
    EXPECT_TRUE(importHtmlTemplate(&page, QString(), t));
    EXPECT_EQ(t.pageCount(), 1);
    EXPECT_EQ(shown.count, 1);
    // The hook refers to a local of this test, so it is removed before that goes out of scope.
    Kit::MsgBox::setExecHook({});
}

} // namespace html_template_import_test
} // namespace
