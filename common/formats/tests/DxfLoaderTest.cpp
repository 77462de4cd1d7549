/*
 * Checks how DXF text becomes layers of lines, arcs and circles, and how such elements are linked
 * into contours. The loader tests run a drawing through DxfLoader, copy a layer's element ring
 * into a vector and compare points, turns and outcomes with known values; one parameterised test
 * dumps the whole result as text for a Python script to compare. The chaining tests build lists by
 * hand and pass them to chainIntoContours, which empties the list and returns the contours.
 * Element pointers are borrowed, so the loader or contour they come from has to outlive them.
 */
#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "formats/DxfLoader.h"
#include "formats/ElementChains.h"
#include "testsupport/TestSupport.h"

namespace {
namespace dxf_loader_test {

using Tqn::DxfLoader;

std::filesystem::path loaderData()
{
    return TqnTest::sourceRoot() / "common/formats/tests/data/loader";
}

QString fixturePath(const char* name)
{
    return QString::fromStdString((loaderData() / name).string());
}

// Restores the program's length unit after a test that changes it.
struct UnitScope {
    // m_old is filled in the initialiser list, before the body sets the new index. Reading it
    // afterwards would save the new unit, and the destructor would restore nothing.
    explicit UnitScope(int index)
        : m_old(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(index);
    }
    ~UnitScope() { Tqn::setCurrentUnitIndex(m_old); }
    int m_old;
};

std::string number(double v)
{
    // Seventeen significant digits bring a double back to the same value, so the text adds no
    // rounding to the comparison. The longest such number has 24 characters.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string dump(const DxfLoader& loader)
{
    // Under each layer heading an element takes one line: L with both ends, A with both ends and
    // the plan centre, C with centre and start point. Arcs and circles close with 1 for
    // counter-clockwise or 0. The script that reads this depends on the field order, so the two
    // have to change together.
    std::ostringstream out;
    for (const DxfLoader::Layer& layer : loader.layers()) {
        out << "layer " << layer.name << '\n';
        Ulv::ElemList::Node* const head = layer.elements.head();
        // The nodes form a ring, so the walk ends when next is the head again. An empty layer has
        // a null head and the body is not entered.
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next) {
            const Ulv::Elem& e = *n->value;
            const Ulv::Vec3& s = e.getStartPnt();
            const Ulv::Vec3& t = e.getEndPnt();
            if (e.isLine()) {
                out << "L";
                for (double v : { s.x, s.y, s.z, t.x, t.y, t.z })
                    out << ' ' << number(v);
            }
            else if (e.isArc()) {
                const auto& a = static_cast<const Ulv::Elem_Arc&>(e);
                out << "A";
                for (double v : { s.x, s.y, s.z, t.x, t.y, t.z, a.centre().x, a.centre().y })
                    out << ' ' << number(v);
                out << ' ' << (a.isCcw() ? 1 : 0);
            }
            else {
                // Whatever is neither line nor arc is cast to a circle without a further test, so
                // a new element kind needs its own branch before this one.
                const auto& c = static_cast<const Ulv::Elem_Circle&>(e);
                out << "C";
                for (double v : { c.centre().x, c.centre().y, s.z, s.x, s.y, s.z })
                    out << ' ' << number(v);
                out << ' ' << (c.isCcw() ? 1 : 0);
            }
            out << '\n';
        }
    }
    return out.str();
}

// Names are compared exactly, including case, and an unknown name gives null. The pointer leads
// into the loader's own layers and must not outlive the loader.
const DxfLoader::Layer* layerNamed(const DxfLoader& loader, const std::string& name)
{
    for (const DxfLoader::Layer& l : loader.layers())
        if (l.name == name)
            return &l;
    return nullptr;
}

std::vector<const Ulv::Elem*> elementsOf(const DxfLoader::Layer& layer)
{
    std::vector<const Ulv::Elem*> out;
    Ulv::ElemList::Node* const head = layer.elements.head();
    for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
        out.push_back(n->value.get());
    return out;
}

// ---- against ezdxf: every fixture's plan geometry as ezdxf maps it into world coordinates

class LoaderAgainstEzdxf : public ::testing::TestWithParam<const char*> { };

TEST_P(LoaderAgainstEzdxf, PlanGeometryMatches)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath(GetParam()))) << loader.errorText();
    TqnTest::TempDir dir;
    // dir owns the folder and is declared before the check, so the dump still exists while the
    // script runs. The script gets the drawing's path first and the dump's second.
    const auto dumpPath = dir.path() / "dump.txt";
    const std::string text = dump(loader);
    TqnTest::writeFileBytes(dumpPath, text.data(), text.size());
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/formats/tests/check_dxf_loader.py",
        { (loaderData() / GetParam()).string(), dumpPath.string() }));
}

