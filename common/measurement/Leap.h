#pragma once

// Leaps of the measuring arm. Before a move the operator measures a few
// well-defined points (the leap definition); after the move the same points
// are measured again (the leap connection), and the connection carries
// coordinates of the new arm position into those of the old one.

#include <cstdint>
#include <memory>

#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrPointList.h"

namespace Ulv {
class PersistentTypeDef;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class LeapSolver;
class MsrLeapDefList;
class MsrLeapConnectList;

class MsrLeapDef : public MsrPointList {
public:
    MsrLeapDef() = default;
    // Copies the points; the copy belongs to no list.
    MsrLeapDef(const MsrLeapDef& other);
    explicit MsrLeapDef(Ulv::PersistentReader& reader);
    MsrLeapDef& operator=(const MsrLeapDef&) = delete;
    ~MsrLeapDef() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrLeapDefList* parent() const { return m_parent; }
    void setParent(MsrLeapDefList* parent) { m_parent = parent; }

private:
    static const Ulv::FieldTable<MsrLeapDef>& fields();

    MsrLeapDefList* m_parent = nullptr;
};

class MsrLeapConnect : public MsrPointList {
public:
    MsrLeapConnect();
    // A connection of list built from two leap definitions: an own copy of
    // first, the points (and pen) of second, and the transformation between
    // them, or the identity when it cannot be computed. ok says which;
    // fitValue is the largest point distance of a successful fit. Mode 2
    // marks a connection of a definition with itself; both modes solve the
    // same way. The connection is not appended to list.
    MsrLeapConnect(MsrLeapConnectList* list, const MsrLeapDef& first, const MsrLeapDef& second, const char16_t* name,
        bool& ok, double& fitValue, int32_t mode);
    // Copies the points and the transformation and gives the copy its own copy
    // of the leap definition; no solver, no list.
    MsrLeapConnect(const MsrLeapConnect& other);
    explicit MsrLeapConnect(Ulv::PersistentReader& reader);
    MsrLeapConnect& operator=(const MsrLeapConnect&) = delete;
    ~MsrLeapConnect() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Recomputes the transformation of a connection read from a stream.
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Gives back the copy and the solver the hook made when a later stage fails the read.
    void abandonRead() noexcept override;

    MsrLeapConnectList* parent() const { return m_parent; }
    void setParent(MsrLeapConnectList* parent) { m_parent = parent; }

    // Owned; may be null.
    const MsrLeapDef* leapDef() const { return m_leapDef.get(); }
    MsrLeapDef* leapDef() { return m_leapDef.get(); }
    // Stores a copy of def (null removes it); the held transformation is no
    // longer valid until it is computed again.
    void setLeapDef(const MsrLeapDef* def);

    // The computed transformation and true, but only when a solve succeeded
    // for the current points; otherwise the identity and false, so that points
    // measured after a leap are never taken as already transformed.
    bool transformation(Ulv::Trf3& out) const;
    bool hasTransformation() const { return m_solved; }

    // Correspondence and rigid transformation of exactly four points on both
    // sides (after-leap coordinates into before-leap ones). False with nothing
    // changed when either side does not hold four points; false with the error
    // 0 and the transformation unchanged when no correspondence solves. On
    // success the error is the largest point distance in millimetres.
    // orderMode 1 tries only the points' own order, 2 every order but that one
    // (a definition matched against itself: does another order fit too?), any
    // other value all 24 orders.
    bool fourPointTransform(Ulv::Trf3& transformation, double& error, int32_t orderMode = 0);
    // Computes and stores the transformation; false (identity held) on failure.
    bool computeTransformation();

private:
    static const Ulv::FieldTable<MsrLeapConnect>& fields();

    MsrLeapConnectList* m_parent = nullptr;
    Ulv::Owned<MsrLeapDef> m_leapDef;
    // The definition as the stream names it, until the read hook decides whether the
    // connection owns it or, when another holder does, a copy of it.
    MsrLeapDef* m_storedLeapDef = nullptr;
    // The hook took the stream's definition itself (the reader frees it should the
    // read fail), rather than a copy of its own.
    bool m_leapDefFromStream = false;
    Ulv::Trf3 m_transformation;
    bool m_solved = false;
    std::unique_ptr<LeapSolver> m_solver;

    friend class MsrLeapConnectList;
    friend void separateSharedLeapDefinitions(const MsrLeapDefList*, MsrLeapConnectList*);
};

// Owning list of leap definitions; every element's parent is the list.
class MsrLeapDefList : public Ulv::Persistable {
public:
    MsrLeapDefList() = default;
    MsrLeapDefList(const MsrLeapDefList& other);
    explicit MsrLeapDefList(Ulv::PersistentReader& reader);
    MsrLeapDefList& operator=(const MsrLeapDefList&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_items.size(); }
    int32_t capacity() const { return m_items.capacity(); }
    // IndexOutOfBoundsException / IllegalStateException (empty slot)
    // "MsrLeapDefList::operator[]".
    MsrLeapDef& operator[](int32_t index) const;
    // Takes ownership; the list becomes the element's parent.
    void append(MsrLeapDef* def);
    // Takes the definition out (the following ones move down) and hands it
    // to the caller, no longer a child of the list; null for an empty slot.
    // IndexOutOfBoundsException "MsrLeapDefList::remove".
    std::unique_ptr<MsrLeapDef> remove(int32_t index);

private:
    static const Ulv::FieldTable<MsrLeapDefList>& fields();

    Ulv::OwnedList<MsrLeapDef, 8> m_items;
};

class MsrLeapConnectList : public Ulv::Persistable {
public:
    MsrLeapConnectList() = default;
    MsrLeapConnectList(const MsrLeapConnectList& other);
    explicit MsrLeapConnectList(Ulv::PersistentReader& reader);
    MsrLeapConnectList& operator=(const MsrLeapConnectList&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_items.size(); }
    int32_t capacity() const { return m_items.capacity(); }
    // IndexOutOfBoundsException / IllegalStateException (empty slot)
    // "MsrLeapConnectList::operator[]".
    MsrLeapConnect& operator[](int32_t index) const;
    void append(MsrLeapConnect* connect);
    // Builds the connection from first to second (mode 2 when they are the
    // same definition) and appends it when its transformation was found;
    // false (nothing appended) otherwise. The second argument is not read.
    bool connect(const MsrLeapDef& first, const void* unused, const MsrLeapDef& second);

private:
    friend void separateSharedLeapDefinitions(const MsrLeapDefList*, MsrLeapConnectList*);
    static const Ulv::FieldTable<MsrLeapConnectList>& fields();

    Ulv::OwnedList<MsrLeapConnect, 8> m_items;
};

// The measurement's post-read step: a damaged stream may name an element of
// the definition list as a connection's own definition; that connection then
// gets its own copy, so that every definition has one owner.
void separateSharedLeapDefinitions(const MsrLeapDefList* defs, MsrLeapConnectList* conns);

// The rotation of a transformation with its scale divided out: the
// translation becomes zero and the 3x3 part is divided by the length of its
// first row (unchanged when that length is zero or not a number).
void normalizeRotation(Ulv::Trf3& t);

// Registers the four leap classes under their persisted names.
void registerLeapTypes(Ulv::PersistentTypeDef& set);

} // namespace TqnSD
