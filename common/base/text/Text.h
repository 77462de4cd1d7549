#pragma once
// Helpers for the zero-terminated texts that persisted objects hold: arrays of
// 16-bit characters (UTF-16 units) allocated with array new and released with
// array delete. A null pointer means "no text" and is accepted everywhere.

#include <cstdint>

namespace Ulv {

// Length in characters up to the zero character; 0 for null.
int64_t wideLength(const char16_t* text);

char16_t* wcsdup(const char16_t* text);
// A heap copy of the first length characters plus a terminating zero (a negative
// length: up to the zero character); null for null.
char16_t* wcsdup(const char16_t* text, int64_t length);
char* strdup(const char* text);

int compareWide(const char16_t* a, const char16_t* b);
// Compares after mapping each character to lower case.
int wcsCompare(const char16_t* a, const char16_t* b);
int compareNarrow(const char* a, const char* b);

// h = 0; for each byte b (as a signed byte) h = (h XOR b) * 2, in unsigned 32-bit
// arithmetic; 0 for null.
uint32_t hashName(const char* text);
uint32_t hashBytes(const char* text, int64_t length);

// v rounded to a multiple of |step|; halves go towards zero; returned unchanged
// when |v| * 1e-16 > |step|.
double roundToStep(double v, double step);

// A new buffer of newSize characters holding the first min(old, new) of the old
// one; the old buffer is released.
char16_t* growWideBuffer(char16_t* buffer, int64_t oldSize, int64_t newSize);

} // namespace Ulv
