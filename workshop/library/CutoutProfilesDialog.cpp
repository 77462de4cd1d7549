/*
 * Lets the user assign profiles to the contours of a cutout's shape and move its origin.
 * editCutoutProfiles decodes the shape into a sketch, runs the dialog on it and encodes the sketch
 * again only if the dialog was accepted. The two tool buttons switch the state of the view: one
 * state changes the display records of a clicked contour, the other passes a picked point to
 * moveOrigin, which shifts the whole sketch. Both ways edit the same sketch in place and set
 * m_modified, which decides whether closing asks to save.
 */
#include "workshop/library/CutoutProfilesDialog.h"

#include "icons/Icons.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Distance2D.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/SketchPainter.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/library/EditorForms.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"
#include "workshop/widgets/Shapes2DZoomWidgetForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <optional>
#include <vector>

namespace LibraryModule {

using forms::named;

namespace {

namespace Keys = Workshop::Keys::Library;

// A length in the units of the sketch: shorter curves get no midpoint, and contour ends closer
// than this count as closed.
constexpr double kPointTolerance = 0.001;
// The two pick distances are in pixels and are converted at each use, so the reach on screen stays
// the same at any zoom.
constexpr double kContourPickPixels = 20.0;
constexpr double kPointPickPixels = 7.5;
constexpr double kMarkerSide = 5.0;

QString trDialog(const char* text)
{
    // Must match the context in the QT_TRANSLATE_NOOP marks.
    return QCoreApplication::translate("CutoutProfilesDialog", text);
}

Tqn::BoundingBox2D sketchBounds(const Tqn::Sketch& sketch)
{
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        // A sketch may hold null contours, and every loop over them in this code skips those.
        if (contour)
            box.extend(contour->boundingBox());
    }
    return box;
}

void paintSketchContours(QPainter& painter, const Tqn::Shapes2DWidget& view, const Tqn::Sketch& sketch)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        // The inner block ends the sketch painter and its target while the painter is still in
        // use, before its state is restored.
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view.transform());
        for (const Tqn::SketchContourPtr& contour : sketch.contours) {
            if (contour)
                sketchPainter.paintContour(*contour);
        }
    }
    painter.restore();
}

// Another holder of the contour must not see the change.
Tqn::SketchContour& makeUnique(Tqn::SketchContourPtr& contour)
{
    // Contours are shared by pointer. With two holders the sketch gets its own copy and the other
    // keeps the old contour; with one holder the contour is changed in place. The pointer passed
    // in must therefore be the one inside the sketch, not a copy of it, which would itself count
    // as a holder.
    if (contour.use_count() > 1)
        contour = std::make_shared<Tqn::SketchContour>(*contour);
    return *contour;
}

std::optional<Tqn::Point2D> midpoint(const Tqn::VariantCurve2D& curve)
{
    const double length = curve.length();
    // Written as a negation so that a length that is NaN is turned away as well. A curve 0.0005
    // long has no midpoint of its own to offer.
    if (!(length > kPointTolerance))
        return std::nullopt;
    // The station is measured along the curve: on a curve of length 10 the point lies 5 from the
    // start.
    return curve.pointAtStation(length / 2.0);
}

// The index of the contour nearest to the world point within the tolerance; the earlier of
// equally near ones.
std::optional<size_t> contourAt(const Tqn::Sketch& sketch, Tqn::Point2D p, double tolerance)
{
    std::optional<size_t> found;
    // Squared distances are compared throughout, which saves the roots. Starting from the squared
    // tolerance makes one test cover both reach and nearness.
    double best = tolerance * tolerance;
    for (size_t i = 0; i < sketch.contours.size(); ++i) {
        if (!sketch.contours[i])
            continue;
        // A contour without curves keeps the infinite distance and can never be found.
        double nearest = std::numeric_limits<double>::infinity();
        for (const Tqn::VariantCurve2D& curve : sketch.contours[i]->curve().curves())
            nearest = std::min(nearest, Tqn::closestPointOnCurve(p, curve).distanceSquared);
        // The strict comparison keeps the earlier contour on a tie and leaves out one exactly at
        // the tolerance.
        if (nearest < best) {
            best = nearest;
            found = i;
        }
    }
    return found;
}

