#pragma once
// The measuring commands that read values off the measurement without changing it:
// CommandMsrDist (horizontal, vertical or aligned distance between two picked points),
// CommandMsrLength (the contour path between two picked elements of one contour) and
// CommandMsrZLine (the height over its layer's plane of a raw point picked by its Z line).
// Each shows its result read-only in the prompt panel's value row and paints feedback.

#include <array>

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

class QPainter;

namespace FieldCommands {

class CommandMsrDist : public DrawingCommand {
    Q_OBJECT
public:
    enum Mode : int32_t { Horizontal = 0, Vertical = 1, Aligned = 2 };

    CommandMsrDist(CmdStack* stack, Tqn::Ipc::ServiceProxies* services, int32_t mode);

    void paint(QPainter* painter) override;
    void addExtents(const Ulv::Trf3& rotation, double scale, Ulv::Rect_Ax& box) override;

    int32_t mode() const { return m_mode; }
    int32_t count() const { return m_count; }
    // Millimetres; 0 after a start.
    double distance() const { return m_distance; }
    const TqnSD::MsrPickContResult& firstPick() const { return m_first; }
    const TqnSD::MsrPickContResult& secondPick() const { return m_second; }

    // The three segments of the dimension (extension line 1, extension line 2, dimension line) as
    // six points: in screen pixels for the aligned construction (from screen points), in the first
    // layer's coordinates for the axis modes (offsets divided by the view scale). False when the
    // points coincide.
    static bool alignedDimensionPoints(const Ulv::Vec3& first, const Ulv::Vec3& second, std::array<Ulv::Vec3, 6>& out);
    static bool axisDimensionPoints(const Ulv::Vec3& first, const Ulv::Vec3& second, bool vertical, double viewScale,
        std::array<Ulv::Vec3, 6>& out);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    // The six points in screen coordinates; false when nothing is to be drawn.
    bool screenDimension(std::array<Ulv::Vec3, 6>& out) const;

    int32_t m_mode;
    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    Ulv::Vec3 m_firstLocal;
    Ulv::Vec3 m_secondLocal;
    Ulv::Vec3 m_firstPoint;
    Ulv::Vec3 m_secondPoint;
    double m_distance = 0.0;
};

class CommandMsrLength : public DrawingCommand {
    Q_OBJECT
public:
    CommandMsrLength(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t count() const { return m_count; }
    double length() const { return m_length; }
    bool forward() const { return m_forward; }

    // The walks from the first picked element to the second, both counted in full; false at a gap
    // above 0.0002 (3D) between neighbours or when the second is never reached.
    static bool forwardPathLength(
        const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, double& out);
    static bool backwardPathLength(
        const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, double& out);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void computeLength();

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    double m_length = 0.0;
    bool m_forward = true;
};

class CommandMsrZLine : public DrawingCommand {
    Q_OBJECT
public:
    CommandMsrZLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    const TqnSD::MsrPickResult& pick() const { return m_pick; }
    // The picked raw point's height over its layer's plane in millimetres; nothing without a pick.
    std::optional<double> zValue() const;

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();

    TqnSD::MsrPickResult m_pick;
    bool m_savedRawData = false;
    bool m_savedZLines = false;
};

// An element drawn through a layer-to-screen transformation: a line as one segment, an arc or a
// circle as chords that stay within half a pixel.
void drawElementOnView(QPainter* painter, const Ulv::Elem& element, const Ulv::Trf3& transform);

} // namespace FieldCommands
