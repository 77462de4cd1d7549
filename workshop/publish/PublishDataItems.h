#pragma once
// The data items that publishing hands to the report generator: one for a measurement (also
// serving the opening report) and one for a drawing, which has production pieces but no
// measurement.

#include <memory>
#include <vector>

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "report/ReportDataItem.h"
#include "sketch/Property.h"
#include "workshop/core/paths/ExplorerPath.h"

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
} // namespace TqnSD

namespace ExplorerModule {

// The logo of a report: the given one, else the built-in image; null when neither loads.
QPixmap publishLogo(const QPixmap& logo);

class MeasurementPdfDataItem : public Tqn::AbstractPdfDataItem {
public:
    // The measurement is the caller's, may be null and must outlive the item.
    MeasurementPdfDataItem(QString projectName, const std::vector<Tqn::Property>& projectProperties,
        const TqnSD::MsrDataModel* model, const QPixmap& logo);
    ~MeasurementPdfDataItem() override;

    const QString& projectName() const override { return m_projectName; }
    // The measurement's "Name"; empty without a measurement.
    const QString& measurementName() const override { return m_measurementName; }
    TqnSD::MsrAttrList* projectAttributes() const override;
    // The measurement's modification time, local.
    const QDateTime& dateTime() const override { return m_dateTime; }
    const QPixmap& logo() const override { return m_logo; }

private:
    std::unique_ptr<TqnSD::MsrAttrList> m_projectAttributes;
    QString m_projectName;
    QString m_measurementName;
    QDateTime m_dateTime;
    QPixmap m_logo;
};

class DrawingPdfDataItem : public Tqn::AbstractPdfDataItem {
public:
    // The entries are the caller's and must outlive the item.
    DrawingPdfDataItem(const Workshop::ExplorerPath& path, const std::vector<Tqn::Property>& projectProperties,
        const std::vector<Tqn::Property>& fileProperties, const Tqn::ReportSketchEntries* entries, const QPixmap& logo);
    ~DrawingPdfDataItem() override;

    // The project folder's name.
    const QString& projectName() const override { return m_projectName; }
    // The drawing file's base name.
    const QString& measurementName() const override { return m_fileName; }
    TqnSD::MsrAttrList* projectAttributes() const override;
    // The drawing file's properties.
    TqnSD::MsrAttrList* measurementAttributes() const override;
    // The time the item was made: a drawing report is dated when it is published.
    const QDateTime& dateTime() const override { return m_dateTime; }
    const QPixmap& logo() const override { return m_logo; }

private:
    std::unique_ptr<TqnSD::MsrAttrList> m_projectAttributes;
    std::unique_ptr<TqnSD::MsrAttrList> m_fileAttributes;
    QString m_projectName;
    QString m_fileName;
    QDateTime m_dateTime;
    QPixmap m_logo;
};

} // namespace ExplorerModule
