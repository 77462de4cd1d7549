// Report pages in HTML come from people and other machines: any bytes must decode and
// either import or fail with a message, and whatever imports must store and load again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(Tqn::PdfTemplateHtml::kMaxFileBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString html = Tqn::PdfTemplateHtml::decodeHtml(bytes);
    Tqn::PdfTemplateHtml importer;
    Tqn::PdfPage page(Tqn::PdfPage::Overview);
    if (!importer.extractItems(html, page)) {
        if (!importer.message() || importer.message()->text.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    Tqn::PdfTemplateHtml::addInfoItem(html, page);
    Tqn::PdfTemplate target;
    target.pages().add(page);
    for (int32_t i = 0; i + 1 < page.items().count(); ++i) {
        const Tqn::PdfItem& item = page.items()[i];
        if (item.posX() < 0 || item.posY() < 0 || item.width() < 0 || item.height() < 0)
            std::abort(); // negative numbers are refused, large ones become percent
    }
    QByteArray stored;
    if (!target.toBytes(stored))
        std::abort();
    std::unique_ptr<Tqn::PdfTemplate> loaded(Tqn::PdfTemplate::fromBytes(stored));
    if (!loaded || loaded->compare(target) != 0)
        std::abort();
    return 0;
}
