// The customer's signature as a templater collects it on a new device, on the simulated arm
// through the device host: a top measured, Edit > the information tool > the Info screen, the
// signer's name typed on the keyboard and Done, the signature drawn, the Info screen's Save; then
// its Close and the edit page's Close; then a transfer. The file is read after each box, without
// the program's reader; the transferred report's signature box is looked at as poppler renders it.
// In English and in Greek.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "base/files/ConfigurationInstall.h"
#include "client/tests/RecordingHost.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "kit/Keyboards.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/TracelonApp.h"
#include "kit/tests/KitHostSupport.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/ProjectInfoFile.h"
#include "report/PdfTemplate.h"
#include "testsupport/PdfInk.h"
#include "testsupport/TestSupport.h"
#include "transfer/ReportInfoFrame.h"
#include "transfer/SignatureFrame.h"
#include "transfer/TransferFileFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrXmlArchiveKey.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace signature_kept_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// A 600 x 400 top at the arm's table, pressed as a hand presses it: no corner to the micrometre,
// the closing press 0.3 mm beside the first.
const std::vector<Vec3> kTop { { 550.0, -350.0, 100.0 }, { 1150.2, -349.7, 100.0 }, { 1149.8, 50.3, 100.1 },
    { 549.9, 49.8, 100.0 }, { 550.3, -349.8, 100.0 } };

struct LanguageRow {
    const char* name;
    // The program's language; empty for English, as a new device has it.
    const char* language;
    // After the Save the Info screen is left for the sketches and shown again, and saved again.
    bool shownAgain;
};

void PrintTo(const LanguageRow& row, std::ostream* out)
{
    *out << row.name;
}

QString shellText(const char* text)
{
    return QCoreApplication::translate("FieldShell::Tracelon8_3D", text);
}

// What the file holds of the signature, read by the outside reader: the element's size and the
// size of each stroke.
struct StoredSignature {
    int size = -1;
    std::vector<int> strokes;
    bool operator==(const StoredSignature&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoredSignature& s)
{
    out << "<signature size=" << s.size << ">";
    for (int n : s.strokes)
        out << " <elem size=" << n << ">";
    return out;
}

std::string keyHex()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : TqnSD::kMsrXmlArchiveKey) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

std::optional<StoredSignature> storedSignature(const QString& path)
{
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/msr_signature.py").string();
    const TqnTest::CheckerResult run
        = TqnTest::runChecker({ TqnTest::systemPython(), checker, path.toStdString(), keyHex() });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (run.exitCode != 0)
        return std::nullopt;
    const QJsonObject read = QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).object();
    StoredSignature s;
    s.size = read.value(QStringLiteral("size")).toInt(-1);
    for (const QJsonValue v : read.value(QStringLiteral("strokes")).toArray())
        s.strokes.push_back(v.toInt());
    return s;
}

