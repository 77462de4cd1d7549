/*
 * Edits one pattern: its name, whether and how far it repeats, and the curves of its shape. The
 * curves and their size are held beside the form and are replaced either by the drawing editor's
 * save callback or by a DXF file; both end in one function that moves the shape to the origin.
 * After a change the offsets are adjusted first and the preview drawn last, because it reads the
 * form as it stands. The finished pattern is put together from the widgets on request, so it must
 * be fetched while the dialog exists. Two free functions at the end hand the dialog to the pattern
 * library as an editing callback and run that library's manager.
 */
#include "workshop/draw/frame/EditPatternDialog.h"

#include "base/SnapshotHistory.h"
#include "base/text/ValueFormatter.h"
#include "formats/DxfImporter.h"
#include "sketch/SketchPainter.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/DrawingWidgetOptions.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace DrawingModule {

namespace {

// The translation context is fixed here, so the texts are marked with QT_TRANSLATE_NOOP under the
// same context name at each call; otherwise the extraction tool would not find them.
QString trEditPattern(const char* text)
{
    return QCoreApplication::translate("EditPatternDialog", text);
}

constexpr int kEditPatternWidth = 249;
constexpr int kEditPatternHeight = 368;
constexpr int kEditPatternPreviewSide = 130;
constexpr int kEditPatternOffsetWidth = 60;
constexpr uint32_t kEditPatternCellColour = 0xFFF0F000; // RGB (240, 240, 0)
constexpr uint32_t kEditPatternNeighbourColour = 0xFF69A9D3; // RGB (105, 169, 211)
// Below this squared diagonal a shape has no size worth showing.
constexpr double kEditPatternNoSizeSquared = 1e-6;

// Restores the cursor however the work ends.
class EditPatternWaitCursor {
public:
    EditPatternWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~EditPatternWaitCursor() { restore(); }
    // Qt keeps override cursors on a stack, so a copy of this object would take one off twice.
    EditPatternWaitCursor(const EditPatternWaitCursor&) = delete;
    EditPatternWaitCursor& operator=(const EditPatternWaitCursor&) = delete;
    // Can be called early, so that a message box appears with the normal cursor; the flag then
    // keeps the destructor from taking a second cursor off Qt's stack.
    void restore()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

// The box around all chains. It stays empty when there are no chains or none has an extent, which
// the callers take to mean that there is no shape to accept.
Tqn::BoundingBox2D editPatternChainsBox(const std::vector<Tqn::CompositeCurve2D>& chains)
{
    Tqn::BoundingBox2D box;
    for (const Tqn::CompositeCurve2D& chain : chains) {
        const Tqn::BoundingBox2D b = chain.boundingBox();
        if (!b.isEmpty())
            box.extend(b);
    }
    return box;
}

// Moves the centre of the box to the origin, so the box must be that of these chains. A box from
// (10, 20) to (30, 60) has its centre at (20, 40); the shift by (-20, -40) leaves it reaching from
// (-10, -20) to (10, 20).
std::vector<Tqn::CompositeCurve2D> editPatternCentred(
    std::vector<Tqn::CompositeCurve2D> chains, const Tqn::BoundingBox2D& box)
{
    const Tqn::Point2D c = box.centre();
    const Tqn::Transformation2D shift = Tqn::Transformation2D::translation({ -c.x, -c.y });
    for (Tqn::CompositeCurve2D& chain : chains)
        chain = chain.transformed(shift);
    return chains;
}

bool editPatternSameLength(double a, double b)
{
    return std::abs(a - b) <= kPatternRepeatTolerance;
}

} // namespace

// The widgets are owned by their Qt parents and the pointers here only refer to them; they are
// null until buildForm() has run.
struct EditPatternDialog::Data {
    QLineEdit* nameEdit = nullptr;
    QCheckBox* isRepeatingCheckBox = nullptr;
    QGroupBox* repeatOffsetGroupBox = nullptr;
    Tqn::ValueEdit* repeatOffsetXEdit = nullptr;
    Tqn::ValueEdit* repeatOffsetYEdit = nullptr;
    QLabel* repeatOffsetXUnitLabel = nullptr;
    QLabel* repeatOffsetYUnitLabel = nullptr;
    QGroupBox* shapeGroupBox = nullptr;
    QPushButton* editShapeButton = nullptr;
    QLabel* shapeSizeLabel = nullptr;
    QPushButton* importShapeButton = nullptr;
    QLabel* shapePreviewLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Both offset edits are given the address of this formatter, so it must not be replaced by
    // another object while they are in use.
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // The shape editor receives a pointer to these options, which is why they are kept here and
    // not in the function that creates it.
    DrawingWidgetOptions editorOptions = EditPatternDialog::shapeEditorOptions();
    // Never changed by the form; pattern() returns it as it came in.
    int32_t id = 0;
    std::vector<Tqn::CompositeCurve2D> chains;
    // Width and height of the box around the chains. setShape() replaces both together, since the
    // size text and the offsets are derived from it.
    ShapeSize size;
    PatternFileChooser fileChooser = openPatternFileDialog();
    // While this is empty, loadShapeFile() asks with an input dialog of its own.
    UnitsQuestion unitsQuestion;
};

EditPatternDialog::EditPatternDialog(const Pattern& pattern, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Data>())
{
    // The form must exist before anything below, and its slots are already connected when this
    // returns, so setting a value later can run one of them.
    buildForm();
    Tqn::ValueRange range;
    // An offset near zero would lay the copies on top of each other, so the repeat tolerance is
    // the lower bound.
    range.min = Tqn::Value::fromDecimal(kPatternRepeatTolerance);
    range.minMode = 1;
    range.maxMode = 2;
    const QString unit = QString::fromStdString(d->formatter.unitText(Tqn::PropertyType::Length));
    for (Tqn::ValueEdit* edit : { d->repeatOffsetXEdit, d->repeatOffsetYEdit }) {
        edit->setFormatter(&d->formatter);
        edit->setType(Tqn::PropertyType::Length);
        edit->setRange(range);
    }
    d->repeatOffsetXUnitLabel->setText(unit);
    d->repeatOffsetYUnitLabel->setText(unit);
    // Connected by hand because Cancel has no slot of its own; OK is found by its name in
    // buildForm().
    connect(d->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The chains and the size are filled in before the check box is set, because its slot draws
    // the preview from them.
    d->id = pattern.id;
    d->chains = pattern.shape.curves;
    const Tqn::BoundingBox2D& box = pattern.shape.boundingBox;
    if (!box.isEmpty())
        d->size = { box.width(), box.height() };
    const bool repeats = pattern.shape.isRepeating();
    // A pattern that does not repeat yet is offered its own size as the offset. A shape of 40 x 25
    // gets 40 and 25, so its copies would lie edge to edge once repeating is switched on.
    const double ox = repeats ? pattern.shape.repeatOffset.x : d->size.width;
    const double oy = repeats ? pattern.shape.repeatOffset.y : d->size.height;

    d->nameEdit->setText(QString::fromStdString(pattern.name));
    // The form starts checked: unchecking runs the slot, which disables the offset group.
    d->isRepeatingCheckBox->setChecked(repeats);
    d->repeatOffsetXEdit->setValue(Tqn::Value::fromDecimal(ox));
    d->repeatOffsetXEdit->checkRange();
    d->repeatOffsetYEdit->setValue(Tqn::Value::fromDecimal(oy));
    d->repeatOffsetYEdit->checkRange();
    updatePreview();
    adjustSize();
}

EditPatternDialog::~EditPatternDialog() = default;

// The object names are part of the wiring: connectSlotsByName() matches a slot such as
// on_okButton_clicked to the child named "okButton". Renaming a widget without its slot leaves the
// slot unconnected.
void EditPatternDialog::buildForm()
{
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto* top = new QVBoxLayout(this);
    // The dialog always takes the size its layout asks for, and the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto* head = new QGridLayout();
    auto* nameLabel = new QLabel(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Name:")), this);
    named(nameLabel, "nameLabel");
    d->nameEdit = new QLineEdit(this);
    named(d->nameEdit, "nameEdit");
    auto* isRepeatingLabel = new QLabel(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Repeats:")), this);
    named(isRepeatingLabel, "isRepeatingLabel");
    d->isRepeatingCheckBox = new QCheckBox(this);
    named(d->isRepeatingCheckBox, "isRepeatingCheckBox");
    // Set before the slots are connected, so that no slot runs while the offset edits are still
    // null.
    d->isRepeatingCheckBox->setChecked(true);
    head->addWidget(nameLabel, 0, 0);
    head->addWidget(d->nameEdit, 0, 1);
    head->addWidget(isRepeatingLabel, 1, 0);
    head->addWidget(d->isRepeatingCheckBox, 1, 1);
    top->addLayout(head);

    d->repeatOffsetGroupBox
        = new QGroupBox(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Repeat offset")), this);
    named(d->repeatOffsetGroupBox, "repeatOffsetGroupBox");
    auto* offsets = new QGridLayout(d->repeatOffsetGroupBox);
    // The edit and the unit label are passed as references to pointers, so each call fills in the
    // members of Data for its row.
    auto addOffsetRow = [&](int row, const QString& caption, const char* labelName, const char* editName,
                            const char* unitName, Tqn::ValueEdit*& edit, QLabel*& unitLabel) {
        auto* label = new QLabel(caption, d->repeatOffsetGroupBox);
        named(label, labelName);
        edit = new Tqn::ValueEdit(d->repeatOffsetGroupBox);
        named(edit, editName);
        edit->setMaximumWidth(kEditPatternOffsetWidth);
        unitLabel = new QLabel(d->repeatOffsetGroupBox);
        named(unitLabel, unitName);
        offsets->addWidget(label, row, 0);
        offsets->addWidget(edit, row, 1);
        offsets->addWidget(unitLabel, row, 2);
    };
    addOffsetRow(0, trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Horizontal:")), "repeatOffsetXLabel",
        "repeatOffsetXEdit", "repeatOffsetXUnitLabel", d->repeatOffsetXEdit, d->repeatOffsetXUnitLabel);
    addOffsetRow(1, trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Vertical:")), "repeatOffsetYLabel",
        "repeatOffsetYEdit", "repeatOffsetYUnitLabel", d->repeatOffsetYEdit, d->repeatOffsetYUnitLabel);
    top->addWidget(d->repeatOffsetGroupBox);

    d->shapeGroupBox = new QGroupBox(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Shape")), this);
    named(d->shapeGroupBox, "shapeGroupBox");
    auto* shape = new QGridLayout(d->shapeGroupBox);
    d->editShapeButton
        = new QPushButton(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Edit...")), d->shapeGroupBox);
    named(d->editShapeButton, "editShapeButton");
    auto* sizeCaption = new QLabel(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Size:")), d->shapeGroupBox);
    named(sizeCaption, "shapeSizeLabel_2");
    d->shapeSizeLabel = new QLabel(d->shapeGroupBox);
    named(d->shapeSizeLabel, "shapeSizeLabel");
    d->importShapeButton
        = new QPushButton(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Load...")), d->shapeGroupBox);
    named(d->importShapeButton, "importShapeButton");
    d->shapePreviewLabel = new QLabel(d->shapeGroupBox);
    named(d->shapePreviewLabel, "shapePreviewLabel");
    d->shapePreviewLabel->setFrameShape(QFrame::Box);
    d->shapePreviewLabel->setMinimumSize(kEditPatternPreviewSide, kEditPatternPreviewSide);
    d->shapePreviewLabel->setAlignment(Qt::AlignCenter);
    auto* sizeRow = new QHBoxLayout();
    sizeRow->addWidget(sizeCaption);
    sizeRow->addWidget(d->shapeSizeLabel, 1);
    shape->addWidget(d->shapePreviewLabel, 0, 0, 1, 2, Qt::AlignCenter);
    shape->addLayout(sizeRow, 1, 0, 1, 2);
    shape->addWidget(d->editShapeButton, 2, 0);
    shape->addWidget(d->importShapeButton, 2, 1);
    top->addWidget(d->shapeGroupBox);

    auto* buttons = new QHBoxLayout();
    d->okButton = new QPushButton(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "OK")), this);
    named(d->okButton, "okButton");
    d->cancelButton = new QPushButton(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Cancel")), this);
    named(d->cancelButton, "cancelButton");
    // Neither button becomes the default one, so pressing Enter after typing a name or an offset
    // does not accept or reject the form.
    for (QPushButton* b : { d->okButton, d->cancelButton }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(d->okButton);
    buttons->addWidget(d->cancelButton);
    top->addLayout(buttons);

    resize(kEditPatternWidth, kEditPatternHeight);
    // Must come after all children are created and named, as it looks only at those that exist
    // now.
    QMetaObject::connectSlotsByName(this);
}

// Only the tools listed here are switched on; all other options keep the defaults of
// DrawingWidgetOptions.
DrawingWidgetOptions EditPatternDialog::shapeEditorOptions()
{
    DrawingWidgetOptions options;
    options.drawTools = true;
    options.insertShapes = true;
    options.origin = true;
    options.splitLine = true;
    options.trimLines = true;
    options.filletLines = true;
    options.perpendicularFillet = true;
    options.bumpLine = true;
    options.mirror = true;
    options.boundingRectangle = true;
    options.offset = true;
    return options;
}

// Reads the widgets as they are now and checks nothing; the checks are made in
// on_okButton_clicked(). The name is trimmed here just as it is there, so a name that passed the
// check cannot come out empty.
Pattern EditPatternDialog::pattern() const
{
    Pattern result;
    result.id = d->id;
    result.name = d->nameEdit->text().trimmed().toStdString();
    result.shape = currentShape();
    return result;
}

// Used for the preview as well as for the result, so both show the same shape. With the box
// unchecked the offsets in the edits are ignored but not cleared, and checking it again brings
// them back.
PatternShape EditPatternDialog::currentShape() const
{
    PatternShape shape = PatternShape::fromChains(d->chains);
    if (d->isRepeatingCheckBox->isChecked())
        shape.repeatOffset = { d->repeatOffsetXEdit->value().toDecimal(), d->repeatOffsetYEdit->value().toDecimal() };
    return shape;
}

// The reference is to the dialog's own list, whose contents change with the next edited or loaded
// shape.
const std::vector<Tqn::CompositeCurve2D>& EditPatternDialog::shapeChains() const
{
    return d->chains;
}

EditPatternDialog::ShapeSize EditPatternDialog::shapeSize() const
{
    return d->size;
}

// With an empty chooser the Load button does nothing.
void EditPatternDialog::setShapeFileChooser(PatternFileChooser chooser)
{
    d->fileChooser = std::move(chooser);
}

void EditPatternDialog::setUnitsQuestion(UnitsQuestion question)
{
    d->unitsQuestion = std::move(question);
}

void EditPatternDialog::on_isRepeatingCheckBox_toggled(bool checked)
{
    // Disabling the group only blocks input; both edits keep their values.
    d->repeatOffsetGroupBox->setEnabled(checked);
    for (Tqn::ValueEdit* edit : { d->repeatOffsetXEdit, d->repeatOffsetYEdit }) {
        edit->setValue(edit->value());
        edit->checkRange();
    }
    updatePreview();
}

// An empty or out-of-range entry is left in the edit as typed and the preview is not redrawn. If
// the pattern repeats, OK refuses such an entry later.
void EditPatternDialog::on_repeatOffsetXEdit_editingFinished()
{
    Tqn::ValueEdit* edit = d->repeatOffsetXEdit;
    const Tqn::Value v = edit->value();
    if (v.isEmpty() || edit->range().check(v) != Tqn::ValueRange::Valid)
        return;
    edit->setValue(v);
    d->repeatOffsetYEdit->setValue(d->repeatOffsetYEdit->value());
    updatePreview();
}

// The counterpart of the horizontal slot, with the same rule for entries that are not valid.
void EditPatternDialog::on_repeatOffsetYEdit_editingFinished()
{
    Tqn::ValueEdit* edit = d->repeatOffsetYEdit;
    const Tqn::Value v = edit->value();
    if (v.isEmpty() || edit->range().check(v) != Tqn::ValueRange::Valid)
        return;
    edit->setValue(v);
    d->repeatOffsetXEdit->setValue(d->repeatOffsetXEdit->value());
    updatePreview();
}

// Draws from the chains, the size and the offset edits, so callers must have updated all of them
// first.
void EditPatternDialog::updatePreview()
{
    EditPatternWaitCursor cursor;
    // Leaves out one pixel on each side for the label's frame.
    const QSize inner = d->shapePreviewLabel->size() - QSize(2, 2);
    // The constructor draws the preview before the dialog has been shown, when the label may not
    // have its final size. The lower limit then gives at least 130 - 2 = 128 pixels a side.
    const QSize side(
        std::max(inner.width(), kEditPatternPreviewSide - 2), std::max(inner.height(), kEditPatternPreviewSide - 2));
    d->shapePreviewLabel->setPixmap(renderPatternThumbnail(currentShape(), side));
    const ShapeSize& s = d->size;
    // The test uses the diagonal, so a shape that is flat in one direction still gets its size
    // shown. A line of 100 x 0 gives 10000 and passes, while 0.0005 x 0.0005 gives 0.0000005 and
    // is shown as "-".
    if (s.width * s.width + s.height * s.height <= kEditPatternNoSizeSquared) {
        d->shapeSizeLabel->setText(QStringLiteral("-"));
        return;
    }
    const int type = Tqn::PropertyType::Length;
    d->shapeSizeLabel->setText(Tqn::formatValueText(type, Tqn::Value::fromDecimal(s.width), false, d->formatter)
        + QStringLiteral(" x ") + Tqn::formatValueText(type, Tqn::Value::fromDecimal(s.height), true, d->formatter));
}

// Puts the chains into a new document with a single drawing, so the dialog's own shape stays as it
// is until the editor saves. The editor's callbacks capture this dialog, which must therefore
// outlive it.
std::unique_ptr<DrawingDialog> EditPatternDialog::makeShapeEditor()
{
    Tqn::Sketch sketch;
    for (const Tqn::CompositeCurve2D& chain : d->chains)
        sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(std::string(), chain, nullptr));
    DrawingData::Drawing drawing;
    drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    drawing.name = trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Shape")).toStdString();
    DrawingData document;
    document.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));

    auto editor = std::make_unique<DrawingDialog>(&d->editorOptions, this);
    editor->setWindowTitle(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Edit Pattern Shape")));
    editor->history().reset(std::move(document));
    editor->drawingWidget()->reset(true);
    const double ox = d->repeatOffsetXEdit->value().toDecimal();
    const double oy = d->repeatOffsetYEdit->value().toDecimal();
    // Decided once, when the editor is created. With an offset near zero the neighbours would
    // cover the shape itself, so no repeat preview is painted then.
    if (d->isRepeatingCheckBox->isChecked() && ox > kPatternRepeatTolerance && oy > kPatternRepeatTolerance) {
        editor->paint
            = [this](Tqn::SketchPainter& painter, const DrawingData& edited) { paintRepeatPreview(painter, edited); };
    }
    editor->save = [this](const DrawingData& edited) { applyEditedShape(edited); };
    return editor;
}

void EditPatternDialog::on_editShapeButton_clicked()
{
    std::unique_ptr<DrawingDialog> editor = makeShapeEditor();
    // The return value is not needed: a changed shape arrives through the save callback while the
    // editor is running.
    editor->exec();
}

// Draws the repeat cell and the eight neighbouring copies around the shape being edited. The cell
// is centred on the origin, which is where setShape() puts the shape. Offsets of 40 and 25 give a
// cell from (-20, -12.5) to (20, 12.5), and the lower right copy is moved by (40, -25).
void EditPatternDialog::paintRepeatPreview(Tqn::SketchPainter& painter, const DrawingData& document) const
{
    const double ox = d->repeatOffsetXEdit->value().toDecimal();
    const double oy = d->repeatOffsetYEdit->value().toDecimal();
    // Put back at both exits, so that whatever is painted afterwards is not shifted along with the
    // last copy.
    const Tqn::Transformation2D kept = painter.transformation();
    painter.setupPen(kEditPatternCellColour, 1.0, {});
    const Tqn::Point2D corners[]
        = { { -ox / 2.0, oy / 2.0 }, { ox / 2.0, oy / 2.0 }, { ox / 2.0, -oy / 2.0 }, { -ox / 2.0, -oy / 2.0 } };
    // The remainder closes the rectangle: the fourth line runs from corner 3 back to corner 0.
    for (size_t i = 0; i < 4; ++i)
        painter.drawLineSegment(Tqn::VariantCurve2D::line(corners[i], corners[(i + 1) % 4]));

    painter.setupPen(kEditPatternNeighbourColour, 1.0, {});
    if (document.drawings.empty() || !document.drawings.front()->sketch) {
        painter.setTransformation(kept);
        return;
    }
    const Tqn::Sketch& sketch = *document.drawings.front()->sketch;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // The middle cell belongs to the edited shape itself, so no copy is drawn there.
            if (i == 0 && j == 0)
                continue;
            // Each shift starts from the kept transformation and not from the previous one,
            // otherwise the offsets would add up.
            painter.setTransformation(kept * Tqn::Transformation2D::translation({ i * ox, j * oy }));
            for (const auto& contour : sketch.contours) {
                if (!contour)
                    continue;
                for (const Tqn::VariantCurve2D& curve : contour->curve().curves()) {
                    if (curve.isLine())
                        painter.drawLineSegment(curve);
                    else
                        painter.drawArcSegment(curve);
                }
            }
        }
    }
    painter.setTransformation(kept);
}

// The box must be the one around these chains. Only the shape and its size change here; the
// callers then set the offsets, each by its own rule, and redraw the preview.
void EditPatternDialog::setShape(std::vector<Tqn::CompositeCurve2D> chains, const Tqn::BoundingBox2D& box)
{
    d->chains = editPatternCentred(std::move(chains), box);
    d->size = { box.width(), box.height() };
}

// Takes the curves of the first drawing back from the editor. A document without a sketch, or one
// whose contours have no extent, changes nothing, so deleting everything and saving keeps the
// previous shape.
void EditPatternDialog::applyEditedShape(const DrawingData& document)
{
    if (document.drawings.empty() || !document.drawings.front()->sketch)
        return;
    std::vector<Tqn::CompositeCurve2D> chains;
    for (const auto& contour : document.drawings.front()->sketch->contours) {
        if (contour)
            chains.push_back(contour->curve());
    }
    const Tqn::BoundingBox2D box = editPatternChainsBox(chains);
    if (box.isEmpty())
        return;
    // Copied before setShape() overwrites it, as the comparisons below need the size from before
    // the edit.
    const ShapeSize old = d->size;
    setShape(std::move(chains), box);
    // Offsets that followed the old size follow the new one; the user's own stay.
    if (editPatternSameLength(d->repeatOffsetXEdit->value().toDecimal(), old.width))
        d->repeatOffsetXEdit->setValue(Tqn::Value::fromDecimal(d->size.width));
    // Each direction is decided on its own. If a 40 x 25 shape with offsets 40 and 30 becomes 50 x
    // 35, the horizontal offset follows to 50 while the vertical one stays at 30.
    if (editPatternSameLength(d->repeatOffsetYEdit->value().toDecimal(), old.height))
        d->repeatOffsetYEdit->setValue(Tqn::Value::fromDecimal(d->size.height));
    updatePreview();
}

void EditPatternDialog::on_importShapeButton_clicked()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kEditPatternDialog) };
    const QString folder = settings.value(QLatin1String(Workshop::Keys::kLastBrowseDir), QString()).toString();
    if (!d->fileChooser)
        return;
    const QString path
        = d->fileChooser({ this, trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Select Shape File")), folder,
            trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "DXF files")) + QStringLiteral(" (*.dxf)") });
    // An empty path means that no file was chosen, and the shape stays as it was.
    if (path.isEmpty())
        return;
    loadShapeFile(path);
}

