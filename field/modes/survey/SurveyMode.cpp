/*
 * Runs a survey in two phases: phase 0 collects reference points until their number allows a fit,
 * phase 1 collects target points and lists their deviations. Points come in through
 * addMeasuredPoint(), and the length of the point list alone decides which point is next, in the
 * prompts as in the painted marks. Accepting the fit writes the user transformation, moves the
 * reference layers and, if targets are wanted, switches to phase 1. Changes to the progress end in
 * updatePrompt(), which brings panel, phone and position forwarding to the same state. Buttons and
 * phone commands arrive as slots, and hooks can replace the dialogs and the phone actions.
 */
#include "modes/survey/SurveyMode.h"

#include <algorithm>
#include <stdexcept>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "drawing/DrawingFrame.h"
#include "kit/BluetoothReadWriteThread.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"
#include "measuring/BluetoothSurvey.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/ExternalDevicesController.h"
#include "modes/survey/SurveyPromptPanel.h"
#include "modes/survey/SurveyReferenceLayers.h"
#include "modes/survey/TargetPointDeviationsDialog.h"
#include "sketch/BaseConversions.h"

Q_LOGGING_CATEGORY(surveyModeLog, "tracelon.survey.mode")

namespace FieldModes {

namespace {
namespace survey_mode {

// Uses one fixed translation context, so the texts are looked up under "SurveyMode" from free
// functions too.
QString modeText(const char* text)
{
    return QCoreApplication::translate("SurveyMode", text);
}

int modeFirstReferenceLayer(const TqnSD::MsrDataModel& m)
{
    for (int32_t i = 0; i < m.layers().count(); ++i)
        if (isSurveyReferenceLayer(m.layers()[i]))
            return i;
    return -1;
}

Ulv::Vec3 modeToVec3(const Tqn::Point3D& p)
{
    return Ulv::Vec3(p.x, p.y, p.z);
}

} // namespace survey_mode
} // namespace

using namespace survey_mode;

SurveyMode::PainterSlot::~PainterSlot()
{
    // The callback captures the mode's this pointer, so it must not outlive the mode. The view may
    // already be gone, in which case the QPointer is null.
    if (view)
        view->m_overlay = nullptr;
}

SurveyMode::SurveyMode(TqnSD::MsrDataModel* measurement, Tqn::Ipc::ServiceProxies* services,
    FieldMeasuring::ExternalDevicesController* controller, FieldDrawing::DrawingFrame* view, SurveyPromptPanel* panel,
    const TqnSD::SurveyOptions& options, int phase, SurveyModeHooks hooks)
    : m_options(options)
    , m_measurement(measurement)
    , m_view(view)
    , m_controller(controller)
    , m_services(services)
    , m_panel(panel)
    , m_hooks(std::move(hooks))
    , m_phase(phase == 1 ? 1 : 0)
{
    TqnSD::MsrDataModel& m = *m_measurement;
    if (m_phase == 1) {
        // Phase 1 can start on a measurement that was never referenced. The dummy method gives it
        // a record that can hold target points.
        if (m.survey() == nullptr) {
            auto record = std::make_unique<TqnSD::MsrSurvey>();
            record->method = std::make_unique<TqnSD::MsrDummyReferenceMethod>();
            m.setSurveyData(std::move(record));
        }
        // With targets from the reference model measuring begins at once; otherwise the targets
        // are still to be selected and the first press of the Done button ends that.
        m_targetsDefined = m_options.withTargets;
    }
    else {
        // May throw. It stands before the overlay, the panel and the link are connected, so a
        // cancelled start has none of them to undo.
        startReference();
    }

    if (m_view) {
        m_painter.view = m_view;
        m_view->m_overlay = [this](QPainter* p) { paint(p); };
    }

    if (m_panel) {
        QComboBox* combo = m_panel->measureMethodComboBox;
        // Signals stay blocked while the list is rebuilt, so that the passing index changes are
        // not taken for a choice of method.
        combo->blockSignals(true);
        combo->clear();
        combo->addItem(modeText("Standard"));
        // Entries are added only for enabled methods, so an index is not a method number;
        // onMeasureMethodChanged() translates it.
        if (m_options.circleCenter)
            combo->addItem(modeText("Circle center"));
        if (m_options.offsetCompensation)
            combo->addItem(modeText("Offset compensation"));
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
        Kit::setComboItemHeight(combo);
        m_panel->measureMethodLabel->setEnabled(true);
        combo->setEnabled(true);
        connect(m_panel, &SurveyPromptPanel::promptButtonClicked, this, &SurveyMode::onDoneButtonClicked);
        connect(m_panel, &SurveyPromptPanel::redoButtonClicked, this, &SurveyMode::onRedoButtonClicked);
        connect(m_panel, &SurveyPromptPanel::detailsButtonClicked, this, &SurveyMode::onDetailsButtonClicked);
        connect(m_panel, &SurveyPromptPanel::measureMethodChanged, this, &SurveyMode::onMeasureMethodChanged);
    }

    if (m_controller) {
        connect(m_controller, &FieldMeasuring::ExternalDevicesController::bluetoothConnectionChanged, this,
            &SurveyMode::onBluetoothConnectionChanged);
        auto* display = m_controller->findState<FieldMeasuring::CoordinateDisplayController>();
        // Only a warning: the survey goes on without a live position.
        if (display == nullptr || !display->isLive())
            Kit::MsgBox::warning(m_view, modeText("No real-time position"),
                modeText("Real-time position is disabled.\nEnable it in the General settings."), Kit::MsgBox::Ok);
        // A phone that is already connected is picked up here, as no connection change will
        // announce it.
        if (Kit::BluetoothReadWriteThread* thread = m_controller->bluetoothThread())
            setLink(thread);
    }

    updatePrompt();
    if (m_view) {
        m_view->display().resetView();
        m_view->update();
    }
}

SurveyMode::~SurveyMode()
{
    // Both connections are cut before the members go, so neither a coordinate nor phone data can
    // reach a half-destroyed mode.
    forwardPosition(false);
    QObject::disconnect(m_linkData);
}

void SurveyMode::startReference()
{
    TqnSD::MsrDataModel& m = *m_measurement;
    // Checked before anything is changed, so the measurement is untouched when this throws.
    if (m.singlePlane()) {
        Kit::MsgBox::warning(m_view, modeText("Invalid projection"),
            modeText("Cannot import reference model in single plane projection mode.\nChange the projection mode to "
                     "multiple planes."),
            Kit::MsgBox::Ok);
        throw std::runtime_error("invalid projection");
    }
    // A reference model is chosen when no targets are wanted or no survey record exists. Otherwise
    // the existing record is taken up again further down.
    if (!m_options.withTargets || m.survey() == nullptr) {
        if (m.findLayer(kSurveyReferenceLayerName) != nullptr) {
            const QString name = QString::fromUtf16(kSurveyReferenceLayerName);
            const int answer = Kit::MsgBox::question(m_view, modeText("Remove layers"),
                modeText("All layers called '%1' will be removed.\nContinue?").arg(name), Kit::MsgBox::Yes,
                Kit::MsgBox::No);
            if (answer != Kit::MsgBox::Yes)
                throw std::runtime_error("user aborted");
        }
        std::optional<SurveyReferenceChoice> choice;
        // With no hook the choice stays empty and the start ends as if the user had cancelled.
        if (m_hooks.chooseReference)
            choice = m_hooks.chooseReference(m_services, m_options, m_view);
        if (!choice || !choice->reference || !choice->survey || !choice->survey->method)
            throw std::runtime_error("user aborted");
        importReferenceLayers(m, *choice->reference);
        m.setSurveyData(std::move(choice->survey));
        // Drops any earlier alignment; acceptReference() sets the new one once the fit is
        // accepted.
        m.setUserTransformation(Ulv::Trf3());
        if (m_view) {
            const int first = modeFirstReferenceLayer(m);
            if (first >= 0)
                m_view->display().zoomToLayer(first);
        }
        return;
    }
    // An accepted alignment means phase 0 is already done, so the survey resumes with the target
    // points.
    if (TqnSD::surveyIsReferenced(m.userTransformation())) {
        m_phase = 1;
        m_targetsDefined = true;
        loadMeasuredPoints();
    }
    // Otherwise the survey starts again on the survey record the measurement already holds.
}

void SurveyMode::loadMeasuredPoints()
{
    const TqnSD::MsrDataModel& m = *m_measurement;
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        const TqnSD::MsrLayer& layer = m.layers()[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const TqnSD::MsrPoly* poly = layer.polyAt(k);
            if (poly == nullptr)
                continue;
            // The radius comes from the pen of each contour, or is 0 where a contour has none.
            const double radius = poly->pen() ? poly->pen()->rad() : 0.0;
            for (int32_t j = 0; j < poly->count(); ++j) {
                const Ulv::Vec3& p = (*poly)[j].point();
                m_points.push_back({ p.x, p.y, p.z, radius });
            }
        }
    }
}

