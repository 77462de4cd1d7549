// Files the modules hold, as the program is put together: a file opened from the explorer into
// a module whose document has changed meets the module's question first (Yes saves it, No gives
// it up, Cancel keeps it with its mark and opens nothing), in Draw, Nest and Quote alike; the
// explorer's Rename and Delete of a file a module has open, or of the project folder it is in,
// say so before they touch it; a module's document follows a rename agreed to; closing the
// window asks each module that holds a change; and a save while the projects folder is away
// is refused and makes no folder.

#include "sketch/CustomItem.h"
#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingDesignsWidget.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace program_open_in_test {

using DrawFrameTest::processUntil;
using DrawFrameTest::qpath;
using DrawFrameTest::readBytes;
using DrawFrameTest::writeBytes;
using Workshop::ModuleRole;

// Answers the modal windows in the order given: a message box with its button, a save dialog
// with a name in the project, a text asked for (an empty one cancels). Whatever comes beyond
// the answers is noted and refused.
class Answers {
public:
    Answers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start();
    }
    void box(QMessageBox::StandardButton button) { m_steps.push_back({ Kind::Box, button, {} }); }
    void save(const QString& name) { m_steps.push_back({ Kind::Save, QMessageBox::NoButton, name }); }
    // The save dialog accepted with the project and name it offers.
    void saveAsOffered() { m_steps.push_back({ Kind::Save, QMessageBox::NoButton, {} }); }
    void text(const QString& text) { m_steps.push_back({ Kind::Text, QMessageBox::NoButton, text }); }
    bool done() const { return m_steps.empty(); }

    QStringList boxes; // "title: text"
    QStringList texts;
    QStringList offered; // each save dialog's project and name as it came up
    QStringList unexpected;

private:
    enum class Kind { Box, Save, Text };
    struct Step {
        Kind kind;
        QMessageBox::StandardButton button;
        QString text;
    };

    // The next answer when it is of that kind; none otherwise.
    std::optional<Step> next(Kind kind)
    {
        if (m_steps.empty() || m_steps.front().kind != kind)
            return std::nullopt;
        Step step = m_steps.front();
        m_steps.pop_front();
        return step;
    }

    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            texts << box->text();
            if (const std::optional<Step> step = next(Kind::Box)) {
                if (QAbstractButton* button = box->button(step->button)) {
                    button->click();
                    return;
                }
            }
            unexpected << box->text();
            box->close();
            return;
        }
        if (auto* save = qobject_cast<ExplorerModule::SaveFileDialog*>(modal)) {
            offered << save->browser()->currentProject() + save->nameEdit()->text();
            if (const std::optional<Step> step = next(Kind::Save)) {
                if (!step->text.isEmpty()) {
                    save->browser()->selectPath(QStringLiteral("Jobs/kitchen/"));
                    save->nameEdit()->setText(step->text);
                }
                // Accepted from a timer of its own, so that the poll, which a timer does not
                // run twice at once, answers the question the save may ask (replace the file).
                m_poll.stop();
                QTimer::singleShot(0, save, [this, save] {
                    m_poll.start();
                    save->accept();
                    if (save->result() != QDialog::Accepted) {
                        unexpected << QStringLiteral("save refused");
                        save->reject();
                    }
                });
                return;
            }
            unexpected << QStringLiteral("save dialog");
            save->reject();
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            if (const std::optional<Step> step = next(Kind::Text)) {
                if (step->text.isEmpty()) {
                    input->reject();
                    return;
                }
                input->setTextValue(step->text);
                input->accept();
                return;
            }
            unexpected << QStringLiteral("text asked");
            input->reject();
            return;
        }
        unexpected << modal->metaObject()->className();
        modal->close();
    }

    std::deque<Step> m_steps;
    QTimer m_poll;
};

// Draw and Nest save a document that has its file into that file, asking nothing while it is as
// opened; Quote names it in the save dialog.
bool savesInPlace(ModuleRole module)
{
    return module == ModuleRole::Draw || module == ModuleRole::Nest;
}

QByteArray drawingWith(const std::vector<std::string>& names)
{
    DrawingModule::DrawingData document;
    for (const std::string& name : names)
        document.addEmptyDrawing(name);
    return DrawingModule::writeDrawingDocument(document, {});
}

QByteArray nestingWith(const std::vector<std::string>& items)
{
    std::vector<Tqn::CustomItem> custom;
    for (const std::string& name : items) {
        Tqn::CustomItem item;
        item.name = name;
        item.quantity = 1;
        custom.push_back(item);
    }
    return std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, custom)).valueOr({});
}

QByteArray quoteWith(const std::vector<std::string>& items)
{
    QuoteModule::QuoteData data;
    for (const std::string& name : items) {
        QuoteModule::QuoteItem item(QuoteModule::QuoteItem::User);
        item.name = name;
        data.append(item);
    }
    return QuoteModule::writeQuoteFile(data, {}, {});
}