// The test name is cut at the first dot because GoogleTest takes only letters, digits and
// underscores there: "blocks_only.dxf" becomes "blocks_only".
INSTANTIATE_TEST_SUITE_P(Fixtures, LoaderAgainstEzdxf,
    ::testing::Values("entities.dxf", "mirrored.dxf", "elevation.dxf", "blocks_only.dxf", "rectangle.dxf"),
    [](const auto& row) {
        std::string name = row.param;
        return name.substr(0, name.find('.'));
    });

// ---- rows of what the loader does on its own

TEST(DxfLoader, PointIsZeroLengthLineAndLineAfterPolylineIsNotMoved)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("entities.dxf")));
    const DxfLoader::Layer* edges = layerNamed(loader, "Edges");
    ASSERT_NE(edges, nullptr);
    const auto elements = elementsOf(*edges);
    ASSERT_GE(elements.size(), 2u);
    EXPECT_TRUE(elements[1]->isLine());
    EXPECT_DOUBLE_EQ(elements[1]->getStartPnt().x, 7.0);
    // The squared limit 1e-24 stands for a distance of 1e-12, so both ends coincide up to
    // rounding.
    EXPECT_TRUE(elements[1]->getStartPnt().squaredDistance(elements[1]->getEndPnt()) < 1e-24);
    const DxfLoader::Layer* holes = layerNamed(loader, "Holes");
    ASSERT_NE(holes, nullptr);
    const auto last = elementsOf(*holes);
    // the circle, the line, then the spline and the ellipse as arcs and lines; the text is left
    // out and counted
    ASSERT_GT(last.size(), 4u);
    TQN_EXPECT_NEAR(last[1]->getEndPnt().x, 1.0, 1e-12);
    TQN_EXPECT_NEAR(last[1]->getEndPnt().y, 1.0, 1e-12);
    // Comparing the whole vector also shows that no other entity type was left out.
    EXPECT_EQ(loader.skippedEntities(), (std::vector<std::pair<std::string, int64_t>> { { "TEXT", 1 } }));
}

TEST(DxfLoader, NegativeBulgeTurnsClockwise)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("entities.dxf")));
    // Lines are passed over, so the expected vector depends on the arcs alone, in layer order.
    std::vector<bool> turns;
    for (const Ulv::Elem* e : elementsOf(*layerNamed(loader, "Edges")))
        if (e->isArc())
            turns.push_back(static_cast<const Ulv::Elem_Arc*>(e)->isCcw());
    // the ARC entity, the two bulges of the light polyline (+0.5, -1), the old polyline's +0.25
    EXPECT_EQ(turns, (std::vector<bool> { true, true, false, true }));
}

TEST(DxfLoader, MirroredObjectPlaneReversesTheTurn)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("mirrored.dxf")));
    const auto elements = elementsOf(loader.layers().at(0));
    ASSERT_GE(elements.size(), 1u);
    ASSERT_TRUE(elements[0]->isArc());
    const auto* arc = static_cast<const Ulv::Elem_Arc*>(elements[0]);
    EXPECT_FALSE(arc->isCcw());
    // (2, 3) under the extrusion (0, 0, -1) lies at (-2, 3) in the world; the start at 10 degrees
    TQN_EXPECT_NEAR(arc->centre().x, -2.0, 1e-12);
    // pi / 18 is 10 degrees. Mirroring flips the sign of the cosine term and keeps the sine term,
    // so the start lies near (-5.939, 3.695); moving only the centre would give an x near 1.939.
    TQN_EXPECT_NEAR(arc->getStartPnt().x, -2.0 - 4.0 * std::cos(std::numbers::pi / 18.0), 1e-12);
    TQN_EXPECT_NEAR(arc->getStartPnt().y, 3.0 + 4.0 * std::sin(std::numbers::pi / 18.0), 1e-12);
    // the sweep in plan stays the 90 degrees of the file
    TQN_EXPECT_NEAR(std::abs(arc->getSweep()), std::numbers::pi / 2.0, 1e-12);
}