std::vector<TqnSD::MsrSurveyTarget> SurveyMode::targets() const
{
    const TqnSD::MsrSurvey* record = m_measurement->survey();
    return record ? record->targetPoints : std::vector<TqnSD::MsrSurveyTarget> {};
}

// Without a survey record or method the limit is 0, so addMeasuredPoint() refuses the first point.
int SurveyMode::pointLimit() const
{
    const TqnSD::MsrSurvey* record = m_measurement->survey();
    if (record == nullptr)
        return 0;
    if (m_phase == 1)
        return static_cast<int>(record->targetPoints.size());
    return record->method ? static_cast<int>(record->method->referencePointCount()) : 0;
}

bool SurveyMode::addMeasuredPoint(const TqnSD::SurveyPoint& point, double probeRadius)
{
    const int limit = pointLimit();
    if (static_cast<int>(m_points.size()) >= limit)
        return false;
    TqnSD::SurveyPoint p = point;
    // Overwrites whatever radius the caller left in the point.
    p.probeRadius = probeRadius;
    m_points.push_back(p);
    bool result = true;
    // The fit is computed just once, by the point that completes the set: with a limit of 3, the
    // third one. Phase 1 has no fit.
    if (m_phase == 0 && static_cast<int>(m_points.size()) == limit) {
        std::vector<Tqn::Point3D> measured;
        measured.reserve(m_points.size());
        for (const TqnSD::SurveyPoint& q : m_points)
            measured.push_back(q.point());
        const Ulv::Vec3& g = m_measurement->gravityDirection();
        m_fit.reset();
        if (const TqnSD::MsrSurvey* record = m_measurement->survey(); record && record->method)
            m_fit = record->method->compute(std::move(measured), Tqn::Point3D { g.x, g.y, g.z });
        // When the fit fails the point still stays in the list, so the set is full and a point has
        // to be removed before another can be measured.
        result = m_fit.has_value();
    }
    repaint();
    updatePrompt();
    return result;
}

