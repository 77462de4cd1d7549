/*
 * Shows a picture with its physical size and lets the user load, clear or rescale it. The widget's
 * state sits in one private struct: the full pixel size, the millimetres per pixel and the path of
 * the file last loaded. Loading and clearing both go through setImage, which refreshes the size
 * text and the buttons; a signal then tells the owner. A load may lead on to the resolution
 * dialog, where resolution, width and height are three views of one number: finishing an edit in
 * one recomputes the other two from the pixel counts.
 */
#include "workshop/library/ImageWidget.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/library/EditorForms.h"
#include "workshop/library/LibraryPicture.h"
#include "workshop/library/LibrarySettings.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

using forms::named;

namespace {

constexpr int kMinPictureSide = 130;
constexpr int kMaxPictureSide = 258;
// Limits of the resolution edit, in pixels per millimetre.
constexpr double kMinResolution = 0.001;
constexpr double kMaxResolution = 1000.0;
constexpr double kMinSide = 0.001;
const QString kImageBrowseKey = QStringLiteral("lastImageBrowseDir");

// The literals reach this function as variables, so each caller wraps its text in
// QT_TRANSLATE_NOOP; without that, lupdate would not find it for the "ImageWidget" context.
QString trImage(const char* text)
{
    return QCoreApplication::translate("ImageWidget", text);
}

QString trResolution(const char* text)
{
    return QCoreApplication::translate("EditImageResolutionDialog", text);
}

} // namespace

struct ImageWidget::Data {
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    QGroupBox* imageGroupBox = nullptr;
    QLabel* sizeTitleLabel = nullptr;
    QLabel* sizeLabel = nullptr;
    QLabel* imageLabel = nullptr;
    QPushButton* loadImageButton = nullptr;
    QPushButton* resolutionButton = nullptr;
    QPushButton* clearImageButton = nullptr;
    // Path of the picture the user loaded; empty for a picture handed in through setImage and
    // after Clear.
    QString fileName;
    // Size of the full picture, not of the scaled copy in the label. Both this start value and the
    // 0 x 0 of a null pixmap count as "no picture" in updateSizeText.
    QSize imageSize { -1, -1 };
    // Millimetres per pixel, the reciprocal of the dialog's resolution: 0.1 here is 10 pixels per
    // millimetre there.
    double scale = 1.0;
    QString settingsGroup;
    bool editable = false;
    bool showSize = true;
    FileChooser chooser = forms::chooseWithFileDialog;
};

