/*
 * Loads a slab photograph from a typed or browsed path and takes out its lens distortion with
 * lensfun. The loaded picture, its file bytes and its correction travel together in m_loaded, and
 * fileChanged tells listeners to read them again. A setup lens is applied without asking;
 * otherwise browsing opens the modal lens dialog, whose result is read once exec() has returned
 * Accepted. Inside the dialog a choice runs from the camera model to the lens model, then to the
 * slider range and the corrected preview. The wanted focal length is kept apart from the lens and
 * fitted to its range at each use.
 */
#include "workshop/slabs/creator/BrowseImageWidget.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringListModel>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <lensfun/lensfun.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "basegui/CursorGuards.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/creator/LensfunModels.h"
#include "workshop/slabs/db/SlabPictures.h"

namespace SlabInventoryModule {

namespace {

// Group and key names under which the last path and the dialog geometry are stored; renaming one
// loses what users have saved.
const char kBrowseGroup[] = "BrowseImageWidget";
const char kLastBrowsedFolder[] = "LastBrowsedFolder";
const char kDialogGroup[] = "CorrectImageDialog";
const char kLensWindowGeometry[] = "windowGeometry";

// Looks a text up at run time under a fixed context. Callers wrap the literal in QT_TRANSLATE_NOOP
// with the same context, which is how the translation tools find it; the two must stay equal.
QString browseText(const char* text)
{
    return QCoreApplication::translate("SlabInventoryModule::BrowseImageWidget", text);
}

// The context here has no namespace, while formatFocalLength uses one that has; a translation
// filed under one is not found under the other.
QString lensDialogText(const char* text)
{
    return QCoreApplication::translate("CorrectImageDialog", text);
}

// A cheap test made on each edit of the path, so that half-typed paths and folders never reach the
// image loader.
bool isPhotographPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // QFileInfo gives the part after the last dot without the dot, while the list has it:
    // photo.JPG becomes .JPG and matches .jpg. A name without a suffix becomes a lone dot and
    // matches nothing.
    const QString suffix = QLatin1Char('.') + info.suffix();
    for (const QString& known : photographSuffixes()) {
        if (suffix.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Rounds the way the slider's hundredths of a millimetre are meant: half up, then cut.
int hundredths(float millimetres)
{
    // The integer slider needs whole steps: 50 mm gives 5000, and 17.999 mm gives 1800.4, cut to
    // 1800. Without the half it would fall to 1799.
    return static_cast<int>(static_cast<double>(millimetres) * 100.0 + 0.5);
}

// A dash keeps a missing field visible as missing instead of leaving a gap beside its caption.
QString exifText(const QByteArray& field)
{
    return field.isEmpty() ? QStringLiteral("-") : QString::fromUtf8(field);
}

} // namespace

QString formatFocalLength(double millimetres)
{
    return QString::number(millimetres, 'f', 2) + QLatin1Char(' ')
        + QCoreApplication::translate("SlabInventoryModule::CorrectImageDialog", "mm", "abbreviation for millimeters");
}

// Both the check of typed paths and the filter of the file dialog read this list, so a new suffix
// here reaches both.
const QStringList& photographSuffixes()
{
    static const QStringList suffixes { QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".jpg"),
        QStringLiteral(".jpeg"), QStringLiteral(".png") };
    return suffixes;
}

// ---- the browse widget

BrowseImageWidget::BrowseImageWidget(QWidget* parent)
    : QWidget(parent)
    , m_chooseFile(LibraryModule::forms::chooseWithFileDialog)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("pathEdit"));
    m_browseButton = new QPushButton(QStringLiteral("..."), this);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    m_browseButton->setFixedWidth(30);
    // Keeps Enter, pressed in the path field of a surrounding dialog, from opening the file
    // chooser.
    m_browseButton->setAutoDefault(false);
    row->addWidget(m_pathEdit);
    row->addWidget(m_browseButton);
    // textEdited reports edits by the user and not setText() or clear(), so code that changes the
    // field has to update m_loaded itself.
    connect(m_pathEdit, &QLineEdit::textEdited, this, &BrowseImageWidget::onPathEditTextEdited);
    connect(m_browseButton, &QPushButton::clicked, this, &BrowseImageWidget::onBrowseButtonClicked);
}

