#pragma once
// The shape editors that an item table hands out: they know the byte form of the table's
// shapes (curve lists for profiles, contour lists with display records for cutouts) and
// preview, load and edit them. Loading and editing need the Draw module's dialogs, which the
// library must not depend on: the workshop registers them at start (registerShapeEditing),
// and until then the editors load and edit nothing.

#include "sketch/BoundingBox2D.h"
#include "sketch/ShapeSize.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QPixmap;
class QWidget;

namespace LibraryModule {

class LibraryDatabase;

// The byte form of a table's shapes.
using ShapeForm = Tqn::ShapeBytesForm;

// What the Draw module lends the shape editors: DXF and measurement loading into shape
// bytes, the drawing dialog, and the cutout profiles dialog.
class ShapeEditingService {
public:
    using UnitsCallback = std::function<double(const QFileInfo&)>;

    virtual ~ShapeEditingService() = default;
    virtual std::optional<QByteArray> loadShape(
        ShapeForm form, const QString& fileName, const UnitsCallback& units, QWidget* parent)
        = 0;
    virtual bool editShape(ShapeForm form, QByteArray& shape, QWidget* parent) = 0;
    virtual bool editProfiles(LibraryDatabase* database, QByteArray& shape, QWidget* parent) = 0;
};

// Whether the bytes read in that form and every point, centre and sweep of them is finite.
bool isFiniteShape(ShapeForm form, const QByteArray& shape);

// Registered once by the workshop's start-up, in the GUI thread; null takes it back.
void registerShapeEditing(std::shared_ptr<ShapeEditingService> service);
std::shared_ptr<ShapeEditingService> shapeEditing();

class ShapeEditor {
public:
    // Millimetres per drawing unit of a DXF file; empty: the import asks the user.
    using UnitsCallback = ShapeEditingService::UnitsCallback;

    ShapeEditor() = default;
    virtual ~ShapeEditor();
    ShapeEditor(const ShapeEditor&) = delete;
    ShapeEditor& operator=(const ShapeEditor&) = delete;

    virtual bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const = 0;
    virtual std::optional<QByteArray> loadShape(const QString& fileName, QWidget* parent) = 0;
    virtual bool editShape(QByteArray& shape, QWidget* parent) = 0;
    virtual bool canEditProfiles() const = 0;
    virtual bool editProfiles(QByteArray& shape, QWidget* parent) = 0;
    // The box of the bytes as this editor reads them; none for no shape.
    virtual std::optional<Tqn::BoundingBox2D> box(const QByteArray& shape) const;

    UnitsCallback unitsCallback;
};

// Curve list bytes (geometry only).
class ProfileShapeEditor : public ShapeEditor {
public:
    ProfileShapeEditor() = default;
    ShapeForm form() const { return m_form; }
    bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const override;
    std::optional<QByteArray> loadShape(const QString& fileName, QWidget* parent) override;
    bool editShape(QByteArray& shape, QWidget* parent) override;
    bool canEditProfiles() const override { return false; }
    bool editProfiles(QByteArray& shape, QWidget* parent) override;
    std::optional<Tqn::BoundingBox2D> box(const QByteArray& shape) const override
    {
        return Tqn::shapeBytesBox(m_form, shape);
    }

protected:
    explicit ProfileShapeEditor(ShapeForm form)
        : m_form(form)
    {
    }

private:
    ShapeForm m_form = ShapeForm::Curves;
};

// Contour list bytes; its profiles come from the library it belongs to.
class CutoutShapeEditor : public ProfileShapeEditor {
public:
    CutoutShapeEditor()
        : ProfileShapeEditor(ShapeForm::Contours)
    {
    }
    bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const override;
    bool canEditProfiles() const override { return true; }
    bool editProfiles(QByteArray& shape, QWidget* parent) override;

    void setDatabase(LibraryDatabase* database) { m_database = database; }
    LibraryDatabase* database() const { return m_database; }

private:
    LibraryDatabase* m_database = nullptr;
};

} // namespace LibraryModule
