#pragma once
// The selection the Profiles page asks for: every element that carries one profile.

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

namespace DrawingModule {

// Whether every element of the contour carries the profile (compared by object; null matches
// elements without a record and records without a profile). A contour without elements
// matches.
bool contourHasOnlyProfile(const Tqn::SketchContour& contour, const Tqn::Profile* profile);
// Contours that carry only that profile as a whole, elsewhere the single elements; the
// "everything" selection when every contour of a sketch with contours matched.
Tqn::NestedSelection<2> profileSelection(const Tqn::Sketch& sketch, const Tqn::Profile* profile);

} // namespace DrawingModule
