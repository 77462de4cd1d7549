#pragma once
// Forward declarations of the widget library's types.

namespace Tqn {
class ColorCombo;
class DatabaseInfoTable;
class DateTimeEdit;
class Filter;
class FilterBoolWidget;
class FilterCheckListWidget;
class FilterGroupBox;
class FilterItemContentsWidget;
class FilterItemWidget;
class FilterMinMaxSliderWidget;
class FilterStringWidget;
class ImageListModel;
class ImageTable;
class PropertyDatabase;
class PropertyTable;
class PropertyTableModel;
class SketchPreviewWidget;
class SqlConnection;
class SqlTransaction;
struct FilterClause;
} // namespace Tqn

class RangeSlider;
