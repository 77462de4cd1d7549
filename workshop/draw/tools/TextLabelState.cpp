/*
 * Places, moves, resizes and edits a text box on a sketch. TextLabelState passes mouse events on
 * to TextLabelController, which holds the working label, the current mode and the two editor
 * widgets floating above the box. A new label starts in Placing and becomes Idle with the first
 * press; an existing one starts Idle. A successful hitTest switches to Moving or Resizing, dragTo
 * acts on that mode, and the mouse release returns to Idle. The sketch stays untouched until
 * commit, which stores the changed copy that resultSketch builds, if there is one.
 */
#include "workshop/draw/tools/TextLabelState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/TextAlignmentComboBox.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Reach of the grab zone on either side of an edge, in screen pixels; hitTest divides it by the
// view scale, so it feels the same at each zoom.
constexpr double kEdgePixels = 7.5;
// Middle centre: 128 + 4 in Qt's alignment flags.
constexpr int32_t kDefaultAlignment = 132;

// The context given here has to equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds
// no translation and returns the source text.
QString labelText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::TextLabelController", text);
}

int32_t lastAlignment()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kTextLabelController) };
    bool ok = false;
    const int value = settings.value(QLatin1String(Workshop::Keys::Draw::kLastAlignment), kDefaultAlignment).toInt(&ok);
    // A stored value is outside input: only the nine alignments of the chooser are taken.
    constexpr int kAlignments[] = { 33, 36, 34, 129, 132, 130, 65, 68, 66 };
    // A stored value that is not a number clears ok; that case and an unlisted number such as 40
    // both give 132.
    return ok && std::find(std::begin(kAlignments), std::end(kAlignments), value) != std::end(kAlignments)
        ? value
        : kDefaultAlignment;
}

} // namespace

// ---- dialog ----

TextEditDialog::TextEditDialog(QWidget* parent, const QString& text)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Edit Text")));
    resize(400, 200);
    auto* layout = new QVBoxLayout(this);
    m_editor = new QPlainTextEdit(text, this);
    layout->addWidget(m_editor);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch();
    auto* ok = new QPushButton(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "OK")), this);
    auto* cancel = new QPushButton(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Cancel")), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &TextEditDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TextEditDialog::reject);
}

// Closes the dialog only with usable text. Outer white space is cut first, so a text of blanks
// counts as empty: the user gets a message, the editor takes the focus again and m_text keeps its
// old value.
void TextEditDialog::accept()
{
    QString text = m_editor->toPlainText().trimmed();
    if (text.isEmpty()) {
        QMessageBox::critical(this, windowTitle(),
            labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Text cannot be empty.")),
            QMessageBox::Ok);
        m_editor->selectAll();
        m_editor->setFocus();
        return;
    }
    // Leaves a plain newline as the line break: "a\r\nb" becomes "a\nb".
    text.remove(QLatin1Char('\r'));
    m_text = text;
    QDialog::accept();
}

// ---- editors ----