bool SurveyMode::removeMeasuredPoints(int n)
{
    // All or nothing: asking for 5 of 4 points removes none and returns false.
    if (n < 0 || static_cast<size_t>(n) > m_points.size())
        return false;
    m_points.resize(m_points.size() - static_cast<size_t>(n));
    // The fit belongs to the complete set, so dropping even one point voids it. Removing 0 points
    // keeps it.
    if (n > 0)
        m_fit.reset();
    repaint();
    updatePrompt();
    return true;
}

void SurveyMode::setMethodPointCount(int n)
{
    m_methodPointCount = std::max(0, n);
    if (m_panel) {
        // The method cannot be changed while points for it are held, since those would then be
        // read by the wrong computation.
        m_panel->measureMethodLabel->setEnabled(m_methodPointCount == 0);
        m_panel->measureMethodComboBox->setEnabled(m_methodPointCount == 0);
    }
    updatePrompt();
}

bool SurveyMode::needsMorePoints() const
{
    // The limit is not tested here in phase 1. A surplus target point is refused by
    // addMeasuredPoint() instead, so the user hears the error beep rather than nothing.
    if (m_phase == 1)
        return m_targetsDefined;
    return static_cast<int>(m_points.size()) < pointLimit();
}

void SurveyMode::onDoneButtonClicked()
{
    // One press does one step: accepting may switch to phase 1, but the deviations wait for the
    // next press. The signal follows even when nothing was accepted.
    if (m_phase == 0)
        acceptReference();
    else
        showTargetDeviations();
    emit doneButtonClicked();
}

void SurveyMode::onRedoButtonClicked()
{
    m_points.clear();
    m_fit.reset();
    repaint();
    updatePrompt();
}

void SurveyMode::onDetailsButtonClicked()
{
    if (!m_fit)
        return;
    const TqnSD::MsrOutputTable table = TqnSD::surveyReferenceTable(*m_fit);
    const QString name = TqnSD::surveyExportName(*m_measurement, false);
    if (m_hooks.showDeviations) {
        m_hooks.showDeviations(table, name);
        return;
    }
    // The dialog gets a pointer to the local table, which outlives it because exec() blocks until
    // the dialog closes.
    TargetPointDeviationsDialog dialog(&table, name, m_services, m_view);
    dialog.exec();
}

