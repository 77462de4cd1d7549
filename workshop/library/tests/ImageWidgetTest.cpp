// Library pictures: decoding with the size checked first, the picture widget with its
// buttons, loading and size text, and the resolution dialog's three linked values.

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/library/LibraryPicture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <string>

namespace {
namespace image_widget_test {

using LibraryModule::EditImageResolutionDialog;
using LibraryModule::ImageWidget;

// Writes small picture files into a temporary directory and puts the library's picture loader, the
// picture widget and the resolution dialog to work on them. The fixture's helpers return a path,
// which goes straight to the loader or reaches the widget through a replaced file chooser. A modal
// dialog blocks the call that opens it, so its answer is registered before the click or the OK.
// Values go into the dialog's edits as typed text, and the linked values are then read back from
// the edits and the dialog.
class Pictures : public testing::Test {
protected:
    // Held for the whole life of the fixture, so the widgets and the expected texts made inside a
    // test are formatted by the same rules.
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
    // A failed assertion here keeps the test body from running without a directory to write to.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The format is passed to the encoder separately, so the content does not depend on how the
    // name ends.
    QString picture(const char* name, const char* format, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        // A QImage made from a size has undefined pixels until it is filled.
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Stores the bytes as they are, for files that no encoder would write. The QFile closes when
    // the function returns, so the content is on disk before the caller uses the path.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// The CRC-32 that PNG puts behind each chunk, computed bit by bit without a table.
uint32_t crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast matters where char is signed: 0x89 would otherwise be extended to 0xFFFFFF89
        // and change the upper 24 bits too.
        crc ^= static_cast<uint8_t>(c);
        // The subtraction turns the low bit into a mask: 1 becomes 0xFFFFFFFF and applies the
        // polynomial, 0 becomes 0 and leaves a plain shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that is only a signature and a header naming its size.
QByteArray pngHeader(uint32_t width, uint32_t height)
{
    // Type and data are collected in one array because the checksum covers both, while the length
    // field counts the data alone: 8 bytes of size and 5 more make 13.
    QByteArray chunk("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    chunk.append(numbers, 8);
    // The explicit count is needed because the bytes contain zeros, at which a plain string would
    // end.
    chunk.append("\x08\x02\x00\x00\x00", 5);
    char length[4];
    qToBigEndian(uint32_t { 13 }, length);
    char crc[4];
    qToBigEndian(crc32(chunk), crc);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(length, 4) + chunk + QByteArray(crc, 4);
}

// The name becomes the ending of the test's name, the file name and the encoder's format go to
// picture().
struct FormatRow {
    const char* name;
    const char* file;
    const char* format;
};

class PictureFormats : public Pictures, public testing::WithParamInterface<FormatRow> { };

// A 640 x 320 picture in a 64 x 64 box keeps its 2:1 shape and becomes 64 x 32. In a 1000 x 1000
// box it stays 640 x 320, since a preview is never enlarged.
TEST_P(PictureFormats, DecodeWholeAndAsBoundedThumbnails)
{
    const QString path = picture(GetParam().file, GetParam().format, QSize(640, 320));
    const Tqn::Result<QImage> whole = LibraryModule::loadLibraryPicture(path);
    ASSERT_TRUE(whole.ok()) << whole.message().toStdString();
    EXPECT_EQ(whole->size(), QSize(640, 320));
    const QImage thumb = ExplorerModule::imagePreview(path, QSize(64, 64));
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.size(), QSize(64, 32));
    const QImage small = ExplorerModule::imagePreview(path, QSize(1000, 1000));
    EXPECT_EQ(small.size(), QSize(640, 320));
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureFormats,
    testing::Values(FormatRow { "png", "picture.png", "PNG" }, FormatRow { "jpeg", "picture.JPG", "JPEG" },
        FormatRow { "bmp", "picture.bmp", "BMP" }),
    [](const testing::TestParamInfo<FormatRow>& p) { return std::string(p.param.name); });

// The two PNG files are 33 bytes long but declare 10,000,000,000 and 67,117,056 pixels. They, the
// noise and the missing file must end in the same message, with the path also in the failure's
// place.
TEST_F(Pictures, ABadOrHugePictureIsRefusedNamingTheFile)
{
    const QString huge = file("huge.png", pngHeader(100000, 100000));
    const QString justOver = file("over.png", pngHeader(8193, 8192));
    for (const QString& path : { huge, justOver, file("noise.png", QByteArray("not a picture at all")),
             dir.filePath(QStringLiteral("missing.png")) }) {
        const Tqn::Result<QImage> result = LibraryModule::loadLibraryPicture(path);
        EXPECT_FALSE(result.ok()) << path.toStdString();
        EXPECT_EQ(result.message(), QStringLiteral("Cannot open image file '%1'.").arg(path));
        EXPECT_EQ(result.failure().where, path);
    }
}

// Finds the button by its object name at any depth. An unknown name gives null, and the callers
// use the result unchecked, so the names must match the widget's form.
QPushButton* button(QWidget& w, const char* name)
{
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The last two setup flags decide the asterisk in the title and whether the resolution button is
// there. The widget's scale is millimetres per pixel: 200 x 100 pixels at 0.5 read as 100 x 50 mm.
TEST_F(Pictures, ButtonsFollowEditableAndPictureAndSetupMarksMandatory)
{
    ImageWidget widget;
    for (const char* name : { "loadImageButton", "resolutionButton", "clearImageButton" })
        EXPECT_FALSE(button(widget, name)->isEnabled()) << name;
    widget.setup(QStringLiteral("materials"), QStringLiteral("Picture"), true, true);
    EXPECT_EQ(widget.findChild<QGroupBox*>()->title(), QStringLiteral("Picture*"));
    EXPECT_EQ(widget.sizeText(), QStringLiteral("-"));
    widget.setEditable(true);
    EXPECT_TRUE(button(widget, "loadImageButton")->isEnabled());
    EXPECT_FALSE(button(widget, "resolutionButton")->isEnabled());
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::red);
    widget.setImage(pixmap, 0.5);
    EXPECT_TRUE(button(widget, "resolutionButton")->isEnabled());
    EXPECT_TRUE(button(widget, "clearImageButton")->isEnabled());
    const Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    auto mm = [&](double v) {
        return Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(v), true, f);
    };
    EXPECT_EQ(widget.sizeText(), mm(100) + QStringLiteral(" x ") + mm(50));

    widget.setup(QStringLiteral("materials"), QStringLiteral("Picture"), false, false);
    EXPECT_EQ(widget.findChild<QGroupBox*>()->title(), QStringLiteral("Picture"));
    // isHidden() tells whether the button itself was hidden; isVisible() would be false in any
    // case, as the widget is never shown.
    EXPECT_TRUE(button(widget, "resolutionButton")->isHidden());

    QSignalSpy names(&widget, &ImageWidget::fileNameChanged);
    // A disabled button ignores click(), so the one signal also proves that the second setup kept
    // the picture.
    button(widget, "clearImageButton")->click();
    EXPECT_EQ(widget.sizeText(), QStringLiteral("-"));
    ASSERT_EQ(names.count(), 1);
    EXPECT_TRUE(names[0][0].toString().isEmpty());
    EXPECT_FALSE(button(widget, "clearImageButton")->isEnabled());
}

// A rejected resolution dialog leaves the scale at 1.0 and sends no resolution signal, yet the
// file stays loaded.
TEST_F(Pictures, LoadingOpensTheResolutionDialogAndTheSameFileAgainDoesNothing)
{
    const QString path = picture("slab.png", "PNG", QSize(300, 150));
    ImageWidget widget;
    widget.setup(QStringLiteral("materials"), QStringLiteral("Image"), false, true);
    widget.setEditable(true);
    widget.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QSignalSpy names(&widget, &ImageWidget::fileNameChanged);
    QSignalSpy scales(&widget, &ImageWidget::resolutionChanged);
    bool resolutionAsked = false;
    TqnTest::whenModal<EditImageResolutionDialog>([&](EditImageResolutionDialog* dialog) {
        resolutionAsked = true;
        dialog->reject();
    });
    button(widget, "loadImageButton")->click();
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names[0][0].toString(), path);
    EXPECT_DOUBLE_EQ(names[0][1].toDouble(), 1.0);
    QElapsedTimer clock;
    clock.start();
    // The dialog may open only after click() has returned, so events are processed until it was
    // seen. The ten seconds keep a failure from hanging the run.
    while (!resolutionAsked && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(resolutionAsked);
    EXPECT_EQ(scales.count(), 0);
    EXPECT_DOUBLE_EQ(widget.scale(), 1.0);
    EXPECT_EQ(widget.imageSize(), QSize(300, 150));

    button(widget, "loadImageButton")->click();
    EXPECT_EQ(names.count(), 1);
}

// The chooser reads its answer by reference, so changing one variable makes the second click pick
// the broken file.
TEST_F(Pictures, AnUnreadableFileKeepsThePreviousPicture)
{
    const QString good = picture("good.png", "PNG", QSize(40, 20));
    const QString bad = file("bad.png", QByteArray("\x89PNG broken"));
    ImageWidget widget;
    widget.setup(QStringLiteral("materials"), QStringLiteral("Image"), false, false);
    widget.setEditable(true);
    QString next = good;
    widget.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return next; });
    button(widget, "loadImageButton")->click();
    ASSERT_EQ(widget.fileName(), good);
    next = bad;
    QString message;
    // Starts as true so that the check below fails if the message box never opens.
    bool waitCursorWhileAsking = true;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        waitCursorWhileAsking = QGuiApplication::overrideCursor() != nullptr;
        box->accept();
    });
    button(widget, "loadImageButton")->click();
    EXPECT_EQ(message, QStringLiteral("Cannot open image file '%1'.").arg(bad));
    EXPECT_FALSE(waitCursorWhileAsking) << "the user answers under the normal cursor";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(widget.fileName(), good);
    EXPECT_EQ(widget.imageSize(), QSize(40, 20));
}

