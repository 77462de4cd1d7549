#include "kit/StartupRules.h"

#include "base/text/Units.h"

#include <cstring>

namespace Kit {

bool isRegistrationRun(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "-tqncfg") == 0)
            return true;
    }
    return false;
}

int lengthUnitFromAnswer(int32_t answer)
{
    return answer >= 0 && answer < Tqn::kUnitCount ? int(answer) : 0;
}

} // namespace Kit