// What a file of the module holds, as its reader finds it: the names of the drawings, custom
// items or quote items.
std::vector<std::string> namesIn(ModuleRole module, const QByteArray& bytes)
{
    std::vector<std::string> names;
    if (module == ModuleRole::Draw) {
        DrawingModule::DrawingData document;
        if (DrawingModule::readDrawingDocument(bytes, &document, nullptr))
            for (const auto& drawing : document.drawings)
                names.push_back(drawing->name);
    }
    else if (module == ModuleRole::Nest) {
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

enum class Answer { Cancel, Yes, No };

struct OpenRow {
    const char* name;
    ModuleRole module;
    Answer answer;
};

void PrintTo(const OpenRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProgramWindow : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Jobs" / "kitchen");
        std::filesystem::create_directories(dir.path() / "Slabs");
        Workshop::HostSettings().clear();
        ExplorerModule::setSharedRootFolders({ qpath(dir.path() / "Jobs") });
        SlabInventoryModule::Module& slabs = SlabInventoryModule::Module::create(qpath(dir.path() / "Slabs"));
        slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
        ASSERT_TRUE(slabs.openDatabase(false));
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(dir.path() / "Library"));
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        hooks.createMeasureHost = {};
        hooks.destroyMeasureHost = {};
        hooks.checkForUpdates = {};
        hooks.runWelcome = {};
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->resize(1200, 800);
        window->show();
        explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window->frameOf(ModuleRole::Explorer));
        draw = qobject_cast<DrawingModule::DrawingFrame*>(window->frameOf(ModuleRole::Draw));
        nest = qobject_cast<NestingModule::NestingFrame*>(window->frameOf(ModuleRole::Nest));
        quote = qobject_cast<QuoteModule::QuoteFrame*>(window->frameOf(ModuleRole::Quote));
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(nest, nullptr);
        ASSERT_NE(quote, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        LibraryModule::Module::destroy();
        SlabInventoryModule::Module::destroy();
        ExplorerModule::setSharedRootFolders({});
        Workshop::HostSettings().clear();
    }

    bool showing(ModuleRole role) const { return window->currentIndex() == window->indexOf(role); }

    QString file(const QString& name) const { return qpath(dir.path() / "Jobs" / "kitchen") + u'/' + name; }

    // Double-click in the explorer, as a shop opens a file: the file chosen in the lists, then
    // the frame's own open.
    void openFromExplorer(const QString& path)
    {
        if (!showing(ModuleRole::Explorer))
            window->activateModule(window->indexOf(ModuleRole::Explorer));
        ASSERT_TRUE(showing(ModuleRole::Explorer));
        choose(path);
        explorer->openCurrent();
    }
    // The file chosen in the explorer's lists once its cache has seen it.
    void choose(const QString& path)
    {
        ExplorerModule::ExplorerDatabase* database = explorer->roots().databaseFor(path);
        ASSERT_NE(database, nullptr);
        database->rescan();
        ASSERT_TRUE(processUntil([&] { return explorer->selectPath(path); })) << path.toStdString();
    }

    // The module's title with its mark and what its document holds.
    QString title(ModuleRole module) const
    {
        switch (module) {
        case ModuleRole::Draw:
            return draw->windowTitleText();
        case ModuleRole::Nest:
            return nest->windowTitleText();
        default:
            return quote->titleText();
        }
    }
    std::vector<std::string> shown(ModuleRole module) const
    {
        std::vector<std::string> names;
        if (module == ModuleRole::Draw) {
            for (const auto& drawing : draw->document()->drawings)
                names.push_back(drawing->name);
        }
        else if (module == ModuleRole::Nest) {
            for (const Tqn::CustomItem& item : nest->controller()->customItems())
                names.push_back(item.name);
        }
        else {
            for (const QuoteModule::QuoteItemHolder& item : quote->currentQuote().items)
                names.push_back(item->name);
        }
        return names;
    }

    Workshop::FileModuleFrame* frameOf(ModuleRole module) const
    {
        return module == ModuleRole::Draw ? static_cast<Workshop::FileModuleFrame*>(draw)
            : module == ModuleRole::Nest  ? static_cast<Workshop::FileModuleFrame*>(nest)
                                          : static_cast<Workshop::FileModuleFrame*>(quote);
    }
    // Save in the module, as its action does.
    bool save(ModuleRole module)
    {
        switch (module) {
        case ModuleRole::Draw:
            return draw->onSaveFile();
        case ModuleRole::Nest:
            return nest->onSave();
        default:
            return quote->on_actionSave_triggered();
        }
    }
    // The project chosen in the explorer's lists and no file in it, as a click on the project
    // leaves them.
    void chooseProject(const QString& project)
    {
        choose(project);
        explorer->fileView()->clearSelection();
    }

    // The change a shop makes in each module: a drawing added, a custom item, a quote item.
    void change(ModuleRole module)
    {
        if (module == ModuleRole::Draw) {
            draw->onAddDrawing();
        }
        else if (module == ModuleRole::Nest) {
            std::vector<Tqn::CustomItem> items = nest->controller()->customItems();
            Tqn::CustomItem added;
            added.name = "Templating";
            added.quantity = 1;
            items.push_back(added);
            nest->controller()->pushSnapshot();
            nest->controller()->setCustomItems(items);
        }
        else {
            QuoteModule::QuoteFrame::Dialogs dialogs = quote->dialogs();
            dialogs.newItem = [](QWidget*, const std::vector<QuoteModule::QuoteItem>&, double, int32_t) {
                QuoteModule::QuoteItem item(QuoteModule::QuoteItem::User);
                item.name = "Templating";
                return std::optional<QuoteModule::QuoteItem>(item);
            };
            quote->setDialogs(dialogs);
            quote->on_actionAddItem_triggered();
        }
    }

    TqnTest::TempDir dir;
    std::unique_ptr<Workshop::TracelonHost> window;
    ExplorerModule::ExplorerFrame* explorer = nullptr;
    DrawingModule::DrawingFrame* draw = nullptr;
    NestingModule::NestingFrame* nest = nullptr;
    QuoteModule::QuoteFrame* quote = nullptr;
};

class ChangedDocument : public ProgramWindow, public testing::WithParamInterface<OpenRow> { };

