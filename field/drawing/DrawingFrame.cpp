#include "drawing/DrawingFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

#include "drawing/SelectionModel.h"
#include "drawing/ViewCommand.h"
#include "library/FieldKeys.h"
#include "measurement/ModelPainter.h"
#include "measurement/MsrDataModel.h"

namespace FieldDrawing {

namespace {

// Room around selection marks and hover points in a zoom to everything, in pixels.
constexpr double kExtentsMarkRoom = 8.0;

} // namespace

void resetExternalInfoConfigLoaded()
{
    FieldDrawing::setExternalInfoConfigLoaded(false);
}

DrawingFrame::DrawingFrame(QWidget* parent)
    : QFrame(parent)
    , m_repaintTimer(new QTimer(this))
    , m_display(this)
    , m_selection(new SelectionModel(this))
{
    m_repaintTimer->setSingleShot(true);
    connect(m_repaintTimer, &QTimer::timeout, this, [this] { update(); });
    setFocusPolicy(Qt::WheelFocus);
    readDisplaySettings();
    readLineThickness();
    setAttribute(Qt::WA_NoSystemBackground);
}

DrawingFrame::~DrawingFrame() = default;

// ---------------------------------------------------------------- settings

void DrawingFrame::readDisplaySettings()
{
    namespace K = Field::Keys;
    QSettings s;
    TqnSD::MsrDisplay2::Options& o = m_display.options;
    auto ifStored = [&](bool& flag, const char* key) {
        if (s.contains(QLatin1String(key)))
            flag = s.value(QLatin1String(key)).toBool();
    };
    auto withDefault = [&](bool& flag, const char* key, bool def) { flag = s.value(QLatin1String(key), def).toBool(); };
    ifStored(o.displayCompensatedContour, K::kDisplayCompensatedContour);
    ifStored(o.displayElemPoints, K::kDisplayElemPoints);
    ifStored(o.displayOpenElems, K::kDisplayOpenElems);
    ifStored(o.displayRawData, K::kDisplayRawData);
    ifStored(o.displayZLines, K::kDisplayZLines);
    withDefault(o.displayDimensions, K::kDisplayDimensions, true);
    withDefault(o.displayOrigin, K::kDisplayOrigin, true);
    ifStored(o.displayMchOrigin, K::kDisplayMchOrigin);
    ifStored(o.displayZeroPlane, K::kDisplayZeroPlane);
    withDefault(o.displayCtProfiles, K::kDisplayCtProfiles, true);
    ifStored(o.displaySelection, K::kDisplaySelection);
    // Numbering belongs to the dialog that asked for it: a new view never starts with it.
    o.displaySelRawPointSeq = false;
    withDefault(o.displayIdentifyFirstContour, K::kDisplayIdentifyFirstContour, true);
}

void DrawingFrame::readLineThickness()
{
    m_lineThickness = std::max(1, QSettings().value(QLatin1String(Field::Keys::kLineThickness), 1).toInt());
}

void DrawingFrame::setFlag(bool TqnSD::MsrDisplay2::Options::*flag, const char* key, bool value)
{
    bool& current = m_display.options.*flag;
    if (current == value)
        return;
    current = value;
    if (m_persistSettings)
        QSettings().setValue(QLatin1String(key), value);
    update();
}

using Opt = TqnSD::MsrDisplay2::Options;

void DrawingFrame::setDisplayCompensatedContour(bool value)
{
    setFlag(&Opt::displayCompensatedContour, Field::Keys::kDisplayCompensatedContour, value);
}
void DrawingFrame::setTangentMarks(bool on)
{
    if (m_tangentMarks == on)
        return;
    m_tangentMarks = on;
    update();
}

void DrawingFrame::setDisplayElemPoints(bool value)
{
    setFlag(&Opt::displayElemPoints, Field::Keys::kDisplayElemPoints, value);
}
void DrawingFrame::setDisplayRawData(bool value)
{
    setFlag(&Opt::displayRawData, Field::Keys::kDisplayRawData, value);
}
void DrawingFrame::setDisplayZLines(bool value)
{
    setFlag(&Opt::displayZLines, Field::Keys::kDisplayZLines, value);
}
void DrawingFrame::setDisplayDimensions(bool value)
{
    setFlag(&Opt::displayDimensions, Field::Keys::kDisplayDimensions, value);
}
void DrawingFrame::setDisplayOrigin(bool value)
{
    setFlag(&Opt::displayOrigin, Field::Keys::kDisplayOrigin, value);
}
void DrawingFrame::setDisplayMchOrigin(bool value)
{
    setFlag(&Opt::displayMchOrigin, Field::Keys::kDisplayMchOrigin, value);
}
void DrawingFrame::setDisplayZeroPlane(bool value)
{
    setFlag(&Opt::displayZeroPlane, Field::Keys::kDisplayZeroPlane, value);
}
void DrawingFrame::setDisplayCtProfiles(bool value)
{
    setFlag(&Opt::displayCtProfiles, Field::Keys::kDisplayCtProfiles, value);
}
void DrawingFrame::setDisplaySelection(bool value)
{
    setFlag(&Opt::displaySelection, Field::Keys::kDisplaySelection, value);
}
void DrawingFrame::setDisplaySelRawPointSeq(bool value)
{
    setFlag(&Opt::displaySelRawPointSeq, Field::Keys::kDisplaySelRawPointSeq, value);
}
void DrawingFrame::setDisplayIdentifyFirstContour(bool value)
{
    setFlag(&Opt::displayIdentifyFirstContour, Field::Keys::kDisplayIdentifyFirstContour, value);
}

void DrawingFrame::setDisplayFlags(bool compensatedContour, bool elemPoints, bool openElems, bool rawData, bool zLines,
    bool dimensions, bool origin, bool mchOrigin, bool zeroPlane, bool ctProfiles, bool selection, bool selRawPointSeq,
    bool identifyFirstContour)
{
    namespace K = Field::Keys;
    readLineThickness();
    Opt& o = m_display.options;
    o.displayCompensatedContour = compensatedContour;
    o.displayElemPoints = elemPoints;
    o.displayOpenElems = openElems;
    o.displayRawData = rawData;
    o.displayZLines = zLines;
    o.displayDimensions = dimensions;
    o.displayOrigin = origin;
    o.displayMchOrigin = mchOrigin;
    o.displayZeroPlane = zeroPlane;
    o.displayCtProfiles = ctProfiles;
    o.displaySelection = selection;
    o.displaySelRawPointSeq = selRawPointSeq;
    o.displayIdentifyFirstContour = identifyFirstContour;
    if (m_persistSettings) {
        QSettings s;
        const std::pair<const char*, bool> order[] = { { K::kDisplayCompensatedContour, compensatedContour },
            { K::kDisplayElemPoints, elemPoints }, { K::kDisplayOpenElems, openElems }, { K::kDisplayZLines, zLines },
            { K::kDisplayRawData, rawData }, { K::kDisplayDimensions, dimensions }, { K::kDisplayOrigin, origin },
            { K::kDisplayMchOrigin, mchOrigin }, { K::kDisplayZeroPlane, zeroPlane },
            { K::kDisplayCtProfiles, ctProfiles }, { K::kDisplaySelection, selection },
            { K::kDisplaySelRawPointSeq, selRawPointSeq }, { K::kDisplayIdentifyFirstContour, identifyFirstContour } };
        for (const auto& [key, value] : order)
            s.setValue(QLatin1String(key), value);
    }
    update();
}

// ---------------------------------------------------------------- model and repaint

void DrawingFrame::setModel(TqnSD::MsrDataModel* model, bool force)
{
    if (force || model != m_model) {
        clearHighlight();
        m_selection->clear();
        m_model = model;
        m_display.setModel(model);
    }
    update();
}

void DrawingFrame::zoomToLastLayer()
{
    if (!m_model || m_model->layers().count() == 0)
        return;
    m_display.zoomToLayer(m_model->layers().count() - 1);
    update();
}

void DrawingFrame::zoomAll()
{
    if (!m_model)
        return;
    m_display.resetView();
    update();
}

void DrawingFrame::update()
{
    m_repaintTimer->stop();
    QFrame::update();
}

bool DrawingFrame::flashHighlight()
{
    update();
    // The event loop runs here, inside a command: a second flash from it must not nest, and the
    // view may be deleted meanwhile.
    if (!m_flashing) {
        m_flashing = true;
        QPointer<DrawingFrame> self(this);
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::processEvents();
            if (!self)
                return false;
        }
        m_flashing = false;
    }
    const bool any = clearHighlight();
    m_repaintTimer->start(kFlashMilliseconds);
    return any;
}

