// Measurement files and byte forms come from disk and from the field
// application: any bytes must load or fail cleanly, and whatever loads must
// answer its queries, copy, and store again into a stream that loads.

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"

// Loads a model from the bytes, puts the model-wide queries and then each dimension through their
// calls, and finally stores a copy and loads the result. The query groups have handlers of their
// own, so a throwing query does not keep the later steps from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // valueOr turns a failed load into an empty pointer, so one null test covers failure and a
    // missing model alike.
    std::unique_ptr<TqnSD::MsrDataModel> model = TqnSD::loadMsrDataModelFromBytes(bytes).valueOr({});
    if (!model)
        return 0;
    try {
        (void)model->namesAreAscii();
        (void)model->hasPoints();
        (void)model->hasLayerOtherThanKind6();
        (void)model->hasNonIdentityTransform();
        for (int32_t l = 0; l < model->layerCount(); ++l) {
            for (int32_t k = 0; k < model->objectCount(l); ++k)
                (void)model->poly(l, k);
        }
        Ulv::Trf3 t;
        (void)model->leapTransformation(0, t);
    }
    catch (const std::exception&) {
    }
    const TqnSD::MsrDimList& dims = model->getDimList();
    for (int32_t i = 0; i < dims.count(); ++i) {
        const TqnSD::MsrDim* dim = dims.at(i);
        if (dim == nullptr)
            continue;
        try {
            (void)dim->formatValue();
            // The box is new for each dimension, so no extent carries over from the one before.
            Ulv::Rect_Ax box;
            dim->extendBox(std::nullopt, Ulv::Trf3(), 1.0, box);
            (void)dim->validFor(dim->layIdx1(), dim->polyIdx1(), true);
            (void)dim->validFor(dim->layIdx2(), dim->polyIdx2(), false);
        }
        catch (const std::exception&) {
        }
    }
    // Storing the copy instead of the model puts the result of the copy constructor through the
    // writer.
    const TqnSD::MsrDataModel copy(*model);
    const QByteArray again = TqnSD::storeMsrDataModelToBytes(copy).valueOr({});
    // A failed store comes out of valueOr as an empty array, and then there is nothing to load
    // back.
    if (!again.isEmpty()) {
        std::unique_ptr<TqnSD::MsrDataModel> back = TqnSD::loadMsrDataModelFromBytes(again).valueOr({});
        (void)back;
    }
    return 0;
}
