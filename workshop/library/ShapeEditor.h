#pragma once
// The shape editors that an item table hands out: they know the byte form of the table's
// shapes (curve lists for profiles, contour lists with display records for cutouts) and
// preview, load and edit them. Loading and editing need the Draw module's dialogs, which
// register themselves later; until then they answer nothing.

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QPixmap;
class QWidget;

namespace LibraryModule {

class LibraryDatabase;

class ShapeEditor {
public:
    // Millimetres per drawing unit of a DXF file; empty: the import asks the user.
    using UnitsCallback = std::function<double(const QFileInfo&)>;

    ShapeEditor() = default;
    virtual ~ShapeEditor();
    ShapeEditor(const ShapeEditor&) = delete;
    ShapeEditor& operator=(const ShapeEditor&) = delete;

    virtual bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const = 0;
    virtual std::optional<QByteArray> loadShape(const QString& fileName, QWidget* parent) = 0;
    virtual bool editShape(QByteArray& shape, QWidget* parent) = 0;
    virtual bool canEditProfiles() const = 0;
    virtual bool editProfiles(QByteArray& shape, QWidget* parent) = 0;

    UnitsCallback unitsCallback;
};

// Curve list bytes (geometry only).
class ProfileShapeEditor : public ShapeEditor {
public:
    bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const override;
    std::optional<QByteArray> loadShape(const QString& fileName, QWidget* parent) override;
    bool editShape(QByteArray& shape, QWidget* parent) override;
    bool canEditProfiles() const override { return false; }
    bool editProfiles(QByteArray& shape, QWidget* parent) override;
};

// Contour list bytes; its profiles come from the library it belongs to.
class CutoutShapeEditor : public ProfileShapeEditor {
public:
    bool drawPreview(QPixmap& pixmap, const QByteArray& shape, int margin) const override;
    bool canEditProfiles() const override { return true; }

    void setDatabase(LibraryDatabase* database) { m_database = database; }
    LibraryDatabase* database() const { return m_database; }

private:
    LibraryDatabase* m_database = nullptr;
};

} // namespace LibraryModule
