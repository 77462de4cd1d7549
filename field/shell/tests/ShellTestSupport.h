#pragma once
// Child runs of the field program's start-up: the test executable, started with
// "--field-child MODE [ARGS...]", runs the start-up with the hooks of that mode and writes what
// it saw to the file named by FIELD_CHILD_OUT, one fact a line.

#include "shell/Startup.h"

#include "client/ServiceClient.h"
#include "core/AboutFrame.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "ipc/MessageIds.h"
#include "projects/ProjectInfoFile.h"
#include "shell/Tracelon8_3D.h"
#include "transfer/TransferFileFrame.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"

#include "kit/MsgBox.h"
#include "kit/ProgramStart.h"
#include "kit/TouchWidgets.h"
#include "kit/TracelonApp.h"
#include "projects/OpenFileFrame.h"

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace ShellTest {

inline void note(const QString& line)
{
    QFile out(qEnvironmentVariable("FIELD_CHILD_OUT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Append))
        out.write((line + QLatin1Char('\n')).toUtf8());
}

inline void quitSoon()
{
    QCoreApplication::postEvent(
        QCoreApplication::instance(), new QEvent(static_cast<QEvent::Type>(Kit::TracelonApplication::kQuitEventType)));
}

// A measurement of one wall line with a sketch of its top that the report gives a page, stored as
// name + ".tqn8" in the folder (made when missing).
inline bool storeLineMeasurement(const QString& folder, const char16_t* project, const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    auto sketch = std::make_shared<Tqn::Sketch>();
    const Tqn::Point2D top[] = { { 0, 0 }, { 1200, 0 }, { 1200, 600 }, { 0, 600 } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(top, true));
    model.archiveSketches().add(sketch, "Top").flags
        = Tqn::SketchList::Element::Export | Tqn::SketchList::Element::PdfPage;
    model.setProject(project);
    model.setName(name);
    TqnSD::MsrLayer* layer = model.layers().addLayer(u"Wall");
    layer->setPlaneMode(5);
    auto* poly = new TqnSD::MsrPoly();
    layer->append(poly);
    poly->append(Ulv::Vec3(0, 0, 0), -1);
    poly->append(Ulv::Vec3(1200, 0, 0), -1);
    poly->setContour(new Ulv::Contour());
    poly->contour()->appendElement(Ulv::Elem_Line({ 0, 0, 0 }, { 1200, 0, 0 }));
    return QDir().mkpath(folder)
        && TqnSD::storeMsrDataModel(model, QDir(folder).filePath(QString::fromUtf16(name) + QStringLiteral(".tqn8")));
}

// -1 when the process is not a child run; else its exit code.
inline int runChildIfAsked(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--field-child") != 0)
        return -1;
    const std::string mode = argv[2];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The error box answers itself and leaves its text for the parent.
    Kit::MsgBox::setExecHook([](Kit::MsgBox& box) {
        note(QStringLiteral("box ") + box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text());
        return int(Kit::MsgBox::Ok);
    });
    FieldShell::FieldHooks hooks;
    // The agreement answers itself and says it was asked.
    hooks.runDisclaimer = [](Kit::DisclaimerDlg&) {
        note(QStringLiteral("agreement asked"));
        return int(QDialog::Accepted);
    };
    if (mode == "decline") {
        hooks.runDisclaimer = [](Kit::DisclaimerDlg& dialog) {
            note(QStringLiteral("agreement asked: ")
                + QString::number(
                    dialog.m_disclaimerEdit->toPlainText().contains(QStringLiteral("End-user agreement"))));
            return int(QDialog::Rejected);
        };
        hooks.mainWindowShown = [](FieldShell::Tracelon8_3D& window) {
            // Reached only when the run outlives the declined agreement.
            QTimer::singleShot(2000, &window, [] {
                note(QStringLiteral("still running"));
                quitSoon();
            });
        };
    }
    else if (mode == "report") {
        // What the run set up, then a normal end.
        hooks.mainWindowShown = [](FieldShell::Tracelon8_3D& window) {
            note(QStringLiteral("appname ") + QCoreApplication::applicationName());
            note(QStringLiteral("organisation ") + QCoreApplication::organizationName());
            note(QStringLiteral("version ") + QCoreApplication::applicationVersion());
            note(QStringLiteral("unit ") + QString::number(Tqn::currentUnitIndex()));
            note(QStringLiteral("currency ") + QString::fromStdString(Tqn::ValueFormatter::current().currency));
            note(QStringLiteral("minimise ")
                + QString::number(bool(window.windowFlags() & Qt::WindowMinimizeButtonHint)));
            note(QStringLiteral("close ") + QString::number(bool(window.windowFlags() & Qt::WindowCloseButtonHint)));
            note(QStringLiteral("quitOnLastWindowClosed ") + QString::number(QApplication::quitOnLastWindowClosed()));
            note(QStringLiteral("style ") + QString::fromLatin1(QApplication::style()->metaObject()->className()));
            note(QStringLiteral("page ") + QString::number(window.currentPage()));
            note(QStringLiteral("about ") + window.form().aboutFrame->form().serialNrLabel->text()
                + QStringLiteral(" | ") + window.form().aboutFrame->form().versionLabel->text());
            QSettings().setValue(QStringLiteral("Child/Ran"), true);
            note(QStringLiteral("settings ") + QSettings().fileName());
            // Qt's own quit on the last window stays off; the window's accepted close is what
            // ends the run, with code 0. It closes once it is on the screen, after what the
            // start shows then.
            Kit::whenWindowShows(window, [&window] {
                note(QStringLiteral("closed ") + QString::number(window.close()));
                QTimer::singleShot(2000, [] {
                    note(QStringLiteral("alive after close"));
                    quitSoon();
                });
            });
        };
    }
    else if (mode == "first-transfer") {
        // The first start of the program on its own: what it found, then one measurement of the
        // device transferred through the transfer screen into the folder FIELD_CHILD_TARGET.
        hooks.configurationSource = qEnvironmentVariable("FIELD_CHILD_CONFIGURATIONS");
        hooks.mainWindowShown = [](FieldShell::Tracelon8_3D& window) {
            QTimer::singleShot(0, &window, [&window] {
                note(QStringLiteral("settings folder ") + FieldCore::deviceSettingsDir());
                note(QStringLiteral("default report ") + FieldProjects::defaultPdfTemplateName());
                const QString folder = FieldCore::newProjectsDir().absoluteFilePath(QStringLiteral("Villa Rosa"));
                note(QStringLiteral("stored ")
                    + QString::number(storeLineMeasurement(folder, u"Villa Rosa", u"Kitchen")));
                window.findChild<QPushButton*>(QStringLiteral("fileTransferButton"))->click();
                auto* screen = window.findChild<FieldTransfer::TransferFileFrame*>();
                screen->chooseMedium
                    = [] { return std::optional<QString>(qEnvironmentVariable("FIELD_CHILD_TARGET")); };
                screen->showResult = [](const QString& message) { note(QStringLiteral("result ") + message); };
                screen->projectSelectAllButton->click();
                screen->fileSelectAllButton->click();
                note(QStringLiteral("selected ") + QString::number(screen->fileList->selectedItems().size()));
                screen->transferButton->click();
                quitSoon();
            });
        };
    }
    else if (mode == "throw-in-handler") {
        hooks.mainWindowShown = [](FieldShell::Tracelon8_3D& window) {
            QTimer::singleShot(0, &window, [] { throw std::runtime_error("handler fault"); });
        };
    }
    else if (mode == "throw-in-slot") {
        hooks.pageShown = [](int page) {
            if (page == 1)
                throw std::runtime_error("slot fault");
        };
        hooks.mainWindowShown = [](FieldShell::Tracelon8_3D& window) {
            QTimer::singleShot(0, &window, [&window] {
                window.findChild<QPushButton*>(QStringLiteral("mainAboutButton"))->click();
                // Reached only when the slot kept its exception to itself.
                note(QStringLiteral("after click"));
            });
        };
    }
    else if (mode == "host-stops" || mode == "host-stops-tap") {
        // A measurement opened and changed, then the device host ends under the running program;
        // with "-tap" the templater's next tap asks the host something at once.
        const bool tap = mode == "host-stops-tap";
        hooks.mainWindowShown = [tap](FieldShell::Tracelon8_3D& window) {
            QTimer::singleShot(500, &window, [&window, tap] {
                const QString folder = FieldCore::newProjectsDir().absoluteFilePath(QStringLiteral("Job"));
                note(QStringLiteral("stored ") + QString::number(storeLineMeasurement(folder, u"Job", u"top")));
                window.showPage(FieldCore::kOpenFilePage, true);
                auto* open = window.findChild<FieldProjects::OpenFileFrame*>();
                QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
                QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("top"));
                open->showLocal();
                open->openButton->click();
                note(QStringLiteral("opened ") + QString::number(window.measurement() != nullptr));
                if (window.measurement())
                    window.measurement()->markChanged();
                note(QStringLiteral("host stopped ") + QString::number(::kill(::getppid(), SIGKILL)));
                if (tap)
                    QTimer::singleShot(0, [] { (void)Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::SelectedPen); });
            });
        };
    }
    std::vector<char*> args { argv[0] };
    for (int i = 3; i < argc; ++i)
        args.push_back(argv[i]);
    const int code = FieldShell::runField(int(args.size()), args.data(), hooks);
    note(QStringLiteral("ended ") + QString::number(code));
    return code;
}

} // namespace ShellTest
