#include "workshop/library/ShapeEditor.h"

#include "workshop/library/ShapePreview.h"

#include <mutex>

namespace LibraryModule {

namespace {

std::mutex& serviceMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<ShapeEditingService>& registeredService()
{
    static std::shared_ptr<ShapeEditingService> service;
    return service;
}

} // namespace

void registerShapeEditing(std::shared_ptr<ShapeEditingService> service)
{
    const std::lock_guard lock(serviceMutex());
    registeredService() = std::move(service);
}

std::shared_ptr<ShapeEditingService> shapeEditing()
{
    const std::lock_guard lock(serviceMutex());
    return registeredService();
}

ShapeEditor::~ShapeEditor() = default;

bool ProfileShapeEditor::drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const
{
    return Tqn::drawCurvesPreview(pixmap, shape, margin);
}

std::optional<QByteArray> ProfileShapeEditor::loadShape(const QString& fileName, QWidget* parent)
{
    const std::shared_ptr<ShapeEditingService> service = shapeEditing();
    if (!service)
        return std::nullopt;
    return service->loadShape(form(), fileName, unitsCallback, parent);
}

bool ProfileShapeEditor::editShape(QByteArray& shape, QWidget* parent)
{
    const std::shared_ptr<ShapeEditingService> service = shapeEditing();
    return service && service->editShape(form(), shape, parent);
}

bool ProfileShapeEditor::editProfiles(QByteArray&, QWidget*)
{
    return false;
}

bool CutoutShapeEditor::drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const
{
    return Tqn::drawContoursPreview(pixmap, shape, margin);
}

bool CutoutShapeEditor::editProfiles(QByteArray& shape, QWidget* parent)
{
    const std::shared_ptr<ShapeEditingService> service = shapeEditing();
    return service && service->editProfiles(m_database, shape, parent);
}

} // namespace LibraryModule
