// The export dialog: the catalog choices it offers and remembers, the target name it gives,
// and the checks of Export, which never change an existing target.

#include "LibraryTestSupport.h"

#include "workshop/library/ExportLibraryDialog.h"
#include "workshop/library/LibrarySettings.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace {
namespace export_library_dialog_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::qpath;

// Opens the group in which the dialog remembers its choices, so tests can plant a value before
// building a dialog and read what it stored afterwards.
Settings dialogSettings()
{
    return Settings(QStringLiteral("ExportLibraryDialog"));
}

class ExportDialog : public ::testing::Test {
protected:
    // Cleared before and after each test, since a choice stored by one test would otherwise be
    // offered as the remembered one in the next.
    void SetUp() override { Settings(QString()).remove(QString()); }
    void TearDown() override { Settings(QString()).remove(QString()); }

    // The first numbers, 2 and 3, are what catalogSelection() gives. The second numbers differ
    // from them, so mixing up the two fields would show. The second catalog has no name, for the
    // radio text without one.
    std::vector<CatalogRecord> kitchenAndBath { { 2, 1, QStringLiteral("Kitchen") }, { 3, 2, QString() } };
    TqnTest::TempDir dir;
};

// lastCatalog and expected share one code: -1 for all active catalogs, 0 for the whole library,
// otherwise the number of a catalog.
struct RememberedCase {
    const char* name;
    size_t catalogs;
    int lastCatalog;
    int expected;
};

class ExportDialogRemembered : public ExportDialog, public ::testing::WithParamInterface<RememberedCase> { };

TEST_P(ExportDialogRemembered, ChecksTheRememberedChoiceWhenOffered)
{
    // Stored before the dialog is built, because the choice is checked straight after
    // construction.
    dialogSettings().setValue(QStringLiteral("lastCatalog"), GetParam().lastCatalog);
    kitchenAndBath.resize(GetParam().catalogs);
    ExportLibraryDialog d(kitchenAndBath);
    EXPECT_EQ(d.allActiveRadio() != nullptr, GetParam().catalogs >= 2);
    EXPECT_EQ(d.catalogSelection(), GetParam().expected);
}

// A remembered choice that is not offered falls back to 0: -1 with a single catalog, where the
// all-active radio does not exist, and 7, which matches neither catalog.
INSTANTIATE_TEST_SUITE_P(Cases, ExportDialogRemembered,
    ::testing::Values(RememberedCase { "OneCatalogOffersNoAllActive", 1, -1, 0 },
        RememberedCase { "AllActiveWithTwo", 2, -1, -1 }, RememberedCase { "OneCatalogById", 2, 3, 3 },
        RememberedCase { "UnknownCatalogGivesWhole", 2, 7, 0 }, RememberedCase { "Whole", 2, 0, 0 }),
    [](const ::testing::TestParamInfo<RememberedCase>& p) { return std::string(p.param.name); });

TEST_F(ExportDialog, CatalogRadiosNamedAndUnnamed)
{
    ExportLibraryDialog d(kitchenAndBath);
    ASSERT_EQ(d.catalogRadios().size(), 2U);
    EXPECT_EQ(d.catalogRadios()[0]->text(), QStringLiteral("Catalog: Kitchen"));
    EXPECT_EQ(d.catalogRadios()[1]->text(), QStringLiteral("Catalog"));
}

struct NameCase {
    const char* name;
    const char* typed;
    const char* expected;
};

class ExportDialogName : public ExportDialog, public ::testing::WithParamInterface<NameCase> { };

TEST_P(ExportDialogName, SuffixEnsured)
{
    ExportLibraryDialog d({});
    d.fileEdit()->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(d.fileName(), QString::fromUtf8(GetParam().expected));
}