TextLabelEditors::TextLabelEditors(QWidget* view, int32_t initial)
    : alignment(new TextAlignmentComboBox(view))
    , edit(new QPushButton(view))
{
    alignment->setAlignment(initial);
    // A child widget without a cursor of its own shows that of its parent, here the cross or
    // I-beam the controller sets on the view.
    alignment->setCursor(Qt::ArrowCursor);
    alignment->setFocusPolicy(Qt::ClickFocus);
    alignment->setToolTip(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Text alignment")));
    edit->setIcon(QIcon(QStringLiteral(":/images/text_edit.png")));
    edit->setIconSize(QSize(24, 24));
    edit->setCursor(Qt::ArrowCursor);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    edit->setAutoDefault(false);
    edit->setToolTip(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Edit text")));
    alignment->show();
    edit->show();
}

// Both editors are children of the view, so without this they would stay on it after the tool has
// ended.
TextLabelEditors::~TextLabelEditors()
{
    delete alignment.data();
    delete edit.data();
}

// ---- controller ----

TextLabelController::TextLabelController(const Tqn::Sketch& sketch, const Tqn::Transformation2D& view, QWidget* widget)
    : m_sketch(sketch)
    , m_view(widget)
    , m_featureIndex(-1)
{
    const double s = viewScale(view);
    label.position = { 0.0, 0.0 };
    // The new box measures 200 x 50 pixels on screen whatever the zoom; at a scale of 4 that is 50
    // x 12.5 in sketch units.
    label.size = { 200.0 / s, 50.0 / s };
    label.alignment = lastAlignment();
    mode = Placing;
    m_editors = std::make_unique<TextLabelEditors>(widget, label.alignment);
    // While the box follows the pointer, the editors move along with it; letting mouse events
    // through makes sure the placing click reaches the view and not one of them. endPlacing turns
    // this off again.
    m_editors->alignment->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_editors->edit->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(m_editors->alignment, &TextAlignmentComboBox::alignmentSelected, this,
        &TextLabelController::onTextAlignmentChanged);
    connect(m_editors->edit, &QPushButton::clicked, this, &TextLabelController::onEditText);
    widget->setCursor(Qt::CrossCursor);
}

TextLabelController::TextLabelController(const Tqn::Sketch& sketch, int32_t featureIndex, QWidget* widget)
    : m_sketch(sketch)
    , m_view(widget)
    , m_featureIndex(featureIndex)
{
    const Tqn::SketchFeaturePtr& feature = sketch.features.at(static_cast<size_t>(featureIndex));
    // The label is a copy, so edits do not reach the stored feature. An index outside the sketch
    // makes at() throw; a feature without text data leaves the label at its defaults.
    if (feature && feature->textData() != nullptr)
        label = *feature->textData();
    mode = Idle;
    m_editors = std::make_unique<TextLabelEditors>(widget, label.alignment);
    connect(m_editors->alignment, &TextAlignmentComboBox::alignmentSelected, this,
        &TextLabelController::onTextAlignmentChanged);
    connect(m_editors->edit, &QPushButton::clicked, this, &TextLabelController::onEditText);
    widget->setCursor(Qt::IBeamCursor);
}

TextLabelController::~TextLabelController() = default;

// Makes the editors clickable once the box has its place. Only the constructor for a new label
// blocks them, so an existing label does not need this call.
void TextLabelController::endPlacing()
{
    m_editors->alignment->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_editors->edit->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TextLabelController::onTextAlignmentChanged(int alignment)
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kTextLabelController) };
    // The choice is remembered as the start value for the next new label, also when it was made on
    // an existing one.
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastAlignment), alignment);
    label.alignment = alignment;
    m_view->update();
}

void TextLabelController::onEditText()
{
    TextEditDialog dialog(m_view, QString::fromStdString(label.text));
    // Cancelling leaves the label as it was. An accepted text is never empty, since the dialog
    // refuses to close with one.
    if (dialog.exec() != QDialog::Accepted)
        return;
    label.text = dialog.text().toStdString();
    m_view->update();
}