// Replaces the shape with the contours of a DXF file. On failure it shows the reason itself and
// returns false, with the old shape, size and offsets untouched.
bool EditPatternDialog::loadShapeFile(const QString& path)
{
    EditPatternWaitCursor cursor;
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kEditPatternDialog) };
        // Stored before the file is read, so the next file dialog starts in this folder even if
        // the file turns out to be unusable.
        settings.setValue(QLatin1String(Workshop::Keys::kLastBrowseDir), QFileInfo(path).absolutePath());
    }
    UnitsQuestion question = d->unitsQuestion;
    if (!question) {
        question = [this](const QString& text) {
            bool ok = false;
            // The answer is in millimetres per drawing unit, so a file drawn in inches needs 25.4.
            const double mm = QInputDialog::getDouble(this, windowTitle(), text, 1.0, 1e-6, 1e6, 6, &ok);
            // A cancelled question reads the file in millimetres.
            return ok ? mm : 0.0;
        };
    }
    Tqn::DxfImporter importer(question);
    QFile file(path);
    // A file that cannot be opened and one that cannot be parsed end in the same message.
    const bool read = file.open(QIODevice::ReadOnly) && importer.loadData(file.readAll());
    if (!read) {
        // The message box blocks until it is closed, so the wait cursor has to go first.
        cursor.restore();
        showError(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Cannot import DXF file \"%1\"."))
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    std::vector<Tqn::CompositeCurve2D> chains;
    // The contours of all layers go into one list, as a pattern shape has no layers.
    for (Tqn::DxfImporter::Layer& layer : importer.takeLayers()) {
        for (Tqn::CompositeCurve2D& contour : layer.contours)
            chains.push_back(std::move(contour));
    }
    const Tqn::BoundingBox2D box = editPatternChainsBox(chains);
    // The file was read, but it holds no contour with an extent.
    if (box.isEmpty()) {
        cursor.restore();
        showError(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "File is empty.")));
        return false;
    }
    setShape(std::move(chains), box);
    // Unlike after an edit, the offsets are always overwritten here, including those the user had
    // typed.
    d->repeatOffsetXEdit->setValue(Tqn::Value::fromDecimal(d->size.width));
    d->repeatOffsetYEdit->setValue(Tqn::Value::fromDecimal(d->size.height));
    updatePreview();
    return true;
}

