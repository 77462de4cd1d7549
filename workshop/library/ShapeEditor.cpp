/*
 * Connects the library's shape editors to loading and editing dialogs that are registered at run
 * time, through one shared pointer guarded by a mutex. Each load or edit takes its own copy of the
 * pointer, so the service outlives the call even if the registration changes meanwhile; with none
 * registered, the call reports that nothing was loaded or changed. Previews go straight to the
 * drawing functions and need no service.
 */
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

// Returns a reference to the shared slot, so callers hold serviceMutex() while they use it.
std::shared_ptr<ShapeEditingService>& registeredService()
{
    static std::shared_ptr<ShapeEditingService> service;
    return service;
}

} // namespace

bool isFiniteShape(ShapeForm form, const QByteArray& shape)
{
    return Tqn::shapeBytesBox(form, shape).has_value();
}

// The default for an editor that cannot measure its shapes.
std::optional<Tqn::BoundingBox2D> ShapeEditor::box(const QByteArray&) const
{
    return std::nullopt;
}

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
    // form() is Contours for a cutout editor, so this one body serves both kinds.
    std::optional<QByteArray> loaded = service->loadShape(form(), fileName, unitsCallback, parent);
    // A file may hold coordinates such as 1e999 or "nan": no geometry, preview or box is
    // defined on them, so such a file loads nothing, as an unreadable one does.
    if (loaded && !isFiniteShape(form(), *loaded))
        return std::nullopt;
    return loaded;
}

bool ProfileShapeEditor::editShape(QByteArray& shape, QWidget* parent)
{
    const std::shared_ptr<ShapeEditingService> service = shapeEditing();
    return service && service->editShape(form(), shape, parent);
}

// Plain curve lists have no profiles to edit, in line with canEditProfiles().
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
