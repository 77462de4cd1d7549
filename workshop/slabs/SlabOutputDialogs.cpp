/*
 * Asks what to print or export, and how, in three dialogs: QR code stickers, slab images and a
 * Vantry library. Each constructor builds its widgets and then fills them from the dialog's own
 * settings group. The accepting handler checks the input where it can be wrong, writes the answers
 * back and calls accept(), so Cancel leaves most stored answers as they were. Saved page layouts
 * and a browsed library path are the exceptions, written as soon as they are chosen. The dialogs
 * do no printing or exporting themselves: their getters hand the answers over.
 */
#include "workshop/slabs/SlabOutputDialogs.h"

#include "workshop/core/files/FileUtils.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModuleSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QIntValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

namespace Keys = Workshop::Keys;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The settings group of one dialog inside "Slab Creator".
class DialogSettings : public SlabInventorySettings {
public:
    // The base constructor has already opened the outer group, and beginGroup nests, so a key ends
    // up as outer group, dialog group, key. Two dialogs can therefore use the same key, as both
    // export dialogs do with kExportCurrentView, without sharing a value.
    explicit DialogSettings(const char* group) { beginGroup(key(group)); }
};

QPushButton* pushButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Radio buttons with the same parent exclude each other by default, so a dialog that asks two
// questions under one parent must split them with a QButtonGroup for each.
QRadioButton* radioButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The dialog's accepting button (the default) and Cancel, which rejects, at the right.
QHBoxLayout* buttonRow(QDialog* dialog, QPushButton* accepting, const QString& cancelText)
{
    // The row is made without a parent; the caller's addLayout gives it one.
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Enter presses this button unless another push button of the dialog has the focus.
    accepting->setDefault(true);
    QPushButton* cancel = pushButton(cancelText, "cancelButton", dialog);
    row->addWidget(accepting);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// A whole number of at least the smallest side and at most the largest.
std::optional<int> imageSide(const QLineEdit* edit)
{
    // Text that is no whole number, such as "12a" or an empty field, clears ok and gives no value,
    // just like a number out of range.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value < kMinImageSide || value > kMaxImageSide)
        return std::nullopt;
    return value;
}

} // namespace

