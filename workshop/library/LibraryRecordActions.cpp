/*
 * Adds items to a library table, either one at a time through a dialog or one for each file of a
 * list. Both ways decode a picture with loadLibraryPicture() before addImageFile() stores it, put
 * the image id into the item's values and then call insertItemInCatalogs(). No transaction spans
 * the steps here, so items added before a failing file stay. The units callback asks about
 * drawings whose units cannot be read, until one answer is given for all files.
 */
#include "workshop/library/LibraryRecordActions.h"

#include "base/Result.h"
#include "base/files/FileTypes.h"
#include "basegui/CursorGuards.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryPicture.h"
#include "workshop/library/RecordDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace LibraryModule {

namespace {

// Record values are keyed by column name, so the field ids are turned into names once.
const QString kImageColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Image);
const QString kShapeColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Shape);
const QString kNameColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Name);

} // namespace

// Returns the new item's id, or an empty one when the dialog is cancelled. A templateId whose item
// is 0 starts a blank record. The loop ends only by a successful insert or by run() returning
// false.
Tqn::LibraryId addLibraryRecord(QWidget* parent, const QString& title, LibraryTable& table, LibraryDatabase& images,
    const Tqn::LibraryId& templateId, const std::vector<int32_t>& catalogs, const RunDialog& run,
    const ShowCritical& critical)
{
    std::vector<QVariant> templateValues;
    // Stays 0 when the table has no image field or the template has no picture; then there is none
    // to carry over below.
    int32_t templateImage = 0;
    QPixmap picture;
    double scale = 1.0;
    if (templateId.item != 0) {
        templateValues = Tqn::PropertyDatabase::selectRows(table, templateId.toByteArray());
        if (table.field(FieldId::Image)) {
            templateImage = table.value(templateId.toByteArray(), FieldId::Image).toInt();
            if (templateImage != 0) {
                picture = QPixmap::fromImage(images.image(templateImage));
                if (table.hasImageScale())
                    scale = images.imageScale(templateImage);
            }
        }
    }
    AddRecordDialog dialog(parent, title, table, templateValues, picture, scale);
    // A picture added in an earlier round of this dialog is not added again.
    QString addedFile;
    int32_t addedImage = 0;
    // What was typed stays in the dialog: a record refused is shown again to be corrected or
    // cancelled, with the reason said first.
    while (run(dialog)) {
        Tqn::RecordValues values = dialog.values();
        const QString& file = dialog.pictureFile();
        if (!file.isEmpty()) {
            // If a.png was stored as image 12 and the record was then refused, the next round with
            // a.png reuses 12, while choosing b.png stores a new image. A file that failed leaves
            // addedFile empty, so it is tried again.
            if (file != addedFile) {
                // The decoded picture is dropped: decoding only decides whether the file may be
                // stored.
                addedImage = loadLibraryPicture(file) ? images.addImageFile(file) : 0;
                addedFile = addedImage != 0 ? file : QString();
            }
            if (addedImage == 0) {
                critical(title,
                    QCoreApplication::translate("LibraryModule::LibraryFrame", "Cannot load image '%1'.")
                        .arg(QDir::toNativeSeparators(file)));
                continue;
            }
            // Set in each round, also for a picture already stored, because the scale may have
            // been changed in the dialog since.
            if (table.hasImageScale())
                images.setImageScale(addedImage, dialog.pictureScale());
            values.insert(kImageColumn, addedImage);
        }
        else if (!file.isNull() && templateId.item != 0 && templateImage != 0) {
            // An empty but non-null file name keeps the template's picture, and the new item
            // refers to the same image id. A null name leaves the image column as dialog.values()
            // gave it.
            values.insert(kImageColumn, templateImage);
        }
        const Tqn::Result<Tqn::LibraryId> id = table.insertItemInCatalogs(values, catalogs);
        if (id)
            return *id;
        critical(title,
            Tqn::textUnder(QCoreApplication::translate("LibraryModule::LibraryFrame", "Cannot add record to database."),
                id.message()));
    }
    return {};
}

// Gives millimetres per drawing unit: 25.4 for inches, 1.0 for millimetres and also for a box
// closed without a choice.
DrawingUnitsAnswer askDrawingUnitsBox(QWidget* parent, const QString& fileName)
{
    QMessageBox box(QMessageBox::Question, parent ? parent->window()->windowTitle() : QString(),
        QCoreApplication::translate("LibraryModule::LibraryFrame", "Cannot read the units from file \"%1\".")
                .arg(fileName)
            + u'\n'
            + QCoreApplication::translate("LibraryModule::LibraryFrame", "Please select the units used by the DXF."),
        QMessageBox::NoButton, parent);
    // Keeps a file name that contains markup characters from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    auto* all = new QCheckBox(QCoreApplication::translate("LibraryModule::LibraryFrame", "Apply to all files"), &box);
    // The check box is added as a button of the box, where a click would close it. With its
    // signals blocked it only toggles, and its state is read after exec().
    all->blockSignals(true);
    box.addButton(all, QMessageBox::ActionRole);
    QPushButton* inches
        = box.addButton(QCoreApplication::translate("LibraryModule::LibraryFrame", "Inches"), QMessageBox::ActionRole);
    QPushButton* millimetres = box.addButton(
        QCoreApplication::translate("LibraryModule::LibraryFrame", "Millimeters"), QMessageBox::ActionRole);
    // Keeps Enter from pressing a unit button merely because it has the focus.
    inches->setAutoDefault(false);
    millimetres->setAutoDefault(false);
    {
        Tqn::OverrideCursorStack cursors = Tqn::saveOverrideCursors();
        box.exec();
    }
    return { box.clickedButton() == inches ? 25.4 : 1.0, all->isChecked() };
}

