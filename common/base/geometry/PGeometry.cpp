/*
 * Connects the vector and transform wrappers to the persistence format. Each class has one field
 * table, and its reading constructor, its field definition and its writing all go through that
 * table, so the three work from the same names. Vectors list their members one by one, while
 * transforms hand the table a group of matrix functions for their cells. The derivative flag is
 * stored with every value, as without it a direction would come back as a point.
 */
#include "base/geometry/PGeometry.h"

#include "base/persistence/FieldTable.h"

namespace Ulv {

namespace {

// "M" + row digit + column digit; a 2D transform uses the first two rows and three columns.
constexpr const char* kMatrixNames[3][4]
    = { { "M00", "M01", "M02", "M03" }, { "M10", "M11", "M12", "M13" }, { "M20", "M21", "M22", "M23" } };

// The cells of a transform's matrix, one field each, row by row; a missing cell reads as
// the identity's.
template <int Rows, int Cols> std::vector<const char*> matrixNames()
{
    // The list holds pointers to string literals, which live as long as the program, so it can be
    // kept without copying the text. For 2 rows and 3 columns it is M00, M01, M02, M10, M11, M12.
    std::vector<const char*> names;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            names.push_back(kMatrixNames[r][c]);
    return names;
}

template <int Rows, int Cols> void defineMatrix(PersistentWriter& writer)
{
    // Walks the same cells under the same names as readMatrix and writeMatrix; the bounds given to
    // the three have to agree within one table.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            writer.addField<double>(kMatrixNames[r][c]);
}

template <class P, int Rows, int Cols> void readMatrix(PersistentReader& reader, P& t)
{
    // The fallback is 1 on the diagonal and 0 elsewhere, translation column included. If M02 = 7
    // is the only cell present, the result is a shift by 7 along x.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            t.m[r][c] = reader.readDouble(kMatrixNames[r][c], r == c ? 1.0 : 0.0);
}

template <class P, int Rows, int Cols> void writeMatrix(PersistentWriter& writer, const P& t)
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            writer.writeDouble(kMatrixNames[r][c], t.m[r][c]);
}

} // namespace

// ---------------------------------------------------------------- PVec2

PVec2::PVec2(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void PVec2::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void PVec2::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const FieldTable<PVec2>& PVec2::fields()
{
    // Built on the first call and shared by all objects from then on. A field name changed here
    // would make data stored under the old name read as the default.
    static const auto table = FieldTable<PVec2>()
                                  .value("X", &PVec2::x, 0.0)
                                  .value("Y", &PVec2::y, 0.0)
                                  .value("IsDer", &PVec2::isDerivative, false);
    return table;
}

// ---------------------------------------------------------------- PVec3

PVec3::PVec3(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void PVec3::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void PVec3::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const FieldTable<PVec3>& PVec3::fields()
{
    // Z comes before IsDer here, though the flag sits between y and z in the object. Entries reach
    // their values through member pointers, so memory layout plays no part.
    static const auto table = FieldTable<PVec3>()
                                  .value("X", &PVec3::x, 0.0)
                                  .value("Y", &PVec3::y, 0.0)
                                  .value("Z", &PVec3::z, 0.0)
                                  .value("IsDer", &PVec3::isDerivative, false);
    return table;
}

// ---------------------------------------------------------------- PTrf2

PTrf2::PTrf2(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void PTrf2::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void PTrf2::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const FieldTable<PTrf2>& PTrf2::fields()
{
    // The sizes in all four template arguments must match m[2][3], since the loops index the
    // matrix by them without a check. The flag is stored as "Der", not "IsDer" as in the vectors.
    static const auto table
        = FieldTable<PTrf2>()
              .custom(matrixNames<2, 3>(), &defineMatrix<2, 3>, &readMatrix<PTrf2, 2, 3>, &writeMatrix<PTrf2, 2, 3>)
              .value("Der", &PTrf2::isDerivative, false);
    return table;
}

// ---------------------------------------------------------------- PTrf3

PTrf3::PTrf3(PersistentReader& reader)
{
    fields().read(reader, *this);
}

void PTrf3::definePersistentFields(PersistentWriter& writer) const
{
    fields().define(writer);
}

void PTrf3::writePersistentObject(PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

const FieldTable<PTrf3>& PTrf3::fields()
{
    // Uses the full 3 by 4 name table, so the translation is in M03, M13 and M23, whereas a 2D
    // transform has it in M02 and M12.
    static const auto table
        = FieldTable<PTrf3>()
              .custom(matrixNames<3, 4>(), &defineMatrix<3, 4>, &readMatrix<PTrf3, 3, 4>, &writeMatrix<PTrf3, 3, 4>)
              .value("Der", &PTrf3::isDerivative, false);
    return table;
}

} // namespace Ulv
