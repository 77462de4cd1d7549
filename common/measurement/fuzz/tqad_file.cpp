// Attribute-definition files come from either program and from disks: any
// bytes must give definitions or nothing, through either reader, and the two
// readers must agree on the definitions of any file both accept.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
    if (!file || (size > 0 && std::fwrite(data, 1, size, file.get()) != size))
        return 0;
    std::rewind(file.get());
    const std::unique_ptr<TqnSD::MsrAttrDefList> defs = TqnSD::MsrAttrDefList::load(file.get());
    std::rewind(file.get());
    const std::unique_ptr<TqnSD::MsrAttrList> values(TqnSD::MsrAttrList::load(file.get()));
    if (!defs != !values)
        __builtin_trap();
    if (!defs)
        return 0;
    const TqnSD::MsrAttrDefList& other = values->definitions();
    if (other.count() != defs->count())
        __builtin_trap();
    for (int32_t i = 0; i < defs->count(); ++i) {
        if ((*defs)[i].compare(other[i]) != 0)
            __builtin_trap();
    }
    // What was read stores and reads again.
    std::unique_ptr<FILE, FileCloser> again(std::tmpfile());
    if (again && TqnSD::MsrAttrDefList::store(*defs, again.get())) {
        std::rewind(again.get());
        if (!TqnSD::MsrAttrDefList::load(again.get()))
            __builtin_trap();
    }
    return 0;
}
