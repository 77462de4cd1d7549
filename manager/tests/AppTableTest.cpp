// The application table against the real device host and its stored program list (a probe
// program and the manager), and against a recording host that answers with a damaged list.

#include "manager/AppTable.h"
#include "manager/ManagerStyle.h"
#include "manager/TracelonConfig.h"

#include "base/text/Units.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/PayloadCodec.h"
#include "kit/TracelonApp.h"
#include "kit/tests/KitHostSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace app_table_test {
using namespace ClientTest::Messages;

using Manager::AppTableModel;

// These numbers follow the order in which SetUp() appends the two programs, so they must change
// together with it.
constexpr int kProbeRow = 0;
constexpr int kManagerRow = 1;

// The program list is written to the host's data folder, the host is started on it, and the
// manager's window is built on the host's services. Tests edit through the window's model and then
// compare what the model shows with what the host has stored.
class AppTable : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        // The probe offers an empty language slot and Greek, millimetres and inches; the manager
        // its own languages and no units.
        TqnSD::AppConfigList list;
        // The null language takes slot 0 and is the one chosen, so the table has to find a text
        // for an empty entry.
        auto probe = std::make_unique<TqnSD::AppConfig>(u"tracelonprobe", u"1.0 (test)");
        probe->addLanguage(nullptr);
        probe->addLanguage(u"Greek");
        probe->setRunLangIdx(0);
        probe->addUnit(0);
        probe->addUnit(3);
        list.append(std::move(probe));
        // No running language is set for the manager, so its index stays at -1 until something
        // changes it.
        auto manager = std::make_unique<TqnSD::AppConfig>(u"Manager", u"4.2.4-3 (2021-04-14)");
        manager->addLanguage(u"English");
        manager->addLanguage(u"Testish");
        list.append(std::move(manager));
        list.setConfigApp(kManagerRow);
        list.setDefaultApp(kManagerRow);
        // Opening a QFile for writing does not create missing folders, so the data folder is made
        // first.
        std::filesystem::create_directories(dataFile(""));
        QFile out(QString::fromStdString(dataFile("TracelonSupervisor.conf").string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(list.toBytes());
        // Closed explicitly so that the whole list is on disk before the host starts and reads it.
        out.close();
        startHost("wait 10\n");
        // Installed before the window is built. The window gets the same translator, so a language
        // loaded into it later takes effect in the whole application.
        QCoreApplication::installTranslator(&m_translator);
        m_window = std::make_unique<Manager::TracelonConfig>(m_proxies.get(), &m_translator);
        m_model = m_window->appTableModel();
    }
    // The window goes first, while the proxies it uses still exist. Language, translator and unit
    // belong to the whole process, so they are put back; otherwise the next test could start with
    // translated texts or in inches.
    void TearDown() override
    {
        m_window.reset();
        (void)Kit::TracelonApplication::installLanguage(m_translator, QStringLiteral("English"));
        QCoreApplication::removeTranslator(&m_translator);
        Tqn::setCurrentUnitIndex(0);
        KitTest::RealHost::TearDown();
    }
    // The host's list as it stands now, not the cache.
    const TqnSD::AppConfig& hostEntry(int row)
    {
        // Dropping the cached list makes the model fetch it again. Use the result at once, because
        // the next call drops the list again.
        m_proxies->appConfigList.reset();
        return *m_model->entry(row);
    }
    QString shown(int row, int column) const { return m_model->data(m_model->index(row, column)).toString(); }

    QTranslator m_translator;
    std::unique_ptr<Manager::TracelonConfig> m_window;
    // Belongs to the window, so it must not be used once m_window has been reset.
    AppTableModel* m_model = nullptr;
};

