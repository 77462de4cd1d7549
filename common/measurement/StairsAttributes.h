#pragma once
// The values the stairs mode keeps in a measurement's information list for itself: its design
// parameters, its four step lists, its change counter and, in the treads file it builds, the
// stamps of that build, under the names the stairs mode stores them. They are the mode's working
// state, not information the templater gave.

#include <cstdint>

namespace TqnSD {

class MsrAttrList;

// Whether the value of that index is one the stairs mode keeps for itself: the list is a stairs
// measurement's (it holds the mode's change counter, or all of its design parameters) and the
// value's name is one of the mode's.
bool isStairsWorkingValue(const MsrAttrList& list, int32_t index);

} // namespace TqnSD
