// A measurement file from outside, loaded, painted into a small drawing view with every display
// flag on, and previewed: the paint and the preview must neither crash nor hang on what a
// damaged file holds (non-finite points, singular planes, huge arcs).

#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "drawing/DrawingFrame.h"
#include "drawing/ModelPreview.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"

namespace {

QApplication& fuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_frame_paint";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<TqnSD::MsrDataModel> model = TqnSD::measurementFromBytes(bytes, {}, {}).valueOr(nullptr);
    if (!model)
        return 0;
    FieldDrawing::DrawingFrame frame;
    frame.m_persistSettings = false;
    frame.resize(96, 72);
    frame.setDisplayFlags(true, true, true, true, true, true, true, true, true, true, true, false, true);
    frame.setModel(model.get());
    QImage image(frame.size(), QImage::Format_RGB32);
    frame.render(&image);
    FieldDrawing::renderModelPreview(*model);
    return 0;
}
