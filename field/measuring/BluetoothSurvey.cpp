/*
 * Builds an XML message that guides a phone to a target point and hands it to the Bluetooth
 * thread. The other setters only store state, while setPosition stores the position and then
 * sends, so the target, origin and instruction have to be set before the position that should
 * carry them. message() works from that stored state alone, and sendMessage() turns its outcome
 * into a send, silence or a log line.
 */
#include "measuring/BluetoothSurvey.h"

#include "base/text/Units.h"
#include "base/xml/XmlRapid.h"
#include "kit/BluetoothReadWriteThread.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace FieldMeasuring {

namespace {

Q_LOGGING_CATEGORY(surveyLog, "tracelon.survey")

constexpr double kMinDistance = 0.001;

QString point(const Ulv::Vec3& p)
{
    return QStringLiteral("(%1, %2, %3)").arg(Tqn::formatLength(p.x), Tqn::formatLength(p.y), Tqn::formatLength(p.z));
}

QString lengthWithUnit(double mm)
{
    return Tqn::formatLength(mm) + QLatin1Char(' ') + Tqn::currentUnitName();
}

std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17lg", value);
    return text;
}

class Builder {
public:
    Builder()
    {
        m_root = m_document.allocate_node(rapidxml::node_element, "message");
        m_document.append_node(m_root);
    }
    // The value is copied into the document's own pool, so text may be a temporary. The name is
    // kept as a bare pointer and must outlive the builder, as a string literal does.
    void add(const char* name, const std::string& text)
    {
        m_root->append_node(m_document.allocate_node(
            rapidxml::node_element, name, m_document.allocate_string(text.c_str(), text.size()), 0, text.size()));
    }
    void add(const char* name, const QString& text) { add(name, text.toStdString()); }
    std::string print() const
    {
        std::string printed;
        rapidxml::print(std::back_inserter(printed), m_document);
        return printed;
    }

private:
    Tqn::XmlDocument m_document;
    Tqn::XmlNode* m_root;
};

} // namespace

BluetoothSurvey::BluetoothSurvey(Kit::BluetoothReadWriteThread* thread, QObject* parent)
    : QObject(parent)
    , m_thread(thread)
{
}

std::optional<std::string> BluetoothSurvey::message() const
{
    Builder message;
    message.add("instruction", m_instruction);
    message.add("position", point(m_position));
    if (m_hasTarget) {
        const Ulv::Vec3& p = m_position;
        const Ulv::Vec3& t = m_target;
        message.add("target", point(t));
        message.add("distanceXy", lengthWithUnit(std::hypot(p.x - t.x, p.y - t.y)));
        message.add("distanceZ", lengthWithUnit(p.z - t.z));
        const double vx = t.x - p.x, vy = t.y - p.y;
        const double wx = m_origin.x - p.x, wy = m_origin.y - p.y;
        const double w = std::hypot(wx, wy);
        // Past this check the larger of wx and wy is not zero, so the divisions below are defined.
        if (std::hypot(vx, vy) < kMinDistance || w < kMinDistance)
            return std::nullopt;
        // s and c turn and scale the direction to the origin onto the direction to the target.
        // Position (0, 0), origin (1000, 0) and target (0, 500) give s 0.5 and c 0, so the arrow
        // is pi/2 + pi/2 = pi, targetY is 0 and targetX is -500.
        const double s = (wx * vy - wy * vx) / (wx * wx + wy * wy);
        const double c = std::abs(wx) > std::abs(wy) ? (vx + s * wy) / wx : (vy - s * wx) / wy;
        const double ux = wx / w, uy = wy / w;
        message.add("arrow", number(std::atan2(s, c) + M_PI / 2));
        // A position 250 above the target gives 0.25; one 3000 above is cut to 1.
        message.add("level", number(std::clamp((p.z - t.z) / 1000.0, -1.0, 1.0)));
        message.add("targetY", number(ux * vx + uy * vy));
        message.add("targetX", number(uy * vx - ux * vy));
    }
    if (!m_deviations.isEmpty())
        message.add("deviations", m_deviations);
    return message.print();
}

void BluetoothSurvey::sendMessage()
{
    if (!m_enabled)
        return;
    try {
        const std::optional<std::string> text = message();
        if (!text)
            return;
        // The QPointer turns null once the thread object is deleted, so a lost link ends here.
        if (!m_thread)
            qCWarning(surveyLog) << "survey message dropped: no phone link";
        else if (!m_thread->send(*text, true))
            qCWarning(surveyLog) << "survey message refused by the phone link";
    }
    catch (const std::exception& e) {
        qCWarning(surveyLog) << "survey message not sent:" << e.what();
    }
}

void BluetoothSurvey::setDeviations(const std::vector<Ulv::Vec3>& first, const std::vector<Ulv::Vec3>& second)
{
    // Replaces the earlier lines and sends nothing; the new ones go out with the next message.
    m_deviations.clear();
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        const double dx = first[i].x - second[i].x, dy = first[i].y - second[i].y, dz = first[i].z - second[i].z;
        m_deviations += Tqn::formatLength(dx) + QLatin1Char('\t') + Tqn::formatLength(dy) + QLatin1Char('\t')
            + Tqn::formatLength(dz) + QLatin1Char('\t') + Tqn::formatLength(std::sqrt(dx * dx + dy * dy + dz * dz))
            + QLatin1Char('\n');
    }
}

void BluetoothSurvey::setPosition(const Ulv::Vec3& position)
{
    m_position = position;
    sendMessage();
}

} // namespace FieldMeasuring
