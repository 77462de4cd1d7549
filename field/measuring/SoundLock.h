#pragma once
// Holds the sound proxy's lock for one call, on every way out of it: a state that hands a
// computed point on gives its own verdict beep, and the inner state's confirm beep must not
// sound beside it.

#include "client/Proxies.h"

namespace FieldMeasuring {

class SoundLock {
public:
    explicit SoundLock(Tqn::Ipc::Sound& sound)
        : m_sound(sound)
    {
        m_sound.lock();
    }
    ~SoundLock() { m_sound.unlock(); }
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;

private:
    Tqn::Ipc::Sound& m_sound;
};

} // namespace FieldMeasuring
