// A library another shop exported (materials with their pictures, a sink cutout, a profile),
// imported into a library of its own and saved, as the program shows it afterwards: every item
// in its tab of the Library module, in the choosers Draw opens and in the names Quote offers;
// imported again, the items are updated, not doubled.

#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"
#include "workshop/library/tests/FrameTestSupport.h"
#include "workshop/quote/EditQuoteItemDialog.h"
#include "workshop/quote/model/QuoteData.h"

#include "widgets/services/WaitDialog.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {
namespace program_library_import_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

class ProgramLibraryImport : public LibraryTest::EditingFrame {
protected:
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        hooks.chooseFile = [this](QWidget*, const QString&, const QString&, const QString&) { return qpath(file); };
        hooks.runDialog = [this](QDialog& dialog) {
            if (auto* import = qobject_cast<ImportDialog*>(&dialog)) {
                for (int tab = 0; tab < import->tabWidget()->count(); ++tab)
                    summaries << import->summary(tab)->text();
            }
            dialog.accept();
            return true;
        };
        hooks.runLongWork
            = [](QWidget* parent, const QString& title, const QString& message, std::function<void()> work,
                  WaitCancel& cancel) { runWithWaitDialog(parent, title, message, std::move(work), &cancel); };
    }

    // The other shop's library: two materials with a picture each, a sink and a profile, all
    // in its first catalog, exported whole with the pictures.
    void exportOtherLibrary()
    {
        std::filesystem::create_directories(dir.file("other"));
        LibraryDatabase other(qpath(dir.file("other/library.db")), CatalogSelection::WholeLibrary);
        for (const char* name : { "Granite Black", "Marble White" }) {
            QImage picture(4, 3, QImage::Format_RGB32);
            picture.fill(name[0] == 'G' ? Qt::black : Qt::white);
            const std::filesystem::path png = dir.file(std::string(name) + ".png");
            ASSERT_TRUE(picture.save(qpath(png)));
            const int32_t image = other.addImageFile(qpath(png));
            ASSERT_GT(image, 0);
            Tqn::RecordValues values = named(QString::fromUtf8(name));
            values.insert(QStringLiteral("_51"), image);
            values.insert(QStringLiteral("_102"), 200.0);
            ASSERT_GT(other.materials().insertItem(values).item, 0);
        }
        Tqn::RecordValues sink = named(QStringLiteral("Sink 40 x 20"));
        for (const Tqn::PropertyInfo& field : other.cutouts().fields()) {
            // Mandatory: a library without it is refused at Save.
            if (field.name == "Verified")
                sink.insert(Tqn::PropertyTable::columnNameOfId(field.fieldId), 1);
        }
        sink.insert(QStringLiteral("_101"), 80.0);
        ASSERT_GT(other.cutouts().insertItem(sink).item, 0);
        ASSERT_GT(other.profiles().insertItem(named(QStringLiteral("Bullnose"))).item, 0);
        other.commitImages();
        sqlite3(dir.file("other/library.db"),
            "UPDATE materials SET cat_1 = 1; UPDATE cutouts SET cat_1 = 1; "
            "UPDATE profiles SET cat_1 = 1");
        ExportOptions options;
        options.catalogSelection = CatalogSelection::WholeLibrary;
        options.includeImages = true;
        ASSERT_EQ(exportLibraryTo(other, qpath(file), options, {}), ExportResult::Written);
    }

    void importAndSave()
    {
        if (!frame->isEditing())
            frame->on_actionEdit_triggered();
        ASSERT_TRUE(frame->isEditing()) << messages.join(u'\n').toStdString();
        frame->on_actionImport_triggered();
        ASSERT_TRUE(frame->on_actionSave_triggered()) << messages.join(u'\n').toStdString();
        ASSERT_FALSE(frame->isEditing());
    }

    // The names of a table as each place lists them: its tab in the Library module, the chooser
    // Draw opens for it, and the names Quote offers for an item of that source.
    struct Listed {
        QStringList tab;
        QStringList draw;
        QStringList quote;
    };
    Listed listed(ItemTable kind, LibraryTable& (*table)(LibraryDatabase&), int32_t source) const
    {
        Listed out;
        const LibraryTabWidget* page = frame->tabWidget(static_cast<int>(kind));
        for (int row = 0; page && page->model() && row < page->model()->rowCount(); ++row)
            out.tab << page->table().value(page->model()->recordId(row), FieldId::Name).toString();
        SelectLibraryItemDialog chooser(QStringLiteral("Select"), table, nullptr, kind != ItemTable::Materials);
        for (int row = 0; chooser.currentModel() && row < chooser.currentModel()->rowCount(); ++row)
            out.draw << chooser.table()->value(chooser.currentModel()->recordId(row), FieldId::Name).toString();
        for (const QuoteModule::EditQuoteItemDlg::LibraryName& name :
            QuoteModule::EditQuoteItemDlg::collectLibraryNames(Module::instance().database().get(), source))
            out.quote << name.name;
        for (QStringList* list : { &out.tab, &out.draw, &out.quote })
            list->sort();
        return out;
    }

    void expectEverywhere(
        ItemTable kind, LibraryTable& (*table)(LibraryDatabase&), int32_t source, const QStringList& names) const
    {
        const Listed found = listed(kind, table, source);
        EXPECT_EQ(found.tab, names) << "the Library module's tab";
        EXPECT_EQ(found.draw, names) << "Draw's chooser";
        EXPECT_EQ(found.quote, names) << "Quote's names";
    }

    std::filesystem::path file = dir.file("other shop.tqnctlib");
    QStringList summaries;
};