// The three counts serve only to label, enable and preselect the choices and are not kept. The
// fields and the minimum QR size are kept to be handed to the page layout manager.
PrintSlabQrCodeDialog::PrintSlabQrCodeDialog(
    int selectedCount, int viewCount, int libraryCount, QrPrintableFields fields, double minimumQrSize, QWidget* parent)
    : QDialog(parent)
    , m_fields(std::move(fields))
    , m_minimumQrSize(minimumQrSize)
{
    setObjectName(QStringLiteral("PrintSlabQrCodeDialog"));
    setWindowTitle(tr("Print QR Code"));
    resize(325, 230);
    auto* grid = new QGridLayout(this);
    auto* options = new QLabel(tr("Print QR code for:"), this);
    options->setObjectName(QStringLiteral("optionsLabel"));
    grid->addWidget(options, 0, 0, 1, 3);
    m_selection = radioButton(tr("Selected slab"), "selectionRadioButton", this);
    m_view = radioButton(tr("Current view (%1 slabs)").arg(viewCount), "currentViewRadioButton", this);
    m_library = radioButton(tr("Whole library (%1 slabs)").arg(libraryCount), "libraryRadioButton", this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : { m_selection, m_view, m_library })
        group->addButton(b);
    grid->addWidget(m_selection, 1, 0, 1, 3);
    grid->addWidget(m_view, 2, 0, 1, 3);
    grid->addWidget(m_library, 3, 0, 1, 3);
    m_perInstance = new QCheckBox(tr("Create a QR code for each slab instance."), this);
    m_perInstance->setObjectName(QStringLiteral("perSlabInstanceCheckBox"));
    grid->addWidget(m_perInstance, 4, 0, 1, 3);
    auto* layoutLabel = new QLabel(tr("Page layout:"), this);
    layoutLabel->setObjectName(QStringLiteral("pageLayoutLabel"));
    m_layouts = new QComboBox(this);
    m_layouts->setObjectName(QStringLiteral("pageLayoutComboBox"));
    m_manage = pushButton(tr("Manage..."), "managePageLayoutButton", this);
    grid->addWidget(layoutLabel, 5, 0);
    grid->addWidget(m_layouts, 5, 1);
    grid->addWidget(m_manage, 5, 2);
    auto* skipLabel = new QLabel(tr("Numbers of stickers to leave blank on the first page:"), this);
    skipLabel->setObjectName(QStringLiteral("skipStickerLabel"));
    skipLabel->setWordWrap(true);
    m_skip = new QSpinBox(this);
    m_skip->setObjectName(QStringLiteral("skipStickersSpinBox"));
    m_skip->setAlignment(Qt::AlignRight);
    m_skip->setMinimum(0);
    grid->addWidget(skipLabel, 6, 0, 1, 2);
    grid->addWidget(m_skip, 6, 2);
    // The empty row 7 takes the spare height, which keeps the buttons at the bottom when the
    // dialog grows.
    grid->setRowStretch(7, 1);
    m_ok = pushButton(tr("OK"), "okButton", this);
    grid->addLayout(buttonRow(this, m_ok, tr("Cancel")), 8, 0, 1, 3);

    // The whole library stays enabled whatever the counts are, so there is a choice left to fall
    // back on.
    m_selection->setEnabled(selectedCount > 0);
    m_view->setEnabled(viewCount > 0);
    connect(m_layouts, &QComboBox::currentIndexChanged, this,
        &PrintSlabQrCodeDialog::on_pageLayoutComboBox_currentIndexChanged);
    connect(m_manage, &QPushButton::clicked, this, &PrintSlabQrCodeDialog::on_managePageLayoutButton_clicked);
    connect(m_ok, &QPushButton::clicked, this, &PrintSlabQrCodeDialog::on_okButton_clicked);

    DialogSettings settings(Keys::Slabs::kPrintSlabQrCodeDialog);
    // A stored set that does not read gives what read before the damage; nothing is written
    // back until the user saves the layouts.
    pageLayouts = readStoredQrCodePageLayouts(settings.value(key(Keys::Slabs::kPageLayouts)).toByteArray());
    updatePageLayouts(settings.value(key(Keys::Slabs::kLastPageLayout)).toString());
    const int mode = settings.value(key(Keys::Slabs::kLastExportMode), 0).toInt();
    // The stored mode is 0 for the selection, 1 for the view and 2 for the library, and an
    // unusable one falls through to the next wider choice. With mode 0, nothing selected and 12
    // slabs in the view, the view is checked; with an empty view as well, the library is.
    if (selectedCount >= 1 && mode == 0)
        m_selection->setChecked(true);
    else if (viewCount >= 1 && (mode == 0 || mode == 1))
        m_view->setChecked(true);
    else
        m_library->setChecked(true);
    m_perInstance->setChecked(settings.value(key(Keys::Slabs::kLastPerSlabInstance), true).toBool());
    // This must come after updatePageLayouts, which sets the maximum from the chosen layout: a
    // spin box cuts a value to its range, so a larger stored number would be lost to the default
    // maximum.
    m_skip->setValue(settings.value(key(Keys::Slabs::kLastSkipStickers), 0).toInt());
}

// The combo box rows follow the iteration order of pageLayouts, so the row number is also the
// position in the container. Code that changes pageLayouts has to call updatePageLayouts
// afterwards, or the two drift apart. With no valid row the result is a new layout.
QrCodePageLayout PrintSlabQrCodeDialog::currentPageLayout() const
{
    const int index = m_layouts->currentIndex();
    if (index < 0 || index >= static_cast<int>(pageLayouts.size()))
        return newQrCodePageLayout();
    return std::next(pageLayouts.begin(), index)->second;
}