class SignatureKept : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<LanguageRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        m_font = QApplication::font();
        QCoreApplication::installTranslator(&m_translator);
        ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(GetParam().language)));
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(box.windowTitle() == shellText("Model Modified") ? Kit::MsgBox::Yes : Kit::MsgBox::Ok);
        });
        // A new device: the Standard configuration its first start installs, no disclaimer set.
        const QString settings = m_folders.filePath(QStringLiteral("settings"));
        // Installed as the first start does, into settings of its own that the program's then take.
        {
            QSettings installed(m_folders.filePath(QStringLiteral("first.conf")), QSettings::IniFormat);
            ASSERT_EQ(FieldShell::installFirstConfiguration(
                          QString::fromStdString(HostTest::binary("Settings")), settings, installed),
                FieldShell::FirstConfiguration::Installed);
            QSettings program;
            for (const QString& key : installed.allKeys())
                program.setValue(key, installed.value(key));
        }
        ASSERT_FALSE(FieldProjects::reportTemplatePath().isEmpty());
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
    }
    void TearDown() override
    {
        ShellTest::ArmWindowFixture::TearDown();
        (void)Kit::TracelonApplication::installLanguage(m_translator, QString());
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::processEvents();
        QApplication::setFont(m_font);
    }

    std::string script() const
    {
        std::ostringstream s;
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i <= kTop.size(); ++i) {
            s << "await " << file("step" + std::to_string(i)).string() << '\n';
            if (i < kTop.size())
                s << SurveySite::mm(kTop[i]) << "wait 20\nbutton 1\n";
            else
                s << "button 3\n";
        }
        return s.str();
    }
    int32_t pointCount() const
    {
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        int32_t n = 0;
        for (int32_t l = 0; l < m.layers().count(); ++l)
            n += m.layers()[l].pointCount(false);
        return n;
    }
    int32_t contourCount() const
    {
        const TqnSD::MsrLayerList& layers = m_window->measurement()->layers();
        return layers[layers.count() - 1].count();
    }
    // The arm's next step let go, waited for until the measurement took it.
    void step()
    {
        const int32_t points = pointCount();
        const int32_t contours = contourCount();
        const bool press = m_next < kTop.size();
        std::ofstream(file("step" + std::to_string(m_next++))) << "go";
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] { return press ? pointCount() == points + 1 : contourCount() == contours + 1; }, 20s))
            << "step " << m_next - 1 << " not taken; " << m_boxes.join(u'\n').toStdString();
    }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // A press of the finger on a button of the screen.
    void tap(QAbstractButton* b) const
    {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    QString path() const { return m_folders.filePath(QStringLiteral("projects/new/Job/top.tqn8")); }
    FieldTransfer::ReportInfoFrame& infoScreen() const { return *m_window->form().reportInfoFrame; }
    FieldTransfer::SignatureFrame& signatureTab() const { return *infoScreen().signatureFrame; }

    void startWindow()
    {
        ASSERT_NO_FATAL_FAILURE(startHost(script()));
        m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
        m_window->resize(1024, 768);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The new-file page's Start of a standard measurement "top" in the project "Job", the top
    // measured and "next element".
    void measureTop()
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        frame->projectList->setCurrentItem(job[0]);
        frame->fileEdit->setText(QStringLiteral("top"));
        button("stdMsrModeButton")->click();
        tap(button("msrNewStartButton"));
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
        while (m_next <= kTop.size())
            ASSERT_NO_FATAL_FAILURE(step());
    }
    // The name typed on the screen's keyboard and its Done.
    void typeName(const QString& name)
    {
        Kit::LineEdit* edit = signatureTab().nameEdit;
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        Kit::KeyboardAllDlg* keyboard = Kit::KeyboardAllDlg::instance();
        ASSERT_TRUE(keyboard && keyboard->isVisible()) << "the keyboard opens on the name";
        QTest::keyClicks(edit, name);
        QAbstractButton* done = keyboard->findChild<QAbstractButton*>(QStringLiteral("doneButton"));
        ASSERT_NE(done, nullptr);
        done->click();
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return !keyboard->isVisible(); }, 5s));
    }
    // A signature of one stroke of 51 points, drawn with the finger across the area.
    void drawSignature()
    {
        QWidget* area = signatureTab().signatureWidget;
        ASSERT_GE(area->width(), 300);
        const auto at = [area](int i) {
            return QPointF(area->width() * (0.1 + 0.016 * i), area->height() * (0.5 + 0.3 * std::sin(i * 0.5)));
        };
        QTest::mousePress(area, Qt::LeftButton, {}, at(0).toPoint());
        for (int i = 1; i < 50; ++i) {
            QMouseEvent move(QEvent::MouseMove, at(i), area->mapToGlobal(at(i)), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(area, &move);
        }
        QTest::mouseRelease(area, Qt::LeftButton, {}, at(50).toPoint());
    }
    // Transfer > the project > all files > Transfer, onto a stand-in USB folder; the report.
    QString transfer()
    {
        const QString medium = m_folders.filePath(QStringLiteral("usb"));
        EXPECT_TRUE(QDir().mkpath(medium));
        tap(button("fileTransferButton"));
        EXPECT_EQ(m_window->currentPage(), FieldCore::kTransferPage);
        auto* page = m_window->findChild<FieldTransfer::TransferFileFrame*>();
        if (page == nullptr)
            return {};
        page->chooseMedium = [medium] { return std::optional<QString>(medium); };
        page->init();
        const QList<QListWidgetItem*> job = page->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        EXPECT_EQ(job.size(), 1);
        if (job.size() != 1)
            return {};
        job[0]->setSelected(true);
        page->fileSelectAllButton->click();
        page->transferButton->click();
        return medium + QStringLiteral("/Tracelon/Job/top.pdf");
    }

    QFont m_font;
    QTranslator m_translator;
    std::size_t m_next = 0;
    QStringList m_boxes;
};

