// The transfer run on a temporary device and a temporary folder as the medium: the medium's tree
// with every export switched on, the outputs read back by independent readers, the ".bak" rule of
// repeated runs, and the failures with their messages and what stays.

#include "transfer/TransferRun.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTransform>
#include <QtWidgets/QWidget>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/Document.h"
#include "base/text/FieldAppKeys.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "drawing/ModelPreview.h"
#include "formats/CamDxfConfiguration.h"
#include "library/FieldKeys.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSketch.h"
#include "projects/ProjectInfoFile.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "testsupport/PdfInk.h"
#include "testsupport/TestSupport.h"
#include "transfer/PdfDataItem.h"
#include "transfer/TxtOutProfile.h"

namespace {
namespace transfer_run_test {

using FieldTransfer::ExportSwitches;
using FieldTransfer::TransferRun;
using FieldTransfer::TxtOutProfile;
using Outcome = TransferRun::Outcome;

class ScriptedUi : public FieldTransfer::TransferUi {
public:
    QStringList shown;
    std::deque<bool> reportAnswers;
    bool yesNoAnswer = true;
    std::function<void()> onEvents;
    int64_t lastProgress = -1;
    int64_t maximum = -1;

    bool report(const QString& title, const QString& text) override
    {
        shown << QStringLiteral("report ") + title + u'|' + text;
        if (reportAnswers.empty())
            return true;
        const bool answer = reportAnswers.front();
        reportAnswers.pop_front();
        return answer;
    }
    void error(const QString& title, const QString& text) override
    {
        shown << QStringLiteral("error ") + title + u'|' + text;
    }
    bool askYesNo(Severity severity, const QString& title, const QString& text) override
    {
        shown << (severity == Severity::Error ? QStringLiteral("ask error ") : QStringLiteral("ask warning ")) + title
                + u'|' + text;
        return yesNoAnswer;
    }
    void progress(int64_t value, int64_t max) override
    {
        EXPECT_LE(value, max);
        lastProgress = value;
        maximum = max;
    }
    void processEvents() override
    {
        if (onEvents)
            onEvents();
    }
};

class Transfer : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_projects = m_dir.filePath(QStringLiteral("device"));
        m_settings = m_dir.filePath(QStringLiteral("settings"));
        m_medium = m_dir.filePath(QStringLiteral("usb"));
        for (const QString& d : { m_projects, m_settings, m_medium })
            ASSERT_TRUE(QDir().mkpath(d));
        FieldCore::setDeviceBaseFolders({ [this] { return m_projects; }, [this] { return m_settings; } });
        QSettings().clear();
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        QSettings().clear();
    }

    QString device(const QString& relative) const { return QDir(m_projects).filePath(relative); }
    QString medium(const QString& relative) const { return QDir(m_medium).filePath(relative); }

    QString storeMeasurement(const QString& project, const char16_t* name, double length = 100.0,
        std::vector<std::string> sketches = {}, uint32_t sketchFlags = Tqn::SketchList::Element::Export)
    {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        for (const std::string& sketchName : sketches) {
            auto sketch = std::make_shared<Tqn::Sketch>();
            const Tqn::Point2D top[] = { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } };
            sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(top, true));
            model.archiveSketches().add(sketch, sketchName).flags = sketchFlags;
        }
        model.setProject(project.toStdU16String().c_str());
        model.setName(name);
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"Wall");
        layer->setPlaneMode(5);
        auto* poly = new TqnSD::MsrPoly();
        layer->append(poly);
        poly->append(Ulv::Vec3(0, 0, 0), -1);
        poly->append(Ulv::Vec3(length, 0, 0), -1);
        poly->setContour(new Ulv::Contour());
        poly->contour()->appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { length, 0, 0 }));
        const QString path = device(QStringLiteral("new/%1/%2.tqn8").arg(project, QString::fromUtf16(name)));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(TqnSD::storeMsrDataModel(model, path));
        return path;
    }
    void storeInfo(const QString& project, const char16_t* user = nullptr)
    {
        auto definitions = FieldProjects::builtInInfoDefinitions();
        TqnSD::MsrAttrList list(*definitions);
        if (user) {
            ASSERT_TRUE(list.set(u"User", user));
        }
        ASSERT_TRUE(FieldProjects::storeProjectInfoFile(project, list));
    }
    // A templater's plain outline: a closed rectangle measured on a layer, no sketch; with its
    // picture when the field program saved it (the picture it makes on every save).
    QString storeOutline(const QString& project, const char16_t* name, bool withPicture)
    {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        model.setProject(project.toStdU16String().c_str());
        model.setName(name);
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"Top");
        layer->setPlaneMode(5);
        auto* poly = new TqnSD::MsrPoly();
        layer->append(poly);
        const Ulv::Vec3 corners[] = { { 0, 0, 0 }, { 1200, 0, 0 }, { 1200, 600, 0 }, { 0, 600, 0 } };
        poly->setContour(new Ulv::Contour());
        for (int i = 0; i < 4; ++i) {
            poly->append(corners[i], -1);
            poly->contour()->appendElement(Ulv::Elem_Line(corners[i], corners[(i + 1) % 4]));
        }
        if (withPicture)
            FieldDrawing::renderModelPreview(model);
        EXPECT_EQ(!model.preview().data.empty(), withPicture);
        const QString path = device(QStringLiteral("new/%1/%2.tqn8").arg(project, QString::fromUtf16(name)));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(TqnSD::storeMsrDataModel(model, path));
        return path;
    }
    // A measurement with nothing measured in it.
    QString storeEmpty(const QString& project, const char16_t* name)
    {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        model.setProject(project.toStdU16String().c_str());
        model.setName(name);
        const QString path = device(QStringLiteral("new/%1/%2.tqn8").arg(project, QString::fromUtf16(name)));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(TqnSD::storeMsrDataModel(model, path));
        return path;
    }
    // The report the device gets with its default configuration: the workshop's measurement
    // report, installed as the default template "Standard".
    void installStandardTemplate()
    {
        ASSERT_TRUE(QDir().mkpath(QDir(m_settings).filePath(QStringLiteral("pdfDef"))));
        Tqn::PdfTemplate tmpl;
        Tqn::PdfTemplateXml reader;
        const std::filesystem::path source
            = TqnTest::sourceRoot() / "workshop/publish/templates/MeasurementTemplateInfoBottomAllPages.xml";
        ASSERT_TRUE(reader.importFile(QString::fromStdString(source.string()), tmpl));
        QString error;
        ASSERT_TRUE(tmpl.storeFile(QDir(m_settings).filePath(QStringLiteral("pdfDef/Standard.pdfTmpl")), &error))
            << error.toStdString();
        QSettings().setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QStringLiteral("Standard"));
    }
    // The information configuration "Shop" and its report template: one page per sketch marked
    // for the report, the sketch under the names and the project's own information.
    void writeReportTemplate()
    {
        ASSERT_TRUE(QDir().mkpath(QDir(m_settings).filePath(QStringLiteral("config"))));
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Shop"));
        Tqn::InfoConfig config;
        config.setPdfTemplateName(u"Report");
        ASSERT_TRUE(config.storeFile(QDir(m_settings).filePath(QStringLiteral("config/Shop.iconf"))));
        writeTemplateFile(QStringLiteral("Report"));
    }
    // The report template name + ".pdfTmpl" in "pdfDef".
    void writeTemplateFile(const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(QDir(m_settings).filePath(QStringLiteral("pdfDef"))));
        Tqn::PdfTemplate tmpl;
        Tqn::PdfPage page(Tqn::PdfPage::Sketch);
        Tqn::PdfInfo info;
        info.setFieldMask(Tqn::PdfInfo::Tracelon | Tqn::PdfInfo::PrjCustom);
        info.setWidth(100);
        info.setHeight(28);
        page.items().add(info);
        Tqn::PdfSketch sketch;
        sketch.setWidth(100);
        sketch.setHeight(70);
        sketch.setPosY(30);
        page.items().add(sketch);
        tmpl.pages().add(page);
        QString error;
        ASSERT_TRUE(tmpl.storeFile(QDir(m_settings).filePath(QStringLiteral("pdfDef/%1.pdfTmpl").arg(name)), &error))
            << error.toStdString();
    }
    // The text of a PDF as poppler reads it.
    static std::string pdfText(const QString& path)
    {
        const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", path.toStdString(), "-" });
        EXPECT_EQ(text.exitCode, 0) << text.output;
        return text.output;
    }
    std::unique_ptr<TxtOutProfile> profile(bool summary)
    {
        auto p = std::make_unique<TxtOutProfile>();
        p->setCode(TxtOutProfile::Header, u"% #f");
        p->setCode(TxtOutProfile::Line, u"G1 X#2X Y#2Y");
        p->setCode(TxtOutProfile::Footer, u"M30");
        p->setGenSummary(summary);
        return p;
    }
    TransferRun::Setup setup(ExportSwitches switches, bool summary = true)
    {
        TransferRun::Setup s;
        s.target = m_medium;
        s.europeanDates = true;
        s.serialNr = QStringLiteral("SN-1");
        s.switches = switches;
        s.profile = profile(summary);
        s.time = 1700000000;
        return s;
    }
    static ExportSwitches everything()
    {
        ExportSwitches w;
        w.txt = w.dxf = w.xmlInfo = w.remarks = true;
        w.pdf = false;
        return w;
    }
    QStringList tree(const QString& root) const
    {
        QStringList out;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(root).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    QTemporaryDir m_dir;
    QString m_projects;
    QString m_settings;
    QString m_medium;
    ScriptedUi ui;
};

