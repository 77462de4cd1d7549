// Slabs made from a material and a size: lengths in the user's unit, what OK refuses and with
// which message, the remembered size, and the slab's name, prices and outline.

#include <memory>
#include <string>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include "base/text/Units.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/nest/CreateMaterialDialog.h"
#include "workshop/nest/NestSettings.h"

namespace {
namespace create_material_dialog_test {

using NestingModule::CreateMaterialDialog;

const Tqn::Property* propertyOf(const Tqn::Slab& slab, int32_t id)
{
    for (const Tqn::Property& p : slab.properties) {
        if (p.fieldId == id)
            return &p;
    }
    return nullptr;
}

class CreateMaterial : public ::testing::Test {
protected:
    void SetUp() override
    {
        NestingModule::Settings().remove(QString());
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(QString::fromStdString(dir.file("Library").string()));
        db = LibraryModule::Module::instance().database();
        ASSERT_TRUE(db);
        Tqn::setCurrentUnitIndex(0);
    }
    void TearDown() override
    {
        Tqn::setCurrentUnitIndex(0);
        db.reset();
        LibraryModule::Module::destroy();
    }

    // OK pressed; the critical box's title and text, empty when none came.
    std::pair<QString, QString> pressOk(CreateMaterialDialog& d)
    {
        std::pair<QString, QString> shown;
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            shown = { box->windowTitle(), box->text() };
            box->accept();
        });
        d.on_okButton_clicked();
        if (d.result() == QDialog::Accepted)
            QApplication::processEvents();
        return shown;
    }

    TqnTest::TempDir dir;
    std::shared_ptr<LibraryModule::LibraryDatabase> db;
};

TEST_F(CreateMaterial, FeetWithoutStoredSizeMakeTheSlabOf120By80Feet)
{
    Tqn::setCurrentUnitIndex(4);
    CreateMaterialDialog d(nullptr, {});
    EXPECT_EQ(d.lengthEdit()->text(), QStringLiteral("120"));
    EXPECT_EQ(d.widthEdit()->text(), QStringLiteral("80"));
    EXPECT_EQ(d.lengthUnitLabel()->text(), Tqn::unitName(4));
    d.on_okButton_clicked();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const Tqn::Slab slab = d.slab();
    const Tqn::BoundingBox2D box = slab.contour.boundingBox();
    EXPECT_NEAR(box.xmax - box.xmin, 36576.0, 1e-6);
    EXPECT_NEAR(box.ymax - box.ymin, 24384.0, 1e-6);
    EXPECT_EQ(slab.contour.curve().size(), 4u);
    EXPECT_EQ(NestingModule::Settings().value(QStringLiteral("MaterialLength")).toString(), QStringLiteral("120"));
}

TEST_F(CreateMaterial, MillimetresWithoutStoredSizeOpenAt3000By2000)
{
    CreateMaterialDialog d(nullptr, {});
    EXPECT_EQ(d.lengthEdit()->text(), QStringLiteral("3000"));
    EXPECT_EQ(d.widthEdit()->text(), QStringLiteral("2000"));
}

struct LengthRow {
    const char* name;
    const char* length;
    int unit;
    bool accepted;
};

class Lengths : public CreateMaterial, public ::testing::WithParamInterface<LengthRow> { };

TEST_P(Lengths, OnlyAFiniteSizeAboveZeroAndWithin100MetresPasses)
{
    Tqn::setCurrentUnitIndex(GetParam().unit);
    CreateMaterialDialog d(nullptr, {});
    d.lengthEdit()->setText(QString::fromUtf8(GetParam().length));
    // The width is not looked at after a bad length.
    d.widthEdit()->setText(QStringLiteral("x"));
    const auto [title, text] = pressOk(d);
    if (GetParam().accepted) {
        EXPECT_EQ(title, QStringLiteral("Invalid Width"));
        EXPECT_EQ(text, QStringLiteral("Width has to be at least 1 %1.").arg(Tqn::unitLongName(GetParam().unit)));
    }
    else {
        EXPECT_EQ(title, QStringLiteral("Invalid Length"));
        EXPECT_EQ(text, QStringLiteral("Length has to be at least 1 %1.").arg(Tqn::unitLongName(GetParam().unit)));
    }
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(NestingModule::Settings().contains(QStringLiteral("MaterialLength")));
}

INSTANTIATE_TEST_SUITE_P(CreateMaterialDialog, Lengths,
    ::testing::Values(LengthRow { "halfAMillimetre", "0.5", 0, true }, LengthRow { "zero", "0", 0, false },
        LengthRow { "negative", "-5", 0, false }, LengthRow { "text", "abc", 0, false },
        LengthRow { "infinity", "inf", 0, false }, LengthRow { "notANumber", "nan", 0, false },
        LengthRow { "overflowingProduct", "1e308", 4, false }, LengthRow { "beyond100Metres", "100.001", 2, false },
        LengthRow { "just100Metres", "100", 2, true }, LengthRow { "empty", "", 0, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CreateMaterial, AnEmptyMaterialIsUnnamedWithoutPrices)
{
    CreateMaterialDialog d(nullptr, {});
    d.materialWidget()->setCurrent(QString());
    const Tqn::Slab slab = d.slab();
    EXPECT_EQ(slab.name, "Unnamed");
    EXPECT_EQ(slab.materialId.item, 0);
    ASSERT_EQ(slab.properties.size(), 3u);
    ASSERT_TRUE(propertyOf(slab, Tqn::SlabField::kMaterial));
    EXPECT_EQ(propertyOf(slab, Tqn::SlabField::kMaterial)->value.text(), "");
    EXPECT_TRUE(propertyOf(slab, Tqn::SlabField::kSlabPrice)->value.isEmpty());
    EXPECT_TRUE(propertyOf(slab, Tqn::SlabField::kAreaPrice)->value.isEmpty());
}

TEST_F(CreateMaterial, ALibraryMaterialBringsItsPrices)
{
    Tqn::RecordValues values;
    values.insert(QStringLiteral("_1"), QStringLiteral("Granite"));
    values.insert(QStringLiteral("_101"), 450.0);
    const Tqn::LibraryId granite = db->materials().insertItem(values);
    ASSERT_GT(granite.item, 0);
    CreateMaterialDialog d(nullptr, granite);
    const Tqn::Slab slab = d.slab();
    EXPECT_EQ(slab.name, "Granite");
    EXPECT_EQ(slab.materialId, granite);
    EXPECT_DOUBLE_EQ(propertyOf(slab, Tqn::SlabField::kSlabPrice)->value.toDecimal(), 450.0);
    EXPECT_TRUE(propertyOf(slab, Tqn::SlabField::kAreaPrice)->value.isEmpty());

    d.materialWidget()->setCurrent(QStringLiteral("Free text"));
    const Tqn::Slab free = d.slab();
    EXPECT_EQ(free.name, "Free text");
    EXPECT_EQ(free.materialId.item, 0);
    EXPECT_TRUE(propertyOf(free, Tqn::SlabField::kSlabPrice)->value.isEmpty());
}

TEST_F(CreateMaterial, TheSizeTypedIsRemembered)
{
    {
        CreateMaterialDialog d(nullptr, {});
        d.lengthEdit()->setText(QStringLiteral("2500.5"));
        d.widthEdit()->setText(QStringLiteral("1200"));
        d.on_okButton_clicked();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    CreateMaterialDialog again(nullptr, {});
    EXPECT_EQ(again.lengthEdit()->text(), QStringLiteral("2500.5"));
    EXPECT_EQ(again.widthEdit()->text(), QStringLiteral("1200"));
}

} // namespace create_material_dialog_test
} // namespace
