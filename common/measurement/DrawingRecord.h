#pragma once

// The drawing of a library item as older countertop libraries stored it: a
// byte array holding one persistence stream whose main object is a DbDrawing
// (a cutout's outlines and its extra lines). Only read when an older library
// is converted; it can be written with the general writer like any persisted
// class.

#include <cstdint>
#include <memory>

#include <QtCore/QByteArray>

#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
class Contour;
template <class T> class FieldTable;
} // namespace Ulv

namespace ZUviDb {

class DbDrawing : public Ulv::MainPersistable {
public:
    DbDrawing() = default;
    explicit DbDrawing(Ulv::PersistentReader& reader);
    DbDrawing(const DbDrawing&) = delete;
    DbDrawing& operator=(const DbDrawing&) = delete;
    ~DbDrawing() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    bool isCutout() const { return m_cutout; }
    void setCutout(bool on) { m_cutout = on; }

    int32_t cutoutContourCount() const { return m_cutouts.size(); }
    int32_t extraContourCount() const { return m_extras.size(); }
    // IndexOutOfBoundsException "DbDrawing::getCutoutContour" /
    // "DbDrawing::getExtraContour" outside the list; null for a slot a damaged
    // stream left empty.
    const Ulv::Contour* getCutoutContour(int32_t index) const;
    const Ulv::Contour* getExtraContour(int32_t index) const;

    // Takes ownership.
    void addCutoutContour(Ulv::Contour* contour);
    void addExtraContour(Ulv::Contour* contour);

private:
    static const Ulv::FieldTable<DbDrawing>& fields();

    bool m_cutout = false;
    // As read; a damaged stream may name one contour in several slots.
    Ulv::OwnedList<Ulv::Contour> m_cutouts;
    Ulv::OwnedList<Ulv::Contour> m_extras;
};

// The type set of drawing records.
class DrawingTypeDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t FirstId = 0x1567FE43u;
    static constexpr uint32_t SecondId = 0x81FE42FBu;
    DrawingTypeDef();
};

// The record held in bytes, or null when they are no readable drawing record.
std::unique_ptr<DbDrawing> loadDbDrawing(const QByteArray& bytes);

} // namespace ZUviDb
