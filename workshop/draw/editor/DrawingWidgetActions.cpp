/*
 * Fills the constant table that describes the editor's tool actions, one row for each action, so
 * an action's texts, icon and marks are plain data. A row joins the object name and the icon with
 * untranslated texts, a set of mark bits and the number of a tool, or -1 where there is none. The
 * table holds no behaviour and no state: whoever reads it has to create the actions, translate the
 * texts and act on the marks. The four one-letter constants exist only to write the marks column,
 * and a row combines them freely, because no mark implies another.
 */
#include "workshop/draw/editor/DrawingWidgetActions.h"

#include <QtCore/QtGlobal>

#include "workshop/draw/editor/ToolContext.h"

namespace DrawingModule {

namespace {
// One-letter names keep the marks column narrow, and the unnamed namespace keeps such short names
// out of other sources. Each is a single bit, so marks combine with | and can be tested with &:
// the row for drawing a line holds X | R, which is 1 | 4 = 5, and the vertical plane row holds X |
// C | E, which is 1 | 2 | 8 = 11. A new mark needs the next free power of two, 16, or it would
// read as a mix of the present ones. A row without marks, such as the rectangle, stores 0.
constexpr uint32_t X = ToolActionInfo::Exclusive;
// Set on three rows: projecting to a plane, intersecting 3D planes and the vertical plane. X does
// not bring this bit with it: the Select row has X alone, so a reader of the table must not
// conclude one from the other. Projecting is the one row that is checkable without being
// exclusive, C | E = 2 | 8 = 10. Among the texts, toolTip is null in 21 of the 37 rows, from
// Select to the contour offsets, so it has to be tested for null before it is used as a string;
// the other texts are present in each row.
constexpr uint32_t C = ToolActionInfo::Checkable;
// Independent of X and of the tool number. Drawing a line has X | R, the dimensions have R without
// X, and offsetting a single line or arc has R although its tool number is -1. The tool number
// therefore cannot identify a recent action, while the object name is filled in for each row. The
// five shapes that open a dialog and the two contour offsets have neither a mark nor a tool
// number. The value for no tool is -1 and not 0, so a test has to compare with -1 instead of
// asking for nonzero.
constexpr uint32_t R = ToolActionInfo::Recent;
// Set on the four rows whose text is broken over two lines: editing patterns, projecting,
// intersecting and the vertical plane. The texts stay in the source language here, because
// QT_TRANSLATE_NOOP only marks a string for extraction; the reader translates them with the same
// context, DrawingWidget, or the lookup finds no translation. kToolActionCount has to equal the
// number of rows, 37: one row more does not compile, while one row less compiles and leaves a last
// row with null pointers and tool number 0 instead of -1.
constexpr uint32_t E = ToolActionInfo::HostConnected;
} // namespace

// Texts are marked for translation in the form's context.
const ToolActionInfo kToolActions[kToolActionCount] = {
    { "actionSelect", "arrow_cursor.png", QT_TRANSLATE_NOOP("DrawingWidget", "Select"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to be able to select and drag points or lines."), X, -1 },
    { "actionMoveRotate", "move.png", QT_TRANSLATE_NOOP("DrawingWidget", "Move / Rotate"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Select this tool to be able to move and rotate the selected lines and arcs."),
        X, MoveRotateName },
    // The stored text read "refence"; the user sees the corrected word.
    { "actionReference2Points", "reference_2points.png", QT_TRANSLATE_NOOP("DrawingWidget", "Reference"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to reference the selected elements using two points."), X,
        ReferenceName },
    { "actionDrawLine", "draw_line.png", QT_TRANSLATE_NOOP("DrawingWidget", "Draw line"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Select this tool to be able to draw lines by selecting the start and end point."),
        X | R, DrawLineName },
    { "actionDrawArc", "draw_arc.png", QT_TRANSLATE_NOOP("DrawingWidget", "Draw arc"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Select this tool to be able to draw arcs by selecting three points on the arc."),
        X | R, DrawArcName },
    { "actionDrawCircle", "draw_circle.png", QT_TRANSLATE_NOOP("DrawingWidget", "Draw circle"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Select this tool to be able to draw circles by selecting the center and radius."),
        X | R, DrawCircleName },
    { "actionInsertRectangle", "rectangle.png", QT_TRANSLATE_NOOP("DrawingWidget", "Rectangle"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Opens a dialog where you can enter the dimensions of a rectangle to be inserted."),
        0, -1 },
    { "actionInsertLshape", "L-shape.png", QT_TRANSLATE_NOOP("DrawingWidget", "L-shape"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Opens a dialog where you can enter the dimensions of an L-shape to be inserted."),
        0, -1 },
    { "actionInsertUshape", "U-shape.png", QT_TRANSLATE_NOOP("DrawingWidget", "U-shape"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Opens a dialog where you can enter the dimensions of a U-shape to be inserted."),
        0, -1 },
    { "actionInsertTriangle", "triangle.png", QT_TRANSLATE_NOOP("DrawingWidget", "Triangle"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Opens a dialog where you can enter the dimensions of a triangle to be inserted."),
        0, -1 },
    { "actionInsertDoubleArc", "double_arc.png", QT_TRANSLATE_NOOP("DrawingWidget", "Double arc"), nullptr,
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Opens a dialog where you can enter the dimensions of a double arc to be inserted."),
        0, -1 },
    { "actionInsertCutout", "cutout.png", QT_TRANSLATE_NOOP("DrawingWidget", "Cutout"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Insert cutout"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Insert a cutout. Cutouts are listed in the Library module."), X,
        CutoutName },
    { "actionInsertSvg", "graphics.png", QT_TRANSLATE_NOOP("DrawingWidget", "Insert graphics"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Insert graphics"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert contours loaded from a SVG file."), X,
        InsertGraphicsName },
    { "actionInsertText", "text_curves.png", QT_TRANSLATE_NOOP("DrawingWidget", "Insert text"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Insert text"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert text as contours."), X, InsertTextName },
    { "actionHorizontalDimension", "dim_hor.png", QT_TRANSLATE_NOOP("DrawingWidget", "Horizontal distance"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert horizontal dimensions."), R,
        HorizontalDimensionName },
    { "actionVerticalDimension", "dim_ver.png", QT_TRANSLATE_NOOP("DrawingWidget", "Vertical distance"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert vertical dimensions."), R,
        VerticalDimensionName },
    { "actionLinearDimension", "dim_diag.png", QT_TRANSLATE_NOOP("DrawingWidget", "Linear distance"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert linear dimensions."), R, LinearDimensionName },
    { "actionArcLengthDimension", "dim_arc_len.png", QT_TRANSLATE_NOOP("DrawingWidget", "Arc length"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert arc length dimensions."), R,
        ArcLengthDimensionName },
    { "actionRadiusDimension", "dim_rad.png", QT_TRANSLATE_NOOP("DrawingWidget", "Radius"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert radius dimensions."), R, RadiusDimensionName },
    { "actionAngleDimension", "dim_angle.png", QT_TRANSLATE_NOOP("DrawingWidget", "Angle"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert angle dimensions."), R, AngleDimensionName },
    { "actionTextLabel", "text.png", QT_TRANSLATE_NOOP("DrawingWidget", "Text box"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to insert text boxes."), R, TextBoxName },
    { "actionOrigin", "origin.png", QT_TRANSLATE_NOOP("DrawingWidget", "Origin"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Set origin and direction"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to change the origin and horizontal direction."), R,
        OriginName },
    { "actionSplitLine", "split.png", QT_TRANSLATE_NOOP("DrawingWidget", "Split"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Split line/arc"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Split a line or arc into two connected lines/arcs."), X | R, SplitName },
    { "actionTrimLines", "trim.png", QT_TRANSLATE_NOOP("DrawingWidget", "Trim"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Trim lines/arcs"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Extend two lines/arcs to their intersection point.\nIf the selected lines/arcs do not intersect, you can "
            "extend them to their closest point."),
        X | R, TrimName },
    { "actionFilletLines", "fillet.png", QT_TRANSLATE_NOOP("DrawingWidget", "Fillet"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Fillet lines/arcs"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Insert a fillet arc between two lines/arcs. You can either provide a fixed radius for the fillet or "
            "select "
            "the start/end point of the fillet."),
        X | R, FilletName },
    { "actionPerpendicularFillet", "perpendicular_fillet.png",
        QT_TRANSLATE_NOOP("DrawingWidget", "Perpendicular fillet"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Perpendicular fillet"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Connect a line perpendicularly to another line/arc with a fillet arc and optional line. You can specify "
            "the "
            "fillet arc radius and the line length."),
        X | R, PerpendicularFilletName },
    { "actionBumpLine", "bump.png", QT_TRANSLATE_NOOP("DrawingWidget", "Bump"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Bump line"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Split a line into three parts, where the middle part is an arc that 'bumps out' of the line."),
        R, BumpName },
    { "actionMirror", "mirror.png", QT_TRANSLATE_NOOP("DrawingWidget", "Mirror"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Mirror selection"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to mirror the selected lines/arcs/cutouts."), X,
        MirrorName },
    { "actionBoundingRectangle", "bounding_box.png", QT_TRANSLATE_NOOP("DrawingWidget", "Bounding rectangle"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Bounding rectangle"),
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Select this tool to insert a bounding rectangle around the selected elements."),
        0, BoundingRectangleName },
    { "actionPattern", "pattern.png", QT_TRANSLATE_NOOP("DrawingWidget", "Pattern"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Pattern"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Select this tool to fill a closed shape with a pattern.\nClick 'Edit pattern' in the tool bar to add or "
            "edit "
            "patterns."),
        0, PatternName },
    { "actionEditPatterns", "pattern.png", QT_TRANSLATE_NOOP("DrawingWidget", "Edit\npatterns"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Manage patterns used to fill a closed shape"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Opens a dialog where you can add or edit patterns that can be used to fill a closed shape."),
        E, -1 },
    { "actionOffsetElement", "offset.png", QT_TRANSLATE_NOOP("DrawingWidget", "Offset line/arc"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget", "Select this tool to offset a single line/arc."), R, -1 },
    { "actionOffsetPreserveAngles", "offset_angle.png",
        QT_TRANSLATE_NOOP("DrawingWidget", "Offset contour preserving angles"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Select this tool to offset a connected set of lines/arcs while preserving the angles between them."),
        0, -1 },
    { "actionOffsetArcsIntroduction", "offset_arc.png",
        QT_TRANSLATE_NOOP("DrawingWidget", "Offset contour introducing arcs"), nullptr,
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Select this tool to offset a connected set of lines/arcs while introducing arcs at corners."),
        0, -1 },
    { "actionProjectToPlane", "3d_project.png", QT_TRANSLATE_NOOP("DrawingWidget", "Project\nto plane"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Project selected lines/arcs or a point onto another drawing"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Allows you to select a point if nothing is selected.\nThen the selected point/lines/arcs can be projected "
            "onto another drawing based on the 3D relation between these drawings."),
        C | E, ProjectToPlaneName },
    { "actionIntersect3DPlanes", "3d_intersect.png", QT_TRANSLATE_NOOP("DrawingWidget", "Intersect\n3D planes"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Intersect front surface of two drawings"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Select this tool to add the intersection line between the front surface of two drawings."),
        X | C | E, Intersect3DPlanesName },
    { "actionVerticalPlane", "3d_plane.png", QT_TRANSLATE_NOOP("DrawingWidget", "Vertical\nplane"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Insert a drawing perpendicular to this drawing"),
        QT_TRANSLATE_NOOP("DrawingWidget",
            "Select this tool to draw a rectangle perpendicular to this drawing in 3D. The new rectangle is created in "
            "a "
            "new drawing."),
        X | C | E, VerticalPlaneName },
};

} // namespace DrawingModule
