#pragma once
// What the frame-check tests share: an approval policy that records its question, and
// the number lists handed to the numpy oracle.

#include <cstdio>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "base/geometry/Geometry.h"
#include "measurement/doors/FrameCheck.h"

namespace FrameCheckTest {

class RecordingApprove : public TqnSD::OpeningProcApprove {
public:
    explicit RecordingApprove(bool answer)
        : m_answer(answer)
    {
    }
    bool approve(const QString& title, const QString& text) override
    {
        ++calls;
        lastTitle = title;
        lastText = text;
        return m_answer;
    }
    int calls = 0;
    QString lastTitle;
    QString lastText;

private:
    bool m_answer;
};

inline std::string numbers(const std::vector<Ulv::Vec3>& points)
{
    std::string s;
    char buf[96];
    for (const Ulv::Vec3& p : points) {
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g;", p.x, p.y, p.z);
        s += buf;
    }
    return s;
}

inline std::string numbers(const std::vector<double>& values)
{
    std::string s;
    char buf[40];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%.17g;", v);
        s += buf;
    }
    return s;
}

} // namespace FrameCheckTest