void SurveyMode::onMeasureMethodChanged(int index)
{
    int method = kOffsetCompensation;
    if (index == 0)
        method = kStandard;
    else if (index == 1)
        method = m_options.circleCenter ? kCircleCenter : kOffsetCompensation;
    if (method != m_method) {
        m_method = method;
        updatePrompt();
    }
}

void SurveyMode::onBluetoothConnectionChanged(Kit::BluetoothReadWriteThread* thread)
{
    setLink(thread);
    updatePrompt();
}

void SurveyMode::setLink(Kit::BluetoothReadWriteThread* thread)
{
    // The position connection ends at the old link object, so it is cut before that object is
    // destroyed. With a null thread the mode is left without a link.
    forwardPosition(false);
    QObject::disconnect(m_linkData);
    m_link.reset();
    m_linkThread = thread;
    if (thread == nullptr)
        return;
    m_link = std::make_unique<FieldMeasuring::BluetoothSurvey>(thread);
    // The worker emits from its own thread; the commands are handled here, in order.
    m_linkData = connect(thread, &Kit::BluetoothReadWriteThread::bluetoothDataReceived, this,
        &SurveyMode::onBluetoothDataReceived, Qt::QueuedConnection);
}

void SurveyMode::onBluetoothDataReceived(QByteArray bytes)
{
    // Only the link this mode speaks to may drive it: a direct call or another link's text
    // has no sender of ours.
    QObject* from = sender();
    // Data queued by an earlier link can still be delivered after setLink() has changed threads;
    // it then no longer counts as coming from the link.
    const bool fromLink = m_link && m_linkThread && from != nullptr && from == m_linkThread.data();
    const SurveyPhoneDecision decision = surveyPhoneCommand(bytes, true, fromLink);
    if (!decision.command) {
        qCInfo(surveyModeLog) << "phone text dropped:" << decision.dropped;
        return;
    }
    runPhoneCommand(*decision.command);
}

void SurveyMode::runPhoneCommand(SurveyPhoneCommand command)
{
    // The hook replaces the controller completely and works without one.
    if (m_hooks.phoneAction) {
        m_hooks.phoneAction(command);
        return;
    }
    if (!m_controller)
        return;
    switch (command) {
    case SurveyPhoneCommand::Record:
        // Record and NewLayer are dropped while the controller is not ready; Undo and NewContour
        // are passed on as simulated keys without that test.
        if (m_controller->isReady())
            m_controller->remoteCtrl(1, false);
        break;
    case SurveyPhoneCommand::Undo:
        m_controller->remoteCtrlSim(Qt::Key_F4);
        break;
    case SurveyPhoneCommand::NewContour:
        m_controller->remoteCtrlSim(Qt::Key_F3);
        break;
    case SurveyPhoneCommand::NewLayer:
        if (m_controller->isReady())
            m_controller->remoteCtrl(3, true);
        break;
    }
}

void SurveyMode::acceptReference()
{
    // The button and outside callers both come here, so an incomplete set, a failed fit or a
    // survey already in phase 1 is ignored.
    if (m_phase != 0 || !m_fit)
        return;
    TqnSD::MsrDataModel& m = *m_measurement;
    const Ulv::Trf3 user = Tqn::toTrf3(m_fit->transformation);
    m.setUserTransformation(user);
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        TqnSD::MsrLayer& layer = m.layers()[i];
        if (!isSurveyReferenceLayer(layer))
            continue;
        // The imported layers still lie in model coordinates; the fit is multiplied onto each
        // one's own transformation so they keep their arrangement among themselves.
        Ulv::Trf3 t = layer.planeTransformation();
        t *= user;
        const int32_t mode = layer.planeMode() == TqnSD::PlaneNone ? TqnSD::PlaneNone : TqnSD::PlaneMode5;
        // If the projection is refused, mode and transformation are set directly, so the layer
        // moves with the others either way.
        if (!layer.setProjection(mode, t, false)) {
            layer.setPlaneMode(mode);
            layer.setPlaneTransformation(t);
        }
    }
    if (m_view) {
        TqnSD::MsrDisplay2& display = m_view->display();
        display.options.orientation *= user;
        const int inset = FieldDrawing::DrawingFrame::kViewportInset;
        display.setViewport(inset, inset, m_view->width() - inset, m_view->height() - inset);
        // Comes after orientation and viewport are set, because paint() places its marks by the
        // composite.
        display.updateComposite();
    }
    if (m_options.withTargets) {
        m_phase = 1;
        m_method = kStandard;
        m_targetsDefined = true;
        // The reference points must go, since the list now counts targets: 3 points left over
        // would make target 4 the first one asked for.
        m_points.clear();
        updatePrompt();
    }
    repaint();
}