TEST_F(Transfer, EverySwitchWritesTheMediumsTreeAndMovesTheFiles)
{
    writeReportTemplate();
    QStringList files;
    for (const char16_t* name : { u"Alder", u"Birch", u"Cedar" })
        files << storeMeasurement(QStringLiteral("Job"), name, 100.0, { "Top" },
            Tqn::SketchList::Element::Export | Tqn::SketchList::Element::PdfPage);
    storeInfo(QStringLiteral("Job"), u"Ann Smith");
    ExportSwitches w = everything();
    w.pdf = true;
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run(files), Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
    QStringList expected { "Tracelon/Job/Job.tqnattr", "Tracelon/Job/Job.tqnp", "Tracelon/Job/Job.txt" };
    for (const char* name : { "Alder", "Birch", "Cedar" }) {
        for (const char* output : { ".dxf", ".pdf", ".tqn8", ".txt", "_Top.dxf", "_info.xml" })
            expected << QStringLiteral("Tracelon/Job/%1%2").arg(QLatin1String(name), QLatin1String(output));
    }
    expected.sort();
    EXPECT_EQ(tree(m_medium), expected);
    EXPECT_EQ(ui.lastProgress, ui.maximum);
    // Per file the copy, the measurement DXF, the plain sketch variant, the text, the
    // information XML, the report and the remarks; the aggregate text once.
    EXPECT_EQ(ui.maximum, 3 * (1 + 6) + 1);

    // The report, as poppler reads it: the names of its project and measurement and the
    // sketch it shows.
    const std::string report = pdfText(medium(QStringLiteral("Tracelon/Job/Birch.pdf")));
    for (const char* text : { "Job", "Birch", "Top" })
        EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
    EXPECT_EQ(report.find("Alder"), std::string::npos) << report;

    // The device: moved into "inTransfer", the information file keeps the project under "new".
    EXPECT_EQ(tree(device(QStringLiteral("inTransfer"))),
        QStringList(
            { QStringLiteral("Job/Alder.tqn8"), QStringLiteral("Job/Birch.tqn8"), QStringLiteral("Job/Cedar.tqn8") }));
    EXPECT_EQ(tree(device(QStringLiteral("new"))), QStringList { QStringLiteral("Job/info.tqpa") });
    EXPECT_TRUE(run.files().front().endsWith(QStringLiteral("inTransfer/Job/Alder.tqn8")));

    // Read back by independent readers and by our own.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/transfer/tests/check_transfer_dxf.py",
        { medium(QStringLiteral("Tracelon/Job/Alder.dxf")).toStdString() }, R"({"layers": {"Wall": {"LINE": 1}}})"));
    const TqnTest::CheckerResult xml = TqnTest::runChecker(
        { "xmllint", "--noout", medium(QStringLiteral("Tracelon/Job/Alder_info.xml")).toStdString() });
    EXPECT_EQ(xml.exitCode, 0) << xml.output;
    auto project = TqnSD::MsrDataProject::load(medium(QStringLiteral("Tracelon/Job/Job.tqnp")));
    ASSERT_TRUE(project) << project.message().toStdString();
    EXPECT_EQ(QString::fromUtf16((*project)->machineSerialNr()), QStringLiteral("SN-1"));
    ASSERT_EQ((*project)->count(), 3);
    EXPECT_EQ(QString::fromUtf16((*project)->get(2)->name()), QStringLiteral("Cedar"));
    EXPECT_NE((*project)->attrList(), nullptr);
    QFile attributes(medium(QStringLiteral("Tracelon/Job/Job.tqnattr")));
    ASSERT_TRUE(attributes.open(QIODevice::ReadOnly));
    EXPECT_NE(FieldProjects::readProjectInfo(attributes.readAll()), nullptr);
    QFile text(medium(QStringLiteral("Tracelon/Job/Job.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(),
        QByteArray("% Alder\nG1 X100.00 Y0.00\nM30\n% Birch\nG1 X100.00 Y0.00\nM30\n% Cedar\nG1 X100.00 Y0.00\nM30\n"));
}

// The window that works for the workshop: it holds the project information handed over.
class HandingOverWindow : public QWidget, public FieldTransfer::ProjectInformationSource {
public:
    std::unique_ptr<TqnSD::MsrAttrList> projectInformationCopy(const QString&) const override
    {
        auto definitions = FieldProjects::builtInInfoDefinitions();
        auto list = std::make_unique<TqnSD::MsrAttrList>(*definitions);
        (void)list->set(u"User", u"Handed over");
        return list;
    }
};

TEST_F(Transfer, TheProjectFilesCarryTheInformationOfTheWindowAboveElseTheProjectsFile)
{
    struct Row {
        const char* name;
        bool handedOver;
        const char* user;
    };
    writeReportTemplate();
    for (const Row& row : { Row { "handed over", true, "Handed over" }, Row { "on the device", false, "On file" } }) {
        QDir(m_medium).removeRecursively();
        const QString path
            = storeMeasurement(QStringLiteral("Job"), u"A", 100.0, { "Top" }, Tqn::SketchList::Element::PdfPage);
        storeInfo(QStringLiteral("Job"), u"On file");
        HandingOverWindow window;
        QWidget screen(&window);
        QWidget outside;
        TransferRun::Setup s = setup(ExportSwitches { .txt = false, .dxf = false, .dxfSketch = false, .pdf = true });
        s.reportParent = row.handedOver ? &screen : &outside;
        TransferRun run(ui, std::move(s));
        ASSERT_EQ(run.run({ path }), Outcome::Complete) << row.name;
        QFile attributes(medium(QStringLiteral("Tracelon/Job/Job.tqnattr")));
        ASSERT_TRUE(attributes.open(QIODevice::ReadOnly)) << row.name;
        const std::unique_ptr<TqnSD::MsrAttrList> stored = FieldProjects::readProjectInfo(attributes.readAll());
        ASSERT_NE(stored, nullptr) << row.name;
        EXPECT_EQ(QString::fromUtf16(stored->getString(u"User")), QLatin1String(row.user)) << row.name;
        auto project = TqnSD::MsrDataProject::load(medium(QStringLiteral("Tracelon/Job/Job.tqnp")));
        ASSERT_TRUE(project) << project.message().toStdString();
        ASSERT_NE((*project)->attrList(), nullptr) << row.name;
        EXPECT_EQ(QString::fromUtf16((*project)->attrList()->getString(u"User")), QLatin1String(row.user)) << row.name;
        // The report of the same run shows what the window holds; without a window it shows
        // no project information.
        const std::string report = pdfText(medium(QStringLiteral("Tracelon/Job/A.pdf")));
        EXPECT_EQ(report.find("Handed over") != std::string::npos, row.handedOver) << row.name << "\n" << report;
        EXPECT_EQ(report.find("On file"), std::string::npos) << row.name << "\n" << report;
    }
}

TEST_F(Transfer, ASecondRunKeepsOneBakOfTheEarlierCopy)
{
    for (int round = 1; round <= 3; ++round) {
        const QString path = storeMeasurement(QStringLiteral("Job"), u"A", 10.0 * round);
        TransferRun run(ui, setup(ExportSwitches { .txt = false, .dxf = false, .pdf = false }));
        ASSERT_EQ(run.run({ path }), Outcome::Complete) << round;
    }
    EXPECT_EQ(tree(device(QStringLiteral("inTransfer"))),
        QStringList({ QStringLiteral("Job/A.tqn8"), QStringLiteral("Job/A.tqn8.bak") }));
    auto bak = TqnSD::loadMsrDataModel(QFileInfo(device(QStringLiteral("inTransfer/Job/A.tqn8.bak"))));
    ASSERT_TRUE(bak);
    // The ".bak" is the second round's file: its line is 20 long.
    const Ulv::Contour* c = (*bak)->layers()[0][0].contour();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->elements().head()->value->getEndPnt().x, 20.0, 1e-9);
    // A file already in "inTransfer" is copied again but not moved.
    TransferRun again(ui, setup(ExportSwitches { .txt = false, .dxf = false, .pdf = false }));
    ASSERT_EQ(again.run({ device(QStringLiteral("inTransfer/Job/A.tqn8")) }), Outcome::Complete);
    EXPECT_EQ(tree(device(QStringLiteral("inTransfer"))).size(), 2);
}

