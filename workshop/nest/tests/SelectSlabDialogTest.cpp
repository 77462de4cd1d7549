// Picking a slab of a real slab folder: what OK refuses by the local cache's counts (also for
// a slab sold out after the list was filled), a double click working as OK, the size
// remembered only when a slab was chosen, and the chosen slab read back.

#include <memory>
#include <string>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/SelectSlabDialog.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

namespace {
namespace select_slab_dialog_test {

using NestingModule::SelectSlabDialog;
using SlabInventoryModule::SlabStatusCounts;

// Answers the critical boxes that come while it lives, keeping their texts.
struct Boxes {
    // Holds one entry per answered box, in order. Tests compare the whole list, so an extra or
    // repeated box fails them too.
    QStringList texts;
    QTimer poll;
    Boxes()
    {
        // A modal box runs its own event loop inside the call that opened it, so the test's code
        // stands still until the box closes. The timer still fires in that loop and can close it.
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The cast also gives null when the active modal widget is something other than a
            // message box, such as the dialog itself under exec(). A box not yet visible is left
            // to a later tick.
            if (box == nullptr || !box->isVisible())
                return;
            texts << box->text();
            box->accept();
        });
        poll.start();
    }
};

class SlabChoice : public SlabListTesting::ModuleOnSharedFolder {
protected:
    void SetUp() override
    {
        ModuleOnSharedFolder::SetUp();
        // The double click test needs a start without a remembered size: it expects DialogSize to
        // be missing and the dialog to open at 1000 x 600.
        NestingModule::Settings().remove(QString());
    }
    // The counts stand in the order available, reserved, sold. Tests call this before they build a
    // dialog, so that its list has the slab from the start.
    Tqn::LibraryId add(const std::string& name, SlabStatusCounts counts)
    {
        return database().createSlab(SlabDatabaseTesting::namedSlab(name), counts, QByteArray());
    }
    static void choose(SelectSlabDialog& d, const Tqn::LibraryId& id) { d.slabWidget()->selectSlabs({ id }); }
};

// The name becomes the end of the test's name, so it has to be unique and made of letters and
// digits.
struct CountRow {
    const char* name;
    SlabStatusCounts counts;
    bool accepted;
};

class Counts : public SlabChoice, public ::testing::WithParamInterface<CountRow> { };

TEST_P(Counts, OnlyASlabWithAPieceAvailableOrReservedIsTaken)
{
    const Tqn::LibraryId id = add("Granite", GetParam().counts);
    SelectSlabDialog d(nullptr);
    choose(d, id);
    // A sold out slab can still be the current one, so a refusal below is about its counts and not
    // about a missing selection.
    ASSERT_EQ(d.slabWidget()->currentSlabId(), id);
    Boxes boxes;
    // The slot is called without exec(). A dialog's result starts as Rejected, so a refused OK
    // leaves it that way.
    d.on_okButton_clicked();
    EXPECT_EQ(d.result() == QDialog::Accepted, GetParam().accepted);
    EXPECT_EQ(boxes.texts,
        GetParam().accepted ? QStringList() : QStringList { QStringLiteral("The slab is not available anymore.") });
}

INSTANTIATE_TEST_SUITE_P(SelectSlabDialog, Counts,
    ::testing::Values(CountRow { "available", { 1, 0, 0 }, true }, CountRow { "onlyReserved", { 0, 1, 0 }, true },
        CountRow { "soldOut", { 0, 0, 1 }, false }, CountRow { "soldThree", { 0, 0, 3 }, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabChoice, AMaterialFilterShowsOnlyThatMaterial)
{
    for (const char* material : { "Marble", "Granite" }) {
        Tqn::Slab slab = SlabDatabaseTesting::namedSlab(material);
        slab.properties.push_back(SlabListTesting::slabProperty(
            Tqn::SlabField::kMaterial, Tqn::PropertyType::Text, Tqn::makeTextValue(QString::fromUtf8(material))));
        (void)database().createSlab(slab, { 1, 0, 0 }, QByteArray());
    }
    // Without a material both slabs are listed, which shows that the single row below comes from
    // the filter and not from a slab that failed to be stored.
    SelectSlabDialog all(nullptr);
    EXPECT_EQ(all.slabWidget()->tableModel()->rowCount(), 2);
    SelectSlabDialog marble(nullptr, QStringLiteral("Marble"));
    EXPECT_EQ(marble.slabWidget()->tableModel()->rowCount(), 1);
}

TEST_F(SlabChoice, NoCurrentSlabIsRefused)
{
    add("Granite", { 1, 0, 0 });
    SelectSlabDialog d(nullptr);
    // An empty selection clears a row the dialog may have made current by itself.
    d.slabWidget()->selectSlabs({});
    Boxes boxes;
    d.on_okButton_clicked();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Select the slab you want to import.") });
}

TEST_F(SlabChoice, ASlabSoldOutAfterTheListWasFilledIsRefused)
{
    const Tqn::LibraryId id = add("Granite", { 1, 0, 0 });
    SelectSlabDialog d(nullptr);
    choose(d, id);
    SlabInventoryModule::SlabFileEntry entry = database().beginEdit(id, false);
    entry.content.status = { 0, 0, 1 };
    entry.changeFlags |= SlabInventoryModule::SlabChange::kStatus;
    ASSERT_TRUE(database().save(std::move(entry)));
    // The cache has the new counts before OK is pressed, while the dialog was filled when they
    // were still { 1, 0, 0 }.
    ASSERT_EQ(database().cache().statusCounts(id), (SlabStatusCounts { 0, 0, 1 }));
    Boxes boxes;
    d.on_okButton_clicked();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("The slab is not available anymore.") });
}

TEST_F(SlabChoice, ADoubleClickWorksAsOkAndTheSizeIsRememberedOnlyThen)
{
    const Tqn::LibraryId id = add("Granite", { 1, 0, 0 });
    {
        SelectSlabDialog cancelled(nullptr);
        // exec() blocks, so the steps are queued first and run once its event loop turns.
        QTimer::singleShot(0, &cancelled, [&] {
            cancelled.resize(800, 500);
            cancelled.reject();
        });
        EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
        EXPECT_FALSE(
            NestingModule::Settings(QStringLiteral("SelectSlabDialog")).contains(QStringLiteral("DialogSize")));
    }
    SelectSlabDialog d(nullptr);
    QTimer::singleShot(0, &d, [&] {
        // The default size also shows that the cancelled dialog's 800 x 500 left no trace.
        EXPECT_EQ(d.size(), QSize(1000, 600));
        d.resize(900, 550);
        choose(d, id);
        // The resize and the choice come first, because this signal ends exec() and the size is
        // stored with the accepted choice.
        emit d.slabWidget()->doubleClicked();
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(NestingModule::Settings(QStringLiteral("SelectSlabDialog")).value(QStringLiteral("DialogSize")).toSize(),
        QSize(900, 550));
    const Tqn::Slab slab = d.selectedSlab();
    EXPECT_EQ(slab.id, id);
    EXPECT_EQ(slab.name, "Granite");
}

} // namespace select_slab_dialog_test
} // namespace