// The two kinds treat height differently: the arc is put at z 0 while the circle keeps its 7. Code
// that compares their heights has to allow for this.
TEST(DxfLoader, ArcLiesAtZeroAndCircleAtTheElevation)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("elevation.dxf")));
    const auto elements = elementsOf(loader.layers().at(0));
    ASSERT_GE(elements.size(), 2u);
    ASSERT_TRUE(elements[0]->isArc());
    ASSERT_TRUE(elements[1]->isCircle());
    EXPECT_DOUBLE_EQ(elements[0]->getStartPnt().z, 0.0);
    EXPECT_DOUBLE_EQ(elements[1]->getStartPnt().z, 7.0);
}

// A file whose geometry lies only in a block placed with INSERT draws the block there (the
// comparison with ezdxf above checks every point).
TEST(DxfLoader, BlocksPlacedByInsertAreDrawnThere)
{
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("blocks_only.dxf")));
    const DxfLoader::Layer* parts = layerNamed(loader, "Parts");
    ASSERT_NE(parts, nullptr);
    const auto elements = elementsOf(*parts);
    // The count is exact, so a block drawn once where it is defined and again where it is inserted
    // would fail here.
    ASSERT_EQ(elements.size(), 2u);
    TQN_EXPECT_NEAR(elements[0]->getStartPnt().x, 100.0, 1e-12);
    TQN_EXPECT_NEAR(elements[0]->getEndPnt().x, 110.0, 1e-12);
    EXPECT_TRUE(elements[1]->isCircle());
    EXPECT_TRUE(loader.skippedEntities().empty());
}

TEST(DxfLoader, UnitlessFileIsReadInTheCurrentUnit)
{
    // The unit has to be set before loading, since it decides how the lengths in the file are
    // scaled. The scope restores it even when an ASSERT leaves the test early.
    const UnitScope inches(3);
    DxfLoader loader;
    ASSERT_TRUE(loader.load(fixturePath("unitless.dxf")));
    ASSERT_EQ(loader.elementCount(), 1);
    const Ulv::Elem* line = elementsOf(loader.layers().at(0)).at(0);
    TQN_EXPECT_NEAR(line->planLength(), 25.4, 1e-12);
}

// bytes is a std::string and not a character pointer because one row holds a null byte, which
// would end a plain C string.
struct BadInput {
    const char* name;
    std::string bytes;
    DxfLoader::Outcome outcome;
};

// Declares layers L0 to L(count-1) and draws one LINE on L1. With a count of two or more that
// layer is already declared, so the line adds no further one and the number of layers is exactly
// count.
std::string layersTable(int count)
{
    std::string s = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    for (int i = 0; i < count; ++i)
        s += "0\nLAYER\n2\nL" + std::to_string(i) + "\n70\n0\n62\n7\n";
    s += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nL1\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

class LoaderBadInput : public ::testing::TestWithParam<BadInput> { };

TEST_P(LoaderBadInput, FailsCleanly)
{
    DxfLoader loader;
    EXPECT_FALSE(loader.loadBytes(GetParam().bytes.data(), GetParam().bytes.size()));
    EXPECT_EQ(loader.outcome(), GetParam().outcome);
}

// Keeps the first two thirds of the bytes, rounded down, so the closing EOF is lost: 900 bytes
// would leave 600.
std::string truncatedFixture()
{
    const auto bytes = TqnTest::readFileBytes(loaderData() / "entities.dxf");
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3));
}

