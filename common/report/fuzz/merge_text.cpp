// Texts of report templates come from template files: any text must expand, in time
// linear in its length, and an expansion without fields must leave the text as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QString>

#include "report/MergeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first line is a field value, the rest the template text.
    const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype nl = all.indexOf(u'\n');
    const QString value = nl < 0 ? QString() : all.left(nl);
    const QString text = nl < 0 ? all : all.mid(nl + 1);

    Tqn::MergeFields fields;
    fields.setRemovablePrefixes(
        { QStringLiteral("Tqn"), QStringLiteral("Prj"), QStringLiteral("Msr"), QStringLiteral("Skt") });
    fields.add(QStringLiteral("TqnProject"), value);
    fields.add(QStringLiteral("PrjCustomer"), value + value);
    const QString out = fields.expand(text);
    (void)Tqn::escapeHtml(out);

    Tqn::MergeFields none;
    if (none.expand(text) != text)
        std::abort();
    return 0;
}
