/*
 * Turns door openings and projects into report data in two separate ways. The merger builds its
 * field lists once, then runs each field's rule on an opening or project and stores the text under
 * the field's name. The report door keeps its own copy of an opening and reads outlines, hinges
 * and locks from the measurement's layers, which it finds by fixed index. A missing layer or
 * object gives an empty or null result rather than an error.
 */
#include "report/DoorFieldMerger.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/OpeningProcessor.h"
#include "report/OpeningFields.h"

namespace Tqn {

// The opening fields hold a pointer to the context beside them, so an Impl must not be copied or
// moved once they are built: the copy's fields would still read the old context.
struct DoorFieldMerger::Impl {
    int lengthUnit = 0;
    OpeningFieldContext context;
    std::vector<ProjectField> projectFields;
    std::vector<OpeningField> openingFields;
};

DoorFieldMerger::DoorFieldMerger(bool euFormat, int lengthUnit, const DoorTexts& texts)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->lengthUnit = lengthUnit;
    m_impl->context.euFormat = euFormat;
    m_impl->context.texts = texts;
    m_impl->projectFields = buildProjectFields();
    // The rules read the context through a pointer: it lives in the heap object and so
    // keeps its address for the merger's life.
    m_impl->openingFields = buildOpeningFields(&m_impl->context);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DoorFieldMerger::~DoorFieldMerger() = default;

// Values already in the hash stay unless a field has the same name, which replaces them. An
// opening that matches no concrete type leaves the hash as it was.
void DoorFieldMerger::fillFieldValues(
    QHash<QString, QString>& values, const TqnSD::Opening& opening, bool activeLeaf) const
{
    // A named variable, so that it lasts through all the visits below; an unnamed temporary would
    // end with this statement.
    LengthUnitScope unit(m_impl->lengthUnit);
    const std::optional<ConcreteOpening> concrete = concreteOpening(opening);
    if (!concrete)
        return;
    for (const OpeningField& field : m_impl->openingFields) {
        // The variant holds a pointer to the concrete opening. The generic lambda is compiled for
        // each alternative, so overload resolution picks the visit for that type.
        QString value
            = std::visit([&](const auto* typed) { return field.visitor->visit(*typed, activeLeaf); }, *concrete);
        values.insert(field.name, std::move(value));
    }
}

void DoorFieldMerger::fillProjectValues(QHash<QString, QString>& values, const TqnSD::Project& project) const
{
    for (const ProjectField& field : m_impl->projectFields)
        values.insert(field.name, field.value(project));
}

QStringList DoorFieldMerger::openingFieldNames() const
{
    QStringList out;
    for (const OpeningField& f : m_impl->openingFields)
        out << f.name;
    return out;
}

// Same order as openingFieldNames, so entry i of one list describes entry i of the other.
QStringList DoorFieldMerger::openingFieldDescriptions() const
{
    QStringList out;
    for (const OpeningField& f : m_impl->openingFields)
        out << f.description;
    return out;
}

QStringList DoorFieldMerger::projectFieldNames() const
{
    QStringList out;
    for (const ProjectField& f : m_impl->projectFields)
        out << f.name;
    return out;
}

// Runs parallel to projectFieldNames, index for index.
QStringList DoorFieldMerger::projectFieldDescriptions() const
{
    QStringList out;
    for (const ProjectField& f : m_impl->projectFields)
        out << f.description;
    return out;
}

bool DoorFieldMerger::euFormat() const
{
    return m_impl->context.euFormat;
}

int DoorFieldMerger::lengthUnit() const
{
    return m_impl->lengthUnit;
}

DoorUnitsSetting DoorFieldMerger::retranslateUnitsDisplay(int displayType)
{
    return doorUnitsSetting(displayType);
}

// Asks for the display setting on each call, so the answer doesn't depend on the unit the merger
// was built with.
DoorUnitsSetting DoorFieldMerger::unitsDisplay()
{
    return doorUnitsSetting(static_cast<int32_t>(doorUnitsDisplay()));
}

namespace {

// The first object of a layer of the opening's measurement; null when either is missing.
const TqnSD::MsrPoly* firstObject(const TqnSD::Opening& o, int32_t layerIndex)
{
    // The index is checked before the layer is read, and the count before its first object. The
    // result points into the opening's own data and must not outlive it.
    const TqnSD::MsrLayerList& layers = o.model().layers();
    if (layerIndex < 0 || layerIndex >= layers.count() || layers[layerIndex].count() < 1)
        return nullptr;
    return &layers[layerIndex][0];
}

// Heights of the first point of every object of a layer in the leaf's view.
std::vector<double> pointHeights(const TqnSD::Opening& o, int32_t layerIndex, bool activeLeaf)
{
    std::vector<double> out;
    const TqnSD::MsrLayerList& layers = o.model().layers();
    if (layerIndex < 0 || layerIndex >= layers.count())
        return out;
    const TqnSD::LeafView view = o.leafViewTransform(activeLeaf);
    const Ulv::Vec3 axis = view.heightAxis();
    const TqnSD::MsrLayer& layer = layers[layerIndex];
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly& object = layer[i];
        // An object without points is skipped, so the result can be shorter than the layer and its
        // indices need not match the objects'.
        if (object.count() < 1)
            continue;
        const Ulv::Vec3& p = object.getPnt(0);
        // The point's share along the height axis, plus the offset. With axis (0, 1, 0) and offset
        // -100, the point (30, 1150, 0) gives 1050.
        out.push_back(axis.x * p.x + axis.y * p.y + axis.z * p.z + view.heightOffset());
    }
    return out;
}

} // namespace

