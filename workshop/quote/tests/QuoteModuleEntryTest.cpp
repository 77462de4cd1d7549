// The Quote module in a main window: its frame in place of the stub, a nesting handed over by
// the Nest module's send (the window's open-in of Quote) becoming a modified quote named after
// it, and the explorer's reader of quote files.

#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

#include "base/text/ValueFormatter.h"

#include "workshop/core/files/FileReaders.h"
#include "workshop/core/settings/AbstractSettingsPage.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteModuleEntry.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/TracelonHost.h"

namespace {
namespace quote_module_entry_test {

using namespace DrawFrameTest;

// The dialog factories are checked on their own first, then through a window built with the
// installed module, where the actions must come out enabled.
TEST(QuoteModuleEntry, TheProgramsFrameHasEveryDialogAndBothSettingsPages)
{
    const QuoteModule::QuoteFrame::Dialogs dialogs = QuoteModule::moduleDialogs();
    EXPECT_TRUE(dialogs.newItem && dialogs.editItem && dialogs.currency && dialogs.customer);
    // An assertion rather than an expectation, because the next lines call both page factories and
    // an empty one can't be called.
    ASSERT_TRUE(dialogs.generalPage && dialogs.conditionsPage);
    QWidget parent;
    EXPECT_NE(qobject_cast<Workshop::AbstractSettingsPage*>(dialogs.generalPage(&parent)), nullptr);
    EXPECT_NE(qobject_cast<Workshop::AbstractSettingsPage*>(dialogs.conditionsPage(&parent)), nullptr);

    ExplorerRoot explorer;
    Workshop::WorkshopHooks hooks;
    QuoteModule::installQuoteModule(hooks);
    // The hooks have to be filled before this line: the window takes them in its constructor, and
    // the frame it returns for the Quote role must be the module's own for the cast below to
    // succeed.
    Workshop::TracelonHost window(QString(), hooks);
    auto* quote = qobject_cast<QuoteModule::QuoteFrame*>(window.frameOf(Workshop::ModuleRole::Quote));
    ASSERT_NE(quote, nullptr);
    quote->setCustomItems({});
    // The factory hands out a null source, so the actions have to be enabled without a price
    // source to read from.
    quote->setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
    quote->activate();
    for (const char* name : { "actionAddItem", "actionCustomerInfo", "actionEditCurrency" }) {
        QAction* action = quote->action(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
}

TEST(QuoteModuleEntry, TheWindowHandsANestingToTheQuoteFrame)
{
    ExplorerRoot explorer;
    Workshop::WorkshopHooks hooks;
    QuoteModule::installQuoteModule(hooks);
    Workshop::TracelonHost window(QString(), hooks);
    auto* quote = qobject_cast<QuoteModule::QuoteFrame*>(window.frameOf(Workshop::ModuleRole::Quote));
    ASSERT_NE(quote, nullptr);
    QStringList messages;
    // Collects the text of each message box and answers Ok at once, since a modal box would wait
    // for a user and hang the test.
    quote->setMessageExec([&messages](QMessageBox& box) {
        messages.push_back(box.text());
        return int(QMessageBox::Ok);
    });
    quote->setCustomItems({});
    quote->setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
    // Passes both when the frame has no such action and when the action is hidden; the left
    // operand keeps a null pointer from being dereferenced.
    EXPECT_FALSE(quote->action("actionPublish") && quote->action("actionPublish")->isVisible());

    Tqn::CustomItem sealing;
    sealing.id.library.fill(4);
    sealing.id.item = 41;
    sealing.name = "Sealing";
    // The nesting itself is empty and carries a single custom item, so that item is the one thing
    // the quote can take over.
    auto bytes = NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, { sealing });
    ASSERT_TRUE(bytes.ok());
    // The content comes from the bytes, and the path gives the quote its name: folder and
    // extension are dropped, so "Jobs/kitchen/island.dvnx" becomes "island", with the star for
    // unsaved changes.
    window.onOpenInQuote(QStringLiteral("Jobs/kitchen/island.dvnx"), *bytes);
    EXPECT_EQ(quote->titleText(), QStringLiteral("island*"));
    // The size must hold before the first item is read on the next line.
    ASSERT_EQ(quote->currentQuote().items.size(), 1u);
    EXPECT_EQ(quote->currentQuote().items[0]->name, "Sealing");
    // The frame's own add-file dialog is there, and the program's item dialog.
    EXPECT_TRUE(quote->action("actionAddSourceFile")->isEnabled());
    EXPECT_TRUE(quote->action("actionAddItem")->isEnabled());
    // Runs the events still queued, so a message raised late is collected before the list is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty());
}

// The program lends the price sources of the library and the slab stock, which Quote does not
// link: the frame the window makes reads its prices through them.
TEST(QuoteModuleEntry, TheFramesReadTheirPricesThroughTheLentSources)
{
    ExplorerRoot explorer;
    // Counts the calls of the lent factory. It is declared before the window, so the counter
    // outlives the frames that may call the lambda.
    int made = 0;
    Workshop::WorkshopHooks hooks;
    QuoteModule::installQuoteModule(hooks, [&made]() -> std::unique_ptr<QuoteModule::PriceSource> {
        ++made;
        return nullptr;
    });
    Workshop::TracelonHost window(QString(), hooks);
    auto* quote = qobject_cast<QuoteModule::QuoteFrame*>(window.frameOf(Workshop::ModuleRole::Quote));
    ASSERT_NE(quote, nullptr);
    QuoteModule::QuoteData data;
    QuoteModule::QuoteItem slab(QuoteModule::QuoteItem::InventorySlab);
    slab.id.item = 7;
    data.append(slab);
    // Building the window may already have called the factory, so the count is taken here and a
    // rise can come only from setting the quote. How many calls that takes is left open.
    const int before = made;
    quote->tableFrame()->setQuote(data);
    EXPECT_GT(made, before);
    // The slab has an id, but the factory returned no source to look it up in, so row 0 has no
    // library item.
    EXPECT_FALSE(quote->tableFrame()->libraryItem(0));
}

TEST(QuoteModuleEntry, TheExplorerReadsAQuotesFieldsAndRefusesADamagedOne)
{
    ExplorerRoot explorer;
    // The readers are registered for the whole process, so those left by another test are removed
    // first and this test's own are removed at its end.
    Workshop::clearFileReaders();
    QuoteModule::registerQuoteFileReader();
    QuoteModule::QuoteData data;
    Tqn::Property field;
    field.fieldId = 501;
    field.type = Tqn::PropertyType::Text;
    field.value = Tqn::makeTextValue(QStringLiteral("island"));
    writeBytes(explorer.file(QStringLiteral("kitchen/a.dvq")), QuoteModule::writeQuoteFile(data, {}, { field }));
    writeBytes(explorer.file(QStringLiteral("kitchen/b.dvq")), QByteArray("damaged"));
    // The upper-case extension checks that a reader is found whatever the case, as the files on
    // disk end in ".dvq".
    const Workshop::FileReader reader = Workshop::fileReaderFor(QStringLiteral("a.DVQ"));
    ASSERT_TRUE(reader);
    const auto good = reader(explorer.file(QStringLiteral("kitchen/a.dvq")));
    ASSERT_TRUE(good.ok());
    EXPECT_FALSE(good.value().properties.isEmpty());
    EXPECT_TRUE(good.value().slabIds.empty());
    // Damaged bytes must come back as a failed result from the same reader that accepted the good
    // file.
    EXPECT_FALSE(reader(explorer.file(QStringLiteral("kitchen/b.dvq"))).ok());
    Workshop::clearFileReaders();
}

} // namespace quote_module_entry_test
} // namespace