bool DrawingFrame::clearHighlight()
{
    const bool any = m_showHover1 || m_showHover2 || m_highlight1.isSet() || m_highlight2.isSet();
    m_showHover1 = false;
    m_showHover2 = false;
    m_highlight1.element = Ulv::ElemList::Iterator();
    m_highlight2.element = Ulv::ElemList::Iterator();
    return any;
}

// ---------------------------------------------------------------- input

ViewCommand* DrawingFrame::topCommand() const
{
    if (!m_cmdStack)
        return nullptr;
    for (int32_t level = ViewCommandStack::kLevels - 1; level >= 0; --level)
        if (ViewCommand* c = m_cmdStack->command(level))
            return c;
    return nullptr;
}

void DrawingFrame::mousePressEvent(QMouseEvent* event)
{
    if (!m_cmdStack)
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        m_display.resetView();
        update();
    }
    else if (event->button() == Qt::RightButton) {
        m_display.beginPan(at.x(), at.y());
        m_dragging = true;
    }
    else {
        m_cmdStack->mousePressEvent(event);
    }
}

void DrawingFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_cmdStack)
        return;
    const QPoint at = event->position().toPoint();
    if (m_dragging) {
        switch (m_display.dragMode()) {
        case TqnSD::MsrDisplay2::DragZoom:
            m_display.zoomDrag(at.x(), at.y());
            break;
        case TqnSD::MsrDisplay2::DragPan:
            m_display.panDrag(at.x(), at.y());
            break;
        case TqnSD::MsrDisplay2::DragRotate:
            m_display.rotateDrag(at.x(), at.y());
            break;
        case TqnSD::MsrDisplay2::DragSpin:
            m_display.spinDrag(at.x(), at.y());
            break;
        default:
            break;
        }
        update();
        return;
    }
    if (ViewCommand* c = topCommand())
        c->mouseMoveEvent(event);
}

void DrawingFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_cmdStack)
        return;
    if (event->button() == Qt::RightButton) {
        if (m_display.dragMode() != TqnSD::MsrDisplay2::DragNone)
            m_display.endDrag();
        m_dragging = false;
        return;
    }
    if (ViewCommand* c = topCommand())
        c->mouseReleaseEvent(event);
}

void DrawingFrame::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_display.wheelZoom(at.x(), at.y(), event->angleDelta().y() / 10);
    update();
}

void DrawingFrame::keyPressEvent(QKeyEvent* event)
{
    emit remoteCtrlSim(event->key());
    event->accept();
}

void DrawingFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect r = rect().adjusted(kViewportInset, kViewportInset, -kViewportInset, -kViewportInset);
    m_display.setViewport(r.left(), r.top(), r.right(), r.bottom());
}

// ---------------------------------------------------------------- extents

Ulv::Rect_Ax DrawingFrame::modelExtents(
    const TqnSD::MsrDataModel& model, const TqnSD::MsrDisplay2::Options& options, int32_t width, int32_t height)
{
    Ulv::Rect_Ax box;
    TqnSD::MsrDisplay2::Options turned = options;
    Ulv::Trf3& r = turned.orientation;
    for (auto& row : r.m)
        row[3] = 0.0;
    const double k = TqnSD::transformScale(r);
    if (k > 1e-12 && std::isfinite(k)) {
        for (auto& row : r.m)
            for (int c = 0; c < 3; ++c)
                row[c] /= k;
    }
    else {
        r = Ulv::Trf3();
    }
    TqnSD::ModelPainter(&turned, 1.0, &model, 0.0).extents(width, height, box);
    for (int round = 0; round < 2; ++round) {
        const double gx = std::fabs(box.width());
        const double gy = std::fabs(box.height());
        double s = 0.0;
        if (gx > 0.0 && gy > 0.0)
            s = std::min(width / gx, height / gy);
        else if (gx > 0.0)
            s = width / gx;
        else if (gy > 0.0)
            s = height / gy;
        if (!(s > 0.0) || !std::isfinite(s))
            continue;
        const double p = kExtentsMarkRoom / s;
        const Ulv::Vec3 lo = box.minCorner;
        const Ulv::Vec3 hi = box.maxCorner;
        if (options.displaySelRawPointSeq)
            box.extend(Ulv::Vec3(hi.x + 2 * p, hi.y + p, hi.z));
        if (options.displaySelection) {
            box.extend(Ulv::Vec3(lo.x - p, lo.y - p, lo.z));
            if (!options.displaySelRawPointSeq)
                box.extend(Ulv::Vec3(hi.x + p, hi.y + p, hi.z));
        }
        for (int h = 0; h < 2; ++h) {
            if (!(h == 0 ? m_showHover1 : m_showHover2))
                continue;
            const Ulv::Vec3 at = r * (h == 0 ? m_hoverPoint1 : m_hoverPoint2);
            box.extend(at + Ulv::Vec3(p, p, 0));
            box.extend(at - Ulv::Vec3(p, p, 0));
        }
        if (m_cmdStack)
            for (int32_t level = ViewCommandStack::kLevels - 1; level >= 0; --level)
                if (ViewCommand* c = m_cmdStack->command(level))
                    c->addExtents(r, s, box);
    }
    return box;
}

} // namespace FieldDrawing
