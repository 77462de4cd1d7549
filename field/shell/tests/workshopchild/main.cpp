// The field program as the workshop's hand-over tests start it: the real start-up and main window
// under the workshop's supervisor, driven once the workshop handed a measurement over. The first
// argument that is no option names what to do with it; every step and every box the window shows
// is printed as one line starting with "field ", and the exit code last.
//
//   save      change the measurement, Save As into the workshop's project (the replace question
//             answered with Overwrite), then "Continue in Draw"
//   handback  change the measurement, Save (the bytes go back), then close the window
//   look      only tell what the window shows, then close it

#include "shell/SaveToHostDialog.h"
#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {
namespace workshop_child {

using FieldShell::Tracelon8_3D;

void say(const QString& line)
{
    std::printf("field %s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Runs the action on the next modal dialog into the workshop once it shows; gives up after
// twenty seconds.
void whenSaveDialog(std::function<void(FieldShell::SaveToHostDialog&)> act)
{
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act)] {
        auto* dialog = qobject_cast<FieldShell::SaveToHostDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (clock->elapsed() < 20000)
                return;
            say(QStringLiteral("no save dialog"));
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (dialog)
            act(*dialog);
    });
    poll->start();
}

void tellState(Tracelon8_3D& window)
{
    say(QStringLiteral("page ")
        + (window.currentPage() == FieldCore::kEditPage ? QStringLiteral("edit")
                                                        : QString::number(window.currentPage())));
    TqnSD::MsrDataModel* model = window.measurement();
    if (!model) {
        say(QStringLiteral("measurement none"));
        return;
    }
    say(QStringLiteral("measurement ") + text16(model->project()) + QLatin1Char('/') + text16(model->name())
        + QLatin1Char(' ') + QString::number(model->layers().count()));
    say(QStringLiteral("save allowed ") + QString::number(window.handOver() && window.handOver()->saveAllowed));
}

void edit(Tracelon8_3D& window)
{
    (void)window.measurement()->layers().addLayer(u"Edited");
    window.measurement()->setChanged(true);
}

void act(Tracelon8_3D& window, const std::string& scenario)
{
    tellState(window);
    if (scenario == "save" && window.measurement()) {
        edit(window);
        whenSaveDialog([](FieldShell::SaveToHostDialog& dialog) {
            say(QStringLiteral("dialog ") + dialog.groupBox->title() + QStringLiteral(" | ")
                + dialog.projectEdit->text() + QLatin1Char('/') + dialog.fileName());
            dialog.okButton->click();
        });
        say(QStringLiteral("saved ") + QString::number(window.saveAsButton_clicked()));
        say(QStringLiteral("modified ") + QString::number(window.measurement()->isModified()));
        if (window.continueInHostButtons().empty()) {
            say(QStringLiteral("no continue button"));
            window.close();
            return;
        }
        window.continueInHostButtons().front()->click();
        return;
    }
    if (scenario == "handback" && window.measurement()) {
        edit(window);
        window.saveButton_clicked();
        say(QStringLiteral("modified ") + QString::number(window.measurement()->isModified()));
    }
    window.close();
}

} // namespace workshop_child
} // namespace

namespace wc = workshop_child;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string scenario = "look";
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            scenario = argv[i];
    }
    // Every box answers itself with its first button: OK, or Overwrite in the replace question.
    Kit::MsgBox::setExecHook([](Kit::MsgBox& box) {
        wc::say(QStringLiteral("box ") + box.windowTitle() + QStringLiteral(" | ")
            + box.textLabel->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return (box.buttonCodes[0] & ~Kit::MsgBox::FlagMask) != 0 ? box.buttonCodes[0] & ~Kit::MsgBox::FlagMask : 0;
    });
    FieldShell::FieldHooks hooks;
    hooks.runDisclaimer = [](Kit::DisclaimerDlg&) { return int(QDialog::Accepted); };
    hooks.mainWindowShown = [scenario](FieldShell::Tracelon8_3D& window) {
        wc::say(QStringLiteral("window shown"));
        Tqn::Ipc::ServiceProxies* services = FieldCore::programServices();
        if (!services || !services->host) {
            wc::say(QStringLiteral("no host"));
            return;
        }
        // Queued behind the window's own handler of the hand-over, so it sees its outcome.
        QObject::connect(
            services->host.get(), &Tqn::Ipc::Host::loadMeasurement, &window,
            [&window, scenario](QString, QString, QByteArray, QByteArray) {
                // From a timer, not inside the queued call: the dialogs' loops must get the calls
                // the channel's reader queues while they run.
                QTimer::singleShot(1, &window, [&window, scenario] { wc::act(window, scenario); });
            },
            Qt::QueuedConnection);
    };
    const int code = FieldShell::runField(argc, argv, hooks);
    wc::say(QStringLiteral("exit ") + QString::number(code));
    return code;
}