void SurveyMode::showTargetDeviations()
{
    // While targets are still being selected, the press only ends the selection; a later one shows
    // the table.
    if (!m_targetsDefined) {
        m_targetsDefined = true;
        updatePrompt();
        repaint();
        return;
    }
    const TqnSD::MsrOutputTable table
        = TqnSD::surveyTargetTable(m_points, m_measurement->userTransformation(), targets());
    const QString name = TqnSD::surveyExportName(*m_measurement, true);
    if (m_hooks.showDeviations) {
        m_hooks.showDeviations(table, name);
        return;
    }
    TargetPointDeviationsDialog dialog(&table, name, m_services, m_view);
    dialog.exec();
}

void SurveyMode::forwardPosition(bool on)
{
    if (!on) {
        if (m_coordinateConnection)
            QObject::disconnect(m_coordinateConnection);
        // Emptied so that the next call can connect again and coordinateLinkConnected() reports
        // false.
        m_coordinateConnection = {};
        return;
    }
    // updatePrompt() calls this on each refresh; the test for an existing connection keeps a
    // coordinate from being sent several times.
    if (m_coordinateConnection || !m_link || !m_controller)
        return;
    auto* display = m_controller->findState<FieldMeasuring::CoordinateDisplayController>();
    if (display == nullptr)
        return;
    m_coordinateConnection = connect(display, &FieldMeasuring::CoordinateDisplayController::showCoordinate,
        m_link.get(), &FieldMeasuring::BluetoothSurvey::setPosition);
}

void SurveyMode::updatePrompt()
{
    const bool methods = m_options.circleCenter || m_options.offsetCompensation;
    // p is the panel's text and b the phone's; they differ where the phone has to name another
    // button or point to the device.
    QString p;
    QString b;
    QString button;
    bool showRedo = false;
    bool wrap = true;
    bool showMethod = false;
    bool forward = false;
    const int m = static_cast<int>(m_points.size());
    if (m_phase == 1) {
        const std::vector<TqnSD::MsrSurveyTarget> list = targets();
        const int n = static_cast<int>(list.size());
        const QString next = m_options.withTargets ? modeText("Next") : modeText("Report");
        // Also true for an empty target list, so a survey with no targets is complete at once.
        if (m_targetsDefined && m >= n) {
            p = modeText("All target points measured. Press '%1' to list deviations.").arg(next);
            b = modeText("Press '%1' on the Tracelon to save deviations.").arg(next);
            if (!m_options.withTargets)
                button = modeText("Report");
        }
        else if (m_targetsDefined) {
            // Points are counted from 1: with 2 of 5 measured it asks for "3 / 5". The live
            // position is forwarded only while a point is awaited.
            p = modeText("Measure target point %1 / %2.").arg(m + 1).arg(n);
            b = p;
            forward = true;
        }
        else {
            p = modeText("Select target point %1.").arg(n + 1);
            b = modeText("Select target points on the Tracelon.");
            if (!m_options.withTargets)
                button = modeText("Done");
        }
        if (m_link) {
            // Kept disabled while target, origin and deviations are replaced; it is enabled again
            // at the end, just before the one message that carries them all.
            m_link->setEnabled(false);
            if (m_targetsDefined && m < n)
                m_link->setTarget(modeToVec3(list[static_cast<size_t>(m)].point));
            else
                m_link->clearTarget();
            const Ulv::Trf3& u = m_measurement->userTransformation();
            // The origin is the translation part of the user transformation, its fourth column.
            m_link->setOrigin(Ulv::Vec3(u.m[0][3], u.m[1][3], u.m[2][3]));
            if (m_targetsDefined && m >= n) {
                std::vector<Ulv::Vec3> deviations;
                for (const Tqn::Point3D& d : TqnSD::surveyTargetDeviations(m_points, u, list))
                    deviations.push_back(modeToVec3(d));
                // The second list is filled with default vectors, one for each deviation, to match
                // the first in length.
                m_link->setDeviations(deviations, std::vector<Ulv::Vec3>(deviations.size()));
            }
            else {
                m_link->setDeviations({}, {});
            }
        }
    }
    else {
        const int needed = pointLimit();
        // The point asked for is one past those stored: with 1 of 3 measured the text shows "(2 /
        // 3)".
        if (m < needed) {
            p = modeText("Measure reference points (%1 / %2).").arg(m + 1).arg(needed);
            if (m_method == kCircleCenter)
                p += QLatin1Char(' ') + modeText("Circle point %1 / 3").arg(m_methodPointCount + 1);
            else if (m_method == kOffsetCompensation && m_methodPointCount < 3)
                p += QLatin1Char(' ') + modeText("Plane point %1 / 3").arg(m_methodPointCount + 1);
            b = p;
            showMethod = methods;
            forward = true;
        }
        else if (m_fit) {
            p = modeText("Mismatch: ") + TqnSD::surveyMismatchText(m_fit->deviation);
            b = p + QLatin1Char('\n') + modeText("Press 'Accept' on the Tracelon to complete referencing.");
            button = modeText("Accept");
            showRedo = true;
            wrap = false;
        }
        else {
            // The set is complete without a fit, so the texts ask for the last point to be
            // removed: by remote button on the panel, by 'Undo' on the phone.
            p = modeText("Reference failed.") + QLatin1Char('\n')
                + modeText("Press remote button 4 to remove last point.");
            b = modeText("Reference failed.") + QLatin1Char('\n') + modeText("Press 'Undo' to remove last point.");
            showMethod = methods;
        }
        if (m_link) {
            m_link->setEnabled(false);
            m_link->clearTarget();
            m_link->setDeviations({}, {});
        }
    }
    // Stored even with no panel or link, so the accessors give the current texts in that case too.
    m_panelPrompt = p;
    m_phonePrompt = b;
    if (m_panel) {
        m_panel->setPromptButtonText(button);
        m_panel->redoButton->setVisible(showRedo);
        m_panel->detailsWidget->setVisible(showRedo);
        m_panel->promptLabel->setWordWrap(wrap);
        m_panel->showMeasureMethod(showMethod);
        m_panel->promptLabel->setText(p);
    }
    forwardPosition(forward);
    if (m_link) {
        m_link->setInstruction(b);
        m_link->setEnabled(true);
        m_link->sendMessage();
    }
}

