#pragma once
// The Library frame editing a library folder of the test's own: the password granted, every
// message kept as "title: text" and answered OK; a test replaces further questions in
// adjustHooks before the frame is made.

#include "LibraryTestSupport.h"

#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibrarySettings.h"

#include <filesystem>
#include <memory>

namespace LibraryTest {

class EditingFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(local));
        LibraryModule::LibraryFrame::Hooks hooks = LibraryModule::LibraryFrame::Hooks::standard();
        hooks.askAdminPassword = [](QWidget*) { return true; };
        hooks.message = [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            messages << title + QStringLiteral(": ") + text;
            return QMessageBox::Ok;
        };
        adjustHooks(hooks);
        frame = std::make_unique<LibraryModule::LibraryFrame>(std::move(hooks), nullptr);
        frame->activate();
        frame->on_actionEdit_triggered();
        ASSERT_TRUE(frame->isEditing()) << messages.join(u'\n').toStdString();
        db = frame->editedDatabase();
    }
    void TearDown() override
    {
        frame.reset();
        LibraryModule::Module::destroy();
        LibraryModule::Settings(QString()).remove(QString());
    }
    virtual void adjustHooks(LibraryModule::LibraryFrame::Hooks& hooks) { Q_UNUSED(hooks); }
    // The editable copy as the sqlite3 tool reads it.
    std::string copyQuery(const std::string& sql) const { return sqlite3(local / "current.db", sql); }

    TqnTest::TempDir dir;
    std::filesystem::path local = dir.file("Library");
    std::unique_ptr<LibraryModule::LibraryFrame> frame;
    LibraryModule::LibraryDatabase* db = nullptr;
    QStringList messages;
};

} // namespace LibraryTest