TEST_P(ChangedDocument, IsNotReplacedUnasked)
{
    const OpenRow& row = GetParam();
    struct Kind {
        QString suffix;
        QString module; // its title, which its question bears
        std::vector<std::string> first;
        std::vector<std::string> other;
    };
    const Kind kind = [&]() -> Kind {
        switch (row.module) {
        case ModuleRole::Draw:
            return { QStringLiteral(".tqnsketch"), draw->windowTitle(), { "Kitchen" }, { "Bath" } };
        case ModuleRole::Nest:
            return { QStringLiteral(".dvnx"), nest->windowTitle(), { "Delivery" }, { "Fitting" } };
        default:
            return { QStringLiteral(".dvq"), quote->windowTitle(), { "Delivery" }, { "Fitting" } };
        }
    }();
    const auto bytesOf = [&](const std::vector<std::string>& names) {
        return row.module == ModuleRole::Draw ? drawingWith(names)
            : row.module == ModuleRole::Nest  ? nestingWith(names)
                                              : quoteWith(names);
    };
    writeBytes(file(QStringLiteral("top") + kind.suffix), bytesOf(kind.first));
    writeBytes(file(QStringLiteral("other") + kind.suffix), bytesOf(kind.other));
    const QString top = QStringLiteral("Jobs/kitchen/top") + kind.suffix;
    const QString other = QStringLiteral("Jobs/kitchen/other") + kind.suffix;

    Answers answers;
    openFromExplorer(top);
    ASSERT_TRUE(showing(row.module));
    ASSERT_EQ(shown(row.module), kind.first);
    change(row.module);
    const std::vector<std::string> changed = shown(row.module);
    ASSERT_EQ(changed.size(), kind.first.size() + 1);
    ASSERT_EQ(title(row.module), QStringLiteral("top*"));

    // Leaving asks, and No keeps the changed document where it is.
    const QString question
        = kind.module + QStringLiteral(": Would you like to save the changes you have made to \"top\"?");
    answers.box(QMessageBox::No);
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    ASSERT_EQ(answers.boxes, QStringList { question });
    ASSERT_EQ(title(row.module), QStringLiteral("top*"));

    answers.boxes.clear();
    if (row.answer == Answer::Cancel) {
        answers.box(QMessageBox::Cancel);
    }
    else if (row.answer == Answer::Yes) {
        answers.box(QMessageBox::Yes);
        if (!savesInPlace(row.module))
            answers.save(QStringLiteral("kept"));
    }
    else {
        answers.box(QMessageBox::No);
    }
    openFromExplorer(other);
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(answers.boxes, QStringList { question });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    const bool intoItsFile = row.answer == Answer::Yes && savesInPlace(row.module);
    EXPECT_EQ(
        namesIn(row.module, readBytes(file(QStringLiteral("top") + kind.suffix))), intoItsFile ? changed : kind.first)
        << (intoItsFile ? "Yes saves the change into its file" : "the file opened first is not written");

    if (row.answer == Answer::Cancel) {
        EXPECT_TRUE(showing(ModuleRole::Explorer));
        EXPECT_EQ(row.module == ModuleRole::Draw ? draw->path()
                : row.module == ModuleRole::Nest ? nest->path()
                                                 : quote->path(),
            top);
        EXPECT_EQ(shown(row.module), changed);
        EXPECT_EQ(title(row.module), QStringLiteral("top*"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "Jobs" / "kitchen" / ("kept" + kind.suffix.toStdString())));
        return;
    }
    EXPECT_TRUE(showing(row.module));
    EXPECT_EQ(shown(row.module), kind.other);
    EXPECT_EQ(title(row.module), QStringLiteral("other"));
    const QByteArray kept = readBytes(file(QStringLiteral("kept") + kind.suffix));
    if (row.answer == Answer::Yes && !savesInPlace(row.module))
        EXPECT_EQ(namesIn(row.module, kept), changed) << "the change is saved before the file replaces it";
    else
        EXPECT_TRUE(kept.isEmpty()) << "nothing is saved under another name";
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, ChangedDocument,
    testing::Values(OpenRow { "DrawCancelKeepsTheDrawing", ModuleRole::Draw, Answer::Cancel },
        OpenRow { "DrawYesSavesFirst", ModuleRole::Draw, Answer::Yes },
        OpenRow { "DrawNoGivesTheChangeUp", ModuleRole::Draw, Answer::No },
        OpenRow { "NestCancelKeepsTheNesting", ModuleRole::Nest, Answer::Cancel },
        OpenRow { "NestYesSavesFirst", ModuleRole::Nest, Answer::Yes },
        OpenRow { "NestNoGivesTheChangeUp", ModuleRole::Nest, Answer::No },
        OpenRow { "QuoteCancelKeepsTheQuote", ModuleRole::Quote, Answer::Cancel },
        OpenRow { "QuoteYesSavesFirst", ModuleRole::Quote, Answer::Yes },
        OpenRow { "QuoteNoGivesTheChangeUp", ModuleRole::Quote, Answer::No }),
    [](const testing::TestParamInfo<OpenRow>& row) { return std::string(row.param.name); });

enum class Command { Rename, Delete };

struct ExplorerRow {
    const char* name;
    std::optional<ModuleRole> openIn; // none: the file is open nowhere
    Command command;
};

void PrintTo(const ExplorerRow& row, std::ostream* os)
{
    *os << row.name;
}

class OpenFileInTheExplorer : public ProgramWindow, public testing::WithParamInterface<ExplorerRow> { };

