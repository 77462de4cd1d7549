// Making a slab from a 24-megapixel photograph (the creator encoding the picture, the database
// writing the ".img" and the ".slab" with its thumbnail, and the cache row) beside its bare
// peer in the same run: QImage's JPEG encoding of that picture alone, at the same quality
// (goal: within 1.3x).

#include <benchmark/benchmark.h>

#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabShapePages.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <chrono>

namespace {
namespace slab_creation_bench {

using namespace SlabInventoryModule;

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_slabs";
    static char* argv[] = { name, nullptr };
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// 6000 x 4000 pixels of gradients and stripes, so that the encoder has detail to work on.
const QImage& photograph()
{
    static const QImage* made = [] {
        auto* image = new QImage(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < image->height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
            for (int x = 0; x < image->width(); ++x)
                line[x] = qRgb((x * 7 + y) & 0xff, (y * 3 + ((x / 40) % 2) * 60) & 0xff, ((x ^ y) >> 3) & 0xff);
        }
        return image;
    }();
    return *made;
}

SlabDatabase& database()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    static SlabDatabase* db = [] {
        QDir().mkpath(dir->filePath(QStringLiteral("folder")));
        auto* made = new SlabDatabase(
            dir->filePath(QStringLiteral("cached.db")), QDir(dir->filePath(QStringLiteral("folder"))));
        made->checkGuid();
        made->setThumbnailRenderer(makeSlabThumbnail);
        return made;
    }();
    return *db;
}

double& peerSeconds()
{
    static double seconds = 0;
    return seconds;
}

void BM_Peer_JpegOf24Megapixels(benchmark::State& state)
{
    app();
    const QImage& picture = photograph();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPG");
        writer.setQuality(95);
        writer.write(picture);
        benchmark::DoNotOptimize(bytes.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    peerSeconds() = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Peer_JpegOf24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Slab_CreateFrom24Megapixels(benchmark::State& state)
{
    app();
    SlabDatabase& db = database();
    const auto picture = std::make_shared<const QImage>(photograph());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SlabCreator creator;
        creator.setSlabContour(slabRectangle(3000, 2000));
        // A photograph straightened onto the slab: half a millimetre a pixel.
        creator.setImage(
            picture, QByteArray(), QTransform(0.5, 0, 0, -0.5, 0, 2000), creator.slab().contour.boundingBox(), false);
        creator.setWorkingArea(creator.slab().contour.curve(), WorkingAreaSource::kOutline);
        creator.setInfo("Photographed", {}, {});
        const QByteArray image = creator.encodeImage();
        benchmark::DoNotOptimize(db.createSlab(creator.slab(), SlabStatusCounts { 1, 0, 0 }, image));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ratio = total / static_cast<double>(state.iterations()) / peerSeconds();
    state.counters["ratio_to_peer"] = ratio;
    if (peerSeconds() > 0 && ratio > 1.3)
        state.SkipWithError(("more than 1.3x the peer: " + std::to_string(ratio) + "x").c_str());
}
BENCHMARK(BM_Slab_CreateFrom24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace slab_creation_bench
} // namespace
