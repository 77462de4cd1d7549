#pragma once

// The small 3D view of a tube's centre line: it holds the lines and arcs its owner gives it,
// derives the pickable points from their ends, paints them in an orthographic projection along
// the view's z and lets the mouse select points, zoom, pan and rotate. It emits nothing: the
// owner sets the mode and reads the selection when it needs them.

#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"

namespace TubeCheck {

struct TubeLine {
    Ulv::Vec3 start;
    Ulv::Vec3 end;
};

// Turns from start about axis (a unit normal; right-hand rule) through centre by sweep, which is
// never negative: the direction of turning is the axis's.
struct TubeArc {
    Ulv::Vec3 start;
    Ulv::Vec3 centre;
    Ulv::Vec3 axis;
    double sweep = 0.0;

    // centre + (start - centre) cos(sweep) + (axis x (start - centre)) sin(sweep).
    Ulv::Vec3 endPoint() const;
};

class TubeDisplayFrame : public QFrame {
public:
    enum Mode : int32_t { SelectMode = 0, ZoomMode = 1, PanMode = 2, RotateMode = 3 };

    // The most lines and arcs the frame takes; the owner refuses a file that holds more.
    static constexpr size_t kMaxGeometry = 1000000;
    // The view scale (world to view units) never leaves this range, so that no zoom, fit or
    // degenerate box makes the view singular or its inverse overflow.
    static constexpr double kMinScale = 1e-6;
    static constexpr double kMaxScale = 1.0;
    // The longest an arc is split into when painted: a bend far larger than the widget at a
    // deep zoom needs no more chords to look round in the part that shows.
    static constexpr int kMaxArcChords = 8192;

    explicit TubeDisplayFrame(QWidget* parent = nullptr);
    ~TubeDisplayFrame() override;

    void clearGeometry();
    // False, and nothing added, once the limit of lines and arcs (kMaxGeometry unless set
    // lower) is held.
    void setGeometryLimit(size_t limit) { m_geometryLimit = std::min(limit, kMaxGeometry); }
    bool addLine(const Ulv::Vec3& start, const Ulv::Vec3& end);
    // Room for about this many lines and as many arcs (at most the limit), so that a large file
    // is taken without moving what was already read.
    void reserveGeometry(size_t pieces);
    bool addArc(const TubeArc& arc);
    size_t geometryCount() const { return m_lines.size() + m_arcs.size(); }
    void rebuild();

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setOrderedSelection(bool ordered);
    bool orderedSelection() const { return m_orderedSelection; }
    void setPairLabels(bool pairs);
    bool pairLabels() const { return m_pairLabels; }

    void selectAll();
    void clearSelection();
    void reverseSelection();
    bool selectPoint(const Ulv::Vec3& p);
    std::vector<Ulv::Vec3> selectedPoints() const;
    const std::vector<Ulv::Vec3>& points() const { return m_points; }
    const std::vector<int32_t>& selectionOrder() const { return m_selectionOrder; }
    const std::vector<TubeLine>& lines() const { return m_lines; }
    const std::vector<TubeArc>& arcs() const { return m_arcs; }
    Ulv::Vec3 boundsMinimum() const { return m_boundsMin; }
    Ulv::Vec3 boundsMaximum() const { return m_boundsMax; }

    Ulv::Trf3 viewTransform() const { return m_view; }
    void setViewTransform(const Ulv::Trf3& view);

    // Where a world point is painted, in widget pixels.
    QPointF pixelOf(const Ulv::Vec3& world) const;
    // The world point under a widget position at view depth 0.
    Ulv::Vec3 worldAt(const QPointF& pos) const;
    // The texts of the ordered selection's labels, in selection order.
    QStringList selectionLabels() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelScale() const;
    QPointF pixelOffset() const;
    Ulv::Vec3 viewAt(const QPointF& pos) const;
    void pick(const QPoint& pos);
    Ulv::Trf3 zoomed(const Ulv::Trf3& base, int steps, const Ulv::Vec3& about) const;

    size_t m_geometryLimit = kMaxGeometry;
    std::vector<TubeLine> m_lines;
    std::vector<TubeArc> m_arcs;
    // Per piece in the order added, whether it is an arc (else a line).
    std::vector<bool> m_arcOrder;
    Ulv::Vec3 m_boundsMin;
    Ulv::Vec3 m_boundsMax;
    std::vector<Ulv::Vec3> m_points;
    std::vector<int32_t> m_selectionOrder;
    std::vector<bool> m_selected;
    Ulv::Trf3 m_view;
    bool m_orderedSelection = false;
    bool m_pairLabels = true;
    Mode m_mode = SelectMode;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_moved = false;
    Ulv::Trf3 m_pressView;
};

} // namespace TubeCheck