// The question names the module; No leaves the file as it is, and a rename agreed to goes on
// with the name asked for.
TEST_P(OpenFileInTheExplorer, RenameAndDeleteSayWhereItIsOpen)
{
    const ExplorerRow& row = GetParam();
    const bool nesting = row.openIn == ModuleRole::Nest;
    const QString name = nesting ? QStringLiteral("top.dvnx") : QStringLiteral("top.tqnsketch");
    writeBytes(file(name), nesting ? nestingWith({ "Delivery" }) : drawingWith({ "Kitchen" }));
    const QString path = QStringLiteral("Jobs/kitchen/") + name;
    Answers answers;
    if (row.openIn) {
        openFromExplorer(path);
        ASSERT_TRUE(showing(*row.openIn));
        window->activateModule(window->indexOf(ModuleRole::Explorer));
    }
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    ASSERT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join(u'|').toStdString();
    choose(path);

    const QString native = Workshop::toNativePath(path);
    const QString module = !row.openIn ? QString() : nesting ? nest->windowTitle() : draw->windowTitle();
    const QString verb = row.command == Command::Rename ? QStringLiteral("Rename") : QStringLiteral("Delete");
    const QString question = row.openIn
        ? QStringLiteral("\"%1\" is open in %2.\n%3 it anyway?").arg(native, module, verb)
        : QStringLiteral("Delete \"%1\"?").arg(native);
    const auto run = [&] {
        if (row.command == Command::Rename)
            explorer->on_actionRename_triggered();
        else
            explorer->on_actionDelete_triggered();
    };
    if (row.command == Command::Rename && !row.openIn) {
        // Nothing to tell: the name is asked for at once.
        answers.text(QString());
        run();
        EXPECT_TRUE(answers.done());
        EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join(u'|').toStdString();
        EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
        return;
    }
    answers.box(QMessageBox::No);
    run();
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(answers.texts, QStringList { question });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(file(name))) << "No leaves the file where it is";
    if (row.command != Command::Rename)
        return;
    answers.texts.clear();
    answers.box(QMessageBox::Yes);
    answers.text(QStringLiteral("renamed"));
    run();
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(answers.texts, QStringList { question });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(name)));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("renamed") + name.mid(name.indexOf(u'.')))));
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, OpenFileInTheExplorer,
    testing::Values(ExplorerRow { "RenameOfADrawingOpenInDraw", ModuleRole::Draw, Command::Rename },
        ExplorerRow { "DeleteOfADrawingOpenInDraw", ModuleRole::Draw, Command::Delete },
        ExplorerRow { "RenameOfANestingOpenInNest", ModuleRole::Nest, Command::Rename },
        ExplorerRow { "DeleteOfANestingOpenInNest", ModuleRole::Nest, Command::Delete },
        ExplorerRow { "RenameOfAFileOpenNowhere", std::nullopt, Command::Rename },
        ExplorerRow { "DeleteOfAFileOpenNowhere", std::nullopt, Command::Delete }),
    [](const testing::TestParamInfo<ExplorerRow>& row) { return std::string(row.param.name); });

// The suffix of the module's files, and a file of that kind holding the names.
QString suffixOf(ModuleRole module)
{
    return module == ModuleRole::Draw ? QStringLiteral(".tqnsketch")
        : module == ModuleRole::Nest  ? QStringLiteral(".dvnx")
                                      : QStringLiteral(".dvq");
}
QByteArray fileWith(ModuleRole module, const std::vector<std::string>& names)
{
    return module == ModuleRole::Draw ? drawingWith(names)
        : module == ModuleRole::Nest  ? nestingWith(names)
                                      : quoteWith(names);
}

// What the explorer renames: the file the module has open, or the project folder it is in.
enum class Renamed { File, Project };

struct FollowRow {
    const char* name;
    ModuleRole module;
    Renamed renamed;
};

void PrintTo(const FollowRow& row, std::ostream* os)
{
    *os << row.name;
}

class ChangedDocumentRenamed : public ProgramWindow, public testing::WithParamInterface<FollowRow> { };

