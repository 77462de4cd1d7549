/*
 * Renders a measurement model into a square picture and stores it in the model as PNG bytes.
 * renderModelPreview clears the old preview, has a ModelPainter measure the content as seen from
 * the first layer's plane, and builds the transformation to pixels from that box. The same painter
 * then draws through PreviewPainter, which turns lines, arcs and circles into QPainter calls. The
 * early returns all come after the clearing, so a model that cannot be drawn ends with no preview
 * instead of an outdated one.
 */
#include "drawing/ModelPreview.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtGui/QImage>

#include <cmath>
#include <numbers>

#include "library/FieldKeys.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldDrawing {

namespace {

QColor previewColour(uint32_t c)
{
    if (c == TqnSD::ModelPaintEngine::kNoColour)
        return Qt::black;
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF8000 gives 255, 128, 0.
    // Higher bits are ignored.
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

bool previewFinite(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The first layer's plane without its translation and scale: the preview looks straight at it.
Ulv::Trf3 previewOrientation(const TqnSD::MsrDataModel& model)
{
    if (model.layers().count() == 0)
        return Ulv::Trf3();
    Ulv::Trf3 r = model.layers()[0].planeTransformation();
    if (!TqnSD::MsrLayer::isUsablePlane(r))
        return Ulv::Trf3();
    for (auto& row : r.m)
        row[3] = 0.0;
    const double k = TqnSD::transformScale(r);
    // Written as a negated comparison so that NaN is rejected too. Dividing by a tiny or infinite
    // scale would ruin the rotation.
    if (!(k > 1e-12) || !std::isfinite(k))
        return Ulv::Trf3();
    for (auto& row : r.m)
        for (int c = 0; c < 3; ++c)
            row[c] /= k;
    return r;
}

} // namespace

PreviewPainter::PreviewPainter(QPainter* painter)
    : m_painter(painter)
    , m_pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin)
{
}

void PreviewPainter::beginGroup(int32_t, const QString&) { }

void PreviewPainter::setPen(uint32_t colour, int32_t width, const std::vector<double>& dashes)
{
    // The pen is kept in the member so that setColor can change the colour alone and leave width
    // and dashes as they are. Negative widths become 0, which Qt draws one pixel wide.
    m_pen = QPen(QBrush(previewColour(colour)), std::max(0, width), Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    // Qt expects dash and gap lengths in pairs, so an odd list is drawn as a solid line. The
    // lengths count in pen widths.
    if (!dashes.empty() && dashes.size() % 2 == 0) {
        QList<qreal> pattern;
        for (double d : dashes)
            pattern.append(d);
        m_pen.setDashPattern(pattern);
    }
    m_painter->setPen(m_pen);
}

void PreviewPainter::setColor(uint32_t colour)
{
    m_pen.setColor(previewColour(colour));
    m_painter->setPen(m_pen);
}

void PreviewPainter::drawLine(const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Trf3& t, int32_t)
{
    const Ulv::Vec3 a = t * start;
    const Ulv::Vec3 b = t * end;
    if (!previewFinite(a) || !previewFinite(b))
        return;
    // Measured after the transformation, so lines of one pixel or less are dropped. The distance
    // includes depth, which the image transformation does not scale.
    if (a.squaredDistance(b) > 1.0)
        m_painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void PreviewPainter::drawArc(
    const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Vec2& centre, bool ccw, const Ulv::Trf3& t, int32_t)
{
    const double a = std::atan2(start.y - centre.y, start.x - centre.x);
    const double b = std::atan2(end.y - centre.y, end.x - centre.x);
    // The sweep is made counterclockwise for both directions, and a clockwise arc is drawn from
    // its end back to its start. From 0 to 90 degrees, ccw gives 90; clockwise gives -90, which
    // becomes 270, starting at the 90 degree point. Equal angles give 0, not a full turn.
    double sweep = ccw ? b - a : a - b;
    sweep = std::fmod(sweep, 2 * std::numbers::pi);
    if (sweep < 0.0)
        sweep += 2 * std::numbers::pi;
    turned(ccw ? start : end, centre, sweep, t);
}

void PreviewPainter::drawCircle(
    const Ulv::Vec3& start, const Ulv::Vec2& centre, double, bool, const Ulv::Trf3& t, int32_t)
{
    turned(start, centre, 2 * std::numbers::pi, t);
}

void PreviewPainter::turned(const Ulv::Vec3& start, const Ulv::Vec2& centre, double sweep, const Ulv::Trf3& t)
{
    const Ulv::Vec3 ms = t * start;
    const Ulv::Vec3 mc = t * Ulv::Vec3(centre.x, centre.y, start.z);
    if (!previewFinite(ms) || !previewFinite(mc) || !std::isfinite(sweep))
        return;
    const double r = ms.distance(mc);
    // Smaller circles are skipped. The limit also keeps the acos argument below above 0, and the
    // negated test turns away NaN.
    if (!(r > std::numbers::sqrt2) || !std::isfinite(r))
        return;
    // Each chord two pixels long; far fewer than the cap at any radius a preview can show.
    const double step = std::acos(1.0 - 2.0 / (r * r));
    // At a radius of 10 the step is acos(0.98), about 0.2003, so a full turn takes 32 chords. At a
    // huge radius the step rounds to 0, and the cap replaces the division.
    double n = step > 0.0 ? std::ceil(sweep / step) : kMaxChords;
    n = std::clamp(n, 1.0, static_cast<double>(kMaxChords));
    const int32_t count = static_cast<int32_t>(n);
    QPolygonF poly;
    poly.reserve(count + 1);
    const double dx = start.x - centre.x;
    const double dy = start.y - centre.y;
    // Each point is turned about the centre in model coordinates and transformed afterwards, so a
    // tilted circle comes out as an ellipse. Running to count inclusive puts the last point at the
    // full sweep.
    for (int32_t i = 0; i <= count; ++i) {
        const double angle = sweep * i / count;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const Ulv::Vec3 q = t * Ulv::Vec3(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, start.z);
        poly.append(QPointF(q.x, q.y));
    }
    m_painter->drawPolyline(poly);
}

bool encodePreviewPng(const QImage& picture, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
}

void renderModelPreview(TqnSD::MsrDataModel& model, const PreviewEncoder& encoder)
{
    namespace K = Field::Keys;
    TqnSD::BinaryPayload& preview = model.preview();
    preview.data.clear();
    preview.format.clear();

    TqnSD::MsrDisplay2::Options o;
    o.orientation = previewOrientation(model);
    o.displayCompensatedContour = true;
    o.displayElemPoints = true;
    o.displayOpenElems = true;
    QSettings settings;
    o.displayRawData = settings.value(QLatin1String(K::kDisplayRawData), true).toBool();
    o.displayDimensions = settings.value(QLatin1String(K::kDisplayDimensions), true).toBool();
    o.displayCtProfiles = settings.value(QLatin1String(K::kDisplayCtProfiles), true).toBool();
    o.displayZLines = false;
    o.displayOrigin = false;
    o.displayMchOrigin = false;
    o.displayZeroPlane = false;
    o.displaySelection = false;
    o.displaySelRawPointSeq = false;
    o.displayIdentifyFirstContour = false;
    o.shownLeapDef = -1;

    const TqnSD::ModelPainter painter(&o, 1.0, &model, 0.0);
    // The content alone: the 10 pixels the fit leaves hold the strokes and marks, and a line seen
    // edge-on keeps its zero height, which pixel margins would hide.
    Ulv::Rect_Ax box;
    painter.contentBox(box);
    const double w = box.width();
    const double h = box.height();
    // A box without width or height has no usable scale, so content that is one horizontal or
    // vertical line yields no preview.
    if (!box.valid || !(std::fabs(w) > 0.0) || !(std::fabs(h) > 0.0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    // The smaller factor wins, so the longer side fills kPreviewFit: a box of 200 by 100 gets
    // kPreviewFit / 200, and its height takes half of that.
    const double t = std::min(kPreviewFit / std::fabs(h), kPreviewFit / std::fabs(w));
    const double cx = (box.minCorner.x + box.maxCorner.x) / 2.0;
    const double cy = (box.minCorner.y + box.maxCorner.y) / 2.0;
    // The box centre lands in the middle of the image, so the 10 pixels the fit leaves are shared
    // by both sides and no edge of the model falls on or past the image border.
    const double half = kPreviewSize / 2.0;
    // The minus sign on t turns y over, since image rows count downwards. The box centre checks
    // out: t * cx + half - cx * t and -t * cy + half + cy * t both give half.
    Ulv::Trf3 image(t, 0, 0, half - cx * t, 0, -t, 0, half + cy * t, 0, 0, 1, 0);
    // The orientation has to act on a model point first, because the box was measured in the
    // oriented view.
    image *= o.orientation;
    if (!TqnSD::MsrLayer::isUsablePlane(image))
        return;

    QImage picture(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter lives in its own block so that its destructor finishes the drawing before
        // the picture is encoded.
        QPainter p(&picture);
        p.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        PreviewPainter engine(&p);
        const int32_t layers = model.layers().count();
        painter.paintLayers(engine, image, layers);
        painter.paintCtProfiles(engine, image, layers);
        painter.paintDimensions(engine, image, layers);
        painter.paintMachineOrigin(engine, image);
    }
    QByteArray bytes;
    // A failed encoding leaves no preview rather than a part of one marked as a PNG.
    if (!encoder || !encoder(picture, bytes) || bytes.isEmpty())
        return;
    // Data and format are filled together, only after the encoder has succeeded.
    preview.data.assign(bytes.begin(), bytes.end());
    preview.format = "png";
}

} // namespace FieldDrawing
