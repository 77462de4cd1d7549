/*
 * Feeds the table of measurements, the table of drawings and the panel with the angle between two
 * planes. Both models hold copies of what they show and change no drawing themselves: edits and
 * clicks leave as signals, and new names and sizes appear when the setters are called again.
 * Drawings are identified by their index in the list last given, and the visibility flags use the
 * same index. The drawings model keeps its full list apart from the rows on show, so setDrawings
 * has to be followed by setShownRows. The angle panel keeps the drawing pointers, which lets a
 * choice survive a new list.
 */
#include "workshop/draw/tools/MeasurementTables.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include "base/text/ValueFormatter.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/panels/DrawIcons.h"

namespace DrawingModule {

namespace {

// One type serves to format a length, to parse an edited one and to name the unit in the header.
// The three have to agree, or a typed number would be read in another unit than the one shown.
constexpr int kTableLengthType = 11;
constexpr int kAngleType = 13;

// Loads an icon on its first use and keeps it, as data() asks for icons again and again while a
// view paints. The returned reference stays valid because a std::map does not move its entries
// when others are added.
const QIcon& tableIcon(const char* name)
{
    static std::map<QString, QIcon> icons;
    const QString key = QString::fromLatin1(name);
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.emplace(key, drawIcon(key)).first;
    return it->second;
}

QString lengthText(double mm)
{
    return Tqn::formatValueText(kTableLengthType, Tqn::Value::fromDecimal(mm), false, Tqn::ValueFormatter::current());
}

// The flags may be shorter than the list of drawings; a drawing without a flag counts as hidden.
bool shownBit(const std::vector<bool>& shown, int i)
{
    return i >= 0 && static_cast<size_t>(i) < shown.size() && shown[static_cast<size_t>(i)];
}

} // namespace

// --- measurements --------------------------------------------------------------------------

MeasurementsTableModel::MeasurementsTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Makes one row per measurement object and collects the indexes of its drawings. Drawings with the
// measurements A, none, A, B give the rows A {0, 2}, B {3} and, last, the unnamed row {1}.
void MeasurementsTableModel::setMeasurements(
    const std::vector<DrawingData::DrawingPtr>& drawings, const std::vector<bool>& shown)
{
    beginResetModel();
    m_rows.clear();
    // Keyed by address, so two measurements with the same name keep separate rows, while all
    // drawings without one share the null key. The map holds row numbers and not pointers, because
    // m_rows may reallocate as it grows.
    std::map<const DrawingData::Measurement*, size_t> rowOf;
    for (size_t i = 0; i < drawings.size(); ++i) {
        const DrawingData::Measurement* m = drawings[i]->measurement.get();
        auto it = rowOf.find(m);
        if (it == rowOf.end()) {
            Row row;
            row.name = m ? QString::fromStdString(m->name) : QString();
            it = rowOf.emplace(m, m_rows.size()).first;
            m_rows.push_back(std::move(row));
        }
        m_rows[it->second].drawings.push_back(static_cast<int>(i));
    }
    // Sorting has to wait until the grouping is done, since it makes the row numbers in rowOf
    // stale. Unnamed rows go last and the others are ordered by name without regard to case.
    std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
        if (a.name.isEmpty() != b.name.isEmpty())
            return !a.name.isEmpty();
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    endResetModel();
    // Called after the reset has ended, because it may emit dataChanged, which has no place inside
    // a reset.
    setVisibility(shown);
}

// Sets each row's state to 0 when all its drawings are hidden, 1 when all are shown and 2 when
// they differ. Every flag is compared with that of the row's first drawing: drawings {0, 2} with
// the flags true, true, false give 2.
void MeasurementsTableModel::setVisibility(const std::vector<bool>& shown)
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        int state = 0;
        if (!row.drawings.empty()) {
            const bool first = shownBit(shown, row.drawings.front());
            state = first ? 1 : 0;
            for (int i : row.drawings) {
                if (shownBit(shown, i) != first)
                    state = 2;
            }
        }
        // A signal goes out just for rows whose state changed, so the view repaints no more cells
        // than it must.
        if (state != row.state) {
            row.state = state;
            const QModelIndex cell = index(static_cast<int>(r), 2);
            emit dataChanged(cell, cell);
        }
    }
}

int MeasurementsTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows; Qt's item models expect 0 for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MeasurementsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant MeasurementsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_rows.size())
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case 0:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.name.isEmpty() ? tr("(none)") : row.name;
        break;
    case 1:
        if (role == Qt::DecorationRole && !row.name.isEmpty())
            return tableIcon("info.png");
        break;
    case 2:
        if (role == Qt::DecorationRole) {
            // The position in this array is the row's state, so the order must follow the values
            // set in setVisibility.
            static const char* const names[3] = { "invisible.png", "visible.png", "partially_visible.png" };
            return tableIcon(names[std::clamp(row.state, 0, 2)]);
        }
        break;
    default:
        break;
    }
    return {};
}