// Refills the combo box from pageLayouts and selects the layout called name. The name is compared
// without regard to case, and the first row is taken when none matches, as on the first run, when
// the stored name is empty.
void PrintSlabQrCodeDialog::updatePageLayouts(const QString& name)
{
    // One default layout is put in when there is none, so the list has at least one row and row 0
    // can be selected below.
    if (pageLayouts.empty())
        pageLayouts.emplace(tr("default"), newQrCodePageLayout());
    // Clearing and filling the box would otherwise run the index handler on half-filled lists. As
    // the final setCurrentIndex is silent too, the handler is called by hand at the end.
    const QSignalBlocker block(m_layouts);
    m_layouts->clear();
    int current = 0;
    int row = 0;
    for (const auto& [layoutName, layout] : pageLayouts) {
        m_layouts->addItem(layoutName);
        if (QString::compare(layoutName, name, Qt::CaseInsensitive) == 0)
            current = row;
        ++row;
    }
    m_layouts->setCurrentIndex(current);
    on_pageLayoutComboBox_currentIndexChanged(current);
}

void PrintSlabQrCodeDialog::on_pageLayoutComboBox_currentIndexChanged(int index)
{
    // A combo box without a current row reports -1, and then there is no layout to take a maximum
    // from.
    if (index == -1)
        return;
    const QrCodePageLayout layout = currentPageLayout();
    // At least one sticker of the first page remains to be printed: 3 columns and 8 rows make 24
    // stickers, so at most 23 can be left blank. Lowering the maximum also lowers a value above
    // it.
    m_skip->setMaximum(layout.nColumns * layout.nRows - 1);
}

void PrintSlabQrCodeDialog::on_managePageLayoutButton_clicked()
{
    ManageQrCodePageLayoutDialog manage(m_fields, m_minimumQrSize, this);
    // The manager works on a copy, so cancelling it leaves this dialog's layouts untouched.
    manage.layouts = pageLayouts;
    if (manage.exec() != QDialog::Accepted)
        return;
    // The current layout is remembered by name, since added or removed layouts can shift the rows.
    // If it was renamed or deleted, updatePageLayouts selects the first row.
    const QString current = m_layouts->currentText();
    pageLayouts = manage.layouts;
    // The layouts are stored here and not with the other answers, so they are kept even when the
    // print dialog is then cancelled.
    DialogSettings(Keys::Slabs::kPrintSlabQrCodeDialog)
        .setValue(key(Keys::Slabs::kPageLayouts), storedQrCodePageLayouts(pageLayouts));
    updatePageLayouts(current);
}

void PrintSlabQrCodeDialog::on_okButton_clicked()
{
    DialogSettings settings(Keys::Slabs::kPrintSlabQrCodeDialog);
    // The numbers must match those the constructor reads. What is stored is the choice in force:
    // if a stored 0 fell back to the view, OK replaces it with 1.
    settings.setValue(key(Keys::Slabs::kLastExportMode), m_selection->isChecked() ? 0 : m_view->isChecked() ? 1 : 2);
    settings.setValue(key(Keys::Slabs::kLastPerSlabInstance), m_perInstance->isChecked());
    settings.setValue(key(Keys::Slabs::kLastSkipStickers), m_skip->value());
    settings.setValue(key(Keys::Slabs::kLastPageLayout), m_layouts->currentText());
    accept();
}

// The button group keeps one of the three checked, so the library is what remains when neither of
// the others is.
SlabSelection::Scope PrintSlabQrCodeDialog::scope() const
{
    if (m_selection->isChecked())
        return SlabSelection::Scope::Selected;
    return m_view->isChecked() ? SlabSelection::Scope::View : SlabSelection::Scope::Library;
}

bool PrintSlabQrCodeDialog::perSlabInstance() const
{
    return m_perInstance->isChecked();
}

int PrintSlabQrCodeDialog::stickersToSkip() const
{
    return m_skip->value();
}