void SurveyMode::repaint() const
{
    // update() only schedules a repaint, so several calls in a row cost little.
    if (m_view)
        m_view->update();
}

void SurveyMode::paint(QPainter* painter) const
{
    if (!m_view || painter == nullptr)
        return;
    const TqnSD::MsrSurvey* record = m_measurement->survey();
    if (record == nullptr)
        return;
    Tqn::Transformation3D toScreen = Tqn::toTransformation3D(m_view->display().composite());
    const Ulv::Trf3& user = m_measurement->userTransformation();
    if (TqnSD::surveyIsReferenced(user)) {
        // Model points are shown where they lie on site; a user transformation without an
        // inverse leaves them as they are.
        if (const std::optional<Tqn::Transformation3D> inverse = Tqn::toTransformation3D(user).tryInverse())
            toScreen = toScreen * *inverse;
    }
    std::vector<Tqn::Point3D> points;
    QColor colour;
    bool markNext = true;
    if (m_phase == 1) {
        for (const TqnSD::MsrSurveyTarget& t : record->targetPoints)
            points.push_back(t.point);
        colour = Qt::red;
        // While targets are still being selected none of them is next, so no mark is drawn.
        markNext = m_targetsDefined;
    }
    else {
        if (record->method)
            points = record->method->referencePoints();
        colour = Qt::blue;
    }
    // The painter belongs to the view, so its pen is put back at the end.
    const QPen saved = painter->pen();
    QPen pen(colour, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    for (size_t i = 0; i < points.size(); ++i) {
        const Tqn::Point3D s = toScreen.apply(points[i]);
        const QPointF at(s.x, s.y);
        // The number of measured points is the index of the next one: after 2 points, the one
        // labelled 3 gets the double magenta circle. With all measured no index matches and each
        // point keeps the plain circle.
        if (markNext && i == m_points.size()) {
            painter->setPen(QPen(Qt::magenta, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawEllipse(at, 3.0, 3.0);
            painter->drawEllipse(at, 7.0, 7.0);
            painter->setPen(pen);
        }
        else {
            painter->drawEllipse(at, 6.0, 6.0);
        }
        painter->drawText(QPointF(s.x - 15.0, s.y - 5.0), QString::number(i + 1));
    }
    painter->setPen(saved);
}

} // namespace FieldModes