ImageWidget::ImageWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("ImageWidget"));
    resize(217, 177);
    auto* top = named(new QVBoxLayout(this), "verticalLayout");
    top->setContentsMargins(0, 0, 0, 0);
    d->imageGroupBox = named(new QGroupBox(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Image")), this), "imageGroupBox");
    top->addWidget(d->imageGroupBox);
    auto* inner = named(new QVBoxLayout(d->imageGroupBox), "verticalLayout_2");
    // The top margin of the style is kept, the other three sides go flush with the group box.
    const QMargins m = inner->contentsMargins();
    inner->setContentsMargins(0, m.top(), 0, 0);
    auto* sizeRow = named(new QHBoxLayout, "horizontalLayout");
    d->sizeTitleLabel
        = named(new QLabel(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Size:")), d->imageGroupBox), "sizeTitleLabel");
    d->sizeLabel = named(new QLabel(d->imageGroupBox), "sizeLabel");
    sizeRow->addWidget(d->sizeTitleLabel);
    sizeRow->addWidget(d->sizeLabel);
    inner->addLayout(sizeRow);
    auto* pictureRow = named(new QHBoxLayout, "horizontalLayout_2");
    d->imageLabel = named(new QLabel(d->imageGroupBox), "imageLabel");
    d->imageLabel->setMinimumSize(kMinPictureSide, kMinPictureSide);
    d->imageLabel->setMaximumSize(kMaxPictureSide, kMaxPictureSide);
    d->imageLabel->setFrameShape(QFrame::Box);
    d->imageLabel->setScaledContents(true);
    pictureRow->addWidget(d->imageLabel);
    auto* buttons = named(new QVBoxLayout, "verticalLayout_3");
    d->loadImageButton = named(
        new QPushButton(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Load...")), d->imageGroupBox), "loadImageButton");
    d->resolutionButton
        = named(new QPushButton(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Resolution...")), d->imageGroupBox),
            "resolutionButton");
    d->clearImageButton = named(
        new QPushButton(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Clear")), d->imageGroupBox), "clearImageButton");
    // The buttons start disabled because the widget starts read-only and without a picture;
    // updateButtons enables them.
    for (QPushButton* b : { d->loadImageButton, d->resolutionButton, d->clearImageButton }) {
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pictureRow->addLayout(buttons);
    inner->addLayout(pictureRow);
    // Connects the on_<objectName>_<signal> slots by the names of the children, so it has to come
    // after all buttons are made and named. Renaming a button or its slot alone breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

ImageWidget::~ImageWidget() = default;

// A mandatory picture gets a star after its title. With showSize off, the resolution button goes
// too, and loading a file no longer opens the resolution dialog.
void ImageWidget::setup(const QString& settingsGroup, const QString& title, bool mandatory, bool showSize)
{
    d->settingsGroup = settingsGroup;
    d->imageGroupBox->setTitle(mandatory ? title + QStringLiteral("*") : title);
    d->showSize = showSize;
    d->sizeTitleLabel->setVisible(showSize);
    d->sizeLabel->setVisible(showSize);
    d->resolutionButton->setVisible(showSize);
    updateSizeText();
}

void ImageWidget::setEditable(bool editable)
{
    d->editable = editable;
    updateButtons();
}

// Whether there is a picture is read from the label itself, so this must run after the label's
// pixmap has changed. Load needs only an editable widget; the other two buttons also need a
// picture.
void ImageWidget::updateButtons()
{
    const QPixmap shown = d->imageLabel->pixmap();
    d->loadImageButton->setEnabled(d->editable);
    d->resolutionButton->setEnabled(d->editable && !shown.isNull());
    d->clearImageButton->setEnabled(d->editable && !shown.isNull());
}

// Replaces picture and scale without emitting a signal, so an owner can fill the widget from a
// record without being told of a change. It also forgets the file name; whoever loads from a file
// sets the name afterwards.
void ImageWidget::setImage(const QPixmap& pixmap, double scale)
{
    d->fileName.clear();
    if (pixmap.isNull()) {
        d->imageLabel->clear();
    }
    else {
        // The frame takes its width at the top and at the bottom. In a label 130 high with a frame
        // of 1, a picture of 1000 x 500 becomes 256 x 128. The lower limit of 1 keeps the target
        // height positive.
        const int height = d->imageLabel->height() - 2 * d->imageLabel->frameWidth();
        d->imageLabel->setPixmap(pixmap.scaledToHeight(std::max(height, 1), Qt::FastTransformation));
    }
    // The size of the original pixmap, as the physical size must not depend on how large the label
    // happens to be.
    d->imageSize = pixmap.size();
    d->scale = scale;
    updateSizeText();
    updateButtons();
}

void ImageWidget::setFileChooser(FileChooser chooser)
{
    d->chooser = std::move(chooser);
}

const QString& ImageWidget::fileName() const
{
    return d->fileName;
}

double ImageWidget::scale() const
{
    return d->scale;
}

QSize ImageWidget::imageSize() const
{
    return d->imageSize;
}

QString ImageWidget::sizeText() const
{
    return d->sizeLabel->text();
}

// A picture of 1000 x 600 pixels at 0.1 mm per pixel reads as 100 mm by 60 mm, written in the
// units of the current formatter.
void ImageWidget::updateSizeText()
{
    if (d->imageSize.width() <= 0 || d->imageSize.height() <= 0) {
        d->sizeLabel->setText(QStringLiteral("-"));
        return;
    }
    auto length = [&](int pixels) {
        return Tqn::formatValueText(
            Tqn::PropertyType::Length, Tqn::Value::fromDecimal(pixels * d->scale), true, d->formatter);
    };
    d->sizeLabel->setText(length(d->imageSize.width()) + QStringLiteral(" x ") + length(d->imageSize.height()));
}

void ImageWidget::on_loadImageButton_clicked()
{
    // The file dialog opens at the file loaded last, or else at the folder remembered for this
    // settings group.
    const QString start = d->fileName.isEmpty() ? lastImageFolder(d->settingsGroup) : d->fileName;
    const QString path = d->chooser(this, trImage(QT_TRANSLATE_NOOP("ImageWidget", "Select image file")), start,
        trImage(QT_TRANSLATE_NOOP("ImageWidget", "%1 (*.bmp *.gif *.jpg *.jpeg *.png)"))
            .arg(trImage(QT_TRANSLATE_NOOP("ImageWidget", "Image files"))));
    // Cancelling and choosing the current file again both leave everything as it is; no signal is
    // sent.
    if (path.isEmpty() || path == d->fileName)
        return;
    Tqn::WaitCursorGuard wait;
    // Stored before the file is read, so the folder is remembered even when the picture cannot be
    // opened.
    setLastFolder(Settings(d->settingsGroup), kImageBrowseKey, QFileInfo(path).absolutePath());
    Tqn::Result<QImage> picture = loadLibraryPicture(path);
    if (!picture) {
        // The wait cursor must go before the message box, which waits for the user.
        wait.release();
        QMessageBox::critical(
            this, trImage(QT_TRANSLATE_NOOP("ImageWidget", "Cannot open image")), picture.message(), QMessageBox::Ok);
        return;
    }
    // The new picture takes over the scale of the previous one until the user sets another.
    setImage(QPixmap::fromImage(*picture), d->scale);
    // Only now, because setImage has just cleared the name.
    d->fileName = path;
    emit fileNameChanged(d->fileName, d->scale);
    // The zero timer opens the dialog from the event loop, after this slot has returned: by then
    // the wait cursor guard is gone and directly connected receivers have handled the new file.
    if (d->showSize)
        QTimer::singleShot(0, this, &ImageWidget::on_resolutionButton_clicked);
}

void ImageWidget::on_resolutionButton_clicked()
{
    // The dialog works in pixels per millimetre, so the scale is inverted on the way in and again
    // on the way out. The scale given to setImage must therefore not be zero.
    EditImageResolutionDialog dialog(d->imageSize, 1.0 / d->scale);
    if (dialog.exec() != QDialog::Accepted)
        return;
    d->scale = 1.0 / dialog.resolution();
    updateSizeText();
    emit resolutionChanged(d->scale);
}

// Receivers learn of the removal by an empty file name, since setImage clears it before the
// signal. The scale stays for the next picture.
void ImageWidget::on_clearImageButton_clicked()
{
    setImage(QPixmap(), d->scale);
    emit fileNameChanged(d->fileName, d->scale);
}

struct EditImageResolutionDialog::Data {
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // The fixed quantity of the dialog: resolution, width and height are converted into each other
    // through it.
    QSize pixels;
    Tqn::ValueEdit* resolutionEdit = nullptr;
    Tqn::ValueEdit* widthEdit = nullptr;
    Tqn::ValueEdit* heightEdit = nullptr;
};

EditImageResolutionDialog::EditImageResolutionDialog(const QSize& pixels, double resolution, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Data>())
{
    d->pixels = pixels;
    setObjectName(QStringLiteral("EditImageResolutionDialog"));
    resize(250, 147);
    setWindowTitle(trResolution(QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Edit Image Resolution")));
    auto* top = named(new QVBoxLayout(this), "verticalLayout");
    auto* grid = named(new QGridLayout, "gridLayout");
    grid->addWidget(named(new QLabel(trResolution(QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Image size:")), this),
                        "sizeTitleLabel"),
        0, 0);
    grid->addWidget(named(new QLabel(QCoreApplication::translate(
                                         "EditImageResolutionDialog", "%1 x %2 pixels", "e.g. 1000 x 600 pixels")
                                         .arg(pixels.width())
                                         .arg(pixels.height()),
                              this),
                        "sizeLabel"),
        0, 1, 1, 2);
    // Adds one row of caption, edit and unit. The stem gives the object names, for example "width"
    // makes "widthEdit", which the slot on_widthEdit_editingFinished is connected by.
    auto row = [&](int r, const char* caption, const char* stem, int type, double min, int minMode, double max,
                   int maxMode) {
        const QString s = QString::fromLatin1(stem);
        auto* label = new QLabel(trResolution(caption), this);
        label->setObjectName(s + QStringLiteral("TitleLabel"));
        auto* edit = new Tqn::ValueEdit(this);
        edit->setObjectName(s + QStringLiteral("Edit"));
        edit->setFormatter(&d->formatter);
        edit->setType(type);
        Tqn::ValueRange range;
        range.min = Tqn::Value::fromDecimal(min);
        range.minMode = minMode;
        range.max = Tqn::Value::fromDecimal(max);
        range.maxMode = maxMode;
        edit->setRange(range);
        auto* unit = new QLabel(QString::fromStdString(d->formatter.unitText(type)), this);
        unit->setObjectName(s + QStringLiteral("UnitLabel"));
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(unit, r, 2);
        return edit;
    };
    d->resolutionEdit = row(1, QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Resolution:"), "resolution",
        Tqn::PropertyType::Resolution, kMinResolution, 0, kMaxResolution, 0);
    d->widthEdit = row(2, QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Width:"), "width", Tqn::PropertyType::Length,
        kMinSide, 1, 0.0, 2);
    d->heightEdit = row(3, QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Height:"), "height",
        Tqn::PropertyType::Length, kMinSide, 1, 0.0, 2);
    top->addLayout(grid);
    auto* buttons = named(new QHBoxLayout, "horizontalLayout");
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok
        = named(new QPushButton(trResolution(QT_TRANSLATE_NOOP("EditImageResolutionDialog", "OK")), this), "okButton");
    auto* cancel = named(
        new QPushButton(trResolution(QT_TRANSLATE_NOOP("EditImageResolutionDialog", "Cancel")), this), "cancelButton");
    // Qt makes buttons in a dialog auto-default, so Enter in an edit would press OK. Switched off,
    // Enter just finishes the edit.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    // The three fields start in agreement: 1000 x 600 pixels at 10 pixels per millimetre give 100
    // and 60 mm.
    d->resolutionEdit->setValue(Tqn::Value::fromDecimal(resolution));
    d->widthEdit->setValue(Tqn::Value::fromDecimal(pixels.width() / resolution));
    d->heightEdit->setValue(Tqn::Value::fromDecimal(pixels.height() / resolution));
    adjustSize();
    setFixedSize(size());
}

EditImageResolutionDialog::~EditImageResolutionDialog() = default;

// Reading this one edit is enough, as the width and height slots write their result back into it.
double EditImageResolutionDialog::resolution() const
{
    return forms::decimalValue(*d->resolutionEdit);
}

void EditImageResolutionDialog::on_resolutionEdit_editingFinished()
{
    // Passing through a field without typing must not recompute the others from its displayed
    // text.
    if (!d->resolutionEdit->isModified())
        return;
    const double r = forms::decimalValue(*d->resolutionEdit);
    d->widthEdit->setValue(Tqn::Value::fromDecimal(d->pixels.width() / r));
    d->heightEdit->setValue(Tqn::Value::fromDecimal(d->pixels.height() / r));
    d->resolutionEdit->setValue(Tqn::Value::fromDecimal(r));
}

// The width fixes the resolution, which then fixes the height: with 1000 x 600 pixels, a width of
// 200 mm gives 5 pixels per millimetre and a height of 120 mm. The proportions of the picture are
// kept.
void EditImageResolutionDialog::on_widthEdit_editingFinished()
{
    if (!d->widthEdit->isModified())
        return;
    const double w = forms::decimalValue(*d->widthEdit);
    const double r = d->pixels.width() / w;
    d->heightEdit->setValue(Tqn::Value::fromDecimal(d->pixels.height() / r));
    d->resolutionEdit->setValue(Tqn::Value::fromDecimal(r));
    d->widthEdit->setValue(Tqn::Value::fromDecimal(w));
}

// The same the other way round: 600 pixels over a height of 120 mm give 5 pixels per millimetre,
// and so a width of 200 mm.
void EditImageResolutionDialog::on_heightEdit_editingFinished()
{
    if (!d->heightEdit->isModified())
        return;
    const double h = forms::decimalValue(*d->heightEdit);
    const double r = d->pixels.height() / h;
    d->widthEdit->setValue(Tqn::Value::fromDecimal(d->pixels.width() / r));
    d->resolutionEdit->setValue(Tqn::Value::fromDecimal(r));
    d->heightEdit->setValue(Tqn::Value::fromDecimal(h));
}

// Stops at the first field with an input error and leaves the dialog open, so resolution() is read
// only after all three fields have passed.
void EditImageResolutionDialog::on_okButton_clicked()
{
    for (Tqn::ValueEdit* edit : { d->resolutionEdit, d->widthEdit, d->heightEdit }) {
        const QString error = edit->inputError();
        if (!error.isEmpty()) {
            QMessageBox::critical(this, windowTitle(), error, QMessageBox::Ok);
            return;
        }
    }
    accept();
}

} // namespace LibraryModule
