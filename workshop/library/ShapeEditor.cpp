#include "workshop/library/ShapeEditor.h"

#include "workshop/library/ShapePreview.h"

namespace LibraryModule {

ShapeEditor::~ShapeEditor() = default;

bool ProfileShapeEditor::drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const
{
    return Tqn::drawCurvesPreview(pixmap, shape, margin);
}

std::optional<QByteArray> ProfileShapeEditor::loadShape(const QString&, QWidget*)
{
    return std::nullopt;
}

bool ProfileShapeEditor::editShape(QByteArray&, QWidget*)
{
    return false;
}

bool ProfileShapeEditor::editProfiles(QByteArray&, QWidget*)
{
    return false;
}

bool CutoutShapeEditor::drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const
{
    return Tqn::drawContoursPreview(pixmap, shape, margin);
}

} // namespace LibraryModule