// Renamed under a changed document, the module holds the new name with its mark; its Save
// writes the change there, and the old name never comes back beside it.
TEST_P(ChangedDocumentRenamed, IsSavedUnderTheNewName)
{
    const FollowRow& row = GetParam();
    const bool project = row.renamed == Renamed::Project;
    const QString suffix = suffixOf(row.module);
    const std::vector<std::string> first { "Kitchen" };
    writeBytes(file(QStringLiteral("top") + suffix), fileWith(row.module, first));
    const QString top = QStringLiteral("Jobs/kitchen/top") + suffix;
    const QString moved
        = project ? QStringLiteral("Jobs/bath/top") + suffix : QStringLiteral("Jobs/kitchen/renamed") + suffix;
    const QString movedFile = qpath(dir.path()) + u'/' + moved;
    const QString movedName = Workshop::fileBaseName(moved);

    Answers answers;
    openFromExplorer(top);
    ASSERT_TRUE(showing(row.module));
    change(row.module);
    const std::vector<std::string> changed = shown(row.module);
    ASSERT_EQ(changed.size(), first.size() + 1);
    // Leaving asks, and No keeps the changed document in the module.
    answers.box(QMessageBox::No);
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    ASSERT_TRUE(answers.done());
    ASSERT_EQ(title(row.module), QStringLiteral("top*"));

    const QString module = frameOf(row.module)->windowTitle();
    answers.texts.clear();
    answers.box(QMessageBox::Yes);
    if (project) {
        chooseProject(QStringLiteral("Jobs/kitchen/"));
        ASSERT_TRUE(explorer->currentFile().isEmpty());
        answers.text(QStringLiteral("bath"));
    }
    else {
        choose(top);
        answers.text(QStringLiteral("renamed"));
    }
    explorer->on_actionRename_triggered();
    EXPECT_TRUE(answers.done());
    const QString opened = QStringLiteral("\"%1\" is open in %2.").arg(Workshop::toNativePath(top), module);
    EXPECT_EQ(answers.texts,
        QStringList { opened
            + (project ? QStringLiteral("\nRename \"Jobs/kitchen\" anyway?")
                       : QStringLiteral("\nRename it anyway?")) });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(movedFile));

    // The module holds the new name, and its change with its mark.
    EXPECT_EQ(frameOf(row.module)->documentPath(), moved);
    EXPECT_EQ(title(row.module), movedName + u'*');
    EXPECT_EQ(shown(row.module), changed);
    window->activateModule(window->indexOf(row.module));
    ASSERT_TRUE(showing(row.module));
    EXPECT_TRUE(window->windowTitle().startsWith(movedName + QStringLiteral("* - ")))
        << window->windowTitle().toStdString();

    // Save writes the file under its new name: Draw and Nest into it at once, Quote offering the
    // new name, which is there, so that replacing it is the one question.
    answers.texts.clear();
    if (!savesInPlace(row.module)) {
        answers.saveAsOffered();
        answers.box(QMessageBox::Yes);
    }
    EXPECT_TRUE(save(row.module));
    EXPECT_TRUE(answers.done());
    if (savesInPlace(row.module)) {
        EXPECT_TRUE(answers.offered.isEmpty()) << answers.offered.join(u'|').toStdString();
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u'|').toStdString();
    }
    else {
        EXPECT_EQ(answers.offered, QStringList { Workshop::parentFolderPath(moved) + movedName });
        EXPECT_EQ(answers.texts,
            QStringList {
                QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(movedName + suffix) });
    }
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    EXPECT_EQ(namesIn(row.module, readBytes(movedFile)), changed) << "the new file holds the change";
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("top") + suffix))) << "the old name is not written again";
    if (project) {
        EXPECT_FALSE(QFileInfo::exists(qpath(dir.path() / "Jobs" / "kitchen"))) << "nor the old project";
    }
    EXPECT_EQ(frameOf(row.module)->documentPath(), moved);
    EXPECT_EQ(title(row.module), movedName);
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, ChangedDocumentRenamed,
    testing::Values(FollowRow { "DrawingRenamed", ModuleRole::Draw, Renamed::File },
        FollowRow { "ProjectOfADrawingRenamed", ModuleRole::Draw, Renamed::Project },
        FollowRow { "NestingRenamed", ModuleRole::Nest, Renamed::File },
        FollowRow { "ProjectOfANestingRenamed", ModuleRole::Nest, Renamed::Project },
        FollowRow { "QuoteRenamed", ModuleRole::Quote, Renamed::File },
        FollowRow { "ProjectOfAQuoteRenamed", ModuleRole::Quote, Renamed::Project }),
    [](const testing::TestParamInfo<FollowRow>& row) { return std::string(row.param.name); });

struct ProjectDeleteRow {
    const char* name;
    std::vector<ModuleRole> openIn; // each has a file of its kind in the project open
};

void PrintTo(const ProjectDeleteRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProjectWithAnOpenFile : public ProgramWindow, public testing::WithParamInterface<ProjectDeleteRow> { };

// Deleting the project asks as deleting the file does, naming each file open and where; No
// keeps the project, its files and the modules' documents. (Yes would go to the real trash.)
TEST_P(ProjectWithAnOpenFile, DeleteSaysWhatIsOpenAndNoKeepsIt)
{
    const ProjectDeleteRow& row = GetParam();
    Answers answers;
    QStringList lines;
    for (const ModuleRole module : row.openIn) {
        const QString path = QStringLiteral("Jobs/kitchen/top") + suffixOf(module);
        writeBytes(file(QStringLiteral("top") + suffixOf(module)), fileWith(module, { "Kitchen" }));
        openFromExplorer(path);
        ASSERT_TRUE(showing(module));
        lines << QStringLiteral("\"%1\" is open in %2.")
                     .arg(Workshop::toNativePath(path), frameOf(module)->windowTitle());
    }
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    ASSERT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join(u'|').toStdString();
    chooseProject(QStringLiteral("Jobs/kitchen/"));
    ASSERT_TRUE(explorer->currentFile().isEmpty());

    answers.box(QMessageBox::No);
    explorer->on_actionDelete_triggered();
    EXPECT_TRUE(answers.done());
    lines << QStringLiteral("Delete \"Jobs/kitchen\" anyway?");
    EXPECT_EQ(answers.texts, QStringList { lines.join(u'\n') });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    for (const ModuleRole module : row.openIn) {
        EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("top") + suffixOf(module))));
        EXPECT_EQ(frameOf(module)->documentPath(), QStringLiteral("Jobs/kitchen/top") + suffixOf(module));
    }
    EXPECT_EQ(explorer->currentProject(), QStringLiteral("Jobs/kitchen/"));
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, ProjectWithAnOpenFile,
    testing::Values(ProjectDeleteRow { "DrawingOpen", { ModuleRole::Draw } },
        ProjectDeleteRow { "NestingOpen", { ModuleRole::Nest } },
        ProjectDeleteRow { "QuoteOpen", { ModuleRole::Quote } },
        ProjectDeleteRow { "DrawingAndNestingOpen", { ModuleRole::Draw, ModuleRole::Nest } }),
    [](const testing::TestParamInfo<ProjectDeleteRow>& row) { return std::string(row.param.name); });

