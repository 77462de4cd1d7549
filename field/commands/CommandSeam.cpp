#include "commands/CommandSeam.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

#include <cmath>
#include <stdexcept>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/SeamLineBuilders.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SeamCalculator.h"
#include "drawing/SeamPromptPanel.h"
#include "drawing/SelectSeamTypeDialog.h"
#include "library/FieldKeys.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrUndo.h"

namespace FieldCommands {

namespace {
namespace seam_command {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandSeam", text);
}

QString offsetKey()
{
    return QLatin1String(Field::Keys::kCommandSeam) + QLatin1Char('/') + QLatin1String(Field::Keys::kSeamOffset);
}

double storedOffset()
{
    bool ok = false;
    const double v = QSettings().value(offsetKey(), CommandSeam::kDefaultOffset).toDouble(&ok);
    // A stored value that is no usable width (edited by hand, written by another version) falls
    // back to the default.
    return ok && std::isfinite(v) && v >= 0.0 && v < 1e6 ? v : CommandSeam::kDefaultOffset;
}

std::optional<SeamTypeChoice> runDialog(QWidget* view)
{
    FieldDrawing::SelectSeamTypeDialog dialog(view ? view->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    SeamTypeChoice choice;
    choice.seamType = dialog.seamType();
    choice.lineLength = dialog.lineLength();
    choice.arcRadius = dialog.arcRadius();
    choice.profileId = dialog.profileId();
    return choice;
}

} // namespace seam_command
} // namespace

CommandSeam::CommandSeam(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
    , m_source(seam_command::runDialog)
{
}

CommandSeam::~CommandSeam()
{
    connectPanel(false);
}

void CommandSeam::setPanel(FieldDrawing::SeamPromptPanel* panel)
{
    connectPanel(false);
    m_panel = panel;
}

FieldDrawing::SeamPromptPanel* CommandSeam::seamPanel()
{
    if (!m_panel && m_view)
        m_panel = m_view->window()->findChild<FieldDrawing::SeamPromptPanel*>(QStringLiteral("seamPromptPanel"));
    return m_panel;
}

void CommandSeam::connectPanel(bool on)
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (!on || !m_panel)
        return;
    m_connections.push_back(
        connect(m_panel, &FieldDrawing::SeamPromptPanel::offsetChanged, this, &CommandSeam::onOffsetChanged));
    m_connections.push_back(
        connect(m_panel, &FieldDrawing::SeamPromptPanel::doneClicked, this, &CommandSeam::onDoneClicked));
}

void CommandSeam::onActivate()
{
    m_calculator.reset();
    m_state = NothingPicked;
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_firstPick.clear();
    const std::optional<SeamTypeChoice> choice = m_source ? m_source(m_view) : std::nullopt;
    FieldDrawing::SeamLineBuilder builder
        = choice ? makeSeamLineBuilder(choice->seamType, choice->lineLength, choice->arcRadius) : nullptr;
    if (!choice || !builder) {
        finish();
        return;
    }
    m_calculator = std::make_unique<FieldDrawing::SeamCalculator>(std::move(builder));
    if (m_faultHook)
        m_calculator->setFaultHookForTests(m_faultHook);
    m_seamType = choice->seamType;
    m_profileId = choice->profileId;
    onResume();
}

void CommandSeam::onResume()
{
    if (PromptSink* p = panel())
        p->setPanelVisible(false);
    if (FieldDrawing::SeamPromptPanel* p = seamPanel()) {
        connectPanel(true);
        p->show();
    }
    updatePrompt();
}

void CommandSeam::onSuspend()
{
    connectPanel(false);
    if (FieldDrawing::SeamPromptPanel* p = seamPanel())
        p->hide();
}

void CommandSeam::onDeactivate()
{
    onSuspend();
    clearHighlight();
    repaint();
}

void CommandSeam::updatePrompt()
{
    clearHighlight();
    const bool points = m_seamType == FieldDrawing::SeamTypePointToPoint;
    QString text;
    if (m_state == NothingPicked) {
        text = points ? seam_command::tr("Select the point from which the seam must be created.")
                      : seam_command::tr("Select the line or arc from which the seam must be created.");
    }
    else if (m_state == StartPicked) {
        if (const std::optional<Ulv::Vec3> p = pickModelPoint(m_firstPick))
            showMarker(1, *p);
        if (!points)
            highlight(m_firstPick);
        text = points ? seam_command::tr("Select until which point the seam must be created.")
                      : seam_command::tr("Select until which line or arc the seam must be created.");
    }
    if (!text.isEmpty())
        if (FieldDrawing::SeamPromptPanel* p = seamPanel()) {
            p->form().promptLabel->setText(text);
            p->form().stackedWidget->setCurrentIndex(FieldDrawing::SeamPromptPanel::kPromptPage);
        }
    repaint();
}

void CommandSeam::refuse(const QString& text)
{
    warnBeep();
    warningBox(seam_command::tr("Invalid Selection"), text);
}

void CommandSeam::press(const QPoint& at)
{
    try {
        handlePress(at);
    }
    catch (...) {
        // The guard ends the command without deactivating it: the panel goes with it.
        onSuspend();
        throw;
    }
}

void CommandSeam::handlePress(const QPoint& at)
{
    if (!m_calculator)
        return;
    if (!model()) {
        finish();
        return;
    }
    if (m_state == SeamShown) {
        m_calculator->reset();
        m_state = NothingPicked;
        updatePrompt();
    }
    TqnSD::MsrPickContResult pick;
    // The seam starts and ends at element ends, never at an arc's centre.
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return;
    }
    if (m_state == NothingPicked) {
        m_firstPick = pick;
        m_state = StartPicked;
        updatePrompt();
        return;
    }
    if (sameElement(m_firstPick, pick)) {
        refuse(seam_command::tr("You have selected the same element again."));
        return;
    }
    const TqnSD::MsrLayer* a = m_firstPick.getLayer();
    const TqnSD::MsrLayer* b = pick.getLayer();
    if (!a || !b || !b->isSamePlane(a->planeTransformation())) {
        refuse(seam_command::tr("The elements must lie in the same plane."));
        return;
    }
    if (!m_firstPick.hasFreshElement() || !m_calculator->computeLine(m_firstPick, pick)) {
        refuse(seam_command::tr("Cannot create a seam to the selected element."));
        return;
    }
    if (FieldDrawing::SeamPromptPanel* p = seamPanel()) {
        const QSignalBlocker quiet(p);
        p->setOffset(seam_command::storedOffset());
    }
    m_state = SeamShown;
    updatePrompt();
}

