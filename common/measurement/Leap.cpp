/*
 * Pairs a copy of a four-point definition with a second set of four points and finds the
 * transformation that carries the second set onto the first. A connection tries the possible point
 * correspondences: startValues seeds each from frames at the two centroids, a least-squares solver
 * refines it, and the result with the smallest worst distance is kept. The transformation and its
 * solved flag are set together and read back through transformation(). The two lists own their
 * entries and act as their parents. Reading a stream first fills in pointers; the read hooks then
 * settle who owns each object, so they must run before the objects are used.
 */
#include "measurement/Leap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Persistable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/LeapSolver.h"

namespace TqnSD {

namespace {

// Works on a copy because normalize() changes the vector in place.
Ulv::Vec3 unit(const Ulv::Vec3& v)
{
    Ulv::Vec3 u = v;
    u.normalize();
    return u;
}

// One NaN or infinity anywhere in the matrix is enough to reject it.
bool finite(const Ulv::Trf3& t)
{
    for (const auto& row : t.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// Start parameters for one correspondence: a three-point frame of the
// definition about its centroid, the matching frame of the trial points.
bool startValues(const std::array<Ulv::Vec3, 4>& d, const std::array<Ulv::Vec3, 4>& e, const Ulv::Vec3& cD,
    const Ulv::Vec3& cC, Ulv::Vector& p)
{
    // Picks the definition point farthest from the centroid, as the longest arm gives the
    // steadiest first axis. On a tie the lower index stays, because only a strictly larger
    // distance replaces it.
    int a = 0;
    double far = -1.0;
    for (int i = 0; i < 4; ++i) {
        const double dist = d[i].distance(cD);
        if (dist > far) {
            far = dist;
            a = i;
        }
    }
    const Ulv::Vec3 d1 = unit(d[a] - cD);

    // The second axis comes from the point whose direction is most nearly perpendicular to the
    // first, measured by the length of the cross product of unit vectors (1 at a right angle, 0
    // when parallel). The first pass accepts only points more than 10 from the centroid, since
    // short arms give unreliable directions. If none qualifies, the second pass drops that limit
    // and is certain to set h, so d[h] below is a valid index.
    int h = -1;
    for (int pass = 0; pass < 2 && h < 0; ++pass) {
        double best = 0.0;
        for (int j = 0; j < 4; ++j) {
            if (j == a)
                continue;
            const Ulv::Vec3 r = d[j] - cD;
            if (pass == 0 && !(r.length() > 10.0))
                continue;
            const double v = unit(r).cross(d1).length();
            if (h < 0 || v > best) {
                best = v;
                h = j;
            }
        }
    }
    const Ulv::Vec3 d2 = unit(d[h] - cD);

    Ulv::Trf3 fd;
    // The same indices a and h are used for both frames, so the trial frame matches the definition
    // frame only if the assumed correspondence is about right.
    fd.setFrame(cD, d1, d2);
    Ulv::Trf3 fc;
    fc.setFrame(cC, unit(e[a] - cC), unit(e[h] - cC));
    Ulv::Trf3 m0;
    if (!fd.invert(m0))
        return false;
    // The inverse of the definition frame combined with the trial frame gives a matrix that takes
    // trial points to definition points, the direction the check below and the final result both
    // use.
    m0 *= fc;
    if (!finite(m0))
        return false;

    // Drops a hopeless correspondence before the costly solve: another point landing 150 from its
    // partner rejects it, one at exactly 100 still passes. Writing the test as a negated <= also
    // rejects NaN distances. Point a is not tested, as its direction was used to build the frame.
    for (int k = 0; k < 4; ++k) {
        if (k != a && !((m0 * e[k]).distance(d[k]) <= 100.0))
            return false;
    }
    // Translations enter the solver divided by 1000, so 2500 becomes 2.5, closer in size to the
    // angles. fourPointTransform multiplies by 1000 again afterwards; the two factors must stay
    // equal.
    p[0] = m0.m[0][3] / 1000.0;
    p[1] = m0.m[1][3] / 1000.0;
    p[2] = m0.m[2][3] / 1000.0;
    const auto& r = m0.m;
    // The three angles are read from the rotation part in the form transformOf expects. An
    // identity rotation gives 0 for all three; with r[1][0] = -1 and r[0][0] = 0 the last one is
    // atan2(1, 0), a quarter turn.
    p[3] = std::atan2(-r[2][1], r[2][2]);
    p[4] = std::atan2(-r[2][0], std::sqrt(r[2][1] * r[2][1] + r[2][2] * r[2][2]));
    p[5] = std::atan2(-r[1][0], r[0][0]);
    return true;
}

// Detaches the solver when the scope ends, also when solve throws. The solver outlives one
// attempt, while the trial points it was attached to are a local array of that attempt.
struct Detach {
    LeapSolver& solver;
    ~Detach() { solver.detach(); }
};

} // namespace

// ---- MsrLeapDef ----

MsrLeapDef::MsrLeapDef(const MsrLeapDef& other)
    : MsrPointList(other)
{
}

MsrLeapDef::MsrLeapDef(Ulv::PersistentReader& reader)
    : MsrPointList(reader)
{
    fields().read(reader, *this);
}

// One table drives reading, defining and writing, so the field names cannot drift apart between
// the three. It is built on first use and then shared.
const Ulv::FieldTable<MsrLeapDef>& MsrLeapDef::fields()
{
    static const auto table = Ulv::FieldTable<MsrLeapDef>().reference("Parent", &MsrLeapDef::m_parent);
    return table;
}

MsrLeapDef::~MsrLeapDef() = default;

// The base class fields come first here, and also when writing and reading; the order has to be
// the same in all three.
void MsrLeapDef::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrPointList::definePersistentFields(writer);
    fields().define(writer);
}

void MsrLeapDef::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrPointList::writePersistentObject(writer);
    fields().write(writer, *this);
}

// ---- MsrLeapConnect ----

MsrLeapConnect::MsrLeapConnect() = default;

// Both definitions are copied, so the caller keeps its own. fitValue is written only on success;
// on failure ok is false, the transformation is the default one and the caller's fitValue is
// untouched.
MsrLeapConnect::MsrLeapConnect(MsrLeapConnectList* list, const MsrLeapDef& first, const MsrLeapDef& second,
    const char16_t* name, bool& ok, double& fitValue, int32_t mode)
    : m_parent(list)
    , m_leapDef(new MsrLeapDef(first))
{
    // Mode 2 (a definition with itself) needs nothing of its own: the
    // correspondence search finds the identity.
    (void)mode;
    // The copy belongs to this connection and not to a definition list, so it must not name one as
    // its parent.
    m_leapDef->setParent(nullptr);
    MsrPointList::operator=(second);
    // The assignment takes the second definition's name; the connection
    // keeps the one it was given.
    setObjectName(name);
    Ulv::Trf3 t;
    double error = 0.0;
    ok = fourPointTransform(t, error);
    if (ok)
        fitValue = error;
    m_transformation = ok ? t : Ulv::Trf3();
    m_solved = ok;
    // The solver is needed only while solving; fourPointTransform creates a new one if it is
    // called again.
    m_solver.reset();
}

// Copies the definition deeply and keeps the solved result, so no new solve is needed. The parent
// and the solver are not taken over; a list that copies its connections sets the parent itself.
MsrLeapConnect::MsrLeapConnect(const MsrLeapConnect& other)
    : MsrPointList(other)
    , m_leapDef(other.m_leapDef ? new MsrLeapDef(*other.m_leapDef) : nullptr)
    , m_transformation(other.m_transformation)
    , m_solved(other.m_solved)
{
}

MsrLeapConnect::MsrLeapConnect(Ulv::PersistentReader& reader)
    : MsrPointList(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrLeapConnect>& MsrLeapConnect::fields()
{
    using C = MsrLeapConnect;
    static const auto table
        = Ulv::FieldTable<C>()
              .reference("Parent", &C::m_parent)
              // Read as a plain reference: the read hook decides whether the connection
              // owns the stored definition or takes a copy of it.
              .custom(
                  { "LeapDef" }, [](Ulv::PersistentWriter& w) { w.addField<MsrLeapDef>("LeapDef"); },
                  [](Ulv::PersistentReader& r, C& c) { c.m_storedLeapDef = r.readObject<MsrLeapDef>("LeapDef"); },
                  [](Ulv::PersistentWriter& w, const C& c) { w.writeObject("LeapDef", c.m_leapDef.get()); });
    return table;
}

MsrLeapConnect::~MsrLeapConnect() = default;

void MsrLeapConnect::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrPointList::definePersistentFields(writer);
    fields().define(writer);
}

void MsrLeapConnect::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrPointList::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrLeapConnect::postProcessRead(Ulv::PersistentReader& reader)
{
    MsrPointList::postProcessRead(reader);
    // The connection's definition is its own copy; a stream that points it at
    // an element of a definition list, or at another connection's definition,
    // gets a copy so that each is deleted once.
    if (MsrLeapDef* stored = std::exchange(m_storedLeapDef, nullptr)) {
        if (reader.claimOwnedIfFree(stored)) {
            stored->setParent(nullptr);
            m_leapDef.reset(stored);
            // Remembered for abandonRead, which must treat a definition taken from the stream
            // differently from a copy made here.
            m_leapDefFromStream = true;
        }
        else {
            m_leapDef.reset(new MsrLeapDef(*stored));
        }
    }
    // Three points pass this test but fourPointTransform asks for exactly four, so such a
    // connection ends up unsolved with the default transformation.
    if (m_leapDef && m_leapDef->count() > 2 && count() > 2) {
        try {
            computeTransformation();
        }
        catch (const std::logic_error&) {
            // Damaged points: the connection keeps the identity, as for any failed solve.
            m_transformation = Ulv::Trf3();
            m_solved = false;
        }
    }
}

// Undoes a failed read. A definition claimed from the stream is let go without being deleted,
// while a copy made by the hook belongs to the connection alone and is deleted.
void MsrLeapConnect::abandonRead() noexcept
{
    MsrPointList::abandonRead();
    if (std::exchange(m_leapDefFromStream, false))
        (void)m_leapDef.release();
    else
        m_leapDef.reset();
    m_solver.reset();
}

// The old result no longer fits the new definition and is discarded; computeTransformation must be
// called to get another. The copy is made before the old definition is deleted, so passing the
// connection's own definition works. Null clears it.
void MsrLeapConnect::setLeapDef(const MsrLeapDef* def)
{
    m_leapDef.reset(def ? new MsrLeapDef(*def) : nullptr);
    m_transformation = Ulv::Trf3();
    m_solved = false;
}

// Only reports the stored result and never solves. When there is none, out is overwritten with the
// default transformation, so the caller's earlier value does not survive a false return.
bool MsrLeapConnect::transformation(Ulv::Trf3& out) const
{
    if (m_solved && m_leapDef && m_leapDef->count() > 2 && count() > 2) {
        out = m_transformation;
        return true;
    }
    out = Ulv::Trf3();
    return false;
}

// A failed solve replaces the previous result, so no outdated transformation remains. If
// fourPointTransform throws, the members keep their old values, which is why postProcessRead
// resets them in its handler.
bool MsrLeapConnect::computeTransformation()
{
    Ulv::Trf3 t;
    double error = 0.0;
    const bool ok = fourPointTransform(t, error);
    m_transformation = ok ? t : Ulv::Trf3();
    m_solved = ok;
    return ok;
}

// Needs exactly four points on both sides. orderMode 1 tries only the given order, 2 tries all the
// others, and other values try all 24. The transformation is written only on success; error is
// left alone when the point counts are wrong and is 0 when no order converges.
bool MsrLeapConnect::fourPointTransform(Ulv::Trf3& transformation, double& error, int32_t orderMode)
{
    if (!m_leapDef || m_leapDef->count() != 4 || count() != 4)
        return false;
    error = 0.0;

    std::array<Ulv::Vec3, 4> d;
    std::array<Ulv::Vec3, 4> c;
    for (int i = 0; i < 4; ++i) {
        d[i] = m_leapDef->getPnt(i);
        c[i] = getPnt(i);
    }
    Ulv::Vec3 cD;
    Ulv::Vec3 cC;
    if (!m_leapDef->centroid(cD) || !centroid(cC))
        return false;

    // Created on first need and reused for the later attempts, which share its parameter vector.
    if (!m_solver)
        m_solver = std::make_unique<LeapSolver>();
    LeapSolver& solver = *m_solver;

    bool found = false;
    double bestError = 0.0;
    Ulv::Trf3 best;
    // Must start in ascending order: next_permutation then visits all 24 orders and returns false
    // after the last. With q = {1, 0, 2, 3} the second point of this connection is tried against
    // the definition's first.
    std::array<int, 4> q { 0, 1, 2, 3 };
    bool givenOrder = true;
    do {
        const bool skip = (orderMode == 2 && givenOrder) || (orderMode == 1 && !givenOrder);
        givenOrder = false;
        // In a do-while loop, continue jumps to the condition, so a skipped or failed order still
        // moves on to the next permutation.
        if (skip)
            continue;
        std::array<Ulv::Vec3, 4> e;
        for (int i = 0; i < 4; ++i)
            e[i] = c[static_cast<size_t>(q[static_cast<size_t>(i)])];
        Ulv::Vector& p = solver.parameters();
        // p refers to the solver's own parameters, so filling it here sets the starting point of
        // the solve below.
        if (!startValues(d, e, cD, cC, p))
            continue;
        int32_t result;
        {
            solver.attach(m_leapDef.get(), e.data());
            Detach guard { solver };
            result = solver.solve(1e-10, 1e-10, 40, 5);
        }
        if (result != Ulv::NonLinLsSolver::Converged)
            continue;
        Ulv::Trf3 m = solver.transformOf(solver.parameters());
        for (int r = 0; r < 3; ++r)
            m.m[r][3] *= 1000.0;
        // This check must come before the comparison: std::max(worst, NaN) returns worst, so a
        // matrix of NaNs would score 0 and beat every real fit.
        if (!finite(m))
            continue;
        // The score is the largest of the four distances, not their mean: distances of 0.1, 0.1,
        // 0.1 and 0.9 score 0.9 and lose to four of 0.5. On a tie the earlier order stays.
        double worst = 0.0;
        for (int i = 0; i < 4; ++i)
            worst = std::max(worst, (m * e[static_cast<size_t>(i)]).distance(d[static_cast<size_t>(i)]));
        if (!found || worst < bestError) {
            found = true;
            bestError = worst;
            best = m;
        }
    } while (std::next_permutation(q.begin(), q.end()));

    if (found) {
        transformation = best;
        error = bestError;
    }
    return found;
}

// ---- MsrLeapDefList ----

MsrLeapDefList::MsrLeapDefList(const MsrLeapDefList& other)
    : Ulv::Persistable(other)
    , m_items(other.m_items)
{
    // The copied entries must name this list as their parent, not the one they were copied from.
    for (MsrLeapDef* def : m_items)
        if (def)
            def->setParent(this);
}

MsrLeapDefList::MsrLeapDefList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // Has to follow the field read, as the hook works on the entries that read has filled in.
    reader.callPostProcess();
}

