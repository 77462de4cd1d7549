#include "measuring/LeapPickFrames.h"

#include "drawing/DrawingFrame.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace FieldMeasuring {

namespace {
namespace leap_pick_frames {

// The points' column beside the drawing.
constexpr int kColumnWidth = 250;

// The page's drawing on the left of its column of name, prompt, marks and Cancel.
FieldDrawing::DrawingFrame* addPickView(QFrame& frame, QGroupBox& column)
{
    auto* view = new FieldDrawing::DrawingFrame(&frame);
    view->setObjectName(QStringLiteral("pickDrawingFrame"));
    // The main drawing's display settings stay the device's: this one is set by the page only.
    view->m_persistSettings = false;
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->setFrameShape(QFrame::StyledPanel);
    view->setFrameShadow(QFrame::Sunken);
    column.setFixedWidth(kColumnWidth);
    auto* outer = qobject_cast<QBoxLayout*>(frame.layout());
    if (outer == nullptr)
        return view;
    outer->removeWidget(&column);
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(view, 1);
    row->addWidget(&column);
    outer->addLayout(row, 1);
    return view;
}

} // namespace leap_pick_frames
} // namespace

namespace lpf = leap_pick_frames;

NewLeapPickFrame::NewLeapPickFrame(QWidget* parent)
    : NewLeapFrame(parent)
{
    setPickView(lpf::addPickView(*this, *newLeapGroup));
    updatePrompt();
}

NewLeapPickFrame::~NewLeapPickFrame() = default;

bool NewLeapPickFrame::start(TqnSD::MsrDataModel* model, FieldCore::FieldWindow* window)
{
    if (model == nullptr)
        return false;
    startPicking(model, window);
    proposeName();
    return true;
}

ConnectLeapPickFrame::ConnectLeapPickFrame(QWidget* parent)
    : ConnectLeapFrame(parent)
{
    setPickView(lpf::addPickView(*this, *connectLeapGroup));
    // Every point of a contour is numbered, so that the four picked ones can be told apart.
    drawingView()->m_labelAllRawPoints = true;
    imageLabel->hide();
    updatePrompt();
}

ConnectLeapPickFrame::~ConnectLeapPickFrame() = default;

bool ConnectLeapPickFrame::start(TqnSD::MsrDataModel* model, int leapIndex, FieldCore::FieldWindow* window)
{
    if (model == nullptr)
        return false;
    TqnSD::MsrLeapDef& definition = model->getLeapDef(static_cast<int16_t>(leapIndex));
    startPicking(model, window);
    showDefinition(leapIndex, definition);
    // The leap's own points, to find the four again.
    drawingView()->display().options.shownLeapDef = leapIndex;
    drawingView()->update();
    return true;
}

Ulv::Vec3 ConnectLeapPickFrame::mapPickedPoint(const Ulv::Vec3& point) const
{
    // Points are stored through the most recent connection.
    const int32_t connections = m_model != nullptr ? m_model->leapConnections().count() : 0;
    Ulv::Trf3 stored;
    Ulv::Trf3 back;
    if (connections > 0 && m_model->leapTransformation(connections - 1, stored) && stored.invert(back))
        return back * point;
    return point;
}

} // namespace FieldMeasuring
