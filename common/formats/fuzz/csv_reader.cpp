// Feeds arbitrary bytes to the CSV reader: the first byte picks the separator, the rest is
// the file. Every row is walked and every field taken, one past the last as well, and each
// row's line lies after the one before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/CsvTextConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char kSeparators[] = { ';', ',', '\t', '|', '"', '\\' };
    const char separator = kSeparators[data[0] % sizeof kSeparators];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CsvTextConverter csv = CsvTextConverter::fromText(text);
    const auto header = csv.readHeader(separator);
    size_t total = header.size();
    int64_t lastLine = csv.line();
    while (csv.nextRow()) {
        if (csv.line() <= lastLine || csv.line() < csv.row() + 1)
            std::abort(); // a row begins on a line of its own, never before its record count
        lastLine = csv.line();
        const auto& fields = csv.currentFields();
        for (size_t i = 0; i <= fields.size(); ++i) {
            const std::string field = csv.field(static_cast<int64_t>(i));
            if (i == fields.size() ? !field.empty() : field != fields[i])
                std::abort(); // a field is the row's own, and past the row there is none
            total += field.size();
        }
    }
    if (total > text.size() * 2 + 1)
        std::abort(); // fields only ever hold bytes of the text (backslashes once)
    return 0;
}
