#include "report/ReportDataItem.h"

#include "base/Exceptions.h"
#include "measurement/MsrAttrList.h"

namespace Tqn {

ReportDoor::~ReportDoor() = default;

std::map<QString, QString> ReportDoor::mergeFields(bool) const
{
    return {};
}

std::vector<Point2D> ReportDoor::leafOutline(bool) const
{
    return {};
}

const Ulv::Contour* ReportDoor::leafContour(bool) const
{
    return nullptr;
}

bool ReportDoor::hingesLeft(bool) const
{
    return false;
}

std::vector<double> ReportDoor::hingeHeights(bool) const
{
    return {};
}

std::vector<double> ReportDoor::lockHeights() const
{
    return {};
}

AbstractPdfDataItem::AbstractPdfDataItem(
    TqnSD::MsrAttrList* projectAttributes, const ReportModel* model, const ReportSketchEntries* entries)
    : m_projectAttributes(projectAttributes)
    , m_model(model)
    , m_entries(entries)
{
}

AbstractPdfDataItem::~AbstractPdfDataItem() = default;

int AbstractPdfDataItem::doorCount() const
{
    return static_cast<int>(m_doors.size());
}

void AbstractPdfDataItem::addDoor(const ReportDoor& door)
{
    m_doors.emplace_back(door.clone());
}

const ReportDoor* AbstractPdfDataItem::getDoor(int index) const
{
    if (index < 0 || index >= doorCount())
        throw Ulv::IndexOutOfBoundsException("AbstractPdfDataItem::getDoor");
    return m_doors[static_cast<size_t>(index)].get();
}

TqnSD::MsrAttrList* AbstractPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

const ReportModel* AbstractPdfDataItem::model() const
{
    return m_model;
}

TqnSD::MsrAttrList* AbstractPdfDataItem::measurementAttributes() const
{
    return m_model ? m_model->attributes.get() : nullptr;
}

const ReportSketchEntries* AbstractPdfDataItem::sketchEntries() const
{
    return m_model ? &m_model->sketchEntries : m_entries;
}

} // namespace Tqn
