#pragma once
// Turning foreign files into content of a drawing document: measurements (".tqn8"),
// opening projects of the door module (".tqno") and DXF drawings (".dxf"); and completing
// the image id of materials stored without one.
//
// The model knows no widgets: what the user must see or answer goes through the hooks,
// which the frame binds to its message boxes and the library binds to its database.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

// The material image id that the library holds for a library reference, 0 for none.
using MaterialImageLookup = std::function<int32_t(const Tqn::LibraryId& reference)>;

// Completes the image id of materials stored without one, for one import or one open.
class MaterialImageIdCompleter {
public:
    explicit MaterialImageIdCompleter(MaterialImageLookup lookup)
        : m_lookup(std::move(lookup))
    {
    }
    // A sketch whose material has image id 0 gets the library's id, on a copy of the
    // material (other sketches sharing the old material object are not touched).
    void complete(Tqn::Sketch& sketch) const;

private:
    MaterialImageLookup m_lookup;
};

struct FileImportHooks {
    // Shows a failure to the user (a critical message box over the frame).
    std::function<void(const QString& message)> showError;
    // Millimetres per drawing unit of a DXF that names no units (the question to ask).
    std::function<double(const QString& question)> askUnits;
    MaterialImageLookup materialImageId;
    // How messages spell a path: the shell's display form, so that import failures read like
    // the frame's own messages. Unset, the path is shown as given.
    std::function<QString(const QString& path)> displayPath;
    // How far a long import has come, in percent (0 to 100, rising); answering false cancels
    // it, and the document is left unchanged without a message. Unset, nothing is reported.
    std::function<bool(int percent)> progress;
    // Tells what an import left out of the file (an information box over the frame), so that
    // a drawing missing part of its file is never taken for the whole of it.
    std::function<void(const QString& message)> showNotice;
    // Asks whether the narrow gaps the question names are to be closed; true closes them.
    // Unset, they stay open.
    std::function<bool(const QString& question)> askCloseGaps;
};

// Ends of contours apart by more than the point tolerance and by no more than this, in
// millimetres, are a gap that another program's rounding left (0.01 mm is common); the import
// names them and closes them when asked. Wider gaps are drawn as the file has them.
inline constexpr double kNarrowGap = 0.1;

// One gap between two ends of open contours of one name (a contour's own start and end too).
struct NarrowGap {
    size_t first = 0;
    bool firstAtEnd = false;
    size_t second = 0;
    bool secondAtEnd = false;
    double width = 0.0;
};

// The narrow gaps among the open contours of the sketch, each end in one gap at most, the
// narrowest first taken.
std::vector<NarrowGap> findNarrowGaps(const Tqn::Sketch& sketch);
// Moves both ends of each gap to their middle (a line keeps its other end, an arc its sweep)
// and joins the contours that then meet.
void closeNarrowGaps(Tqn::Sketch& sketch, const std::vector<NarrowGap>& gaps);
// The question that names the gaps.
QString narrowGapsQuestion(const std::vector<NarrowGap>& gaps);

// The file name of an explorer path: after the last "/" up to the last "."; the project
// name is the name of the folder part (between the last two "/").
QString importFileName(const QString& path);
QString importProjectName(const QString& path);

// Adds the file's content to the document (chosen by the path's suffix, any case). True
// when something was added. When false is returned the document is unchanged, and every
// failure but a cancelled import has been shown through the hooks.
bool importFileContents(
    const FileImportHooks& hooks, DrawingData& document, const QString& path, const QByteArray& bytes);

// Whether a library shape file of this name is read (".dxf", ".tqn8", any case); any other name
// is an empty shape.
bool isLibraryShapeFile(const QString& path);

// A shape of the library's profile (cutout false) or cutout tables read from a file: a DXF
// drawing (".dxf", askUnits answering its units question), a measurement (".tqn8", with
// the edge profiles of its contours for a cutout); any other name gives an empty shape.
// The contours are joined end to end. A cutout is moved so that the middle of the bottom
// edge of its box lies on the origin, unless the origin already lies inside the box and on
// one of its contours. Answers the shape's bytes (curve list for a profile, contour list
// for a cutout), or nothing when the file cannot be read.
std::optional<QByteArray> libraryShapeFromFile(const QString& path, const QByteArray& bytes, bool cutout,
    const std::function<double(const QString& question)>& askUnits);

} // namespace DrawingModule
