// The package records: sorted insertion, copies that refer back to themselves, the installed
// counterparts, the transactions' marks, the index checks, the texts taken from packages, and
// the order of versions.

#include "packages/PackageRecords.h"
#include "packages/PackageListModel.h"

#include "PackageTestSupport.h"
#include "base/Exceptions.h"

#include <gtest/gtest.h>

namespace {
namespace package_records_test {

using namespace UlvRpm;
using PackagesTest::named;
using PackagesTest::package;

std::vector<std::string> names(const PackageList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i].name().value_or("<none>") + "/" + list[i].version().value_or(""));
    return out;
}

TEST(PackageList, AddsByNameAfterEqualNamesAndNamelessFirst)
{
    PackageList list;
    list.add(named("b"));
    list.add(named("a", "1"));
    list.add(named("c"));
    // The second "a" must land behind the first, giving a/1 then a/2: equal names keep the order
    // in which they were added, which the lookup by first match in setInstalled builds on.
    list.add(named("a", "2"));
    Package nameless;
    list.add(nameless);
    EXPECT_EQ(names(list), (std::vector<std::string> { "<none>/", "a/1", "a/2", "b/1.0", "c/1.0" }));
}

TEST(PackageList, CapacityGrowsByTwentyAndACopyTakesTheCount)
{
    PackageList list;
    for (int i = 0; i < 20; ++i)
        list.add(named("p"));
    EXPECT_EQ(list.capacity(), 20);
    // The twentieth package still fits a capacity of 20; the twenty-first raises it to 40.
    list.add(named("p"));
    EXPECT_EQ(list.capacity(), 40);
    PackageList copy;
    // Assignment sizes the copy by the 21 packages held, not by the source's 40, and clear() then
    // drops the packages but keeps that room.
    copy = list;
    EXPECT_EQ(copy.capacity(), 21);
    copy.clear();
    EXPECT_EQ(copy.capacity(), 21);
    EXPECT_EQ(copy.count(), 0);
}

TEST(PackageList, CopiesReferBackToThemselvesAndKeepTheSource)
{
    PackageList list(std::string("file:///media/STICK/pkgs"));
    // One entry in each of the four capability lists, so the loop over the back pointers below has
    // something to check in each. The helper builds them with a null package pointer.
    Package p = package(
        { std::string("tool"), std::string("2"), std::nullopt, { "libx" }, { "old" }, { "older" }, { "tool-api" } });
    const Package old = named("tool", "1");
    p.setInstalled(&old.nameVersion);
    list.add(p);
    const PackageList copy(list);
    ASSERT_EQ(copy.count(), 1);
    const Package& c = copy[0];
    EXPECT_EQ(copy.source(), list.source());
    // The address is that of the element inside the copy. A plain memberwise copy would leave
    // these pointers on the source list's package, and they would dangle once that list is gone.
    EXPECT_EQ(c.nameVersion.package, &c);
    for (const CapabilityList* l : { &c.provides, &c.requirements, &c.conflicts, &c.obsoletes })
        for (const Capability& capability : l->items)
            EXPECT_EQ(capability.package, &c);
    ASSERT_TRUE(c.installed);
    EXPECT_EQ(c.installed->version, std::string("1"));
    PackageList none;
    none = PackageList();
    EXPECT_FALSE(none.source());
}

TEST(PackageList, IndexChecksNameTheOperation)
{
    PackageList list;
    list.add(named("a"));
    const PackageList& constant = list;
    // Returns the text of the index exception, or "no exception" when the call goes through, so a
    // missing check shows up as a readable mismatch. An exception of another type is not caught
    // here and fails the test.
    const auto message = [](auto&& call) -> std::string {
        try {
            call();
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            return e.what();
        }
        return "no exception";
    };
    // With one package, index 1 equals the count and is the first invalid one. The const reference
    // in the next check selects the const overload, which reports its own name.
    EXPECT_EQ(message([&] { (void)list[1]; }), "PackageList::[]");
    EXPECT_EQ(message([&] { (void)constant[-1]; }), "PackageList::[] const");
    EXPECT_EQ(message([&] { list.remove(1); }), "PackageList::remove");
    // Here list[0] is valid and its provides are empty, so it is the inner list that throws,
    // already at index 0.
    EXPECT_EQ(message([&] { (void)list[0].provides[0]; }), "CapabilityList::[]");
    EXPECT_EQ(message([&] { (void)list[0].files[0]; }), "FileList::operator[]");
    EXPECT_EQ(list.count(), 1);
}

