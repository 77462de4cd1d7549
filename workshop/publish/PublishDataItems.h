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

namespace DrawingModule {
class DrawingData;
}

namespace ExplorerModule {

// The logo of a report: the given one, else the built-in image; null when neither loads.
QPixmap publishLogo(const QPixmap& logo);

// The sketches of a drawing report. Its overview (the exploded-view mark) is the drawing
// itself: every drawing plane laid out as the previews lay them out, with its dimensions and
// texts, and the name of each used production piece on the piece's stone, sized to the piece
// and clear of its cutouts; a used piece on no drawing stands beside them. Each piece marked for a report page has a
// page (the page mark) showing its outline with the dimensions of its drawing that measure it. A document without
// production pieces gives each drawing a page instead.
Tqn::ReportSketchEntries drawingReportEntries(const DrawingModule::DrawingData& document);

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
    // "Drawing" (translated): the details name the file as a drawing.
    QString measurementLabel() const override;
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
