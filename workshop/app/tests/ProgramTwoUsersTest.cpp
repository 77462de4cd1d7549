// Two workstations on one project folder, each with settings of its own, open the same file in
// Draw, Nest or Quote. The first changes it and saves; the second changes it too and saves:
// it is told that another program changed the file since it was opened, No keeps the first
// one's bytes (and the second saves under another name), Yes replaces them. Saving again
// after that asks the first workstation the same, now that the file is no longer its own.

#include "sketch/CustomItem.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace program_two_users_test {

using DrawFrameTest::readBytes;
using DrawFrameTest::writeBytes;

enum class Module { Draw, Nest, Quote };

// One workstation: its settings folder and its module's frame.
struct Workstation {
    std::filesystem::path home;
    std::unique_ptr<Workshop::FileModuleFrame> frame;
};

// What the file holds as its module reads it: the drawings' names, or the custom or quote
// items' names.
std::vector<std::string> namesIn(Module module, const QByteArray& bytes)
{
    std::vector<std::string> names;
    if (module == Module::Draw) {
        DrawingModule::DrawingData document;
        if (DrawingModule::readDrawingDocument(bytes, &document, nullptr))
            for (const auto& drawing : document.drawings)
                names.push_back(drawing->name);
    }
    else if (module == Module::Nest) {
        Tqn::Nesting nesting;
        std::vector<Tqn::CustomItem> items;
        NestingModule::NestingFileParts parts;
        parts.nesting = &nesting;
        parts.customItems = &items;
        if (NestingModule::readNestingFile(bytes, Tqn::SlabImageProvider(), parts))
            for (const Tqn::CustomItem& item : items)
                names.push_back(item.name);
    }
    else {
        QuoteModule::QuoteData quote;
        if (QuoteModule::readQuoteFile(bytes, &quote, nullptr, nullptr))
            for (const QuoteModule::QuoteItemHolder& item : quote.items)
                names.push_back(item->name);
    }
    return names;
}

QByteArray firstFile(Module module)
{
    if (module == Module::Draw) {
        DrawingModule::DrawingData document;
        document.addEmptyDrawing("Kitchen");
        return DrawingModule::writeDrawingDocument(document, {});
    }
    if (module == Module::Nest) {
        Tqn::CustomItem delivery;
        delivery.name = "Delivery";
        delivery.quantity = 1;
        return std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, { delivery })).valueOr({});
    }
    QuoteModule::QuoteData quote;
    QuoteModule::QuoteItem delivery(QuoteModule::QuoteItem::User);
    delivery.name = "Delivery";
    quote.append(delivery);
    return QuoteModule::writeQuoteFile(quote, {}, {});
}

struct UserRow {
    const char* name;
    Module module;
    bool replace; // the second workstation's answer to the question
};

void PrintTo(const UserRow& row, std::ostream* os)
{
    *os << row.name;
}

class TwoWorkstations : public testing::TestWithParam<UserRow> {
protected:
    void SetUp() override
    {
        for (Workstation* station : { &first, &second }) {
            station->home = homes.path() / (station == &first ? "first" : "second");
            std::filesystem::create_directories(station->home);
            const TqnTest::ScopedSettingsFolder settings(station->home);
            station->frame = makeFrame();
        }
        writeBytes(explorer.file(QStringLiteral("kitchen/") + fileName()), firstFile(GetParam().module));
        explorer.roots->databases().front()->updatePaths({ QString() });
    }
    void TearDown() override
    {
        for (Workstation* station : { &first, &second }) {
            const TqnTest::ScopedSettingsFolder settings(station->home);
            station->frame.reset();
        }
    }

    std::unique_ptr<Workshop::FileModuleFrame> makeFrame() const
    {
        switch (GetParam().module) {
        case Module::Draw:
            return std::make_unique<DrawingModule::DrawingFrame>(
                nullptr, DrawingModule::DrawingFrame::EditMeasurement());
        case Module::Nest:
            return std::make_unique<NestingModule::NestingFrame>(
                nullptr, [] { return static_cast<SlabInventoryModule::SlabDatabase*>(nullptr); });
        default: {
            auto quote = std::make_unique<QuoteModule::QuoteFrame>();
            quote->setCustomItems({});
            quote->setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
            // Nothing of the quote is in a library: the price check's list is answered.
            quote->setMessageExec([](QMessageBox&) { return int(QMessageBox::Ok); });
            return quote;
        }
        }
    }

