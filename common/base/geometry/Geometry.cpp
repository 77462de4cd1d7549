/*
 * Does the arithmetic for 2D and 3D vectors, affine transforms and an axis-aligned box. The
 * transform classes share two templates, composeAffine for products and invertAffine for inverses,
 * while apply() moves a vector in place and operator* runs it on a copy. The derivative flag
 * steers these paths: it keeps translations off directions, and a transform hands it on to the
 * points it moves. The box gets its corners in order through order() or by taking minima and
 * maxima, and its valid flag tells extend() whether to grow or to start afresh. Overlap,
 * containment and distance tests look at x and y alone.
 */
#include "base/geometry/Geometry.h"

#include "base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Ulv {

// ---------------------------------------------------------------- Vec2

double Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

double Vec2::distance(const Vec2& other) const
{
    return std::sqrt(squaredDistance(other));
}

double Vec2::squaredDistance(const Vec2& other) const
{
    const double dx = x - other.x;
    const double dy = y - other.y;
    return dx * dx + dy * dy;
}

void Vec2::rotate90()
{
    // The old x is kept because x is overwritten before y is set: (3, 1) becomes (-1, 3).
    const double t = x;
    x = -y;
    y = t;
}

void Vec2::rotateMinus90()
{
    const double t = x;
    x = y;
    y = -t;
}

double Vec2::angle() const
{
    // The cut looks at y alone, so (-1, 0) answers 0 where atan2 would give pi; the sign of x is
    // lost for horizontal vectors.
    if (std::fabs(y) < kSmallestNormal) {
        return 0.0;
    }
    return std::atan2(y, x);
}

double Vec2::angleTo(const Vec2& b) const
{
    // Cross and dot product are the sine and cosine of the angle, both scaled by the two lengths,
    // so neither vector has to be normalised. From (1, 0) to (0, 2) they are 2 and 0, which gives
    // pi/2.
    const double cross = x * b.y - y * b.x;
    const double dot = x * b.x + y * b.y;
    if (std::fabs(dot) <= kSmallestNormal && std::fabs(cross) <= kSmallestNormal) {
        return 0.0;
    }
    const double a = std::atan2(cross, dot);
    // atan2 gives -pi for a cross product of -0; the range is (-pi, pi].
    return a <= -std::numbers::pi ? std::numbers::pi : a;
}

void Vec2::transform(const Trf2& t)
{
    t.apply(*this);
}

void normalize2D(Vec2& v)
{
    // length() is not virtual: a Vec3 passed here is divided by its length in x and y, and its z
    // stays as it is.
    const double len = v.length();
    if (len > 0.0) {
        v.x /= len;
        v.y /= len;
    }
}

void exchange2D(Vec2& a, Vec2& b)
{
    // Swaps the Vec2 part only. Given two Vec3, each keeps its own z.
    std::swap(a, b);
}

// ---------------------------------------------------------------- Vec3

double Vec3::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

double Vec3::distance(const Vec3& other) const
{
    return std::sqrt(squaredDistance(other));
}

double Vec3::squaredDistance(const Vec3& other) const
{
    const double dx = x - other.x;
    const double dy = y - other.y;
    const double dz = z - other.z;
    return dx * dx + dy * dy + dz * dz;
}

void Vec3::normalize()
{
    const double len = length();
    if (len > 0.0) {
        x /= len;
        y /= len;
        z /= len;
    }
}

double Vec3::angleTo(const Vec3& b) const
{
    // g is the product of the squared lengths and c the squared length of the cross product, so c
    // / g is the squared sine. The sine cannot tell an acute angle from an obtuse one; the sign of
    // the dot product h does. For (1, 0, 0) and (-1, 1, 0), g = 2, c = 1 and h = -1: asin gives
    // pi/4 and the answer is 3pi/4.
    const double g = dot(*this) * b.dot(b);
    const double h = dot(b);
    const Vec3 cr = cross(b);
    const double c = cr.dot(cr);
    // Catches a zero vector before the division by g, and nearly parallel vectors. A product of
    // lengths below 1e-15 counts as zero too; h then picks 0 or pi, with 0 for h = 0.
    if (g < 1e-30 || c < g * 1e-30) {
        return h >= 0.0 ? 0.0 : std::numbers::pi;
    }
    // Rounding can lift c slightly above g, and asin of a value above 1 is NaN.
    if (c >= g) {
        return std::numbers::pi / 2.0;
    }
    const double a = std::asin(std::sqrt(c / g));
    return h < 0.0 ? std::numbers::pi - a : a;
}