// The points an origin may be moved to: each curve's start and midpoint, then the end of each
// contour's last curve.
std::optional<Tqn::Point2D> originPointAt(const Tqn::Sketch& sketch, Tqn::Point2D p, double tolerance)
{
    std::optional<Tqn::Point2D> found;
    double best = tolerance * tolerance;
    const auto visit = [&](Tqn::Point2D candidate) {
        const double d = Tqn::distanceSquared(candidate, p);
        // A point as far away as the best one so far does not replace it. The end of a closed
        // contour thus loses to the start at the same place.
        if (d < best) {
            best = d;
            found = candidate;
        }
    };
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        // An empty contour has no last curve, and back() below must not be called on an empty
        // list.
        if (!contour || contour->size() == 0)
            continue;
        for (const Tqn::VariantCurve2D& curve : contour->curve().curves()) {
            visit(curve.start);
            if (const std::optional<Tqn::Point2D> mid = midpoint(curve))
                visit(*mid);
        }
        // Only the last end needs a visit: the end of any other curve is covered by the start of
        // the one that follows.
        visit(contour->curve().curves().back().endPoint());
    }
    return found;
}

void setCursorFor(Tqn::Shapes2DWidget* view, bool overTarget)
{
    view->setCursor(overTarget ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// What the two tools share: painting the contours and giving their bounds. The sketch is held by
// reference and has to outlive the state. The bounds are computed on each call, so a sketch that
// has been moved needs no notice to the state.
class CutoutStateBase : public Tqn::Shapes2DWidget::State {
public:
    CutoutStateBase(Tqn::Shapes2DWidget* v, Tqn::Sketch& sketch)
        : State(v)
        , m_sketch(sketch)
    {
    }
    Tqn::BoundingBox2D contentBounds() const override { return sketchBounds(m_sketch); }
    double zoomLimit() const override { return 1.1; }
    void paint(QPainter& painter) override { paintSketchContours(painter, *view, m_sketch); }

protected:
    Tqn::Point2D world(QPoint position) const { return view->toWorld(QPointF(position)); }
    Tqn::Sketch& m_sketch;
};

// Puts one display record on the contours that are clicked. A null record is allowed and takes the
// profile off a contour. m_modified points to the flag of the dialog, which must outlive the
// state.
class CutoutProfilesState : public CutoutStateBase {
public:
    CutoutProfilesState(
        Tqn::Shapes2DWidget* v, Tqn::Sketch& sketch, bool* modified, Tqn::SketchContour::DisplayInfoPtr info)
        : CutoutStateBase(v, sketch)
        , m_modified(modified)
        , m_info(std::move(info))
    {
    }

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers) override
    {
        const std::optional<size_t> hit = contourAt(m_sketch, world(position), view->pixelsToWorld(kContourPickPixels));
        if (!hit)
            return nullptr;
        // A reference to the pointer in the sketch, so that a copy made by makeUnique replaces the
        // shared contour there and the loop goes on with that copy.
        Tqn::SketchContourPtr& contour = m_sketch.contours[*hit];
        for (size_t i = 0; i < contour->displayInfos().size(); ++i) {
            // Records are compared by pointer, not by content, which works because displayInfoFor
            // reuses a record that the sketch already holds. A second click with the same profile
            // changes nothing and does not mark the sketch as modified.
            if (contour->displayInfo(i) == m_info)
                continue;
            // Every slot of the contour gets the record. In a contour with two slots, the first
            // change may copy the contour; the second then finds a single holder and works in
            // place.
            makeUnique(contour).mutableDisplayInfos()[i] = m_info;
            *m_modified = true;
        }
        view->update();
        return nullptr;
    }

    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers) override
    {
        // The same test as in mousePress, so the hand cursor appears exactly where a click would
        // hit a contour.
        setCursorFor(view, contourAt(m_sketch, world(position), view->pixelsToWorld(kContourPickPixels)).has_value());
        return nullptr;
    }

    const Tqn::SketchContour::DisplayInfoPtr& displayInfo() const { return m_info; }

private:
    bool* m_modified;
    Tqn::SketchContour::DisplayInfoPtr m_info;
};

