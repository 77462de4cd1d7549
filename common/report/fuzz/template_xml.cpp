// Report template XML comes from people and other programs: any bytes must
// import or fail with a message, and whatever imports must store and load again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Tqn::PdfTemplateXml importer;
    Tqn::PdfTemplate target;
    QXmlStreamReader reader(bytes);
    if (!importer.readTemplate(reader, target)) {
        if (importer.errorText().isEmpty())
            std::abort(); // a failure always says why
        return 0;
    }
    QByteArray stored;
    if (!target.toBytes(stored))
        std::abort();
    std::unique_ptr<Tqn::PdfTemplate> loaded(Tqn::PdfTemplate::fromBytes(stored));
    if (!loaded || loaded->compare(target) != 0)
        std::abort();
    loaded->scaleToPage(9917, 14033, 300);
    return 0;
}