// A nesting of one piece taken from the drawing at that path.
// The drawing the nesting's piece is taken from: a plane "Kitchen" and the piece "Top", cut on
// none of its planes.
QByteArray drawingOfTop()
{
    DrawingModule::DrawingData document;
    document.addEmptyDrawing("Kitchen");
    document.addProductionPiece(
        std::make_shared<Tqn::Sketch>(NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 600, 400) })), "Top", -1);
    return DrawingModule::writeDrawingDocument(document, {});
}

QByteArray nestingOfPieceFrom(const std::string& drawing)
{
    const Tqn::Sketch sketch = NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 600, 400) });
    NestingModule::NestingController c;
    c.createNesting(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { drawing }),
        { { NestTest::shapeOf(sketch, "Top"), NestTest::areaOf(sketch, Tqn::CuttingTool::mill(2)) } }, {});
    return std::move(NestingModule::writeNestingFile(c.currentNesting(), {}, {}, {})).valueOr({});
}

struct SourceRow {
    const char* name;
    Renamed renamed;
};

void PrintTo(const SourceRow& row, std::ostream* os)
{
    *os << row.name;
}

class NestingSources : public ProgramWindow, public testing::WithParamInterface<SourceRow> {
protected:
    // The input files of Nest's list of pieces, as its rows name them.
    QStringList sourceRows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = nest->designsWidget()->treeView()->model();
        for (int d = 0; d < model->rowCount(); ++d) {
            const QModelIndex design = model->index(d, 0);
            for (int f = 0; f < model->rowCount(design); ++f)
                rows << model->index(f, 0, design).data().toString();
        }
        return rows;
    }
};

// The drawing a nesting's pieces were taken from is renamed in the explorer (the file, or the
// project folder that holds it with the nesting) while the nesting is open and changed: Nest's
// list of pieces names it where it is now, an undo brings back no old name, and the next save
// stores the new one.
TEST_P(NestingSources, FollowARenameInTheExplorer)
{
    const bool project = GetParam().renamed == Renamed::Project;
    writeBytes(file(QStringLiteral("top.tqnsketch")), drawingOfTop());
    writeBytes(file(QStringLiteral("kitchen.dvnx")), nestingOfPieceFrom("Jobs/kitchen/top.tqnsketch"));
    const QString moved
        = project ? QStringLiteral("Jobs/bath/top.tqnsketch") : QStringLiteral("Jobs/kitchen/island.tqnsketch");
    const QString nesting
        = project ? QStringLiteral("Jobs/bath/kitchen.dvnx") : QStringLiteral("Jobs/kitchen/kitchen.dvnx");
    Answers answers;
    openFromExplorer(QStringLiteral("Jobs/kitchen/kitchen.dvnx"));
    ASSERT_TRUE(showing(ModuleRole::Nest));
    EXPECT_EQ(sourceRows(), QStringList { Workshop::toNativePath(QStringLiteral("Jobs/kitchen/top")) });
    change(ModuleRole::Nest);
    answers.box(QMessageBox::No);
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    if (project) {
        chooseProject(QStringLiteral("Jobs/kitchen/"));
        answers.box(QMessageBox::Yes);
        answers.text(QStringLiteral("bath"));
    }
    else {
        choose(QStringLiteral("Jobs/kitchen/top.tqnsketch"));
        answers.text(QStringLiteral("island"));
    }
    explorer->on_actionRename_triggered();
    EXPECT_TRUE(answers.done());
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(qpath(dir.path()) + u'/' + moved));

    const QStringList followed { Workshop::toNativePath(moved.left(moved.lastIndexOf(u'.'))) };
    EXPECT_EQ(sourceRows(), followed);
    EXPECT_EQ(nest->documentPath(), nesting);
    EXPECT_EQ(title(ModuleRole::Nest), QStringLiteral("kitchen*"));
    nest->controller()->undo();
    EXPECT_EQ(sourceRows(), followed) << "the rename is no edit to undo";
    EXPECT_EQ(title(ModuleRole::Nest), QStringLiteral("kitchen*")) << "the file still names the old place";

    // The nesting is its file, where it is now: saved there, asking nothing.
    window->activateModule(window->indexOf(ModuleRole::Nest));
    answers.texts.clear();
    EXPECT_TRUE(save(ModuleRole::Nest));
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u'|').toStdString();
    EXPECT_TRUE(answers.done());
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    Tqn::Nesting saved;
    NestingModule::NestingFileParts parts;
    parts.nesting = &saved;
    ASSERT_TRUE(
        NestingModule::readNestingFile(readBytes(qpath(dir.path()) + u'/' + nesting), Tqn::SlabImageProvider(), parts));
    ASSERT_EQ(saved.items.size(), 1u);
    EXPECT_EQ(saved.items[0]->file->path, moved.toStdString());
    ASSERT_EQ(saved.designs.size(), 1u);
    ASSERT_EQ(saved.designs[0]->files.size(), 1u);
    EXPECT_EQ(saved.designs[0]->files[0]->path, moved.toStdString());
    EXPECT_EQ(title(ModuleRole::Nest), QStringLiteral("kitchen"));
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, NestingSources,
    testing::Values(SourceRow { "DrawingRenamed", Renamed::File }, SourceRow { "ProjectRenamed", Renamed::Project }),
    [](const testing::TestParamInfo<SourceRow>& row) { return std::string(row.param.name); });