TEST_F(Transfer, SketchVariantsNameTheirFilesAndTwoOutputsOfOneNameDoNotMeet)
{
    const QString path = storeMeasurement(QStringLiteral("Job"), u"A", 100.0, { "Top", "Top", "" });
    ExportSwitches w;
    w.dxf = false;
    w.donatoni = true;
    w.pdf = false;
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run({ path }), Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    EXPECT_EQ(tree(m_medium),
        QStringList({ "Tracelon/Job/A.tqn8", "Tracelon/Job/A_2.dxf", "Tracelon/Job/A_2_Donatoni.dxf",
            "Tracelon/Job/A_Top.dxf", "Tracelon/Job/A_Top_2.dxf", "Tracelon/Job/A_Top_Donatoni.dxf",
            "Tracelon/Job/A_Top_Donatoni_2.dxf", "Tracelon/Job/Job.tqnp" }));
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/transfer/tests/check_transfer_dxf.py",
        { medium(QStringLiteral("Tracelon/Job/A_Top.dxf")).toStdString() }, R"({})"));
}

TEST_F(Transfer, TheIntermacVariantNeedsItsConfiguration)
{
    const QString path = storeMeasurement(QStringLiteral("Job"), u"A", 100.0, { "Top" });
    ExportSwitches w;
    w.dxf = false;
    w.dxfSketch = false;
    w.camDxf = true;
    w.pdf = false;
    const QString question = QStringLiteral("ask error Intermac DXF Configuration|Could not load the Intermac DXF "
                                            "Configuration file.\nContinue export without the Intermac DXF files?");
    ui.yesNoAnswer = false;
    {
        TransferRun run(ui, setup(w));
        EXPECT_EQ(run.run({ path }), Outcome::Aborted);
    }
    EXPECT_EQ(ui.shown, QStringList { question });
    EXPECT_TRUE(tree(m_medium).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));

    ui.shown.clear();
    ui.yesNoAnswer = true;
    {
        TransferRun run(ui, setup(w));
        EXPECT_EQ(run.run({ path }), Outcome::Complete);
    }
    EXPECT_EQ(ui.shown, QStringList { question });
    EXPECT_EQ(tree(m_medium), QStringList({ "Tracelon/Job/A.tqn8", "Tracelon/Job/Job.tqnp" }));

    const QFileInfo config(FieldCore::camDxfConfigDir(), QStringLiteral("Mill.camDxfCfg"));
    ASSERT_TRUE(camdxf::writeConfigurationXml(camdxf::Configuration(), config));
    QSettings().setValue(QStringLiteral("CamDxfConfiguration"), QStringLiteral("Mill"));
    const QString again = storeMeasurement(QStringLiteral("Job"), u"B", 100.0, { "Top" });
    ui.shown.clear();
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run({ again }), Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    EXPECT_TRUE(ui.shown.isEmpty()) << "the configuration reads: no question";
    // An empty configuration draws nothing, and the variant writes no file for it.
    EXPECT_FALSE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Job/B_Top_Intermac.dxf"))));
}

TEST_F(Transfer, StoredSketchesOfAnOlderMeasurementGoInThePlainVariantOnly)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    model.setName(u"A");
    for (const char16_t* name : { u"Old", u"Hidden" }) {
        auto* sketch = new TqnSD::MsrSketch();
        sketch->setObjectName(name);
        sketch->setExportDxf(name[0] == u'O');
        model.getSketchList().append(sketch);
    }
    const QString path = device(QStringLiteral("new/Job/A.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path));
    ExportSwitches w;
    w.dxf = false;
    w.donatoni = true;
    w.pdf = false;
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run({ path }), Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    EXPECT_EQ(
        tree(m_medium), QStringList({ "Tracelon/Job/A.tqn8", "Tracelon/Job/A_Old.dxf", "Tracelon/Job/Job.tqnp" }));
}

TEST_F(Transfer, AnOpeningGetsItsDxfInformationAndCopyButNoSketchTextOrRemarks)
{
    const QString path = device(QStringLiteral("new/Job/Door.tqno"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(QFile::copy(
        QString::fromStdString((TqnTest::sourceRoot() / "workshop/explorer/tests/data/opening.tqno").string()), path));
    ExportSwitches w = everything();
    TransferRun run(ui, setup(w, false));
    const Outcome outcome = run.run({ path });
    EXPECT_EQ(outcome, Outcome::Complete) << ui.shown.join(u'\n').toStdString();
    EXPECT_EQ(tree(m_medium), QStringList({ "Tracelon/Job/Door.tqno", "Tracelon/Job/Door_info.xml" }))
        << "no text, remarks or project file for an opening";
    // This door was saved before anything of it was measured: its measurement has nothing for the
    // DXF. The box names the door and the end says that the medium lacks its DXF; the job stays
    // new, so that the transfer after its measuring sends it whole.
    EXPECT_EQ(ui.shown,
        QStringList { QStringLiteral("report Unable to generate DXF file|Project: Job\nFile: Door.dxf\n\nThe "
                                     "measurement does not contain raw data.") });
    EXPECT_TRUE(run.endsWithProblems(outcome));
    EXPECT_EQ(run.endMessage(outcome),
        QStringLiteral("Transfer finished with problems\n\nThese outputs were not written:\nJob/Door.dxf: the "
                       "measurement holds no measured points."));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(device(QStringLiteral("inTransfer/Job/Door.tqno"))));
}

TEST_F(Transfer, OnlyTheCopyNeedsNoLoadingAndTakesADamagedFileAlong)
{
    const QString path = device(QStringLiteral("new/Job/broken.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a measurement");
    f.close();
    ExportSwitches none {
        .txt = false, .dxf = false, .sketch = false, .explodedView = false, .dxfSketch = false, .pdf = false
    };
    TransferRun run(ui, setup(none));
    EXPECT_EQ(run.run({ path }), Outcome::Complete);
    EXPECT_EQ(tree(m_medium),
        QStringList({ QStringLiteral("Tracelon/Job/Job.tqnp"), QStringLiteral("Tracelon/Job/broken.tqn8") }));
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("inTransfer/Job/broken.tqn8"))));
}

struct FailureRow {
    const char* name;
    // Prepares the device and the medium; gives the files of the run.
    std::function<QStringList(Transfer&)> prepare;
    std::deque<bool> answers;
    Outcome outcome;
    QStringList messages;
    // Files that must stay in "new" afterwards.
    QStringList stayNew;
    // Files that must be on the medium afterwards.
    QStringList onMedium;
    // With a text, the run writes text with a profile whose summary file pattern it is.
    const char16_t* summaryFile = nullptr;
};

