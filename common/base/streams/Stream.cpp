/*
 * Scales stream positions into progress values for a callback that can stop the transfer. The
 * stdio streams advance their position first and then call reportProgress(), which stays quiet
 * until the interval is reached. Once the callback has refused, report() answers false without
 * calling it again.
 */
#include "base/streams/Stream.h"

#include <cmath>

namespace Ulv {

bool ProgressReporter::report(int64_t position)
{
    if (m_aborted)
        return false;
    m_current = position;
    // With the default total of 1024 and scale of 100, position 512 gives 50.
    const double scaled = static_cast<double>(position) / static_cast<double>(m_total) * static_cast<double>(m_scale);
    // Truncation toward zero, kept inside the 32-bit range the interface reports in.
    int32_t value = 0;
    if (scaled >= 2147483647.0)
        value = INT32_MAX;
    else if (scaled <= -2147483648.0)
        value = INT32_MIN;
    else if (!std::isnan(scaled)) // NaN (0/0 total) reports 0
        value = static_cast<int32_t>(scaled);
    // The last value starts at 0, so progress() is not called until the scaled value leaves 0.
    if (value == m_lastValue)
        return true;
    m_lastValue = value;
    const bool goOn = progress(value);
    m_aborted = !goOn;
    return goOn;
}

Reader::~Reader() = default;

bool Reader::reportProgress()
{
    if (m_reporter == nullptr || m_sinceReport < m_reporter->reportInterval())
        return true;
    return m_reporter->report(m_pos);
}

Writer::~Writer() = default;

bool Writer::reportProgress()
{
    if (m_reporter == nullptr || m_sinceReport < m_reporter->reportInterval())
        return true;
    m_sinceReport = 0;
    return m_reporter->report(m_pos);
}

int64_t Writer::resetPos()
{
    m_pos = 0;
    m_sinceReport = 0;
    return 0;
}

} // namespace Ulv
