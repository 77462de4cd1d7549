#include "workshop/library/ShapeEditor.h"

#include "workshop/library/ShapePreview.h"

#include "base/text/ValueFormatter.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <mutex>
#include <vector>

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

bool finiteChain(const Tqn::CompositeCurve2D& chain)
{
    for (const Tqn::VariantCurve2D& c : chain.curves()) {
        if (!std::isfinite(c.start.x) || !std::isfinite(c.start.y) || !std::isfinite(c.second.x)
            || !std::isfinite(c.second.y) || !std::isfinite(c.sweep))
            return false;
    }
    return true;
}

} // namespace

bool isFiniteShape(ShapeForm form, const QByteArray& shape)
{
    if (form == ShapeForm::Curves) {
        std::vector<Tqn::CompositeCurve2D> chains;
        if (!Tqn::readCurves(shape, chains))
            return false;
        for (const Tqn::CompositeCurve2D& chain : chains) {
            if (!finiteChain(chain))
                return false;
        }
        return true;
    }
    std::vector<Tqn::SketchContour> contours;
    if (!Tqn::readContours(shape, contours))
        return false;
    for (const Tqn::SketchContour& contour : contours) {
        if (!finiteChain(contour.curve()))
            return false;
    }
    return true;
}

std::optional<Tqn::BoundingBox2D> shapeBox(ShapeForm form, const QByteArray& shape)
{
    if (!isFiniteShape(form, shape))
        return std::nullopt;
    Tqn::BoundingBox2D box;
    if (form == ShapeForm::Curves) {
        std::vector<Tqn::CompositeCurve2D> chains;
        if (!Tqn::readCurves(shape, chains))
            return std::nullopt;
        for (const Tqn::CompositeCurve2D& chain : chains)
            box.extend(chain.boundingBox());
    }
    else {
        std::vector<Tqn::SketchContour> contours;
        if (!Tqn::readContours(shape, contours))
            return std::nullopt;
        for (const Tqn::SketchContour& contour : contours)
            box.extend(contour.boundingBox());
    }
    if (box.isEmpty())
        return std::nullopt;
    return box;
}

QString shapeSizeText(const std::optional<Tqn::BoundingBox2D>& box)
{
    if (!box)
        return {};
    namespace PT = Tqn::PropertyType;
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    return QCoreApplication::translate("LibraryModule::ShapeSize", "%1 x %2", "width x height of a shape")
        .arg(Tqn::formatValueText(PT::Length, Tqn::Value::fromDecimal(box->width()), false, formatter),
            Tqn::formatValueText(PT::Length, Tqn::Value::fromDecimal(box->height()), true, formatter));
}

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
