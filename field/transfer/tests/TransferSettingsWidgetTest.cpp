// The transfer settings page: its switches with their defaults and derived defaults, the groups
// they grey, the sub-pages and the Back button, what it stores and what counts as modified, the
// Morvek defaults, the text profiles it adds, chooses and removes, and the Intermac machine
// configurations it imports, shows and removes, in the settings folder the device host names.
// The settings screen takes it as its Transfer tab.

#include "transfer/TransferSettingsWidget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "formats/CamDxfConfiguration.h"
#include "ipc/PayloadCodec.h"
#include "kit/BrowseDlg.h"
#include "kit/LineEdit.h"
#include "kit/PromptDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "library/FieldKeys.h"
#include "settings/ModelDxfSettingsWidget.h"
#include "settings/PdfSettingsWidget.h"
#include "settings/SettingsWindow.h"
#include "settings/SetupFrame.h"
#include "transfer/SketchDxfSettingsWidget.h"
#include "transfer/TextOutProfileFrame.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/tests/TransferSettingsTestSupport.h"

namespace {
namespace transfer_settings_widget_test {

using FieldTransfer::TransferSettingsWidget;
using FieldTransfer::TxtOutProfile;
using TransferSettingsTest::Answers;
namespace Keys = Field::Keys;

// Each call opens its own QSettings, and the QSettings objects of one process share their data, so
// this sees at once what the page wrote through another one. A missing key gives an invalid
// QVariant, which reads as false, 0 or an empty string: a check against one of those does not tell
// a missing key from a stored one.
QVariant stored(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

// Stands in for what an earlier run of the program left behind. The tests call load() afterwards,
// since that is when the page reads the settings.
void store(const char* key, const QVariant& value)
{
    QSettings().setValue(QLatin1String(key), value);
}

// Each test gets a page that is built and shown but not loaded. The test first puts its files and
// settings in place and then calls load() itself, which lets one test load several times over
// changing contents.
class TransferPage : public TransferSettingsTest::SettingsFolder {
protected:
    void SetUp() override
    {
        // The base comes first: it clears the settings and names the temporary folder as the
        // device's, so the page is built on an empty state and not on what an earlier test left.
        SettingsFolder::SetUp();
        page = std::make_unique<TransferSettingsWidget>();
        page->show();
    }
    void TearDown() override
    {
        // The page goes while the folder and the process state it worked with are still there. The
        // base's TearDown resets that state and clears the settings.
        page.reset();
        // The hook is static and outlives the fixture. Left in place, it would answer the file
        // dialog of a later test with this test's path.
        Kit::BrowseDlg::setFileDialogHook({});
        SettingsFolder::TearDown();
    }
    QString profileFile(const QString& name) const { return profiles() + u'/' + name + QStringLiteral(".txtpro8"); }
    // The line increment is the one value that differs from a fresh profile, so the text of
    // nrIncEdit tells which profile the editor shows: 2 for Alpha, 3 for Beta. The code texts stay
    // unset, and that alone makes the page ask about changes once the form is applied.
    void storeProfile(const QString& name, int32_t lineInc)
    {
        TxtOutProfile p;
        p.setLineInc(lineInc);
        QDir().mkpath(profiles());
        // A fatal assertion in a helper returns from the helper alone. The test that called it
        // goes on, with the failure recorded.
        ASSERT_TRUE(TxtOutProfile::storeFile(p, profileFile(name)));
    }
    QString camFile(const QString& name) const { return camDxf() + u'/' + name + QStringLiteral(".camDxfCfg"); }
    // A configuration with one property of each kind and macros of every direction and side.
    static camdxf::Configuration machine(const std::string& name)
    {
        camdxf::Configuration c;
        c.name = name;
        c.version = "1.2";
        auto text = std::make_unique<camdxf::TextProperty>("Material", true);
        text->value = "Granite";
        c.properties.push_back(std::move(text));
        auto number = std::make_unique<camdxf::NumberProperty>("Thickness", true);
        number->value = 20.0;
        c.properties.push_back(std::move(number));
        camdxf::Macro m1("EDGE1", "Bullnose");
        m1.direction = camdxf::Macro::Clockwise;
        m1.side = camdxf::Macro::Left;
        // The table joins these into one cell, "Depth = 3, Speed = fast". The second macro has no
        // parameters and so covers the empty cell.
        m1.parameters = { { "Depth", "3" }, { "Speed", "fast" } };
        camdxf::Macro m2("EDGE2", "Ogee");
        // A direction of 7 and a side of -1 have no text of their own. The table is expected to
        // leave both cells empty, where the first macro shows CW and Left.
        m2.direction = 7;
        m2.side = -1;
        c.macros.push_back(std::move(m1));
        c.macros.push_back(std::move(m2));
        return c;
    }
    // The name inside the file and the file's own name are given apart, so a test can make them
    // differ. The import test stores "Inner" in inner.camDxfCfg and expects the imported copy to
    // carry the name "inner".
    void storeMachine(const QString& path, const std::string& name)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(camdxf::writeConfigurationXml(machine(name), QFileInfo(path)));
    }
    void chooseFile(const QString& path)
    {
        // Answers the file dialog without opening it. The path is captured by value because the
        // hook runs long after this call has returned, and it stays in force for further imports
        // until another chooseFile() or TearDown replaces it. The expectations inside run when the
        // page asks for a file, not here.
        Kit::BrowseDlg::setFileDialogHook([path](const Kit::BrowseDlg::FileQuestion& q) {
            EXPECT_EQ(q.caption, QStringLiteral("Import Intermac DXF Configuration"));
            EXPECT_TRUE(q.filter.contains(QStringLiteral("*.camDxfCfg"))) << q.filter.toStdString();
            EXPECT_TRUE(q.filter.contains(QStringLiteral("*.xml"))) << q.filter.toStdString();
            return path;
        });
    }
    QStringList camNames() const
    {
        QStringList names;
        for (int i = 0; i < page->camDxfConfigurationComboBox->count(); ++i)
            names.append(page->camDxfConfigurationComboBox->itemText(i));
        // Sorted so that a comparison does not depend on the order in which the folder was listed.
        // The combo box keeps its own order, so an index into this list is not an index into the
        // box.
        names.sort();
        return names;
    }

    // Held by pointer so that a test can end the page early: LeavingTransfer drops it before it
    // writes the settings and works with the page of a SetupFrame instead.
    std::unique_ptr<TransferSettingsWidget> page;
};

// Check box, key, default with nothing stored.
struct SwitchRow {
    // A pointer to member, because the table is built before there is a page. It is applied as
    // page.get()->*row.box, through get() since unique_ptr has no ->* operator.
    QCheckBox* TransferSettingsWidget::*box;
    const char* key;
    // What the box shows when its key is missing and so are the other keys. The exploded view and
    // the sketch DXF are true here because the switches they derive from default to true; with
    // those stored as false, both come up unticked.
    bool fallback;
};

const SwitchRow kSwitches[] = {
    { &TransferSettingsWidget::measurementCheck, Keys::kExportMeasurement, true },
    { &TransferSettingsWidget::msrDxfCheck, Keys::kExportDxf, true },
    { &TransferSettingsWidget::msrTxtCheck, Keys::kExportTxt, false },
    { &TransferSettingsWidget::sketchCheck, Keys::kExportSketch, true },
    { &TransferSettingsWidget::sketchExplodedViewCheck, Keys::kExportSketchExplodedView, true },
    { &TransferSettingsWidget::sketchDxfCheck, Keys::kExportDxfSketch, true },
    { &TransferSettingsWidget::sketchDxfDonatoniCheck, Keys::kExportDxfSketchDonatoni, false },
    { &TransferSettingsWidget::sketchDxfMorvekCheck, Keys::kExportDxfSketchMorvek, false },
    { &TransferSettingsWidget::sketchCamDxfCheck, Keys::kExportCamDxfSketch, false },
    { &TransferSettingsWidget::reportCheck, Keys::kExportReport, true },
    { &TransferSettingsWidget::reportTxtRemarksCheck, Keys::kExportRemarks, false },
    { &TransferSettingsWidget::reportXmlInfoCheck, Keys::kExportXmlInfo, false },
    { &TransferSettingsWidget::reportPdfCheck, Keys::kExportPdf, true },
};

TEST_F(TransferPage, WithNothingStoredTheSwitchesShowTheirDefaults)
{
    // Nothing is stored at this point, so the thirteen boxes show pure defaults.
    page->load();
    for (const SwitchRow& row : kSwitches)
        EXPECT_EQ((page.get()->*row.box)->isChecked(), row.fallback) << row.key;
    // The Morvek defaults align the group codes right, which the Morvek page cannot show: that
    // is no edit, and the page stores left alignment only once it is saved.
    EXPECT_FALSE(page->isModified());
    ASSERT_TRUE(page->save());
    page->load();
    EXPECT_FALSE(page->isModified());
    // The page with the switches, at index 0, and the six sub-pages the settings buttons open, at
    // 1 to 6.
    EXPECT_EQ(page->stackedWidget->count(), 7);
    EXPECT_EQ(page->stackedWidget->currentIndex(), TransferSettingsWidget::kOverallPage);
}

// Flips one switch per round and then checks all thirteen keys, so a box that wrote its
// neighbour's key, or a switch that pulled another one along, shows up under the names of both.
TEST_F(TransferPage, EverySwitchRoundTripsThroughThePage)
{
    for (const SwitchRow& flipped : kSwitches) {
        // The save of the round before stored all thirteen keys, the flipped one among them.
        // Without clearing, the next round would start from that flip and from stored values
        // instead of defaults.
        QSettings().clear();
        page->load();
        (page.get()->*flipped.box)->setChecked(!flipped.fallback);
        EXPECT_TRUE(page->isModified()) << flipped.key;
        ASSERT_TRUE(page->save());
        // The row is known by its address, which works because both loops take references into
        // kSwitches; a copy would never match. The round for sketchCheck also shows that a derived
        // default is settled at load: unticking the sketch afterwards still stores the exploded
        // view as true.
        for (const SwitchRow& row : kSwitches)
            EXPECT_EQ(stored(row.key).toBool(), &row == &flipped ? !row.fallback : row.fallback)
                << flipped.key << " -> " << row.key;
        page->load();
        EXPECT_EQ((page.get()->*flipped.box)->isChecked(), !flipped.fallback) << flipped.key;
        EXPECT_FALSE(page->isModified()) << flipped.key;
    }
}

TEST_F(TransferPage, DerivedDefaultsFollowTheValueReadForTheirSource)
{
    // Only the two sources are stored. The keys of the exploded view and the sketch DXF stay
    // missing, so what their boxes show has to come from these values.
    store(Keys::kExportSketch, false);
    store(Keys::kExportDxf, false);
    page->load();
    EXPECT_FALSE(page->sketchExplodedViewCheck->isChecked());
    EXPECT_FALSE(page->sketchDxfCheck->isChecked());
    EXPECT_FALSE(page->sketchDxfCheck->isEnabled()) << "no sketch, no sketch DXF row";
    EXPECT_FALSE(page->sketchCamDxfSettingsButton->isEnabled());
    // A stored value wins over the derived one: the sketch is still stored as false, yet the
    // exploded view comes up ticked. The sketch DXF row needs the sketch or the exploded view, so
    // it is enabled again.
    store(Keys::kExportSketchExplodedView, true);
    page->load();
    EXPECT_TRUE(page->sketchExplodedViewCheck->isChecked());
    EXPECT_TRUE(page->sketchDxfCheck->isEnabled()) << "the exploded view alone keeps the row";
}

TEST_F(TransferPage, GroupSwitchesGreyButKeepTheirMembers)
{
    page->load();
    // This box is off by default. Ticked first, it can show further down that greying the group
    // does not untick it.
    page->msrTxtCheck->setChecked(true);
    page->measurementCheck->click();
    for (QWidget* w : std::initializer_list<QWidget*> {
             page->msrDxfCheck, page->msrDxfSettingsButton, page->msrTxtCheck, page->msrTxtSettingsButton })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(page->msrDxfCheck->isChecked() && page->msrTxtCheck->isChecked());
    page->reportCheck->click();
    for (QWidget* w : std::initializer_list<QWidget*> { page->reportTxtRemarksCheck, page->reportXmlInfoCheck,
             page->reportPdfCheck, page->reportPdfSettingsButton })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    page->sketchCheck->click();
    // Either of the two keeps the DXF row alive, so both have to go. click() does nothing on a
    // disabled button, so this also relies on the exploded view box staying enabled once the
    // sketch is off.
    page->sketchExplodedViewCheck->click();
    EXPECT_FALSE(page->sketchDxfMorvekCheck->isEnabled());
    ASSERT_TRUE(page->save());
    EXPECT_TRUE(stored(Keys::kExportDxf).toBool()) << "a greyed box is stored as it shows";
    EXPECT_TRUE(stored(Keys::kExportTxt).toBool());
    EXPECT_FALSE(stored(Keys::kExportMeasurement).toBool());
    // Ticks the group again after the save: its members come back enabled without a new load.
    page->measurementCheck->click();
    EXPECT_TRUE(page->msrTxtCheck->isEnabled());
}

TEST_F(TransferPage, SubPagesOpenWithBackAndTheSwitchesReportToTheScreen)
{
    page->load();
    QSignalSpy back(page.get(), &TransferSettingsWidget::showBack);
    QSignalSpy close(page.get(), &TransferSettingsWidget::showClose);
    // The second value is the index in stackedWidget that the button has to open. A sub-page
    // inserted or moved in the stack shifts these numbers, and the count checked with the
    // defaults.
    const std::pair<QPushButton * TransferSettingsWidget::*, int> buttons[] = {
        { &TransferSettingsWidget::msrDxfSettingsButton, 1 },
        { &TransferSettingsWidget::msrTxtSettingsButton, 2 },
        { &TransferSettingsWidget::sketchDxfSettingsButton, 3 },
        { &TransferSettingsWidget::sketchDxfMorvekSettingsButton, 4 },
        { &TransferSettingsWidget::sketchCamDxfSettingsButton, 5 },
        { &TransferSettingsWidget::reportPdfSettingsButton, 6 },
    };
    for (const auto& [button, index] : buttons) {
        // A real mouse event and not click(), so the button has to be able to receive one. The
        // buttons belong to rows that are enabled by default or whose page opens even while its
        // switch is off.
        QTest::mouseClick(page.get()->*button, Qt::LeftButton);
        EXPECT_EQ(page->stackedWidget->currentIndex(), index);
        ASSERT_FALSE(back.isEmpty());
        // takeLast() reads the latest emission and removes it, so the page may emit more than once
        // as long as it ends on the right value: true on opening a sub-page, false on going back.
        EXPECT_TRUE(back.takeLast().at(0).toBool());
        page->onBackButtonClicked();
        EXPECT_EQ(page->stackedWidget->currentIndex(), 0);
        EXPECT_FALSE(back.takeLast().at(0).toBool());
    }
    page->reportXmlInfoCheck->click();
    ASSERT_FALSE(close.isEmpty());
    // The argument of showClose says whether something has already been written for good. A
    // changed switch is still pending, so it is false; adding a profile, which writes at once,
    // sends true.
    EXPECT_FALSE(close.takeLast().at(0).toBool()) << "nothing committed yet";
    // Leaves a sub-page open on purpose, so that the load has something to return from. It must
    // also send showBack(false), or the screen would keep a Back button with nothing to go back
    // to.
    page->sketchDxfSettingsButton->click();
    page->load();
    EXPECT_EQ(page->stackedWidget->currentIndex(), 0) << "every load shows the switches";
    EXPECT_FALSE(back.takeLast().at(0).toBool());
}

TEST_F(TransferPage, TheSketchDxfOptionsRoundTripAndTheMorvekPageStoresLeftAlignmentOnly)
{
    // The values are chosen away from what the Morvek set holds, so that a mix-up of the two
    // shows: 11 decimals here against 6 there.
    Tqn::SketchDxfExportOptions sketch;
    sketch.decimals = 11;
    sketch.entityFormat = Tqn::SketchDxfExportOptions::Polylines;
    sketch.groupCodeWidth = 3;
    sketch.lineIndent = 0;
    {
        QSettings settings;
        sketch.store(settings);
        // The group puts "Morvek/" before the same key names, so both option sets live side by
        // side: ExpDxfSketchDecimals is 11 and Morvek/ExpDxfSketchDecimals is 6. The plain set has
        // to be stored before the group is opened, or it would land inside it.
        settings.beginGroup(QLatin1String(TransferSettingsWidget::kMorvekGroup));
        Tqn::SketchDxfExportOptions morvek = Tqn::SketchDxfExportOptions::morvekDefaults();
        morvek.decimals = 6;
        morvek.store(settings);
    }
    page->load();
    EXPECT_TRUE(page->sketchDxfWidget->polylinesRadio->isChecked());
    EXPECT_EQ(page->sketchDxfWidget->decimalsEdit->text(), QStringLiteral("11"));
    EXPECT_EQ(page->sketchDxfMorvekWidget->decimalsEdit->text(), QStringLiteral("6"));
    EXPECT_FALSE(page->isModified()) << "the stored Morvek width 3 cannot be shown, which is no edit";
    page->sketchDxfWidget->decimalsEdit->setText(QStringLiteral("9"));
    ASSERT_TRUE(page->save());
    EXPECT_EQ(stored("ExpDxfSketchDecimals").toInt(), 9);
    EXPECT_EQ(stored("ExpDxfSketchFormat").toInt(), 1);
    EXPECT_EQ(stored("ExpDxfSketchGroupCodeWidth").toInt(), 3);
    EXPECT_EQ(stored("Morvek/ExpDxfSketchDecimals").toInt(), 6);
    // The width was loaded as 3 and comes back as 1, which is left alignment, while the plain set
    // keeps its 3. This is the one value a save changes although nobody edited it.
    EXPECT_EQ(stored("Morvek/ExpDxfSketchGroupCodeWidth").toInt(), 1);
    EXPECT_EQ(stored("Morvek/ExpDxfSketchLineIndent").toInt(), 0);
    page->load();
    EXPECT_FALSE(page->isModified()) << "settled after a save";

    // Restoring asks first; Cancel keeps, Overwrite stores the defaults at once.
    page->sketchDxfMorvekWidget->decimalsEdit->setText(QStringLiteral("3"));
    {
        // This box has its own two buttons, answered by position: 1 is Cancel and 0 is Overwrite.
        // They are not the standard codes such as Kit::MsgBox::Yes used elsewhere.
        Answers answers({ 1 });
        page->restoreSketchDxfMorvekSettingsButton->click();
        ASSERT_EQ(answers.titles.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Restore Morvek DXF Settings");
        EXPECT_EQ(answers.texts[0],
            "Current settings will be lost if you restore the default Morvek DXF settings.\nAre you sure?");
    }
    EXPECT_EQ(page->sketchDxfMorvekWidget->decimalsEdit->text(), QStringLiteral("3"));
    {
        Answers answers({ 0 });
        page->restoreSketchDxfMorvekSettingsButton->click();
    }
    // The default of 14 replaces both the 3 typed above and the 6 that was stored, and it is in
    // the settings without a save().
    EXPECT_EQ(page->sketchDxfMorvekWidget->decimalsEdit->text(), QStringLiteral("14"));
    EXPECT_EQ(stored("Morvek/ExpDxfSketchDecimals").toInt(), 14);
    EXPECT_FALSE(page->committed());
    // The same difference counts as no edit after a load, but here the restore has written width 3
    // to the settings while the page still stands for 1. A save or a load settles it.
    EXPECT_TRUE(page->isModified()) << "the restored width 3 is shown in left alignment again";
}

TEST_F(TransferPage, AProfileIsAddedChosenAndStoredAtOnce)
{
    // One profile on disk and no name stored, so the page has to fall back to the first one it
    // finds.
    storeProfile(QStringLiteral("Alpha"), 2);
    page->load();
    EXPECT_EQ(page->profileCombo->currentText(), QStringLiteral("Alpha"));
    ASSERT_NE(page->profilesFrame->profile(), nullptr) << "the first profile is shown with none stored";
    EXPECT_EQ(page->profilesFrame->nrIncEdit->text(), QStringLiteral("2"));
    QSignalSpy close(page.get(), &TransferSettingsWidget::showClose);
    // The name prompt is modal and blocks inside the button's click, so whatever types into it has
    // to be set up before the click. The Return key accepts the prompt.
    KitTest::ModalDriver driver([](QWidget* modal) {
        auto* prompt = qobject_cast<Kit::PromptDlg*>(modal);
        ASSERT_NE(prompt, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(prompt->m_groupBox->title(), QStringLiteral("New Text Profile"));
        prompt->m_lineEdit->setText(QStringLiteral("Beta"));
        QTest::keyClick(prompt->m_lineEdit, Qt::Key_Return);
    });
    {
        // The profile shown holds no code texts yet, which applying the form turns into empty ones.
        Answers answers({ Kit::MsgBox::No });
        // By the time this returns, both dialogs are over: the question about the shown profile,
        // answered by the list with No, and the prompt, answered by the driver with Beta.
        page->addProfileButton->click();
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Profile Changed" });
    }
    EXPECT_FALSE(driver.timedOut);
    EXPECT_TRUE(QFileInfo::exists(profileFile(QStringLiteral("Beta"))));
    // Adding a profile does not wait for save(): the file and the stored name are both there at
    // once, which is why committed() is true and the screen is told so through showClose.
    EXPECT_EQ(stored(Keys::kTextOutProfile).toString(), QStringLiteral("Beta"));
    EXPECT_TRUE(page->committed());
    ASSERT_FALSE(close.isEmpty());
    EXPECT_TRUE(close.last().at(0).toBool());
    EXPECT_EQ(page->profileCombo->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(page->profilesFrame->profileName(), QStringLiteral("Beta"));

    // Choosing another one with unsaved edits asks; Yes saves them first.
    page->profilesFrame->nrIncEdit->setText(QStringLiteral("5"));
    {
        Answers answers({ Kit::MsgBox::Yes });
        // Changing the index is what triggers the question. Beta has to be written before Alpha is
        // loaded into the same editor, or the 5 would be lost or end up in Alpha's file.
        page->profileCombo->setCurrentIndex(page->profileCombo->findText(QStringLiteral("Alpha")));
        ASSERT_EQ(answers.titles.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Profile Changed");
        EXPECT_EQ(answers.texts[0], "Save changes to profile?");
    }
    // The 5 is in Beta's file on disk, while the editor already shows Alpha's 2.
    EXPECT_EQ(std::move(TxtOutProfile::loadFile(profileFile(QStringLiteral("Beta")))).valueOr(nullptr)->lineInc(), 5);
    EXPECT_EQ(page->profilesFrame->nrIncEdit->text(), QStringLiteral("2"));
    // Still true from the adding above. The page is modified all the same, because the combo box
    // says Alpha and the settings say Beta until the save.
    EXPECT_TRUE(page->committed()) << "a name other than the stored one";
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());
    EXPECT_EQ(stored(Keys::kTextOutProfile).toString(), QStringLiteral("Alpha"));
}

TEST_F(TransferPage, RemovingTheStoredProfileEmptiesTheEditorAndWritesNothingBack)
{
    storeProfile(QStringLiteral("Alpha"), 2);
    storeProfile(QStringLiteral("Beta"), 3);
    store(Keys::kTextOutProfile, QStringLiteral("Beta"));
    page->load();
    ASSERT_EQ(page->profileCombo->currentText(), QStringLiteral("Beta"));
    // A pending edit is what makes the removal delicate: applying it to the profile's file at any
    // later point would bring the removed file back. The file is therefore looked for twice, after
    // the removal and again after the save.
    page->profilesFrame->headerEdit->setText(QStringLiteral("edited"));
    page->removeProfileButton->click();
    EXPECT_FALSE(QFileInfo::exists(profileFile(QStringLiteral("Beta"))));
    EXPECT_TRUE(page->committed());
    EXPECT_EQ(page->profileCombo->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->profilesFrame->profileName(), QStringLiteral("Alpha")) << "the first remaining one is loaded";
    EXPECT_EQ(page->profilesFrame->nrIncEdit->text(), QStringLiteral("2"));
    // The file is gone but the name in the settings still points to it, so the page counts as
    // modified and a save is needed to store Alpha. Removing a machine configuration behaves
    // differently and clears its key at once.
    EXPECT_EQ(stored(Keys::kTextOutProfile).toString(), QStringLiteral("Beta")) << "kept until saved";
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());
    EXPECT_FALSE(QFileInfo::exists(profileFile(QStringLiteral("Beta")))) << "nothing written under the removed name";
    EXPECT_EQ(stored(Keys::kTextOutProfile).toString(), QStringLiteral("Alpha"));

    // Takes the last profile, Alpha. With none left the editor holds no profile at all, and saving
    // the page in that state has to succeed without creating a file.
    page->removeProfileButton->click();
    EXPECT_EQ(page->profileCombo->count(), 0);
    EXPECT_FALSE(page->removeProfileButton->isEnabled());
    EXPECT_FALSE(page->profilesFrame->isEnabled());
    EXPECT_EQ(page->profilesFrame->profile(), nullptr);
    ASSERT_TRUE(page->save());
    EXPECT_TRUE(QDir(profiles()).entryList(QDir::Files).isEmpty());
}

TEST_F(TransferPage, AProfileThatDoesNotReadIsListedButDisabled)
{
    writeFile(profileFile(QStringLiteral("Broken")), "garbage");
    // Has to exist before load(), which raises the message box. With no codes given, the box is
    // answered with its first button.
    Answers answers;
    page->load();
    EXPECT_EQ(page->profileCombo->currentText(), QStringLiteral("Broken"));
    EXPECT_FALSE(page->profilesFrame->isEnabled());
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Could not load the profile file.");
    // The save succeeds and leaves the unreadable file byte for byte as it was. Writing the
    // disabled editor's contents under that name would destroy whatever the user had there.
    ASSERT_TRUE(page->save());
    QFile file(profileFile(QStringLiteral("Broken")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("garbage"));
}

TEST_F(TransferPage, ConfigurationsAreListedAndTheChosenOneIsShown)
{
    page->load();
    EXPECT_EQ(page->camDxfConfigurationComboBox->count(), 0);
    EXPECT_FALSE(page->camDxfRemoveButton->isEnabled());
    EXPECT_FALSE(page->camDxfPropertiesGroup->isEnabled());
    EXPECT_EQ(page->camDxfProfilesTableWidget->rowCount(), 0);
    ASSERT_TRUE(page->save());
    EXPECT_EQ(stored(Keys::kCamDxfConfiguration).toString(), QString());

    storeMachine(camFile(QStringLiteral("Master")), "Master");
    storeMachine(camFile(QStringLiteral("Second")), "Second");
    // The suffix is matched with its case, so .CAMDXFCFG is passed over while the two .camDxfCfg
    // files are listed.
    writeFile(camDxf() + QStringLiteral("/Other.CAMDXFCFG"), "not listed");
    page->load();
    EXPECT_EQ(camNames(), QStringList({ QStringLiteral("Master"), QStringLiteral("Second") }));
    EXPECT_FALSE(page->isModified()) << "configurations exist but none is stored: the first shown is no edit";
    // The box shows index 0 after the load, so 1 is a real choice. Without a stored name the first
    // entry counts as unedited, and any other one as an edit.
    page->camDxfConfigurationComboBox->setCurrentIndex(1);
    EXPECT_TRUE(page->isModified());
    store(Keys::kCamDxfConfiguration, QStringLiteral("Second"));
    page->load();
    EXPECT_EQ(page->camDxfConfigurationComboBox->currentText(), QStringLiteral("Second"));
    EXPECT_FALSE(page->isModified());
    EXPECT_TRUE(page->camDxfRemoveButton->isEnabled());
    const QTableWidget* properties = page->camDxfPropertiesTableWidget;
    ASSERT_EQ(properties->rowCount(), 2);
    EXPECT_EQ(properties->item(0, 0)->text(), QStringLiteral("Material"));
    EXPECT_EQ(properties->item(0, 1)->text(), QStringLiteral("Granite"));
    EXPECT_EQ(properties->item(1, 0)->text(), QStringLiteral("Thickness"));
    const QTableWidget* macros = page->camDxfProfilesTableWidget;
    ASSERT_EQ(macros->rowCount(), 2);
    // The columns are profile, name, direction, tool side and parameters. The Macro constructor
    // takes the name first, so EDGE1 lands in the second column and Bullnose in the first.
    const QStringList first = { QStringLiteral("Bullnose"), QStringLiteral("EDGE1"), QStringLiteral("CW"),
        QStringLiteral("Left"), QStringLiteral("Depth = 3, Speed = fast") };
    const QStringList second = { QStringLiteral("Ogee"), QStringLiteral("EDGE2"), QString(), QString(), QString() };
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(macros->item(0, c)->text(), first[c]) << c;
        EXPECT_EQ(macros->item(1, c)->text(), second[c]) << c;
    }
    EXPECT_EQ(macros->horizontalHeaderItem(3)->text(), QStringLiteral("Toolside"));
    EXPECT_EQ(macros->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A configuration file that does not read: the message, and the details off and empty.
    writeFile(camFile(QStringLiteral("Second")), "broken");
    Answers answers;
    page->load();
    EXPECT_FALSE(answers.texts.empty());
    // The last message is looked at, so a load may raise more than one box as long as this one
    // ends it.
    EXPECT_EQ(answers.texts.back(), "Could not load the configuraton file.");
    EXPECT_EQ(answers.titles.back(), "Intermac DXF Configuration");
    EXPECT_FALSE(page->camDxfRemoveButton->isEnabled());
    EXPECT_EQ(page->camDxfProfilesTableWidget->rowCount(), 0);
}

struct ImportRow {
    const char* name;
    const char* fileName;
    QByteArray content; // empty: an internal configuration file
    const char* message; // empty: imported
};

// The parameter comes through WithParamInterface because TransferPage already derives from
// testing::Test. TestWithParam would bring in that base a second time.
class Imports : public TransferPage, public testing::WithParamInterface<ImportRow> { };

// The smallest whole machine file used here: one text property and one macro. The profile name
// Bevel is what a later test looks for to prove that these contents replaced an older file.
const QByteArray kMachineXml
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<CAMDXFConfiguration Version=\"1.3\">\n"
      "  <Product><Property Name=\"Finish\"><Text Default=\"polished\"/></Property></Product>\n"
      "  <Process><Macro Name=\"M1\" Profile=\"Bevel\" Clockwise=\"false\" ToolSide=\"right\">"
      "<Parameter Name=\"Angle\">45</Parameter></Macro></Process>\n"
      "</CAMDXFConfiguration>\n";

TEST_P(Imports, ReadThroughTheReadersAndWriteOnlyAWholeFile)
{
    const ImportRow& row = GetParam();
    const QString source = outside(QLatin1String(row.fileName));
    // A row without content gets a file in the program's own format, written by the same writer
    // the page's folder uses. Its inner name "Inner" differs from the file name on purpose.
    if (row.content.isEmpty())
        storeMachine(source, "Inner");
    else
        writeFile(source, row.content);
    page->load();
    chooseFile(source);
    Answers answers;
    page->camDxfImportButton->click();
    // Cuts at the last dot only: shop.v2.xml gives "shop.v2", so the copy becomes
    // shop.v2.camDxfCfg. Cutting at the first dot would give shop and could collide with another
    // configuration.
    const QString baseName = QFileInfo(source).completeBaseName();
    if (*row.message != '\0') {
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Intermac DXF Configuration");
        // Compares just the beginning, because a message may go on with details of the reader that
        // the row does not spell out.
        EXPECT_EQ(answers.texts[0].substr(0, std::strlen(row.message)), row.message);
        EXPECT_TRUE(QDir(camDxf()).entryList(QDir::Files).isEmpty()) << "nothing written";
        EXPECT_FALSE(page->committed());
        return;
    }
    // The streamed part is evaluated only when the expectation fails, and then the list is not
    // empty, so front() is never called on an empty one.
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    EXPECT_TRUE(QFileInfo(camFile(baseName)).isFile());
    EXPECT_EQ(stored(Keys::kCamDxfConfiguration).toString(), baseName);
    EXPECT_TRUE(page->committed());
    EXPECT_EQ(page->camDxfConfigurationComboBox->currentText(), baseName);
    EXPECT_TRUE(page->camDxfRemoveButton->isEnabled());
    EXPECT_GE(page->camDxfProfilesTableWidget->rowCount(), 1);
    const camdxf::ConfigurationLoad back = camdxf::loadConfigurationXml(QFileInfo(camFile(baseName)));
    ASSERT_TRUE(back) << back.error;
    // The configuration is renamed after its file on import, so "Inner" from inner.camDxfCfg comes
    // back as "inner".
    EXPECT_EQ(back.configuration->name, baseName.toStdString());
}

// The rows with an empty message must import, the others must leave the folder empty. The suffix
// is matched with its case, so machine.XML is refused where machine.xml is read. BrokenXml has
// neither a declaration nor a closing tag and stops at the version message, while WrongRoot is
// well formed and gets as far as the root element.
const ImportRow kImportRows[] = {
    { "Internal", "inner.camDxfCfg", QByteArray(), "" },
    { "MachineXml", "machine.xml", kMachineXml, "" },
    { "TwoSuffixes", "shop.v2.xml", kMachineXml, "" },
    { "XmlInCapitals", "machine.XML", kMachineXml, "The file type is not supported." },
    { "OtherSuffix", "machine.txt", kMachineXml, "The file type is not supported." },
    { "BrokenInternal", "broken.camDxfCfg", "not an archive", "Could not load the configuraton file." },
    { "BrokenXml", "broken.xml", "<CAMDXFConfiguration Version=\"1.0\">",
        ""
        "XML version must be" },
    { "WrongRoot", "wrong.xml", "<?xml version=\"1.0\"?><Configuration Version=\"1.0\"/>",
        "This is not an Intermac DXF Configuration XML file." },
    { "UnusableName", "a:b.xml", kMachineXml, "The file name cannot be used as a configuration name." },
};

// The names become part of the test names, where gtest takes letters, digits and underscores and
// wants no duplicates. That is why the rows carry a name of their own next to the file name.
INSTANTIATE_TEST_SUITE_P(TransferPage, Imports, testing::ValuesIn(kImportRows),
    [](const testing::TestParamInfo<ImportRow>& row) { return std::string(row.param.name); });

TEST_F(TransferPage, AnImportOverAnExistingConfigurationAsksAndAFolderInTheWayIsKept)
{
    storeMachine(camFile(QStringLiteral("Shop")), "Old");
    const QString source = outside(QStringLiteral("Shop.xml"));
    writeFile(source, kMachineXml);
    page->load();
    chooseFile(source);
    {
        Answers answers({ Kit::MsgBox::No });
        page->camDxfImportButton->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(
            answers.texts[0], "There is already a configuration with the name 'Shop'.\nDo you want to overwrite it?");
    }
    // After No the old file is untouched, as its inner name "Old" shows. An import would have
    // renamed it to Shop.
    EXPECT_EQ(camdxf::loadConfigurationXml(QFileInfo(camFile(QStringLiteral("Shop")))).configuration->name, "Old");
    EXPECT_FALSE(page->committed());
    {
        Answers answers({ Kit::MsgBox::Yes });
        page->camDxfImportButton->click();
        EXPECT_EQ(answers.texts.size(), 1u);
    }
    const camdxf::ConfigurationLoad replaced = camdxf::loadConfigurationXml(QFileInfo(camFile(QStringLiteral("Shop"))));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced.configuration->macros.at(0).profile, "Bevel");

    // Importing the folder's own file rewrites it from what was read before.
    chooseFile(camFile(QStringLiteral("Shop")));
    {
        Answers answers({ Kit::MsgBox::Yes });
        page->camDxfImportButton->click();
        EXPECT_EQ(answers.texts.size(), 1u);
    }
    EXPECT_TRUE(camdxf::loadConfigurationXml(QFileInfo(camFile(QStringLiteral("Shop")))));

    const QString blocker = outside(QStringLiteral("Blocked.xml"));
    writeFile(blocker, kMachineXml);
    // Makes a folder under the very name the configuration file would get, Blocked.camDxfCfg,
    // which cannot be removed like a file.
    ASSERT_TRUE(QDir().mkpath(camFile(QStringLiteral("Blocked"))));
    chooseFile(blocker);
    Answers answers({ Kit::MsgBox::Yes });
    page->camDxfImportButton->click();
    // Two boxes: the overwrite question, since something of that name exists, and then the
    // failure. The list holds a single code, so the second box gets its first button.
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_EQ(answers.texts[1], "Could not remove the old file, please try again.");
    EXPECT_TRUE(QFileInfo(camFile(QStringLiteral("Blocked"))).isDir());
}

TEST_F(TransferPage, RemovingAConfigurationClearsTheChoiceThatNamedIt)
{
    storeMachine(camFile(QStringLiteral("Keep")), "Keep");
    storeMachine(camFile(QStringLiteral("Drop")), "Drop");
    store(Keys::kCamDxfConfiguration, QStringLiteral("Drop"));
    page->load();
    ASSERT_EQ(page->camDxfConfigurationComboBox->currentText(), QStringLiteral("Drop"));
    {
        // Cancel comes first, so that the file and the choice can be seen to survive it before the
        // same button is used for real.
        Answers answers({ Kit::MsgBox::Cancel });
        page->camDxfRemoveButton->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "The following file will be removed:\n  Drop");
    }
    EXPECT_TRUE(QFileInfo::exists(camFile(QStringLiteral("Drop"))));
    {
        Answers answers({ Kit::MsgBox::Ok });
        page->camDxfRemoveButton->click();
    }
    EXPECT_FALSE(QFileInfo::exists(camFile(QStringLiteral("Drop"))));
    // The key is cleared at once and not at the next save, so the settings never name a file that
    // is gone. An empty string is also what a missing key reads as here.
    EXPECT_EQ(stored(Keys::kCamDxfConfiguration).toString(), QString());
    EXPECT_TRUE(page->committed());
    EXPECT_EQ(camNames(), QStringList { QStringLiteral("Keep") });
    ASSERT_TRUE(page->save());
    // With Drop gone the box shows Keep, and a save stores what is shown.
    EXPECT_EQ(stored(Keys::kCamDxfConfiguration).toString(), QStringLiteral("Keep"));
}

// A main window that says whether the device is calibrated.
class Window : public QWidget, public Field::SettingsWindow {
public:
    // These overrides do nothing: the interface has to be complete for the class to be
    // instantiated, and the test is about the calibration answer alone.
    void setLengthUnit(int) override { }
    void setFlashScreen(bool) override { }
    void updateLanguage(const QString&) override { }
    void reloadMeasuringSettings() override { }
    void endProgram(int) override { }
    void applyDisplayFormats(const QString&) override { }
    bool hasNoValidCalibration() const override { return noCalibration; }
    // Public so that the test can change the answer while the page already sits in the window.
    bool noCalibration = true;
};

TEST_F(TransferPage, TheModelDxfAndPdfPanelsLoadAndStoreThroughThePage)
{
    store("ExpDxfZLines", true);
    store("ProfileEndings/Show", true);
    page->load();
    // The page finds the calibration state through the window it lies in. Without such a window it
    // answers false, and the panel is not restricted.
    EXPECT_FALSE(page->noCalibration()) << "outside a window";
    EXPECT_TRUE(page->modelDxfWidget->zLinesCheck->isChecked());
    EXPECT_TRUE(page->pdfWidget->indicateProfileEndsCheckBox->isChecked());
    // Saving first and loading again settles the values the page cannot show as stored, so that
    // the next isModified() speaks of the panels alone.
    ASSERT_TRUE(page->save());
    page->load();
    EXPECT_FALSE(page->isModified());
    QSignalSpy close(page.get(), &TransferSettingsWidget::showClose);
    page->modelDxfWidget->zLinesCheck->click();
    EXPECT_TRUE(page->isModified());
    EXPECT_FALSE(close.isEmpty()) << "the panel's edits reach the screen's buttons";
    page->pdfWidget->indicateProfileEndsCheckBox->click();
    ASSERT_TRUE(page->save());
    EXPECT_FALSE(stored("ExpDxfZLines").toBool());
    EXPECT_FALSE(stored("ProfileEndings/Show").toBool());
    page->load();
    EXPECT_FALSE(page->isModified());

    // Without a valid calibration the page hands the panel the flag: no level symbol.
    Window window;
    // Reparenting hides a widget, so the page has to be shown again after the window. From here on
    // the window owns the page as its child, next to the unique_ptr of the fixture.
    page->setParent(&window);
    window.show();
    page->show();
    page->load();
    EXPECT_TRUE(page->noCalibration());
    // isHidden() tells whether the box itself was hidden. isVisible() would be false in both
    // cases, because the sub-page that holds the box is not the one on show.
    EXPECT_TRUE(page->modelDxfWidget->levelSymbolCheck->isHidden());
    window.noCalibration = false;
    // The flag is read at load, so changing the window's answer has no effect on the panel before
    // this call.
    page->load();
    EXPECT_FALSE(page->modelDxfWidget->levelSymbolCheck->isHidden());
    // The window is a local and is destroyed before TearDown, and it deletes its children. Without
    // detaching the page, the fixture's unique_ptr would delete it a second time.
    page->setParent(nullptr);
}

// Every option key the page and its panels edit, stored away from its default: loading and
// saving the page unchanged writes each back as it was, and the page counts as unmodified.
TEST_F(TransferPage, EveryOptionKeyOfThePanelsRoundTripsThroughThePage)
{
    Tqn::MsrDxfExportOptions model;
    model.experimental = true;
    model.rawLines = true;
    model.iptPoints = true;
    model.samplingPoints = true;
    model.levelSymbol = true;
    model.leapPoints = true;
    model.machineOrigin = true;
    model.zLines = true;
    model.linesAndArcs = false;
    model.polylines2D = true;
    model.reverseExtrusion = false;
    model.crlf = false;
    model.decimals = 5;
    model.lineIndent = 0;
    model.groupCodeWidth = 4;
    model.sketch.simplified = true;
    model.sketch.reverseExtrusion = false;
    model.sketch.crlf = false;
    model.sketch.decimals = 3;
    model.sketch.lineIndent = 2;
    model.sketch.textSize = 12.5;
    model.sketch.dimensions = false;
    model.sketch.text = false;
    model.sketch.drawings = false;
    model.sketch.entityFormat = Tqn::SketchDxfExportOptions::Polylines;
    model.sketch.layerMode = Tqn::SketchDxfExportOptions::ForcedLayer;
    model.sketch.forcedLayerName = QStringLiteral("CUT");
    model.sketch.contourLayerName = QStringLiteral("EDGE");
    Tqn::SketchDxfExportOptions morvek = Tqn::SketchDxfExportOptions::morvekDefaults();
    // The Morvek defaults come with width 3, which the page cannot show and would save as 1.
    // Storing 1 keeps this key among those that come back unchanged.
    morvek.groupCodeWidth = 1;
    morvek.lineIndent = 2;
    morvek.decimals = 10;
    morvek.textSize = 8.0;
    morvek.dimensions = true;
    morvek.simplified = true;
    {
        QSettings settings;
        model.store(settings);
        settings.setValue(QStringLiteral("ProfileEndings/Show"), true);
        settings.setValue(QStringLiteral("ProfileEndings/PenStyle"), 2);
        settings.setValue(QStringLiteral("ProfileEndings/LineColor"), 0xff112233u);
        settings.setValue(QStringLiteral("ProfileEndings/LineLength"), 10.0);
        settings.beginGroup(QLatin1String(TransferSettingsWidget::kMorvekGroup));
        morvek.store(settings);
    }
    // A snapshot taken before the page touches anything. The comparison runs over these keys, so
    // one that a save dropped reads as empty and fails, while a key the save adds is not looked
    // at.
    std::vector<std::pair<QString, QVariant>> before;
    {
        const QSettings settings;
        for (const QString& key : settings.allKeys())
            before.emplace_back(key, settings.value(key));
    }
    // Guards the loop below: with keys missing from the store it would compare fewer values and
    // still pass.
    ASSERT_GE(before.size(), 49u);
    page->load();
    EXPECT_FALSE(page->isModified());
    ASSERT_TRUE(page->save());
    const QSettings settings;
    for (const auto& [key, value] : before) {
        const QVariant now = settings.value(key);
        // Numbers come back as numbers, whatever type the store first gave them.
        EXPECT_EQ(now.toString(), value.toString()) << key.toStdString();
    }
    page->load();
    EXPECT_FALSE(page->isModified());
}

TEST_F(TransferPage, TheTextsFollowALanguageChange)
{
    page->load();
    // Texts of other contexts come back as a null string, for which Qt goes on to the next
    // translator or the source text. The brackets thus appear just where one of these four classes
    // translated its texts again.
    TransferSettingsTest::BracketTranslator translator({ "TransferSettingsWidgetClass", "TextOutProfileFrameClass",
        "SketchDxfSettingsWidgetClass", "FieldTransfer::SketchDxfSettingsWidget" });
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the widgets as posted events, so the texts are still the old
    // ones until these are processed. The same holds after the translator is removed.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->overallGroup->title(), QStringLiteral("[Overall]"));
    EXPECT_EQ(page->sketchCamDxfCheck->text(), QStringLiteral("[Intermac DXF]"));
    EXPECT_EQ(page->camDxfProfilesTableWidget->horizontalHeaderItem(4)->text(), QStringLiteral("[Parameters]"));
    EXPECT_EQ(page->profilesFrame->genArcCheck->text(), QStringLiteral("[Generate Arcs]"));
    EXPECT_EQ(page->sketchDxfWidget->formatHeaderLabel->text(), QStringLiteral("[Format]"));
    EXPECT_EQ(page->sketchDxfMorvekWidget->showAdvancedButton->text(), QStringLiteral("[Show Advanced]"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->overallGroup->title(), QStringLiteral("Overall"));
}

// Leaving the Transfer tab asks only after an edit, also where the page cannot show what is
// stored; an edit taken back asks nothing either.
class LeavingTransfer;

struct LeaveRow {
    const char* name;
    // Puts the settings and files of the case in place. It runs after the fixture is set up but
    // before the page under test exists, so that page meets them at its first load.
    std::function<void(LeavingTransfer&)> stored;
};

// gtest finds this by the namespace of LeaveRow and uses it to print a parameter. Without it the
// bytes of the struct would be printed, the std::function included.
void PrintTo(const LeaveRow& row, std::ostream* out)
{
    *out << row.name;
}

class LeavingTransfer : public TransferPage, public testing::WithParamInterface<LeaveRow> {
public:
    // Public, like the two below, because the lambdas of the parameter table call them from
    // outside the class.
    void storeMorvekWidth(int32_t width)
    {
        Tqn::SketchDxfExportOptions morvek = Tqn::SketchDxfExportOptions::morvekDefaults();
        morvek.groupCodeWidth = width;
        QSettings settings;
        settings.beginGroup(QLatin1String(TransferSettingsWidget::kMorvekGroup));
        morvek.store(settings);
    }
    void storeTwoMachines()
    {
        storeMachine(camFile(QStringLiteral("Master")), "Master");
        storeMachine(camFile(QStringLiteral("Second")), "Second");
    }
    // As the page writes one: every code text there, if empty, and the summary file's default.
    void storeProfileOnly(const QString& name)
    {
        // A profile with unset code texts counts as changed once the form is applied, because the
        // form turns them into empty ones. Setting them here leaves no such difference, so a
        // question on leaving could come from the missing stored name alone. SummaryFile is
        // skipped to keep its default.
        TxtOutProfile p;
        for (int32_t code = 0; code < TxtOutProfile::kCodeCount; ++code)
            if (code != TxtOutProfile::SummaryFile)
                p.setCodeText(static_cast<TxtOutProfile::Code>(code), QString());
        QDir().mkpath(profiles());
        ASSERT_TRUE(TxtOutProfile::storeFile(p, profileFile(name)));
    }
};

TEST_P(LeavingTransfer, AsksOnlyAfterAnEdit)
{
    // The fixture's page is not needed: the settings screen builds its own, and that one has to be
    // the only page working on the settings of this case.
    page.reset();
    GetParam().stored(*this);
    Field::setSettingsPageFactory(Field::kTransferSettings,
        [](QWidget* parent) -> Field::AbstractSettingsWidget* { return new TransferSettingsWidget(parent); });
    Field::SetupFrame frame;
    // The frame asks the factory while it is being built, so the entry can go as soon as the
    // constructor is done. It is static and would otherwise hand this page to the frames of later
    // tests.
    Field::setSettingsPageFactory(Field::kTransferSettings, {});
    frame.show();
    auto* transfer = qobject_cast<TransferSettingsWidget*>(frame.settingsWidget(Field::kTransferSettings));
    ASSERT_NE(transfer, nullptr);
    ASSERT_EQ(frame.open(nullptr, Field::kTransferSettings), Field::kTransferSettings);
    {
        // Cancel would keep the Transfer page open if a question came up, so the page index
        // checked below shows as well that none did.
        Answers answers({ Kit::MsgBox::Cancel });
        frame.showPage(Field::kDoorSettings);
        EXPECT_TRUE(answers.titles.empty()) << answers.titles.front();
        EXPECT_EQ(frame.currentPageIndex(), Field::kDoorSettings);
    }
    ASSERT_EQ(frame.open(nullptr, Field::kTransferSettings), Field::kTransferSettings);
    // Two clicks take the box from its loaded state and back. No question may follow, so the page
    // has to compare values and cannot just remember that something was clicked.
    transfer->msrTxtCheck->click();
    transfer->msrTxtCheck->click();
    {
        Answers answers({ Kit::MsgBox::Cancel });
        frame.showPage(Field::kDoorSettings);
        EXPECT_TRUE(answers.titles.empty()) << answers.titles.front();
    }
    ASSERT_EQ(frame.open(nullptr, Field::kTransferSettings), Field::kTransferSettings);
    // One click leaves a real difference. Now the question comes, and Cancel has to stop the
    // change of page as well as the saving.
    transfer->msrTxtCheck->click();
    {
        Answers answers({ Kit::MsgBox::Cancel });
        frame.showPage(Field::kDoorSettings);
        ASSERT_EQ(answers.titles.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Settings modified");
        EXPECT_EQ(answers.texts[0], "Save changes?");
        EXPECT_EQ(frame.currentPageIndex(), Field::kTransferSettings);
    }
}

// The cases are states in which the page shows something other than what is stored: width 1 for 3,
// a first configuration nobody chose, or another entry in place of a stored name whose file is
// missing. NothingStored is the plain case beside them.
INSTANTIATE_TEST_SUITE_P(TransferPage, LeavingTransfer,
    testing::Values(LeaveRow { "NothingStored", [](LeavingTransfer&) {} },
        LeaveRow { "MorvekWidthThree", [](LeavingTransfer& page) { page.storeMorvekWidth(3); } },
        LeaveRow { "ConfigurationsButNoneChosen", [](LeavingTransfer& page) { page.storeTwoMachines(); } },
        LeaveRow { "StoredConfigurationGone",
            [](LeavingTransfer& page) {
                page.storeTwoMachines();
                store(Keys::kCamDxfConfiguration, QStringLiteral("Removed"));
            } },
        LeaveRow { "StoredProfileGone",
            [](LeavingTransfer& page) {
                page.storeProfileOnly(QStringLiteral("Kept"));
                store(Keys::kTextOutProfile, QStringLiteral("Removed"));
            } }),
    [](const testing::TestParamInfo<LeaveRow>& row) { return std::string(row.param.name); });

TEST(TransferTab, TheSettingsScreenTakesThePageFromTheProgramsFactory)
{
    Field::setSettingsPageFactory(Field::kTransferSettings,
        [](QWidget* parent) -> Field::AbstractSettingsWidget* { return new TransferSettingsWidget(parent); });
    Field::SetupFrame frame;
    Field::setSettingsPageFactory(Field::kTransferSettings, {});
    auto* transfer = qobject_cast<TransferSettingsWidget*>(frame.settingsWidget(Field::kTransferSettings));
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->objectName(), QStringLiteral("transferSettingsWdg"));
    // Built after the factory entry was taken out, so it has no Transfer page of this kind. The
    // cast gives null both for a missing widget and for one of another class.
    Field::SetupFrame plain;
    EXPECT_EQ(qobject_cast<TransferSettingsWidget*>(plain.settingsWidget(Field::kTransferSettings)), nullptr);
}

} // namespace transfer_settings_widget_test
} // namespace

namespace {
namespace transfer_settings_host_test {
using namespace ClientTest::Messages;

using FieldTransfer::TransferSettingsWidget;

// The page on a connected device host that names the settings folder: the profiles and machine
// configurations are those of that folder, and without a host the page lists none.
class HostFolders : public ClientTest::ChannelFixture {
protected:
    // The order matters: the channel has to exist before the host, and the host has to know its
    // answer before a client connects and asks for the folder. The proxies are built during
    // accept() and only then made known to the program.
    void SetUp() override
    {
        ClientTest::ChannelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QSettings().clear();
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        m_host->setAnswer(SettingsMsg::SettingsDir,
            Tqn::Ipc::PayloadWriter().writeString(m_dir.filePath(QStringLiteral("settings"))).take());
        // Recording is what lets the test count the folder requests later.
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, ClientTest::fastOptions()); });
        FieldCore::setProgramServices(&m_proxies);
    }
    void TearDown() override
    {
        // The process state goes first because it holds a pointer to m_proxies. After that the
        // host can close, and the channel it used is torn down last.
        FieldCore::resetProcessState();
        m_host.reset();
        ClientTest::ChannelFixture::TearDown();
        QSettings().clear();
    }
    QTemporaryDir m_dir;
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
};

TEST_F(HostFolders, TheHostsSettingsFolderHoldsTheProfilesAndConfigurations)
{
    // The same path the host was told to answer with, so the files written below lie where the
    // page will look if it asks the host.
    const QString settings = m_dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings + QStringLiteral("/profiles"));
    FieldTransfer::TxtOutProfile profile;
    ASSERT_TRUE(FieldTransfer::TxtOutProfile::storeFile(profile, settings + QStringLiteral("/profiles/Host.txtpro8")));
    camdxf::Configuration machine;
    machine.name = "Router";
    QDir().mkpath(settings + QStringLiteral("/camDxfConfig"));
    ASSERT_TRUE(
        camdxf::writeConfigurationXml(machine, QFileInfo(settings + QStringLiteral("/camDxfConfig/Router.camDxfCfg"))));
    TransferSettingsWidget page;
    page.load();
    EXPECT_EQ(page.profileCombo->currentText(), QStringLiteral("Host"));
    ASSERT_NE(page.profilesFrame->profile(), nullptr);
    EXPECT_EQ(page.camDxfConfigurationComboBox->currentText(), QStringLiteral("Router"));
    // Shows that the folder came from the host. At least one request is asked for, not an exact
    // number, so the page may ask again for each list.
    EXPECT_GE(m_host->count(SettingsMsg::SettingsDir), 1u);

    // Cuts the page off from its host while it is alive. The next load has to empty the lists it
    // filled before instead of keeping the old names.
    FieldCore::resetProcessState();
    TransferSettingsTest::Answers answers;
    page.load();
    EXPECT_EQ(page.profileCombo->count(), 0) << "no host, no folder";
    EXPECT_EQ(page.camDxfConfigurationComboBox->count(), 0);
    EXPECT_FALSE(page.profilesFrame->isEnabled());
    EXPECT_FALSE(page.profilesFrame->createProfile(QStringLiteral("Lost")));
    // One box in all: loading without a folder stays silent, and the message comes from the failed
    // createProfile() alone.
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Could not create the new profile.");
}

} // namespace transfer_settings_host_test
} // namespace