    QString fileName() const
    {
        switch (GetParam().module) {
        case Module::Draw:
            return QStringLiteral("top.tqnsketch");
        case Module::Nest:
            return QStringLiteral("top.dvnx");
        default:
            return QStringLiteral("top.dvq");
        }
    }
    QString path() const { return QStringLiteral("Jobs/kitchen/") + fileName(); }
    QByteArray onDisk(const QString& name) const { return readBytes(explorer.file(QStringLiteral("kitchen/") + name)); }

    // The file opened as the explorer hands it to the module.
    void open(Workstation& station)
    {
        const TqnTest::ScopedSettingsFolder settings(station.home);
        ASSERT_TRUE(station.frame->openFile(path(), onDisk(fileName())));
    }

    // The change each workstation makes: another drawing, or an item of its own.
    void change(Workstation& station, const std::string& item)
    {
        const TqnTest::ScopedSettingsFolder settings(station.home);
        if (auto* draw = qobject_cast<DrawingModule::DrawingFrame*>(station.frame.get())) {
            draw->onAddDrawing();
            if (&station == &second)
                draw->onAddDrawing();
        }
        else if (auto* nest = qobject_cast<NestingModule::NestingFrame*>(station.frame.get())) {
            std::vector<Tqn::CustomItem> items = nest->controller()->customItems();
            Tqn::CustomItem added;
            added.name = item;
            added.quantity = 1;
            items.push_back(added);
            nest->controller()->pushSnapshot();
            nest->controller()->setCustomItems(items);
        }
        else {
            auto* quote = qobject_cast<QuoteModule::QuoteFrame*>(station.frame.get());
            QuoteModule::QuoteFrame::Dialogs dialogs = quote->dialogs();
            dialogs.newItem = [item](QWidget*, const std::vector<QuoteModule::QuoteItem>&, double, int32_t) {
                QuoteModule::QuoteItem added(QuoteModule::QuoteItem::User);
                added.name = item;
                added.pricing.unitPrice = item == "P1 item" ? 10.0 : 20.0;
                return std::optional<QuoteModule::QuoteItem>(added);
            };
            quote->setDialogs(dialogs);
            quote->on_actionAddItem_triggered();
        }
    }

    // Save as the module's action does, under the name the dialog offers, the questions it
    // asks answered in turn; a refused save is tried once more under the other name given.
    bool save(Workstation& station, std::deque<bool> answers, const QString& otherName = QString())
    {
        const TqnTest::ScopedSettingsFolder settings(station.home);
        asked.clear();
        // Draw and Nest save a document that has its file into it without the dialog: their
        // question comes as a box of its own, and only No brings the dialog for another name.
        if (auto* draw = qobject_cast<DrawingModule::DrawingFrame*>(station.frame.get()))
            return savedInPlace(answers, otherName, [draw] { return draw->onSaveFile(); });
        if (auto* nest = qobject_cast<NestingModule::NestingFrame*>(station.frame.get()))
            return savedInPlace(answers, otherName, [nest] { return nest->onSave(); });
        DrawFrameTest::whenModal<ExplorerModule::SaveFileDialog>(
            [this, answers, otherName](ExplorerModule::SaveFileDialog* dialog) mutable {
                ExplorerModule::DialogPrompts prompts;
                prompts.ask = [this, &answers](QWidget*, const QString& text) {
                    asked << text;
                    if (answers.empty()) {
                        ADD_FAILURE() << "unexpected question: " << text.toStdString();
                        return false;
                    }
                    const bool yes = answers.front();
                    answers.pop_front();
                    return yes;
                };
                prompts.warn = [this](QWidget*, const QString& text) { asked << text; };
                dialog->setPrompts(prompts);
                dialog->accept();
                if (dialog->result() != QDialog::Accepted && !otherName.isEmpty()) {
                    dialog->nameEdit()->setText(otherName);
                    dialog->accept();
                }
                if (dialog->result() != QDialog::Accepted)
                    dialog->reject();
            });
        return qobject_cast<QuoteModule::QuoteFrame*>(station.frame.get())->on_actionSave_triggered();
    }