class TransferFailures : public Transfer, public testing::WithParamInterface<FailureRow> {
public:
    void damage(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList threeWithBrokenB()
    {
        QStringList files;
        for (const char16_t* name : { u"A", u"B", u"C" })
            files << storeMeasurement(QStringLiteral("Job"), name);
        damage(files[1]);
        return files;
    }
};

TEST_P(TransferFailures, ShowTheirMessageAndKeepWhatTheyMust)
{
    const FailureRow& row = GetParam();
    const QStringList files = row.prepare(*this);
    ui.reportAnswers = row.answers;
    ExportSwitches w;
    w.pdf = false;
    TransferRun::Setup s = setup(w);
    if (row.summaryFile) {
        s.switches.txt = true;
        s.profile->setCode(TxtOutProfile::SummaryFile, row.summaryFile);
    }
    TransferRun run(ui, std::move(s));
    if (QString::fromLatin1(row.name) == QLatin1String("MediumRemovedMidRun"))
        ui.onEvents = [&run, this] {
            if (QFileInfo::exists(medium(QStringLiteral("Tracelon/Job/A.tqn8"))))
                run.stop();
        };
    EXPECT_EQ(run.run(files), row.outcome);
    EXPECT_EQ(ui.shown, row.messages);
    for (const QString& f : row.stayNew)
        EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("new/Job/") + f))) << f.toStdString();
    for (const QString& f : row.onMedium)
        EXPECT_TRUE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Job/") + f))) << f.toStdString();
    if (row.summaryFile) {
        EXPECT_TRUE(tree(m_medium).isEmpty()) << tree(m_medium).join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TransferFailures,
    testing::Values(
        FailureRow { "UnreadableMeasurementContinue",
            [](Transfer& fixture) { return static_cast<TransferFailures&>(fixture).threeWithBrokenB(); }, { true },
            Outcome::Complete, { "report Cannot Load Measurement|Unable to load measurement:\n  Job/B" }, { "B.tqn8" },
            { "A.tqn8", "C.tqn8", "Job.tqnp" } },
        FailureRow { "UnreadableMeasurementAbort",
            [](Transfer& fixture) { return static_cast<TransferFailures&>(fixture).threeWithBrokenB(); }, { false },
            Outcome::Aborted, { "report Cannot Load Measurement|Unable to load measurement:\n  Job/B" },
            { "B.tqn8", "C.tqn8" }, { "A.tqn8", "Job.tqnp" } },
        FailureRow { "MediumRemovedMidRun",
            [](Transfer& fixture) { return static_cast<TransferFailures&>(fixture).threeWithBrokenB(); }, {},
            Outcome::Aborted, {}, { "B.tqn8", "C.tqn8" }, { "A.tqn8", "Job.tqnp" } },
        FailureRow { "ReadOnlyMedium",
            [](Transfer& fixture) {
                QStringList files = static_cast<TransferFailures&>(fixture).threeWithBrokenB();
                // A plain file where the folder "Tracelon" must go: nothing can be made there.
                QFile blocker(fixture.medium(QStringLiteral("Tracelon")));
                EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
                return files;
            },
            {}, Outcome::Failed, { "error No Write Access|Cannot create a subfolder." },
            { "A.tqn8", "B.tqn8", "C.tqn8" }, {} },
        // A profile made elsewhere whose summary file has no usable name.
        FailureRow { "SummaryFileEmpty",
            [](Transfer& fixture) { return QStringList { fixture.storeMeasurement(QStringLiteral("Job"), u"A") }; }, {},
            Outcome::Failed, { "error No Write Access|Cannot write to the USB disk." }, { "A.tqn8" }, {}, u"" },
        FailureRow { "SummaryFileDot",
            [](Transfer& fixture) { return QStringList { fixture.storeMeasurement(QStringLiteral("Job"), u"A") }; }, {},
            Outcome::Failed, { "error No Write Access|Cannot write to the USB disk." }, { "A.tqn8" }, {}, u"." },
        FailureRow { "SummaryFileDotDot",
            [](Transfer& fixture) { return QStringList { fixture.storeMeasurement(QStringLiteral("Job"), u"A") }; }, {},
            Outcome::Failed, { "error No Write Access|Cannot write to the USB disk." }, { "A.tqn8" }, {}, u".." }),
    [](const testing::TestParamInfo<FailureRow>& row) { return std::string(row.param.name); });

TEST_F(Transfer, AReportWithoutTemplatePassesOverTheRestOfTheFile)
{
    QStringList files { storeMeasurement(QStringLiteral("Job"), u"A"), storeMeasurement(QStringLiteral("Job"), u"B") };
    ExportSwitches w;
    w.dxf = false;
    w.dxfSketch = false;
    w.remarks = true;
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run(files), Outcome::Complete);
    const QString message = QStringLiteral(
        "report Unable to generate PDF file|Could not load the PDF template for:\nProject: Job\nFile: %1");
    EXPECT_EQ(ui.shown, QStringList({ message.arg(QStringLiteral("A")), message.arg(QStringLiteral("B")) }));
    // Neither copied nor moved; the project file still describes them.
    EXPECT_EQ(tree(m_medium), QStringList { QStringLiteral("Tracelon/Job/Job.tqnp") });
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("new/Job/A.tqn8"))));
}

// While no configuration is chosen the report takes the device's default template, the one the
// configuration installed on the device names; a chosen configuration's own template wins.
struct DefaultTemplateRow {
    const char* name;
    const char* chosen; // the configuration chosen with its template; "" none
    const char* installed; // the default template the installed configuration names; "" none
    const char* file; // the template file in "pdfDef"
    bool reported; // the report is written
};

class DefaultTemplate : public Transfer, public testing::WithParamInterface<DefaultTemplateRow> { };

TEST_P(DefaultTemplate, MakesTheReportWithoutAChosenConfiguration)
{
    const DefaultTemplateRow& row = GetParam();
    if (*row.chosen) {
        Tqn::InfoConfig config;
        config.setPdfTemplateName(QString::fromLatin1(row.chosen).toStdU16String().c_str());
        ASSERT_TRUE(QDir().mkpath(QDir(m_settings).filePath(QStringLiteral("config"))));
        ASSERT_TRUE(config.storeFile(QDir(m_settings).filePath(QStringLiteral("config/Shop.iconf"))));
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Shop"));
    }
    if (*row.installed)
        QSettings().setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QLatin1String(row.installed));
    writeTemplateFile(QLatin1String(row.file));
    // A sketch for the template's page.
    const QStringList files { storeMeasurement(QStringLiteral("Job"), u"Kitchen", 100.0, { "Top" },
        Tqn::SketchList::Element::Export | Tqn::SketchList::Element::PdfPage) };
    ExportSwitches w;
    w.dxf = w.dxfSketch = w.sketch = w.explodedView = false;
    TransferRun run(ui, setup(w));
    EXPECT_EQ(run.run(files), Outcome::Complete);
    const QString report = medium(QStringLiteral("Tracelon/Job/Kitchen.pdf"));
    EXPECT_EQ(QFileInfo::exists(report), row.reported) << ui.shown.join(u'\n').toStdString();
    if (row.reported) {
        EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
        EXPECT_NE(pdfText(report).find("Kitchen"), std::string::npos);
    }
    else {
        EXPECT_EQ(ui.shown,
            QStringList { QStringLiteral("report Unable to generate PDF file|Could not load the PDF template "
                                         "for:\nProject: Job\nFile: Kitchen") });
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DefaultTemplate,
    testing::Values(DefaultTemplateRow { "InstalledDefault", "", "Standard", "Standard", true },
        DefaultTemplateRow { "NothingInstalled", "", "", "Standard", false },
        DefaultTemplateRow { "InstalledDefaultMissing", "", "Standard", "Other", false },
        DefaultTemplateRow { "ChosenConfigurationWins", "Report", "Standard", "Report", true },
        DefaultTemplateRow { "ChosenConfigurationWithoutItsTemplate", "Report", "Standard", "Standard", false }),
    [](const testing::TestParamInfo<DefaultTemplateRow>& row) { return std::string(row.param.name); });