ExportSlabImagesDialog::ExportSlabImagesDialog(int viewCount, int libraryCount, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ExportSlabImagesDialog"));
    setWindowTitle(tr("Export Slab Images"));
    auto* top = new QVBoxLayout(this);
    m_view = radioButton(tr("Export current view (%1 slabs)").arg(viewCount), "exportCurrentViewRadioButton", this);
    m_all = radioButton(tr("Export all (%1 slabs)").arg(libraryCount), "exportAllRadioButton", this);
    auto* sets = new QButtonGroup(this);
    sets->addButton(m_view);
    sets->addButton(m_all);
    top->addWidget(m_view);
    top->addWidget(m_all);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(tr("Folder:"), this), 0, 0);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("folderEdit"));
    form->addWidget(m_folder, 0, 1);
    QPushButton* browse = pushButton(QStringLiteral("..."), "browseFolderButton", this);
    form->addWidget(browse, 0, 2);
    form->addWidget(new QLabel(tr("Format:"), this), 1, 0);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("formatComboBox"));
    m_format->addItem(tr("Joint Photographic Experts Group") + QStringLiteral(" (*.jpg)"), QStringLiteral(".jpg"));
    m_format->addItem(tr("Portable Network Graphics") + QStringLiteral(" (*.png)"), QStringLiteral(".png"));
    form->addWidget(m_format, 1, 1, 1, 2);
    top->addLayout(form);
    auto* sizeBox = new QGroupBox(tr("Image size"), this);
    sizeBox->setObjectName(QStringLiteral("imageSizeGroupBox"));
    auto* sizeForm = new QGridLayout(sizeBox);
    // These two radio buttons need no button group: sizeBox is the parent of both and of no other
    // radio button.
    m_fixedScale = radioButton(tr("Fixed scale:"), "fixedScaleRadioButton", sizeBox);
    m_scale = new QDoubleSpinBox(sizeBox);
    m_scale->setObjectName(QStringLiteral("scaleSpinBox"));
    m_scale->setRange(0.01, 100);
    sizeForm->addWidget(m_fixedScale, 0, 0);
    sizeForm->addWidget(m_scale, 0, 1);
    sizeForm->addWidget(new QLabel(tr("mm/pixel"), sizeBox), 0, 2);
    m_fixedSize = radioButton(tr("Fixed size:"), "fixedSizeRadioButton", sizeBox);
    sizeForm->addWidget(m_fixedSize, 1, 0);
    // Both fields share the validator, and since setValidator takes no ownership, the dialog is
    // its parent. A validator lets unfinished input stand, such as an empty field, so the OK
    // handler checks the numbers again.
    auto* validator = new QIntValidator(kMinImageSide, kMaxImageSide, this);
    m_width = new QLineEdit(sizeBox);
    m_width->setObjectName(QStringLiteral("widthEdit"));
    m_width->setValidator(validator);
    m_height = new QLineEdit(sizeBox);
    m_height->setObjectName(QStringLiteral("heightEdit"));
    m_height->setValidator(validator);
    sizeForm->addWidget(new QLabel(tr("Width:"), sizeBox), 2, 0);
    sizeForm->addWidget(m_width, 2, 1);
    sizeForm->addWidget(new QLabel(tr("pixels"), sizeBox), 2, 2);
    sizeForm->addWidget(new QLabel(tr("Height:"), sizeBox), 3, 0);
    sizeForm->addWidget(m_height, 3, 1);
    sizeForm->addWidget(new QLabel(tr("pixels"), sizeBox), 3, 2);
    top->addWidget(sizeBox);
    m_ok = pushButton(tr("OK"), "okButton", this);
    top->addLayout(buttonRow(this, m_ok, tr("Cancel")));

    DialogSettings settings(Keys::Slabs::kExportSlabImagesDialog);
    (settings.value(key(Keys::Slabs::kExportCurrentView), true).toBool() ? m_view : m_all)->setChecked(true);
    // Without a stored folder the dialog proposes one on the desktop. Only the path is put
    // together here; the folder is not made.
    QString folderText = settings.value(key(Keys::Slabs::kFolder)).toString();
    if (folderText.isEmpty())
        folderText = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                         .absoluteFilePath(tr("Slab images"));
    m_folder->setText(QDir::toNativeSeparators(folderText));
    // An unknown or missing suffix is not found and gives -1, which selects the first format,
    // JPEG.
    const int format = m_format->findData(settings.value(key(Keys::Slabs::kFormat)).toString());
    m_format->setCurrentIndex(format < 0 ? 0 : format);
    (settings.value(key(Keys::Slabs::kUseFixedScale), true).toBool() ? m_fixedScale : m_fixedSize)->setChecked(true);
    m_scale->setValue(settings.value(key(Keys::Slabs::kFixedScale), 1.0).toDouble());
    m_width->setText(settings.value(key(Keys::Slabs::kFixedWidth), QStringLiteral("1920")).toString());
    m_height->setText(settings.value(key(Keys::Slabs::kFixedHeight), QStringLiteral("1080")).toString());

    // Editing a value picks the kind of size it belongs to. These connections come after the
    // stored values are set; made earlier, loading the width and height would switch a stored
    // fixed scale to fixed size.
    connect(m_scale, &QDoubleSpinBox::valueChanged, m_fixedScale, [this] { m_fixedScale->click(); });
    connect(m_width, &QLineEdit::textChanged, m_fixedSize, [this] { m_fixedSize->click(); });
    connect(m_height, &QLineEdit::textChanged, m_fixedSize, [this] { m_fixedSize->click(); });
    connect(browse, &QPushButton::clicked, this, &ExportSlabImagesDialog::on_browseFolderButton_clicked);
    connect(m_ok, &QPushButton::clicked, this, &ExportSlabImagesDialog::on_okButton_clicked);
}