void Vec3::transform(const Trf3& t)
{
    t.apply(*this);
}

// ---------------------------------------------------------------- inversion

namespace {

// Gauss-Jordan with row pivoting on the N x N linear part of an N x (N+1)
// affine matrix. Writes L^-1 and -L^-1 t into out; false for a singular matrix.
template <int N> bool invertAffine(const double (&in)[N][N + 1], double (&out)[N][N + 1])
{
    // Columns: the linear part, the identity, then the translation carried along.
    constexpr int W = 2 * N + 1;
    // Row operations turn the linear part into a diagonal; applied to the other columns as well,
    // they turn the identity into the inverse and t into L^-1 t, up to the division by the pivots
    // at the end.
    double a[N][W];
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            a[r][c] = in[r][c];
            a[r][N + c] = (r == c) ? 1.0 : 0.0;
        }
        a[r][2 * N] = in[r][N];
    }

    for (int col = 0; col < N; ++col) {
        // Takes the largest entry in the column as pivot, which keeps the factors small and copes
        // with a zero on the diagonal, as in a 90 degree rotation.
        int pivotRow = col;
        for (int r = col + 1; r < N; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivotRow][col])) {
                pivotRow = r;
            }
        }
        if (pivotRow != col) {
            for (int c = 0; c < W; ++c) {
                std::swap(a[pivotRow][c], a[col][c]);
            }
        }
        const double p = a[col][col];
        for (int r = 0; r < N; ++r) {
            if (r == col) {
                continue;
            }
            const double e = a[r][col];
            // Tests the pivot against the other entries of its column, not against a fixed limit,
            // so evenly tiny scales still invert. A column of zeros ends here as well, since 0 >=
            // 0 holds, and so p is never 0 in the division below.
            if (std::fabs(e) * 1e-16 >= std::fabs(p)) {
                return false;
            }
            const double f = e / p;
            for (int c = 0; c < W; ++c) {
                a[r][c] -= f * a[col][c];
            }
        }
    }

    // The rows were not scaled during elimination, so each is divided by its pivot now. With scale
    // 2 and x translation 3, the inverse has scale 0.5 and x translation -1.5.
    for (int r = 0; r < N; ++r) {
        const double p = a[r][r];
        for (int c = 0; c < N; ++c) {
            out[r][c] = a[r][N + c] / p;
        }
        out[r][N] = -(a[r][2 * N] / p);
    }
    return true;
}

template <int N>
void composeAffine(double (&a)[N][N + 1], bool& aDerivative, const double (&b)[N][N + 1], bool bDerivative)
{
    // The product is built apart from a, because every cell needs the old rows of a, and b may be
    // the same matrix, as in t *= t.
    double r[N][N + 1];
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            double s = 0.0;
            for (int k = 0; k < N; ++k) {
                s += a[i][k] * b[k][j];
            }
            r[i][j] = s;
        }
        double t = 0.0;
        for (int k = 0; k < N; ++k) {
            t += a[i][k] * b[k][N];
        }
        // A derivative transform carries no translation of its own to add.
        r[i][N] = bDerivative ? t : t + a[i][N];
    }
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j <= N; ++j) {
            a[i][j] = r[i][j];
        }
    }
    // One derivative factor makes the whole product a derivative. This comes last, since b's flag
    // may be the same variable as a's.
    aDerivative = aDerivative || bDerivative;
}

} // namespace

// ---------------------------------------------------------------- Trf2

Trf2 Trf2::frame(const Vec2& o, const Vec2& d)
{
    // Each row is an axis followed by minus its dot product with o, so o itself maps to (0, 0).
    // With o = (1, 2) and d = (0, 1), the point (1, 5) maps to (3, 0); with d = (0, 2) it maps to
    // (6, 0), as the length of d scales the result.
    return Trf2(d.x, d.y, -(d.x * o.x + d.y * o.y), -d.y, d.x, d.y * o.x - d.x * o.y);
}

double Trf2::at(int row, int col) const
{
    const double* e = element(row, col);
    return e ? *e : 0.0;
}

double* Trf2::element(int row, int col)
{
    return (row >= 0 && row < 2 && col >= 0 && col < 3) ? &m[row][col] : nullptr;
}

const double* Trf2::element(int row, int col) const
{
    return (row >= 0 && row < 2 && col >= 0 && col < 3) ? &m[row][col] : nullptr;
}