ShapeEditor::UnitsCallback applyToAllUnitCallback(QWidget* parent, AskDrawingUnits ask)
{
    // Shared by all copies of the returned callback, so an answer given through one copy holds for
    // the others; 0.0 means nothing is remembered. If the first file is answered with inches and
    // "Apply to all files", the second gets 25.4 without a question. Each call of
    // applyToAllUnitCallback() starts afresh.
    auto remembered = std::make_shared<double>(0.0);
    return [parent, ask = std::move(ask), remembered](const QFileInfo& file) {
        if (*remembered > 0.0)
            return *remembered;
        const DrawingUnitsAnswer answer = ask(parent, file.fileName());
        if (answer.applyToAll)
            *remembered = answer.millimetresPerUnit;
        return answer.millimetresPerUnit;
    };
}

QString addManyFileFilter(bool hasImage, bool hasShape)
{
    const QString images = QCoreApplication::translate("LibraryModule::LibraryFrame", "Image files")
        + QStringLiteral(" (*.bmp *.gif *.jpg *.jpeg *.png)");
    const QString shapes
        = QCoreApplication::translate("LibraryModule::LibraryFrame", "Shape files") + QStringLiteral(" (*.dxf *.tqn8)");
    // The combined filter comes first, which a Qt file dialog preselects. A table with neither
    // field gets the picture filter.
    if (hasImage && hasShape)
        return QCoreApplication::translate("LibraryModule::LibraryFrame", "Supported files")
            + QStringLiteral(" (*.bmp *.gif *.jpg *.jpeg *.png *.dxf *.tqn8);;") + images + QStringLiteral(";;")
            + shapes;
    return hasShape ? shapes : images;
}

// A file that fails at any step is listed in notLoaded by its base name, and the loop goes on with
// the next one.
AddedFromFiles addRecordsFromFiles(LibraryTable& table, LibraryDatabase& images, const QStringList& files,
    Tqn::RecordValues common, const std::vector<int32_t>& catalogs, QWidget* parent)
{
    const bool hasImage = table.field(FieldId::Image) != nullptr;
    const bool hasShape = table.field(FieldId::Shape) != nullptr;
    const bool hasName = table.field(FieldId::Name) != nullptr;
    AddedFromFiles out;
    // One set of values serves all files, so each round must overwrite what the previous file put
    // in.
    Tqn::RecordValues values = std::move(common);
    for (const QString& file : files) {
        const QFileInfo info(file);
        const Tqn::FileKind kind = Tqn::fileKindOfName(file);
        const bool shapeFile = kind == Tqn::FileKind::Dxf || kind == Tqn::FileKind::Measurement;
        // A shape file for a table without a shape field goes to the picture branch, where it has
        // to decode as a picture or is listed as not loaded.
        if (hasShape && shapeFile) {
            // A table without a shape editor ends like a shape that cannot be read.
            const std::optional<QByteArray> shape
                = table.shapeEditor() ? table.shapeEditor()->loadShape(file, parent) : std::nullopt;
            if (!shape) {
                out.notLoaded << info.completeBaseName();
                continue;
            }
            values.insert(kShapeColumn, *shape);
            // Clears the picture of an earlier file: after a.png, the item of b.dxf would
            // otherwise carry a's image. The picture branch clears the shape for the same reason.
            if (hasImage)
                values.insert(kImageColumn, QVariant());
        }
        else {
            const int32_t imageId = loadLibraryPicture(file) ? images.addImageFile(file) : 0;
            if (imageId <= 0) {
                out.notLoaded << info.completeBaseName();
                continue;
            }
            values.insert(kImageColumn, imageId);
            if (hasShape)
                values.insert(kShapeColumn, QVariant());
        }
        // Replaces any name in the common values. Only the last suffix is cut, so "door.v2.png"
        // becomes "door.v2".
        if (hasName)
            values.insert(kNameColumn, info.completeBaseName());
        // The reason for a refused insert is dropped; an id with item 0 marks the failure.
        const Tqn::LibraryId id = table.insertItemInCatalogs(values, catalogs).valueOr({});
        if (id.item == 0)
            out.notLoaded << info.completeBaseName();
        else
            out.added.push_back(id);
    }
    return out;
}

// Puts each name on its own indented line. An empty list still gives the heading, so the caller
// checks for names first.
QString filesNotLoadedText(const QStringList& names)
{
    QString text = QCoreApplication::translate("LibraryModule::LibraryFrame", "The following files cannot be loaded:");
    for (const QString& name : names)
        text += QStringLiteral("\n\t") + name;
    return text;
}

} // namespace LibraryModule
