#pragma once
// Forward declarations of the Draw module's pattern library types.

namespace DrawingModule {
struct Pattern;
struct PatternShape;
struct PatternCopyGrid;
class PatternDatabase;
class PatternListModel;
class BrowsePatternDialog;
class ImportPatternDialog;
struct PatternFileRequest;
} // namespace DrawingModule
