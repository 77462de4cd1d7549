// Measurements a file could hold, made at random: layer names of every stairs form with odd
// numbers, contours of lines and arcs that are degenerate, huge or not numbers, attribute texts
// of any kind. Taking them up gives a result or a refusal, never a crash, and never a step
// table larger than the measurement's layers.

#include "modes/stairs/StairsMeasurementState.h"
#include "modes/stairs/StairsParameters.h"
#include "modes/stairs/StairsSolution.h"

#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "measuring/MeasurePanels.h"

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include "StairsFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <limits>
#include <random>

namespace {
namespace stairs_robustness_test {

// The source of all random choices, built from a fixed seed, so that a failure can be repeated
// from the seed it prints. The engine's numbers are the same everywhere, but the distributions may
// differ between standard libraries, so a seed need not give the same measurement on another
// platform.
class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed)
    {
    }
    // Gives 0 to n - 1 and needs n of at least 1, since the distribution may not have an upper
    // bound below its lower one.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    // Of twelve draws, one each on average is NaN, 1e300 and zero. Squaring 1e300 overflows to
    // infinity, so lengths computed from it are not finite, while exact zeros make points and
    // coordinates coincide.
    double coordinate()
    {
        switch (pick(12)) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return 1e300;
        case 2:
            return 0.0;
        default:
            return std::uniform_real_distribution<double>(-2000, 2000)(m_engine);
        }
    }
    // Two out of three points lie at height 0, so flat contours are common enough to get past the
    // first checks.
    Ulv::Vec3 point() { return Ulv::Vec3(coordinate(), coordinate(), pick(3) == 0 ? coordinate() : 0.0); }

private:
    std::mt19937 m_engine;
};

// One name in three is a fixed one, the rest are a form with a number put in. Nothing stops a name
// from coming up twice in one measurement. The arguments of pick() must match the lengths of the
// arrays.
QString randomName(Random& r)
{
    static const char* const fixed[] = { "Stairs Floor", "Stairs Side A", "Stairs Side B", "Walkline", "wall" };
    static const char* const forms[] = { "Step %1 front", "Step %1 top", "Riser %1", "Tread %1" };
    if (r.pick(3) == 0)
        return QString::fromLatin1(fixed[r.pick(5)]);
    // Besides plain numbers there are zero, a negative one, one beyond the signed 32-bit range, no
    // number at all and a number followed by a letter.
    static const char* const numbers[] = { "1", "2", "3", "0", "999", "1000", "4000000000", "-1", "", "2x" };
    return QString::fromLatin1(forms[r.pick(4)]).arg(QString::fromLatin1(numbers[r.pick(10)]));
}

std::unique_ptr<TqnSD::MsrDataModel> randomModel(Random& r)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    const int layers = 1 + r.pick(14);
    for (int l = 0; l < layers; ++l) {
        const QString name = randomName(r);
        TqnSD::MsrLayer& layer = *model->layers().addLayer(reinterpret_cast<const char16_t*>(name.utf16()));
        layer.setPlaneMode(r.pick(7));
        // Layers with an odd index get at least one contour (1 to 3), the others 0 to 2, so empty
        // layers occur without filling the whole measurement.
        const int polys = r.pick(3) + (l % 2);
        for (int p = 0; p < polys; ++p) {
            TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false);
            for (int k = r.pick(4); k > 0; --k)
                poly->append(r.point(), -1);
            // The contour is drawn independently of the measured points just added, so the two
            // need not agree, and it may have no elements at all.
            auto contour = std::make_unique<Ulv::Contour>();
            Ulv::Vec3 at = r.point();
            for (int e = r.pick(4); e > 0; --e) {
                // One time in four the end is the start again, which gives an element of no
                // length.
                const Ulv::Vec3 next = r.pick(4) == 0 ? at : r.point();
                try {
                    if (r.pick(4) == 0)
                        contour->appendElement(
                            Ulv::Elem_Arc(at, next, Ulv::Vec2(r.coordinate(), r.coordinate()), r.pick(2)));
                    else
                        contour->appendElement(Ulv::Elem_Line(at, next));
                }
                catch (const std::exception&) {
                    // An element the kernel refuses to make is no element of a file either.
                }
                // The position moves on even when the element was refused, so the contour can have
                // a gap at that place.
                at = next;
            }
            // The measurement's contour takes over the released object.
            poly->setContour(contour.release(), false);
        }
    }
    FieldModes::ensureAttributeList(*model);
    static const char* const texts[] = { "210", "nan", "1e999", "-5", "1e30", "abc", "99999999", "3.5 4 x", "" };
    static const char16_t* const names[] = { u"rise", u"going", u"skipRisersBottom", u"skipTreadsTop", u"stepGoing",
        u"stepRise", u"stairsModCount", u"riserThickness" };
    // Each attribute is left out half of the time, so missing ones are tried as well as unreadable
    // ones.
    for (const char16_t* name : names) {
        if (r.pick(2) == 0)
            continue;
        (void)FieldModes::ensureStringAttribute(*model, name);
        const QString text = QString::fromLatin1(texts[r.pick(9)]);
        (void)model->attrList()->set(name, reinterpret_cast<const char16_t*>(text.utf16()));
    }
    return model;
}