// What the first page of a PDF draws, as qpdf lays its content open: the points of its vector
// paths (moves, lines, curves and rectangles, in the page's points from its top left corner,
// through every transformation the page sets) and the count of pictures it places.
struct PageContent {
    std::vector<QPointF> pathPoints;
    int pictures = 0;
    QSizeF size;
    bool ok = false;
    int pointsInside(const QRectF& fractions) const
    {
        const QRectF box(fractions.left() * size.width(), fractions.top() * size.height(),
            fractions.width() * size.width(), fractions.height() * size.height());
        return int(
            std::count_if(pathPoints.begin(), pathPoints.end(), [&](const QPointF& p) { return box.contains(p); }));
    }
};

PageContent firstPageContent(const QString& pdf)
{
    PageContent out;
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.pdf"));
    const TqnTest::CheckerResult qdf
        = TqnTest::runChecker({ "qpdf", "--qdf", "--object-streams=disable", pdf.toStdString(), open.toStdString() });
    QFile file(open);
    if (qdf.exitCode != 0 || !file.open(QIODevice::ReadOnly))
        return out;
    const QString text = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch box
        = QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"))
              .match(text);
    const qsizetype head = text.indexOf(QStringLiteral("%% Contents for page 1"));
    const qsizetype from = text.indexOf(QStringLiteral("stream\n"), head);
    const qsizetype to = text.indexOf(QStringLiteral("endstream"), from);
    if (!box.hasMatch() || head < 0 || from < 0 || to < 0)
        return out;
    out.size = QSizeF(box.captured(3).toDouble(), box.captured(4).toDouble());
    // PDF space has its origin at the bottom left; the points are given from the top left.
    const QTransform toTop(1, 0, 0, -1, 0, out.size.height());
    QTransform ctm;
    std::vector<QTransform> saved;
    std::vector<double> numbers;
    const QStringList tokens
        = text.mid(from + 7, to - from - 7).split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    bool inText = false;
    for (const QString& token : tokens) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        if (isNumber) {
            numbers.push_back(value);
            continue;
        }
        auto point = [&](size_t i) { return (ctm * toTop).map(QPointF(numbers[i], numbers[i + 1])); };
        if (token == QLatin1String("BT"))
            inText = true;
        else if (token == QLatin1String("ET"))
            inText = false;
        else if (token == QLatin1String("q"))
            saved.push_back(ctm);
        else if (token == QLatin1String("Q") && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        }
        else if (token == QLatin1String("cm") && numbers.size() >= 6) {
            const size_t n = numbers.size();
            ctm = QTransform(
                      numbers[n - 6], numbers[n - 5], numbers[n - 4], numbers[n - 3], numbers[n - 2], numbers[n - 1])
                * ctm;
        }
        else if (token == QLatin1String("Do"))
            ++out.pictures;
        else if (!inText && (token == QLatin1String("m") || token == QLatin1String("l")) && numbers.size() >= 2)
            out.pathPoints.push_back(point(numbers.size() - 2));
        else if (!inText && token == QLatin1String("c") && numbers.size() >= 6)
            out.pathPoints.push_back(point(numbers.size() - 2));
        else if (!inText && token == QLatin1String("re") && numbers.size() >= 4) {
            const size_t n = numbers.size() - 4;
            const double x = numbers[n], y = numbers[n + 1], w = numbers[n + 2], h = numbers[n + 3];
            for (const QPointF& corner : { QPointF(x, y), QPointF(x + w, y), QPointF(x, y + h), QPointF(x + w, y + h) })
                out.pathPoints.push_back((ctm * toTop).map(corner));
        }
        numbers.clear();
    }
    out.ok = true;
    return out;
}

// The drawing frame of the default report's overview page, as fractions of the page: the item
// lies at 1.5 %, 13.5 % with 97 % by 60 % of the area inside the 5 mm margins.
const QRectF kOverviewFrame(0.03, 0.145, 0.94, 0.575);

struct OutlineRow {
    const char* name;
    bool picture; // saved with the picture the field program makes
};

void PrintTo(const OutlineRow& row, std::ostream* os)
{
    *os << row.name;
}

class PlainOutline : public Transfer, public testing::WithParamInterface<OutlineRow> { };

// A templater's plain outline has no sketch: its report opens with the overview page, drawn from
// the outline itself (as vector paths) or from its saved picture, with the names of the project
// and the file, and the run ends "Transfer Complete".
TEST_P(PlainOutline, GetsItsReportWithTheOverviewDrawn)
{
    const OutlineRow& row = GetParam();
    installStandardTemplate();
    const QStringList files { storeOutline(QStringLiteral("Smith"), u"Kitchen", row.picture) };
    ExportSwitches w;
    w.dxf = w.dxfSketch = false;
    TransferRun run(ui, setup(w));
    const Outcome outcome = run.run(files);
    EXPECT_EQ(outcome, Outcome::Complete);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
    EXPECT_EQ(run.endMessage(outcome), QStringLiteral("Transfer Complete"));
    EXPECT_TRUE(run.filesWithoutReport().isEmpty());
    const QString report = medium(QStringLiteral("Tracelon/Smith/Kitchen.pdf"));
    ASSERT_TRUE(QFileInfo::exists(report)) << tree(m_medium).join(u' ').toStdString();
    // TQN_KEEP_PDF=<folder> keeps the report for a look.
    if (const char* keep = std::getenv("TQN_KEEP_PDF"); keep && *keep)
        QFile::copy(report,
            QDir(QString::fromLocal8Bit(keep))
                .filePath(QStringLiteral("transfer-%1.pdf").arg(QLatin1String(row.name))));
    const std::string text = pdfText(report);
    for (const char* name : { "Smith", "Kitchen" })
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    // The page as poppler renders it: ink inside the drawing frame.
    EXPECT_GT(TqnTest::pdfPageInk(report.toStdString(), 1, 50, kOverviewFrame), 200);
    // Its content as qpdf lays it open: the outline's paths inside the frame, or its picture.
    const PageContent page = firstPageContent(report);
    ASSERT_TRUE(page.ok);
    if (row.picture)
        EXPECT_EQ(page.pictures, 2) << "the logo and the picture";
    else {
        EXPECT_EQ(page.pictures, 1) << "the logo only";
        EXPECT_GE(page.pointsInside(kOverviewFrame), 4)
            << "the outline's corners, of " << page.pathPoints.size() << " path points";
    }
    // The file went on as every transferred file does.
    EXPECT_TRUE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Kitchen.tqn8"))));
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("inTransfer/Smith/Kitchen.tqn8"))));
}

INSTANTIATE_TEST_SUITE_P(Rows, PlainOutline,
    testing::Values(OutlineRow { "DrawnFromTheOutline", false }, OutlineRow { "WithItsSavedPicture", true }),
    [](const testing::TestParamInfo<OutlineRow>& row) { return std::string(row.param.name); });

// Where a report would show nothing at all, none is written and the end message names the file
// and says why, instead of "Transfer Complete"; the file itself is transferred, and the other
// files get their reports.
struct NothingRow {
    const char* name;
    bool standardTemplate; // else a template of sketch pages only
    bool emptyMeasurement; // else a plain outline
    const char* reason;
};

void PrintTo(const NothingRow& row, std::ostream* os)
{
    *os << row.name;
}

class NothingToDraw : public Transfer, public testing::WithParamInterface<NothingRow> { };

TEST_P(NothingToDraw, NamesTheFileWithoutAReportInTheEndMessage)
{
    const NothingRow& row = GetParam();
    if (row.standardTemplate)
        installStandardTemplate();
    else
        writeReportTemplate();
    const QStringList files { row.emptyMeasurement ? storeEmpty(QStringLiteral("Smith"), u"Hall")
                                                   : storeOutline(QStringLiteral("Smith"), u"Hall", false),
        storeMeasurement(QStringLiteral("Smith"), u"Bath", 100.0, { "Top" },
            Tqn::SketchList::Element::Export | Tqn::SketchList::Element::PdfPage) };
    ExportSwitches w;
    w.dxf = w.dxfSketch = false;
    TransferRun run(ui, setup(w));
    const Outcome outcome = run.run(files);
    EXPECT_EQ(outcome, Outcome::Complete);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(u'\n').toStdString();
    const QString because = QStringLiteral("Smith/Hall: ") + QLatin1String(row.reason);
    EXPECT_EQ(run.filesWithoutReport(), QStringList { because });
    EXPECT_EQ(
        run.endMessage(outcome), QStringLiteral("Transfer finished, but these files have no report:\n") + because);
    EXPECT_FALSE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Hall.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Hall.tqn8"))));
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("inTransfer/Smith/Hall.tqn8"))));
    EXPECT_TRUE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Bath.pdf"))));
    // A run that failed or was aborted still names them after its own message.
    EXPECT_EQ(run.endMessage(Outcome::Aborted),
        QStringLiteral("Transfer Aborted.\n\nThese files have no report:\n") + because);
}