BrowseImageWidget::~BrowseImageWidget() = default;

// Either a lens name or lens XML marks the picture as corrected. The bytes then no longer match
// what is shown, and the result is empty.
QByteArray BrowseImageWidget::originalData() const
{
    return m_loaded.lensCorrection.lensName.isEmpty() && m_loaded.lensCorrection.lensXml.isEmpty() ? m_loaded.fileData
                                                                                                   : QByteArray();
}

// Null means no setup lens. Setting the same lens again returns early and keeps the photograph; a
// real change drops it, since it was corrected for the former setup.
void BrowseImageWidget::setSetupLensCorrection(const LensCorrection* correction)
{
    // Equal when both are absent, or when both are present and sameLens agrees.
    const bool same = correction ? (m_setupLens && m_setupLens->sameLens(*correction)) : !m_setupLens;
    if (same)
        return;
    if (correction)
        m_setupLens = *correction;
    else
        m_setupLens.reset();
    // Clearing the field does not emit textEdited, so the slot is called directly to empty
    // m_loaded and signal the change.
    m_pathEdit->clear();
    onPathEditTextEdited(QString());
}

// Typing loads the picture as soon as the path names an image file, and applies the setup lens if
// there is one; it does not open the lens dialog. Any other text empties m_loaded.
void BrowseImageWidget::onPathEditTextEdited(const QString& text)
{
    const QString path = QDir::fromNativeSeparators(text);
    // Remembered before m_loaded is replaced: the signal is due when a picture appears, changes or
    // goes, but not while a path is typed with nothing loaded.
    const bool hadImage = !m_loaded.image.isNull();
    if (isPhotographPath(path)) {
        Tqn::WaitCursorGuard wait;
        m_loaded = LoadedImage::load(path, m_minimumSide);
        if (!m_loaded.image.isNull() && m_setupLens)
            m_loaded.setLensCorrection(*m_setupLens, QImage());
    }
    else {
        m_loaded = LoadedImage();
    }
    if (hadImage || !m_loaded.image.isNull())
        emit fileChanged();
}

