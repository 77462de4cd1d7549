#pragma once
// What the slab stock tests share: a typed property, a slab folder with one workstation's
// synchronised database, and the slab module of the program on a shared folder.

#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace SlabListTesting {

inline Tqn::Property slabProperty(int32_t fieldId, int32_t type, Tqn::Value value)
{
    Tqn::Property p;
    p.fieldId = fieldId;
    p.type = type;
    p.value = std::move(value);
    return p;
}

// A slab folder with this workstation's database on it, connected and synchronised.
class FolderWithDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.open("here");
        ASSERT_EQ(database->state(), SlabInventoryModule::SynchronizationState::Synchronized);
    }

    SlabDatabaseTesting::Workstations folder;
    std::unique_ptr<SlabInventoryModule::SlabDatabase> database;
};

// The program's slab module on a shared slab folder, its comparisons run unseen.
class ModuleOnSharedFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        SlabInventoryModule::SlabInventorySettings().remove(QString());
        SlabInventoryModule::SlabInventorySettings().setValue(
            QStringLiteral("SlabInventoryFrame/databaseFolder"), folder.sharedDir().absolutePath());
        SlabInventoryModule::Module& module
            = SlabInventoryModule::Module::create(SlabDatabaseTesting::qpath(folder.local("here")));
        module.setJobRunner(SlabInventoryModule::runJobUnseen);
        ASSERT_TRUE(module.openDatabase(false));
    }
    void TearDown() override
    {
        SlabInventoryModule::Module::destroy();
        SlabInventoryModule::SlabInventorySettings().remove(QString());
    }
    SlabInventoryModule::SlabDatabase& database() { return *SlabInventoryModule::Module::instance().database(); }

    SlabDatabaseTesting::Workstations folder;
};

} // namespace SlabListTesting