void CommandSeam::onOffsetChanged()
{
    guarded([&] {
        FieldDrawing::SeamPromptPanel* p = seamPanel();
        TqnSD::MsrDataModel* m = model();
        if (m_state != SeamShown || !m_calculator || !p || !m)
            return;
        const double offset = p->offset();
        const int32_t direction = offset < kNoOffset ? FieldDrawing::SeamDirectionNone : p->direction();
        if (!m_calculator->setOffset(direction, offset, m->offsetLimitAngle())) {
            warnBeep();
            errorBox(seam_command::tr("Invalid Offset"),
                seam_command::tr("Cannot offset the seam with the selected direction and length."));
            {
                const QSignalBlocker quiet(p);
                p->setOffset(offset);
            }
            // The panel is back at no direction; so is the seam.
            m_calculator->setOffset(FieldDrawing::SeamDirectionNone, offset, m->offsetLimitAngle());
        }
        repaint();
    });
}

void CommandSeam::writeSeam(TqnSD::MsrDataModel& m)
{
    TqnSD::MsrUndoStack& history = m.undoStack();
    FieldDrawing::SeamCalculator::ApplyResult result = FieldDrawing::SeamCalculator::ApplyResult::NoSeam;
    try {
        // The cut and the clean-up after it are one step over every layer.
        history.runRangeStep(m, 0, m.layers().count() - 1, [&] {
            result = m_calculator->apply(m, m_profileId);
            if (result != FieldDrawing::SeamCalculator::ApplyResult::Done)
                return false;
            TqnSD::MsrDimList& dims = m.getDimList();
            TqnSD::MsrCtProfileList& profiles = m.getCtProfileList();
            for (int32_t i = 0; i < m.layers().count(); ++i)
                for (int32_t j = 0; j < m.layers()[i].count(); ++j) {
                    dims.removeInvalid(i, j);
                    profiles.updatePoly(i, j);
                }
            return true;
        });
    }
    catch (const std::exception& e) {
        // The step is reverted already; the guard tells why nothing was cut.
        throw std::runtime_error((seam_command::tr("Cannot create a seam to the selected element.") + QLatin1Char('\n')
            + QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    if (result != FieldDrawing::SeamCalculator::ApplyResult::Done)
        throw std::runtime_error(seam_command::tr("Cannot create a seam to the selected element.").toStdString());
}

void CommandSeam::onDoneClicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (m_state != SeamShown || !m_calculator || !m)
            return;
        try {
            writeSeam(*m);
        }
        catch (...) {
            onSuspend();
            throw;
        }
        if (FieldDrawing::SeamPromptPanel* p = seamPanel())
            QSettings().setValue(seam_command::offsetKey(), p->offset());
        updateEditButtons();
        finish();
        onDeactivate();
    });
}

void CommandSeam::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || m_state != SeamShown || !m_calculator || !m_calculator->hasSeamLine())
            return;
        const TqnSD::MsrLayer* layer = m_firstPick.getLayer();
        if (!layer)
            return;
        m_calculator->paint(*painter, *m_view, layer->planeTransformation());
    });
}

} // namespace FieldCommands