bool Trf2::isMirror() const
{
    // The sign of the determinant decides: diag(1, -1) gives -1 and is a mirror, while a singular
    // matrix gives 0 and is not.
    return m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0;
}

Trf2& Trf2::operator*=(const Trf2& b)
{
    composeAffine<2>(m, isDerivative, b.m, b.isDerivative);
    return *this;
}

bool Trf2::invert(Trf2& target) const
{
    if (isDerivative) {
        throw OperationNotSupportedException("");
    }
    // A local result leaves target alone on failure and lets target be this same transform. Only
    // the cells are copied, so target keeps its own derivative flag.
    double out[2][3];
    if (!invertAffine<2>(m, out)) {
        return false;
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            target.m[r][c] = out[r][c];
        }
    }
    return true;
}

Vec2 Trf2::operator*(const Vec2& v) const
{
    Vec2 r = v;
    apply(r);
    return r;
}

void Trf2::apply(Vec2& v) const
{
    // Both results are computed before v changes, as each needs the old x and y.
    double nx = m[0][0] * v.x + m[0][1] * v.y;
    double ny = m[1][0] * v.x + m[1][1] * v.y;
    // The vector's own flag decides here, before it is updated below. A point moved by a
    // derivative transform therefore still receives column 2, and only then becomes a derivative.
    if (!v.isDerivative) {
        nx += m[0][2];
        ny += m[1][2];
    }
    v.x = nx;
    v.y = ny;
    v.isDerivative = v.isDerivative || isDerivative;
}

// ---------------------------------------------------------------- Trf3

void Trf3::setFrame(const Vec3& o, const Vec3& n, const Vec3& p)
{
    // y is built from z and p, then x from y and z, so p need not be at right angles to n. x needs
    // no normalising, being the cross product of two perpendicular unit vectors. If p is parallel
    // to n, the cross product vanishes and the x and y rows come out as zero, which leaves a
    // matrix that invert() refuses.
    Vec3 zAxis = n;
    zAxis.normalize();
    Vec3 yAxis = zAxis.cross(p);
    yAxis.normalize();
    const Vec3 xAxis = yAxis.cross(zAxis);
    const Vec3* rows[3] = { &xAxis, &yAxis, &zAxis };
    for (int r = 0; r < 3; ++r) {
        m[r][0] = rows[r]->x;
        m[r][1] = rows[r]->y;
        m[r][2] = rows[r]->z;
        // Minus the axis times o, so that o maps to the origin of the frame.
        m[r][3] = -rows[r]->dot(o);
    }
    isDerivative = false;
}

Trf3 Trf3::fromOriginAxes(const Vec3& o, const Vec3& zAxis, const Vec3& xDirection)
{
    Trf3 t;
    t.setFrame(o, zAxis, xDirection);
    return t;
}

double Trf3::at(int row, int col) const
{
    const double* e = element(row, col);
    return e ? *e : 0.0;
}

double* Trf3::element(int row, int col)
{
    return (row >= 0 && row < 3 && col >= 0 && col < 4) ? &m[row][col] : nullptr;
}

const double* Trf3::element(int row, int col) const
{
    return (row >= 0 && row < 3 && col >= 0 && col < 4) ? &m[row][col] : nullptr;
}

Trf3& Trf3::operator*=(const Trf3& b)
{
    composeAffine<3>(m, isDerivative, b.m, b.isDerivative);
    return *this;
}

bool Trf3::invert(Trf3& target) const
{
    if (isDerivative) {
        throw OperationNotSupportedException("");
    }
    double out[3][4];
    if (!invertAffine<3>(m, out)) {
        return false;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            target.m[r][c] = out[r][c];
        }
    }
    return true;
}

Vec3 Trf3::operator*(const Vec3& v) const
{
    Vec3 r = v;
    apply(r);
    return r;
}

void Trf3::apply(Vec3& v) const
{
    double nx = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z;
    double ny = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z;
    double nz = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z;
    if (!v.isDerivative) {
        nx += m[0][3];
        ny += m[1][3];
        nz += m[2][3];
    }
    v.x = nx;
    v.y = ny;
    v.z = nz;
    v.isDerivative = v.isDerivative || isDerivative;
}

// ---------------------------------------------------------------- Rect_Ax

