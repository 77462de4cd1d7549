// A door job through the window on the simulated arm, as the templater makes it: started on the
// new-measurement page, measured with the remote on the door page, closed and saved, opened again
// from the Open page and changed or started there. What the page shows and what the job's file
// holds are read back after each step.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"
#include "shell/tests/DoorSite.h"

#include "client/tests/RecordingHost.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/TracelonApp.h"
#include "kit/tests/KitHostSupport.h"
#include "library/FieldKeys.h"
#include "measuring/MsrDoorFrame.h"
#include "measuring/MsrDoorMsrWidget.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"
#include "shell/MainWindowForm.h"

#include "base/geometry/Contour.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTreeView>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace door_job_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using Ulv::Vec2;
using Ulv::Vec3;
namespace K = Field::Keys;

using DoorSite::kFramePoints;
using DoorSite::kHeight;
using DoorSite::kWidth;
using DoorSite::onDoor;
using DoorSite::outline;

std::string mm(const Vec3& p)
{
    std::ostringstream s;
    s.precision(17);
    s << "mm " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    return s.str();
}

// The three lengths of the page's reveal group, by the edit that holds each.
enum class Length { Around, Floor, Offset };

Kit::LineEdit* edit(FieldMeasuring::MsrDoorFrame& frame, Length length)
{
    switch (length) {
    case Length::Around:
        return frame.revealAroundEdit;
    case Length::Floor:
        return frame.revealFloorEdit;
    case Length::Offset:
        return frame.floorOffsetEdit;
    }
    return nullptr;
}

const char* key(Length length)
{
    switch (length) {
    case Length::Around:
        return K::kDoorRevealAround;
    case Length::Floor:
        return K::kDoorRevealFloor;
    case Length::Offset:
        return K::kDoorFloorOffset;
    }
    return "";
}

// What a door job's file holds of its leaf: the blank and the box of the stored leaf contour.
struct Leaf {
    int32_t state = -1;
    double blankWidth = 0.0;
    double blankHeight = 0.0;
    Ulv::Rect_Ax box;
};

Leaf leafOf(const QString& path)
{
    Leaf leaf;
    const std::unique_ptr<TqnSD::Opening> opening = FieldMeasuring::MsrDoorFrame::readOpeningFile(path);
    auto* door = dynamic_cast<TqnSD::SingleDoor*>(opening.get());
    if (door == nullptr)
        return leaf;
    leaf.state = door->state();
    if (door->blank() != nullptr) {
        leaf.blankWidth = door->blank()->width;
        leaf.blankHeight = door->blank()->height;
    }
    const TqnSD::MsrPoly* poly = TqnSD::doorLayerObject(door->model(), TqnSD::OpeningLayerContour, 0);
    if (poly != nullptr && poly->contour() != nullptr)
        leaf.box = *poly->contour();
    return leaf;
}

