/*
 * Turns a measurement into the view that the report drawers read, and keeps project attributes and
 * doors beside it. An item built from a measurement runs reportModelOf in its constructor and owns
 * the result; an item built from a ready ReportModel points at the caller's. The accessors then
 * choose between measurement, view and separately given entries. Tables and report items are
 * borrowed, not copied, so the measurement has to live as long as the item.
 */
#include "report/ReportDataItem.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrSignature.h"
#include "report/Translate.h"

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

namespace {

QString textOf(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// A pointer into the measurement, which the view never outlives.
template <class T> std::shared_ptr<const T> borrowed(const T* object)
{
    // This is the aliasing constructor with an empty owner: the pointer is handed out but never
    // counted or deleted. A null object gives a null pointer.
    return std::shared_ptr<const T>(std::shared_ptr<const T>(), object);
}

} // namespace

ReportModel reportModelOf(const TqnSD::MsrDataModel& model)
{
    ReportModel view;
    view.name = textOf(model.name());
    view.dateCreated = model.dateCreated();
    for (const SketchList::Element& e : model.archiveSketches().elements)
        view.sketchEntries.push_back({ e.sketch, e.name, e.transformation, static_cast<int32_t>(e.flags) });
    // QByteArray copies the bytes here, so the image, unlike the tables, does not depend on the
    // model afterwards.
    const auto& preview = model.preview().data;
    view.overviewImage
        = QByteArray(reinterpret_cast<const char*>(preview.data()), static_cast<qsizetype>(preview.size()));
    const TqnSD::MsrOutputTableList& tables = model.outputTables();
    // Null tables are kept as null entries, so a position in the view is the same as in the model;
    // drawTable skips them.
    for (int32_t i = 0; i < tables.count(); ++i)
        view.outputTables.push_back(borrowed(tables.get(i)));
    view.reportContent = borrowed(&model.reportItems());
    const TqnSD::MsrSignature& signature = model.signature();
    view.signature.name = textOf(signature.signatureName());
    view.signature.disclaimer = textOf(signature.disclaimer());
    for (const TqnSD::MsrSignatureStroke& stroke : signature.strokes()) {
        // A stroke with a point that is not finite (only a file can hold one) is not printed,
        // as the signature area does not paint it.
        if (!std::all_of(stroke.begin(), stroke.end(), [](const Point2D& p) { return p.isFinite(); }))
            continue;
        std::vector<QPointF> line;
        line.reserve(stroke.size());
        for (const Point2D& p : stroke)
            line.emplace_back(p.x, p.y);
        view.signature.polylines.push_back(std::move(line));
    }
    return view;
}

// Works in two passes, because the list is built from the finished definitions and the values are
// then set by position. Position, not name, pairs them: two values named "A", 1 and 2, become
// entry 0 with "1" and entry 1 with "2". This needs one definition appended for each value, in
// order.
TqnSD::MsrAttrList* toMsrAttrList(const TypedAttrValues& values)
{
    TqnSD::MsrAttrDefList defs;
    std::vector<QString> texts;
    for (const auto& [name, value] : values) {
        (void)defs.append(TqnSD::MsrAttrDefString(reinterpret_cast<const char16_t*>(name.utf16()), false));
        texts.push_back(value.toString()); // QVariant writes numbers without the locale
    }
    auto list = std::make_unique<TqnSD::MsrAttrList>(defs);
    for (size_t i = 0; i < texts.size(); ++i)
        list->set(static_cast<int32_t>(i), reinterpret_cast<const char16_t*>(texts[i].utf16()));
    return list.release();
}

AbstractPdfDataItem::AbstractPdfDataItem(
    TqnSD::MsrAttrList* projectAttributes, const ReportModel* model, const ReportSketchEntries* entries)
    : m_projectAttributes(projectAttributes)
    , m_entries(entries)
    , m_view(model)
{
}

// m_view takes its pointer from m_ownView, which works only because the class declares m_ownView
// before m_view; members are initialized in that order. A null measurement leaves both null.
AbstractPdfDataItem::AbstractPdfDataItem(
    const TypedAttrValues& projectAttributes, const TqnSD::MsrDataModel* model, const ReportSketchEntries* entries)
    : m_projectAttributes(toMsrAttrList(projectAttributes))
    , m_model(model)
    , m_entries(entries)
    , m_ownView(model ? std::make_unique<const ReportModel>(reportModelOf(*model)) : nullptr)
    , m_view(m_ownView.get())
{
}

// No separate entries can be given here, so without a measurement sketchEntries returns null.
AbstractPdfDataItem::AbstractPdfDataItem(
    std::unique_ptr<TqnSD::MsrAttrList> projectAttributes, const TqnSD::MsrDataModel* model)
    : m_projectAttributes(std::move(projectAttributes))
    , m_model(model)
    , m_entries(nullptr)
    , m_ownView(model ? std::make_unique<const ReportModel>(reportModelOf(*model)) : nullptr)
    , m_view(m_ownView.get())
{
}

// Defined here because destroying the unique_ptr needs the full MsrAttrList type, which the header
// only declares.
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
    // The check uses the virtual doorCount while the access uses m_doors, so a class that counts
    // doors of its own has to override both.
    if (index < 0 || index >= doorCount())
        throw Ulv::IndexOutOfBoundsException("AbstractPdfDataItem::getDoor");
    return m_doors[static_cast<size_t>(index)].get();
}

QString AbstractPdfDataItem::measurementLabel() const
{
    return trPdf("Measurement");
}

TqnSD::MsrAttrList* AbstractPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

const TqnSD::MsrDataModel* AbstractPdfDataItem::model() const
{
    return m_model;
}

const ReportModel* AbstractPdfDataItem::reportModel() const
{
    return m_view;
}

TqnSD::MsrAttrList* AbstractPdfDataItem::measurementAttributes() const
{
    // The measurement is asked first because reportModelOf leaves the view's attributes null; only
    // a view given by a caller can carry them.
    if (m_model)
        return m_model->attrList();
    return m_view ? m_view->attributes.get() : nullptr;
}

const ReportSketchEntries* AbstractPdfDataItem::sketchEntries() const
{
    // A view wins even when its entry list is empty; m_entries counts only when there is no view.
    return m_view ? &m_view->sketchEntries : m_entries;
}

SimplePdfDataItem::SimplePdfDataItem(
    QString projectName, const TypedAttrValues& projectAttributes, const TqnSD::MsrDataModel& model, QPixmap logo)
    : AbstractPdfDataItem(projectAttributes, &model)
    , m_project(std::move(projectName))
    , m_measurement(textOf(model.name()))
    , m_dateTime(QDateTime::fromSecsSinceEpoch(model.dateCreated()))
    , m_logo(std::move(logo))
{
}

} // namespace Tqn
