/*
 * Builds a read-only window for one profile, material or cutout, filling it completely while the
 * object is constructed. The three constructors follow one sequence: create the widgets, add the
 * text rows, try the image, settle the shape box, then lay out and size the window. A profile's
 * shape is drawn from the curves it carries, while images and cutout shapes are looked up by item
 * id in the active library. Library exceptions raised during those lookups end with the box
 * hidden, so the text rows remain usable without pictures.
 */
#include "settings/LibraryItemDetailsDialog.h"

#include "library/FieldKeys.h"
#include "library/Library.h"
#include "library/LibraryTables.h"

#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Profile.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <exception>

namespace Field {

namespace {
namespace item_details {

constexpr int kPictureSize = 200;
// Margin on all four sides of a shape: 200 - 2 * 5 leaves a drawing square of 190 pixels, placed
// at (5, 5).
constexpr int kShapeMargin = 5;
constexpr int kFieldsWidth = 440;
// Field ids looked up in a library table. A table may lack either one, so table.field() is tested
// before a value is read.
constexpr int32_t kImageField = 51;
constexpr int32_t kShapeField = 52;
// Binary data and the other type no one can read as text.
constexpr int kBinaryType = 4;
constexpr int kHiddenType = 17;

// Translations are looked up by context. Form texts use the "...Class" context and row captions
// the plain one, and a text requested from the wrong context would appear untranslated.
QString uiText(const char* text)
{
    return QCoreApplication::translate("LibraryItemDetailsDialogClass", text);
}

QString dialogText(const char* text)
{
    return QCoreApplication::translate("LibraryItemDetailsDialog", text);
}

// Picks the naming function for the table the item belongs to. Miscellaneous leaves the switch and
// shares the custom item naming below it, as would a kind without a case of its own.
QString propertyName(Tqn::LibraryTableKind kind, const Tqn::Property& property)
{
    switch (kind) {
    case Tqn::LibraryTableKind::Materials:
        return Tqn::getMaterialPropertyName(property.fieldId, property);
    case Tqn::LibraryTableKind::Cutouts:
        return Tqn::getCutoutPropertyName(property.fieldId, property);
    case Tqn::LibraryTableKind::Profiles:
        return Tqn::getProfilePropertyName(property.fieldId, property);
    case Tqn::LibraryTableKind::Miscellaneous:
        break;
    }
    return Tqn::getCustomItemPropertyName(property.fieldId, property);
}

// Makes a titled box around a fixed 200 x 200 label and hands the label back through the reference
// argument. The fixed size matches the pixmaps painted later, so they are shown unscaled. The
// parent owns the box, and the box owns the label.
QGroupBox* pictureBox(QWidget* parent, const char* name, QLabel*& label, const char* labelName)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    label = new QLabel(box);
    label->setObjectName(QLatin1String(labelName));
    label->setFixedSize(kPictureSize, kPictureSize);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return box;
}

// The cell of a row: the text as it is, never read as markup (names and values come from
// library files).
QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace item_details
} // namespace

// The shape comes from the profile's own curves, so it can appear even when no library is open. A
// profile without curves skips drawing and leaves the box hidden.
LibraryItemDetailsDialog::LibraryItemDetailsDialog(QWidget* parent, const Tqn::Profile& profile)
    : Kit::Dialog(parent)
{
    using namespace item_details;
    setupUi();
    addFields(profile, Tqn::LibraryTableKind::Profiles);
    showPicture(profile, Tqn::LibraryTableKind::Profiles);
    QPixmap shape(kPictureSize, kPictureSize);
    shape.fill(Qt::transparent);
    bool drawn = false;
    if (!profile.curves.empty()) {
        // The painter lives in this inner block so that it has finished with the pixmap before the
        // label receives it.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        Tqn::QtSketchPaintTarget target(painter);
        const int side = kPictureSize - 2 * kShapeMargin;
        drawn = Tqn::drawProfileShape(target, profile, QRect(kShapeMargin, kShapeMargin, side, side), 0xFF000000u, 1.0);
    }
    if (drawn)
        shapeLabel->setPixmap(shape);
    shapeGroupBox->setVisible(drawn);
    finish();
}

// Materials get no shape, so that box is hidden explicitly; finish() comes afterwards so that the
// window is sized without it.
LibraryItemDetailsDialog::LibraryItemDetailsDialog(QWidget* parent, const Tqn::Material& material)
    : Kit::Dialog(parent)
{
    setupUi();
    addFields(material, Tqn::LibraryTableKind::Materials);
    showPicture(material, Tqn::LibraryTableKind::Materials);
    shapeGroupBox->hide();
    finish();
}

// Unlike a profile, a cutout's shape is read from the active library as stored bytes, found by the
// cutout's id. No library, no shape column or an empty value leaves the box hidden.
LibraryItemDetailsDialog::LibraryItemDetailsDialog(QWidget* parent, const Tqn::CutoutInfo& cutout)
    : Kit::Dialog(parent)
{
    using namespace item_details;
    setupUi();
    addFields(cutout, Tqn::LibraryTableKind::Cutouts);
    showPicture(cutout, Tqn::LibraryTableKind::Cutouts);
    bool shown = false;
    const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (library) {
        try {
            const Tqn::PropertyTable& table = library->table(Tqn::LibraryTableKind::Cutouts);
            if (table.field(kShapeField) != nullptr) {
                const QByteArray bytes = table.value(cutout.id.toByteArray(), kShapeField).toByteArray();
                if (!bytes.isEmpty()) {
                    // The box is shown for stored bytes even when they hold no readable shape.
                    shown = true;
                    const int side = kPictureSize - 2 * kShapeMargin;
                    // The shape is painted on its own 190 pixel pixmap and then copied to (5, 5)
                    // of the 200 pixel one, which keeps the margin clear. If paint() reports
                    // failure, the transparent picture is used as it is.
                    QPixmap target(side, side);
                    target.fill(Qt::transparent);
                    QPixmap picture(kPictureSize, kPictureSize);
                    picture.fill(Qt::transparent);
                    if (library->itemTable(Tqn::LibraryTableKind::Cutouts).paint(bytes, target, kShapeField)) {
                        QPainter painter(&picture);
                        painter.drawPixmap(kShapeMargin, kShapeMargin, target);
                    }
                    shapeLabel->setPixmap(picture);
                }
            }
        }
        catch (const std::exception&) {
            // The flag may already be true when painting throws, so it has to be taken back here.
            shown = false;
        }
    }
    shapeGroupBox->setVisible(shown);
    finish();
}

LibraryItemDetailsDialog::~LibraryItemDetailsDialog() = default;

// Creates the whole form and must run first in a constructor, because the later steps use its
// widget pointers unchecked. Ownership follows the Qt parents, so nothing is deleted by hand.
void LibraryItemDetailsDialog::setupUi()
{
    using namespace item_details;
    setObjectName(QStringLiteral("LibraryItemDetailsDialogClass"));
    resize(708, 589);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* inner = new QHBoxLayout(groupBox);
    scrollArea = new QScrollArea(groupBox);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The fields have a fixed width and their value labels wrap, so long text makes the content
    // taller and is reached by vertical scrolling.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget(scrollArea);
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* fields = new QVBoxLayout(scrollAreaWidgetContents);
    fieldsWidget = new Tqn::FieldsWidget(scrollAreaWidgetContents);
    fieldsWidget->setObjectName(QStringLiteral("fieldsWidget"));
    fieldsWidget->setFixedWidth(kFieldsWidth);
    fields->addWidget(fieldsWidget);
    fields->addStretch(1);
    scrollArea->setWidget(scrollAreaWidgetContents);
    inner->addWidget(scrollArea, 1);
    auto* pictures = new QVBoxLayout();
    imageGroupBox = pictureBox(groupBox, "imageGroupBox", imageLabel, "imageLabel");
    shapeGroupBox = pictureBox(groupBox, "shapeGroupBox", shapeLabel, "shapeLabel");
    pictures->addWidget(imageGroupBox);
    pictures->addWidget(shapeGroupBox);
    pictures->addStretch(1);
    inner->addLayout(pictures);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setMinimumSize(120, 48);
    closeButton->setFixedHeight(48);
    closeButton->setAutoDefault(false);
    buttons->addWidget(closeButton);
    outer->addLayout(buttons);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    groupBox->setTitle(uiText("View Details"));
    imageGroupBox->setTitle(uiText("Image"));
    shapeGroupBox->setTitle(uiText("Shape"));
    closeButton->setText(uiText("Close"));
}

// Adds the name row, then one row per property that passes the filters, in the item's own order.
// The value labels and caption texts are appended together, so index i in both lists means the
// same row.
void LibraryItemDetailsDialog::addFields(const Tqn::NamedItem& item, Tqn::LibraryTableKind kind)
{
    using namespace item_details;
    QWidget* parent = fieldsWidget;
    const auto add = [&](const QString& caption, const QString& value) {
        QLabel* valueLabel = plainLabel(parent, value);
        fieldsWidget->addRow(caption, valueLabel, QString());
        m_values.append(valueLabel);
        m_captionTexts.append(caption);
    };
    add(dialogText("Name:"), QString::fromStdString(item.name));
    // Read once per dialog, so changing the setting affects the next dialog opened. Without a
    // stored value, hidden properties stay out.
    const bool showAll = QSettings().value(QLatin1String(Keys::kShowAllLibraryFields), false).toBool();
    for (const Tqn::Property& property : item.properties) {
        // This test comes before the visibility test on purpose of order: a property of type 17 is
        // skipped even if it is visible and all fields are to be shown.
        if (property.type == kBinaryType || property.type == kHiddenType)
            continue;
        if (!showAll && !property.isVisible)
            continue;
        QVariant shown;
        Tqn::propertyValueToVariant(shown, property.type, property.value);
        add(propertyName(kind, property) + QLatin1Char(':'), shown.toString());
    }
}

// Looks up the picture in two steps: the item's row gives a picture id, and the library turns that
// id into an image. An id of 0 counts as no picture, and a null image leaves the box hidden.
void LibraryItemDetailsDialog::showPicture(const Tqn::NamedItem& item, Tqn::LibraryTableKind kind)
{
    using namespace item_details;
    bool drawn = false;
    const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (library) {
        try {
            const Tqn::PropertyTable& table = library->table(kind);
            if (table.field(kImageField) != nullptr) {
                const int32_t imageId = table.value(item.id.toByteArray(), kImageField).toInt();
                // Decoded within the library's bound: the picture comes from a library file.
                const QImage image = imageId != 0 ? library->picture(imageId) : QImage();
                if (!image.isNull()) {
                    QPixmap picture(kPictureSize, kPictureSize);
                    picture.fill(Qt::transparent);
                    // The aspect ratio is kept and the rest stays transparent. A 400 x 100 image
                    // becomes 200 x 50 and is drawn at (0, 75).
                    const QImage scaled
                        = image.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                    QPainter painter(&picture);
                    painter.drawImage(
                        (kPictureSize - scaled.width()) / 2, (kPictureSize - scaled.height()) / 2, scaled);
                    // Painting has to end before the pixmap is given to the label.
                    painter.end();
                    imageLabel->setPixmap(picture);
                    drawn = true;
                }
            }
        }
        catch (const std::exception&) {
            drawn = false;
        }
    }
    imageGroupBox->setVisible(drawn);
}

// Must come last: rows are laid out once all have been added, and the window size depends on which
// boxes are visible. The label search also reaches captions that addRow() created, which
// plainLabel() never handled.
void LibraryItemDetailsDialog::finish()
{
    fieldsWidget->layoutRows(true);
    // Captions and values come from library files and measurements: never read as markup.
    for (QLabel* label : fieldsWidget->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    adjustSize();
}

QStringList LibraryItemDetailsDialog::captions() const
{
    return m_captionTexts;
}

// Reads the texts back from the labels, so the result is what the rows show. The labels belong to
// the form, and the list holds plain pointers to them.
QStringList LibraryItemDetailsDialog::values() const
{
    QStringList texts;
    for (const QLabel* label : m_values)
        texts.append(label->text());
    return texts;
}

} // namespace Field
