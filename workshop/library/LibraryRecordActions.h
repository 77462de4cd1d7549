#pragma once
// Adding records to a table of the editable copy: one through the record dialog (new or filled
// from a template record), many from picture and shape files with values common to all, and
// the question for the units of a drawing file that states none.

#include "sketch/LibraryItemId.h"
#include "widgets/db/PropertyTable.h"
#include "workshop/library/ShapeEditor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace LibraryModule {

class LibraryDatabase;
class LibraryTable;

// Runs a dialog; true when it was accepted.
using RunDialog = std::function<bool(QDialog& dialog)>;
// A critical message box with one OK button.
using ShowCritical = std::function<void(const QString& title, const QString& text)>;

// Opens the record dialog (filled from the template when its number is not 0) and inserts the
// record, a member of the catalogs; the new id, number 0 when the dialog was cancelled. A
// record that cannot be added (or its picture loaded) is said with the reason, and the dialog
// comes up again with everything typed in it.
Tqn::LibraryId addLibraryRecord(QWidget* parent, const QString& title, LibraryTable& table, LibraryDatabase& images,
    const Tqn::LibraryId& templateId, const std::vector<int32_t>& catalogs, const RunDialog& run,
    const ShowCritical& critical);

// The answer to the units question: millimetres per drawing unit, and whether it holds for
// the following files of the same action.
struct DrawingUnitsAnswer {
    double millimetresPerUnit = 1.0;
    bool applyToAll = false;
};
using AskDrawingUnits = std::function<DrawingUnitsAnswer(QWidget* parent, const QString& fileName)>;
// The question box: "Apply to all files", "Inches", "Millimeters"; the normal cursor while it shows.
DrawingUnitsAnswer askDrawingUnitsBox(QWidget* parent, const QString& fileName);
// The units callback of one action: asks for each file until an answer holds for all.
ShapeEditor::UnitsCallback applyToAllUnitCallback(QWidget* parent, AskDrawingUnits ask);

// The file filter of Add many for a table with a shape field, a picture field or both.
QString addManyFileFilter(bool hasImage, bool hasShape);

struct AddedFromFiles {
    std::vector<Tqn::LibraryId> added;
    QStringList notLoaded; // the files' base names
};
// One record per file, in order, each a member of the catalogs and starting from the values
// carried on from the previous one (the common values first): ".dxf" and ".tqn8" files load as
// shapes where the table has a shape field, every other file as a picture; the name is the
// file name without its last extension.
AddedFromFiles addRecordsFromFiles(LibraryTable& table, LibraryDatabase& images, const QStringList& files,
    Tqn::RecordValues common, const std::vector<int32_t>& catalogs, QWidget* parent);

// "The following files cannot be loaded:" and a line per name.
QString filesNotLoadedText(const QStringList& names);

} // namespace LibraryModule
