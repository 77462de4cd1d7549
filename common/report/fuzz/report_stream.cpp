// Template files and information configurations (files and hand-over bytes)
// are outside input: any bytes must load or fail cleanly, and whatever loads
// must copy, compare, scale and store again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include <QtCore/QByteArray>

#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"

namespace {

// The results are dropped on purpose: what counts is that no call crashes, hangs or trips a
// sanitizer on a template built from odd bytes.
void exercise(const Tqn::PdfTemplate& t)
{
    Tqn::PdfTemplate copy(t);
    (void)copy.compare(t);
    // Scaling changes the template, so it is done on the copy; t stays as loaded for the storing
    // and cloning below.
    copy.scaleToPage(9917, 14033, 300);
    QByteArray bytes;
    (void)t.toBytes(bytes);
    for (int32_t p = 0; p < t.pageCount(); ++p) {
        const auto& items = t.pages()[p].items();
        for (int32_t i = 0; i < items.count(); ++i) {
            std::unique_ptr<Tqn::PdfItem> clone(items[i].clone());
            (void)clone->compare(items[i]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        // A null result and a std::exception both count as a clean refusal. An exception of
        // another type leaves the function and ends the run.
        std::unique_ptr<Tqn::PdfTemplate> t(Tqn::PdfTemplate::fromBytes(bytes));
        if (t)
            exercise(*t);
    }
    catch (const std::exception&) {
    }
    // A try block of its own, so that the same bytes reach this loader even when the first one
    // threw.
    try {
        std::unique_ptr<Tqn::InfoConfig> c(Tqn::InfoConfig::fromBytes(bytes));
        if (c) {
            if (c->pdfTemplate() != nullptr)
                exercise(*c->pdfTemplate());
            // Each part of a configuration is optional, so it is copied across just when present.
            Tqn::InfoConfig other;
            if (c->projectTemplate() != nullptr)
                other.setProjectTemplate(*c->projectTemplate());
            if (c->pdfTemplate() != nullptr)
                other.setPdfTemplate(*c->pdfTemplate());
            if (c->logo() != nullptr)
                other.setLogo(*c->logo());
            QByteArray again;
            (void)c->toBytes(again);
        }
    }
    catch (const std::exception&) {
    }
    return 0;
}