Qt::ItemFlags MeasurementsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The unnamed row stands for drawings without a name to edit, so its "(none)" cannot be
    // changed.
    if (index.column() == 0 && static_cast<size_t>(index.row()) < m_rows.size()
        && !m_rows[static_cast<size_t>(index.row())].name.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant MeasurementsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole && section == 0)
        return tr("Measurements");
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft));
    return {};
}

// Passes the new name on as a signal and returns false, since the model itself has not changed.
// The first drawing stands for the measurement. A receiver may reset the model during the signal,
// so the rows are not touched after it.
bool MeasurementsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole && index.isValid() && index.column() == 0
        && static_cast<size_t>(index.row()) < m_rows.size()
        && !m_rows[static_cast<size_t>(index.row())].drawings.empty())
        emit renameMeasurement(m_rows[static_cast<size_t>(index.row())].drawings.front(), value.toString());
    return false;
}

void MeasurementsTableModel::onItemClicked(const QModelIndex& index)
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_rows.size())
        return;
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    if (row.drawings.empty())
        return;
    // As with renaming, the row's first drawing tells the receiver which measurement is meant.
    if (index.column() == 1 && !row.name.isEmpty())
        emit showMeasurementInfo(row.drawings.front());
    else if (index.column() == 2)
        emit toggleMeasurementVisibility(row.drawings.front());
}

// --- drawings ------------------------------------------------------------------------------

MeasurementDrawingsTableModel::MeasurementDrawingsTableModel(QWidget* parentWidget, QObject* parent)
    : QAbstractTableModel(parent)
    , m_parentWidget(parentWidget)
{
}

void MeasurementDrawingsTableModel::setDrawings(
    const std::vector<DrawingData::DrawingPtr>& drawings, const std::vector<bool>& shown)
{
    beginResetModel();
    m_drawings.clear();
    for (size_t i = 0; i < drawings.size(); ++i) {
        m_drawings.push_back({ QString::fromStdString(drawings[i]->name), drawings[i]->planeOffset,
            drawings[i]->thickness, shownBit(shown, static_cast<int>(i)) });
    }
    // The old rows hold indexes into the previous list, so they are dropped within the same reset.
    // The table stays empty until setShownRows is called.
    m_shown.clear();
    endResetModel();
}

// Updates every drawing, including those not on show, so that a later setShownRows finds the right
// icons. Rows and drawings are numbered apart: with the rows {4, 1}, a change of drawing 1 is
// reported for row 1 and a change of drawing 4 for row 0.
void MeasurementDrawingsTableModel::setVisibility(const std::vector<bool>& shown)
{
    std::vector<bool> changed(m_drawings.size(), false);
    for (size_t i = 0; i < m_drawings.size(); ++i) {
        const bool v = shownBit(shown, static_cast<int>(i));
        changed[i] = v != m_drawings[i].visible;
        m_drawings[i].visible = v;
    }
    for (size_t r = 0; r < m_shown.size(); ++r) {
        const int i = m_shown[r];
        if (i >= 0 && static_cast<size_t>(i) < changed.size() && changed[static_cast<size_t>(i)]) {
            const QModelIndex cell = index(static_cast<int>(r), 3);
            emit dataChanged(cell, cell);
        }
    }
}

void MeasurementDrawingsTableModel::setShownRows(std::vector<int> drawingIndices)
{
    beginResetModel();
    m_shown.clear();
    // Indexes outside the list are dropped here, which lets data() and setData() use an entry of
    // m_shown without checking it again. The given order is kept.
    for (int i : drawingIndices) {
        if (i >= 0 && static_cast<size_t>(i) < m_drawings.size())
            m_shown.push_back(i);
    }
    endResetModel();
}

int MeasurementDrawingsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int MeasurementDrawingsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant MeasurementDrawingsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_shown.size())
        return {};
    const DrawingRow& row = m_drawings[static_cast<size_t>(m_shown[static_cast<size_t>(index.row())])];
    // The editor starts with the very text the cell shows; setData relies on this to notice an
    // edit that changed nothing.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return row.name;
        case 1:
            return lengthText(row.planeOffset);
        case 2:
            return lengthText(row.thickness);
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && (index.column() == 1 || index.column() == 2))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role == Qt::DecorationRole && index.column() == 3)
        return tableIcon(row.visible ? "visible.png" : "invisible.png");
    return {};
}