INSTANTIATE_TEST_SUITE_P(Rows, NothingToDraw,
    testing::Values(NothingRow { "AnEmptyMeasurement", true, true, "the measurement holds nothing to draw." },
        NothingRow { "ATemplateWithoutAnOverviewPage", false, false, "the report template has no page for it." }),
    [](const testing::TestParamInfo<NothingRow>& row) { return std::string(row.param.name); });

// However many files a run leaves without a report, its end message fits the device's screen:
// the first eight are named, the others counted.
TEST_F(Transfer, TheEndMessageNamesEightFilesWithoutAReportAndCountsTheOthers)
{
    installStandardTemplate();
    QStringList files;
    QStringList named;
    for (int i = 0; i < 10; ++i) {
        const std::u16string name = QStringLiteral("E%1").arg(i).toStdU16String();
        files << storeEmpty(QStringLiteral("Smith"), name.c_str());
        if (i < 8)
            named << QStringLiteral("Smith/E%1: the measurement holds nothing to draw.").arg(i);
    }
    ExportSwitches w;
    w.dxf = w.dxfSketch = false;
    TransferRun run(ui, setup(w));
    const Outcome outcome = run.run(files);
    ASSERT_EQ(outcome, Outcome::Complete);
    EXPECT_EQ(run.filesWithoutReport().size(), 10);
    EXPECT_EQ(run.endMessage(outcome),
        QStringLiteral("Transfer finished, but these files have no report:\n") + named.join(u'\n')
            + QStringLiteral("\nand 2 more files"));
}

// A file that a failed step keeps off the medium, or an output of it that the medium lacks, the
// user answering the step's report: the run goes on with the other files and its end message
// names the file or the output and why, instead of "Transfer Complete"; the file stays in "new"
// on the device, so that the next transfer sends it whole.
struct LeftBehindRow {
    const char* name;
    // Makes the step of "Smith/Hall" fail.
    std::function<void(Transfer&)> prepare;
    bool answer; // Continue or Abort
    Outcome outcome;
    const char* message;
    // The exports on besides the report, and their options.
    std::function<void(TransferRun::Setup&)> change = [](TransferRun::Setup&) {};
    // The medium holds Hall's copy all the same (an output of it failed, not the file).
    bool hallCopied = false;
    // Hall stays in "new" (it was not transferred whole); a failure of the project's own files
    // comes after Hall went over whole.
    bool hallStaysNew = true;
    // Bath, after Hall, goes over whole.
    bool bathTransferred = true;
};

void PrintTo(const LeftBehindRow& row, std::ostream* os)
{
    *os << row.name;
}

class LeftBehind : public Transfer, public testing::WithParamInterface<LeftBehindRow> {
public:
    // Hall as the field program saved it, with what the row's export needs.
    void changeHall(const std::function<void(TqnSD::MsrDataModel&)>& change)
    {
        const QString path = device(QStringLiteral("new/Smith/Hall.tqn8"));
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        change(**loaded);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(**loaded, path));
    }
    void blockOnMedium(const char* relative)
    {
        EXPECT_TRUE(QDir().mkpath(medium(QStringLiteral("Tracelon/Smith/") + QLatin1String(relative))));
    }
};

TEST_P(LeftBehind, IsNamedInTheEndMessageAndStaysNew)
{
    const LeftBehindRow& row = GetParam();
    installStandardTemplate();
    const QStringList files { storeOutline(QStringLiteral("Smith"), u"Hall", false),
        storeOutline(QStringLiteral("Smith"), u"Bath", false) };
    row.prepare(*this);
    ui.reportAnswers = { row.answer };
    ExportSwitches w;
    w.dxf = w.dxfSketch = false;
    TransferRun::Setup s = setup(w, false);
    row.change(s);
    TransferRun run(ui, std::move(s));
    const Outcome outcome = run.run(files);
    EXPECT_EQ(outcome, row.outcome);
    ASSERT_EQ(ui.shown.size(), 1) << ui.shown.join(u'\n').toStdString();
    EXPECT_TRUE(ui.shown[0].startsWith(QStringLiteral("report "))) << ui.shown[0].toStdString();
    EXPECT_EQ(run.endMessage(outcome).toStdString(), row.message);
    EXPECT_TRUE(run.endsWithProblems(outcome));
    EXPECT_EQ(QFileInfo::exists(device(QStringLiteral("new/Smith/Hall.tqn8"))), row.hallStaysNew);
    EXPECT_NE(QFileInfo::exists(device(QStringLiteral("inTransfer/Smith/Hall.tqn8"))), row.hallStaysNew);
    EXPECT_EQ(QFileInfo(medium(QStringLiteral("Tracelon/Smith/Hall.tqn8"))).isFile(), row.hallCopied);
    EXPECT_EQ(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Bath.tqn8"))), row.bathTransferred);
    EXPECT_EQ(QFileInfo::exists(device(QStringLiteral("new/Smith/Bath.tqn8"))), !row.bathTransferred);
}

INSTANTIATE_TEST_SUITE_P(Rows, LeftBehind,
    testing::Values(
        LeftBehindRow { "AFolderInTheWayOfThePdf",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.pdf"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese files were not transferred:\nSmith/Hall: its PDF report cannot "
            "be written: a folder of that name is in the way." },
        LeftBehindRow { "AFolderInTheWayOfThePdfAborted",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.pdf"); }, false,
            Outcome::Aborted,
            "Transfer Aborted.\n\nThese files were not transferred:\nSmith/Hall: its PDF report cannot be written: a "
            "folder of that name is in the way.",
            [](TransferRun::Setup&) {}, false, true, false },
        LeftBehindRow { "AMeasurementThatDoesNotLoad",
            [](Transfer& fixture) {
                QFile damaged(fixture.device(QStringLiteral("new/Smith/Hall.tqn8")));
                EXPECT_TRUE(damaged.open(QIODevice::WriteOnly));
                damaged.write("x");
            },
            true, Outcome::Complete,
            "Transfer finished with problems\n\nThese files were not transferred:\nSmith/Hall: it cannot be "
            "loaded." },
        LeftBehindRow { "AFolderInTheWayOfTheCopy",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.tqn8"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese files were not transferred:\nSmith/Hall: its copy cannot be "
            "written to the medium." },
        // An output of the file that the medium lacks: the copy goes over, the file stays new.
        LeftBehindRow { "AFolderInTheWayOfTheMeasurementDxf",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.dxf"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Hall.dxf: a folder of that "
            "name is in the way.",
            [](TransferRun::Setup& s) { s.switches.dxf = true; }, true },
        LeftBehindRow { "AFolderInTheWayOfTheMeasurementDxfAborted",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.dxf"); }, false,
            Outcome::Aborted,
            "Transfer Aborted.\n\nThese outputs were not written:\nSmith/Hall.dxf: a folder of that name is in the "
            "way.",
            [](TransferRun::Setup& s) { s.switches.dxf = true; }, false, true, false },
        LeftBehindRow { "ASketchWithOpenShapes",
            [](Transfer& fixture) {
                static_cast<LeftBehind&>(fixture).changeHall([](TqnSD::MsrDataModel& model) {
                    auto sketch = std::make_shared<Tqn::Sketch>();
                    const Tqn::Point2D edge[] = { { 0, 0 }, { 1200, 0 }, { 1200, 600 } };
                    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(edge, false));
                    model.archiveSketches().add(sketch, "Top").flags = Tqn::SketchList::Element::Export;
                });
            },
            true, Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Hall_Top.dxf: the sketch "
            "contains open shapes.",
            // A machine that takes closed shapes only.
            [](TransferRun::Setup& s) {
                s.switches.dxfSketch = true;
                s.dxfOptions.sketch.layerMode
                    |= Tqn::SketchDxfExportOptions::ContourLayer | Tqn::SketchDxfExportOptions::ClosedContoursOnly;
            },
            true },
        LeftBehindRow { "AFolderInTheWayOfTheText",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall.txt"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Hall.txt: a folder of that "
            "name is in the way.",
            [](TransferRun::Setup& s) { s.switches.txt = true; }, true },
        LeftBehindRow { "AFolderInTheWayOfTheInformationXml",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Hall_info.xml"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Hall_info.xml: a folder of "
            "that name is in the way.",
            [](TransferRun::Setup& s) { s.switches.xmlInfo = true; }, true },
        LeftBehindRow { "AFolderInTheWayOfTheRemarks",
            [](Transfer& fixture) {
                auto& self = static_cast<LeftBehind&>(fixture);
                self.changeHall([](TqnSD::MsrDataModel& model) {
                    TqnSD::MsrAttrDefList definitions;
                    definitions.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
                    TqnSD::MsrAttrList list(definitions);
                    ASSERT_TRUE(list.set(0, u"Hinge side left"));
                    model.setAttrList(list);
                });
                self.blockOnMedium("Hall_remarks.txt");
            },
            true, Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Hall_remarks.txt: a folder of "
            "that name is in the way.",
            [](TransferRun::Setup& s) { s.switches.remarks = true; }, true },
        // The project's own files come after its measurements went over whole.
        LeftBehindRow { "AFolderInTheWayOfTheProjectInformation",
            [](Transfer& fixture) {
                fixture.storeInfo(QStringLiteral("Smith"), u"Ann Smith");
                static_cast<LeftBehind&>(fixture).blockOnMedium("Smith.tqnattr");
            },
            true, Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Smith.tqnattr: a folder of "
            "that name is in the way.",
            [](TransferRun::Setup&) {}, true, false },
        LeftBehindRow { "AFolderInTheWayOfTheProjectFile",
            [](Transfer& fixture) { static_cast<LeftBehind&>(fixture).blockOnMedium("Smith.tqnp"); }, true,
            Outcome::Complete,
            "Transfer finished with problems\n\nThese outputs were not written:\nSmith/Smith.tqnp: a folder of that "
            "name is in the way.",
            [](TransferRun::Setup&) {}, true, false }),
    [](const testing::TestParamInfo<LeftBehindRow>& row) { return std::string(row.param.name); });