TEST_P(SignatureKept, InEverySaveAfterItAndInTheTransferredReport)
{
    ASSERT_NO_FATAL_FAILURE(startWindow());
    KitTest::IndexDialogGuard guard(120s);
    ASSERT_NO_FATAL_FAILURE(measureTop());

    // Edit > the information tool > ">": the Info screen, its Signature tab.
    tap(button("msrEditButton"));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kEditPage);
    tap(button("editInfoButton"));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kReportSketchPage);
    tap(button("sketchEditContinueButton"));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kReportInfoPage);
    infoScreen().tabWidget->setCurrentWidget(infoScreen().tabSignature);
    ASSERT_NO_FATAL_FAILURE(typeName(QStringLiteral("Maria Rossi")));
    ASSERT_NO_FATAL_FAILURE(drawSignature());
    const TqnSD::MsrSignature& shown = m_window->measurement()->signature();
    EXPECT_EQ(QString::fromUtf16(shown.signatureName()), QStringLiteral("Maria Rossi")) << "taken at Done";
    ASSERT_EQ(shown.strokes().size(), 2u) << "the stroke and the empty one after it";
    const StoredSignature signed_ { 2, { 51, 0 } };

    // The Info screen's Save.
    m_boxes.clear();
    Kit::PopupMenu* menu = m_window->popupMenu("SaveSketchPopupMenu");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    EXPECT_EQ(m_boxes,
        QStringList {
            shellText("Save Measurement") + QStringLiteral(": ") + shellText("The measurement has been saved.") });
    EXPECT_EQ(storedSignature(path()), signed_) << "after the Save";
    EXPECT_FALSE(m_window->measurement()->isModified()) << "just saved";
    if (GetParam().shownAgain) {
        tap(button("sketchBackButton"));
        ASSERT_EQ(m_window->currentPage(), FieldCore::kReportSketchPage);
        tap(button("sketchEditContinueButton"));
        ASSERT_EQ(m_window->currentPage(), FieldCore::kReportInfoPage);
        EXPECT_EQ(m_window->measurement()->signature().strokes().size(), 2u) << "shown again";
        menu->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
        EXPECT_EQ(storedSignature(path()), signed_) << "after the Save of the screen shown again";
        m_boxes.clear();
    }

    // Its Close: the edit page, with nothing to save.
    m_boxes.clear();
    tap(button("sketchCloseButton"));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kEditPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    EXPECT_FALSE(m_window->measurement()->isModified()) << "a measurement just saved is not unsaved";
    EXPECT_EQ(storedSignature(path()), signed_) << "after the Info screen's Close";

    // The edit page's Close asks nothing and the file keeps the signature.
    tap(button("editCloseButton"));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(storedSignature(path()), signed_) << "after the edit page's Close";

    // The transferred report: the name under the box, the strokes in it.
    m_boxes.clear();
    const QString pdf = transfer();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxes.join(u'\n').toStdString();
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", pdf.toStdString(), "-" });
    ASSERT_EQ(text.exitCode, 0) << text.output;
    EXPECT_NE(text.output.find("Maria Rossi"), std::string::npos) << text.output;
    // The signature item of the overview page, in fractions of the page; the strokes stand on the
    // name at its foot, in a part of the box that no text of a new device (no disclaimer) shares.
    std::unique_ptr<Tqn::PdfTemplate> tmpl(Tqn::PdfTemplate::loadFile(FieldProjects::reportTemplatePath()));
    ASSERT_NE(tmpl, nullptr);
    std::optional<QRectF> box;
    for (int32_t p = 0; p < tmpl->pageCount() && !box; ++p) {
        const Tqn::PdfPage& page = tmpl->pages()[p];
        if (page.pageType() != Tqn::PdfPage::Overview)
            continue;
        for (int32_t i = 0; i < page.items().count(); ++i) {
            const Tqn::PdfItem& item = page.items()[i];
            if (item.typeId() == Tqn::PdfItem::TypeSignature)
                box = QRectF(item.posX() / 100.0, item.posY() / 100.0, item.width() / 100.0, item.height() / 100.0);
        }
    }
    ASSERT_TRUE(box) << "the shipped report has a signature box on its overview page";
    const QRectF strokes(box->left() + 0.03 * box->width(), box->top() + 0.03 * box->height(), 0.94 * box->width(),
        0.83 * box->height());
    EXPECT_GT(TqnTest::pdfPageInk(pdf.toStdString(), 1, 100, strokes), 30) << "the strokes in the signature box";
}

INSTANTIATE_TEST_SUITE_P(Languages, SignatureKept,
    testing::Values(LanguageRow { "English", "", false }, LanguageRow { "Greek", "Greek", false },
        LanguageRow { "EnglishShownAgain", "", true }),
    [](const testing::TestParamInfo<LanguageRow>& row) { return std::string(row.param.name); });

} // namespace signature_kept_test
} // namespace
