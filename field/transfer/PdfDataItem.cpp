/*
 * Gathers what the report of one measurement needs once, while the item is constructed, so a later
 * change of the file's date or of the logo does not show in it. The project information comes
 * first, because the base class takes it: the widget parents are climbed up to a source, which is
 * asked for a copy.
 */
#include "transfer/PdfDataItem.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QWidget>

#include "core/DeviceFolders.h"
#include "measurement/MsrAttrList.h"
#include "projects/MeasurementSaving.h"
#include "projects/ProjectInfoFile.h"

namespace FieldTransfer {

const ProjectInformationSource* projectInformationSourceAbove(QWidget* parent)
{
    for (QWidget* w = parent; w != nullptr; w = w->parentWidget()) {
        // ProjectInformationSource is no QWidget, so this casts sideways and finds widgets whose
        // class inherits both.
        if (const auto* source = dynamic_cast<const ProjectInformationSource*>(w))
            return source;
    }
    return nullptr;
}

std::unique_ptr<TqnSD::MsrAttrList> projectInformationAbove(QWidget* parent, const QString& project)
{
    const ProjectInformationSource* source = projectInformationSourceAbove(parent);
    return source ? source->projectInformationCopy(project) : nullptr;
}

PdfDataItem::PdfDataItem(
    QWidget* parent, const QString& projectName, const QString& measurementName, const TqnSD::MsrDataModel* model)
    : Tqn::AbstractPdfDataItem(projectInformationAbove(parent, projectName), model)
    , m_project(projectName)
    , m_measurement(measurementName)
{
    const QString file = FieldProjects::findMeasurementFile(projectName, measurementName);
    if (!file.isEmpty())
        m_date = QFileInfo(file).lastModified();
    m_logo = FieldCore::companyLogo(FieldProjects::reportLogoName());
}

} // namespace FieldTransfer