TEST_F(AppTable, ShowsTheHostsProgramsWithAnEmptySlotAsEnglish)
{
    ASSERT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(m_model->columnCount(), 4);
    EXPECT_EQ(shown(kProbeRow, AppTableModel::ApplicationColumn), QStringLiteral("tracelonprobe"));
    EXPECT_EQ(shown(kProbeRow, AppTableModel::VersionColumn), QStringLiteral("1.0 (test)"));
    EXPECT_EQ(shown(kProbeRow, AppTableModel::LanguageColumn), QStringLiteral("English"));
    EXPECT_EQ(shown(kProbeRow, AppTableModel::UnitsColumn), Tqn::unitName(0));
    EXPECT_EQ(shown(kManagerRow, AppTableModel::ApplicationColumn), QStringLiteral("Manager"));
    EXPECT_EQ(shown(kManagerRow, AppTableModel::LanguageColumn), QStringLiteral("English")) << "none chosen yet";
    EXPECT_EQ(m_model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Language"));
    // The manager's own row in dark grey; the other in the default colour.
    EXPECT_TRUE(m_model->data(m_model->index(kManagerRow, 0), Qt::ForegroundRole).isValid());
    // An invalid value leaves the colour to the view, so only the manager's row departs from the
    // default.
    EXPECT_FALSE(m_model->data(m_model->index(kProbeRow, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m_model->flags(m_model->index(kProbeRow, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m_model->flags(m_model->index(kProbeRow, 3)) & Qt::ItemIsEditable);
    // The row the host names first (109) is selected, in the table's own colour even under the
    // manager's style, which polishes every item view with its own palette.
    QApplication::setStyle(new Manager::ManagerStyle);
    // The window has to be shown because a style polishes widgets when they first appear, and that
    // is the moment the table's highlight colour could be lost.
    m_window->show();
    QTableView* view = m_window->form().appTableView->view();
    EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Highlight), QColor(51, 153, 255));
    ASSERT_TRUE(view->selectionModel()->hasSelection());
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), kManagerRow);
    // The window is destroyed before the style it was drawn with is replaced. The style is
    // application-wide, so it is set back for the tests that follow.
    m_window.reset();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

TEST_F(AppTable, TheEditorsOfferTheEntrysChoices)
{
    // The delegate is called directly with plain combo boxes, so no view and no editing session
    // are needed.
    Manager::AppTableCombo combo;
    QComboBox languages;
    combo.setEditorData(&languages, m_model->index(kProbeRow, AppTableModel::LanguageColumn));
    ASSERT_EQ(languages.count(), 2);
    EXPECT_EQ(languages.itemText(0), QStringLiteral("English"));
    EXPECT_EQ(languages.itemText(1), QStringLiteral("Greek"));
    EXPECT_EQ(languages.currentIndex(), 0);
    QComboBox units;
    combo.setEditorData(&units, m_model->index(kProbeRow, AppTableModel::UnitsColumn));
    ASSERT_EQ(units.count(), 2);
    // The item's data is the unit's own index, not its place in the list: the second choice is
    // unit 3.
    EXPECT_EQ(units.itemData(1).toInt(), 3);
    EXPECT_EQ(units.itemText(1), Tqn::unitName(3));
    EXPECT_EQ(units.currentData().toInt(), 0);
}

// A language is found by its shown name and stored as its slot number, so Greek becomes 1. A name
// the program does not offer is refused and the host's value stays as it was.
TEST_F(AppTable, AnotherProgramsLanguageGoesToTheHost)
{
    ASSERT_TRUE(m_model->setData(m_model->index(kProbeRow, AppTableModel::LanguageColumn), QStringLiteral("Greek")));
    EXPECT_EQ(hostEntry(kProbeRow).runLangIdx(), 1);
    // The empty slot matches as "English".
    ASSERT_TRUE(m_model->setData(m_model->index(kProbeRow, AppTableModel::LanguageColumn), QStringLiteral("English")));
    EXPECT_EQ(hostEntry(kProbeRow).runLangIdx(), 0);
    EXPECT_FALSE(m_model->setData(m_model->index(kProbeRow, AppTableModel::LanguageColumn), QStringLiteral("Klingon")));
    EXPECT_EQ(hostEntry(kProbeRow).runLangIdx(), 0);
    EXPECT_FALSE(m_model->setData(m_model->index(kProbeRow, AppTableModel::VersionColumn), QStringLiteral("2.0")));
}

TEST_F(AppTable, TheManagersOwnLanguageLoadsAtOnceAndIsNotSentAsAnotherPrograms)
{
    QPushButton* setup = m_window->form().setupButton;
    EXPECT_EQ(setup->text(), QStringLiteral("Setup"));
    ASSERT_TRUE(
        m_model->setData(m_model->index(kManagerRow, AppTableModel::LanguageColumn), QStringLiteral("Testish")));
    // The translation's change reaches the window through the event loop.
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return setup->text() == QStringLiteral("Set-up (testish)");
    })) << setup->text().toStdString();
    // The index is still -1 after a fresh fetch, so the manager's language was applied locally
    // without being stored as a program's choice. The probe's entry must not have been touched
    // either.
    EXPECT_EQ(hostEntry(kManagerRow).runLangIdx(), -1) << "no request 105";
    EXPECT_EQ(hostEntry(kProbeRow).runLangIdx(), 0);
}

