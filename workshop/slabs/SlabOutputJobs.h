#pragma once
// The long outputs of the slab stock page, each run on a worker thread behind the wait dialog:
// QR labels into a PDF, one picture per slab, and the ".vantry" library for the phone. Every
// job takes its inputs as values gathered on the GUI thread, opens its own read-only
// connections to the slab cache and the library, touches no widget, and writes its target
// only through an atomic replace committed on success, so a failed or cancelled run keeps the
// old file. The outcome is the shared state of the wait dialog: 0 running, then from 0 only
// 1 finished, 2 failed, 3 cancelled.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/slabs/QrCodePageLayout.h"
#include "workshop/slabs/db/SlabFields.h"

namespace Tqn {
class SqlConnection;
}

namespace SlabInventoryModule {

class SlabCache;

namespace JobState {
inline constexpr int32_t kRunning = 0;
inline constexpr int32_t kFinished = 1;
inline constexpr int32_t kFailed = 2;
inline constexpr int32_t kCancelled = 3;
} // namespace JobState

// A text of the outputs, translated where the stock page's texts are.
QString trSlabOutput(const char* text);

// Moves the state from running to the outcome; a later outcome never overrides the first.
void settleJob(std::atomic<int32_t>& state, int32_t outcome);

// The slab cache and the library as a worker reads them: connections of its own, opened and
// closed on the worker's thread.
class SlabJobReader {
public:
    // Throws std::runtime_error "Cannot open database." when the cache does not open; a
    // library that does not open is left out (material names then come from the slabs).
    SlabJobReader(const QString& cachePath, const QString& libraryPath);
    ~SlabJobReader();
    SlabJobReader(const SlabJobReader&) = delete;
    SlabJobReader& operator=(const SlabJobReader&) = delete;

    SlabCache& cache() { return *m_cache; }
    Tqn::SqlConnection& connection() { return *m_connection; }
    Tqn::SqlConnection* library() { return m_library.get(); }
    // The ids of the cached slabs the filter admits, in the order SQLite gives them; with
    // names, the Name column's text of each as well.
    std::vector<Tqn::LibraryId> slabIds(const Tqn::FilterClause& filter, QStringList* names = nullptr);

private:
    std::unique_ptr<Tqn::SqlConnection> m_connection;
    std::unique_ptr<SlabCache> m_cache;
    std::unique_ptr<Tqn::SqlConnection> m_library;
};

// The text of one field of one slab as the labels and the phone show it: the status summary
// for Status, the library material's name for Material when the slab names one, else the
// cached value formatted with its unit.
QString formatSlabFieldValue(
    const Tqn::LibraryId& id, const SlabField& field, SlabCache& cache, Tqn::SqlConnection* library);

// Which slabs an output covers.
struct SlabSelection {
    enum class Scope { Selected, View, Library };
    Scope scope = Scope::Library;
    Tqn::LibraryId selected; // Selected
    Tqn::FilterClause filter; // View
};

// One slab's id, its piece counts and the texts of the fields asked for, in their order.
struct SlabTexts {
    Tqn::LibraryId id;
    SlabStatusCounts counts;
    std::vector<QString> texts;
};
// Reads the slabs of the selection in one pass over the cache, the texts as
// formatSlabFieldValue gives them; each returns false to stop the pass.
void forEachSlabTexts(SlabJobReader& reader, const SlabSelection& slabs, const std::vector<SlabField>& fields,
    const std::function<bool(const SlabTexts& slab)>& each);

// Fields a label or the phone can show: neither pictures nor drawings.
bool isPrintableField(const SlabField& field);

struct QrPrintRequest {
    QString cachePath;
    QString libraryPath; // empty: no library
    QString target;
    QrCodePageLayout layout;
    int32_t stickersToSkip = 0;
    bool perSlabInstance = true;
    SlabSelection slabs;
};
void printSlabQrCodes(const QrPrintRequest& request, std::atomic<int32_t>& state);

struct VantryExportRequest {
    QString cachePath;
    QString libraryPath;
    QString target;
    SlabSelection slabs; // View or Library
    bool visibleFieldsOnly = false;
};
// The fields a ".vantry" file carries, in the cache's order.
std::vector<SlabField> vantryFields(const std::vector<SlabField>& fields, bool visibleFieldsOnly);
void exportVantryLibrary(const VantryExportRequest& request, std::atomic<int32_t>& state);

// Fixed sizes above this many pixels a side are refused by the dialog.
inline constexpr int kMaxImageSide = 20000;
inline constexpr int kMinImageSide = 32;
// A slab whose picture at the chosen scale would be larger is skipped with a message.
inline constexpr int64_t kMaxImagePixels = 100'000'000;

struct ImageSize {
    bool fixedScale = true;
    double millimetresPerPixel = 1;
    int width = 1920;
    int height = 1080;
    // The picture's pixels for a box of w by h millimetres.
    std::array<int64_t, 2> pixels(double w, double h) const;
};

// What the image job asks the user; answers as QMessageBox standard buttons.
struct ImageExportQuestions {
    // Yes, YesToAll, No, NoToAll or anything else for Abort.
    std::function<int(const QString& fileName)> overwrite;
    // 0 Retry, 1 Skip, anything else Abort.
    std::function<int(const QString& fileName)> retryWrite;
    // A slab that is not written, with the reason (too large a picture).
    std::function<void(const QString& message)> skipped;
};

struct ImageExportRequest {
    QString cachePath;
    QString folder;
    QString suffix; // ".jpg" or ".png"
    ImageSize size;
    SlabSelection slabs; // View or Library
    // Reads a slab's picture (the database's image files, local copies first); null for none.
    std::function<std::shared_ptr<QImage>(int32_t imageNumber)> readImage;
    // Encodes a rendered picture in the file's format; false when it cannot. None: QImage's
    // writer at quality 100.
    std::function<bool(const QImage& image, const char* format, QByteArray& bytes)> encode;
};
// The file name of a slab's picture: characters that name no file in a folder replaced.
QString slabImageFileName(const QString& slabName, int32_t number, const QString& suffix);
// Renders a slab's picture cut to its image outline; a null image when it has none.
QImage renderSlabImage(const Tqn::Slab& slab, const ImageSize& size);
// The file's bytes of a rendered picture at quality 100; false when Qt cannot encode it.
bool encodeSlabImage(const QImage& image, const char* format, QByteArray& bytes);
void exportSlabImages(const ImageExportRequest& request, std::atomic<int32_t>& state,
    const ImageExportQuestions& questions, const std::function<void(int32_t done)>& progress);

} // namespace SlabInventoryModule