TEST(PackageList, SetInstalledTakesTheFirstOfTheNameAndDropsTheRest)
{
    PackageList installed;
    installed.add(named("a", "1"));
    installed.add(named("a", "2"));
    PackageList usb;
    Package b = named("b");
    const Package old = named("b", "0");
    // "b" arrives with a counterpart that the installed list does not have. setInstalled must
    // clear it rather than leave the old version showing.
    b.setInstalled(&old.nameVersion);
    usb.add(b);
    usb.add(named("a", "3"));
    usb.setInstalled(installed);
    // Sorting puts "a" at index 0 although "b" was added first. Of the two installed "a" packages
    // the first, version 1, is taken.
    ASSERT_TRUE(usb[0].installed);
    EXPECT_EQ(usb[0].installed->version, std::string("1"));
    EXPECT_FALSE(usb[1].installed);
}

TEST(PackageList, EraseMarksUntilTheFirstBadIndex)
{
    PackageList list;
    for (const char* n : { "a", "b", "c" })
        list.add(named(n));
    // The result list comes in with an old entry and a type, to show that both are reset even when
    // the call ends in an exception.
    CapabilityList requiredBy = PackagesTest::capabilities({ "left over" });
    requiredBy.type = 4;
    // Index 0 is valid and 5 is not in a list of three. The mark set for index 0 stays after the
    // throw, so a caller that catches it has a partly marked list.
    const int indices[] = { 0, 5 };
    EXPECT_THROW(list.erasePackage(indices, 2, requiredBy), Ulv::IndexOutOfBoundsException);
    EXPECT_EQ(list[0].status, Package::Remove);
    EXPECT_EQ(list[1].status, Package::NoAction);
    EXPECT_EQ(requiredBy.count(), 0);
    EXPECT_EQ(requiredBy.type, 0);
    EXPECT_THROW(list.erasePackage(nullptr, 1, requiredBy), Ulv::NullPointerException);
}

TEST(PackageList, MergeReplacesTheSameNameAndMarksWhatIsObsoleted)
{
    PackageList transaction;
    for (const char* n : { "app", "legacy", "tool" })
        transaction.add(named(n, "1"));
    PackageList install;
    // Version 2 of "app" obsoletes "legacy", which is in the transaction and gets marked for
    // removal, and "gone", which is not and has no effect.
    Package app = package({ std::string("app"), std::string("2"), std::nullopt, {}, {}, { "legacy", "gone" } });
    // The counterpart comes from the very element that merge replaces, so the new record must
    // still give version 1 after that element is overwritten.
    app.setInstalled(&transaction[0].nameVersion);
    install.add(app);
    CapabilityList unmet = PackagesTest::capabilities({ "x" });
    CapabilityList conflicts = PackagesTest::capabilities({ "y" });
    transaction.merge(install, unmet, conflicts);
    EXPECT_EQ(names(transaction), (std::vector<std::string> { "app/2", "legacy/1", "tool/1" }));
    EXPECT_EQ(transaction[0].status, Package::Install);
    ASSERT_TRUE(transaction[0].installed);
    EXPECT_EQ(transaction[0].installed->version, std::string("1"));
    EXPECT_EQ(transaction[1].status, Package::Remove);
    EXPECT_EQ(transaction[2].status, Package::NoAction);
    EXPECT_EQ(unmet.count() + conflicts.count(), 0);
}

// The texts are std::string and not const char*, since a raw text may hold a zero byte.
struct TextRow {
    const char* name;
    std::string raw;
    std::string kept;
};

class PackageTexts : public testing::TestWithParam<TextRow> { };

TEST_P(PackageTexts, AreBoundedAndEscaped)
{
    EXPECT_EQ(packageText(GetParam().raw), GetParam().kept);
}

// The explicit length 9 carries the zero byte and the "z" after it into the string. A backslash is
// escaped too, so one in the raw text cannot pass for an escape. In the last row the newline would
// become four characters with room for only two, so it is dropped whole and the text ends at
// kMaxText - 2.
INSTANTIATE_TEST_SUITE_P(Texts, PackageTexts,
    testing::Values(TextRow { "Plain", "TracelonSD/Application", "TracelonSD/Application" },
        TextRow { "ControlCharacters", std::string("a\nb\x1b[2J\0z", 9), "a\\x0Ab\\x1B[2J\\x00z" },
        TextRow { "Backslash", "a\\b", "a\\x5Cb" }, TextRow { "Utf8Kept", "Gr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F" },
        TextRow { "LongIsCut", std::string(5000, 'x'), std::string(kMaxText, 'x') },
        TextRow { "EscapeNotCutInHalf", std::string(kMaxText - 2, 'x') + "\n", std::string(kMaxText - 2, 'x') }),
    [](const testing::TestParamInfo<TextRow>& row) { return row.param.name; });