// Works on a clone, so later changes to the caller's opening don't reach the report.
OpeningReportDoor::OpeningReportDoor(const TqnSD::Opening& opening)
    : m_opening(opening.clone())
{
}

// Clones the opening again, so that each copy owns its own.
OpeningReportDoor::OpeningReportDoor(const OpeningReportDoor& other)
    : ReportDoor(other)
    , m_opening(other.m_opening->clone())
{
}

OpeningReportDoor::~OpeningReportDoor() = default;

// The caller owns the returned object.
ReportDoor* OpeningReportDoor::clone() const
{
    return new OpeningReportDoor(*this);
}

int32_t OpeningReportDoor::kindId() const
{
    return m_opening->typeId();
}

QString OpeningReportDoor::name() const
{
    return m_opening->name().toQString();
}

// Layer 0 holds the active leaf and layer 1 the other. Only x and y are kept. Empty when the leaf
// has no object.
std::vector<Point2D> OpeningReportDoor::leafOutline(bool activeLeaf) const
{
    std::vector<Point2D> out;
    const TqnSD::MsrPoly* object = firstObject(*m_opening, activeLeaf ? 0 : 1);
    if (!object)
        return out;
    // The computed contour when there is one, else the measured points.
    const std::vector<Ulv::Vec3> vertices = TqnSD::contourVertices(object);
    if (!vertices.empty()) {
        for (const Ulv::Vec3& v : vertices)
            out.push_back({ v.x, v.y });
        return out;
    }
    for (int32_t i = 0; i < object->count(); ++i)
        out.push_back({ object->getPnt(i).x, object->getPnt(i).y });
    return out;
}

// The contour belongs to this door's opening, so the pointer must not be used after the door is
// gone.
const Ulv::Contour* OpeningReportDoor::leafContour(bool activeLeaf) const
{
    const TqnSD::MsrPoly* object = firstObject(*m_opening, activeLeaf ? 0 : 1);
    return object != nullptr ? object->contour() : nullptr;
}

// Also false for an opening that is not a BaseDoor, so false alone doesn't mean hinges on the
// right.
bool OpeningReportDoor::hingesLeft(bool activeLeaf) const
{
    const auto* door = dynamic_cast<const TqnSD::BaseDoor*>(m_opening.get());
    return door && door->hingesOnLeft(activeLeaf);
}

// Hinges are in layer 3 for the active leaf and layer 4 for the other, each measured in its own
// leaf's view.
std::vector<double> OpeningReportDoor::hingeHeights(bool activeLeaf) const
{
    return pointHeights(*m_opening, activeLeaf ? 3 : 4, activeLeaf);
}

// Locks have the one layer 5, read in the active leaf's view.
std::vector<double> OpeningReportDoor::lockHeights() const
{
    return pointHeights(*m_opening, 5, true);
}

} // namespace Tqn