// The rows are built when the tests are registered, so truncatedFixture() needs its file even if
// that row is filtered out. The binary row states its length, 22, to keep the final null byte: 18
// characters of text, CR, LF, 0x1A and the null. The last row is one layer above the limit; the
// test below sits exactly on it.
INSTANTIATE_TEST_SUITE_P(Rows, LoaderBadInput,
    ::testing::Values(BadInput { "empty", "", DxfLoader::Outcome::Malformed },
        BadInput { "random_text", "hello\nworld\n", DxfLoader::Outcome::Malformed },
        BadInput { "binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), DxfLoader::Outcome::Malformed },
        BadInput { "truncated", truncatedFixture(), DxfLoader::Outcome::Malformed },
        BadInput { "too_many_layers", layersTable(DxfLoader::kMaxLayers + 1), DxfLoader::Outcome::TooManyLayers }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfLoader, AsManyLayersAsAllowedLoad)
{
    const std::string bytes = layersTable(DxfLoader::kMaxLayers);
    DxfLoader loader;
    EXPECT_TRUE(loader.loadBytes(bytes.data(), bytes.size())) << loader.errorText();
    EXPECT_EQ(loader.elementCount(), 1);
}

TEST(DxfLoader, MissingFileCannotBeOpened)
{
    DxfLoader loader;
    EXPECT_FALSE(loader.load(QStringLiteral("/nonexistent/plan.dxf")));
    EXPECT_EQ(loader.outcome(), DxfLoader::Outcome::CannotOpen);
}

// Alternates lines and half-circle arcs until the wanted size is reached. The size is tested
// before each entity, so the text overshoots by at most one entity and the closing groups.
std::string largeDrawing(int64_t atLeastBytes)
{
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int64_t i = 0; static_cast<int64_t>(s.size()) < atLeastBytes; ++i) {
        const std::string x = std::to_string(i);
        if (i % 2 == 0)
            s += "0\nLINE\n8\n0\n10\n" + x + "\n20\n0\n30\n0\n11\n" + x + ".5\n21\n1\n31\n0\n";
        else
            s += "0\nARC\n8\n0\n10\n" + x + "\n20\n0\n30\n0\n40\n0.5\n50\n0\n51\n180\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

TEST(DxfLoader, TwelveMebibyteFileLoadsAndCanBeCancelled)
{
    TqnTest::TempDir dir;
    const auto path = dir.path() / "large.dxf";
    // 12 << 20 is 12,582,912 bytes. With six-digit indexes a line and an arc together take 102
    // bytes, which gives about 246,000 elements and leaves room above the bound of 200,000 below.
    const std::string bytes = largeDrawing(12 << 20);
    TqnTest::writeFileBytes(path, bytes.data(), bytes.size());
    const QString file = QString::fromStdString(path.string());
    {
        DxfLoader loader;
        int64_t seen = 0;
        ASSERT_TRUE(loader.load(file, [&](int64_t b) {
            seen = b;
            return true;
        }));
        EXPECT_GT(loader.elementCount(), 200000);
        EXPECT_GT(seen, 0);
    }
    DxfLoader cancelled;
    // The callback allows reading below 1,048,576 bytes and refuses from there on, far from the
    // end of the file, so the load has to stop part way.
    EXPECT_FALSE(cancelled.load(file, [](int64_t b) { return b < (1 << 20); }));
    EXPECT_EQ(cancelled.outcome(), DxfLoader::Outcome::Cancelled);
}

// ---- chaining into contours

std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    auto e = std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
    e->update();
    return e;
}

TEST(ElementChains, ShuffledRectangleIsOneClosedContourAndALooseLineItsOwn)
{
    // A fixed seed gives the same engine output in each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<Ulv::Elem>> parts;
        parts.push_back(line(0, 0, 10, 0));
        parts.push_back(line(10, 0, 10, 5));
        parts.push_back(line(10, 5, 0, 5));
        parts.push_back(line(0, 5, 0, 0));
        parts.push_back(line(100, 100, 120, 100));
        std::shuffle(parts.begin(), parts.end(), random);
        Ulv::ElemList list;
        for (auto& p : parts) {
            // About half the lines are turned round, so chaining has to match ends whatever their
            // direction: (10,0)-(10,5) may arrive as (10,5)-(10,0).
            if (random() % 2)
                p->reverse();
            list.append(std::move(p));
        }
        const auto contours = Tqn::chainIntoContours(list);
        EXPECT_TRUE(list.isEmpty());
        ASSERT_EQ(contours.size(), 2u);
        // The order of the two contours depends on the shuffle, so they are told apart by their
        // element count.
        const Ulv::Contour& rect = contours[0]->elementCount() == 4 ? *contours[0] : *contours[1];
        const Ulv::Contour& loose = contours[0]->elementCount() == 4 ? *contours[1] : *contours[0];
        EXPECT_EQ(rect.elementCount(), 4);
        EXPECT_TRUE(rect.isClosed());
        EXPECT_TRUE(Ulv::isConnected(rect.elements(), true, 1e-4));
        EXPECT_EQ(loose.elementCount(), 1);
    }
}

TEST(ElementChains, CirclesAndPointsStandAloneAfterTheChains)
{
    // The circle and the point enter the list first but come out last. The two joined lines make
    // contour 0, then the circle and the point follow in list order.
    Ulv::ElemList list;
    auto circle = std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(1, 0, 0), Ulv::Vec2(0, 0), true);
    circle->update();
    list.append(std::move(circle));
    list.append(line(5, 5, 5, 5));
    list.append(line(0, 0, 1, 0));
    list.append(line(1, 0, 1, 1));
    const auto contours = Tqn::chainIntoContours(list);
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[0]->elementCount(), 2);
    EXPECT_TRUE(contours[1]->elements().head()->value->isCircle());
    EXPECT_TRUE(contours[2]->elements().head()->value->isLine());
}