// Works on a local LoadedImage until the end, so cancelling the file chooser or the lens dialog
// leaves the present picture and path as they were.
void BrowseImageWidget::onBrowseButtonClicked()
{
    QString start = QDir::fromNativeSeparators(m_pathEdit->text());
    if (start.isEmpty()) {
        SlabInventorySettings settings;
        settings.beginGroup(QString::fromLatin1(kBrowseGroup));
        start = settings.value(QString::fromLatin1(kLastBrowsedFolder)).toString();
    }
    // Only the folder has to exist: dir() drops the last part of the path, so a file that has
    // since been removed still leads to its folder.
    if (!QFileInfo(start).dir().exists())
        start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString caption = browseText(QT_TRANSLATE_NOOP("SlabInventoryModule::BrowseImageWidget", "Select Image"));
    // Yields Image files (*.bmp *.gif *.jpg *.jpeg *.png), the form Qt's file dialog expects.
    const QString filter = browseText(QT_TRANSLATE_NOOP("SlabInventoryModule::BrowseImageWidget", "Image files"))
        + QStringLiteral(" (*") + photographSuffixes().join(QStringLiteral(" *")) + QLatin1Char(')');
    LoadedImage loaded;
    QString path;
    // Asks again after an unreadable file, starting from that file, until one loads or the user
    // cancels.
    for (;;) {
        path = m_chooseFile(this, caption, start, filter);
        if (path.isEmpty())
            return;
        Tqn::WaitCursorGuard wait;
        loaded = LoadedImage::load(path, m_minimumSide);
        if (!loaded.image.isNull())
            break;
        // The wait cursor has to go before the message box, which waits for the user.
        wait.release();
        QString message
            = browseText(QT_TRANSLATE_NOOP("SlabInventoryModule::BrowseImageWidget", "Cannot read image file '%1'."))
                  .arg(QDir::toNativeSeparators(path));
        if (!loaded.refusal.isEmpty())
            message += QLatin1Char('\n') + loaded.refusal;
        QMessageBox::critical(this, caption, message, QMessageBox::Ok);
        start = path;
    }
    {
        // Stored as soon as a file was readable, even if the lens dialog is then cancelled. The
        // value is the whole file path, and the start folder is taken from it above.
        SlabInventorySettings settings;
        settings.beginGroup(QString::fromLatin1(kBrowseGroup));
        settings.setValue(QString::fromLatin1(kLastBrowsedFolder), path);
    }
    if (m_setupLens) {
        Tqn::WaitCursorGuard wait;
        loaded.setLensCorrection(*m_setupLens, QImage());
    }
    else {
        Tqn::WaitCursorGuard wait;
        // The wait cursor covers reading the Exif data and building the dialog, then is released
        // so the user does not work under it.
        CorrectImageDialog dialog(readExifInfo(loaded.fileData), loaded.image, this);
        wait.release();
        if (dialog.exec() != QDialog::Accepted)
            return;
        // After Use original both values are empty, so the picture is kept without a correction.
        loaded.setLensCorrection(dialog.lensCorrection(), dialog.correctedImage());
    }
    m_loaded = std::move(loaded);
    // setText() does not emit textEdited, so the file is not loaded a second time and the chosen
    // correction survives.
    m_pathEdit->setText(QDir::toNativeSeparators(path));
    emit fileChanged();
}

// Opens the lens dialog again for the picture already loaded, for instance to choose another lens
// or to go back to the original.
void BrowseImageWidget::correctImage()
{
    Tqn::WaitCursorGuard wait;
    const bool corrected = !m_loaded.lensCorrection.lensName.isEmpty() || !m_loaded.lensCorrection.lensXml.isEmpty();
    // A corrected picture must not be corrected twice, so the source is decoded again from the
    // kept file bytes. Without a correction the loaded image is itself the source.
    const QImage source = corrected ? decodeSlabPicture(m_loaded.fileData).image : m_loaded.image;
    if (source.isNull())
        return;
    CorrectImageDialog dialog(readExifInfo(m_loaded.fileData), source, this);
    wait.release();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LensCorrection chosen = dialog.lensCorrection();
    // The same choice as before leaves the picture alone and sends no signal.
    if (chosen.sameLens(m_loaded.lensCorrection))
        return;
    // The image is replaced whole: the corrected one, or the uncorrected source.
    m_loaded.image = source;
    // An empty lens name means Use original, where the dialog has no corrected image, so the
    // source is passed in its place.
    m_loaded.setLensCorrection(chosen, chosen.lensName.isEmpty() ? source : dialog.correctedImage());
    emit fileChanged();
}

// ---- the lens dialog

struct CorrectImageDialog::Form {
    // The pointers in this struct own nothing: the widgets and models are deleted by their Qt
    // parents, all within the dialog.
    QLabel* makerLabel = nullptr;
    QLabel* modelLabel = nullptr;
    QLabel* lensLabel = nullptr;
    QLabel* focalLengthLabel = nullptr;
    QCheckBox* ignoreCheckBox = nullptr;
    QComboBox* makerComboBox = nullptr;
    QComboBox* modelComboBox = nullptr;
    QComboBox* lensComboBox = nullptr;
    QSlider* focalLengthSlider = nullptr;
    QLabel* correctionFocalLengthLabel = nullptr;
    SlabPreviewFrame* originalPreviewFrame = nullptr;
    SlabPreviewFrame* correctedPreviewFrame = nullptr;
    QPushButton* skipButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // Serves two boxes: its top rows are the makers, and the models of a maker are the children of
    // that row, which resetModelsList makes the root of the model box.
    LensfunCameraModel* cameras = nullptr;
    LensfunLensListModel* lenses = nullptr;
    // What the model box lists while no maker is chosen.
    QStringListModel* noModels = nullptr;
};