TEST_F(AppTable, UnitsOfTheManagersRowHoldAtOnceAndOthersGoToTheHost)
{
    ASSERT_EQ(Tqn::currentUnitIndex(), 0);
    // The host keeps no units for the manager, so it refuses them; the manager's own holds.
    (void)m_model->setData(m_model->index(kManagerRow, AppTableModel::UnitsColumn), Tqn::unitName(3));
    EXPECT_EQ(Tqn::currentUnitIndex(), 3);
    // Set back to 0 so that the next edit can show that it leaves the manager's unit alone; with 3
    // already in force, a wrong change to 3 would go unnoticed.
    Tqn::setCurrentUnitIndex(0);
    ASSERT_TRUE(m_model->setData(m_model->index(kProbeRow, AppTableModel::UnitsColumn), Tqn::unitName(3)));
    EXPECT_EQ(hostEntry(kProbeRow).curUnit(), 3);
    EXPECT_EQ(Tqn::currentUnitIndex(), 0) << "another program's unit leaves the manager's";
    // An unknown unit name is refused, and the fresh fetch shows that the earlier choice is still
    // stored.
    EXPECT_FALSE(m_model->setData(m_model->index(kProbeRow, AppTableModel::UnitsColumn), QStringLiteral("parsec")));
    EXPECT_EQ(hostEntry(kProbeRow).curUnit(), 3);
}

// --- A damaged list ---------------------------------------------------------------------------

class DamagedList : public ClientTest::ChannelFixture { };

TEST_F(DamagedList, GivesAnEmptyTableThatRefusesEdits)
{
    ClientTest::RecordingHost host(ClientTest::fastOptions());
    Tqn::Ipc::ServiceProxies proxies;
    // The flag says that the request succeeded, but the forty bytes after it are not a program
    // list. The model therefore has to notice the damage while reading and cannot rely on the
    // flag. The answer is set before the proxies connect, so it is ready for the first request.
    host.setAnswer(ProgramListMsg::ConfigList,
        Tqn::Ipc::PayloadWriter().writeBool(true).writeByteArray(QByteArray(40, 'x')).take());
    host.recordAll();
    host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, ClientTest::fastOptions()); });
    AppTableModel model(&proxies);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.entry(0));
    // In an empty model index() gives an invalid index, so data() and setData() must cope with
    // one.
    EXPECT_FALSE(model.setData(model.index(0, AppTableModel::LanguageColumn), QStringLiteral("English")));
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    // The refused edit must stop inside the model: the host receives no request to change a
    // language or a unit.
    EXPECT_EQ(host.count(ProgramListMsg::SetLanguage), 0u);
    EXPECT_EQ(host.count(ProgramListMsg::SetUnit), 0u);
}

} // namespace app_table_test
} // namespace