// An empty name stays empty rather than becoming a bare suffix, so Export can still refuse it. A
// trailing dot is dropped before the suffix is added, and an existing suffix is recognised in any
// case, so LIB.TQNCTLIB gets no second one.
INSTANTIATE_TEST_SUITE_P(Cases, ExportDialogName,
    ::testing::Values(NameCase { "Empty", "", "" }, NameCase { "Appended", "/x/lib", "/x/lib.tqnctlib" },
        NameCase { "TrailingDotDropped", "/x/lib.", "/x/lib.tqnctlib" },
        NameCase { "CapitalsKept", "/x/LIB.TQNCTLIB", "/x/LIB.TQNCTLIB" }),
    [](const ::testing::TestParamInfo<NameCase>& p) { return std::string(p.param.name); });

TEST_F(ExportDialog, EmptyNameRefusedAndCancelStoresNothing)
{
    ExportLibraryDialog d(kitchenAndBath);
    {
        BoxAnswers boxes;
        d.on_okButton_clicked();
        EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Select a file.") });
    }
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.fileEdit()->setText(qpath(dir.file("a")));
    // A usable name is typed first, so it is the cancelling that keeps it out of the settings.
    d.reject();
    EXPECT_FALSE(dialogSettings().contains(QStringLiteral("lastExportFile")));
}

// An existing target is asked about and left as it is: the export replaces it once whole.
TEST_F(ExportDialog, ExistingTypedTargetAskedAboutNeverRemoved)
{
    const std::filesystem::path target = dir.file("old.tqnctlib");
    TqnTest::writeFileBytes(target, "keep", 4);
    ExportLibraryDialog d(kitchenAndBath);
    // Typed without the suffix. The question must still name old.tqnctlib, so existence is checked
    // on the completed name.
    d.fileEdit()->setText(qpath(dir.file("old")));
    {
        BoxAnswers refuse({ QMessageBox::No });
        d.on_okButton_clicked();
        ASSERT_EQ(refuse.titles, QStringList { QStringLiteral("Confirm overwrite") });
        EXPECT_EQ(refuse.texts.front(), QStringLiteral("'old.tqnctlib' already exists.\nDo you want to replace it?"));
    }
    EXPECT_NE(d.result(), QDialog::Accepted);
    {
        // The refusal left the dialog unanswered, so the same one can be tried again with other
        // choices.
        BoxAnswers agree({ QMessageBox::Yes });
        d.allActiveRadio()->setChecked(true);
        d.includeImagesCheckBox()->setChecked(true);
        d.on_okButton_clicked();
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.replaceExisting());
    // Even after a Yes the old content remains; the consent is only passed on through
    // replaceExisting().
    EXPECT_EQ(LibraryTest::readText(target), "keep");
    EXPECT_EQ(dialogSettings().value(QStringLiteral("lastExportFile")).toString(), qpath(target));
    EXPECT_EQ(dialogSettings().value(QStringLiteral("lastCatalog")).toInt(), -1);
    EXPECT_TRUE(dialogSettings().value(QStringLiteral("lastIncludeImages")).toBool());
}

TEST_F(ExportDialog, MissingFolderCreatedAndBrowsedNameNotAskedAgain)
{
    ExportLibraryDialog d({});
    // Two folder levels are missing, and pressing OK creates both.
    d.fileEdit()->setText(qpath(dir.file("new/deeper/lib")));
    d.on_okButton_clicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.replaceExisting());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("new/deeper")));

    const std::filesystem::path target = dir.file("chosen.tqnctlib");
    TqnTest::writeFileBytes(target, "x", 1);
    ExportLibraryDialog browsed({});
    // Stands in for the file dialog and returns the existing target at once.
    browsed.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return qpath(target); });
    browsed.on_browseFileButton_clicked();
    // Records any question. None may come, since the file was picked by browsing, yet
    // replaceExisting() must still be true.
    BoxAnswers boxes;
    browsed.on_okButton_clicked();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(browsed.result(), QDialog::Accepted);
    EXPECT_TRUE(browsed.replaceExisting());
    // The browsed folder is kept in the group "ExportLibrary", apart from the dialog's own
    // "ExportLibraryDialog".
    EXPECT_EQ(
        Settings(QStringLiteral("ExportLibrary")).value(QStringLiteral("lastBrowseDir")).toString(), qpath(dir.path()));
}

} // namespace export_library_dialog_test
} // namespace