Qt::ItemFlags MeasurementDrawingsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The last column holds the visibility icon, which reacts to clicks and has nothing to edit.
    if (index.column() <= 2)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant MeasurementDrawingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        static const QString unit = QString::fromStdString(Tqn::ValueFormatter::current().unitText(kTableLengthType));
        switch (section) {
        case 0:
            return tr("Name");
        case 1:
            return tr("Offset") + QLatin1String("\n(") + unit + QLatin1Char(')');
        case 2:
            return tr("Thickness") + QLatin1String("\n(") + unit + QLatin1Char(')');
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && section == 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

bool MeasurementDrawingsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || static_cast<size_t>(index.row()) >= m_shown.size())
        return false;
    const QString text = value.toString();
    // Compares texts and not numbers, because the shown value may be rounded. If 12.3456 is shown
    // as 12.35, closing the editor without typing must not turn the value into 12.35.
    if (text == data(index, Qt::DisplayRole).toString())
        return false;
    const int drawing = m_shown[static_cast<size_t>(index.row())];
    const DrawingRow& row = m_drawings[static_cast<size_t>(drawing)];
    // The message box runs its own event loop, during which the model may be refilled, so nothing
    // reads the row after a refusal.
    auto refuse = [this](const QString& message) {
        QMessageBox::critical(
            m_parentWidget, m_parentWidget ? m_parentWidget->windowTitle() : QString(), message, QMessageBox::Ok);
    };
    switch (index.column()) {
    case 0:
        emit renameDrawing(drawing, text);
        break;
    case 1: {
        const Tqn::Value v = Tqn::parseNumber(text.toStdString(), kTableLengthType, Tqn::ValueFormatter::current());
        // A text that does not parse to a finite decimal is refused before a signal goes out.
        // Negative offsets are accepted, unlike negative thicknesses below.
        if (v.kind() != Tqn::Value::Decimal || !std::isfinite(v.toDecimal())) {
            refuse(tr("Enter a valid number for plane offset."));
            break;
        }
        // A different text can still mean the same number, such as 18 and 18.0; no change is
        // reported then.
        if (std::fabs(v.toDecimal() - row.planeOffset) > 0.0)
            emit changePlaneOffset(drawing, v.toDecimal());
        break;
    }
    case 2: {
        const Tqn::Value v = Tqn::parseNumber(text.toStdString(), kTableLengthType, Tqn::ValueFormatter::current());
        // Zero passes this test; a negative thickness gets the message.
        if (v.kind() != Tqn::Value::Decimal || !std::isfinite(v.toDecimal()) || v.toDecimal() < 0.0) {
            refuse(tr("Enter a thickness of at least 0."));
            break;
        }
        if (std::fabs(v.toDecimal() - row.thickness) > 0.0)
            emit changeThickness(drawing, v.toDecimal());
        break;
    }
    default:
        break;
    }
    return false;
}

void MeasurementDrawingsTableModel::onItemClicked(const QModelIndex& index)
{
    if (index.isValid() && index.column() == 3 && static_cast<size_t>(index.row()) < m_shown.size())
        emit toggleDrawingVisibility(m_shown[static_cast<size_t>(index.row())]);
}

// --- plane angle ---------------------------------------------------------------------------

double planesAngle(const DrawingData::Drawing& a, const DrawingData::Drawing& b)
{
    // The third column of each inverse gives the plane's normal in world coordinates. A map that
    // cannot be inverted has no normal, and the result is then NaN, which updateAngle shows as a
    // dash.
    const std::optional<Tqn::Transformation3D> ia = a.worldToPlane.tryInverse();
    const std::optional<Tqn::Transformation3D> ib = b.worldToPlane.tryInverse();
    if (!ia || !ib)
        return std::numeric_limits<double>::quiet_NaN();
    const Tqn::Point3D na = Tqn::normalized(Tqn::Point3D { ia->m02, ia->m12, ia->m22 });
    const Tqn::Point3D nb = Tqn::normalized(Tqn::Point3D { ib->m02, ib->m12, ib->m22 });
    // The angle is pi less the one between the normals: equal normals give 180 degrees,
    // perpendicular ones 90 and opposite ones 0. Rounding can push the product of two unit vectors
    // just past 1, where acos would return NaN, hence the clamp.
    return std::numbers::pi - std::acos(std::clamp(Tqn::dot(na, nb), -1.0, 1.0));
}

// The selectors and the label are children of the widget, which deletes them; these are plain
// references to them. The index a selector reports counts in the drawings list held here, so both
// have to be replaced together.
struct PlanesAngleWidget::Data {
    SelectDrawingWidget* first = nullptr;
    SelectDrawingWidget* second = nullptr;
    QLabel* angle = nullptr;
    CurrentDrawingFunction currentDrawing;
    std::vector<DrawingData::DrawingPtr> drawings;
};

