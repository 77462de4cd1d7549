#include "base/persistence/PersistUtil.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ulv {

std::string typeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable)
        return readable.get();
    return type.name();
}

std::string formatTexts(const char* pattern, std::initializer_list<std::string> args)
{
    std::string out;
    auto next = args.begin();
    for (const char* p = pattern; *p != 0; ++p) {
        if (p[0] == '%' && p[1] == 's' && next != args.end()) {
            out += *next++;
            ++p;
        }
        else {
            out += *p;
        }
    }
    return out;
}

} // namespace Ulv
