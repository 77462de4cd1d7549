#pragma once
// Rules that every device program's start-up follows: the registration run that the host's
// supervisor asks for, and the host's length-unit answer.

#include <cstdint>

namespace Kit {

// "-tqncfg" among the arguments after the program name, exactly and in its letter case.
bool isRegistrationRun(int argc, const char* const* argv);
// The host's unit answer as a length unit index: 0 to 7 as it is, anything else millimetres.
int lengthUnitFromAnswer(int32_t answer);

} // namespace Kit