// The definitions are claimed by the read hook.
const Ulv::FieldTable<MsrLeapDefList>& MsrLeapDefList::fields()
{
    using L = MsrLeapDefList;
    static const auto table = Ulv::FieldTable<L>().custom(
        { "LeapDefLst" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrLeapDef>("LeapDefLst"); },
        [](Ulv::PersistentReader& r, L& l) { l.m_items = r.readOwnedObjects<MsrLeapDef>("LeapDefLst", nullptr); },
        [](Ulv::PersistentWriter& w, const L& l) {
            w.writeArrayField<MsrLeapDef*>("LeapDefLst", l.count() > 0 ? l.m_items.data() : nullptr, l.count());
        });
    return table;
}

// A slot whose definition is already claimed is set to null rather than removed, so the other
// indexes keep their meaning.
void MsrLeapDefList::postProcessRead(Ulv::PersistentReader& reader)
{
    // A definition a damaged stream names twice stays with its first holder.
    for (int32_t i = 0; i < count(); ++i) {
        if (m_items[i] != nullptr && !reader.claimListedIfFree(m_items.data(), m_items[i], m_items[i]))
            m_items[i] = nullptr;
        if (m_items[i])
            m_items[i]->setParent(this);
    }
}

void MsrLeapDefList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrLeapDefList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// An index outside the list and an empty slot raise different exceptions, so callers can tell them
// apart. Slots can be empty after reading a damaged stream or after appending null.
MsrLeapDef& MsrLeapDefList::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLeapDefList::operator[]");
    if (m_items[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLeapDefList::operator[]");
    return *m_items[index];
}

// The list takes ownership. Wrapping the pointer before the call means it is freed if the append
// throws. Null is accepted and leaves an empty slot.
void MsrLeapDefList::append(MsrLeapDef* def)
{
    m_items.append(std::unique_ptr<MsrLeapDef>(def));
    if (def)
        def->setParent(this);
}

// Ownership passes to the caller, and the parent is cleared so that the definition does not point
// back to a list that no longer holds it. An empty slot gives a null result.
std::unique_ptr<MsrLeapDef> MsrLeapDefList::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLeapDefList::remove");
    std::unique_ptr<MsrLeapDef> def = m_items.take(index);
    if (def)
        def->setParent(nullptr);
    return def;
}

