#pragma once
// What each device action does to the open measurement. The controller of a measuring run holds
// one current state and calls it for every point, remote button and key; decorators stack
// behaviour on a state (the coordinate read-out, the inverted pen) and own the state they wrap,
// so the controller owns only the outermost link and deleting it deletes the chain.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <memory>
#include <vector>

#include "base/geometry/Geometry.h"

namespace FieldMeasuring {

// The text (empty: no function) and state of one remote-button function.
struct RemoteButtonDescription {
    QString text;
    bool enabled = false;
};

// Button 1 short and long, 2, 3 short and long, 4 short and long.
enum RemoteButtonEntry : int {
    kButton1Short = 0,
    kButton1Long = 1,
    kButton2 = 2,
    kButton3Short = 3,
    kButton3Long = 4,
    kButton4Short = 5,
    kButton4Long = 6,
    kRemoteButtonCount = 7,
};
using RemoteButtonDescriptions = std::array<RemoteButtonDescription, kRemoteButtonCount>;

// The kinds of an added point.
enum PointKind : int {
    kMeasuredPoint = 0,
    kComputedPoint = 1,
    kSampledPoint = 2,
};

// The phone application's services a state works with.
enum DeviceKind : int {
    kNoDevice = 0,
    kSurveyDevice = 1,
    kFileTransferDevice = 2,
    kRemoteControlDevice = 3,
};

class MeasurementState : public QObject {
    Q_OBJECT
public:
    ~MeasurementState() override;

    virtual bool startContinuous() = 0;
    virtual void endContinuous() = 0;
    // point: device coordinates in mm (x, y, z; the flag is clear); samples: the raw points a
    // computed or sampled point was made from.
    virtual bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) = 0;
    virtual bool autoTrim() = 0;
    virtual bool newContour() = 0;
    virtual bool newLayer() = 0;
    virtual bool undo() = 0;
    virtual bool clearContour() = 0;
    virtual RemoteButtonDescriptions buttonDescriptions() = 0;
    virtual int deviceKind() = 0;

signals:
    // The texts or enabled flags of the remote buttons may have changed.
    void updateButtons();

protected:
    MeasurementState() = default;
};

// Forwards every operation to the state it wraps; without one the operations refuse.
class MeasurementStateDecorator : public MeasurementState {
    Q_OBJECT
public:
    ~MeasurementStateDecorator() override;

    MeasurementState* wrapped() const { return m_wrapped.get(); }
    // Takes the state to wrap and hands back the one wrapped before.
    std::unique_ptr<MeasurementState> setWrapped(std::unique_ptr<MeasurementState> state);
    std::unique_ptr<MeasurementState> releaseWrapped() { return std::move(m_wrapped); }

    bool startContinuous() override;
    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool autoTrim() override;
    bool newContour() override;
    bool newLayer() override;
    bool undo() override;
    bool clearContour() override;
    RemoteButtonDescriptions buttonDescriptions() override;
    int deviceKind() override;

protected:
    MeasurementStateDecorator() = default;

private:
    std::unique_ptr<MeasurementState> m_wrapped;
};

// The first link of the chain from outer inwards that is a T (a subclass counts); the search
// passes only through decorators. Not owned: the chain keeps it.
template <class T> T* findMeasurementState(MeasurementState* outer)
{
    for (MeasurementState* state = outer; state != nullptr;) {
        if (auto* found = qobject_cast<T*>(state))
            return found;
        auto* decorator = qobject_cast<MeasurementStateDecorator*>(state);
        state = decorator ? decorator->wrapped() : nullptr;
    }
    return nullptr;
}

} // namespace FieldMeasuring
