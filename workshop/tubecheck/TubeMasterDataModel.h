#pragma once

// The master tube as a grid of numbers in one of four formats, behind the master data table of
// the tube-check data dialog. Lengths are held in millimetres and angles in radians; the cells
// show and take them in the user's length unit and in degrees.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

#include "measurement/TubeCheckData.h"

class QItemSelectionModel;

namespace TubeCheck {

using Rows = std::vector<TqnSD::MsrTubeModel::Row>;

// "1a", "1b", "2a", ... with pair labels, else "1", "2", ... for the zero-based index i.
QString tubeSectionLabel(int32_t i, bool pairLabels);

class TubeMasterDataModel : public QAbstractTableModel {
public:
    enum Format : int32_t { XyzTangent = 0, XyzIntersect = 1, LraTangent = 2, LraIntersect = 3 };
    static constexpr int32_t kFormatCount = 4;

    explicit TubeMasterDataModel(QObject* parent = nullptr);
    ~TubeMasterDataModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Fills the grid from the tube in the format (one outside 0 to 3 is taken as 0).
    void load(const TqnSD::MsrTubeModel& tube, int32_t format);
    int32_t format() const { return m_format; }
    const Rows& rows() const { return m_rows; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // Every applicable cell of every stored row holds an acceptable value.
    bool isValid() const;
    bool isApplicable(int row, int column) const;
    bool isCellValid(int row, int column) const;
    // Drops the wholly selected rows and resets the other selected cells.
    void removeSelection(const QItemSelectionModel& selection);
    // Writes the numbers of the text (lines split at line feeds, parts at tabs) into the grid
    // from the cell (row, column) on, one line a row; a part that is not a finite number leaves
    // its cell as it is. Only the first kMaxPasteLength of the text are read, up to the last
    // whole line in them. The grid grows by the lines written into its extra last row. The
    // views see one reset when the grid grew, else one change of the cells written.
    void paste(int row, int column, const QString& text);

private:
    bool isAngleColumn(int column) const;
    // Writes the value typed into the cell (row, column) of rows, which grow by a row of zeros
    // when row is the extra row; marks the grid modified.
    void storeTyped(Rows& rows, int row, int column, double typed);

    int32_t m_format = XyzTangent;
    bool m_modified = false;
    Rows m_rows;
};

// The rows turned into a new tube by the builder of the format; false when they do not model
// a valid tube (tube is then whatever the builder left).
bool buildTubeFromRows(TqnSD::MsrTubeModel& tube, const Rows& rows, int32_t format);

} // namespace TubeCheck
