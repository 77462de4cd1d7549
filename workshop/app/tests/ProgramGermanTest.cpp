// The program in German as a German start shows it: the translation loaded as start-up loads
// it (from "language" beside the program), the window at the size a fresh install opens it.
// Every module's action bar shows each label whole; the Draw module reads German.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Translation.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/draw/tools/ShapeDialogs.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {
namespace program_german_test {

using Workshop::ModuleRole;

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

class ProgramInGerman : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Jobs" / "kitchen");
        std::filesystem::create_directories(dir.path() / "Slabs");
        Workshop::HostSettings().clear();
        Workshop::setHostLanguage(QStringLiteral("Deutsch"));
        ASSERT_TRUE(Workshop::loadTranslation(german)) << Workshop::translationFolder().toStdString();
        ASSERT_FALSE(german.isEmpty());
        static_cast<void>(Workshop::loadQtTranslation(qt, german));
        QCoreApplication::installTranslator(&qt);
        QCoreApplication::installTranslator(&german);
        Workshop::applyDisplaySettings(german);

        ExplorerModule::setSharedRootFolders({ qpath(dir.path() / "Jobs") });
        SlabInventoryModule::Module& slabs = SlabInventoryModule::Module::create(qpath(dir.path() / "Slabs"));
        slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
        ASSERT_TRUE(slabs.openDatabase(false));
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::Module::create(qpath(dir.path() / "Library"));
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        hooks.createMeasureHost = {};
        hooks.destroyMeasureHost = {};
        hooks.checkForUpdates = {};
        hooks.runWelcome = {};
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        LibraryModule::Module::destroy();
        SlabInventoryModule::Module::destroy();
        ExplorerModule::setSharedRootFolders({});
        QCoreApplication::removeTranslator(&german);
        QCoreApplication::removeTranslator(&qt);
        Workshop::applyDisplaySettings();
        Workshop::HostSettings().clear();
    }

    // The module's page, current and laid out at the window's size.
    Workshop::ModuleFrame* show(ModuleRole role)
    {
        window->activateModule(window->indexOf(role));
        QCoreApplication::processEvents();
        Workshop::ModuleFrame* frame = window->frameOf(role);
        if (frame != nullptr && frame->layout() != nullptr)
            frame->layout()->activate();
        return frame;
    }

    TqnTest::TempDir dir;
    QTranslator german;
    QTranslator qt;
    std::unique_ptr<Workshop::TracelonHost> window;
};

struct BarRow {
    const char* name;
    ModuleRole role;
};

void PrintTo(const BarRow& row, std::ostream* os)
{
    *os << row.name;
}

class ActionBarInGerman : public ProgramInGerman, public testing::WithParamInterface<BarRow> { };

