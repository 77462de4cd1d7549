// The main window around the open page: the source buttons (device, USB disk), the selection
// mode switch, the preview beside the page, the device events while the page shows a disk, and
// the adoption of an opened measurement.

#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/UsbMountDlg.h"
#include "measuring/NetworkConnectDialog.h"
#include "modes/stairs/StairsLayers.h"
#include "projects/DeviceAccess.h"
#include "projects/OpenFileFrame.h"
#include "shell/Guarded.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeView>

namespace FieldShell {

// Drives the window's open page: the source buttons pick the root that the page's frame lists, the
// frame hands a chosen measurement back through callbacks, and the window adopts it. setUpOpenPage
// has to run first, since it installs those callbacks and, with a host, the device events.
// openMeasurement stores the model, remembers its project and file, takes over the device's pens
// and shows the opened page, or goes straight into measuring for a survey. Continuing later picks
// the module from the model's contents. The source handlers share the buttons' checked state, and
// the device events return to the local source by clicking its button.
QPixmap drawPreview(const QPixmap& preview, const QSize& size)
{
    QPixmap out(size);
    out.fill(Qt::white);
    // A missing picture gives a plain white pixmap of the full size; the test also keeps a zero
    // width or height out of the divisions below.
    if (preview.isNull() || preview.width() <= 0 || preview.height() <= 0)
        return out;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The smaller ratio lets the whole picture fit undistorted. A 400 x 100 preview in a 210 x 110
    // label gives 200/400 = 0.5 and 100/100 = 1, so s is 0.5 and the picture becomes 200 x 50.
    const double s = std::min(
        double(size.width() - 10) / double(preview.width()), double(size.height() - 10) / double(preview.height()));
    // Scaled first, then moved by five preview units: the picture starts 5 s from the corner.
    painter.scale(s, s);
    painter.translate(5, 5);
    painter.drawPixmap(0, 0, preview.width(), preview.height(), preview);
    return out;
}

// Searches by object name at each call and gives null when the window has no such button.
QAbstractButton* Tracelon8_3D::windowButton(const char* name) const
{
    return findChild<QAbstractButton*>(QLatin1StringView(name));
}

void Tracelon8_3D::setUpOpenPage()
{
    // The frame reports the user's choices and the window carries them out. Without a host the
    // callbacks still work; just the device events stay unconnected.
    FieldProjects::OpenFileFrame* frame = m_ui.openFileFrame;
    frame->setDevice(FieldProjects::deviceAccessOf(m_services));
    frame->openMeasurement = [this](std::unique_ptr<TqnSD::MsrDataModel> model) {
        openMeasurement(std::move(model));
        onModelChanged();
    };
    frame->openDoorProject = [this](const QString& path) { guarded([&] { initMsrDoorPage(path); }); };
    frame->cancel = [this] { showPage(FieldCore::kSplashPage, true); };
    connect(frame, &FieldProjects::OpenFileFrame::clearPreview, m_ui.previewLabel, &QLabel::clear);
    connect(frame, &FieldProjects::OpenFileFrame::setPreview, this, &Tracelon8_3D::updatePreview);
    if (hasHost() && m_services->devNotifier) {
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbDiskEvent, this,
            [this](bool mounted) { guarded([&] { onUsbDiskEvent(mounted); }); });
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::netItfEvent, this,
            [this](int itf, uchar type, uchar state, uchar error, int up) {
                guarded([&] { onNetItfEvent(itf, type, state, error, up); });
            });
    }
}

void Tracelon8_3D::openMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model)
{
    // A null model leaves the present measurement, the remembered names and the page untouched.
    if (!model)
        return;
    // The parameter is empty after the move, so everything below works on the window's own
    // measurement.
    setMeasurement(std::move(model));
    TqnSD::MsrDataModel& current = *m_measurement;
    QSettings settings;
    // A null project or name is stored as an empty string, because fromUtf16 gets a pointer only
    // when there is one.
    settings.setValue(
        QStringLiteral("LastUsedProject"), current.project() ? QString::fromUtf16(current.project()) : QString());
    settings.setValue(QStringLiteral("LastUsedFile"), current.name() ? QString::fromUtf16(current.name()) : QString());
    if (hasHost()) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_services->encoders->loadCalibration(false);
        // Without a calibration the measurement keeps the pens it came with and no message
        // appears.
        if (calibration) {
            current.pens().assign(calibration->penList());
            // The device's index is checked against the same list that was just assigned: with
            // three pens 0 to 2 are taken, while -1 or 3 brings the message.
            const int32_t pen = m_services->encoders->selectedPointer();
            // The measurement opens whatever the device reports; only its pen stays as it was.
            if (pen >= 0 && pen < calibration->penList().count())
                current.setCurrentPen(calibration->penList()[pen]);
            else
                Kit::MsgBox::critical(
                    this, tr("No Suitable Pointer"), tr("There is no current pointer defined."), Kit::MsgBox::Ok);
        }
    }
    // A survey has no stop at the opened page; if its measuring does not start, the start page is
    // shown instead.
    if (current.survey()) {
        if (!startMeasuring(FieldCore::kSurveyMsrPage))
            showPage(FieldCore::kSplashPage, true);
        return;
    }
    showPage(FieldCore::kOpenedMsrPage, true);
}