class DoorJobArm : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            const QString title = box.windowTitle();
            m_boxes.push_back(title + QStringLiteral(": ") + box.textLabel->text());
            const auto answer = m_answers.find(title);
            return answer != m_answers.end() ? answer->second : int(Kit::MsgBox::Ok);
        });
        m_answers[QStringLiteral("Door Modified")] = Kit::MsgBox::Yes;
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
        QSettings settings;
        for (Length length : { Length::Around, Length::Floor, Length::Offset })
            settings.setValue(QLatin1String(key(length)), 0.0);
        settings.setValue(QLatin1String(K::kDoorHingeQty), 0);
        settings.setValue(QLatin1String(K::kDoorLockQty), 0);
    }

    // The arm passes its marks at every reset of the encoders after the first and plays one
    // press of the remote at each step once the test lets it.
    std::string script(const std::vector<Vec3>& presses) const
    {
        std::ostringstream s;
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < presses.size(); ++i)
            s << "await " << file("press" + std::to_string(i)).string() << '\n'
              << mm(presses[i]) << "wait 20\nbutton 1\n";
        return s.str();
    }

    void startWindow(const std::vector<Vec3>& presses)
    {
        ASSERT_NO_FATAL_FAILURE(startHost(script(presses)));
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
        ASSERT_TRUE(calibration);
        m_penRadius = calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)].rad();
        m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
        // The templater's small screen.
        m_window->resize(800, 600);
        m_window->show();
    }

    FieldMeasuring::MsrDoorFrame& frame() const { return *m_window->form().msrDoorFrame; }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString jobPath(const QString& name) const
    {
        return m_folders.filePath(QStringLiteral("projects/new/Job/") + name + QLatin1String(".tqno"));
    }
    int32_t framePoints() const
    {
        const TqnSD::Opening* opening = frame().opening();
        const TqnSD::MsrPoly* poly
            = opening != nullptr ? TqnSD::doorLayerObject(opening->model(), TqnSD::OpeningLayerContour, 0) : nullptr;
        return poly != nullptr ? poly->count() : 0;
    }
    bool measuring() const { return frame().measuringWidget()->isMeasuring(); }

    // The new-measurement page's Start of a door job of that name in the project "Job".
    void startNewDoor(const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* page = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = page->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        page->projectList->setCurrentItem(job[0]);
        page->fileEdit->setText(name);
        button("doorMsrModeButton")->click();
        button("msrNewStartButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kDoorMsrPage) << m_boxes.join(u'\n').toStdString();
    }

    // The door page's Start, with the index dialog that closes once the arm passes its marks.
    void pressStart()
    {
        KitTest::IndexDialogGuard guard(60s);
        button("msrDoorStartButton")->click();
    }

    // The remote's presses from..to of the script, each taken as the next frame point.
    void press(std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) {
            const int32_t before = framePoints();
            std::ofstream(file("press" + std::to_string(i))) << "go";
            ASSERT_TRUE(ClientTest::pumpUntil([&] { return framePoints() == before + 1; }, 30s)) << "press " << i;
        }
    }

    // Measured all round: the door processor has run once the page takes no more presses.
    void measureWhole(std::size_t from)
    {
        pressStart();
        ASSERT_TRUE(measuring()) << m_boxes.join(u'\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(press(from, from + kFramePoints));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return !measuring(); }, 10s));
        ASSERT_EQ(frame().opening()->state(), 1) << m_boxes.join(u'\n').toStdString();
    }

    // The page's Close; "Door Modified" is answered as the test set it.
    void closePage()
    {
        button("msrDoorCloseButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();
    }

    // Open > the job of that name in the project "Job".
    void openJob(const QString& name)
    {
        m_window->showPage(FieldCore::kOpenFilePage, true);
        FieldProjects::OpenFileFrame* page = m_window->form().openFileFrame;
        QAbstractItemModel* folders = page->folderTree->model();
        const QModelIndexList rows = folders->match(folders->index(0, 0), Qt::DisplayRole, QStringLiteral("Job"), -1,
            Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(rows.size(), 1);
        page->folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
        bool found = false;
        for (int row = 0; row < page->fileListModel()->rowCount(); ++row) {
            const QModelIndex index = page->fileListModel()->index(row);
            if (index.data().toString() == name) {
                page->fileList->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
                found = true;
            }
        }
        ASSERT_TRUE(found) << name.toStdString();
        page->openButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kDoorMsrPage) << m_boxes.join(u'\n').toStdString();
        ASSERT_NE(frame().opening(), nullptr);
    }

    double m_penRadius = 0.0;
    QStringList m_boxes;
    std::map<QString, int> m_answers;
};

// A shown "u/v" as two numbers.
std::optional<Vec2> shownPoint(const QString& text)
{
    const QStringList parts = text.split(u'/');
    bool a = false, b = false;
    const Vec2 p(parts.value(0).toDouble(&a), parts.value(1).toDouble(&b));
    if (parts.size() != 2 || !a || !b)
        return std::nullopt;
    return p;
}

// ---------------------------------------------------------------- a length changed on a measured door

struct ChangedLengthRow {
    const char* name;
    Length length;
    double value;
    // The leaf the measured door gives with the value set: narrower by the reveal on each side,
    // lower by the top reveal and by the floor's allowance (floor reveal and floor offset).
    double narrower;
    double lower;
};

void PrintTo(const ChangedLengthRow& row, std::ostream* out)
{
    *out << row.name;
}

class ALengthChangedOnAMeasuredDoor : public DoorJobArm, public testing::WithParamInterface<ChangedLengthRow> { };

TEST_P(ALengthChangedOnAMeasuredDoor, GivesTheLeafTheDoorMeasuredWithItGives)
{
    const ChangedLengthRow& row = GetParam();
    // The same door measured twice: first without the value, then with it set before measuring.
    std::vector<Vec3> presses;
    for (int run = 0; run < 2; ++run)
        for (const Vec2& p : outline())
            presses.push_back(onDoor(p));
    ASSERT_NO_FATAL_FAILURE(startWindow(presses));

    ASSERT_NO_FATAL_FAILURE(startNewDoor(QStringLiteral("Changed")));
    ASSERT_NO_FATAL_FAILURE(measureWhole(0));
    ASSERT_NO_FATAL_FAILURE(closePage());
    const Leaf measured = leafOf(jobPath(QStringLiteral("Changed")));
    const double r = m_penRadius;
    ASSERT_EQ(measured.state, 1);
    EXPECT_NEAR(measured.blankWidth, kWidth + 2 * r, 0.2);
    EXPECT_NEAR(measured.blankHeight, kHeight + 2 * r, 0.2);

    // The page shows the leaf the file holds: its lower left corner at 0/0, its upper right one
    // as wide and high as the leaf.
    const auto expectTheLeafShown = [this](double width, double height) {
        const auto& fields = frame().measuringWidget()->frameFields();
        const std::optional<Vec2> low = shownPoint(fields[0]->text());
        const std::optional<Vec2> high = shownPoint(fields[6]->text());
        ASSERT_TRUE(low && high) << fields[0]->text().toStdString() << ", " << fields[6]->text().toStdString();
        EXPECT_NEAR(low->x, 0.0, 0.15);
        EXPECT_NEAR(low->y, 0.0, 0.15);
        EXPECT_NEAR(high->x, width, 0.15);
        EXPECT_NEAR(high->y, height, 0.15);
    };
    ASSERT_NO_FATAL_FAILURE(expectTheLeafShown(measured.blankWidth, measured.blankHeight));

    // Opened again, the value typed, Close > Yes: the page shows the leaf cut with it at once.
    ASSERT_NO_FATAL_FAILURE(openJob(QStringLiteral("Changed")));
    ASSERT_NO_FATAL_FAILURE(expectTheLeafShown(measured.blankWidth, measured.blankHeight));
    Kit::LineEdit* typed = edit(frame(), row.length);
    typed->setText(QString::number(row.value));
    emit typed->editingFinished();
    ASSERT_NO_FATAL_FAILURE(expectTheLeafShown(kWidth + 2 * r - row.narrower, kHeight + 2 * r - row.lower));
    ASSERT_NO_FATAL_FAILURE(closePage());

    // The same door measured with the value set from the start.
    QSettings().setValue(QLatin1String(key(row.length)), row.value);
    ASSERT_NO_FATAL_FAILURE(startNewDoor(QStringLiteral("Direct")));
    EXPECT_EQ(edit(frame(), row.length)->text(), QString::number(row.value, 'f', 1));
    ASSERT_NO_FATAL_FAILURE(measureWhole(kFramePoints));
    ASSERT_NO_FATAL_FAILURE(expectTheLeafShown(kWidth + 2 * r - row.narrower, kHeight + 2 * r - row.lower));
    ASSERT_NO_FATAL_FAILURE(closePage());

    const Leaf changed = leafOf(jobPath(QStringLiteral("Changed")));
    const Leaf direct = leafOf(jobPath(QStringLiteral("Direct")));
    ASSERT_EQ(direct.state, 1);
    EXPECT_NEAR(direct.blankWidth, kWidth + 2 * r - row.narrower, 0.2);
    EXPECT_NEAR(direct.blankHeight, kHeight + 2 * r - row.lower, 0.2);
    EXPECT_EQ(changed.state, 1);
    EXPECT_NEAR(changed.blankWidth, direct.blankWidth, 1e-6);
    EXPECT_NEAR(changed.blankHeight, direct.blankHeight, 1e-6);
    ASSERT_TRUE(changed.box.valid && direct.box.valid);
    for (int corner = 0; corner < 2; ++corner) {
        const Vec3& a = corner == 0 ? changed.box.minCorner : changed.box.maxCorner;
        const Vec3& b = corner == 0 ? direct.box.minCorner : direct.box.maxCorner;
        EXPECT_LT(a.distance(b), 1e-6) << corner;
    }
    EXPECT_NEAR(changed.box.maxCorner.x - changed.box.minCorner.x, direct.blankWidth, 0.2);
    EXPECT_NEAR(changed.box.maxCorner.y - changed.box.minCorner.y, direct.blankHeight, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Rows, ALengthChangedOnAMeasuredDoor,
    testing::Values(ChangedLengthRow { "RevealAround", Length::Around, 5.0, 10.0, 5.0 },
        ChangedLengthRow { "FloorReveal", Length::Floor, 8.0, 0.0, 8.0 },
        ChangedLengthRow { "FloorOffset", Length::Offset, 20.0, 0.0, 20.0 }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- Start on a door measured half-way

struct HalfMeasuredRow {
    const char* name;
    int answer; // to the question before measuring starts again
};

void PrintTo(const HalfMeasuredRow& row, std::ostream* out)
{
    *out << row.name;
}

class StartOnAReopenedHalfMeasuredDoor : public DoorJobArm, public testing::WithParamInterface<HalfMeasuredRow> { };

TEST_P(StartOnAReopenedHalfMeasuredDoor, AsksBeforeItErasesThePoints)
{
    const HalfMeasuredRow& row = GetParam();
    std::vector<Vec3> presses;
    for (int k = 0; k < 4; ++k)
        presses.push_back(onDoor(outline()[std::size_t(k)]));
    // Where the arm stands for the press after the question.
    presses.push_back(onDoor({ 0, 0 }));
    ASSERT_NO_FATAL_FAILURE(startWindow(presses));
    ASSERT_NO_FATAL_FAILURE(startNewDoor(QStringLiteral("Half")));
    pressStart();
    ASSERT_TRUE(measuring());
    ASSERT_NO_FATAL_FAILURE(press(0, 4));
    // Close while measuring, Yes to saving: the job is kept with its four points.
    ASSERT_NO_FATAL_FAILURE(closePage());
    QFile saved(jobPath(QStringLiteral("Half")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray stored = saved.readAll();
    saved.close();

    ASSERT_NO_FATAL_FAILURE(openJob(QStringLiteral("Half")));
    ASSERT_EQ(framePoints(), 4);
    const QString shown = frame().measuringWidget()->frameFields()[3]->text();
    m_boxes.clear();
    m_answers[QStringLiteral("Measurement exists")] = row.answer;
    pressStart();
    ASSERT_EQ(m_boxes.size(), 1) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(m_boxes[0],
        QStringLiteral(
            "Measurement exists: Measuring again erases the points measured so far.\nMeasure the door again?"));
    if (row.answer != Kit::MsgBox::Yes) {
        EXPECT_FALSE(measuring());
        EXPECT_EQ(framePoints(), 4);
        EXPECT_EQ(frame().measuringWidget()->frameFields()[3]->text(), shown);
        // Nothing changed: Close asks nothing and leaves the file as it was.
        m_boxes.clear();
        ASSERT_NO_FATAL_FAILURE(closePage());
        EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), stored);
        return;
    }
    // Yes: measuring starts again from the first point.
    ASSERT_TRUE(measuring());
    EXPECT_EQ(framePoints(), 0);
    ASSERT_NO_FATAL_FAILURE(press(4, 5));
    EXPECT_EQ(framePoints(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartOnAReopenedHalfMeasuredDoor,
    testing::Values(HalfMeasuredRow { "NoKeepsThePoints", Kit::MsgBox::No },
        HalfMeasuredRow { "YesMeasuresAgain", Kit::MsgBox::Yes }),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the page's values

// The room a line edit has for its text, as the style lays it out.
int textRoom(QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    // The line edit keeps two pixels on either side of its text.
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - margins.left()
        - margins.right() - 4;
}

TEST_F(DoorJobArm, ThePageShowsEveryValueWholeWithItsHeightAboveTheFloorOffset)
{
    // The program's own font, as its start sets it with the language.
    const QFont before = QApplication::font();
    QTranslator translator;
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(translator, QStringLiteral("English")));
    const struct FontBack {
        QFont font;
        ~FontBack() { QApplication::setFont(font); }
    } back { before };
    constexpr double offset = 20.0;
    QSettings settings;
    settings.setValue(QLatin1String(K::kDoorFloorOffset), offset);
    settings.setValue(QLatin1String(K::kDoorHingeQty), 2);
    settings.setValue(QLatin1String(K::kDoorLockQty), 1);
    // Hinges on the left (the situation outside, hinges left), the lock on the right.
    const std::vector<Vec2> marks = DoorSite::hingesAndLock();
    std::vector<Vec3> presses;
    for (const Vec2& p : outline())
        presses.push_back(onDoor(p));
    for (const Vec2& p : marks)
        presses.push_back(onDoor(p));
    ASSERT_NO_FATAL_FAILURE(startWindow(presses));
    ASSERT_NO_FATAL_FAILURE(startNewDoor(QStringLiteral("Tall")));
    pressStart();
    ASSERT_TRUE(measuring());
    ASSERT_NO_FATAL_FAILURE(press(0, kFramePoints));
    const auto marksTaken = [this] {
        const TqnSD::MsrDataModel& model = frame().opening()->model();
        return TqnSD::doorLayerObjectCount(model, TqnSD::OpeningLayerHinges)
            + TqnSD::doorLayerObjectCount(model, TqnSD::OpeningLayerLocks);
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        std::ofstream(file("press" + std::to_string(kFramePoints + i))) << "go";
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return marksTaken() == int32_t(i + 1); }, 30s)) << "mark " << i;
    }
    FieldMeasuring::MsrDoorMsrWidget& widget = *frame().measuringWidget();
    if (const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR"); !folder.isEmpty())
        m_window->grab().save(folder + QStringLiteral("/door-page-values.png"));
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !measuring(); }, 10s));
    ASSERT_EQ(frame().opening()->state(), 1) << m_boxes.join(u'\n').toStdString();

    // The measured points with the pen's radius towards the frame, heights above the floor the
    // door will stand on.
    const double r = m_penRadius;
    // The values are taken from the frame's lower left corner, where the pen's edge touched.
    const double w = kWidth + 2 * r, h = kHeight + 2 * r;
    const std::vector<Vec2> frameExpected { { 0, 0 }, { 0, kHeight * 0.25 + r }, { 0, kHeight * 0.5 + r },
        { 0, kHeight * 0.75 + r }, { 0, h }, { w * 0.5, h }, { w, h }, { w, kHeight * 0.75 + r },
        { w, kHeight * 0.5 + r }, { w, kHeight * 0.25 + r }, { w, 0 } };
    std::vector<std::pair<QLineEdit*, Vec2>> fields;
    // The floor points are the leaf's foot, which stands on the floor the door will stand on.
    for (int i = 0; i < kFramePoints; ++i)
        fields.emplace_back(widget.frameFields()[std::size_t(i)],
            frameExpected[std::size_t(i)] - Vec2(0, i == 0 || i == kFramePoints - 1 ? 0.0 : offset));
    // A hinge or lock is shown where the pen's edge touched it.
    fields.emplace_back(widget.hingeFields()[0], Vec2(marks[0].x, marks[0].y + r - offset));
    fields.emplace_back(widget.hingeFields()[1], Vec2(marks[1].x, marks[1].y + r - offset));
    fields.emplace_back(widget.lockFields()[0], Vec2(marks[2].x + 2 * r, marks[2].y + r - offset));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QLineEdit& field = *fields[i].first;
        SCOPED_TRACE(testing::Message() << "field " << i << ": " << field.text().toStdString());
        ASSERT_TRUE(field.isVisibleTo(m_window.get()));
        const std::optional<Vec2> p = shownPoint(field.text());
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, fields[i].second.x, 0.15);
        EXPECT_NEAR(p->y, fields[i].second.y, 0.15);
        // Whole: the text fits the field and starts at its beginning.
        EXPECT_LE(QFontMetrics(field.font()).horizontalAdvance(field.text()), textRoom(field));
        EXPECT_EQ(field.width(), 122);
        // And the field lies whole on the page, beside the picture of the door.
        EXPECT_TRUE(widget.rect().contains(field.geometry()))
            << field.geometry().x() << "+" << field.geometry().width() << " in " << widget.width();
    }
}

} // namespace door_job_arm_test
} // namespace