// The box of an output that cannot be written waits until its writer returned, then the answer
// decides: Continue goes on with that file's other outputs and the files after it, Abort stops the
// run there, whatever was answered to the boxes before it. Two projects at the settings a fresh
// device has; the DXFs of the files the row names cannot be written (a folder of that name is in
// the way on the medium).
struct HeldBoxRow {
    const char* name;
    // The files of "Smith" whose measurement DXF is blocked, in the order of the run.
    QStringList blocked;
    std::deque<bool> answers;
    Outcome outcome;
    // The outputs the end message names as not written.
    QStringList leftOut;
    // The files on the medium afterwards, below "Tracelon".
    QStringList medium;
    // The files that went over whole and left "new" for "inTransfer".
    QStringList transferred;
};

void PrintTo(const HeldBoxRow& row, std::ostream* os)
{
    *os << row.name;
}

class HeldBox : public Transfer, public testing::WithParamInterface<HeldBoxRow> { };

TEST_P(HeldBox, IsAnsweredOnceAndItsAnswerHolds)
{
    const HeldBoxRow& row = GetParam();
    installStandardTemplate();
    const QStringList files { storeOutline(QStringLiteral("Smith"), u"Hall", false),
        storeOutline(QStringLiteral("Smith"), u"Bath", false), storeOutline(QStringLiteral("Jones"), u"Attic", false) };
    for (const QString& blocked : row.blocked)
        ASSERT_TRUE(QDir().mkpath(medium(QStringLiteral("Tracelon/Smith/%1.dxf").arg(blocked))));
    ui.reportAnswers = row.answers;
    TransferRun run(ui, setup(ExportSwitches(), false));
    const Outcome outcome = run.run(files);
    EXPECT_EQ(outcome, row.outcome);

    // One box per blocked output the run came to, each naming its file and why.
    const qsizetype asked = qsizetype(row.answers.size());
    ASSERT_EQ(ui.shown.size(), asked) << ui.shown.join(u'\n').toStdString();
    for (qsizetype i = 0; i < asked; ++i) {
        const QString box = ui.shown[i];
        EXPECT_TRUE(box.startsWith(QStringLiteral("report Cannot generate DXF file|Cannot generate DXF file for:\n"
                                                  "Project: Smith\nFile: %1\n\n")
                                       .arg(row.blocked[i])))
            << box.toStdString();
    }
    QStringList leftOut;
    for (const QString& output : row.leftOut)
        leftOut << output + QStringLiteral(": a folder of that name is in the way.");
    const QString head = outcome == Outcome::Aborted ? QStringLiteral("Transfer Aborted.")
                                                     : QStringLiteral("Transfer finished with problems");
    EXPECT_EQ(
        run.endMessage(outcome), head + QStringLiteral("\n\nThese outputs were not written:\n") + leftOut.join(u'\n'));
    EXPECT_TRUE(run.endsWithProblems(outcome));

    QStringList onMedium;
    for (const QString& file : row.medium)
        onMedium << QStringLiteral("Tracelon/") + file;
    onMedium.sort();
    EXPECT_EQ(tree(m_medium), onMedium);
    for (const char* file : { "Smith/Hall.tqn8", "Smith/Bath.tqn8", "Jones/Attic.tqn8" }) {
        const bool went = row.transferred.contains(QLatin1String(file));
        EXPECT_EQ(QFileInfo::exists(device(QStringLiteral("inTransfer/") + QLatin1String(file))), went) << file;
        EXPECT_NE(QFileInfo::exists(device(QStringLiteral("new/") + QLatin1String(file))), went) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldBox,
    testing::Values(
        // Continue: the file's report and copy go over, the file stays new; the others go whole.
        HeldBoxRow { "ContinueGoesOnWithTheOtherFiles", { "Hall" }, { true }, Outcome::Complete, { "Smith/Hall.dxf" },
            { "Smith/Hall.pdf", "Smith/Hall.tqn8", "Smith/Bath.dxf", "Smith/Bath.pdf", "Smith/Bath.tqn8",
                "Smith/Smith.tqnp", "Jones/Attic.dxf", "Jones/Attic.pdf", "Jones/Attic.tqn8", "Jones/Jones.tqnp" },
            { "Smith/Bath.tqn8", "Jones/Attic.tqn8" } },
        // Abort: nothing more of the file, nor of the files and projects after it; the project
        // file still describes what went over.
        HeldBoxRow { "AbortStopsTheRunThere", { "Hall" }, { false }, Outcome::Aborted, { "Smith/Hall.dxf" },
            { "Smith/Smith.tqnp" }, {} },
        // A Continue before it does not undo a later Abort.
        HeldBoxRow { "AbortAfterAContinueStopsTheRun", { "Hall", "Bath" }, { true, false }, Outcome::Aborted,
            { "Smith/Hall.dxf", "Smith/Bath.dxf" }, { "Smith/Hall.pdf", "Smith/Hall.tqn8", "Smith/Smith.tqnp" }, {} }),
    [](const testing::TestParamInfo<HeldBoxRow>& row) { return std::string(row.param.name); });

// Lets the writes of this process fail beyond a few bytes while it lives, as a medium that takes
// no more does: every file is opened and then cannot be stored.
class MediumTakesNoMore {
public:
    // Files up to bytes long still fit.
    explicit MediumTakesNoMore(rlim_t bytes = 64)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~MediumTakesNoMore()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    MediumTakesNoMore(const MediumTakesNoMore&) = delete;
    MediumTakesNoMore& operator=(const MediumTakesNoMore&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// A stick that takes no more bytes, every report answered Continue: the end names each output the
// medium lacks with the file system's words, the measurement DXFs and the project file as well as
// the reports, and the files stay new.
TEST_F(Transfer, AMediumThatTakesNoMoreNamesEveryOutputItLacks)
{
    installStandardTemplate();
    const QStringList files { storeOutline(QStringLiteral("Smith"), u"Hall", false),
        storeOutline(QStringLiteral("Smith"), u"Bath", false) };
    ExportSwitches w;
    w.dxfSketch = false;
    TransferRun run(ui, setup(w, false));
    Outcome outcome = Outcome::NotStarted;
    {
        const MediumTakesNoMore full;
        outcome = run.run(files);
    }
    EXPECT_EQ(outcome, Outcome::Complete);
    const auto tooLarge = [](const char* file) {
        return QStringLiteral("File \"%1\" could not be written: File too large (write)").arg(QLatin1String(file));
    };
    EXPECT_EQ(run.endMessage(outcome),
        QStringLiteral("Transfer finished with problems\n\nThese files were not transferred:\n"
                       "Smith/Hall: its PDF report cannot be written: %1\n"
                       "Smith/Bath: its PDF report cannot be written: %2\n\n"
                       "These outputs were not written:\nSmith/Hall.dxf: %3\nSmith/Bath.dxf: %4\nSmith/Smith.tqnp: ")
                .arg(tooLarge("Hall.pdf"), tooLarge("Bath.pdf"), tooLarge("Hall.dxf"), tooLarge("Bath.dxf"))
            + run.outputsLeftOut().value(2).section(QStringLiteral(": "), 1));
    ASSERT_EQ(run.outputsLeftOut().size(), 3);
    EXPECT_TRUE(run.outputsLeftOut()[2].contains(QStringLiteral("File too large")))
        << run.outputsLeftOut()[2].toStdString();
    EXPECT_TRUE(run.endsWithProblems(outcome));
    // The boxes on the way said why as well.
    ASSERT_EQ(ui.shown.size(), 5) << ui.shown.join(u'\n').toStdString();
    EXPECT_TRUE(ui.shown[1].endsWith(QStringLiteral("\n\n") + tooLarge("Hall.pdf"))) << ui.shown[1].toStdString();
    EXPECT_TRUE(tree(m_medium).isEmpty()) << tree(m_medium).join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("new/Smith/Hall.tqn8"))));
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("new/Smith/Bath.tqn8"))));
}

