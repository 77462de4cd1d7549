/*
 * Drives the general and the conditions settings page through load, edit, validate and save, and
 * checks the outcome through QuoteSettings or a freshly loaded page. Pages and settings objects
 * share the stored settings, which the fixture clears around each test. A page counts as modified
 * by comparing its fields with what it last loaded or saved, so load comes before any edit. The
 * template tests replace the file chooser and the message boxes, which are shared by the whole
 * process, and work on files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include "testsupport/TestSupport.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/QuoteConditionsPage.h"
#include "workshop/quote/QuoteSettingsPage.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {
namespace {

class QuoteSettingsPages : public ::testing::Test {
protected:
    // A default QSettings covers everything stored under the application's organisation and name,
    // so this wipes all of it. Clearing before the test also removes what an aborted run left
    // behind.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(QuoteSettingsPages, GeneralPageLoadsDefaults)
{
    QuoteSettingsWidget page;
    page.load();
    // The tax is shown as text with two decimals, so the default of 21 must read "21.00".
    EXPECT_EQ(page.taxEdit()->text(), QStringLiteral("21.00"));
    EXPECT_EQ(page.paymentSpinBox()->value(), 30);
    EXPECT_EQ(page.pdfHeaderEdit()->text(), QuoteSettings().pdfHeader());
    EXPECT_EQ(page.materialAreaComboBox()->count(), 2);
    EXPECT_EQ(page.slabAreaComboBox()->count(), 3);
    // The item data holds the number of the area method, which is what gets stored. It differs
    // from the index: in the material box index 1 carries method 2.
    EXPECT_EQ(page.materialAreaComboBox()->currentData().toInt(), 1);
    EXPECT_EQ(page.slabAreaComboBox()->currentData().toInt(), 1);
    EXPECT_FALSE(page.customPdfCheck()->isChecked());
    // The custom template row is there, its path and chooser off until the box is checked.
    EXPECT_FALSE(page.customPdfCheck()->isHidden());
    EXPECT_FALSE(page.customPdfEdit()->isHidden());
    EXPECT_FALSE(page.customPdfEdit()->isEnabled());
    EXPECT_FALSE(page.customPdfButton()->isEnabled());
    EXPECT_FALSE(page.isModified());
}

TEST_F(QuoteSettingsPages, GeneralPageValidatesTax)
{
    // Zero itself is refused while 0.01 passes, and a decimal comma is refused like any other text
    // that isn't a number.
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = { { "0.01", true }, { "7.5", true }, { "0", false }, { "-1", false }, { "tax", false },
        { "", false }, { "7,5", false } };
    for (const Case& c : cases) {
        // A new page for each case, so that neither the text nor the selection of the case before
        // can carry over.
        QuoteSettingsWidget page;
        page.load();
        page.taxEdit()->setText(QString::fromLatin1(c.text));
        const QString message = page.validate();
        EXPECT_EQ(message.isEmpty(), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(message, QStringLiteral("Enter a tax percentage > 0.")) << c.text;
            // A refused entry is selected whole, ready to be typed over. For the empty text both
            // sides are empty, so that case shows nothing about the selection.
            EXPECT_EQ(page.taxEdit()->selectedText(), page.taxEdit()->text()) << c.text;
        }
    }
}

TEST_F(QuoteSettingsPages, GeneralPageSavesOnlyTheChangedSlabMethod)
{
    {
        QuoteSettingsWidget page;
        page.load();
        // Looks the entry up by its method number, so the test doesn't depend on the order of the
        // list.
        page.slabAreaComboBox()->setCurrentIndex(page.slabAreaComboBox()->findData(3));
        EXPECT_TRUE(page.isModified());
        page.save();
        // Saving makes the present values the new baseline, so the page is unmodified without
        // another load.
        EXPECT_FALSE(page.isModified());
    }
    const QuoteSettings settings;
    // One box on the page serves both kinds of slab: choosing 3 there sets inventory and material
    // slabs alike, while the method for materials stays at 1.
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::InventorySlab), 3);
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::MaterialSlab), 3);
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::Material), 1);
    EXPECT_DOUBLE_EQ(settings.tax(), 21.0);
}

TEST_F(QuoteSettingsPages, GeneralPageRoundTripsEveryField)
{
    {
        // The template values are stored before the page exists, so the page has to pick them up
        // in load and keep them through its save.
        QuoteSettings settings;
        settings.setValue(QStringLiteral("UsePdfTemplate"), true);
        settings.setValue(QStringLiteral("PdfTemplatePath"), QStringLiteral("/tmp/own.pdfTmpl"));
    }
    {
        QuoteSettingsWidget page;
        page.load();
        EXPECT_TRUE(page.customPdfCheck()->isChecked());
        page.taxEdit()->setText(QStringLiteral("7.25"));
        page.paymentSpinBox()->setValue(14);
        page.pdfHeaderEdit()->setText(QStringLiteral("Offer"));
        page.materialAreaComboBox()->setCurrentIndex(1);
        EXPECT_TRUE(page.isModified());
        EXPECT_TRUE(page.validate().isEmpty());
        page.save();
    }
    // The first page is gone by now, so what this one shows can only have come from the stored
    // settings.
    QuoteSettingsWidget again;
    again.load();
    EXPECT_FALSE(again.isModified());
    EXPECT_EQ(again.taxEdit()->text(), QStringLiteral("7.25"));
    EXPECT_EQ(again.paymentSpinBox()->value(), 14);
    EXPECT_EQ(again.pdfHeaderEdit()->text(), QStringLiteral("Offer"));
    EXPECT_EQ(again.materialAreaComboBox()->currentData().toInt(), 2);
    // The hidden template row keeps what was stored.
    EXPECT_TRUE(QuoteSettings().value(QStringLiteral("UsePdfTemplate")).toBool());
    EXPECT_EQ(QuoteSettings().pdfTemplatePath(), QStringLiteral("/tmp/own.pdfTmpl"));
}

// One shop user with the program open twice, each window's settings page filled before the
// other's OK: each keeps what the other changed, and a page with nothing changed on it is not
// modified, so the settings dialog writes nothing of it.
TEST_F(QuoteSettingsPages, GeneralPagesOfTwoWindowsKeepEachOthersChanges)
{
    // All three pages load before any of them saves, so each holds the defaults, a tax of 21.00
    // and 30 days, whatever is stored afterwards.
    QuoteSettingsWidget first;
    first.load();
    QuoteSettingsWidget second;
    second.load();
    QuoteSettingsWidget third;
    third.load();

    first.taxEdit()->setText(QStringLiteral("19.00"));
    ASSERT_TRUE(first.isModified());
    first.save();
    second.paymentSpinBox()->setValue(14);
    ASSERT_TRUE(second.isModified());
    // This page still shows 21.00 although 19.00 is stored by now. It writes the changed 14 days
    // and leaves the tax alone; writing all its fields would put 21.00 back.
    second.save();
    // Storage has moved on, but the page is compared with what it loaded itself, so the saves of
    // the others don't make it modified.
    EXPECT_FALSE(third.isModified());

    const QuoteSettings settings;
    EXPECT_DOUBLE_EQ(settings.tax(), 19.0);
    EXPECT_EQ(settings.paymentDays(), 14);
}

TEST_F(QuoteSettingsPages, ConditionsPageDefaults)
{
    ConditionsWidget page;
    page.load();
    // Both text fields are off while their boxes are unchecked, whereas the two signatures are on
    // by default.
    EXPECT_FALSE(page.termsCheckBox()->isChecked());
    EXPECT_FALSE(page.termsEdit()->isEnabled());
    EXPECT_FALSE(page.paymentEdit()->isEnabled());
    EXPECT_TRUE(page.customerSignatureCheckBox()->isChecked());
    EXPECT_TRUE(page.companySignatureCheckBox()->isChecked());
    EXPECT_FALSE(page.isModified());
    EXPECT_TRUE(page.validate().isEmpty());
    // The switches as the user reads them, spelt right.
    EXPECT_EQ(page.termsCheckBox()->text(), QStringLiteral("Show terms and conditions"));
    EXPECT_EQ(page.paymentCheckBox()->text(), QStringLiteral("Show payment conditions"));
    EXPECT_EQ(page.customerSignatureCheckBox()->text(), QStringLiteral("Show customer signature"));
    EXPECT_EQ(page.companySignatureCheckBox()->text(), QStringLiteral("Show company signature"));
}

TEST_F(QuoteSettingsPages, ConditionsPageValidatesCheckedEmptyTexts)
{
    ConditionsWidget page;
    page.load();
    // A click emits clicked as well as toggled, as a user's would, while setChecked emits toggled
    // alone.
    page.termsCheckBox()->click();
    EXPECT_TRUE(page.termsEdit()->isEnabled());
    EXPECT_TRUE(page.isModified());
    // A text is required just while its box is checked. The payment text is empty here too, but it
    // is not reported until its own box is checked below.
    EXPECT_EQ(page.validate(), QStringLiteral("Enter the 'Terms and Conditions' or disable it."));
    page.termsEdit()->setPlainText(QStringLiteral("Net 30"));
    EXPECT_TRUE(page.validate().isEmpty());
    page.paymentCheckBox()->click();
    EXPECT_EQ(page.validate(), QStringLiteral("Enter the 'Payment Conditions' or disable it."));
}

TEST_F(QuoteSettingsPages, ConditionsKeptUnderUncheckedBoxes)
{
    {
        ConditionsWidget page;
        page.load();
        page.paymentCheckBox()->click();
        page.paymentEdit()->setPlainText(QStringLiteral("Half on order."));
        // The second click switches the conditions off again with the text still in the field, and
        // save must store that text all the same.
        page.paymentCheckBox()->click();
        EXPECT_FALSE(page.paymentEdit()->isEnabled());
        page.customerSignatureCheckBox()->setChecked(false);
        page.companySignatureCheckBox()->setChecked(false);
        page.save();
    }
    const QuoteSettings settings;
    EXPECT_EQ(settings.payment(), QStringLiteral("Half on order."));
    EXPECT_FALSE(settings.value(QStringLiteral("GenPaymentConditions")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("GenCustomerSignature")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("GenCompanySignature")).toBool());

    ConditionsWidget again;
    again.load();
    EXPECT_FALSE(again.isModified());
    // A changed text under an unchecked box is no change.
    again.paymentEdit()->setPlainText(QStringLiteral("Other"));
    EXPECT_FALSE(again.isModified());
    // With the box checked the page differs from the stored settings, where the box is off.
    again.paymentCheckBox()->click();
    EXPECT_TRUE(again.isModified());
    again.paymentEdit()->setPlainText(QStringLiteral("Half on order."));
    EXPECT_TRUE(again.isModified()); // the box itself changed
}

// The smallest template these tests take as a quote template: one page of type Quote with a quote
// table on it.
constexpr const char* kQuoteTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<TracelonPDF Version="1.0" Orientation="Portrait" PaperSize="A4" EuFormat="True">
  <Page Type="Quote"><Item Type="QuoteTable" PosY="20%" Height="70%"/></Page>
</TracelonPDF>
)";
// Well formed and convertible, but without a Quote page, so it is refused only after the
// conversion has written its file.
constexpr const char* kSketchTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<TracelonPDF Version="1.0" Orientation="Portrait" PaperSize="A4" EuFormat="True">
  <Page Type="Sketch"><Item Type="Title" Title="Sketch"/></Page>
</TracelonPDF>
)";

// Returns nothing because ASSERT_TRUE needs a void function. A failed open ends this helper but
// not the calling test, which goes on with the failure recorded.
void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, the same as one without content.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the given file and answers every message box with the given button, keeping the
// titles shown.
struct TemplateChoice {
    // The message handler captures this object to fill its titles, so the object must stay where
    // it was built and outlive the calls that show messages. The path is captured by value and may
    // be a temporary.
    TemplateChoice(const QString& path, QMessageBox::StandardButton answer)
    {
        QuoteSettingsWidget::setFileChooser(
            [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        setMessageExec([this, answer](QMessageBox& box) {
            titles.push_back(box.windowTitle());
            return int(answer);
        });
    }
    // Puts empty functions in both places, so no handler pointing to this object stays behind
    // after its scope, even when an assertion leaves the test early.
    ~TemplateChoice()
    {
        QuoteSettingsWidget::setFileChooser({});
        setMessageExec({});
    }
    std::vector<QString> titles;
};

TEST_F(QuoteSettingsPages, TemplateChoices)
{
    const TqnTest::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    // The upper-case extension checks that XML templates are recognised whatever the case.
    writeText(folder + QStringLiteral("/Quote.XML"), kQuoteTemplate);
    writeText(folder + QStringLiteral("/Sketch.xml"), kSketchTemplate);
    writeText(folder + QStringLiteral("/Broken.pdfTmpl"), "not a template");
    writeText(folder + QStringLiteral("/Notes.txt"), "text");
    struct Case {
        const char* file;
        const char* title; // empty: no message
        const char* result; // the template path taken, empty: unchanged
        const char* written; // a converted file left on disk
    };
    // The order matters, as the cases share one folder: the first converts Quote.XML into
    // Quote.pdfTmpl, which the second then chooses directly. Missing.xml is deliberately never
    // written, and Notes.txt is turned down with a title of its own, unlike the unreadable
    // template before it.
    const Case cases[] = {
        { "Quote.XML", "", "Quote.pdfTmpl", "Quote.pdfTmpl" },
        { "Quote.pdfTmpl", "", "Quote.pdfTmpl", "" },
        { "Sketch.xml", "Invalid Template", "", "Sketch.pdfTmpl" },
        { "Broken.pdfTmpl", "PDF Template Failed", "", "" },
        { "Notes.txt", "Invalid File", "", "" },
        { "Missing.xml", "XML Template Failed", "", "" },
    };
    for (const Case& c : cases) {
        // Declared before the page, so the replaced chooser and message handler are in place for
        // as long as the page lives.
        const TemplateChoice choice(folder + QLatin1Char('/') + QString::fromLatin1(c.file), QMessageBox::Ok);
        QuoteSettingsWidget page;
        page.load();
        // A marker that tells a path left unchanged from one that was cleared.
        page.customPdfEdit()->setText(QStringLiteral("old"));
        // Calls the button's slot directly, because the button is disabled while the box for a
        // custom template is unchecked.
        page.on_customPdfButton_clicked();
        // The page shows paths with the platform's separators, so the expected path is converted
        // in the same way.
        const QString expected = *c.result
            ? QDir::toNativeSeparators(folder + QLatin1Char('/') + QString::fromLatin1(c.result))
            : QStringLiteral("old");
        EXPECT_EQ(page.customPdfEdit()->text(), expected) << c.file;
        if (*c.title) {
            // Stops the test unless there is exactly one message, since the next line reads the
            // first title.
            ASSERT_EQ(choice.titles.size(), 1U) << c.file;
            EXPECT_EQ(choice.titles[0], QString::fromLatin1(c.title)) << c.file;
        }
        else {
            EXPECT_TRUE(choice.titles.empty()) << c.file;
        }
        // Checks that the converted file exists; for the cases without a name here nothing is said
        // about the folder.
        if (*c.written) {
            EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QString::fromLatin1(c.written))) << c.file;
        }
    }
}

TEST_F(QuoteSettingsPages, ConvertingAsksBeforeReplacing)
{
    const TqnTest::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QString xml = folder + QStringLiteral("/Quote.xml");
    const QString target = folder + QStringLiteral("/Quote.pdfTmpl");
    writeText(xml, kQuoteTemplate);
    // The target already exists with known content, so a conversion that overwrites it without
    // asking shows up at once.
    writeText(target, "kept");
    {
        const TemplateChoice choice(xml, QMessageBox::No);
        QuoteSettingsWidget page;
        page.load();
        page.on_customPdfButton_clicked();
        ASSERT_EQ(choice.titles.size(), 1U);
        EXPECT_EQ(choice.titles[0], QStringLiteral("Replace Template"));
        EXPECT_EQ(readBytes(target), QByteArray("kept"));
        // After No the path stays empty too: the existing file is not taken over in place of the
        // converted one.
        EXPECT_TRUE(page.customPdfEdit()->text().isEmpty());
    }
    {
        const TemplateChoice choice(xml, QMessageBox::Yes);
        QuoteSettingsWidget page;
        page.load();
        page.on_customPdfButton_clicked();
        // The question is the one message shown, so a successful conversion ends without another
        // box.
        EXPECT_EQ(choice.titles.size(), 1U);
        EXPECT_NE(readBytes(target), QByteArray("kept"));
        EXPECT_EQ(page.customPdfEdit()->text(), QDir::toNativeSeparators(target));
        // No save temporaries are left beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    }
}

} // namespace
} // namespace QuoteModule