// A module's file "top" opened from the explorer and changed there, as the tests below meet it.
class ChangedInAModule : public ProgramWindow {
protected:
    struct Kind {
        QString suffix;
        QString module; // its title, which its question bears
        std::vector<std::string> first;
    };
    Kind kindOf(ModuleRole module) const
    {
        switch (module) {
        case ModuleRole::Draw:
            return { QStringLiteral(".tqnsketch"), draw->windowTitle(), { "Kitchen" } };
        case ModuleRole::Nest:
            return { QStringLiteral(".dvnx"), nest->windowTitle(), { "Delivery" } };
        default:
            return { QStringLiteral(".dvq"), quote->windowTitle(), { "Delivery" } };
        }
    }
    QString question(ModuleRole module) const
    {
        return kindOf(module).module + QStringLiteral(": Would you like to save the changes you have made to \"top\"?");
    }
    std::vector<std::string> onDisk(ModuleRole module, const QString& baseName) const
    {
        return namesIn(module, readBytes(file(baseName + kindOf(module).suffix)));
    }
    void openAndChange(ModuleRole module)
    {
        const Kind kind = kindOf(module);
        const std::vector<std::string>& names = kind.first;
        writeBytes(file(QStringLiteral("top") + kind.suffix),
            module == ModuleRole::Draw       ? drawingWith(names)
                : module == ModuleRole::Nest ? nestingWith(names)
                                             : quoteWith(names));
        openFromExplorer(QStringLiteral("Jobs/kitchen/top") + kind.suffix);
        ASSERT_TRUE(showing(module));
        ASSERT_EQ(shown(module), kind.first);
        change(module);
        ASSERT_EQ(title(module), QStringLiteral("top*"));
    }
    QStringList listedProjects() const
    {
        QStringList paths;
        for (int row = 0; row < explorer->projectModel()->rowCount(); ++row)
            paths << explorer->projectModel()->pathOf(row);
        return paths;
    }
};

class ClosingTheWindow : public ChangedInAModule, public testing::WithParamInterface<OpenRow> { };

// The change was kept with No on leaving the module, and the explorer is shown: closing the
// window asks the module about it, as opening a file in it would. Cancel keeps the window, the
// page shown and the change; No ends without saving; Yes saves first, then ends.
TEST_P(ClosingTheWindow, AsksTheModuleThatHoldsAChange)
{
    const OpenRow& row = GetParam();
    Answers answers;
    openAndChange(row.module);
    const std::vector<std::string> changed = shown(row.module);
    answers.box(QMessageBox::No);
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    ASSERT_TRUE(showing(ModuleRole::Explorer));
    ASSERT_EQ(title(row.module), QStringLiteral("top*"));

    answers.boxes.clear();
    if (row.answer == Answer::Cancel) {
        answers.box(QMessageBox::Cancel);
    }
    else if (row.answer == Answer::Yes) {
        answers.box(QMessageBox::Yes);
        if (!savesInPlace(row.module))
            answers.save(QStringLiteral("kept"));
    }
    else {
        answers.box(QMessageBox::No);
    }
    const bool closed = window->close();
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(answers.boxes, QStringList { question(row.module) });
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    // Draw and Nest save the change into the file it came from, Quote under the name given.
    const bool intoItsFile = row.answer == Answer::Yes && savesInPlace(row.module);
    EXPECT_EQ(onDisk(row.module, QStringLiteral("top")), intoItsFile ? changed : kindOf(row.module).first)
        << (intoItsFile ? "Yes saves the change into its file" : "the file opened is not written");
    const std::vector<std::string> kept
        = onDisk(row.module, intoItsFile ? QStringLiteral("top") : QStringLiteral("kept"));
    if (row.answer == Answer::Cancel) {
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(showing(ModuleRole::Explorer));
        EXPECT_EQ(title(row.module), QStringLiteral("top*"));
        EXPECT_EQ(shown(row.module), changed);
        EXPECT_TRUE(onDisk(row.module, QStringLiteral("kept")).empty());
        return;
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->isVisible());
    if (row.answer == Answer::Yes)
        EXPECT_EQ(kept, changed) << "the change is saved before the program ends";
    else
        EXPECT_TRUE(kept.empty()) << "No ends without saving";
    // The end asks the application to quit; a loop of the test's own takes the request.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, ClosingTheWindow,
    testing::Values(OpenRow { "QuoteCancelKeepsTheWindow", ModuleRole::Quote, Answer::Cancel },
        OpenRow { "QuoteNoEnds", ModuleRole::Quote, Answer::No },
        OpenRow { "QuoteYesSavesFirst", ModuleRole::Quote, Answer::Yes },
        OpenRow { "DrawCancelKeepsTheWindow", ModuleRole::Draw, Answer::Cancel },
        OpenRow { "DrawNoEnds", ModuleRole::Draw, Answer::No },
        OpenRow { "DrawYesSavesFirst", ModuleRole::Draw, Answer::Yes },
        OpenRow { "NestCancelKeepsTheWindow", ModuleRole::Nest, Answer::Cancel },
        OpenRow { "NestNoEnds", ModuleRole::Nest, Answer::No },
        OpenRow { "NestYesSavesFirst", ModuleRole::Nest, Answer::Yes }),
    [](const testing::TestParamInfo<OpenRow>& row) { return std::string(row.param.name); });

