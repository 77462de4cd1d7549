#pragma once
// The pattern entry of the editor's tool set: the Pattern action runs the editor's checks of
// the selected perimeter, then the entry asks for a pattern (the browser over the user's
// library) and starts the fill tool with it.

#include <functional>
#include <optional>

#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/patterns/Pattern.h"

namespace DrawingModule {

class DrawingWidget;

// Asks the user for the pattern to fill with; none when nothing was chosen.
using PatternChooser = std::function<std::optional<Pattern>(DrawingWidget& widget)>;

// Opens the user's "patterns.db" and runs the browser in Select mode titled "Select Pattern"
// over the widget's parent. A library that cannot be opened is reported in a critical box
// ("Cannot open patterns database.") and gives none.
std::optional<Pattern> choosePatternFromLibrary(DrawingWidget& widget);

// Fills the tool set's pattern entry with the chooser and connects the widget's Pattern
// action to its pattern slot.
void installPatternTool(ToolSet& tools, PatternChooser chooser = choosePatternFromLibrary);

} // namespace DrawingModule