TEST_F(ProgramLibraryImport, EveryItemIsListedAfterSaveAndASecondImportUpdates)
{
    // A library as a fresh start has it: one catalog, the view restricted to the active ones.
    setSelectedCatalogId(CatalogSelection::ActiveCatalogs);
    exportOtherLibrary();
    const QStringList materials { QStringLiteral("Granite Black"), QStringLiteral("Marble White") };
    const QStringList cutouts { QStringLiteral("Sink 40 x 20") };
    const QStringList profiles { QStringLiteral("Bullnose") };

    importAndSave();
    EXPECT_EQ(summaries,
        (QStringList { QStringLiteral("2 items will be added."), QStringLiteral("1 item will be added."),
            QStringLiteral("1 item will be added.") }));
    expectEverywhere(ItemTable::Materials, materialsTable, QuoteModule::QuoteItem::Material, materials);
    expectEverywhere(ItemTable::Cutouts, cutoutsTable, QuoteModule::QuoteItem::Cutout, cutouts);
    expectEverywhere(ItemTable::Profiles, profilesTable, QuoteModule::QuoteItem::Profile, profiles);
    // The saved library as the sqlite3 tool reads it: the rows in the catalog, each material with
    // a picture of its own.
    const std::filesystem::path saved = local / "library.db";
    EXPECT_EQ(sqlite3(saved, "SELECT _1, cat_1 FROM materials ORDER BY _1"), "Granite Black|1\nMarble White|1");
    EXPECT_EQ(sqlite3(saved, "SELECT count(DISTINCT m._51) FROM materials m JOIN images i ON i.id = m._51"), "2");

    summaries.clear();
    importAndSave();
    EXPECT_EQ(summaries,
        (QStringList { QStringLiteral("2 items will be updated."), QStringLiteral("1 item will be updated."),
            QStringLiteral("1 item will be updated.") }));
    expectEverywhere(ItemTable::Materials, materialsTable, QuoteModule::QuoteItem::Material, materials);
    expectEverywhere(ItemTable::Cutouts, cutoutsTable, QuoteModule::QuoteItem::Cutout, cutouts);
    expectEverywhere(ItemTable::Profiles, profilesTable, QuoteModule::QuoteItem::Profile, profiles);
    EXPECT_EQ(sqlite3(saved, "SELECT count(*) FROM materials"), "2");
    EXPECT_EQ(sqlite3(saved, "SELECT count(*) FROM cutouts"), "1");
    EXPECT_EQ(sqlite3(saved, "SELECT count(*) FROM profiles"), "1");
}

} // namespace program_library_import_test
} // namespace