TEST(ElementChains, EndsWithinTheToleranceMeet)
{
    Ulv::ElemList list;
    // The gaps are 0.00009 and 0.00011, either side of a tolerance of 0.0001. The first two lines
    // join and the third stays a contour of its own.
    list.append(line(0, 0, 1, 0));
    list.append(line(1 + 0.9e-4, 0, 2, 0));
    list.append(line(2 + 1.1e-4, 0, 3, 0));
    const auto contours = Tqn::chainIntoContours(list);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0]->elementCount(), 2);
}

// The nodes of each contour form a sound ring: as many forward as backward and as counted, the
// elements in chain order with consecutive stations; empty slots of the list are dropped.
TEST(ElementChains, ContoursAreSoundRingsInChainOrderWithStationsRunningOn)
{
    struct Case {
        const char* name;
        std::vector<int> order; // indices into the open chain below; -1 an empty slot
    };
    const std::vector<Case> cases = {
        { "in order", { 0, 1, 2, 3 } },
        { "reversed order", { 3, 2, 1, 0 } },
        { "shuffled with empty slots", { -1, 2, 0, -1, 3, 1, -1 } },
        { "only empty slots", { -1, -1 } },
    };
    // Element i runs from xs[i] to xs[i + 1], giving lengths 1, 2, 3 and 4. Unequal lengths make a
    // misplaced element show up in the stations.
    const double xs[] = { 0, 1, 3, 6, 10 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ulv::ElemList list;
        int present = 0;
        for (int i : c.order) {
            if (i < 0) {
                list.append(nullptr);
                continue;
            }
            auto e = line(xs[i], 0, xs[i + 1], 0);
            // The stations handed in are 100, 200, 300 and 400, which do not follow from the
            // lengths, so consecutive stations in the result must come from the chaining.
            e->setBPar(100.0 * (i + 1));
            // This element arrives running from 6 to 3, against its neighbours, and has to be
            // turned round.
            if (i == 2)
                e->reverse();
            list.append(std::move(e));
            ++present;
        }
        const auto contours = Tqn::chainIntoContours(list);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.count(), 0);
        if (present == 0) {
            EXPECT_TRUE(contours.empty());
            continue;
        }
        ASSERT_EQ(contours.size(), 1u);
        const Ulv::ElemList& elems = contours[0]->elements();
        ASSERT_EQ(elems.count(), present);
        Ulv::ElemList::Node* const head = elems.head();
        int forward = 0, backward = 0;
        // forward == 0 lets the loop start at the head, where it would otherwise stop at once. The
        // link check is an ASSERT because a broken ring might not lead back to the head.
        for (Ulv::ElemList::Node* n = head; forward == 0 || n != head; n = n->next) {
            ASSERT_EQ(n->next->prev, n);
            ++forward;
        }
        for (Ulv::ElemList::Node* n = head; backward == 0 || n != head; n = n->prev)
            ++backward;
        EXPECT_EQ(forward, present);
        EXPECT_EQ(backward, present);
        EXPECT_TRUE(Ulv::isConnected(elems, false, 1e-4));
        // One direction throughout, from one end of the chain to the other; the stations run on
        // from the first element's.
        const double start = head->value->bPar();
        double station = start;
        Ulv::ElemList::Node* n = head;
        for (int k = 0; k < present; ++k, n = n->next) {
            // The head is compared with its own station; the later elements test the running sum.
            EXPECT_DOUBLE_EQ(n->value->bPar(), station);
            station += n->value->stationSpan();
        }
        // 1 + 2 + 3 + 4 = 10, from whichever end the chain starts.
        EXPECT_DOUBLE_EQ(contours[0]->planLength(), 10.0);
        EXPECT_FALSE(contours[0]->isClosed());
    }
}

} // namespace dxf_loader_test
} // namespace