QString ExportSlabImagesDialog::folder() const
{
    return m_folder->text();
}

// The suffix is the item's data, not its label, so it does not depend on the translation. The same
// string is stored as the format and looked up by the constructor.
QString ExportSlabImagesDialog::fileSuffix() const
{
    return m_format->currentData().toString();
}

bool ExportSlabImagesDialog::exportCurrentView() const
{
    return m_view->isChecked();
}

// Both kinds of size are filled in, and fixedScale tells which one counts. With a fixed scale the
// width and height have not been checked by the OK handler, so an unreadable one becomes the
// smallest side.
ImageSize ExportSlabImagesDialog::imageSize() const
{
    ImageSize size;
    size.fixedScale = m_fixedScale->isChecked();
    size.millimetresPerPixel = m_scale->value();
    size.width = imageSide(m_width).value_or(kMinImageSide);
    size.height = imageSide(m_height).value_or(kMinImageSide);
    return size;
}

void ExportSlabImagesDialog::on_browseFolderButton_clicked()
{
    const QString chosen
        = QFileDialog::getExistingDirectory(this, tr("Select Folder"), m_folder->text(), QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

// Each failed check marks the faulty field, shows a message and returns, so the dialog stays open
// and nothing is stored.
void ExportSlabImagesDialog::on_okButton_clicked()
{
    const QString text = m_folder->text();
    const QFileInfo info(text);
    // A folder that does not exist yet is accepted; only an empty text or a path that names
    // something other than a folder is refused.
    if (text.isEmpty() || (info.exists() && !info.isDir())) {
        m_folder->selectAll();
        m_folder->setFocus();
        QMessageBox::critical(this, windowTitle(), tr("Select a folder."), QMessageBox::Ok);
        return;
    }
    // With a fixed scale the width and height are not used, so bad text in them does not stop the
    // export.
    if (m_fixedSize->isChecked()) {
        // The width is checked before the height, and the first bad one ends the check, so the
        // user sees one message at a time.
        for (auto [edit, message] : { std::pair { m_width, tr("Fixed width must be at least %1 pixels.") },
                 std::pair { m_height, tr("Fixed height must be at least %1 pixels.") } }) {
            bool ok = false;
            const int value = edit->text().trimmed().toInt(&ok);
            if (!ok || value < kMinImageSide || value > kMaxImageSide) {
                edit->selectAll();
                edit->setFocus();
                // The message about the largest side is for numbers that were read and are too
                // big; text that does not read as a number gets the one about the smallest side.
                const QString shown = ok && value > kMaxImageSide
                    ? tr("The image size can be at most %1 pixels.").arg(kMaxImageSide)
                    : message.arg(kMinImageSide);
                QMessageBox::critical(this, windowTitle(), shown, QMessageBox::Ok);
                return;
            }
        }
    }
    DialogSettings settings(Keys::Slabs::kExportSlabImagesDialog);
    settings.setValue(key(Keys::Slabs::kExportCurrentView), m_view->isChecked());
    settings.setValue(key(Keys::Slabs::kFolder), text);
    settings.setValue(key(Keys::Slabs::kFormat), fileSuffix());
    settings.setValue(key(Keys::Slabs::kUseFixedScale), m_fixedScale->isChecked());
    // Only the values of the chosen kind are stored. The other kind keeps those of its last use,
    // which the next dialog shows again.
    if (m_fixedScale->isChecked())
        settings.setValue(key(Keys::Slabs::kFixedScale), m_scale->value());
    else {
        settings.setValue(key(Keys::Slabs::kFixedWidth), m_width->text());
        settings.setValue(key(Keys::Slabs::kFixedHeight), m_height->text());
    }
    accept();
}

ExportVantryLibraryDialog::ExportVantryLibraryDialog(int viewCount, int libraryCount, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportVantryLibraryDialogClass"));
    setWindowTitle(tr("Export Vantry library"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("File:"), this), 0, 0);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("fileLineEdit"));
    grid->addWidget(m_file, 0, 1);
    QPushButton* browse = pushButton(QStringLiteral("..."), "browseFileButton", this);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(tr("What would you like to export?"), this), 1, 0, 1, 3);
    m_view = radioButton(tr("Current view (%1 slabs)").arg(viewCount), "currentViewRadioButton", this);
    m_all = radioButton(tr("Whole library (%1 slabs)").arg(libraryCount), "allRadioButton", this);
    grid->addWidget(m_view, 2, 0, 1, 3);
    grid->addWidget(m_all, 3, 0, 1, 3);
    grid->addWidget(new QLabel(tr("What fields should be shown in the app?"), this), 4, 0, 1, 3);
    m_visible = radioButton(tr("Only the visible fields"), "visibleFieldsRadioButton", this);
    m_allFields = radioButton(tr("All fields"), "allFieldsRadioButton", this);
    grid->addWidget(m_visible, 5, 0, 1, 3);
    grid->addWidget(m_allFields, 6, 0, 1, 3);
    // All four radio buttons have the dialog as their parent, so without these two groups choosing
    // the fields would uncheck the choice of slabs.
    auto* slabs = new QButtonGroup(this);
    slabs->addButton(m_view);
    slabs->addButton(m_all);
    auto* fields = new QButtonGroup(this);
    fields->addButton(m_visible);
    fields->addButton(m_allFields);
    m_export = pushButton(tr("Export"), "exportButton", this);
    grid->addLayout(buttonRow(this, m_export, tr("Cancel")), 7, 0, 1, 3);

    // The file chooser is a replaceable function, and the browse handler goes through it. It gets
    // the owner and a start path and answers with the chosen path, or an empty string when
    // cancelled.
    chooseFile = [](QWidget* owner, const QString& start) {
        return QFileDialog::getSaveFileName(owner, ExportVantryLibraryDialog::tr("Export Vantry library"), start,
            ExportVantryLibraryDialog::tr("Vantry library files") + QStringLiteral(" (*.vantry)"));
    };
    DialogSettings settings(Keys::Slabs::kExportVantryLibraryDialog);
    m_file->setText(QDir::toNativeSeparators(settings.value(key(Keys::Slabs::kExportFilePath)).toString()));
    m_view->setEnabled(viewCount != 0);
    // A stored choice of the current view is ignored while the view is empty, as its button is
    // disabled; the whole library is checked instead.
    const bool view = settings.value(key(Keys::Slabs::kExportCurrentView), false).toBool() && viewCount != 0;
    (view ? m_view : m_all)->setChecked(true);
    (settings.value(key(Keys::Slabs::kExportVisibleFields), false).toBool() ? m_visible : m_allFields)
        ->setChecked(true);
    connect(browse, &QPushButton::clicked, this, &ExportVantryLibraryDialog::on_browseFileButton_clicked);
    connect(m_export, &QPushButton::clicked, this, &ExportVantryLibraryDialog::on_exportButton_clicked);
}

