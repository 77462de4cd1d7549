// Feeds arbitrary clipboard text to the master table's paste: the parser and the writing into
// a table of every format, which must neither write outside its grid nor keep a non-finite value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QString>

#include "measurement/TubeCheckData.h"
#include "workshop/tubecheck/TubeMasterDataModel.h"
#include "workshop/tubecheck/TubePaste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    for (const TubeCheck::PasteLine& line : TubeCheck::parsePastedText(text)) {
        for (const auto& part : line) {
            if (part && !std::isfinite(*part))
                std::abort();
        }
    }
    TubeCheck::TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), data[0] & 3);
    model.paste((data[0] >> 2) & 3, (data[0] >> 4) & 3, text);
    for (const auto& row : model.rows()) {
        if (row.size() != static_cast<size_t>(model.columnCount()))
            std::abort();
        for (double v : row) {
            if (!std::isfinite(v))
                std::abort();
        }
    }
    model.isValid();
    return 0;
}
