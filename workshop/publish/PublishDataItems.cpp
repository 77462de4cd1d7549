#include "workshop/publish/PublishDataItems.h"

#include <utility>

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "workshop/core/measurement/MeasurementInfo.h"

namespace ExplorerModule {

namespace {

QString textOf(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

} // namespace

QPixmap publishLogo(const QPixmap& logo)
{
    if (!logo.isNull())
        return logo;
    return QPixmap(QStringLiteral(":/images/DravikLarge.png"));
}

// The base keeps an empty list of its own: the project's list is built from the properties as
// the host's report configuration builds it, so both reports show the same texts.
MeasurementPdfDataItem::MeasurementPdfDataItem(QString projectName, const std::vector<Tqn::Property>& projectProperties,
    const TqnSD::MsrDataModel* model, const QPixmap& logo)
    : Tqn::AbstractPdfDataItem(Tqn::TypedAttrValues {}, model)
    , m_projectAttributes(Tqn::toMsrAttrList(projectProperties))
    , m_projectName(std::move(projectName))
    , m_measurementName(model != nullptr ? textOf(model->name()) : QString())
    , m_dateTime(model != nullptr ? QDateTime::fromSecsSinceEpoch(model->dateModified()) : QDateTime())
    , m_logo(publishLogo(logo))
{
}

MeasurementPdfDataItem::~MeasurementPdfDataItem() = default;

TqnSD::MsrAttrList* MeasurementPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

DrawingPdfDataItem::DrawingPdfDataItem(const Workshop::ExplorerPath& path,
    const std::vector<Tqn::Property>& projectProperties, const std::vector<Tqn::Property>& fileProperties,
    const Tqn::ReportSketchEntries* entries, const QPixmap& logo)
    : Tqn::AbstractPdfDataItem(Tqn::TypedAttrValues {}, nullptr, entries)
    , m_projectAttributes(Tqn::toMsrAttrList(projectProperties))
    , m_fileAttributes(Tqn::toMsrAttrList(fileProperties))
    , m_projectName(Workshop::fileBaseName(Workshop::parentFolderPath(path)))
    , m_fileName(Workshop::fileBaseName(path))
    , m_dateTime(QDateTime::currentDateTime())
    , m_logo(publishLogo(logo))
{
}

DrawingPdfDataItem::~DrawingPdfDataItem() = default;

TqnSD::MsrAttrList* DrawingPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

TqnSD::MsrAttrList* DrawingPdfDataItem::measurementAttributes() const
{
    return m_fileAttributes.get();
}

} // namespace ExplorerModule