// Decides by the model's contents, first match wins: tube data before a stairs floor layer, and
// standard measuring when neither is found.
int continuingModule(const TqnSD::MsrDataModel& model)
{
    const TqnSD::MsrAttrList* info = model.attrList();
    // Without an attribute list the index is -1, which also keeps info from being followed in the
    // test below.
    const int32_t radius = info ? info->definitions().indexOf(u"tube radius") : -1;
    if (model.tubeCheckData() != nullptr || (radius >= 0 && info->isSet(radius)))
        return FieldCore::kTubeMsrPage;
    const std::u16string floor = FieldModes::stepName(FieldModes::StairsLayerKind::Floor, 0).toStdU16String();
    if (model.findLayer(floor.c_str()) != nullptr)
        return FieldCore::kStairsMsrPage;
    return FieldCore::kStandardMsrPage;
}

void Tracelon8_3D::on_openContinueButton_clicked()
{
    guarded([this] {
        if (!m_measurement)
            return;
        // The picks are dropped before measuring takes over, so none of them is carried into it.
        if (FieldDrawing::DrawingFrame* view = currentDrawingView()) {
            view->selection()->clear();
            view->update();
        }
        m_cmdStack->cancelAll();
        (void)startMeasuring(continuingModule(*m_measurement));
    });
}

void Tracelon8_3D::updatePreview(const QPixmap& preview)
{
    m_ui.previewLabel->setPixmap(drawPreview(preview, m_ui.previewLabel->size()));
}

void Tracelon8_3D::on_fileOpenLocal_clicked()
{
    // A checkable button has already toggled when clicked arrives. Unchecked here therefore means
    // that the active source was clicked again: it is checked once more and the list stays as it
    // is.
    QAbstractButton* local = windowButton("fileOpenLocal");
    if (!local->isChecked()) {
        local->setChecked(true);
        return;
    }
    // setChecked does not emit clicked, so the handlers of the other sources do not run.
    for (const char* other : { "fileOpenUSBStick", "fileOpenNetworkShare" })
        if (QAbstractButton* b = windowButton(other))
            b->setChecked(false);
    m_ui.openFileFrame->setRootPath(QString());
}

void Tracelon8_3D::on_fileOpenUSBStick_clicked()
{
    QAbstractButton* usb = windowButton("fileOpenUSBStick");
    if (!usb->isChecked()) {
        usb->setChecked(true);
        return;
    }
    QString folder;
    bool mounted = false;
    if (hasHost()) {
        Kit::UsbMountDlg dialog(this, m_services);
        // The folder is asked for after the dialog was accepted, and isUsbDiskMounted fills it in.
        mounted = dialog.exec() == QDialog::Accepted && m_services->devNotifier->isUsbDiskMounted(folder);
    }
    // The other sources are unchecked further down, so a cancelled or failed mount leaves the
    // previous source checked and its list in place.
    if (!mounted) {
        usb->setChecked(false);
        return;
    }
    for (const char* other : { "fileOpenLocal", "fileOpenNetworkShare" })
        if (QAbstractButton* b = windowButton(other))
            b->setChecked(false);
    m_ui.openFileFrame->setRootPath(folder);
}

void Tracelon8_3D::on_fileOpenNetworkShare_clicked()
{
    QAbstractButton* share = windowButton("fileOpenNetworkShare");
    if (!share->isChecked()) {
        share->setChecked(true);
        return;
    }
    if (!hasHost()) {
        share->setChecked(false);
        return;
    }
    // The dialog gets a plain pointer; the list is declared first and so outlives it.
    const std::unique_ptr<TqnSD::AppNetProfileList> profiles = networkProfiles();
    FieldMeasuring::NetworkConnectDialog dialog(this, m_services, profiles.get());
    if (dialog.exec() != QDialog::Accepted) {
        share->setChecked(false);
        return;
    }
    for (const char* other : { "fileOpenLocal", "fileOpenUSBStick" })
        if (QAbstractButton* b = windowButton(other))
            b->setChecked(false);
    QString folder;
    // A folder counts only when isMounted confirms it; whatever was written before a refusal is
    // dropped.
    if (!m_services->cifsMount->isMounted(folder))
        folder.clear();
    m_ui.openFileFrame->setRootPath(folder);
}

void Tracelon8_3D::on_fileOpenSelection_clicked()
{
    QAbstractButton* toggle = windowButton("fileOpenSelection");
    // The tree itself tells the present mode. The button is unchecked at the end and holds no
    // state of its own.
    const bool single = m_ui.openFileFrame->folderTree->selectionMode() == QAbstractItemView::SingleSelection;
    m_ui.openFileFrame->setSelectionMode(
        single ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    toggle->setIcon(QIcon(single ? QStringLiteral(":/images/Files.png") : QStringLiteral(":/images/File.png")));
    toggle->setChecked(false);
}

void Tracelon8_3D::onUsbDiskEvent(bool mounted)
{
    QAbstractButton* usb = windowButton("fileOpenUSBStick");
    // click() acts like the user's click: it checks the local button and runs its handler, which
    // unchecks the other sources and sets the root anew.
    if (m_currentPage == FieldCore::kOpenFilePage && !mounted && usb && usb->isChecked())
        windowButton("fileOpenLocal")->click();
}

void Tracelon8_3D::onNetItfEvent(int /*itf*/, uchar /*type*/, uchar state, uchar /*error*/, int /*up*/)
{
    QAbstractButton* share = windowButton("fileOpenNetworkShare");
    // Of the event's values just the state counts, and 0 leads back to the local source as a
    // removed disk does.
    if (m_currentPage == FieldCore::kOpenFilePage && share && share->isChecked() && state == 0)
        windowButton("fileOpenLocal")->click();
}

} // namespace FieldShell