// A sound staircase with a few of its layers spoilt.
std::unique_ptr<TqnSD::MsrDataModel> spoiltStaircase(Random& r)
{
    StairsTest::Staircase s;
    // Two to six steps, with a walk radius of either 0 or 3000, plus a little noise and
    // irregularity so that the values are not exact.
    s.steps = 2 + r.pick(5);
    s.walkRadius = r.pick(2) == 0 ? 0.0 : 3000.0;
    s.noise = 1.0;
    s.irregularity = 5.0;
    std::unique_ptr<TqnSD::MsrDataModel> model = StairsTest::buildStaircase(s);
    // None, one or two changes, and the same layer may be hit twice. Some staircases therefore
    // stay whole and should solve.
    for (int k = r.pick(3); k > 0; --k) {
        TqnSD::MsrLayer& layer = model->layers()[r.pick(model->layers().count())];
        switch (r.pick(3)) {
        case 0: {
            const QString name = randomName(r);
            // The new name may equal that of another layer or drop the layer from the sequence
            // altogether.
            layer.setName(reinterpret_cast<const char16_t*>(name.utf16()));
            break;
        }
        case 1: {
            auto contour = std::make_unique<Ulv::Contour>();
            contour->appendElement(Ulv::Elem_Line(r.point(), r.point()));
            // A layer without contours is passed over; the unused contour is then freed by its
            // owner.
            if (layer.count() > 0)
                layer[0].setContour(contour.release(), false);
            break;
        }
        default:
            // Replaces one measured point, perhaps by NaN or 1e300, and leaves the layer's other
            // points sound.
            if (layer.count() > 0 && layer[0].count() > 0)
                layer[0][0].point() = r.point();
            break;
        }
    }
    return model;
}

TEST(StairsRobustness, RandomMeasurementsAreSolvedOrRefused)
{
    QSettings().clear();
    int solved = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        Random r(seed);
        // Even seeds give wholly random measurements, odd seeds spoilt staircases: 200 of each.
        std::unique_ptr<TqnSD::MsrDataModel> model = seed % 2 == 0 ? randomModel(r) : spoiltStaircase(r);
        FieldModes::StairsSolution solution;
        // Questions are answered at random from the same source, so both branches are taken and
        // the answers still follow from the seed.
        solution.setQuestion([&](const QString&, const QString&) { return r.pick(2) == 0; });
        const FieldModes::StairsOutcome outcome = solution.fitStairs(model.get());
        // The table must be bounded by the layers present, not by the numbers in their names: a
        // single "Step 4000000000 front" may not ask for that many steps.
        EXPECT_LE(solution.steps.size(), static_cast<std::size_t>(model->layers().count())) << seed;
        if (outcome.ok) {
            ++solved;
            EXPECT_EQ(solution.measurement(), model.get());
        }
        else {
            // A refused solution must not keep hold of the measurement, so a half-finished one
            // cannot be mistaken for a result.
            EXPECT_EQ(solution.measurement(), nullptr) << seed;
        }
        // The counter's text is random too, so advancing it has to cope with "nan", "1e30" or a
        // missing attribute.
        FieldModes::incrementStairsModCount(*model);
    }
    QSettings().clear();
    // The spoilt staircases keep most of their elements: many of them still solve.
    EXPECT_GT(solved, 40);
}

TEST(StairsRobustness, TheMeasuringStateKeepsACurrentElementWhateverHappens)
{
    QSettings().clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The functions refer to the local folder and are reset at the end of the test, while it still
    // exists.
    FieldCore::setDeviceBaseFolders({ [&] { return dir.filePath(QStringLiteral("projects")); },
        [&] { return dir.filePath(QStringLiteral("settings")); } });
    FieldMeasuring::MeasureStairsPanel panel;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        Random r(seed);
        std::unique_ptr<TqnSD::MsrDataModel> model = seed % 2 == 0 ? randomModel(r) : spoiltStaircase(r);
        // The view is declared after the measurement and the state after the view, so they are
        // destroyed in the opposite order and neither is left with a dangling pointer.
        FieldDrawing::DrawingFrame view;
        view.setModel(model.get());
        view.resize(200, 150);
        view.show();
        FieldModes::StairsMeasurementState state(model.get(), &view, nullptr, &panel);
        // Forty actions in random order, with points twice as likely as any other. Their results
        // are ignored because a refusal is as good as a success here.
        for (int k = 0; k < 40; ++k) {
            switch (r.pick(6)) {
            case 0:
            case 1:
                (void)state.addPoint(r.point(), FieldMeasuring::kMeasuredPoint, {});
                break;
            case 2:
                (void)state.newContour();
                break;
            case 3:
                (void)state.undo();
                break;
            case 4:
                (void)state.clearContour();
                break;
            default:
                (void)state.buttonDescriptions();
                break;
            }
            ASSERT_NE(state.currentLayer(), nullptr) << seed;
            // The current layer must still be in the measurement's list. An undo removes empty
            // layers, and the state may not go on pointing to one of them.
            ASSERT_GE(state.currentLayer()->indexInList(), 0) << seed << " step " << k;
        }
        view.hide();
    }
    FieldCore::resetProcessState();
    QSettings().clear();
}

} // namespace stairs_robustness_test
} // namespace