// Checks the name, the shape and the offsets in that order and stops at the first problem, leaving
// the dialog open. Only when all of them pass does the dialog close as accepted.
void EditPatternDialog::on_okButton_clicked()
{
    // A name made only of spaces counts as missing; selecting it lets the user type straight over
    // it.
    if (d->nameEdit->text().trimmed().isEmpty()) {
        d->nameEdit->selectAll();
        d->nameEdit->setFocus();
        showError(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Enter a name.")));
        return;
    }
    if (d->chains.empty()) {
        showError(trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Define the pattern shape.")));
        return;
    }
    // The offsets of a pattern that does not repeat are not part of the result, so they may be
    // invalid.
    if (d->isRepeatingCheckBox->isChecked()) {
        for (Tqn::ValueEdit* edit : { d->repeatOffsetXEdit, d->repeatOffsetYEdit }) {
            // Brings the status up to date with the current text before it is read below.
            edit->checkRange();
            if (edit->text().trimmed().isEmpty() || edit->status() != Tqn::ValueRange::Valid) {
                showError(
                    trEditPattern(QT_TRANSLATE_NOOP("EditPatternDialog", "Repeat offset must be larger than 0.")));
                return;
            }
        }
    }
    accept();
}

void EditPatternDialog::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

// The returned function creates a new dialog for each call, and gives no value when the user
// cancels. The pattern is read after exec() has returned but before the dialog and its widgets are
// destroyed.
PatternEditor makePatternEditor()
{
    return [](QWidget* parent, const Pattern& pattern, const QString& title) -> std::optional<Pattern> {
        EditPatternDialog dialog(pattern, parent);
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.pattern();
    };
}

// Blocks until the manager is closed. An empty path selects the library's own database.
void runPatternLibraryManager(QWidget* parent, const QString& databasePath)
{
    // These texts belong to the translation context of DrawingWidget, not to that of this dialog.
    const auto trWidget = [](const char* text) { return QCoreApplication::translate("DrawingWidget", text); };
    const QString title = parent != nullptr ? parent->window()->windowTitle() : QString();
    // Declared before the dialog, which works on a reference to it, so that the database is
    // destroyed after the dialog.
    std::unique_ptr<PatternDatabase> db;
    // Whatever exception opening throws, the user sees one message and no manager is shown.
    try {
        db = PatternDatabase::open(databasePath.isEmpty() ? PatternDatabase::libraryPath() : databasePath);
    }
    catch (...) {
        QMessageBox::critical(
            parent, title, trWidget(QT_TRANSLATE_NOOP("DrawingWidget", "Cannot open patterns database.")));
        return;
    }
    BrowsePatternDialog dialog(
        *db, BrowsePatternDialog::Mode::Manage, trWidget(QT_TRANSLATE_NOOP("DrawingWidget", "Edit Patterns")), parent);
    // Set before the manager runs, so that it can open this dialog for a pattern.
    dialog.setPatternEditor(makePatternEditor());
    BrowsePatternDialog::execWithSettings(dialog);
}

} // namespace DrawingModule
