// The text-output profile file on arbitrary bytes: a profile reads or is refused, never crashes
// or leaks; what reads is stored again, reads back the same and drives the writer.

#include <cstdint>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/TxtOutWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FieldTransfer::TxtOutProfile;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = FieldTransfer::TxtOutProfile::load(bytes);
    if (!loaded)
        return 0;
    TxtOutProfile& profile = **loaded;
    const std::optional<QByteArray> written = TxtOutProfile::store(profile);
    if (!written)
        __builtin_trap();
    auto again = TxtOutProfile::load(*written);
    if (!again || (*again)->lineInc() != profile.lineInc()
        || (*again)->codeText(TxtOutProfile::Header) != profile.codeText(TxtOutProfile::Header))
        __builtin_trap();
    // The codes of a read profile are outside input to the writer as well.
    TqnSD::MsrDataModel model(u"SN", 0, false);
    model.layers().addLayer(u"L");
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    FieldTransfer::TxtOutWriter writer(&buffer, true);
    (void)writer.write(model, QFileInfo(), profile);
    return 0;
}
