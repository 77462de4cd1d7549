#pragma once
// The one data source of a PDF report. The publishing code implements it for measurement,
// opening and drawing reports; the generator and its drawers read names, date, logo,
// attributes, sketches, doors and the measurement's report material only through it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QPixmap>

#include "sketch/Sketch.h"
#include "sketch/Transformation.h"

namespace Ulv {
class Contour;
}

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
class MsrOutputTable;
struct MsrReportContent;
} // namespace TqnSD

namespace Tqn {

// One sketch of a report with its exploded-view placement.
struct ReportSketchEntry {
    enum Flag : int32_t { OwnPage = 2, ExplodedView = 4 };

    SketchPtr sketch;
    std::string name; // UTF-8
    Transformation2D placement;
    int32_t flags = 0;

    bool hasFlag(int32_t flag) const { return (flags & flag) != 0; }
};
using ReportSketchEntries = std::vector<ReportSketchEntry>;

struct ReportSignature {
    QString name;
    QString disclaimer;
    std::vector<std::vector<QPointF>> polylines;
};

// What the drawers read of a measurement: filled from the measurement model by the data item
// (reportModelOf), or given directly by a caller that has no measurement file.
struct ReportModel {
    QString name;
    int64_t dateCreated = 0; // seconds since 1970
    std::shared_ptr<TqnSD::MsrAttrList> attributes;
    ReportSketchEntries sketchEntries;
    QByteArray overviewImage; // image file bytes, may be empty
    std::vector<std::shared_ptr<const TqnSD::MsrOutputTable>> outputTables;
    std::shared_ptr<const TqnSD::MsrReportContent> reportContent;
    ReportSignature signature;
};

// The report's view of a measurement. The tables, report texts and sketches are shared
// with the model, which must outlive the view.
ReportModel reportModelOf(const TqnSD::MsrDataModel& model);

// Attribute values as callers hold them: a name and a value of any type.
using TypedAttrValues = std::vector<std::pair<QString, QVariant>>;
// A new list of String attributes, one per value in order (repeated names too), the value as its text (numbers
// without the user's locale); the caller owns it.
TqnSD::MsrAttrList* toMsrAttrList(const TypedAttrValues& values);

// A door of an opening report as far as the report needs it. The opening model implements
// it; a double door (kinds 1 and 3) has an active and a passive leaf.
class ReportDoor {
public:
    virtual ~ReportDoor();
    virtual ReportDoor* clone() const = 0;
    virtual int32_t kindId() const = 0;
    virtual QString name() const = 0;
    // The door merge fields of one leaf, key to display text (not yet escaped).
    virtual std::map<QString, QString> mergeFields(bool activeLeaf) const;

    // What the door sheet draws of a leaf; the defaults draw the frame alone.
    // The outline's points in millimetres, starting at the lower left corner and
    // running up, across and down, the last point repeating the first.
    virtual std::vector<Point2D> leafOutline(bool activeLeaf) const;
    // The outline's contour elements where the leaf has them (arcs included), owned
    // by the door; null when only the points are known.
    virtual const Ulv::Contour* leafContour(bool activeLeaf) const;
    // Whether the leaf's hinges are on the left.
    virtual bool hingesLeft(bool activeLeaf) const;
    // Heights in millimetres of the leaf's hinges and of the door's locks, each measured
    // along the leaf's vertical axis.
    virtual std::vector<double> hingeHeights(bool activeLeaf) const;
    virtual std::vector<double> lockHeights() const;

    bool isDouble() const { return kindId() == 1 || kindId() == 3; }
};

class AbstractPdfDataItem {
public:
    // Takes ownership of the project attributes (may be null). The model is the caller's
    // and may be null; without it sketch entries come from the given vector (also the
    // caller's, may be null).
    AbstractPdfDataItem(
        TqnSD::MsrAttrList* projectAttributes, const ReportModel* model, const ReportSketchEntries* entries = nullptr);
    // The project attributes are built from the values. The measurement is the caller's, may be
    // null and must outlive the item; the report reads it through reportModel.
    AbstractPdfDataItem(const TypedAttrValues& projectAttributes, const TqnSD::MsrDataModel* model,
        const ReportSketchEntries* entries = nullptr);
    // The project attributes as a list already made (may be null); the measurement as above.
    AbstractPdfDataItem(std::unique_ptr<TqnSD::MsrAttrList> projectAttributes, const TqnSD::MsrDataModel* model);
    virtual ~AbstractPdfDataItem();
    AbstractPdfDataItem(const AbstractPdfDataItem&) = delete;
    AbstractPdfDataItem& operator=(const AbstractPdfDataItem&) = delete;

    virtual int doorCount() const;
    // Keeps a clone of the door.
    virtual void addDoor(const ReportDoor& door);
    // IndexOutOfBoundsException "AbstractPdfDataItem::getDoor" outside 0 .. doorCount - 1.
    virtual const ReportDoor* getDoor(int index) const;
    virtual const QString& projectName() const = 0;
    virtual const QString& measurementName() const = 0;
    // What the details call the file the report shows: "Measurement" (translated); an item
    // that shows another kind of file names that kind.
    virtual QString measurementLabel() const;
    virtual TqnSD::MsrAttrList* projectAttributes() const;
    // The measurement; null for an item without one.
    virtual const TqnSD::MsrDataModel* model() const;
    // What the drawers read of the measurement (or the view given at construction); null
    // without either.
    const ReportModel* reportModel() const;
    // The model's attributes; null without a model.
    virtual TqnSD::MsrAttrList* measurementAttributes() const;
    // The model's entries, or the entries given at construction; may be null.
    virtual const ReportSketchEntries* sketchEntries() const;
    virtual const QDateTime& dateTime() const = 0;
    virtual const QPixmap& logo() const = 0;

private:
    std::unique_ptr<TqnSD::MsrAttrList> m_projectAttributes;
    const TqnSD::MsrDataModel* m_model = nullptr;
    const ReportSketchEntries* m_entries;
    std::vector<std::unique_ptr<ReportDoor>> m_doors;
    // Filled from the measurement at construction, or the caller's.
    std::unique_ptr<const ReportModel> m_ownView;
    const ReportModel* m_view;
};

// A data item over values held by the item itself: used by callers that have no model
// classes of their own to offer, and by the tests.
class SimplePdfDataItem : public AbstractPdfDataItem {
public:
    SimplePdfDataItem(QString projectName, QString measurementName, QDateTime dateTime,
        TqnSD::MsrAttrList* projectAttributes, const ReportModel* model, const ReportSketchEntries* entries = nullptr,
        QPixmap logo = {})
        : AbstractPdfDataItem(projectAttributes, model, entries)
        , m_project(std::move(projectName))
        , m_measurement(std::move(measurementName))
        , m_dateTime(std::move(dateTime))
        , m_logo(std::move(logo))
    {
    }
    // A measurement report: the measurement's name, and its creation time as the date.
    SimplePdfDataItem(QString projectName, const TypedAttrValues& projectAttributes, const TqnSD::MsrDataModel& model,
        QPixmap logo = {});
    const QString& projectName() const override { return m_project; }
    const QString& measurementName() const override { return m_measurement; }
    const QDateTime& dateTime() const override { return m_dateTime; }
    const QPixmap& logo() const override { return m_logo; }

private:
    QString m_project;
    QString m_measurement;
    QDateTime m_dateTime;
    QPixmap m_logo;
};

} // namespace Tqn
