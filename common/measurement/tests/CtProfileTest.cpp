#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Streams.h"
#include "TestModel.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/Owned.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"
#include "sketch/Profile.h"

namespace {
namespace ct_profile_test {

using namespace TqnSD;
using V = Ulv::Vec3;

namespace {

using MsrTest::TestModel;

struct ProfileSet : MsrTest::DataDefWith<MsrCtProfileList, MsrCtProfile> {
    ProfileSet() { addType<TestModel>(MsrCtProfileList::kModelTypeName); }
};

Tqn::Profile sampleShape()
{
    Tqn::Profile shape;
    shape.name = "Bullnose";
    Tqn::CompositeCurve2D chain;
    chain.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    chain.append(Tqn::VariantCurve2D::line({ 10, 0 }, { 10, 5 }));
    shape.curves.push_back(chain);
    return shape;
}

MsrCtProfile* profile(const char16_t* name, std::vector<MsrCtProfileElem> elems)
{
    auto* p = new MsrCtProfile();
    p->setTypeName(name);
    for (const auto& e : elems)
        p->appendElement(e);
    return p;
}

} // namespace

TEST(MsrCtProfileList, RoundTripRestoresShapeAndDashPattern)
{
    MsrCtProfileList list;
    MsrCtProfile* a = profile(u"Edge", { MsrCtProfileElem(0, 0, 0, V(0, 0, 0), V(10, 0, 0)) });
    const Tqn::Profile shape = sampleShape();
    a->setShape(&shape);
    a->setDashPattern({ 5.0, 2.5 });
    a->setLineWidth(3);
    a->setColor(0xFF00FF00u);
    a->setUnitPrice(12.5);
    list.append(a);
    list.append(profile(nullptr, {}));

    ProfileSet w;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(w, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    ProfileSet r;
    auto back = MsrTest::readBoxed<MsrCtProfileList>(r, bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(back->get(0).shape(), nullptr); // not before restoreXml
    back->restoreXml();
    const MsrCtProfile& b = back->get(0);
    ASSERT_NE(b.shape(), nullptr);
    EXPECT_EQ(b.shape()->name, "Bullnose");
    ASSERT_EQ(b.shape()->curves.size(), 1u);
    EXPECT_EQ(b.shape()->curves[0].size(), 2u);
    EXPECT_EQ(b.dashPattern(), (std::vector<double> { 5.0, 2.5 }));
    EXPECT_EQ(b.lineWidth(), 3);
    EXPECT_EQ(b.color(), 0xFF00FF00u);
    EXPECT_EQ(b.unitPrice(), 12.5);
    EXPECT_EQ(std::u16string(b.typeName()), u"Edge");
    EXPECT_EQ(b.parent(), back.get());
    ASSERT_EQ(b.elementCount(), 1);
    ASSERT_NE(b.element(0).endPoint(), nullptr);
    EXPECT_EQ(b.element(0).endPoint()->x, 10.0);
    EXPECT_EQ(back->get(1).shape(), nullptr);
    EXPECT_TRUE(back->get(1).dashPattern().empty());
    EXPECT_THROW(back->get(2), Ulv::IndexOutOfBoundsException);
    try {
        static_cast<const MsrCtProfileList&>(*back).get(-1);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_NE(std::string(e.what()).find("MsrCtProfileList::get const"), std::string::npos);
    }
}

TEST(MsrCtProfileElem, EndsArePointersIntoTheElementAndNullWhenItHasNone)
{
    const MsrCtProfileElem none;
    EXPECT_EQ(none.beginPoint(), nullptr);
    EXPECT_EQ(none.endPoint(), nullptr);
    const Ulv::Elem_Line line(V(0, 0, 0), V(0, 0, 0));
    EXPECT_FALSE(none.matches(line)) << "no ends name no element, not one at the origin";

    const MsrCtProfileElem both(line.getType(), 0, 1, V(1, 2, 3), V(4, 5, 6));
    ASSERT_NE(both.beginPoint(), nullptr);
    ASSERT_NE(both.endPoint(), nullptr);
    EXPECT_EQ(both.beginPoint(), both.beginPoint()) << "the same point every time";
    EXPECT_EQ(both.beginPoint()->z, 3.0);
    EXPECT_EQ(both.endPoint()->x, 4.0);
    const MsrCtProfileElem copy(both);
    ASSERT_NE(copy.endPoint(), nullptr);
    EXPECT_NE(copy.endPoint(), both.endPoint()) << "a copy holds its own points";
    EXPECT_EQ(copy.endPoint()->y, 5.0);
    const MsrCtProfileElem noneCopy(none);
    EXPECT_EQ(noneCopy.endPoint(), nullptr);
}

TEST(MsrCtProfile, ArchiveHoldsDashPatternOnlyWithoutShape)
{
    MsrCtProfileList list;
    list.append(profile(u"p", {}));
    ProfileSet w;
    ASSERT_FALSE(MsrTest::writeBoxed(w, list).isEmpty());
    // The written archive is kept scrambled; read it back independently.
    MsrXmlArchive copy;
    copy.setStored(list.get(0).archive().storedData(), static_cast<size_t>(list.get(0).archive().storedSize()));
    copy.parse();
    const Tqn::XmlNode* first = copy.document().first_node();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name(), "dashPattern");
    EXPECT_EQ(first->next_sibling(), nullptr);
}

TEST(MsrCtProfile, CopyHasNoParentAndAnEmptyArchive)
{
    MsrCtProfileList list;
    MsrCtProfile* a = profile(u"p", { MsrCtProfileElem(1, 2, 3, V(1, 1, 0), V(2, 2, 0)) });
    const Tqn::Profile shape = sampleShape();
    a->setShape(&shape);
    a->setDashPattern({ 1.0 });
    list.append(a);
    ProfileSet w;
    ASSERT_FALSE(MsrTest::writeBoxed(w, list).isEmpty());
    EXPECT_GT(a->archive().storedSize(), 1);
    MsrCtProfile copy(*a);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.archive().storedSize(), 0);
    ASSERT_NE(copy.shape(), nullptr);
    EXPECT_EQ(copy.shape()->name, "Bullnose");
    EXPECT_EQ(copy.dashPattern(), std::vector<double> { 1.0 });
    EXPECT_EQ(copy.element(0).layerIdx(), 2);

    MsrCtProfileList listCopy(list);
    EXPECT_EQ(listCopy.get(0).parent(), &listCopy);
}

TEST(MsrCtProfileList, FindProfile)
{
    MsrCtProfileList list;
    list.append(profile(u"a", { MsrCtProfileElem(0, 1, 0, V(0, 0, 0), V(10, 0, 0)) }));
    list.append(profile(u"b",
        { MsrCtProfileElem(0, 1, 2, V(10, 0, 0), V(0, 0, 0)), MsrCtProfileElem(0, 1, 0, V(10, 0, 0), V(0, 0, 0)) }));
    const Ulv::Elem_Line e(V(0, 0, 0), V(10, 0.00005, 0));
    EXPECT_EQ(list.findProfile(1, 0, e), 0); // two profiles list it: the lower index
    EXPECT_EQ(list.findProfile(1, 2, e), 1); // stored the other way round
    EXPECT_EQ(list.findProfile(0, 2, e), -1);
    const Ulv::Elem_Line other(V(0, 0, 0), V(10, 1, 0));
    EXPECT_EQ(list.findProfile(1, 0, other), -1);
}

TEST(MsrCtProfile, LengthSkipsBadIndicesAndKeepsTheRest)
{
    TestModel model;
    model.layers.resize(2);
    auto* withContour = new MsrPoly();
    auto* contour = new Ulv::Contour();
    contour->append(std::make_unique<Ulv::Elem_Line>(V(0, 0, 0), V(30, 0, 0)));
    contour->append(std::make_unique<Ulv::Elem_Line>(V(30, 0, 0), V(30, 40, 0)));
    contour->update();
    withContour->setContour(contour);
    model.layers[0].push_back(withContour);
    model.layers[1].push_back(new MsrPoly()); // no contour

    MsrCtProfileList list;
    list.setParent(&model);
    MsrCtProfile* p = profile(u"p",
        { MsrCtProfileElem(0, 0, 0, V(30, 40, 0), V(30, 0, 0)), // reversed: 40
            MsrCtProfileElem(0, 1, 0, V(0, 0, 0), V(30, 0, 0)), // no contour: 0
            MsrCtProfileElem(0, 5, 0, V(0, 0, 0), V(30, 0, 0)), // bad layer: skipped
            MsrCtProfileElem(0, 0, 9, V(0, 0, 0), V(30, 0, 0)), // bad polyline
            MsrCtProfileElem(0, 0, 0, V(0, 0, 0), V(30, 0, 0)) }); // 30
    list.append(p);
    EXPECT_DOUBLE_EQ(p->length(), 70.0);

    MsrCtProfile detached;
    EXPECT_EQ(detached.length(), 0.0);
}

TEST(MsrCtProfile, RestoreRejectsNewerVersionsAndMissingCurves)
{
    // An archive text the reader rejects names the kind of fault and where it is.
    const auto xmlFailure
        = [](int kind, const char* path) { return "XmlReadError " + std::to_string(kind) + " at " + path; };
    // failure: what restoring throws (empty: nothing).
    struct Case {
        const char* xml;
        std::string failure;
    };
    const Case cases[] = {
        { "<profile minVersion=\"3\" version=\"3\"><name>x</name></profile>",
            xmlFailure(Tqn::XmlReadError::NewerVersion, "/profile/") },
        { "<profile minVersion=\"2\" version=\"2\" libraryId=\"00000000000000000000000000000000\" itemId=\"0\">"
          "<name>x</name><properties size=\"0\"/></profile>",
            xmlFailure(Tqn::XmlReadError::MissingElement, "/profile/libraryId") },
        { "<dashPattern minVersion=\"1\" size=\"0\"/>", xmlFailure(Tqn::XmlReadError::NewerVersion, "/dashPattern/") },
        { "<dashPattern size=\"2\"><elem>1</elem><elem>2</elem></dashPattern>", "" },
        { "<profile", "XmlParseError: MsrXmlArchive::parse: expected > at offset 8" },
    };
    for (const Case& c : cases) {
        // Build a stream whose profile carries exactly this archive text.
        std::string bytes = c.xml;
        bytes.push_back('\0');
        MsrXmlArchive::scramble(bytes.data(), bytes.size());
        // The profile record: only the archive (as bytes) and the defaults.
        class ArchiveOnly : public Ulv::Persistable {
        public:
            ArchiveOnly() = default;
            explicit ArchiveOnly(Ulv::PersistentReader&) { }
            void definePersistentFields(Ulv::PersistentWriter& w) const override
            {
                w.addArrayField<char>("XmlArchive");
            }
            void writePersistentObject(Ulv::PersistentWriter& w) const override
            {
                w.writeArrayField<char>("XmlArchive", data.data(), static_cast<int32_t>(data.size()));
            }
            std::string data;
        };
        ArchiveOnly rec;
        rec.data = bytes;
        Ulv::PersistentTypeDef as(MsrDataDef::FirstId, MsrDataDef::SecondId);
        as.addType<ArchiveOnly>("dravik.tracelon8.MsrCtProfile");
        as.addType<MsrTest::Box<ArchiveOnly>>("test.Box0");
        std::string error;
        const QByteArray stored = MsrTest::writeBoxed(as, rec, &error);
        ASSERT_FALSE(stored.isEmpty()) << error;
        MsrTest::DataDefWith<MsrCtProfile> r;
        auto p = MsrTest::readBoxed<MsrCtProfile>(r, stored, &error);
        ASSERT_TRUE(p) << error;
        std::string failure;
        try {
            p->restoreXml();
        }
        catch (const Tqn::XmlReadError& e) {
            failure = xmlFailure(e.kind(), e.path().c_str());
        }
        catch (const Tqn::XmlParseError& e) {
            failure = std::string("XmlParseError: ") + e.what();
        }
        catch (const std::exception& e) {
            failure = Ulv::describeException(e);
        }
        if (c.failure.empty()) {
            EXPECT_EQ(failure, "") << c.xml;
            EXPECT_EQ(p->dashPattern(), (std::vector<double> { 1.0, 2.0 }));
        }
        else {
            EXPECT_EQ(failure, c.failure) << c.xml;
        }
    }
}

namespace {

// An object whose post-read hook always fails.
class ProfileFailsAfterReading : public Ulv::Persistable {
public:
    ProfileFailsAfterReading() = default;
    explicit ProfileFailsAfterReading(Ulv::PersistentReader& r) { r.callPostProcess(); }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    void postProcessRead(Ulv::PersistentReader&) override
    {
        throw Ulv::StreamCorruptedException("ProfileFailsAfterReading");
    }
};

// Profiles (each owned), then an optional object whose hook fails.
class ProfilesThenFailure : public Ulv::MainPersistable {
public:
    explicit ProfilesThenFailure(Ulv::PersistentReader& r)
        : first(r.readOwned<MsrCtProfile>("First", nullptr))
        , second(r.readOwned<MsrCtProfile>("Second", nullptr))
        , failing(r.readOwned<ProfileFailsAfterReading>("Failing", nullptr))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    Ulv::Owned<MsrCtProfile> first;
    Ulv::Owned<MsrCtProfile> second;
    Ulv::Owned<ProfileFailsAfterReading> failing;
};

using ProfileElemBag = MsrTest::Bag<30>;
using ProfileBag = MsrTest::Bag<31>;
using ProfileHolderBag = MsrTest::Bag<32, true>;

// A stream whose first profile lists one element twice, or whose two profiles
// both list it; optionally followed by an object whose hook fails.
QByteArray profilesSharingAnElement(bool twoProfiles, bool failing)
{
    Ulv::PersistentTypeDef types(MsrDataDef::FirstId, MsrDataDef::SecondId);
    types.addType<ProfileElemBag>("dravik.tracelon8.MsrCtProfileElem");
    types.addType<ProfileBag>("dravik.tracelon8.MsrCtProfile");
    types.addType<ProfileFailsAfterReading>("test.ProfileFailsAfterReading");
    types.addType<ProfileHolderBag>("test.ProfilesThenFailure");
    ProfileElemBag elem;
    elem.value("LayerIdx", int32_t(3));
    ProfileBag a;
    ProfileBag b;
    if (twoProfiles) {
        a.objects<ProfileElemBag>("ElementList", { &elem });
        b.objects<ProfileElemBag>("ElementList", { &elem });
    }
    else {
        a.objects<ProfileElemBag>("ElementList", { &elem, &elem });
    }
    const ProfileFailsAfterReading fails;
    ProfileHolderBag holder;
    holder.ref("First", &a).ref("Second", &b);
    if (failing)
        holder.ref("Failing", &fails);
    return MsrTest::writeMain(types, holder);
}

std::unique_ptr<ProfilesThenFailure> readProfiles(const QByteArray& bytes, std::string* error)
{
    MsrDataDef types;
    types.addType<ProfileFailsAfterReading>("test.ProfileFailsAfterReading");
    types.addType<ProfilesThenFailure>("test.ProfilesThenFailure");
    return MsrTest::readAs<ProfilesThenFailure>(types, bytes, error);
}

} // namespace

// A repeat within one profile is dropped in the hook (no copy that a later
// failing hook would leak); one element in two profiles fails the read.
TEST(MsrCtProfile, RepeatedElementIsDroppedAndSharedElementFailsTheRead)
{
    std::string error;
    {
        SCOPED_TRACE("repeat, later hook fails");
        const QByteArray bytes = profilesSharingAnElement(false, true);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(readProfiles(bytes, &error));
        EXPECT_EQ(error, "StreamCorruptedException: ProfileFailsAfterReading");
    }
    {
        SCOPED_TRACE("repeat");
        const QByteArray bytes = profilesSharingAnElement(false, false);
        ASSERT_FALSE(bytes.isEmpty());
        auto back = readProfiles(bytes, &error);
        ASSERT_TRUE(back) << error;
        ASSERT_NE(back->first.get(), nullptr);
        ASSERT_EQ(back->first->elementCount(), 2);
        EXPECT_EQ(back->first->element(0).layerIdx(), 3);
        // The repeat's slot was emptied: there is no second element.
        try {
            (void)back->first->element(1);
            ADD_FAILURE() << "a second element";
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), "MsrCtProfile::element");
        }
    }
    {
        SCOPED_TRACE("two profiles");
        const QByteArray bytes = profilesSharingAnElement(true, false);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(readProfiles(bytes, &error));
        EXPECT_NE(error.find("another owner"), std::string::npos) << error;
    }
}

} // namespace ct_profile_test
} // namespace