Tqn::ValueEdit* valueEdit(QWidget& w, const char* name)
{
    return w.findChild<Tqn::ValueEdit*>(QString::fromLatin1(name));
}

// Goes through the steps of a user's entry: the text is placed, reported as edited, and the field
// is left.
void type(Tqn::ValueEdit* e, const QString& text)
{
    e->setText(text);
    e->onTextEdited(text);
    emit e->editingFinished();
}

double shown(Tqn::ValueEdit* e)
{
    return e->value().toDecimal();
}

// The dialog's resolution is pixels per millimetre, the inverse of the widget's scale. Width 500
// gives 1000 / 500 = 2 and height 600 / 2 = 300; height 60 gives 600 / 60 = 10 and width 100;
// resolution 4 gives 250 and 150.
TEST_F(Pictures, AWidthOf500MmFor1000PixelsGivesTwoPixelsAMillimetre)
{
    EditImageResolutionDialog dialog(QSize(1000, 600), 1.0);
    EXPECT_DOUBLE_EQ(shown(valueEdit(dialog, "widthEdit")), 1000.0);
    type(valueEdit(dialog, "widthEdit"), QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(dialog.resolution(), 2.0);
    EXPECT_DOUBLE_EQ(shown(valueEdit(dialog, "heightEdit")), 300.0);
    type(valueEdit(dialog, "heightEdit"), QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(dialog.resolution(), 10.0);
    EXPECT_DOUBLE_EQ(shown(valueEdit(dialog, "widthEdit")), 100.0);
    type(valueEdit(dialog, "resolutionEdit"), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(shown(valueEdit(dialog, "widthEdit")), 250.0);
    EXPECT_DOUBLE_EQ(shown(valueEdit(dialog, "heightEdit")), 150.0);
    // An invalid entry leaves the other two alone.
    type(valueEdit(dialog, "widthEdit"), QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(dialog.resolution(), 4.0);
}

struct BoundRow {
    const char* name;
    const char* edit;
    const char* text;
    bool accepted;
};

class ResolutionBounds : public Pictures, public testing::WithParamInterface<BoundRow> { };

// The field is not left before OK, so OK has to judge the text as it stands. The message box is
// awaited only for refused rows, and an empty message therefore means that none was answered.
TEST_P(ResolutionBounds, DecideWhetherOkAccepts)
{
    EditImageResolutionDialog dialog(QSize(1000, 600), 1.0);
    dialog.show();
    Tqn::ValueEdit* e = valueEdit(dialog, GetParam().edit);
    e->setText(QString::fromLatin1(GetParam().text));
    e->onTextEdited(e->text());
    QString message;
    if (!GetParam().accepted) {
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
    }
    dialog.on_okButton_clicked();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().accepted);
    EXPECT_EQ(message.isEmpty(), GetParam().accepted);
}

// Both ends of the range, 0.001 and 1000, are accepted. A width of 0.001 mm for 1000 pixels would
// mean 1,000,000 pixels per millimetre, far above the highest accepted row.
INSTANTIATE_TEST_SUITE_P(Rows, ResolutionBounds,
    testing::Values(BoundRow { "lowest", "resolutionEdit", "0.001", true },
        BoundRow { "highest", "resolutionEdit", "1000", true },
        BoundRow { "belowLowest", "resolutionEdit", "0.0005", false },
        BoundRow { "aboveHighest", "resolutionEdit", "1001", false },
        BoundRow { "widthThousandth", "widthEdit", "0.001", false },
        BoundRow { "heightEmpty", "heightEdit", "", false }),
    [](const testing::TestParamInfo<BoundRow>& p) { return std::string(p.param.name); });

} // namespace image_widget_test
} // namespace
