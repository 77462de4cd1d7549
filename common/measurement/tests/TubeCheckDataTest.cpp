#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "measurement/TubeCheckData.h"
#include "measurement/fuzz/TubeFuzzTypes.h"
#include "testsupport/TestSupport.h"

namespace {
namespace tube_check_data_test {

using namespace TqnSD;

namespace {

QByteArray store(const MsrTubeCheckData& data, std::string* error = nullptr)
{
    TubeTest::Types types;
    TubeTest::TubeBox box(const_cast<MsrTubeCheckData*>(&data));
    QByteArray bytes = MsrTest::writeMain(types, box, error);
    box.take();
    return bytes;
}

std::unique_ptr<MsrTubeCheckData> load(const QByteArray& bytes, std::string* error = nullptr)
{
    TubeTest::Types types;
    auto box = MsrTest::readAs<TubeTest::TubeBox>(types, bytes, error);
    if (!box)
        return nullptr;
    return std::unique_ptr<MsrTubeCheckData>(box->take());
}

MsrTubeSection section(double k)
{
    MsrTubeSection s;
    s.axisStart = Ulv::Vec3(k, k + 1, k + 2);
    s.axisEnd = Ulv::Vec3(k + 3, k + 4, k + 5);
    s.tangentStart = Ulv::Vec3(k + 6, k + 7, k + 8);
    s.tangentEnd = Ulv::Vec3(k + 9, k + 10, k + 11);
    s.intersectionStart = Ulv::Vec3(k + 12, k + 13, k + 14);
    s.intersectionEnd = Ulv::Vec3(k + 15, k + 16, k + 17);
    s.bendNormal = Ulv::Vec3(0, 0, 1, true);
    s.bendSet = k > 50;
    s.bendRadius = k + 21;
    s.bendAngle = 0.5;
    return s;
}

void expectSame(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

MsrTubeTolerance tol(int32_t category, std::vector<bool> selection, double neg, double pos)
{
    MsrTubeTolerance t;
    t.category = category;
    t.selection = std::move(selection);
    t.negative = neg;
    t.positive = pos;
    return t;
}

MsrTubeCheckData sample()
{
    MsrTubeCheckData d;
    d.tubeRadius = 12.5;
    d.wall = 1.5;
    d.master.sections = { section(0), section(100) };
    d.master.skipBends = { true, false };
    d.master.forcedRadii = { -9999.0, 33.0 };
    d.master.defaultBendRadius = 40;
    d.master.offsetStart = 1;
    d.master.offsetEnd = 2;
    d.master.beginPoint = Ulv::Vec3(7, 8, 9);
    d.measured.sections = { section(200) };
    d.alignment = Ulv::Trf3(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    d.comparison.isDerivative = true;
    d.alignmentPoints = { 0, 3, 5 };
    EXPECT_TRUE(d.addTolerance(tol(4, { true, false }, 0.1, 0.2)));
    EXPECT_TRUE(d.addTolerance(tol(0, {}, 1, 1)));
    return d;
}

} // namespace

TEST(TubeCheckData, NewObjectValues)
{
    const MsrTubeCheckData d;
    EXPECT_EQ(d.tubeRadius, 0.0);
    EXPECT_EQ(d.master.offsetStart, -2.5);
    EXPECT_EQ(d.master.offsetEnd, -2.5);
    EXPECT_EQ(d.master.defaultBendRadius, kTubeUnset);
    EXPECT_EQ(d.master.lengthCache, kTubeUnset);
    EXPECT_TRUE(isTubeUnset(d.master.beginPoint));
    EXPECT_EQ(d.persistedForm(), nullptr);
    for (int c = 0; c < 9; ++c)
        EXPECT_TRUE(d.tolerances(c).empty());
    EXPECT_THROW((void)d.tolerances(9), Ulv::IndexOutOfBoundsException);
}

TEST(TubeCheckData, RoundTripKeepsEveryValue)
{
    const MsrTubeCheckData d = sample();
    std::string error;
    const QByteArray bytes = store(d, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    auto back = load(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->tubeRadius, 12.5);
    EXPECT_EQ(back->wall, 1.5);
    ASSERT_EQ(back->master.sectionCount(), 2);
    ASSERT_EQ(back->measured.sectionCount(), 1);
    for (int i = 0; i < 2; ++i) {
        const MsrTubeSection& a = d.master.sections[size_t(i)];
        const MsrTubeSection& b = back->master.sections[size_t(i)];
        expectSame(a.axisStart, b.axisStart);
        expectSame(a.axisEnd, b.axisEnd);
        expectSame(a.tangentStart, b.tangentStart);
        expectSame(a.tangentEnd, b.tangentEnd);
        expectSame(a.intersectionStart, b.intersectionStart);
        expectSame(a.intersectionEnd, b.intersectionEnd);
        expectSame(a.bendNormal, b.bendNormal);
        EXPECT_FALSE(b.bendNormal.isDerivative); // direction flags are not stored
        EXPECT_EQ(a.bendSet, b.bendSet);
        EXPECT_EQ(a.bendRadius, b.bendRadius);
        EXPECT_EQ(a.bendAngle, b.bendAngle);
    }
    EXPECT_EQ(back->master.skipBends, d.master.skipBends);
    EXPECT_EQ(back->master.forcedRadii, d.master.forcedRadii);
    EXPECT_EQ(back->master.defaultBendRadius, 40);
    EXPECT_EQ(back->master.offsetStart, 1);
    EXPECT_EQ(back->master.offsetEnd, 2);
    expectSame(back->master.beginPoint, d.master.beginPoint);
    EXPECT_EQ(back->master.lengthCache, kTubeUnset);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(back->alignment.m[r][c], d.alignment.m[r][c]);
    EXPECT_TRUE(back->comparison.isDerivative);
    EXPECT_EQ(back->alignmentPoints, d.alignmentPoints);
    ASSERT_EQ(back->tolerances(4).size(), 1u);
    EXPECT_EQ(back->tolerances(4)[0].selection, (std::vector<bool> { true, false }));
    EXPECT_EQ(back->tolerances(4)[0].positive, 0.2);
    ASSERT_EQ(back->tolerances(0).size(), 1u);
    // Storing what was read gives the same bytes.
    EXPECT_EQ(store(*back), bytes);
}

// An independent reader finds the persisted classes and their field names.
TEST(TubeCheckData, StreamNamesThePersistedForm)
{
    const QByteArray bytes = store(sample());
    ASSERT_FALSE(bytes.isEmpty());
    TqnTest::TempDir dir;
    const auto path = dir.path() / "tube.bin";
    TqnTest::writeFileBytes(path, bytes.constData(), size_t(bytes.size()));
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/check_stream.py",
        { path.string(), "dravik.tracelon8.MsrTubeCheckData", "dravik.tracelon8.MsrTubeCheckDataPersistable",
            "dravik.tracelon8.MsrTubeModelPersistable", "dravik.tracelon8.MsrTubeCheckTolerancePersistable",
            "TemporaryData", "MeasuredTube", "MasterTube", "Tolerances", "AlignmentTrf", "ComparisonTrf",
            "AlignmentPoints", "DefaultBendRadius", "OffsetStart", "BeginPointZ", "SectionCount", "ValuesPerSection",
            "Sections", "SkipBends", "ForcedRadii", "ToleranceAppliesTo", "ToleranceSelection", "ToleranceNegative",
            "TolerancePositive" }));
}

TEST(TubeCheckData, CopyHasNoPersistedFormUntilItIsWritten)
{
    const MsrTubeCheckData d = sample();
    ASSERT_FALSE(store(d).isEmpty());
    ASSERT_NE(d.persistedForm(), nullptr);
    const MsrTubeCheckData copy(d);
    EXPECT_EQ(copy.persistedForm(), nullptr);
    EXPECT_EQ(copy.master.sectionCount(), 2);
    ASSERT_FALSE(store(copy).isEmpty());
    EXPECT_NE(copy.persistedForm(), nullptr);
    EXPECT_NE(copy.persistedForm(), d.persistedForm());
    MsrTubeCheckData assigned;
    assigned = d;
    EXPECT_EQ(assigned.persistedForm(), nullptr);
    EXPECT_EQ(assigned.tolerances(4).size(), 1u);
}

TEST(TubeCheckData, ReadsSectionValuesAtTheStoredStride)
{
    MsrTubeModel model;
    model.sections = { section(0) };
    MsrTubeModelPersistable form(model);
    form.sectionValues.clear();
    form.sectionCount = 3;
    form.valuesPerSection = 30;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 30; ++k)
            form.sectionValues.add(j * 1000 + k);
    MsrTubeModel out;
    form.convertTo(out);
    ASSERT_EQ(out.sectionCount(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(out.sections[size_t(j)].axisStart.x, j * 1000);
        EXPECT_EQ(out.sections[size_t(j)].bendAngle, j * 1000 + 23);
    }
}

TEST(TubeCheckData, FewerThan24ValuesKeepNewSections)
{
    MsrTubeModel model;
    MsrTubeModelPersistable form(model);
    form.sectionCount = 2;
    form.valuesPerSection = 3;
    for (int k = 0; k < 6; ++k)
        form.sectionValues.add(5.0);
    MsrTubeModel out;
    form.convertTo(out);
    ASSERT_EQ(out.sectionCount(), 2);
    EXPECT_EQ(out.sections[0].axisStart.x, 0.0);
    EXPECT_FALSE(out.sections[0].bendSet);
}

// Counts from the file are checked against the stored values in 64 bits before
// any section is allocated.
TEST(TubeCheckData, StoredCountsBeyondTheValuesAreRejected)
{
    struct Case {
        const char* name;
        int32_t count;
        int32_t perSection;
        int32_t stored;
    };
    const Case cases[] = {
        { "huge count", INT32_MAX, 24, 48 },
        { "count x stride overflows 32 bits", 3, INT32_MAX, 72 },
        { "negative count", -5, 24, 0 },
        { "one value short", 2, 24, 47 },
        { "huge count, short stride", INT32_MAX, 3, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsrTubeModel model;
        MsrTubeModelPersistable form(model);
        form.sectionCount = c.count;
        form.valuesPerSection = c.perSection;
        for (int32_t k = 0; k < c.stored; ++k)
            form.sectionValues.add(1.0);
        MsrTubeModel out;
        out.sections.resize(1);
        EXPECT_THROW(form.convertTo(out), Ulv::IndexOutOfBoundsException);
        EXPECT_EQ(out.sectionCount(), 1); // untouched
    }
}

// A read that fails on the second tube keeps nothing of the first (clean under
// LeakSanitizer).
TEST(TubeCheckData, ShortSectionArrayInAStreamFailsTheRead)
{
    // Impersonate the persisted classes to store inconsistent counts.
    using Main = MsrTest::Bag<0, true>;
    using Data = MsrTest::Bag<1>;
    using Form = MsrTest::Bag<2>;
    using Model = MsrTest::Bag<3>;
    for (const char* badTube : { "MeasuredTube", "MasterTube" }) {
        SCOPED_TRACE(badTube);
        Ulv::PersistentTypeDef types(TqnSD::MsrDataDef::FirstId, TqnSD::MsrDataDef::SecondId);
        types.addType<Main>("test.TubeBox");
        types.addType<Data>("dravik.tracelon8.MsrTubeCheckData");
        types.addType<Form>("dravik.tracelon8.MsrTubeCheckDataPersistable");
        types.addType<Model>("dravik.tracelon8.MsrTubeModelPersistable");
        TqnSD::MsrDataDef::registerTypes(types);
        Model bad;
        bad.value("SectionCount", int32_t(INT32_MAX))
            .value("ValuesPerSection", int32_t(24))
            .doubles("Sections", { 1, 2 });
        Model good;
        good.value("SectionCount", int32_t(2))
            .value("ValuesPerSection", int32_t(24))
            .doubles("Sections", std::vector<double>(48, 1.0));
        Form form;
        const bool measuredBad = std::string(badTube) == "MeasuredTube";
        form.ref("MeasuredTube", measuredBad ? &bad : &good).ref("MasterTube", measuredBad ? &good : &bad);
        Data data;
        data.value("TubeRadius", 3.0).ref("TemporaryData", &form);
        Main main;
        main.ref("Obj", &data);
        std::string error;
        const QByteArray bytes = MsrTest::writeMain(types, main, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        EXPECT_EQ(load(bytes, &error), nullptr);
        EXPECT_NE(error.find("IndexOutOfBoundsException"), std::string::npos) << error;
    }
}

// A tube stored with fewer values per section than a section takes keeps its sections,
// empty, instead of failing the whole read; only an unbounded count is refused.
TEST(TubeCheckData, FewerValuesPerSectionKeepEmptySections)
{
    using Main = MsrTest::Bag<0, true>;
    using Data = MsrTest::Bag<1>;
    using Form = MsrTest::Bag<2>;
    using Model = MsrTest::Bag<3>;
    struct Row {
        const char* name;
        int32_t sections;
        int32_t perSection;
        size_t stored;
        int32_t expected; // -1: the read fails
    };
    for (const Row& r : { Row { "ten values each", 3, 10, 30, 3 }, Row { "no values at all", 3, 0, 0, 3 },
             Row { "one short of a section", 2, 23, 5, 2 }, Row { "empty tube", 0, 0, 0, 0 },
             Row { "unbounded count", INT32_MAX, 0, 0, -1 }, Row { "negative count", -1, 0, 0, -1 } }) {
        SCOPED_TRACE(r.name);
        Ulv::PersistentTypeDef types(TqnSD::MsrDataDef::FirstId, TqnSD::MsrDataDef::SecondId);
        types.addType<Main>("test.TubeBox");
        types.addType<Data>("dravik.tracelon8.MsrTubeCheckData");
        types.addType<Form>("dravik.tracelon8.MsrTubeCheckDataPersistable");
        types.addType<Model>("dravik.tracelon8.MsrTubeModelPersistable");
        TqnSD::MsrDataDef::registerTypes(types);
        Model tube;
        tube.value("SectionCount", r.sections).value("ValuesPerSection", r.perSection);
        if (r.stored > 0)
            tube.doubles("Sections", std::vector<double>(r.stored, 7.0));
        Form form;
        form.ref("MasterTube", &tube);
        Data data;
        data.value("TubeRadius", 3.0).ref("TemporaryData", &form);
        Main main;
        main.ref("Obj", &data);
        std::string error;
        const QByteArray bytes = MsrTest::writeMain(types, main, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        const auto back = load(bytes, &error);
        if (r.expected < 0) {
            EXPECT_EQ(back, nullptr);
            EXPECT_NE(error.find("MsrTubeModelPersistable::check: Sections"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->tubeRadius, 3.0);
        ASSERT_EQ(back->master.sectionCount(), r.expected);
        for (const MsrTubeSection& s : back->master.sections) {
            expectSame(s.axisStart, Ulv::Vec3());
            EXPECT_FALSE(s.bendSet);
        }
    }
}

TEST(TubeCheckData, EndOfReadReleasesThePersistedForm)
{
    auto back = load(store(sample()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->persistedForm(), nullptr);
    EXPECT_EQ(back->master.sectionCount(), 2);
}

TEST(TubeCheckData, ToleranceOfUnknownCategoryIsDropped)
{
    MsrTubeCheckData d = sample();
    MsrTubeCheckDataPersistable form(d);
    form.tolerances.add(MsrTubeCheckTolerancePersistable(tol(12, { true }, 1, 1)));
    form.tolerances.add(MsrTubeCheckTolerancePersistable(tol(-1, { true }, 1, 1)));
    form.tolerances.add(MsrTubeCheckTolerancePersistable(tol(4, { true }, 0.1, 0.2)));
    MsrTubeCheckData out;
    form.convertTo(out);
    size_t total = 0;
    for (int c = 0; c < 9; ++c)
        total += out.tolerances(c).size();
    EXPECT_EQ(total, 3u);
    EXPECT_EQ(out.tolerances(4).size(), 2u); // reading appends without merging
}

TEST(TubeCheckData, TolerancesMergeOrConflict)
{
    MsrTubeCheckData d;
    EXPECT_TRUE(d.addTolerance(tol(4, { false, true }, 0.5, 0.5)));
    EXPECT_TRUE(d.addTolerance(tol(4, { false, false, false, true }, 0.5004, 0.4996)));
    ASSERT_EQ(d.tolerances(4).size(), 1u);
    EXPECT_EQ(d.tolerances(4)[0].selection, (std::vector<bool> { false, true, false, true }));
    // Other limits on an overlapping section: conflict.
    EXPECT_FALSE(d.addTolerance(tol(4, { false, true }, 1.0, 1.0)));
    // Other limits on other sections: a second entry.
    EXPECT_TRUE(d.addTolerance(tol(4, { true }, 1.0, 1.0)));
    EXPECT_EQ(d.tolerances(4).size(), 2u);

    EXPECT_TRUE(d.addTolerance(tol(0, {}, 1, 2)));
    EXPECT_FALSE(d.addTolerance(tol(0, {}, 1, 3)));
    EXPECT_TRUE(d.addTolerance(tol(0, {}, 1, 2)));
    EXPECT_EQ(d.tolerances(0).size(), 1u);

    EXPECT_FALSE(d.addTolerance(tol(9, {}, 1, 2)));
    d.clearTolerances();
    for (int c = 0; c < 9; ++c)
        EXPECT_TRUE(d.tolerances(c).empty());
}

TEST(TubeCheckData, CategoryTexts)
{
    EXPECT_STREQ(MsrTubeTolerance::categoryText(0), "Total tube length");
    EXPECT_STREQ(MsrTubeTolerance::categoryText(1), "A-Z distance");
    EXPECT_STREQ(MsrTubeTolerance::categoryText(8), "Radius");
    EXPECT_STREQ(MsrTubeTolerance::categoryText(9), "");
}

TEST(TubeCheckData, TotalLength)
{
    MsrTubeModel m;
    MsrTubeSection a;
    a.tangentStart = Ulv::Vec3(0, 0, 0);
    a.tangentEnd = Ulv::Vec3(10, 0, 0);
    a.bendSet = true;
    a.bendRadius = 5;
    a.bendAngle = std::numbers::pi / 2;
    MsrTubeSection b;
    b.tangentStart = Ulv::Vec3(15, 5, 0);
    b.tangentEnd = Ulv::Vec3(15, 25, 0);
    m.sections = { a, b };
    EXPECT_NEAR(m.computeTotalLength(), 30 + 5 * std::numbers::pi / 2, 1e-12);
    m.forcedRadii = { 8.0 }; // shorter than the sections: the rest are not forced
    EXPECT_NEAR(m.computeTotalLength(), 30 + 8 * std::numbers::pi / 2, 1e-12);
}

namespace {

// Holds two objects of class S, each owned.
template <class S> class OwningPair : public Ulv::MainPersistable {
public:
    explicit OwningPair(Ulv::PersistentReader& r)
        : first(r.readOwnedObject<S>("First", nullptr))
        , second(r.readOwnedObject<S>("Second", nullptr))
    {
    }
    ~OwningPair() override
    {
        delete first;
        delete second;
    }
    OwningPair(const OwningPair&) = delete;
    OwningPair& operator=(const OwningPair&) = delete;
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }

    S* first;
    S* second;
};

using PairBag = MsrTest::Bag<20, true>;
using DataBag = MsrTest::Bag<21>;

// The tube classes the stand-ins refer to, and a stand-in for the tube-check
// object itself.
struct SharingTypes : Ulv::PersistentTypeDef {
    SharingTypes()
        : Ulv::PersistentTypeDef(MsrDataDef::FirstId, MsrDataDef::SecondId)
    {
        addType<Ulv::PTrf3>("dravik.tracelon8.PTrf3");
        addType<MsrTubeCheckDataPersistable>("dravik.tracelon8.MsrTubeCheckDataPersistable");
        addType<MsrTubeModelPersistable>("dravik.tracelon8.MsrTubeModelPersistable");
        addType<MsrTubeCheckTolerancePersistable>("dravik.tracelon8.MsrTubeCheckTolerancePersistable");
        addType<DataBag>("dravik.tracelon8.MsrTubeCheckData");
        addType<PairBag>("test.Pair");
    }
};

template <class S> std::string readPairError(const QByteArray& bytes)
{
    TubeTest::Types types;
    types.addType<OwningPair<S>>("test.Pair");
    std::string error;
    auto back = MsrTest::readMain(types, bytes, &error);
    EXPECT_FALSE(back);
    return error;
}

} // namespace

// The tube-check object deletes its persisted form, and the form its tubes and
// transformations: a damaged stream that gives one of them two owners fails.
TEST(TubeCheckData, ObjectOwnedTwiceFailsTheRead)
{
    const MsrTubeCheckData data;
    {
        SCOPED_TRACE("one persisted form in two tube-check objects");
        SharingTypes types;
        MsrTubeCheckDataPersistable form(data);
        DataBag a;
        DataBag b;
        a.ref("TemporaryData", &form);
        b.ref("TemporaryData", &form);
        PairBag pair;
        pair.ref("First", &a).ref("Second", &b);
        const QByteArray bytes = MsrTest::writeMain(types, pair);
        ASSERT_FALSE(bytes.isEmpty());
        const std::string error = readPairError<MsrTubeCheckData>(bytes);
        EXPECT_NE(error.find("owner"), std::string::npos) << error;
    }
    struct Case {
        const char* name;
        bool transformation;
    };
    for (const Case c : { Case { "one tube in two forms", false }, Case { "one transformation in two forms", true } }) {
        SCOPED_TRACE(c.name);
        SharingTypes types;
        MsrTubeCheckDataPersistable a(data);
        MsrTubeCheckDataPersistable b(data);
        // b names a's object instead of its own while it is written.
        Ulv::Owned<MsrTubeModelPersistable> ownTube = std::move(b.masterTube);
        Ulv::Owned<Ulv::PTrf3> ownTrf = std::move(b.comparisonTrf);
        if (c.transformation) {
            b.masterTube = std::move(ownTube);
            b.comparisonTrf.reset(a.alignmentTrf.get());
        }
        else {
            b.comparisonTrf = std::move(ownTrf);
            b.masterTube.reset(a.measuredTube.get());
        }
        PairBag pair;
        pair.ref("First", &a).ref("Second", &b);
        const QByteArray bytes = MsrTest::writeMain(types, pair);
        // Give the borrowed object back to its owner before anything frees it.
        if (c.transformation) {
            (void)b.comparisonTrf.release();
            b.comparisonTrf = std::move(ownTrf);
        }
        else {
            (void)b.masterTube.release();
            b.masterTube = std::move(ownTube);
        }
        ASSERT_FALSE(bytes.isEmpty());
        const std::string error = readPairError<MsrTubeCheckDataPersistable>(bytes);
        EXPECT_NE(error.find("owner"), std::string::npos) << error;
    }
}

} // namespace tube_check_data_test
} // namespace
