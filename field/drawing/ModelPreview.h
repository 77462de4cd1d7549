#pragma once

// The small picture a measurement carries: 300 x 300 pixels of the model seen face-on to its first
// layer, encoded as PNG into the measurement's preview, so that file lists and the workshop
// program show it without loading the model. Drawn by the model painter through a raster engine.

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cstdint>
#include <functional>
#include <vector>

#include "measurement/ModelPainter.h"

class QByteArray;
class QImage;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {

// The model painter's primitives on a QPainter. Groups and tags are ignored.
class PreviewPainter : public TqnSD::ModelPaintEngine {
public:
    // An arc never gets more chords than this, whatever its radius in pixels.
    static constexpr int32_t kMaxChords = 4096;

    explicit PreviewPainter(QPainter* painter);

    void beginGroup(int32_t kind, const QString& name) override;
    void setPen(uint32_t colour, int32_t width, const std::vector<double>& dashes) override;
    void setColor(uint32_t colour) override;
    void drawLine(const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Trf3& t, int32_t tag) override;
    void drawArc(const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Vec2& centre, bool ccw, const Ulv::Trf3& t,
        int32_t tag) override;
    void drawCircle(
        const Ulv::Vec3& start, const Ulv::Vec2& centre, double z, bool ccw, const Ulv::Trf3& t, int32_t tag) override;

private:
    // The polyline of start turned counter-clockwise about centre (model x-y plane, start's
    // height) through sweep, each point mapped by t; nothing when the radius is at most sqrt(2)
    // pixels.
    void turned(const Ulv::Vec3& start, const Ulv::Vec2& centre, double sweep, const Ulv::Trf3& t);

    QPainter* m_painter;
    QPen m_pen;
};

// The preview's size in pixels and the part of it the model is fitted into.
inline constexpr int32_t kPreviewSize = 300;
inline constexpr double kPreviewFit = 290.0;

// Turns the picture into the bytes stored; false when it could not.
using PreviewEncoder = std::function<bool(const QImage& picture, QByteArray& bytes)>;
// The PNG encoder the preview uses.
bool encodePreviewPng(const QImage& picture, QByteArray& bytes);

// Renders the model's preview image and sets its format "png"; a model with nothing to show
// (empty, a point, a line seen edge-on) or a picture that cannot be encoded gets neither.
void renderModelPreview(TqnSD::MsrDataModel& model, const PreviewEncoder& encoder = encodePreviewPng);

} // namespace FieldDrawing
