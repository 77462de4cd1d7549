#pragma once
// Clipper (Debian's libpolyclipping) as a second offset oracle. The test and benchmark
// targets do not link it, so its offsetter is bound at run time from the shared library;
// without the library the comparisons are skipped.

#include <dlfcn.h>

#include <cmath>
#include <vector>

#if __has_include(<polyclipping/clipper.hpp>)
#include <polyclipping/clipper.hpp>
#define TQN_HAVE_CLIPPER_HEADER 1
#endif

#include "OffsetOracle.h"

namespace TqnOffsetOracle {

#ifdef TQN_HAVE_CLIPPER_HEADER

class ClipperOffsetter {
public:
    // Millimetres to Clipper's integer units.
    static constexpr double kScale = 1e4;

    ClipperOffsetter() {
        m_lib = dlopen("libpolyclipping.so.22", RTLD_NOW | RTLD_LOCAL);
        if (m_lib == nullptr)
            return;
        m_ctor = reinterpret_cast<Ctor>(dlsym(m_lib, "_ZN10ClipperLib13ClipperOffsetC1Edd"));
        m_dtor = reinterpret_cast<Dtor>(dlsym(m_lib, "_ZN10ClipperLib13ClipperOffsetD1Ev"));
        m_addPath = reinterpret_cast<AddPath>(
            dlsym(m_lib, "_ZN10ClipperLib13ClipperOffset7AddPathERKSt6vectorINS_8IntPointESaIS2_EENS_8JoinTypeENS_7EndTypeE"));
        m_execute = reinterpret_cast<Execute>(
            dlsym(m_lib, "_ZN10ClipperLib13ClipperOffset7ExecuteERSt6vectorIS1_INS_8IntPointESaIS2_EESaIS4_EEd"));
    }
    ~ClipperOffsetter() {
        if (m_lib != nullptr)
            dlclose(m_lib);
    }
    ClipperOffsetter(const ClipperOffsetter&) = delete;
    ClipperOffsetter& operator=(const ClipperOffsetter&) = delete;

    bool available() const { return m_ctor && m_dtor && m_addPath && m_execute; }

    static ClipperLib::Path toPath(const std::vector<Tqn::Point2D>& pts) {
        ClipperLib::Path path;
        path.reserve(pts.size());
        for (const Tqn::Point2D& p : pts)
            path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                            static_cast<ClipperLib::cInt>(std::llround(p.y * kScale))});
        if (path.size() > 1 && path.front() == path.back())
            path.pop_back();
        return path;
    }

    // Offset of the closed polygon by distance (positive grows), round joins of the chord error.
    ClipperLib::Paths offset(const ClipperLib::Path& path, double distance, double chordError) const {
        alignas(ClipperLib::ClipperOffset) unsigned char storage[sizeof(ClipperLib::ClipperOffset)];
        auto* o = reinterpret_cast<ClipperLib::ClipperOffset*>(storage);
        m_ctor(o, 2.0, chordError * kScale);
        m_addPath(o, path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        m_execute(o, out, distance * kScale);
        m_dtor(o);
        return out;
    }

    static std::vector<Tqn::Point2D> toPoints(const ClipperLib::Path& path) {
        std::vector<Tqn::Point2D> pts;
        for (const ClipperLib::IntPoint& p : path)
            pts.push_back({static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
        if (!pts.empty())
            pts.push_back(pts.front());
        return pts;
    }

    static double area(const ClipperLib::Path& path) {
        double twice = 0.0;
        for (size_t i = 0, n = path.size(); i < n; ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % n];
            twice += static_cast<double>(a.X) * static_cast<double>(b.Y) - static_cast<double>(b.X) * static_cast<double>(a.Y);
        }
        return std::fabs(twice) / 2.0 / (kScale * kScale);
    }

private:
    using Ctor = void (*)(ClipperLib::ClipperOffset*, double, double);
    using Dtor = void (*)(ClipperLib::ClipperOffset*);
    using AddPath = void (*)(ClipperLib::ClipperOffset*, const ClipperLib::Path&, ClipperLib::JoinType,
                             ClipperLib::EndType);
    using Execute = void (*)(ClipperLib::ClipperOffset*, ClipperLib::Paths&, double);

    void* m_lib = nullptr;
    Ctor m_ctor = nullptr;
    Dtor m_dtor = nullptr;
    AddPath m_addPath = nullptr;
    Execute m_execute = nullptr;
};

#endif

}  // namespace TqnOffsetOracle