// Marks the points that can become the origin and hands a clicked one to the callback. The state
// itself moves nothing.
class CutoutOriginState : public CutoutStateBase {
public:
    CutoutOriginState(Tqn::Shapes2DWidget* v, Tqn::Sketch& sketch, std::function<void(Tqn::Point2D)> chosen)
        : CutoutStateBase(v, sketch)
        , m_chosen(std::move(chosen))
    {
    }

    void paint(QPainter& painter) override
    {
        CutoutStateBase::paint(painter);
        painter.save();
        painter.setPen(Qt::black);
        const auto mark = [&](Tqn::Point2D p) {
            // The marker is laid out in widget coordinates and so keeps its size at any zoom. A
            // point at (100, 50) gives a square from (97.5, 47.5) to (102.5, 52.5).
            const QPointF at = view->toWidget(p);
            painter.fillRect(QRectF(at.x() - kMarkerSide / 2.0, at.y() - kMarkerSide / 2.0, kMarkerSide, kMarkerSide),
                painter.pen().color());
        };
        for (const Tqn::SketchContourPtr& contour : m_sketch.contours) {
            if (!contour)
                continue;
            for (const Tqn::VariantCurve2D& curve : contour->curve().curves()) {
                mark(curve.start);
                if (const std::optional<Tqn::Point2D> mid = midpoint(curve))
                    mark(*mid);
            }
            const std::vector<Tqn::VariantCurve2D>& curves = contour->curve().curves();
            // A closed contour ends where it starts, and that point is marked already. A gap of
            // 0.0005 counts as closed, while with one of 0.002 the end gets its own marker.
            if (!curves.empty()
                && Tqn::distanceSquared(curves.back().endPoint(), curves.front().start)
                    > kPointTolerance * kPointTolerance)
                mark(curves.back().endPoint());
        }
        painter.restore();
    }

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers) override
    {
        // The callback replaces the contours of the sketch, so the point is passed as a value and
        // no reference into the sketch is kept across the call.
        if (const std::optional<Tqn::Point2D> p = pointAt(position))
            m_chosen(*p);
        return nullptr;
    }

    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers) override
    {
        setCursorFor(view, pointAt(position).has_value());
        return nullptr;
    }

private:
    std::optional<Tqn::Point2D> pointAt(QPoint position) const
    {
        // Used for both the click and the cursor, so the two cannot disagree about what is in
        // reach.
        return originPointAt(m_sketch, world(position), view->pixelsToWorld(kPointPickPixels));
    }

    std::function<void(Tqn::Point2D)> m_chosen;
};

// The display record the dialog's profile is applied with: an existing one of the same
// profile wherever it already is, so that one profile keeps one colour and style.
Tqn::SketchContour::DisplayInfoPtr displayInfoFor(
    const Tqn::Sketch& sketch, const Tqn::Profile& profile, const QColor& color, const Tqn::ProfileStyle& style)
{
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        if (!contour)
            continue;
        for (const Tqn::SketchContour::DisplayInfoPtr& info : contour->displayInfos()) {
            // Profiles are matched by id alone. A record that is found is returned as it is, and
            // the colour and style passed in are then not used.
            if (info && info->profile && info->profile->id == profile.id)
                return info;
        }
    }
    auto made = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    // rgb() carries no transparency: the value is always opaque.
    made->color = color.rgb();
    made->lineWidth = style.lineWidth;
    made->dashPattern = style.dashPattern;
    // The record owns a copy of the profile and does not depend on how long the caller's object
    // lives.
    made->profile = std::make_shared<const Tqn::Profile>(profile);
    return made;
}

} // namespace

