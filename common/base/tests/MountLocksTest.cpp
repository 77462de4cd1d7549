// Which mounts keep the locks taken on their folders on this machine, read from the text of a
// mount table.
#include "base/files/MountLocks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
namespace mount_locks_test {

// One case: a mount table, a path to look up in it and the answer wanted. The name becomes the end
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct MountRow {
    const char* name;
    const char* mountInfo;
    const char* path;
    bool local;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name and not the
// raw bytes of the struct.
void PrintTo(const MountRow& row, std::ostream* os)
{
    *os << row.name;
}

class MountOptions : public ::testing::TestWithParam<MountRow> { };

TEST_P(MountOptions, LocksThatStayOnThisMachineAreFound)
{
    EXPECT_EQ(Tqn::mountKeepsLocksLocal(QString::fromUtf8(GetParam().mountInfo), QString::fromUtf8(GetParam().path)),
        GetParam().local);
}

// NfsNolock puts the path under both / and /mnt/lib, and the deeper mount decides. InnerMountWins
// turns that round: nobrl on /mnt must not count below /mnt/ok. /mnt/s begins the text of
// /mnt/share but is no parent folder of it. \040 is the table's octal form of a blank.
INSTANTIATE_TEST_SUITE_P(Rows, MountOptions,
    ::testing::Values(MountRow { "LocalDisk", "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n", "/srv/share", false },
        MountRow { "NfsNolock",
            "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n40 22 0:50 / /mnt/lib rw,relatime - nfs srv:/lib rw,vers=3,nolock\n",
            "/mnt/lib/x", true },
        MountRow { "NfsLocalLockAll", "40 1 0:50 / /mnt/lib rw - nfs4 srv:/lib rw,local_lock=all\n", "/mnt/lib", true },
        MountRow {
            "NfsLocalLockNone", "40 1 0:50 / /mnt/lib rw - nfs4 srv:/lib rw,local_lock=none\n", "/mnt/lib", false },
        MountRow { "CifsNobrl", "40 1 0:50 / /mnt/s rw - cifs //srv/s rw,nobrl\n", "/mnt/s/lib", true },
        MountRow { "SiblingPrefixIsNoParent", "40 1 0:50 / /mnt/s rw - cifs //srv/s rw,nobrl\n", "/mnt/share", false },
        MountRow { "EscapedBlank", "40 1 0:50 / /mnt/my\\040share rw - cifs //s rw,nobrl\n", "/mnt/my share", true },
        MountRow { "InnerMountWins",
            "40 1 0:50 / /mnt rw - cifs //s rw,nobrl\n41 40 0:51 / /mnt/ok rw - ext4 /dev/sdb rw\n", "/mnt/ok/lib",
            false }),
    [](const ::testing::TestParamInfo<MountRow>& p) { return std::string(p.param.name); });

} // namespace mount_locks_test
} // namespace