// ---- MsrLeapConnectList ----

MsrLeapConnectList::MsrLeapConnectList(const MsrLeapConnectList& other)
    : Ulv::Persistable(other)
    , m_items(other.m_items)
{
    for (MsrLeapConnect* connect : m_items)
        if (connect)
            connect->setParent(this);
}

MsrLeapConnectList::MsrLeapConnectList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

// The connections are claimed by the read hook.
const Ulv::FieldTable<MsrLeapConnectList>& MsrLeapConnectList::fields()
{
    using L = MsrLeapConnectList;
    static const auto table = Ulv::FieldTable<L>().custom(
        { "LeapLst" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrLeapConnect>("LeapLst"); },
        [](Ulv::PersistentReader& r, L& l) { l.m_items = r.readOwnedObjects<MsrLeapConnect>("LeapLst", nullptr); },
        [](Ulv::PersistentWriter& w, const L& l) {
            w.writeArrayField<MsrLeapConnect*>("LeapLst", l.count() > 0 ? l.m_items.data() : nullptr, l.count());
        });
    return table;
}

// Claims all entries first and sets parents only on those that remain.
void MsrLeapConnectList::postProcessRead(Ulv::PersistentReader& reader)
{
    // A connection a damaged stream names twice stays with its first holder.
    for (int32_t i = 0; i < count(); ++i) {
        if (m_items[i] != nullptr && !reader.claimListedIfFree(m_items.data(), m_items[i], m_items[i]))
            m_items[i] = nullptr;
    }
    // A definition that two connections name is copied by the later one's own hook.
    for (int32_t i = 0; i < count(); ++i)
        if (m_items[i])
            m_items[i]->setParent(this);
}

