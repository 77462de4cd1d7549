#pragma once

// Singular value decomposition by Householder bidiagonalisation (preceded by
// a Householder QR for tall matrices) and implicit-shift QR sweeps.

#include <cstdint>

namespace Ulv {

class Matrix;

// Decomposes the leading m x n block of a (m >= n >= 1) as U S V^T in place:
// the diagonal of a receives the singular values (unsorted, signed), v (when
// given, at least n x n) the right singular vectors one per row, and b (when
// given, m rows) is replaced by U^T b. U itself is never formed.
//
// iterations: on entry the sweep limit (<= 0: none; otherwise at least 2n
// sweeps are allowed), on return the number of sweeps made. Answers false
// when the limit was reached, or when a has values that are not finite.
// IllegalArgumentException "Svd solver" when m < n or n < 1.
bool svdSolve(Matrix& a, int32_t m, int32_t n, Matrix* b, Matrix* v, int32_t& iterations);

} // namespace Ulv