// Gives the typed path with forward slashes and the library suffix. Empty or blank text stays
// empty instead of turning into a bare ".vantry", and the handlers rely on that to notice a
// missing path.
QString ExportVantryLibraryDialog::filePath() const
{
    const QString text = QDir::fromNativeSeparators(m_file->text().trimmed());
    return text.isEmpty() ? QString() : Workshop::ensureSuffix(text, QStringLiteral(".vantry"));
}

bool ExportVantryLibraryDialog::exportCurrentView() const
{
    return m_view->isChecked();
}

bool ExportVantryLibraryDialog::visibleFieldsOnly() const
{
    return m_visible->isChecked();
}

void ExportVantryLibraryDialog::on_browseFileButton_clicked()
{
    DialogSettings settings(Keys::Slabs::kExportVantryLibraryDialog);
    // The chooser starts at the typed path, else at the last stored one, else in the home folder.
    QString start = filePath();
    if (start.isEmpty())
        start = settings.value(key(Keys::Slabs::kExportFilePath), QDir::homePath()).toString();
    const QString chosen = chooseFile(this, start);
    if (chosen.isEmpty())
        return;
    const QString path = Workshop::ensureSuffix(QDir::fromNativeSeparators(chosen), QStringLiteral(".vantry"));
    // The path is stored at once, so the next chooser can start there even if this dialog is
    // cancelled.
    settings.setValue(key(Keys::Slabs::kExportFilePath), path);
    // The path is kept in the form filePath() returns, with forward slashes and the suffix,
    // because the export handler compares the two as strings.
    m_browsedPath = path;
    m_file->setText(QDir::toNativeSeparators(path));
}