namespace {

// Returns the object it names, so a widget can be created, named and placed in a single
// expression.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

SlabPreviewFrame* previewIn(QGroupBox* box, const char* name)
{
    auto* row = new QHBoxLayout(box);
    auto* frame = named(new SlabPreviewFrame(box), name);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame->setFrameShape(QFrame::StyledPanel);
    row->addWidget(frame);
    return frame;
}

} // namespace

// The order matters. Widgets come first, then the links between models and boxes, then the first
// camera search, whose signals fill the boxes through those links. The user's controls are
// connected last, so ticking the check box during setup does not start another search.
CorrectImageDialog::CorrectImageDialog(const ExifInfo& exif, const QImage& image, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_exif(exif)
    , m_original(image.convertToFormat(QImage::Format_RGB32))
    , m_form(std::make_unique<Form>())
{
    Form& f = *m_form;
    setObjectName(QStringLiteral("CorrectImageDialog"));
    setWindowTitle(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Correct Lens")));
    resize(800, 500);
    auto* top = new QGridLayout(this);

    auto* info = named(
        new QGroupBox(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Information in image file")), this),
        "groupBox");
    auto* infoGrid = new QGridLayout(info);
    // Adds a caption and an empty value label as one row, and returns the value label to be filled
    // from the Exif data later.
    auto infoRow = [&](int row, const char* caption, const char* labelName, const char* valueName) {
        infoGrid->addWidget(named(new QLabel(lensDialogText(caption), info), labelName), row, 0);
        auto* value = named(new QLabel(info), valueName);
        infoGrid->addWidget(value, row, 1);
        return value;
    };
    f.makerLabel = infoRow(0, QT_TRANSLATE_NOOP("CorrectImageDialog", "Maker:"), "label", "makerLabel");
    f.modelLabel = infoRow(1, QT_TRANSLATE_NOOP("CorrectImageDialog", "Model:"), "label_2", "modelLabel");
    f.lensLabel = infoRow(2, QT_TRANSLATE_NOOP("CorrectImageDialog", "Lens:"), "label_3", "lensLabel");
    f.focalLengthLabel
        = infoRow(3, QT_TRANSLATE_NOOP("CorrectImageDialog", "Focal length:"), "label_4", "focalLengthLabel");
    f.ignoreCheckBox = named(
        new QCheckBox(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Ignore (list all lenses)")), info),
        "ignoreCheckBox");
    infoGrid->addWidget(f.ignoreCheckBox, 4, 0, 1, 2);
    infoGrid->setColumnStretch(1, 1);
    infoGrid->setRowStretch(5, 1);

    auto* camera
        = named(new QGroupBox(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Camera")), this), "groupBox_2");
    auto* cameraGrid = new QGridLayout(camera);
    auto comboRow = [&](int row, const char* caption, const char* labelName, const char* comboName) {
        cameraGrid->addWidget(named(new QLabel(lensDialogText(caption), camera), labelName), row, 0);
        auto* combo = named(new QComboBox(camera), comboName);
        // Keeps long lens and camera names from widening the box, and the dialog with it.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cameraGrid->addWidget(combo, row, 1, 1, 2);
        return combo;
    };
    f.makerComboBox = comboRow(0, QT_TRANSLATE_NOOP("CorrectImageDialog", "Maker:"), "label_5", "makerComboBox");
    f.modelComboBox = comboRow(1, QT_TRANSLATE_NOOP("CorrectImageDialog", "Model:"), "label_6", "modelComboBox");
    f.lensComboBox = comboRow(2, QT_TRANSLATE_NOOP("CorrectImageDialog", "Lens:"), "label_7", "lensComboBox");
    cameraGrid->addWidget(
        named(new QLabel(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Focal length:")), camera), "label_8"),
        3, 0);
    f.focalLengthSlider = named(new QSlider(Qt::Horizontal, camera), "focalLengthSlider");
    // Without tracking, a drag changes the value on release, so the costly correction is not run
    // for each mouse step; the label still follows through sliderMoved.
    f.focalLengthSlider->setTracking(false);
    // The slider counts hundredths of a millimetre, so a page step moves it by 5 mm.
    f.focalLengthSlider->setPageStep(500);
    f.focalLengthSlider->setEnabled(false);
    cameraGrid->addWidget(f.focalLengthSlider, 3, 1);
    f.correctionFocalLengthLabel = named(new QLabel(camera), "correctionFocalLengthLabel");
    cameraGrid->addWidget(f.correctionFocalLengthLabel, 3, 2);
    cameraGrid->setColumnStretch(1, 1);
    cameraGrid->setRowStretch(4, 1);

    auto* original = named(
        new QGroupBox(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Original image")), this), "groupBox_3");
    f.originalPreviewFrame = previewIn(original, "originalPreviewFrame");
    auto* corrected = named(
        new QGroupBox(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Corrected image")), this), "groupBox_4");
    f.correctedPreviewFrame = previewIn(corrected, "correctedPreviewFrame");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    f.skipButton = named(
        new QPushButton(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Use original")), this), "skipButton");
    f.okButton = named(
        new QPushButton(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Use corrected")), this), "okButton");
    f.cancelButton = named(
        new QPushButton(lensDialogText(QT_TRANSLATE_NOOP("CorrectImageDialog", "Cancel")), this), "cancelButton");
    // No button takes Enter by being auto-default, so a stray key press does not close the dialog
    // with a choice.
    for (QPushButton* b : { f.skipButton, f.okButton, f.cancelButton }) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Stays off until updateCorrectedImage finds a lens selected.
    f.okButton->setEnabled(false);

    top->addWidget(info, 0, 0);
    top->addWidget(camera, 0, 1);
    top->addWidget(original, 1, 0);
    top->addWidget(corrected, 1, 1);
    top->addLayout(buttons, 2, 0, 1, 2);
    top->setRowStretch(1, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);

    // The preview frames show the picture scaled into themselves.
    f.originalPreviewFrame->setPixmap(QPixmap::fromImage(m_original));
    // Measures the label with a long text, 9999.00 mm, and fixes that width, so the slider beside
    // it does not change length as the digits change.
    f.correctionFocalLengthLabel->setText(formatFocalLength(9999));
    f.correctionFocalLengthLabel->setFixedWidth(f.correctionFocalLengthLabel->sizeHint().width());
    f.correctionFocalLengthLabel->clear();
    f.makerLabel->setText(exifText(exif.make));
    f.modelLabel->setText(exifText(exif.model));
    f.lensLabel->setText(exifText(exif.lens));
    f.focalLengthLabel->setText(exifText(exif.focalLength));
    // A missing, unreadable or out-of-range value leaves the focal length at 0, which
    // clampedFocalLength raises to the shortest one of the chosen lens.
    if (const std::optional<float> focal = exifFocalLength(exif.focalLength);
        focal && *focal > 0.0f && *focal < 100000.0f)
        m_focalLength = *focal;

    lfDatabase* database = &lensDatabase();
    f.cameras = new LensfunCameraModel(database, this);
    f.lenses = new LensfunLensListModel(database, this);
    f.noModels = new QStringListModel(this);
    // Set before the camera search, so the lens list is already narrowed by the Exif text when a
    // camera arrives.
    f.lenses->setLensName(exif.lens);
    f.makerComboBox->setModel(f.cameras);
    f.lensComboBox->setModel(f.lenses);
    connect(f.cameras, &LensfunCameraModel::selectedMakerChanged, this, &CorrectImageDialog::resetModelsList);
    connect(f.cameras, &LensfunCameraModel::selectedMakerChanged, f.makerComboBox, &QComboBox::setCurrentIndex);
    connect(f.cameras, &LensfunCameraModel::selectedModelChanged, f.modelComboBox, &QComboBox::setCurrentIndex);
    connect(f.cameras, &LensfunCameraModel::selectedCameraChanged, f.lenses, &LensfunLensListModel::setSelectedCamera);
    connect(f.lenses, &LensfunLensListModel::selectedLensIndexChanged, f.lensComboBox, &QComboBox::setCurrentIndex);
    connect(f.lenses, &LensfunLensListModel::selectedLensChanged, this, &CorrectImageDialog::onSelectedLensChanged);

    const bool noCamera = exif.make.isEmpty() && exif.model.isEmpty();
    // Without a usable camera or lens text there is nothing to filter by, so the check box is
    // ticked and locked.
    if (noCamera || !f.cameras->findCameras(exif.make, exif.model)) {
        if (exif.lens.isEmpty()) {
            f.cameras->findCameras({}, {});
            f.ignoreCheckBox->setChecked(true);
            f.ignoreCheckBox->setEnabled(false);
        }
        else {
            // A camera the database does not know must not hide every lens: the lists stay
            // unfiltered by the camera, the lens text still narrows them.
            f.cameras->findCameras({}, {});
        }
    }
    // With no camera selected, the change signal cannot be relied on to fill the lens list, so it
    // is asked for directly.
    if (f.cameras->selectedCamera() == nullptr)
        f.lenses->setSelectedCamera(nullptr);

    connect(f.ignoreCheckBox, &QCheckBox::toggled, this, &CorrectImageDialog::onIgnoreCheckBoxToggled);
    // activated reports choices by the user and not setCurrentIndex(), so the boxes can follow the
    // models without sending the change back.
    connect(f.makerComboBox, &QComboBox::activated, f.cameras, &LensfunCameraModel::setSelectedMaker);
    connect(f.modelComboBox, &QComboBox::activated, f.cameras, &LensfunCameraModel::setSelectedModel);
    connect(f.lensComboBox, &QComboBox::activated, f.lenses, &LensfunLensListModel::setSelectedLens);
    connect(f.focalLengthSlider, &QSlider::sliderMoved, this, &CorrectImageDialog::updateFocalLengthLabel);
    connect(f.focalLengthSlider, &QSlider::valueChanged, this, &CorrectImageDialog::updateFocalLengthLabel);
    connect(f.focalLengthSlider, &QSlider::actionTriggered, this, &CorrectImageDialog::onFocalLengthSliderMoved);
    connect(f.okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(f.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(f.skipButton, &QPushButton::clicked, this, &CorrectImageDialog::on_skipButton_clicked);

    // Comes after resize() so that a stored geometry wins; on the first run nothing is stored and
    // 800 by 500 stays.
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(kDialogGroup));
    restoreGeometry(settings.value(QString::fromLatin1(kLensWindowGeometry)).toByteArray());
}

// Saving here covers every way the dialog can be closed, cancelling included.
CorrectImageDialog::~CorrectImageDialog()
{
    SlabInventorySettings settings;
    settings.beginGroup(QString::fromLatin1(kDialogGroup));
    settings.setValue(QString::fromLatin1(kLensWindowGeometry), saveGeometry());
}

// Leaves m_focalLength itself alone, so a limit of one lens does not carry over to the next: a 50
// mm photograph gives 35 with an 18 to 35 mm lens and 50 again with a 24 to 70 mm one. The inner
// max keeps the bounds in order, as std::clamp requires, when MaxFocal is below MinFocal.
float CorrectImageDialog::clampedFocalLength() const
{
    const lfLens* lens = m_form->lenses->selectedLens();
    if (!lens)
        return m_focalLength;
    return std::clamp(m_focalLength, lens->MinFocal, std::max(lens->MinFocal, lens->MaxFocal));
}

LensCorrection CorrectImageDialog::lensCorrection() const
{
    const lfLens* lens = m_form->lenses->selectedLens();
    // The lens stays selected after Use original, so it is the null picture that tells the two
    // accepting buttons apart.
    if (m_corrected.isNull() || !lens)
        return {};
    return LensCorrection::fromLens(lens, clampedFocalLength());
}

// Ticking drops both the lens text and the camera; unticking searches again with the Exif values.
// The text is set first, so lists filled by the camera search already use it.
void CorrectImageDialog::onIgnoreCheckBoxToggled(bool checked)
{
    if (checked) {
        m_form->lenses->setLensName({});
        m_form->cameras->findCameras({}, {});
    }
    else {
        m_form->lenses->setLensName(m_exif.lens);
        m_form->cameras->findCameras(m_exif.make, m_exif.model);
    }
    // A reset without a change of camera still has to list the lenses for the new hint.
    m_form->lenses->setSelectedCamera(m_form->cameras->selectedCamera());
}

void CorrectImageDialog::resetModelsList(int maker)
{
    // Without a maker the box gets the empty model, because the camera model without a root would
    // list makers there.
    if (maker < 0) {
        m_form->modelComboBox->setModel(m_form->noModels);
        return;
    }
    // setModel() resets the root of the box, so the root has to be set after it.
    m_form->modelComboBox->setModel(m_form->cameras);
    m_form->modelComboBox->setRootModelIndex(m_form->cameras->index(maker, 0));
}

void CorrectImageDialog::onSelectedLensChanged()
{
    Form& f = *m_form;
    const lfLens* lens = f.lenses->selectedLens();
    if (lens) {
        f.focalLengthSlider->setEnabled(true);
        // Fitted to the new lens before the slider is touched.
        const int value = hundredths(clampedFocalLength());
        {
            // setRange() may move the old value and announce it, which would write a passing
            // number into the label. With the signals blocked, the label is set by hand below.
            const QSignalBlocker block(f.focalLengthSlider);
            // An 18 to 55 mm lens gives the range 1800 to 5500.
            f.focalLengthSlider->setRange(
                hundredths(lens->MinFocal), hundredths(std::max(lens->MinFocal, lens->MaxFocal)));
            f.focalLengthSlider->setValue(value);
        }
        f.correctionFocalLengthLabel->setText(formatFocalLength(value / 100.0));
    }
    else {
        f.focalLengthSlider->setEnabled(false);
        f.correctionFocalLengthLabel->clear();
    }
    // Runs without a lens too, which clears the preview and switches the accept button off.
    updateCorrectedImage();
}

// Changes the text alone, so it can follow a drag step by step without correcting the picture.
void CorrectImageDialog::updateFocalLengthLabel(int value)
{
    m_form->correctionFocalLengthLabel->setText(formatFocalLength(value / 100.0));
}

// Replaces the focal length from the Exif data with the user's: a position of 3500 becomes 35 mm,
// which later lenses start from as well.
void CorrectImageDialog::onFocalLengthSliderMoved()
{
    // An action is announced before the slider takes it as its value (and without tracking,
    // a drag takes it only on release): its position is where the action put it.
    m_focalLength = static_cast<float>(m_form->focalLengthSlider->sliderPosition() / 100.0);
    updateCorrectedImage();
}

void CorrectImageDialog::on_skipButton_clicked()
{
    // Emptied before accept(), since the caller reads the result as soon as exec() returns.
    m_corrected = QImage();
    accept();
}

// Starts from m_original each time, so trying several lenses or focal lengths does not pile one
// correction on another.
void CorrectImageDialog::updateCorrectedImage()
{
    Tqn::WaitCursorGuard wait;
    const lfLens* lens = m_form->lenses->selectedLens();
    m_corrected = lens ? correctLensDistortion(lens, clampedFocalLength(), m_original) : QImage();
    m_form->correctedPreviewFrame->setPixmap(m_corrected.isNull() ? QPixmap() : QPixmap::fromImage(m_corrected));
    m_form->okButton->setEnabled(lens != nullptr);
}

} // namespace SlabInventoryModule
