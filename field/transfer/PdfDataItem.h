#pragma once
// The field program's data source of a PDF report of one measurement on the device: the project
// and measurement names, the date of the measurement's file, the current information
// configuration's logo and the project information that the main window holds for the project.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <memory>

#include "report/ReportDataItem.h"

class QWidget;

namespace TqnSD {
class MsrAttrList;
class MsrDataModel;
} // namespace TqnSD

namespace FieldTransfer {

// What a report asks of the main window: a copy of a project's information (the one handed over
// with a measurement from the workshop, else the project's information file; an empty name
// means the current measurement's project). The main window implements it.
class ProjectInformationSource {
public:
    virtual ~ProjectInformationSource() = default;
    virtual std::unique_ptr<TqnSD::MsrAttrList> projectInformationCopy(const QString& project) const = 0;
};

class PdfDataItem : public Tqn::AbstractPdfDataItem {
public:
    // The measurement is the caller's and must outlive the item. The project information comes
    // from the first widget above parent (parent included) that is a ProjectInformationSource;
    // none without one.
    PdfDataItem(
        QWidget* parent, const QString& projectName, const QString& measurementName, const TqnSD::MsrDataModel* model);

    const QString& projectName() const override { return m_project; }
    const QString& measurementName() const override { return m_measurement; }
    // The last modification of the measurement's file; null when no file was found.
    const QDateTime& dateTime() const override { return m_date; }
    const QPixmap& logo() const override { return m_logo; }

private:
    QString m_project;
    QString m_measurement;
    QDateTime m_date;
    QPixmap m_logo;
};

// The first widget above parent (parent included) that is a ProjectInformationSource; none
// without one.
const ProjectInformationSource* projectInformationSourceAbove(QWidget* parent);
// The project information of the source above parent; none without one.
std::unique_ptr<TqnSD::MsrAttrList> projectInformationAbove(QWidget* parent, const QString& project);

} // namespace FieldTransfer