PlanesAngleWidget::PlanesAngleWidget(CurrentDrawingFunction currentDrawing, QWidget* parent)
    : QFrame(parent)
    , d(std::make_unique<Data>())
{
    d->currentDrawing = std::move(currentDrawing);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    d->first = new SelectDrawingWidget();
    d->second = new SelectDrawingWidget();
    d->angle = new QLabel(QStringLiteral("-"), this);
    grid->addWidget(new QLabel(tr("Plane:"), this), 0, 0);
    grid->addWidget(d->first, 0, 1);
    grid->addWidget(new QLabel(tr("Plane:"), this), 1, 0);
    grid->addWidget(d->second, 1, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Angle:"), this), 3, 0);
    grid->addWidget(d->angle, 3, 1);
    grid->setColumnStretch(1, 1);
    setFixedWidth(200);
    // Both selectors share the same slots; onChangeToCurrentDrawing tells them apart by the
    // sender.
    for (SelectDrawingWidget* selector : { d->first, d->second }) {
        connect(
            selector, &SelectDrawingWidget::changeToCurrentDrawing, this, &PlanesAngleWidget::onChangeToCurrentDrawing);
        connect(selector, &SelectDrawingWidget::selectedDrawingChanged, this, &PlanesAngleWidget::updateAngle);
    }
}

// Defined here because the unique_ptr needs the complete Data type to delete it.
PlanesAngleWidget::~PlanesAngleWidget() = default;

SelectDrawingWidget* PlanesAngleWidget::firstSelector() const
{
    return d->first;
}
SelectDrawingWidget* PlanesAngleWidget::secondSelector() const
{
    return d->second;
}
QString PlanesAngleWidget::angleText() const
{
    return d->angle->text();
}

// Replaces the list while each selector stays on the drawing it had. If drawing 2 is chosen and
// one before it is removed, the same drawing is found again at index 1; if it is gone itself, the
// selector is cleared.
void PlanesAngleWidget::setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings)
{
    auto noted = [&](SelectDrawingWidget* s) -> const DrawingData::Drawing* {
        const int i = s->selectedDrawing();
        return i >= 0 && static_cast<size_t>(i) < d->drawings.size() ? d->drawings[static_cast<size_t>(i)].get()
                                                                     : nullptr;
    };
    // Both choices are read before the list is replaced, as their indexes count in the old one.
    // Afterwards these pointers are compared but not followed, because the old list may have held
    // the last reference.
    const DrawingData::Drawing* a = noted(d->first);
    const DrawingData::Drawing* b = noted(d->second);
    d->drawings = drawings;
    auto reselect = [&](SelectDrawingWidget* s, const DrawingData::Drawing* drawing) {
        s->setDrawings(drawings);
        int index = -1;
        for (size_t i = 0; i < drawings.size(); ++i) {
            if (drawing && drawings[i].get() == drawing)
                index = static_cast<int>(i);
        }
        // The selector's rows are found by the drawing index in their data, as a row number need
        // not equal it; -1 clears the choice.
        s->comboBox()->setCurrentIndex(index < 0 ? -1 : s->comboBox()->findData(index, Qt::UserRole));
    };
    reselect(d->first, a);
    reselect(d->second, b);
    // Signals during the refill may have computed an angle while the second selector still had its
    // old choice, so the text is set once more at the end.
    updateAngle();
}

void PlanesAngleWidget::onChangeToCurrentDrawing()
{
    // The sender is known just while a signal is being delivered; a plain call of this slot does
    // nothing.
    auto* selector = qobject_cast<SelectDrawingWidget*>(sender());
    if (!selector)
        return;
    // Without a callback, or when it reports no current drawing, the selector is cleared.
    const std::optional<int> current = d->currentDrawing ? d->currentDrawing() : std::nullopt;
    const int index = current ? *current : -1;
    selector->comboBox()->setCurrentIndex(index < 0 ? -1 : selector->comboBox()->findData(index, Qt::UserRole));
    updateAngle();
}

void PlanesAngleWidget::updateAngle()
{
    const int a = d->first->selectedDrawing();
    const int b = d->second->selectedDrawing();
    const auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < d->drawings.size(); };
    if (!valid(a) || !valid(b)) {
        d->angle->setText(QStringLiteral("-"));
        return;
    }
    // The same index twice gets words in place of a number; the formula would give 180 degrees
    // here.
    if (a == b) {
        d->angle->setText(tr("Same plane"));
        return;
    }
    const double angle = planesAngle(*d->drawings[static_cast<size_t>(a)], *d->drawings[static_cast<size_t>(b)]);
    if (!std::isfinite(angle)) {
        d->angle->setText(QStringLiteral("-"));
        return;
    }
    d->angle->setText(
        Tqn::formatValueText(kAngleType, Tqn::Value::fromDecimal(angle), true, Tqn::ValueFormatter::current()));
}

} // namespace DrawingModule