    // The boxes answered in turn; a save dialog that comes takes the other name, or is refused.
    bool savedInPlace(std::deque<bool>& answers, const QString& otherName, const std::function<bool()>& save)
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
                asked << box->text();
                if (answers.empty())
                    ADD_FAILURE() << "unexpected question: " << box->text().toStdString();
                const bool yes = !answers.empty() && answers.front();
                if (!answers.empty())
                    answers.pop_front();
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            if (auto* dialog = qobject_cast<ExplorerModule::SaveFileDialog*>(modal);
                dialog != nullptr && dialog->isVisible()) {
                // Answered from a timer of its own, so that this one, which a timer does not run
                // twice at once, answers what the dialog may ask.
                poll.stop();
                QTimer::singleShot(0, dialog, [&, dialog] {
                    poll.start();
                    if (!otherName.isEmpty()) {
                        dialog->nameEdit()->setText(otherName);
                        dialog->accept();
                    }
                    if (dialog->result() != QDialog::Accepted)
                        dialog->reject();
                });
            }
        });
        poll.start();
        return save();
    }

    QString changedQuestion() const
    {
        return QStringLiteral("\"%1\" was changed by another program since you opened it.\nDo you want to replace it "
                              "with your changes?\n\nNo keeps the other copy; you can then save yours under another "
                              "name.")
            .arg(fileName());
    }
    QString existsQuestion() const
    {
        return QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(fileName());
    }

    DrawFrameTest::ExplorerRoot explorer;
    TqnTest::TempDir homes;
    Workstation first;
    Workstation second;
    QStringList asked;
};

TEST_P(TwoWorkstations, TheSecondSaveIsAskedAndNoKeepsTheFirst)
{
    const UserRow& row = GetParam();
    open(first);
    open(second);
    // Draw and Nest save a document into its file without a question while it is as opened.
    const bool inPlace = row.module != Module::Quote;
    change(first, "P1 item");
    ASSERT_TRUE(save(first, { true }));
    EXPECT_EQ(asked, inPlace ? QStringList() : QStringList { existsQuestion() })
        << "the file is still the one it opened";
    const QByteArray firstBytes = onDisk(fileName());
    const std::vector<std::string> firstNames = namesIn(row.module, firstBytes);
    ASSERT_EQ(firstNames.size(), 2u);

    change(second, "P2 item");
    const QString otherName = QStringLiteral("top-second");
    ASSERT_TRUE(save(second, { row.replace }, otherName));
    ASSERT_EQ(asked, QStringList { changedQuestion() });
    const std::vector<std::string> secondNames
        = namesIn(row.module, onDisk(row.replace ? fileName() : otherName + fileName().mid(3)));
    ASSERT_EQ(secondNames.size(), row.module == Module::Draw ? 3u : 2u);
    EXPECT_NE(secondNames, firstNames);
    if (row.replace) {
        EXPECT_NE(onDisk(fileName()), firstBytes);
        // The first workstation's next save is the one that would now lose work.
        change(first, "P3 item");
        ASSERT_FALSE(save(first, { false }));
        EXPECT_EQ(asked, QStringList { changedQuestion() });
        EXPECT_EQ(namesIn(row.module, onDisk(fileName())), secondNames);
    }
    else {
        EXPECT_EQ(onDisk(fileName()), firstBytes) << "No keeps the first workstation's file as it wrote it";
        // The first workstation's file is still its own: saving it again asks only the usual.
        change(first, "P3 item");
        ASSERT_TRUE(save(first, { true }));
        EXPECT_EQ(asked, inPlace ? QStringList() : QStringList { existsQuestion() });
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramTwoUsers, TwoWorkstations,
    testing::Values(UserRow { "DrawNoKeepsTheOtherCopy", Module::Draw, false },
        UserRow { "DrawYesReplacesIt", Module::Draw, true }, UserRow { "NestNoKeepsTheOtherCopy", Module::Nest, false },
        UserRow { "NestYesReplacesIt", Module::Nest, true },
        UserRow { "QuoteNoKeepsTheOtherCopy", Module::Quote, false },
        UserRow { "QuoteYesReplacesIt", Module::Quote, true }),
    [](const testing::TestParamInfo<UserRow>& row) { return std::string(row.param.name); });

} // namespace program_two_users_test
} // namespace