// The order matters: the path is checked, then overwriting is confirmed, and only then is the
// folder made and the answers stored. A refusal or failure at any step returns with the dialog
// still open.
void ExportVantryLibraryDialog::on_exportButton_clicked()
{
    const QString path = filePath();
    // A relative path is refused because it would depend on the program's current working folder.
    if (path.isEmpty() || QFileInfo(path).isRelative()) {
        m_file->selectAll();
        m_file->setFocus();
        QMessageBox::critical(this, windowTitle(), tr("Select a file."), QMessageBox::Ok);
        return;
    }
    const QFileInfo info(path);
    // The question comes for an existing file whose path is not the one last picked in the
    // chooser. Typing another path after browsing brings it back.
    if (path != m_browsedPath && info.exists()) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(this, windowTitle(),
            tr("'%1' already exists.\nDo you want to overwrite it?").arg(info.fileName()),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // mkpath makes all missing parent folders and also succeeds when the folder is already there,
    // so an existing folder does not stop the export.
    if (!QDir().mkpath(info.absolutePath())) {
        QMessageBox::critical(this, tr("Error"),
            tr("Cannot create path '%1'.").arg(QDir::toNativeSeparators(info.absolutePath())), QMessageBox::Ok);
        return;
    }
    // The old file stays until the export has made the new one whole: the job replaces it.
    DialogSettings settings(Keys::Slabs::kExportVantryLibraryDialog);
    // The completed path is stored, not the raw text, so the next dialog shows it with its suffix.
    settings.setValue(key(Keys::Slabs::kExportFilePath), path);
    settings.setValue(key(Keys::Slabs::kExportCurrentView), m_view->isChecked());
    settings.setValue(key(Keys::Slabs::kExportVisibleFields), m_visible->isChecked());
    accept();
}

} // namespace SlabInventoryModule