// At the window's size of a fresh install, and at a screen's 1280 pixels: each button of the
// bar is as wide as its label needs, lies whole inside the bar and the window, and no two
// overlap.
TEST_P(ActionBarInGerman, ShowsEveryLabelWhole)
{
    // As a fresh install opens it (no stored geometry): the size it asks for, as far as its
    // module buttons let it.
    const QSize opened = window->size();
    EXPECT_EQ(opened.height(), 700);
    EXPECT_LE(opened.width(), 1280);
    for (const QSize size : { opened, QSize(1280, 800) }) {
        window->resize(size);
        Workshop::ModuleFrame* frame = show(GetParam().role);
        ASSERT_NE(frame, nullptr);
        auto* bar = frame->findChild<Workshop::ModuleActionBarWidget*>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        const QRect barOnWindow(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(window->rect().contains(barOnWindow)) << size.width();
        std::vector<QRect> taken;
        int labels = 0;
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (!button->isVisibleTo(bar) || button->parentWidget() != bar)
                continue;
            const std::string label = button->text().toStdString();
            const QFontMetrics metrics(button->font());
            for (const QString& line : button->text().split(u'\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), button->contentsRect().width())
                    << label << " at " << size.width() << " pixels";
            EXPECT_GE(button->width(), button->sizeHint().width()) << label << " at " << size.width();
            EXPECT_GE(button->height(), button->sizeHint().height()) << label << " at " << size.width();
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << label << " at " << size.width();
            for (const QRect& other : taken)
                EXPECT_FALSE(other.intersects(button->geometry())) << label << " at " << size.width();
            taken.push_back(button->geometry());
            labels += button->text().isEmpty() ? 0 : 1;
        }
        EXPECT_GE(labels, 3) << size.width();
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ActionBarInGerman,
    testing::Values(BarRow { "Explorer", ModuleRole::Explorer }, BarRow { "Draw", ModuleRole::Draw },
        BarRow { "Match", ModuleRole::Nest }, BarRow { "Quote", ModuleRole::Quote },
        BarRow { "Measure", ModuleRole::Measure }, BarRow { "Library", ModuleRole::Library },
        BarRow { "SlabStock", ModuleRole::SlabCreator }),
    [](const testing::TestParamInfo<BarRow>& row) { return std::string(row.param.name); });

// What the Draw page shows first reads German: its title, its bar, its tool column and panes,
// and the dialog a shape tool opens.
TEST_F(ProgramInGerman, DrawReadsGerman)
{
    auto* draw = qobject_cast<DrawingModule::DrawingFrame*>(show(ModuleRole::Draw));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->windowTitle(), QStringLiteral("Zeichnen"));

    std::set<QString> bar;
    for (QToolButton* button : draw->actionBar()->findChildren<QToolButton*>()) {
        if (button->isVisibleTo(draw->actionBar()))
            bar.insert(button->text());
    }
    for (const char* text : { "Neu", "Öffnen", "Speichern", "Rückgängig", "Wiederholen", "Zeichnung\nhinzufügen",
             "Datei\nhinzufügen", "Messung\n2D3D-Ansicht" })
        EXPECT_EQ(bar.count(QString::fromUtf8(text)), 1u) << text;
    EXPECT_EQ(draw->frameAction("actionAddDrawing")->toolTip(), QStringLiteral("Neue leere Zeichnung erstellen"));

    // The tool column: each tool says what it does in German.
    std::set<QString> tips;
    for (QAbstractButton* button : draw->findChildren<QAbstractButton*>())
        tips.insert(button->toolTip());
    for (const char* text : { "Linie, Bogen oder Kreis zeichnen", "Form einfügen", "Profil zuweisen",
             "Kontur versetzen", "Stutzen / abrunden" })
        EXPECT_EQ(tips.count(QString::fromUtf8(text)), 1u) << text;

    // The panes: the layers' box and the production pieces.
    std::set<QString> titles;
    for (QGroupBox* box : draw->findChildren<QGroupBox*>())
        titles.insert(box->title());
    EXPECT_EQ(titles.count(QStringLiteral("Layer")), 1u);
    std::set<QString> pieces;
    for (QAbstractButton* button : draw->piecesWidget()->findChildren<QAbstractButton*>())
        pieces.insert(button->text() + u'|' + button->toolTip());
    bool create = false;
    for (const QString& text : pieces)
        create = create || text.startsWith(QStringLiteral("Teil\nerstellen..."));
    EXPECT_TRUE(create);

    // No label of the page stays English.
    for (QAbstractButton* button : draw->findChildren<QAbstractButton*>()) {
        for (const char* english : { "New", "Open", "Save", "Undo", "Redo", "Publish", "Add\ndrawing", "Add\nfile",
                 "Create\npiece...", "View\npieces" })
            EXPECT_NE(button->text(), QLatin1String(english)) << button->objectName().toStdString();
    }

    DrawingModule::InsertRectangleDialog rectangle(draw);
    EXPECT_EQ(rectangle.windowTitle(), QStringLiteral("Maße eingeben"));
    EXPECT_EQ(rectangle.cancelButton()->text(), QStringLiteral("Abbrechen"));
}

} // namespace program_german_test
} // namespace
