#pragma once
// The editor of one pattern of the library: its name, whether and how far it repeats, and its
// shape, drawn in the modal drawing dialog or loaded from a DXF file. The browser runs it and
// stores the result; the dialog never touches the database.

#include "sketch/CompositeCurve2D.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/patterns/BrowsePatternDialog.h"
#include "workshop/draw/patterns/Pattern.h"
#include "workshop/draw/patterns/PatternFileDialogs.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace Tqn {
class SketchPainter;
} // namespace Tqn

namespace DrawingModule {

class DrawingDialog;
struct DrawingWidgetOptions;

class EditPatternDialog : public QDialog {
    Q_OBJECT
public:
    struct ShapeSize {
        double width = 0.0;
        double height = 0.0;
    };
    // Millimetres per drawing unit for a DXF file that names no units; the question is the
    // importer's.
    using UnitsQuestion = std::function<double(const QString& question)>;

    // The pattern is copied; its id comes back unchanged in pattern().
    explicit EditPatternDialog(const Pattern& pattern, QWidget* parent = nullptr);
    ~EditPatternDialog() override;

    Pattern pattern() const;
    // The chains with their box; the repeat offset of the fields while "Repeats:" is checked,
    // (0, 0) otherwise.
    PatternShape currentShape() const;
    const std::vector<Tqn::CompositeCurve2D>& shapeChains() const;
    ShapeSize shapeSize() const;

    // "Load..." asks this chooser for the DXF file (the platform's open dialog by default) and
    // the importer asks this question when the file names no units (an input box by default).
    void setShapeFileChooser(PatternFileChooser chooser);
    void setUnitsQuestion(UnitsQuestion question);

    // The drawing editor that "Edit..." runs, with the shape as its one drawing, the repeat
    // preview and the apply callback installed; not yet shown.
    std::unique_ptr<DrawingDialog> makeShapeEditor();
    // The steps of "Load..." after the file was chosen: the shape is replaced and centred, or
    // an error is shown and it stays. True when it was replaced.
    bool loadShapeFile(const QString& path);
    // The first drawing of the edited document becomes the shape, centred on the origin;
    // offsets that followed the old size follow the new one.
    void applyEditedShape(const DrawingData& document);
    // The repeat cell and the eight neighbouring copies under the drawing being edited.
    void paintRepeatPreview(Tqn::SketchPainter& painter, const DrawingData& document) const;
    void updatePreview();

    // The option set the shape is drawn with: drawing and editing tools, no pieces, no 3D.
    static DrawingWidgetOptions shapeEditorOptions();

public slots:
    void on_isRepeatingCheckBox_toggled(bool checked);
    void on_repeatOffsetXEdit_editingFinished();
    void on_repeatOffsetYEdit_editingFinished();
    void on_editShapeButton_clicked();
    void on_importShapeButton_clicked();
    void on_okButton_clicked();

private:
    struct Data;
    void buildForm();
    void setShape(std::vector<Tqn::CompositeCurve2D> chains, const Tqn::BoundingBox2D& box);
    void showError(const QString& text);

    std::unique_ptr<Data> d;
};

// The browser's editor hook: runs the dialog titled as given over the parent.
PatternEditor makePatternEditor();

// "Edit patterns": the user's "patterns.db" in the browser's Manage mode, titled "Edit
// Patterns", with this editor. A library that cannot be opened is reported over the parent
// ("Cannot open patterns database."); the path is the data folder's unless one is given.
void runPatternLibraryManager(QWidget* parent, const QString& databasePath = QString());

} // namespace DrawingModule
