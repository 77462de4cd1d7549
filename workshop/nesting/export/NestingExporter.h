#pragma once
// A nesting as DXF for the saw or router that cuts its slabs: one file per placed slab or one
// for the whole nesting, each holding on named layers the slabs' outlines, working areas,
// defects and reference points, the contours of the pieces and, when asked, the centre lines
// of their cuts. The layer structure is one layer per piece, layers per contour and cutting
// operation, or one forced layer.
//
// Coordinates: the file's origin is the lower-left corner of the written slabs' working
// areas, lengths are in the current display unit. Every file is written beside its final
// name and renamed over it once whole, so a failed export never leaves half a file behind.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "formats/SketchDxfOptions.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Transformation.h"
#include "workshop/nesting/export/NestingDxfExportOptions.h"
#include "workshop/nesting/export/NestingReportLabels.h"
#include "workshop/nesting/model/forward.h"

namespace Tqn {
class DxfWriter3D;
}

class QPainter;

namespace NestingModule {

// What paints the pictures of a nesting: the Nest module's painter, lent by whoever links
// it, so that this library needs no widgets. All paint under the view given.
class NestingPictureDrawing {
public:
    virtual ~NestingPictureDrawing();
    virtual void drawSlab(QPainter& painter, const Tqn::Transformation2D& view, const Tqn::NestingSlab& slab) const = 0;
    virtual void drawDesign(QPainter& painter, const Tqn::Transformation2D& view, const Tqn::Nesting& nesting,
        int32_t designIndex) const = 0;
    // A piece where it lies on the nesting plane; here its contours in black.
    virtual void drawItem(
        QPainter& painter, const Tqn::Transformation2D& view, const Tqn::Nesting& nesting, size_t item) const;
};

class NestingExporter {
public:
    // Told what went wrong (a title and a message); answers whether to go on.
    using ErrorHandler = std::function<bool(const QString& title, const QString& message)>;

    // An empty forced layer name becomes "0". Of the sketch options only the number and line
    // format and the arc form are used.
    NestingExporter(const NestingDxfExportOptions& settings, const Tqn::SketchDxfExportOptions& dxfOptions,
        ErrorHandler errorHandler);

    // Writes the nesting as the file mode says (a file mode other than per slab or one file
    // writes nothing). False only when the error handler said stop.
    bool exportNesting(const QString& nestingName, const Tqn::Nesting& nesting, const QString& filePath);
    // The publisher's name for the same call.
    bool exportDxf(const QString& nestingName, const Tqn::Nesting& nesting, const QString& filePath)
    {
        return exportNesting(nestingName, nesting, filePath);
    }

    // One file with the slab of that index and the items on it, or with every slab and every
    // item for -1; slabName only enters the error message. True when the file was written,
    // else the error handler's answer.
    bool writeDxfFile(const Tqn::Nesting& nesting, const QString& filePath, int32_t slabIndex, const QString& slabName);

    // The same content through a writer that has written nothing yet; the writer is ended,
    // and false when its output could not be stored whole.
    bool writeDxf(Tqn::DxfWriter3D& writer, const Tqn::Nesting& nesting, int32_t slabIndex) const;
    // The unit system the writer is made with: imperial for the inch display unit.
    static int writerUnitSystem();

    // A picture, its name and its texts, for the nesting PDF export.
    using NamedPicture = NestingPicture;
    // Per placed slab in order, named after its record (empty without one): its reference
    // box on the plane, one pixel per millimetre with 5 pixels of transparent margin, with
    // the slab and the pieces lying on it, each piece labelled with its name on a point of
    // its material. A slab with nothing to show gets a null picture.
    static std::vector<NamedPicture> slabPictures(const Tqn::Nesting& nesting, const NestingPictureDrawing& drawing);
    // Per design in order, named after it: the box of its pieces where the design places
    // them, sized as a slab picture; for a design whose box is wider and higher than 0.001 mm,
    // with or without a slab photograph under its pieces.
    static std::vector<NamedPicture> designPictures(const Tqn::Nesting& nesting, const NestingPictureDrawing& drawing);
    // The picture of a box: (int)(side + 5.5) pixels a side, scaled down as a whole beyond
    // kMaxPicturePixels; empty for an empty or infinite box.
    static QSize pictureSize(const Tqn::BoundingBox2D& box);
    static constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

    const NestingDxfExportOptions& settings() const { return m_settings; }
    const Tqn::SketchDxfExportOptions& dxfOptions() const { return m_dxfOptions; }

    // What the files written since the last exportNesting leave out that is no failure, for
    // the user to read beside them: one line per piece whose cutouts have a closed contour
    // without an edge profile (a sink, a hob), which the file does not cut.
    const std::vector<QString>& notes() const { return m_notes; }

private:
    ErrorHandler m_errorHandler;
    NestingDxfExportOptions m_settings;
    Tqn::SketchDxfExportOptions m_dxfOptions;
    QString m_nestingName;
    std::vector<QString> m_notes;
};

// The line a note gives for a piece, by its name and the names of its cutouts that a DXF of
// the nesting leaves out; empty when it leaves none out.
QString cutoutsLeftOutNote(const Tqn::NestingItem& item);

// The part of a file name a slab's name gives: the characters that no file name may hold
// become "_", control characters go, and so do leading dots (no hidden files).
QString slabFileNamePart(const std::string& slabName);

// The file of each placed slab when every slab gets its own: the base name of filePath, "_",
// the slab's name (numbered when several slabs share it, "Slab_<n>" when it has none), "."
// and the suffix, in the folder of filePath.
std::vector<QString> slabFilePaths(const Tqn::Nesting& nesting, const QString& filePath);
// The slab names those paths carry.
std::vector<QString> slabFileNames(const Tqn::Nesting& nesting);

} // namespace NestingModule
