#pragma once

// What the templater has selected in a drawing view: raw points, contour geometry at five levels
// of coverage and dimensions. The contour selection stays normalised: a pick inside a broader
// selected item breaks that item into its parts, and a complete set of parts merges into the
// broader item. Every list holds copies of the picks put into it.

#include <QtCore/QList>
#include <QtCore/QObject>

#include <cstdint>
#include <vector>

#include "measurement/MsrPick.h"

namespace Ulv {
class Elem;
}

namespace FieldDrawing {

class SelectionModel : public QObject {
public:
    explicit SelectionModel(QObject* parent = nullptr);

    // Toggles the pick by its kind (0 raw point, 1 to 5 contour, 6 dimension);
    // Ulv::IllegalStateException "SelectionModel::addOrRemove" for any other kind. The lists keep
    // the state they had when an exception leaves.
    void addOrRemove(const TqnSD::MsrAbstractPickResult& pick);
    void clear();

    int32_t rawCount() const { return static_cast<int32_t>(m_raw.size()); }
    int32_t contCount() const { return static_cast<int32_t>(m_cont.size()); }
    int32_t dimCount() const { return static_cast<int32_t>(m_dims.size()); }
    // Ulv::IndexOutOfBoundsException "SelectionModel::get... const" outside the list.
    const TqnSD::MsrPickResult& getRaw(int32_t i) const;
    const TqnSD::MsrPickContResult& getCont(int32_t i) const;
    const TqnSD::MsrPickDimResult& getDim(int32_t i) const;

    QList<int32_t> selectedLayers() const;
    QList<int32_t> selectedObjects(int32_t layer) const;
    QList<const Ulv::Elem*> selectedElements(int32_t layer, int32_t object) const;
    QList<int32_t> selectedDims() const;

private:
    using ContList = std::vector<TqnSD::MsrPickContResult>;
    using DimList = std::vector<TqnSD::MsrPickDimResult>;

    void toggleRaw(const TqnSD::MsrPickResult& pick);
    void toggleCont(const TqnSD::MsrPickContResult& pick);
    void toggleDim(const TqnSD::MsrPickDimResult& pick);
    // Work on copies, so that a throw leaves the lists as they were.
    static bool breakUp(const TqnSD::MsrPickContResult& pick, ContList& cont, DimList& dims);
    static void explode(const TqnSD::MsrPickContResult& entry, ContList& cont, DimList& dims);
    static int32_t indexOfEqual(const TqnSD::MsrPickContResult& pick, const ContList& cont);
    static void rearrangeTypes(const TqnSD::MsrPickContResult& pick, ContList& cont, DimList& dims);
    static void order(ContList& cont);
    void checkForAll();

    std::vector<TqnSD::MsrPickResult> m_raw;
    ContList m_cont;
    DimList m_dims;
};

} // namespace FieldDrawing
