// The tax of a quote open in Quote while the setting is changed, as a shop meets it: on a fresh
// install (21 %) a quote is open, Settings > Quote > General is set to 19 % and OK: the open
// quote is offered the new rate as an opened quote is, "No" keeps 21 %, "Yes" takes 19 % as an
// undoable change. Before, the open quote stayed at 21 % without a word; only a quote opened
// later was asked.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {
namespace program_quote_tax_test {

using QuoteModule::QuoteTableModel;
using Workshop::ModuleRole;

// Answers the settings dialog (the tax field set, OK) and every message box (its text noted,
// the button given clicked) as they come up.
class Watcher {
public:
    explicit Watcher(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start();
    }
    QString tax; // typed into the settings' tax field; empty: the dialog is cancelled
    QStringList boxes;
    int settingsShown = 0;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
            boxes << box->text();
            if (QAbstractButton* button = box->button(m_answer))
                button->click();
            else
                box->close();
            return;
        }
        auto* dialog = qobject_cast<Workshop::SettingsDialog*>(modal);
        if (dialog == nullptr || !dialog->isVisible())
            return;
        ++settingsShown;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("taxEdit"));
        if (edit == nullptr || tax.isEmpty()) {
            dialog->reject();
            return;
        }
        edit->setText(tax);
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_poll;
};

struct TaxRow {
    const char* name;
    QMessageBox::StandardButton answer;
    double rate; // the quote's after the box
    const char* taxes; // the taxes row's label and amount, the total
    const char* amount;
    const char* total;
};

void PrintTo(const TaxRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramQuoteTax : public testing::TestWithParam<TaxRow> {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Jobs" / "kitchen");
        Workshop::HostSettings().clear();
        QuoteModule::QuoteSettings().remove(QString());
        ExplorerModule::setSharedRootFolders({ QString::fromStdString((dir.path() / "Jobs").string()) });
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        hooks.createMeasureHost = {};
        hooks.destroyMeasureHost = {};
        hooks.checkForUpdates = {};
        hooks.runWelcome = {};
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->resize(1200, 800);
        window->show();
        quote = qobject_cast<QuoteModule::QuoteFrame*>(window->frameOf(ModuleRole::Quote));
        ASSERT_NE(quote, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        ExplorerModule::setSharedRootFolders({});
        QuoteModule::QuoteSettings().remove(QString());
        Workshop::HostSettings().clear();
    }

    // The quote's table as shown: the taxes row's label and amount, and the total.
    QString cell(int code, int column) const
    {
        const QuoteTableModel* model = quote->tableFrame()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->rowCode(row) == code)
                return model->data(model->index(row, column)).toString();
        }
        return QString();
    }

    TqnTest::TempDir dir;
    std::unique_ptr<Workshop::TracelonHost> window;
    QuoteModule::QuoteFrame* quote = nullptr;
};

TEST_P(ProgramQuoteTax, AQuoteOpenWhileTheTaxIsChangedIsOfferedTheNewRate)
{
    const TaxRow& row = GetParam();
    Watcher watcher(row.answer);
    window->activateModule(window->indexOf(ModuleRole::Quote));
    // A quote made on this install, at its 21 %, opened from the project.
    QuoteModule::QuoteData data;
    QuoteModule::QuoteItem montage(QuoteModule::QuoteItem::User);
    montage.name = "Montage vor Ort";
    montage.pricing.unitPrice = 100.0;
    data.append(montage);
    data.taxRate = 21.0;
    ASSERT_TRUE(quote->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(data, {}, {})));
    // The opened quote's own check (posted for the event loop) has run and asked nothing.
    QCoreApplication::processEvents();
    ASSERT_TRUE(watcher.boxes.isEmpty()) << watcher.boxes.join(u'|').toStdString();
    EXPECT_EQ(cell(QuoteTableModel::kTaxesRow, QuoteTableModel::NameColumn), QStringLiteral("Taxes at 21%"));

    watcher.tax = QStringLiteral("19");
    QTest::mouseClick(window->settingsButton(), Qt::LeftButton);
    ASSERT_EQ(watcher.settingsShown, 1);
    EXPECT_DOUBLE_EQ(QuoteModule::QuoteSettings().tax(), 19.0);
    ASSERT_TRUE(QTest::qWaitFor([&watcher] { return !watcher.boxes.isEmpty(); }, 5000));
    EXPECT_EQ(watcher.boxes,
        QStringList { QStringLiteral("This quotation was made with taxes at 21%; the settings "
                                     "now say 19%.\n\nClick 'Yes' to use 19% for this quotation, "
                                     "'No' to keep 21%.") });
    // The page after the box.
    ASSERT_TRUE(QTest::qWaitFor(
        [this, &row] {
            return quote->currentQuote().taxRate && std::abs(*quote->currentQuote().taxRate - row.rate) < 1e-9;
        },
        5000));
    EXPECT_EQ(cell(QuoteTableModel::kTaxesRow, QuoteTableModel::NameColumn), QString::fromLatin1(row.taxes));
    EXPECT_EQ(cell(QuoteTableModel::kTaxesRow, QuoteTableModel::TotalColumn), QString::fromLatin1(row.amount));
    EXPECT_EQ(cell(QuoteTableModel::kTotalRow, QuoteTableModel::TotalColumn), QString::fromLatin1(row.total));
    const bool taken = row.answer == QMessageBox::Yes;
    EXPECT_EQ(quote->titleText(), taken ? QStringLiteral("offer*") : QStringLiteral("offer"));
    EXPECT_EQ(quote->action("actionUndo")->isEnabled(), taken);

    // Asked once for the setting: the settings opened again and left with OK as they are (the
    // page is activated again) ask nothing more.
    QTest::mouseClick(window->settingsButton(), Qt::LeftButton);
    ASSERT_EQ(watcher.settingsShown, 2);
    // A check would be posted for the event loop, as the first was.
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.boxes.size(), 1) << watcher.boxes.join(u'|').toStdString();

    if (taken) {
        // Undo gives the quote its own rate back.
        quote->action("actionUndo")->trigger();
        EXPECT_DOUBLE_EQ(quote->currentQuote().taxRate.value_or(0.0), 21.0);
        EXPECT_EQ(cell(QuoteTableModel::kTaxesRow, QuoteTableModel::NameColumn), QStringLiteral("Taxes at 21%"));
        EXPECT_EQ(cell(QuoteTableModel::kTotalRow, QuoteTableModel::TotalColumn), QStringLiteral("121.00"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramQuoteTax,
    testing::Values(TaxRow { "YesTakesTheNewRate", QMessageBox::Yes, 19.0, "Taxes at 19%", "19.00", "119.00" },
        TaxRow { "NoKeepsTheQuotesRate", QMessageBox::No, 21.0, "Taxes at 21%", "21.00", "121.00" }),
    [](const testing::TestParamInfo<TaxRow>& row) { return std::string(row.param.name); });

} // namespace program_quote_tax_test
} // namespace