// A program just started, or whose modules hold nothing changed, ends at once: no module asks.
TEST_F(ProgramWindow, ClosingWithNothingChangedAsksNothing)
{
    Answers answers;
    writeBytes(file(QStringLiteral("top.dvq")), quoteWith({ "Delivery" }));
    openFromExplorer(QStringLiteral("Jobs/kitchen/top.dvq"));
    ASSERT_TRUE(showing(ModuleRole::Quote));
    window->activateModule(window->indexOf(ModuleRole::Explorer));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join(u'|').toStdString();
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

struct RootRow {
    const char* name;
    ModuleRole module;
};

void PrintTo(const RootRow& row, std::ostream* os)
{
    *os << row.name;
}

class SavingWhileTheRootIsGone : public ChangedInAModule, public testing::WithParamInterface<RootRow> { };

// The projects folder renamed away (a share unplugged) while a module holds a change: Save is
// refused in the shop's words, nothing is made where the folder was, the document stays
// changed and the explorer shows the loss. With the folder back, Save writes into it and the
// explorer lists every project again.
TEST_P(SavingWhileTheRootIsGone, IsRefusedAndMakesNoFolder)
{
    const RootRow& row = GetParam();
    writeBytes(qpath(dir.path() / "Jobs" / "bath") + QStringLiteral("/top.dvq"), quoteWith({ "Bath" }));
    Answers answers;
    openAndChange(row.module);
    const std::vector<std::string> changed = shown(row.module);
    const QString jobs = qpath(dir.path() / "Jobs");
    ASSERT_TRUE(QDir().rename(jobs, jobs + QStringLiteral("-away")));

    // Draw and Nest save into the file they opened, without the dialog; Quote offers its name.
    answers.texts.clear();
    if (!savesInPlace(row.module))
        answers.saveAsOffered();
    answers.box(QMessageBox::Ok);
    EXPECT_FALSE(save(row.module));
    EXPECT_TRUE(answers.done());
    ASSERT_EQ(answers.texts.size(), 1) << answers.texts.join(u'|').toStdString();
    EXPECT_TRUE(
        answers.texts[0].endsWith(QStringLiteral("\nThe projects folder \"%1\" cannot be reached. Your document "
                                                 "is kept; save it again when the folder is back.")
                                      .arg(QDir::toNativeSeparators(jobs))))
        << answers.texts[0].toStdString();
    if (savesInPlace(row.module))
        EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    else
        EXPECT_EQ(answers.unexpected, QStringList { QStringLiteral("save refused") }) << "the dialog stays for Cancel";
    EXPECT_FALSE(QFileInfo::exists(jobs)) << "neither the root nor the project is made";
    EXPECT_EQ(title(row.module), QStringLiteral("top*"));
    EXPECT_EQ(shown(row.module), changed);
    EXPECT_TRUE(explorer->showsLostRoot());

    ASSERT_TRUE(QDir().rename(jobs + QStringLiteral("-away"), jobs));
    answers.texts.clear();
    answers.unexpected.clear();
    if (!savesInPlace(row.module)) {
        answers.saveAsOffered();
        answers.box(QMessageBox::Yes); // replacing the file it was opened from
    }
    EXPECT_TRUE(save(row.module));
    EXPECT_TRUE(answers.done());
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    EXPECT_EQ(title(row.module), QStringLiteral("top"));
    EXPECT_EQ(onDisk(row.module, QStringLiteral("top")), changed);
    EXPECT_FALSE(explorer->showsLostRoot());
    EXPECT_EQ(listedProjects(), (QStringList { "Jobs/bath/", "Jobs/kitchen/" }));
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, SavingWhileTheRootIsGone,
    testing::Values(RootRow { "Quote", ModuleRole::Quote }, RootRow { "Draw", ModuleRole::Draw },
        RootRow { "Nest", ModuleRole::Nest }),
    [](const testing::TestParamInfo<RootRow>& row) { return std::string(row.param.name); });

class HandedFromOutsideTheProjects : public ChangedInAModule, public testing::WithParamInterface<RootRow> { };

// A file the desktop hands over from outside every projects folder (a customer's mail, a
// download) opens under its own name, and its Save asks for a project, where it goes; the file
// it came from keeps its bytes.
TEST_P(HandedFromOutsideTheProjects, IsSavedIntoTheProjectTheDialogAsksFor)
{
    const RootRow& row = GetParam();
    const Kind kind = kindOf(row.module);
    std::filesystem::create_directories(dir.path() / "Downloads");
    const QString outside = qpath(dir.path() / "Downloads") + QStringLiteral("/offer") + kind.suffix;
    const QByteArray bytes = row.module == ModuleRole::Draw ? drawingWith(kind.first)
        : row.module == ModuleRole::Nest                    ? nestingWith(kind.first)
                                                            : quoteWith(kind.first);
    writeBytes(outside, bytes);
    Answers answers;
    explorer->openHandedFile(outside);
    ASSERT_TRUE(showing(row.module));
    EXPECT_EQ(shown(row.module), kind.first);
    EXPECT_EQ(title(row.module), QStringLiteral("offer"));
    change(row.module);
    const std::vector<std::string> changed = shown(row.module);

    answers.save(QStringLiteral("offer"));
    EXPECT_TRUE(save(row.module));
    EXPECT_TRUE(answers.done());
    EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(u'|').toStdString();
    ASSERT_EQ(answers.offered.size(), 1);
    EXPECT_TRUE(answers.offered[0].endsWith(QStringLiteral("offer"))) << "the dialog offers the file's name";
    EXPECT_EQ(onDisk(row.module, QStringLiteral("offer")), changed);
    EXPECT_EQ(readBytes(outside), bytes);
    EXPECT_EQ(title(row.module), QStringLiteral("offer"));
}

INSTANTIATE_TEST_SUITE_P(ProgramOpenIn, HandedFromOutsideTheProjects,
    testing::Values(RootRow { "Quote", ModuleRole::Quote }, RootRow { "Draw", ModuleRole::Draw },
        RootRow { "Nest", ModuleRole::Nest }),
    [](const testing::TestParamInfo<RootRow>& row) { return std::string(row.param.name); });

} // namespace program_open_in_test
} // namespace
