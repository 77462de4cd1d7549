// The export dialogs' checks on OK and what they keep: the picture dialog's folder, sizes and
// format, and the ".vantry" dialog's path with its suffix and its overwrite question.

#include "workshop/slabs/SlabOutputDialogs.h"

#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
namespace slab_output_dialogs_test {

using namespace SlabInventoryModule;

// Clicks the button; the texts of the message boxes it shows, each answered with the button
// of that text (else closed).
QStringList clickAnswering(QPushButton* button, const QString& answer = QStringLiteral("OK"))
{
    QStringList shown;
    // A message box runs its own event loop inside button->click(), so the test cannot answer it
    // from the outside. The timer keeps firing in that loop and finds the box from there.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown << box->text();
        // The ampersand marking a shortcut is removed before comparing, so "&No" matches "No". At
        // most one box is answered on each tick; a following box is met by a later tick.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == answer) {
                b->click();
                return;
            }
        // A box without the wanted button is closed all the same, otherwise click() would never
        // return.
        box->reject();
    });
    // The dialog is shown rather than executed, so it has no loop of its own and click() comes
    // back here as soon as the check on OK is done.
    button->window()->show();
    watch.start();
    button->click();
    watch.stop();
    return shown;
}

class OutputDialogs : public ::testing::Test {
protected:
    // Both dialogs remember choices in the settings; clearing them makes a test start from the
    // defaults and leave nothing for the next.
    void SetUp() override { SlabInventorySettings().remove(QString()); }
    void TearDown() override { SlabInventorySettings().remove(QString()); }
    QString path(const char* name) const { return QString::fromStdString((dir.path() / name).string()); }
    TqnTest::TempDir dir;
};

// One set of entries and the message expected for it. The width is text, as typed, so that an
// empty entry can be tried as well.
struct ImagesCase {
    const char* name;
    bool fixedSize;
    const char* width;
    const char* folder; // relative to the test folder; "FILE" names an existing file
    QString message; // empty: accepted
};

class ImagesDialogOk : public OutputDialogs, public ::testing::WithParamInterface<ImagesCase> { };

