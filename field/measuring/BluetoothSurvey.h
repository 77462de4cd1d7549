#pragma once
// Guidance for the phone's survey service while target points are set out: the operator's next
// step, the live position and, with a target, the distance, height and direction to it. Only
// the latest message matters, so each send replaces one the link has not written yet.

#include "base/geometry/Geometry.h"

#include "kit/BluetoothReadWriteThread.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

namespace FieldMeasuring {

class BluetoothSurvey : public QObject {
    Q_OBJECT
public:
    explicit BluetoothSurvey(Kit::BluetoothReadWriteThread* thread, QObject* parent = nullptr);

    // The printed message; none where the position is on the target or on the origin, as
    // the direction is undefined there.
    std::optional<std::string> message() const;
    // Nothing while disabled; a failure to build or send is logged.
    void sendMessage();

    // One line per pair of the shorter list: x, y and z of first minus second and its length,
    // tab-separated.
    void setDeviations(const std::vector<Ulv::Vec3>& first, const std::vector<Ulv::Vec3>& second);
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    void setInstruction(const QString& text) { m_instruction = text; }
    void setTarget(const Ulv::Vec3& target)
    {
        m_target = target;
        m_hasTarget = true;
    }
    void clearTarget() { m_hasTarget = false; }
    void setOrigin(const Ulv::Vec3& origin) { m_origin = origin; }
    const QString& deviations() const { return m_deviations; }

public slots:
    void setPosition(const Ulv::Vec3& position);

private:
    QPointer<Kit::BluetoothReadWriteThread> m_thread;
    bool m_enabled = true;
    QString m_instruction;
    QString m_deviations;
    bool m_hasTarget = false;
    Ulv::Vec3 m_target;
    Ulv::Vec3 m_position;
    Ulv::Vec3 m_origin;
};

} // namespace FieldMeasuring
