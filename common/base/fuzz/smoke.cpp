/*
 * Accepts any input unread, so a run exercises only the fuzzing driver.
 */
#include <cstdint>
#include <cstddef>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