void MsrLeapConnectList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrLeapConnectList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

MsrLeapConnect& MsrLeapConnectList::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLeapConnectList::operator[]");
    if (m_items[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLeapConnectList::operator[]");
    return *m_items[index];
}

void MsrLeapConnectList::append(MsrLeapConnect* connect)
{
    m_items.append(std::unique_ptr<MsrLeapConnect>(connect));
    if (connect)
        connect->setParent(this);
}

// The connection is added only if it could be solved; otherwise it is deleted on return and the
// list stays as it was. Passing the same object twice, recognised by its address, selects mode 2.
bool MsrLeapConnectList::connect(const MsrLeapDef& first, const void* unused, const MsrLeapDef& second)
{
    (void)unused;
    bool ok = false;
    double fit = 0.0;
    auto made = std::make_unique<MsrLeapConnect>(this, first, second, nullptr, ok, fit, &first == &second ? 2 : 0);
    if (!ok)
        return false;
    m_items.append(std::move(made));
    m_items[count() - 1]->setParent(this);
    return true;
}

// Clears the translation and divides the 3x3 part by the length of its first row, which removes a
// uniform scale: a first row of (2, 0, 0) halves all nine values. Scales that differ by axis
// remain, so diagonal 2, 4, 2 becomes 1, 2, 1. With a zero or non-finite length the 3x3 part stays
// unchanged, but the translation is already gone.
void normalizeRotation(Ulv::Trf3& t)
{
    for (int r = 0; r < 3; ++r)
        t.m[r][3] = 0.0;
    const double len = std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
    if (!(len > 0.0) || !std::isfinite(len))
        return;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.m[r][c] /= len;
}

// Makes sure no definition is owned by both a list and a connection, which would delete it twice.
// It must run before either owner is destroyed. Two connections sharing one listed definition each
// get their own copy, and solved results stay valid because the points are the same.
void separateSharedLeapDefinitions(const MsrLeapDefList* defs, MsrLeapConnectList* conns)
{
    if (defs == nullptr || conns == nullptr)
        return;
    std::unordered_set<const MsrLeapDef*> listed;
    for (int32_t i = 0; i < defs->count(); ++i) {
        try {
            listed.insert(&(*defs)[i]);
        }
        catch (const std::logic_error&) {
            // An empty slot owns nothing.
        }
    }
    for (int32_t i = 0; i < conns->count(); ++i) {
        MsrLeapConnect* c = conns->m_items[i];
        // Reads the slots directly instead of through operator[], so empty ones are passed over
        // without an exception.
        if (c != nullptr && c->m_leapDef && listed.count(c->m_leapDef.get()) != 0) {
            // The list keeps the shared definition; the connection takes a copy.
            MsrLeapDef* shared = c->m_leapDef.release();
            // The pointer was released rather than reset because the list still owns that object;
            // reset would have deleted it.
            c->m_leapDef.reset(new MsrLeapDef(*shared));
            c->m_leapDef->setParent(nullptr);
        }
    }
}

// These strings identify the types in stored streams, so renaming a class must leave them
// unchanged.
void registerLeapTypes(Ulv::PersistentTypeDef& set)
{
    set.addType<MsrLeapDef>("dravik.tracelon8.MsrLeapDef");
    set.addType<MsrLeapDefList>("dravik.tracelon8.MsrLeapDefList");
    set.addType<MsrLeapConnect>("dravik.tracelon8.MsrLeapConnect");
    set.addType<MsrLeapConnectList>("dravik.tracelon8.MsrLeapConnectList");
}

} // namespace TqnSD