TEST_P(ImagesDialogOk, ChecksTheFolderAndTheFixedSize)
{
    const ImagesCase& c = GetParam();
    // The file is made for each row, though only the row whose folder is "FILE" points at it.
    QFile file(path("FILE"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ExportSlabImagesDialog dialog(0, 3);
    dialog.folderEdit()->setText(path(c.folder));
    // The size mode is set after the width, because typing a width switches the dialog to the
    // fixed size. In the other order the fixed scale rows would be checked as fixed size rows.
    dialog.widthEdit()->setText(QString::fromLatin1(c.width));
    (c.fixedSize ? dialog.fixedSizeRadioButton() : dialog.fixedScaleRadioButton())->setChecked(true);
    const QStringList shown = clickAnswering(dialog.okButton());
    if (c.message.isEmpty()) {
        // On failure the unexpected messages are printed, joined by a bar.
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    else {
        EXPECT_EQ(shown, QStringList { c.message });
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// The widths lie just outside the limits: 31 is one below the least of 32, and 20001 is one above
// the most of 20000. An empty width gets the same message as one too small, but passes at a fixed
// scale, where the width is not used. A folder that does not exist yet is accepted, whereas a path
// naming a file is not.
INSTANTIATE_TEST_SUITE_P(Cases, ImagesDialogOk,
    ::testing::Values(ImagesCase { "NewFolderIsAccepted", true, "1920", "new", QString() },
        ImagesCase { "WidthOf31", true, "31", "new", QStringLiteral("Fixed width must be at least 32 pixels.") },
        ImagesCase { "EmptyWidth", true, "", "new", QStringLiteral("Fixed width must be at least 32 pixels.") },
        ImagesCase { "WidthNotCheckedAtAFixedScale", false, "", "new", QString() },
        ImagesCase { "BeyondTheLargestSide", true, "20001", "new",
            QStringLiteral("The image size can be at most 20000 pixels.") },
        ImagesCase { "AFolderNamingAFile", false, "1920", "FILE", QStringLiteral("Select a folder.") }),
    [](const ::testing::TestParamInfo<ImagesCase>& row) { return std::string(row.param.name); });

TEST_F(OutputDialogs, ThePictureDialogKeepsItsChoicesAndTheSizeModeFollowsTheEntries)
{
    SlabInventorySettings s;
    // The group stays open on this object, so the format written further down lands in the same
    // place as the first values.
    s.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kExportSlabImagesDialog));
    s.setValue(QString::fromLatin1(Workshop::Keys::Slabs::kFormat), QStringLiteral(".png"));
    s.setValue(QString::fromLatin1(Workshop::Keys::Slabs::kUseFixedScale), true);
    {
        ExportSlabImagesDialog dialog(2, 3);
        EXPECT_EQ(dialog.fileSuffix(), QStringLiteral(".png"));
        EXPECT_TRUE(dialog.fixedScaleRadioButton()->isChecked()) << "loading the settings switches nothing";
        dialog.widthEdit()->setText(QStringLiteral("800"));
        EXPECT_TRUE(dialog.fixedSizeRadioButton()->isChecked()) << "typing a width chooses the fixed size";
        dialog.folderEdit()->setText(path("out"));
        // Pressing OK stores the choices. The dialog is then destroyed at the end of the scope, so
        // the second one can know them only from the settings.
        EXPECT_TRUE(clickAnswering(dialog.okButton()).isEmpty());
        EXPECT_EQ(dialog.imageSize().width, 800);
    }
    // Overwrites the format the first dialog left, while its size mode and width stay as stored.
    s.setValue(QString::fromLatin1(Workshop::Keys::Slabs::kFormat), QStringLiteral(".tif"));
    ExportSlabImagesDialog again(2, 3);
    EXPECT_EQ(again.fileSuffix(), QStringLiteral(".jpg")) << "an unknown stored format gives JPG";
    // The settings began with the fixed scale, so this proves that the switch caused by typing the
    // width was saved.
    EXPECT_TRUE(again.fixedSizeRadioButton()->isChecked());
    EXPECT_EQ(again.widthEdit()->text(), QStringLiteral("800"));
}

// The text typed and the full path the dialog must make of it.
struct SuffixCase {
    const char* name;
    const char* typed;
    const char* path;
};

class VantryPaths : public ::testing::TestWithParam<SuffixCase> { };

// The suffix is compared without regard to case and added only where it is missing. A single
// trailing dot is dropped first, so "/out/lib." does not become "/out/lib..vantry". An empty entry
// stays empty instead of turning into a bare suffix.
TEST_P(VantryPaths, GetTheirSuffix)
{
    ExportVantryLibraryDialog dialog(1, 1);
    dialog.fileLineEdit()->setText(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(dialog.filePath(), QString::fromLatin1(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Cases, VantryPaths,
    ::testing::Values(SuffixCase { "WithoutSuffix", "/out/lib", "/out/lib.vantry" },
        SuffixCase { "UpperCaseSuffixKept", "/out/lib.VANTRY", "/out/lib.VANTRY" },
        SuffixCase { "TrailingDotDropped", "/out/lib.", "/out/lib.vantry" }, SuffixCase { "Empty", "", "" }),
    [](const ::testing::TestParamInfo<SuffixCase>& row) { return std::string(row.param.name); });

TEST_F(OutputDialogs, AnExistingFileTypedByHandIsAskedAboutOneChosenIsNot)
{
    QFile old(path("stock.vantry"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The content lets the end of the test tell whether the file was left alone.
    old.write("old");
    old.close();
    {
        ExportVantryLibraryDialog typed(1, 1);
        // The name is typed without suffix, yet the question names "stock.vantry": the suffix is
        // added before the check for an existing file. Answering "No" leaves the dialog
        // unaccepted.
        typed.fileLineEdit()->setText(path("stock"));
        EXPECT_EQ(clickAnswering(typed.exportButton(), QStringLiteral("No")),
            QStringList { QStringLiteral("'stock.vantry' already exists.\nDo you want to overwrite it?") });
        EXPECT_NE(typed.result(), QDialog::Accepted);
    }
    ExportVantryLibraryDialog chosen(0, 1);
    EXPECT_FALSE(chosen.currentViewRadioButton()->isEnabled()) << "a view of no slabs";
    // Takes the place of the file dialog behind the browse button. A path that comes from there is
    // not asked about again on export.
    chosen.chooseFile = [&](QWidget*, const QString&) { return path("stock.vantry"); };
    chosen.findChild<QPushButton*>(QStringLiteral("browseFileButton"))->click();
    EXPECT_TRUE(clickAnswering(chosen.exportButton()).isEmpty());
    EXPECT_EQ(chosen.result(), QDialog::Accepted);
    QFile kept(path("stock.vantry"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old")) << "the export replaces it, the dialog does not remove it";
    // A name without a folder is refused, even though the suffix could be added to it.
    ExportVantryLibraryDialog relative(1, 1);
    relative.fileLineEdit()->setText(QStringLiteral("lib"));
    EXPECT_EQ(clickAnswering(relative.exportButton()), QStringList { QStringLiteral("Select a file.") });
}

} // namespace slab_output_dialogs_test
} // namespace