QString TextLabelController::instruction() const
{
    if (mode == Placing)
        return bulletLine(
            labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Select the location of the text box.")));
    return bulletLine(labelText(
               QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Click the '...' button to edit the text.")))
        + QLatin1Char('\n')
        + bulletLine(
            labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Drag the text box to move it.")))
        + QLatin1Char('\n')
        + bulletLine(labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Drag the edge to resize.")))
        + QLatin1Char('\n')
        + bulletLine(
            labelText(QT_TRANSLATE_NOOP("DrawingModule::TextLabelController", "Click anywhere else to confirm.")));
}

// Turns the grabbed edge's direction into a screen direction with the linear part of the view
// transform; the translation has no meaning for a direction. The second component is negated
// because widget y grows downwards: with m00 = 2, m11 = -2 and no rotation, edge (1, 1) gives (2,
// 2).
QCursor TextLabelController::resizeCursor(const Tqn::Transformation2D& t) const
{
    const double a = t.m00 * m_edgeX + t.m01 * m_edgeY;
    const double c = -(t.m10 * m_edgeX + t.m11 * m_edgeY);
    return oppositeArrowCursor({ a, c });
}

// Besides answering, this prepares the drag: it sets the mode, the grabbed edge and the start
// point that dragTo relies on. A miss changes none of them.
bool TextLabelController::hitTest(const Tqn::Transformation2D& view, Tqn::Point2D p, QCursor& cursor)
{
    // A stored size may be negative, so the bounds are sorted before the comparison.
    const double x0 = std::min(label.position.x, label.position.x + label.size.x);
    const double x1 = std::max(label.position.x, label.position.x + label.size.x);
    const double y0 = std::min(label.position.y, label.position.y + label.size.y);
    const double y1 = std::max(label.position.y, label.position.y + label.size.y);
    const double c = kEdgePixels / viewScale(view);
    if (!(p.x >= x0 - c && p.x <= x1 + c && p.y >= y0 - c && p.y <= y1 + c))
        return false;
    // -1 is the low edge, 1 the high edge and 0 neither; two non-zero values mean a corner. For a
    // box from 0 to 100 with c = 5, x = -3 gives -1, x = 50 gives 0 and x = 98 gives 1. In a box
    // narrower than the two zones together the low edge wins.
    m_edgeX = p.x <= x0 + c ? -1.0 : p.x >= x1 - c ? 1.0 : 0.0;
    m_edgeY = p.y <= y0 + c ? -1.0 : p.y >= y1 - c ? 1.0 : 0.0;
    if (!Tqn::exactlyEqual(m_edgeX, 0.0) || !Tqn::exactlyEqual(m_edgeY, 0.0)) {
        mode = Resizing;
        cursor = resizeCursor(view);
    }
    else {
        mode = Moving;
        cursor = Qt::OpenHandCursor;
    }
    m_lastPoint = p;
    return true;
}

// Works by steps: each call applies the movement since the previous one, so m_lastPoint has to be
// renewed at the end or the same distance would be added again.
void TextLabelController::dragTo(const Tqn::Transformation2D& view, Tqn::Point2D p)
{
    const Tqn::Point2D d = p - m_lastPoint;
    if (mode == Moving) {
        label.position += d;
    }
    else if (mode == Resizing) {
        // The position is the low corner, so dragging a low edge moves the position and changes
        // the size by the opposite amount, which keeps the far edge still. Position 0, width 100
        // and a step of 10 on the left edge give position 10 and width 90.
        if (Tqn::exactlyEqual(m_edgeX, -1.0))
            label.position.x += d.x;
        if (Tqn::exactlyEqual(m_edgeY, -1.0))
            label.position.y += d.y;
        double w = label.size.x + m_edgeX * d.x;
        double h = label.size.y + m_edgeY * d.y;
        // The edge was pulled past the opposite one. The box is turned over so that its size stays
        // positive, and the drag goes on with the other edge: position 0, width 20 and a step of
        // -30 on the right edge give w = -10, then position -10, width 10 and the left edge as the
        // grabbed one.
        if (w < 0.0) {
            m_edgeX = -m_edgeX;
            m_view->setCursor(resizeCursor(view));
            label.position.x += w;
            w = std::fabs(w);
        }
        if (h < 0.0) {
            m_edgeY = -m_edgeY;
            // Set after the flip, since resizeCursor reads the edge values; at a corner, both axes
            // can flip in one step.
            m_view->setCursor(resizeCursor(view));
            label.position.y += h;
            h = std::fabs(h);
        }
        label.size = { w, h };
    }
    m_lastPoint = p;
    m_view->update();
}

// Gives the sketch to store, or nothing when the text is empty or an existing label has not really
// changed, so that no needless commit is made.
std::optional<Tqn::Sketch> TextLabelController::resultSketch() const
{
    if (label.text.empty())
        return std::nullopt;
    if (m_featureIndex >= 0) {
        const Tqn::SketchFeaturePtr& stored = m_sketch.features.at(static_cast<size_t>(m_featureIndex));
        const Tqn::SketchText* old = stored ? stored->textData() : nullptr;
        // The limit applies to squared distances, so position and size count as unchanged up to
        // 0.001 units; alignment, text and annotation have to match exactly.
        if (old != nullptr && Tqn::distanceSquared(old->position, label.position) <= 1e-6
            && Tqn::distanceSquared(old->size, label.size) <= 1e-6 && old->alignment == label.alignment
            && old->text == label.text && old->annotation == label.annotation)
            return std::nullopt;
    }
    Tqn::Sketch copy = m_sketch;
    // The copied sketch shares its features with the original through pointers. A new feature
    // object is put in, rather than the old one altered, so the original sketch keeps its label.
    auto feature = std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(label));
    // Replacing in place keeps the feature's index and its order among the others; a new label
    // goes to the end.
    if (m_featureIndex >= 0)
        copy.features[static_cast<size_t>(m_featureIndex)] = feature;
    else
        copy.features.push_back(feature);
    return copy;
}

void TextLabelController::paint(QPainter& painter, const Tqn::Transformation2D& view)
{
    const Tqn::Point2D a = view.apply(label.position);
    const Tqn::Point2D b = view.apply(label.position + label.size);
    // The view may mirror an axis, which would swap top and bottom; the fill and the editor row
    // below need a rectangle with its true top.
    const QRectF box = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(box, QColor(255, 255, 255, 208));
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view);
    sketchPainter.setColor(kSelectedColor);
    // The label's position is already in sketch units, so the feature needs no transformation
    // beyond the painter's view.
    sketchPainter.paintFeature(Tqn::SketchFeature(Tqn::SketchFeature::Body(label)), Tqn::Transformation2D::identity());
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Outline));
    painter.drawRect(box);
    painter.restore();
    // The editors stand in a row whose bottom lies 10 pixels above the box.
    const QSize comboSize = m_editors->alignment->sizeHint();
    const QSize buttonSize = m_editors->edit->sizeHint();
    const int rowHeight = std::max(comboSize.height(), buttonSize.height());
    // The editors are placed anew with each paint and so follow the box through moves and zooms.
    // With the box top at 200 and a row height of 32, the row starts at 158 and ends at 190; the
    // lower of the two widgets is centred in it.
    const int rowTop = static_cast<int>(std::lround(box.top())) - 10 - rowHeight;
    const int left = static_cast<int>(std::lround(box.left()));
    m_editors->alignment->setGeometry(
        left, rowTop + (rowHeight - comboSize.height()) / 2, comboSize.width(), comboSize.height());
    m_editors->edit->setGeometry(left + comboSize.width() + 6, rowTop + (rowHeight - buttonSize.height()) / 2,
        buttonSize.width(), buttonSize.height());
}

// ---- tool ----

TextLabelState::TextLabelState(DrawingModuleState& previous, QString toolName, int32_t featureIndex, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_featureIndex(featureIndex)
{
}

TextLabelState::~TextLabelState() = default;

void TextLabelState::enter()
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    // An existing controller is kept, so entering the state again does not lose the edits made so
    // far. Without a sketch none is made, which is why the other methods test for it.
    if (!m_controller) {
        if (m_featureIndex >= 0)
            m_controller = std::make_unique<TextLabelController>(*s, m_featureIndex, view);
        else
            m_controller = std::make_unique<TextLabelController>(*s, view->transform(), view);
    }
    showInstruction(m_controller->instruction());
}

void TextLabelState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    if (m_controller)
        m_controller->paint(painter, view->transform());
}

