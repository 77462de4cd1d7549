#pragma once
// The pattern preview: one or a grid of copies of a shape in a white square, as the list of
// patterns shows it and the database stores it (PNG).

#include "workshop/draw/patterns/Pattern.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace Tqn {
class SketchPainter;
}

namespace DrawingModule {

// The side of the stored thumbnails, in pixels.
inline constexpr int kPatternThumbnailSize = 128;
// Stored pictures larger than this on either side are not ours and are never decoded.
inline constexpr int kMaxStoredThumbnailSide = 1024;

// White, with the shape's copies in the pattern colour; a shape without extent stays white.
QPixmap renderPatternThumbnail(const PatternShape& shape, QSize size);
// The stored form: the 128 x 128 thumbnail as PNG.
QByteArray patternThumbnailPng(const PatternShape& shape);
// Every curve of every chain under the painter's view and the copy's transform.
void paintPatternCopy(Tqn::SketchPainter& painter, const PatternShape& shape, const Tqn::Transformation2D& copy);
// A stored thumbnail decoded; a null image for bytes that are no picture or a picture beyond
// kMaxStoredThumbnailSide, so that a foreign file cannot make us allocate without bound.
QImage readPatternThumbnail(const QByteArray& bytes);

} // namespace DrawingModule