// A stick that fills up in the middle of a run: the copy that no longer fits ends the run as
// failed, and the end names that file with the file system's words and every file the run never
// came to, of this project and of the next; those stay new on the device, the file before them
// went over.
TEST_F(Transfer, AMediumThatFillsMidRunNamesTheFilesItNeverCameTo)
{
    const QStringList files { storeEmpty(QStringLiteral("Smith"), u"Hall"),
        storeMeasurement(QStringLiteral("Smith"), u"Bath", 100.0, { "Top", "Side", "Front" }),
        storeEmpty(QStringLiteral("Smith"), u"Loft"), storeEmpty(QStringLiteral("Jones"), u"Attic") };
    const qint64 small = QFileInfo(files[0]).size();
    const qint64 large = QFileInfo(files[1]).size();
    ASSERT_LT(small, large);
    // Only the copies: nothing is loaded.
    ExportSwitches w;
    w.dxf = w.dxfSketch = w.sketch = w.explodedView = w.pdf = false;
    TransferRun run(ui, setup(w, false));
    Outcome outcome = Outcome::NotStarted;
    {
        const MediumTakesNoMore full(rlim_t((small + large) / 2));
        outcome = run.run(files);
    }
    EXPECT_EQ(outcome, Outcome::Failed);
    const QStringList notTransferred = run.filesNotTransferred();
    ASSERT_EQ(notTransferred.size(), 3) << notTransferred.join(u'\n').toStdString();
    EXPECT_TRUE(notTransferred[0].startsWith(QStringLiteral("Smith/Bath: its copy on the medium failed: ")))
        << notTransferred[0].toStdString();
    EXPECT_TRUE(notTransferred[0].contains(QStringLiteral("File too large"))) << notTransferred[0].toStdString();
    EXPECT_EQ(notTransferred.mid(1),
        QStringList({ "Smith/Loft: the transfer stopped before it.", "Jones/Attic: the transfer stopped before it." }));
    EXPECT_TRUE(run.endMessage(outcome).startsWith(
        QStringLiteral("Transfer Failed.\n\nThese files were not transferred:\n") + notTransferred.join(u'\n')))
        << run.endMessage(outcome).toStdString();
    EXPECT_TRUE(QFileInfo(medium(QStringLiteral("Tracelon/Smith/Hall.tqn8"))).isFile());
    EXPECT_TRUE(QFileInfo::exists(device(QStringLiteral("inTransfer/Smith/Hall.tqn8"))));
    for (const char* stays : { "new/Smith/Bath.tqn8", "new/Smith/Loft.tqn8", "new/Jones/Attic.tqn8" })
        EXPECT_TRUE(QFileInfo::exists(device(QLatin1String(stays)))) << stays;
    EXPECT_FALSE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Smith/Bath.tqn8"))));
    EXPECT_FALSE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Jones"))));
}

TEST_F(Transfer, TextOutputWithoutAProfileAsksFirst)
{
    const QString path = storeMeasurement(QStringLiteral("Job"), u"A");
    ExportSwitches w = everything();
    TransferRun::Setup s = setup(w);
    s.profile.reset();
    ui.yesNoAnswer = false;
    {
        TransferRun::Setup none = setup(w);
        none.profile.reset();
        TransferRun refused(ui, std::move(none));
        EXPECT_EQ(refused.run({ path }), Outcome::NotStarted);
    }
    EXPECT_EQ(ui.shown,
        QStringList { QStringLiteral(
            "ask warning No Profile|No text output profile selected or\nprofile file does not exist\n\nContinue "
            "anyway?") });
    EXPECT_TRUE(tree(m_medium).isEmpty());
    ui.yesNoAnswer = true;
    TransferRun run(ui, std::move(s));
    EXPECT_EQ(run.run({ path }), Outcome::Complete);
    EXPECT_FALSE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Job/A.txt"))));
    EXPECT_TRUE(QFileInfo::exists(medium(QStringLiteral("Tracelon/Job/A.dxf"))));
}

struct NameCase {
    const char* in;
    const char* out;
};

TEST(TransferNames, BecomeFileNamesOnTheMedium)
{
    for (const NameCase& c : { NameCase { "Kitchen", "Kitchen" }, NameCase { "a/b\\c", "a_b_c" },
             NameCase { "x:*?\"<>|y", "x_______y" }, NameCase { "tab\there", "tab_here" }, NameCase { ".", "" },
             NameCase { "..", "" }, NameCase { "", "" }, NameCase { "...", "..." } })
        EXPECT_EQ(TransferRun::mediumFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TransferSwitches, FollowTheirGroupsAndDefaults)
{
    QSettings settings;
    settings.clear();
    ExportSwitches d = ExportSwitches::read(settings);
    EXPECT_TRUE(d.dxf && d.sketch && d.explodedView && d.dxfSketch && d.pdf);
    EXPECT_FALSE(d.txt || d.donatoni || d.morvek || d.camDxf || d.remarks || d.xmlInfo);
    settings.setValue(QStringLiteral("ExportDxf"), false);
    settings.setValue(QStringLiteral("ExportReport"), false);
    settings.setValue(QStringLiteral("ExportXmlInfo"), true);
    ExportSwitches s = ExportSwitches::read(settings);
    EXPECT_FALSE(s.dxfSketch) << "an unset plain sketch variant follows the effective measurement DXF";
    EXPECT_FALSE(s.xmlInfo || s.pdf) << "the report group is off";
    settings.setValue(QStringLiteral("ExportMeasurement"), false);
    settings.setValue(QStringLiteral("ExportDxf"), true);
    EXPECT_FALSE(ExportSwitches::read(settings).dxf);
    settings.clear();
}

} // namespace transfer_run_test
} // namespace