std::unique_ptr<Tqn::Shapes2DWidget::State> TextLabelState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_controller && m_controller->mode == TextLabelController::Placing) {
        // The press that fixes the position asks for the text at once. Cancelling the dialog ends
        // the placing too; the box then stays and its text can still be entered with the edit
        // button.
        m_controller->onEditText();
        m_controller->mode = TextLabelController::Idle;
        m_controller->endPlacing();
        // The instruction depends on the mode, so it is renewed only after the switch to Idle.
        showInstruction(m_controller->instruction());
        return nullptr;
    }
    return DraggingState::mousePress(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> TextLabelState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    // Only the two drag modes end here. Placing is left alone, as it ends with a press and not
    // with a release.
    if (m_controller
        && (m_controller->mode == TextLabelController::Moving || m_controller->mode == TextLabelController::Resizing))
        m_controller->mode = TextLabelController::Idle;
    return DraggingState::mouseRelease(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> TextLabelState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_controller && m_controller->mode == TextLabelController::Placing) {
        // The box follows the pointer with its position corner, without a button being held; the
        // base class does not see these moves.
        m_controller->label.position = view->toWorld(QPointF(position));
        view->update();
        return nullptr;
    }
    return DraggingState::mouseMove(position, modifiers);
}

// Returns true in each case: with an empty text or an unchanged label the sketch is simply not
// committed.
bool TextLabelState::commit()
{
    if (!m_controller)
        return true;
    if (std::optional<Tqn::Sketch> result = m_controller->resultSketch())
        drawingWidget()->commitSketch(std::move(*result));
    return true;
}

bool TextLabelState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    // A hit also changes the controller's mode, so this is more than a query.
    return m_controller && m_controller->hitTest(view->transform(), world, cursor);
}

void TextLabelState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_controller)
        m_controller->dragTo(view->transform(), world);
}

} // namespace DrawingModule