Rect_Ax::Rect_Ax(double x1, double y1, double z1, double x2, double y2, double z2)
    : minCorner(std::min(x1, x2), std::min(y1, y2), std::min(z1, z2))
    , maxCorner(std::max(x1, x2), std::max(y1, y2), std::max(z1, z2))
    , valid(true)
{
}

Rect_Ax& Rect_Ax::operator=(const Rect_Ax& other)
{
    minCorner = other.minCorner;
    maxCorner = other.maxCorner;
    valid = other.valid;
    // The corners are public and may have been set out of order. The copy constructor, unlike this
    // assignment, takes them unchanged.
    order();
    return *this;
}

void Rect_Ax::clear()
{
    minCorner = Vec3();
    maxCorner = Vec3();
    valid = false;
}

void Rect_Ax::setCorners(const Vec3& a, const Vec3& b)
{
    minCorner = a;
    maxCorner = b;
    order();
    valid = true;
}

void Rect_Ax::copyCorners(const Rect_Ax& other)
{
    minCorner = other.minCorner;
    maxCorner = other.maxCorner;
    valid = true;
}

void Rect_Ax::order()
{
    if (minCorner.x > maxCorner.x) {
        std::swap(minCorner.x, maxCorner.x);
    }
    if (minCorner.y > maxCorner.y) {
        std::swap(minCorner.y, maxCorner.y);
    }
    if (minCorner.z > maxCorner.z) {
        std::swap(minCorner.z, maxCorner.z);
    }
}

void Rect_Ax::extend(const Vec3& p)
{
    // The stored corners of an empty box must not count: after clear() they are (0, 0, 0), and a
    // first point (5, 5, 5) would otherwise give a box reaching back to the origin.
    if (!valid) {
        minCorner = p;
        maxCorner = p;
        valid = true;
        return;
    }
    minCorner.x = std::min(minCorner.x, p.x);
    minCorner.y = std::min(minCorner.y, p.y);
    minCorner.z = std::min(minCorner.z, p.z);
    maxCorner.x = std::max(maxCorner.x, p.x);
    maxCorner.y = std::max(maxCorner.y, p.y);
    maxCorner.z = std::max(maxCorner.z, p.z);
}

void Rect_Ax::extend(const Rect_Ax& other)
{
    if (!valid) {
        copyCorners(other);
        return;
    }
    // Two opposite corners are enough to cover an axis-aligned box.
    extend(other.minCorner);
    extend(other.maxCorner);
}

double Rect_Ax::width() const
{
    return std::fabs(maxCorner.x - minCorner.x);
}

double Rect_Ax::height() const
{
    return std::fabs(maxCorner.y - minCorner.y);
}

bool Rect_Ax::overlaps(const Rect_Ax& other, double t) const
{
    // Comparisons are strict, so boxes that just touch overlap. With t = 0.25, x ranges 0..10 and
    // 10.5..20 meet exactly: 10.5 - 0.5 is not above 10.
    const double t2 = 2.0 * t;
    if (other.minCorner.x - t2 > maxCorner.x || minCorner.x > other.maxCorner.x + t2) {
        return false;
    }
    if (other.minCorner.y - t2 > maxCorner.y || minCorner.y > other.maxCorner.y + t2) {
        return false;
    }
    return true;
}

bool Rect_Ax::contains2D(const Vec2& p, double t) const
{
    return p.x >= minCorner.x - t && p.x <= maxCorner.x + t && p.y >= minCorner.y - t && p.y <= maxCorner.y + t;
}

namespace {

// Share of the height span below the upper-left corner's foot on the diagonal.
double diagonalRise(const Rect_Ax& b)
{
    // Projecting the corner's offset (0, dy) onto the diagonal (dx, dy) gives the share dy * dy /
    // d2. A real share is never negative, so -1 can mark a box without plan extent.
    const double dx = b.maxCorner.x - b.minCorner.x;
    const double dy = b.maxCorner.y - b.minCorner.y;
    const double d2 = dx * dx + dy * dy;
    return d2 > 0.0 ? dy * dy / d2 : -1.0;
}

} // namespace

Vec3 Rect_Ax::upperLeftOnDiagonal() const
{
    const double k = diagonalRise(*this);
    const double dz = maxCorner.z - minCorner.z;
    return Vec3(minCorner.x, maxCorner.y, k < 0.0 ? minCorner.z : minCorner.z + k * dz);
}

