// The information buttons of the new-file page inside a window that edits information: the
// project's information read from its file or its template, edited and stored as the project's
// file under "new" (its folder made when missing); the new measurement's information edited on
// a copy and given to the measurement only when accepted; what each refusal says.

#include "projects/InformationWindow.h"
#include "projects/NewFileFrame.h"
#include "projects/ProjectInfoFile.h"

#include "ProjectsTestSupport.h"

#include "base/Exceptions.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {
namespace new_file_info_test {

// A field without a value may come as null, which QString::fromUtf16 is spared here; it compares
// equal to an empty text.
QString text(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

// A window whose information dialog runs a step of the test on the list and answers as told.
class InfoWindow : public QWidget, public FieldProjects::InformationWindow {
public:
    // What the window was given, copied at the time of the call, since the list itself may be
    // changed or gone when the test looks.
    struct Call {
        bool isProjectInfo;
        bool allowSaveAsDefault;
        QString title;
        QStringList fields;
        QString firstValue;
    };

    bool editInformation(QWidget* caller, TqnSD::MsrAttrList& list, bool isProjectInfo, bool allowSaveAsDefault,
        const QString& title) override
    {
        // Taken before the answer is applied, so `firstValue` is what the frame passed in and not
        // the "Anna" set further down.
        Call call { isProjectInfo, allowSaveAsDefault, title, {}, text(list.getString(0)) };
        for (int32_t i = 0; i < list.definitions().count(); ++i)
            call.fields << text(list.definitions()[i].name());
        calls.push_back(call);
        EXPECT_NE(caller, nullptr);
        // Cancelling returns before the list is touched, as a dialog closed without accepting
        // would.
        if (!accept)
            return false;
        EXPECT_TRUE(list.set(0, u"Anna"));
        return true;
    }
    // The project is noted even when storing is refused. Otherwise the real function writes the
    // file, so that storedUser() reads back true contents.
    bool saveProjectInformation(TqnSD::MsrAttrList* list, const QString& project) override
    {
        stores << project;
        return storing && list && FieldProjects::storeProjectInfoFile(project, *list).ok();
    }
    void setMenuAreaEnabled(bool) override { }

    bool accept = true;
    // False makes storing fail without writing anything.
    bool storing = true;
    std::vector<Call> calls;
    QStringList stores;
};

class InfoButtons : public ProjectsTest::DeviceFolders {
protected:
    void SetUp() override
    {
        DeviceFolders::SetUp();
        auto calibration = std::make_shared<TqnSD::MsrCalib>();
        calibration->setSerialNr(u"SN-42");
        // The window is the frame's parent and deletes it, so the fixture holds a plain pointer.
        // It is also how the frame reaches the information dialog: a frame without such a parent
        // edits nothing.
        frame = new FieldProjects::NewFileFrame(&window);
        // The lambda holds its own shared pointer, which keeps the calibration alive after SetUp
        // returns.
        frame->setDevice({ [calibration] { return calibration; }, [] { return 0; }, {}, [] { return true; } });
    }
    void prepare(bool allowSaveAsDefault = true) { frame->prepare(true, TqnSD::PlaneMode2, allowSaveAsDefault); }
    void select(const QString& project) const
    {
        const QList<QListWidgetItem*> found = frame->projectList->findItems(project, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        frame->projectList->setCurrentItem(found.front());
    }
    QString storedUser() const
    {
        QFile file(path(QStringLiteral("new/Smith/info.tqpa")));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<none>");
        const auto stored = FieldProjects::readProjectInfo(file.readAll());
        return stored ? text(stored->getString(0)) : QStringLiteral("<damaged>");
    }

    InfoWindow window;
    FieldProjects::NewFileFrame* frame = nullptr;
};

TEST_F(InfoButtons, AreEnabledAndReachTheirSlots)
{
    EXPECT_TRUE(frame->infoProjectButton->isEnabled());
    EXPECT_TRUE(frame->infoFileButton->isEnabled());
    makeFolder(QStringLiteral("new/Smith"));
    prepare();
    select(QStringLiteral("Smith"));
    // click() goes through the button's signal and does nothing on a disabled button, so this
    // covers the connection that the direct slot calls in the other tests pass by.
    frame->infoProjectButton->click();
    frame->infoFileButton->click();
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_TRUE(window.calls[0].isProjectInfo);
    EXPECT_EQ(window.calls[0].title, QStringLiteral("Project Info"));
    EXPECT_FALSE(window.calls[1].isProjectInfo);
    EXPECT_EQ(window.calls[1].title, QStringLiteral("Measurement Info"));
}

TEST_F(InfoButtons, AProjectKnownOnlyInTransferGetsItsTemplateFieldsAndItsFileUnderNew)
{
    makeFolder(QStringLiteral("inTransfer/Smith"));
    // The false is handed on to the window as `allowSaveAsDefault`, checked below.
    prepare(false);
    frame->projectList->setCurrentItem(nullptr);
    frame->on_infoProjectButton_clicked();
    EXPECT_TRUE(window.calls.empty()) << "no project selected";

    select(QStringLiteral("Smith"));
    frame->on_infoProjectButton_clicked();
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_FALSE(window.calls[0].allowSaveAsDefault);
    // No information file exists yet, so the fields come from the template.
    EXPECT_EQ(window.calls[0].fields, QStringList({ "User", "Location", "Remarks" }));
    EXPECT_EQ(window.stores, QStringList({ "Smith" }));
    EXPECT_EQ(storedUser(), QStringLiteral("Anna"));
    EXPECT_TRUE(titles.isEmpty());

    // The stored file is what the next edit starts from.
    frame->on_infoProjectButton_clicked();
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[1].firstValue, QStringLiteral("Anna"));
}

struct ProjectRow {
    const char* name;
    bool accept;
    bool storing;
    // What lies at new/Smith before: nothing, a folder with a damaged file, a plain file.
    const char* before;
    QStringList titles;
    const char* stored;
};

class ProjectInfo : public InfoButtons, public testing::WithParamInterface<ProjectRow> { };

TEST_P(ProjectInfo, IsStoredOnlyWhenAcceptedAndAFailureIsSaid)
{
    const ProjectRow& row = GetParam();
    // Puts Smith in the project list for every row, whatever lies at new/Smith.
    makeFolder(QStringLiteral("inTransfer/Smith"));
    if (QByteArray(row.before) == "damaged")
        touch(QStringLiteral("new/Smith/info.tqpa"), "not an information file");
    if (QByteArray(row.before) == "file")
        touch(QStringLiteral("new/Smith"), "in the way");
    window.accept = row.accept;
    window.storing = row.storing;
    prepare();
    select(QStringLiteral("Smith"));
    frame->on_infoProjectButton_clicked();
    EXPECT_EQ(titles, row.titles);
    // With a plain file in the way only the message and the missing file are checked, not whether
    // the dialog was opened.
    if (QByteArray(row.before) != "file") {
        ASSERT_EQ(window.calls.size(), 1u);
        EXPECT_EQ(window.calls[0].firstValue, QString()) << "a damaged file gives the template's empty fields";
    }
    EXPECT_EQ(storedUser(), QString::fromUtf8(row.stored));
}

// An accepted edit replaces a damaged file, while a cancelled one leaves it, still unreadable. A
// cancelled edit shows no message; a failed store does, and leaves no file.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectInfo,
    testing::Values(ProjectRow { "Accepted", true, true, "", {}, "Anna" },
        ProjectRow { "Cancelled", false, true, "", {}, "<none>" },
        ProjectRow { "StoreFails", true, false, "", { "Save Failed" }, "<none>" },
        ProjectRow { "DamagedFileReplaced", true, true, "damaged", {}, "Anna" },
        ProjectRow { "DamagedFileKeptWhenCancelled", false, true, "damaged", {}, "<damaged>" },
        ProjectRow { "FolderIsAFile", true, true, "file", { "Unable To Locate Project" }, "<none>" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InfoButtons, TheMeasurementsInformationChangesOnlyWhenAccepted)
{
    // This frame shares the window but was never prepared. It throws before the dialog is reached,
    // since only one call is counted after the next click.
    FieldProjects::NewFileFrame unprepared(&window);
    EXPECT_THROW(unprepared.on_infoFileButton_clicked(), Ulv::NullPointerException);

    prepare();
    window.accept = false;
    frame->on_infoFileButton_clicked();
    EXPECT_EQ(frame->model()->attrList(), nullptr) << "cancelled: no information given";
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].fields, QStringList({ "User", "Location", "Remarks" }));

    window.accept = true;
    frame->on_infoFileButton_clicked();
    ASSERT_NE(frame->model()->attrList(), nullptr);
    EXPECT_EQ(text(frame->model()->attrList()->getString(0)), QStringLiteral("Anna"));

    // The measurement's own list is edited on a copy.
    ASSERT_TRUE(frame->model()->attrList()->set(0, u"Bert"));
    window.accept = false;
    frame->on_infoFileButton_clicked();
    EXPECT_EQ(window.calls.back().firstValue, QStringLiteral("Bert"));
    EXPECT_EQ(text(frame->model()->attrList()->getString(0)), QStringLiteral("Bert"));
    // A measurement's information stays in the model; storing through the window is for projects
    // only.
    EXPECT_TRUE(window.stores.isEmpty());
}

TEST_F(InfoButtons, OutsideAnInformationWindowNothingIsEditedOrStored)
{
    makeFolder(QStringLiteral("new/Smith"));
    // Has no parent, and so no window that edits information. Both buttons then return without a
    // change, a file or a message, although a project is selected and the measurement is prepared.
    FieldProjects::NewFileFrame alone;
    alone.setDevice({ [] { return std::make_shared<TqnSD::MsrCalib>(); }, [] { return 0; }, {}, [] { return true; } });
    alone.prepare(true, TqnSD::PlaneMode2, true);
    const QList<QListWidgetItem*> found = alone.projectList->findItems(QStringLiteral("Smith"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    alone.projectList->setCurrentItem(found.front());
    alone.on_infoProjectButton_clicked();
    alone.on_infoFileButton_clicked();
    EXPECT_EQ(alone.model()->attrList(), nullptr);
    EXPECT_FALSE(exists(QStringLiteral("new/Smith/info.tqpa")));
    EXPECT_TRUE(titles.isEmpty());
}

} // namespace new_file_info_test
} // namespace