class VersionOrders : public testing::TestWithParam<PackagesTest::VersionOrder> { };

TEST_P(VersionOrders, AreRpms)
{
    const PackagesTest::VersionOrder& row = GetParam();
    // Only the sign of the result counts, so it is folded to -1, 0 or 1. Swapping the two versions
    // must give the opposite sign, which catches a comparison that is right in one direction only.
    const auto sign = [](int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; };
    EXPECT_EQ(sign(compareVersions(row.a, row.b)), row.order);
    EXPECT_EQ(sign(compareVersions(row.b, row.a)), -row.order);
}

INSTANTIATE_TEST_SUITE_P(Rows, VersionOrders, testing::ValuesIn(PackagesTest::kVersionOrders),
    [](const testing::TestParamInfo<PackagesTest::VersionOrder>& row) { return std::string(row.param.name); });

// The list model.
TEST(PackageListModel, FilterShowsTheApplicationGroupOnly)
{
    Manager::PackageListModel model(nullptr, false);
    model.packageList().add(package({ std::string("a"), std::string("1"), std::string("base") }));
    // Only this package has the default group. The lower-case spelling below is filtered out as
    // well, so the group is compared with regard to case, and a package without a group is hidden
    // too.
    model.packageList().add(package({ std::string("b"), std::string("2") }));
    model.packageList().add(package({ std::string("c"), std::string("3"), std::string("tracelonsd/application") }));
    model.packageList().add(package({ std::string("d"), std::string("4"), std::nullopt }));
    model.rebuildFilter();
    EXPECT_EQ(model.rowCount(), 4);
    model.setFilterOn(true);
    ASSERT_EQ(model.rowCount(), 1);
    // Row 0 of the filtered view stands for index 1 of the full list; callers need this mapping
    // before they index packageList() by a selected row.
    EXPECT_EQ(model.realIndex(0), 1u);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("b"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("2"));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST(PackageListModel, RealIndexOfTheRowCountThrowsWithTheFilterOnAndOff)
{
    Manager::PackageListModel model(nullptr, true);
    model.packageList().add(named("a"));
    model.rebuildFilter();
    for (const bool on : { false, true }) {
        model.setFilterOn(on);
        // The row count is the first row past the end, with the filter on as well as off.
        EXPECT_THROW((void)model.realIndex(model.rowCount()), Ulv::IndexOutOfBoundsException) << on;
        EXPECT_THROW((void)model.realIndex(-1), Ulv::IndexOutOfBoundsException) << on;
        EXPECT_EQ(model.realIndex(0), 0u);
    }
    // A list changed without rebuilding the filter: the filtered package is gone.
    model.packageList().remove(0);
    // The filter is still on from the loop's last turn. The new package has the same name and the
    // same index, yet the filter built earlier must not accept it as the one it recorded.
    model.packageList().add(named("a"));
    EXPECT_THROW((void)model.realIndex(0), Ulv::IllegalStateException);
}

TEST(PackageListModel, ColumnsAndHeaders)
{
    Manager::PackageListModel installed(nullptr, false);
    Manager::PackageListModel usb(nullptr, true);
    EXPECT_EQ(installed.columnCount(), 2);
    EXPECT_EQ(usb.columnCount(), 3);
    EXPECT_EQ(usb.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Package"));
    EXPECT_EQ(usb.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Version"));
    EXPECT_EQ(usb.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Installed"));
    EXPECT_NE(installed.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Installed"));
    Package p = named("a", "2");
    // Added first without a counterpart, then again with one: equal names keep their order, so row
    // 0 has an empty third column and row 1 shows "1".
    usb.packageList().add(p);
    const Package old = named("a", "1");
    p.setInstalled(&old.nameVersion);
    usb.packageList().add(p);
    EXPECT_EQ(usb.data(usb.index(0, 2)).toString(), QString());
    EXPECT_EQ(usb.data(usb.index(1, 2)).toString(), QStringLiteral("1"));
    EXPECT_FALSE(usb.data(usb.index(0, 3)).isValid());
}

} // namespace package_records_test
} // namespace