Vec3 Rect_Ax::lowerRightOnDiagonal() const
{
    // The foot of this corner lies at share 1 - k from the minimum, hence k * dz below the top.
    // With dx = 3, dy = 4, dz = 25 and minimum height 0, k is 0.64: the upper-left corner gets 16,
    // this one 9.
    const double k = diagonalRise(*this);
    const double dz = maxCorner.z - minCorner.z;
    return Vec3(maxCorner.x, minCorner.y, k < 0.0 ? maxCorner.z : maxCorner.z - k * dz);
}

double Rect_Ax::distance2D(const Vec2& p) const
{
    auto excess = [](double v, double lo, double hi) {
        if (v <= lo) {
            return lo - v;
        }
        if (v >= hi) {
            return v - hi;
        }
        return 0.0;
    };
    // An axis on which p lies within the box adds 0, so beside an edge the result is the straight
    // gap and off a corner the diagonal. For a box 0..10 by 0..5 and p = (13, 9), it is 3 and 4,
    // giving 5.
    const double dx = excess(p.x, minCorner.x, maxCorner.x);
    const double dy = excess(p.y, minCorner.y, maxCorner.y);
    return std::sqrt(dx * dx + dy * dy);
}

void Rect_Ax::setArcBox(const Vec3& s, const Vec3& e, const Vec2& centre, bool ccw)
{
    // The radius comes from s alone; e is taken to lie on the same circle.
    const double dx = s.x - centre.x;
    const double dy = s.y - centre.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    // A clockwise arc from s to e covers the same points as the counter-clockwise one from e to s,
    // so the rest handles one direction only, from p to q.
    const Vec3& p = ccw ? s : e;
    const Vec3& q = ccw ? e : s;

    // Quadrants counted counter-clockwise from the upper right; a coordinate
    // equal to the centre's counts as right or upper.
    auto quadrant = [&](const Vec3& v) {
        const bool right = v.x >= centre.x;
        const bool upper = v.y >= centre.y;
        if (upper) {
            return right ? 0 : 1;
        }
        return right ? 3 : 2;
    };
    const int qp = quadrant(p);
    const int qq = quadrant(q);

    // Starts from the box of the full circle and pulls in the sides whose extreme point the arc
    // does not reach.
    double minX = centre.x - r;
    double maxX = centre.x + r;
    double minY = centre.y - r;
    double maxY = centre.y + r;
    const double spanMinX = std::min(p.x, q.x);
    const double spanMaxX = std::max(p.x, q.x);
    const double spanMinY = std::min(p.y, q.y);
    const double spanMaxY = std::max(p.y, q.y);

    // With both ends in one quadrant, the arc either stays inside it or runs almost all the way
    // round. Each case tests whether q comes after p in counter-clockwise order there. If not, or
    // if both ends coincide, the full circle's box stands.
    if (qp == qq) {
        bool shortArc = false;
        switch (qp) {
        case 2:
            shortArc = q.y < p.y || p.x < q.x;
            break;
        case 1:
            shortArc = q.y < p.y || p.x > q.x;
            break;
        case 3:
            shortArc = p.y < q.y || p.x < q.x;
            break;
        default:
            shortArc = p.y < q.y || p.x > q.x;
            break;
        }
        if (shortArc) {
            minX = spanMinX;
            maxX = spanMaxX;
            minY = spanMinY;
            maxY = spanMaxY;
        }
    }
    else {
        // Leaving quadrant k counter-clockwise passes the extreme point at
        // (k + 1) * 90 degrees: 90 = top, 180 = left, 270 = bottom, 0 = right.
        bool passed[4] = { false, false, false, false };
        // With centre (0, 0), s = (4, 3), e = (-3, -4) and ccw, the walk goes from quadrant 0 to 2
        // and marks top and left. Those sides keep -5 and 5, the others take the end points, and
        // the box is (-5, -4) to (4, 5).
        for (int k = qp; k != qq; k = (k + 1) % 4) {
            passed[(k + 1) % 4] = true;
        }
        if (!passed[0]) {
            maxX = spanMaxX;
        }
        if (!passed[1]) {
            maxY = spanMaxY;
        }
        if (!passed[2]) {
            minX = spanMinX;
        }
        if (!passed[3]) {
            minY = spanMinY;
        }
    }

    // Heights come from the two end points alone.
    minCorner = Vec3(minX, minY, std::min(s.z, e.z));
    maxCorner = Vec3(maxX, maxY, std::max(s.z, e.z));
    valid = true;
}

} // namespace Ulv