// Plain pointers to the widgets that other methods need. The widgets belong to their Qt parents,
// so the form deletes nothing.
struct CutoutProfilesDialog::Form {
    QFrame* toolsFrame = nullptr;
    QToolButton* profileButton = nullptr;
    QToolButton* originButton = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* messageLabel = nullptr;
    Tqn::Shapes2DZoomWidget* zoomWidget = nullptr;
    Tqn::Shapes2DWidget* viewWidget = nullptr;
};

// Builds the window and enters origin mode. The sketch is kept by address and edited directly, so
// it has to outlive the dialog, and a caller who wants to be able to cancel must pass a copy.
CutoutProfilesDialog::CutoutProfilesDialog(
    Tqn::Sketch& sketch, LibraryDatabase* database, QWidget* parent, const ProfileButtonFactory& makeButton)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_sketch(&sketch)
{
    setObjectName(QStringLiteral("CutoutProfilesDialog"));
    resize(800, 600);
    setWindowTitle(trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Edit cutout profiles")));
    auto* grid = named(new QGridLayout(this), "gridLayout");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    Form& f = *m_form;
    f.toolsFrame = named(new QFrame(this), "toolsFrame");
    // The selector goes by the object name given just above; under another name the frame would
    // lose its colours.
    f.toolsFrame->setStyleSheet(QStringLiteral("QFrame#toolsFrame {\n  background-color: rgb(214, 219, 233);\n  "
                                               "border-right: 1px solid rgb(139, 144, 151);\n}"));
    auto* tools = named(new QVBoxLayout(f.toolsFrame), "verticalLayout");
    tools->setContentsMargins(6, 6, 6, 6);

    // The remembered profile: its 20 packed bytes, anything else the all-zero id.
    const QByteArray stored = Settings(QLatin1String(Keys::kCutoutProfilesDialog))
                                  .value(QLatin1String(Keys::kLastSelectedProfile))
                                  .toByteArray();
    const Tqn::LibraryId preset = Tqn::LibraryId::fromByteArray(stored);
    // The callback uses the profile button, the message label and the view, which are created
    // further down. It must therefore be kept by the button and called only after this constructor
    // has built them.
    ProfileSelected selected = [this](const Tqn::Profile& profile, const QColor& color,
                                   const Tqn::ProfileStyle& style) { onProfileSelected(profile, color, style); };
    // Both an empty factory and one that returns null lead to a plain button, so the code below
    // always has one to set up.
    f.profileButton = makeButton ? makeButton(f.toolsFrame, database, preset, std::move(selected)) : nullptr;
    if (f.profileButton == nullptr)
        f.profileButton = new QToolButton(f.toolsFrame);
    named(f.profileButton, "profileButton");
    f.profileButton->setIconSize(QSize(32, 32));
    f.profileButton->setCheckable(true);
    f.profileButton->setChecked(false);
    // Auto-exclusive buttons with the same parent form a group. Both tools lie in toolsFrame, so
    // checking one clears the other.
    f.profileButton->setAutoExclusive(true);
    // A press opens the menu at once. Profile mode is entered through the callback when a profile
    // is selected.
    f.profileButton->setPopupMode(QToolButton::InstantPopup);
    f.profileButton->setText(QString());
    f.profileButton->setToolTip(trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Apply profile")));
    f.profileButton->setWhatsThis(
        trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Apply the selected profile to contours in the cutout.")));
    tools->addWidget(f.profileButton);

    f.originButton = named(new QToolButton(f.toolsFrame), "originButton");
    // The origin tool's picture of the drawing editor: the same action on a cutout's shape.
    f.originButton->setIcon(Tqn::Icons::icon(QStringLiteral(":/images/cutout_origin.png")));
    f.originButton->setIconSize(QSize(32, 32));
    f.originButton->setCheckable(true);
    f.originButton->setAutoExclusive(true);
    f.originButton->setText(QString());
    f.originButton->setToolTip(trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Set origin")));
    f.originButton->setWhatsThis(trDialog(QT_TRANSLATE_NOOP(
        "CutoutProfilesDialog", "Allows you to change the origin of the cutout to a point in the drawing.")));
    tools->addWidget(f.originButton);
    tools->addItem(new QSpacerItem(20, 266, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addWidget(f.toolsFrame, 0, 0, 2, 1);

    auto* top = named(new QHBoxLayout, "horizontalLayout_2");
    top->setSpacing(6);
    top->setContentsMargins(6, 6, 6, 6);
    f.iconLabel = named(new QLabel(this), "iconLabel");
    f.iconLabel->setMaximumSize(24, 24);
    f.iconLabel->setScaledContents(true);
    f.iconLabel->setPixmap(Tqn::Icons::icon(QStringLiteral(":/images/arrow_right.png")).pixmap(24, 24));
    f.messageLabel = named(new QLabel(this), "messageLabel");
    QFont font = f.messageLabel->font();
    font.setPointSize(10);
    f.messageLabel->setFont(font);
    f.messageLabel->setWordWrap(true);
    // The messages are the dialog's own, never text from the library.
    f.messageLabel->setTextFormat(Qt::PlainText);
    f.zoomWidget = named(new Tqn::Shapes2DZoomWidget(this), "zoomWidget");
    top->addWidget(f.iconLabel);
    top->addWidget(f.messageLabel, 1);
    top->addWidget(f.zoomWidget);
    grid->addLayout(top, 0, 1);

    f.viewWidget = named(new Tqn::Shapes2DWidget(this), "viewWidget");
    f.viewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(f.viewWidget, 1, 1);

    // The view must exist before the zoom controls can be tied to it, although they stand above it
    // in the layout.
    f.zoomWidget->setView(f.viewWidget);
    f.zoomWidget->form().showGridButton->hide();
    f.viewWidget->setShowGrid(false);

    // Finds on_originButton_clicked by the object name "originButton". It has to run after the
    // buttons are created and named, and renaming the button or the slot cuts the connection
    // without an error at compile time.
    QMetaObject::connectSlotsByName(this);
    // Starts in origin mode by way of the slot, which sets button, message and view state
    // together. Before the line above, the click would reach no slot.
    f.originButton->click();
}

// Defined here because the unique_ptr needs the complete Form to delete it.
CutoutProfilesDialog::~CutoutProfilesDialog() = default;

Tqn::Shapes2DWidget* CutoutProfilesDialog::view() const
{
    return m_form->viewWidget;
}

QToolButton* CutoutProfilesDialog::profileButton() const
{
    return m_form->profileButton;
}

QToolButton* CutoutProfilesDialog::originButton() const
{
    return m_form->originButton;
}

QLabel* CutoutProfilesDialog::messageLabel() const
{
    return m_form->messageLabel;
}

// Enters profile mode with the selected profile, on every selection, so a new choice replaces the
// state that held the previous record.
void CutoutProfilesDialog::onProfileSelected(
    const Tqn::Profile& profile, const QColor& color, const Tqn::ProfileStyle& style)
{
    Tqn::SketchContour::DisplayInfoPtr info;
    // An item number of 0 means no profile: the record stays null, clicks then clear contours, and
    // the remembered profile is left as it was.
    if (profile.id.item != 0) {
        Settings(QLatin1String(Workshop::Keys::Library::kCutoutProfilesDialog))
            .setValue(QLatin1String(Workshop::Keys::Library::kLastSelectedProfile), profile.id.toByteArray());
        // The search runs at each selection and so also finds records that earlier clicks in this
        // dialog have put on contours.
        info = displayInfoFor(*m_sketch, profile, color, style);
    }
    // setChecked sends no clicked signal. It shows the mode and, through the exclusive group,
    // releases the origin button.
    m_form->profileButton->setChecked(true);
    m_form->messageLabel->setText(
        trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Click a contour to apply the selected profile.")));
    m_form->viewWidget->setState(
        std::make_unique<CutoutProfilesState>(m_form->viewWidget, *m_sketch, &m_modified, std::move(info)));
}

void CutoutProfilesDialog::on_originButton_clicked()
{
    m_form->originButton->setChecked(true);
    m_form->messageLabel->setText(
        trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Select the reference point for the cutout.")));
    // The lambda captures the dialog, which owns the view as a child and so outlives the state in
    // normal use.
    m_form->viewWidget->setState(
        std::make_unique<CutoutOriginState>(m_form->viewWidget, *m_sketch, [this](Tqn::Point2D p) { moveOrigin(p); }));
}

void CutoutProfilesDialog::moveOrigin(Tqn::Point2D point)
{
    // The picked point becomes (0, 0). If (30, 20) is picked, a corner at (50, 20) moves to (20,
    // 0).
    const Tqn::Transformation2D move = Tqn::Transformation2D::translation({ -point.x, -point.y });
    for (Tqn::SketchContourPtr& contour : m_sketch->contours) {
        // Each contour is replaced by a new one instead of being changed, so another holder of the
        // old contour keeps it where it was.
        if (contour)
            contour = std::make_shared<Tqn::SketchContour>(contour->transformed(move));
    }
    m_modified = true;
    // The shape has shifted under a view that has not, so it is fitted again, now with the bounds
    // of the moved contours.
    m_form->viewWidget->zoomToFit();
    // The state that called this is still running: origin mode is entered again once it has
    // returned, with markers of the moved shape.
    QMetaObject::invokeMethod(m_form->originButton, &QToolButton::click, Qt::QueuedConnection);
}

void CutoutProfilesDialog::closeEvent(QCloseEvent* event)
{
    // The base class rejects on every close; only a Yes accepts.
    if (!m_modified) {
        // Without changes there is nothing to ask, and the dialog ends as rejected.
        QDialog::closeEvent(event);
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(this, windowTitle(),
        trDialog(QT_TRANSLATE_NOOP("CutoutProfilesDialog", "Would you like to save the changes you have made?")),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        // Sets the result before the event is accepted. The base class is left out on this path,
        // since it would reject the dialog and the edits would be dropped.
        done(QDialog::Accepted);
        event->accept();
    }
    else if (answer == QMessageBox::No) {
        // The edits stay in the sketch, but the rejected result tells the caller not to use them.
        QDialog::closeEvent(event);
    }
    else {
        // An ignored close event keeps the dialog open, with all edits in place.
        event->ignore();
    }
}

// Runs the dialog on a sketch decoded from the shape and returns true only if the user chose to
// save. On false the shape is untouched, as all edits went into the local sketch.
bool editCutoutProfiles(
    QByteArray& shape, LibraryDatabase* database, QWidget* parent, const ProfileButtonFactory& makeButton)
{
    std::vector<Tqn::SketchContour> contours;
    Tqn::Sketch sketch;
    // Bytes that cannot be read give an empty sketch. Neither tool finds anything to click in it,
    // so nothing gets modified, the dialog closes as rejected and the original bytes stay.
    if (Tqn::readContours(shape, contours)) {
        for (Tqn::SketchContour& contour : contours)
            sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(contour)));
    }
    CutoutProfilesDialog dialog(sketch, database, parent, makeButton);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    std::vector<Tqn::SketchContour> edited;
    edited.reserve(sketch.contours.size());
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        // Null contours are left out, so the written list may be shorter than the sketch.
        if (contour)
            edited.push_back(*contour);
    }
    // The only place where the caller's bytes change, after the dialog has been accepted.
    shape = Tqn::writeContours(edited);
    return true;
}

} // namespace LibraryModule
