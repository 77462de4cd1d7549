#pragma once
// The text of a number field of the information lists as the information screens show it, so
// that a report prints a value as the templater typed and read it.

class QString;

namespace TqnSD {

class MsrAttrDefDouble;

// The stored millimetres in the length unit of that index, with the field's decimals, or six
// significant digits where the field sets none; written without the user's locale.
QString numberAttributeText(const MsrAttrDefDouble& definition, double storedMm, int unitIndex);

} // namespace TqnSD
