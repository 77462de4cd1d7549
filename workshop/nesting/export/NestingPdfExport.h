#pragma once
// Documents of a nesting printed into a PDF file through a report template: one upright page
// per picture (slab pictures or design previews) on the template's picture page, then one
// turned page per saw layout on its sketch page, each with the template's border, logo,
// information block and title. A template without the page a section needs prints nothing
// for that section.
//
// The file is written beside its final name and renamed over it once whole: an export that
// cannot write leaves nothing at the path (and an older file as it was).

#include <memory>
#include <utility>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

#include "report/TemplatePages.h"
#include "report/forward.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Profile.h"
#include "sketch/SketchList.h"
#include "workshop/nesting/export/NestingReportLabels.h"

class QPainter;

namespace NestingModule {

class NestingPdfExport : public QObject {
    Q_OBJECT
public:
    // A picture to print, the name its page shows and the texts written over it.
    using NamedPicture = NestingPicture;

    // One row of the profile legend of a saw layout.
    struct ProfileLegendEntry {
        QString name;
        std::shared_ptr<const Tqn::Profile> profile;
        QColor colour;
    };

    // Nothing is copied but the names and the company's address lines: the layouts, pictures,
    // logo and template must outlive the export. paperSize of the template picks the paper.
    NestingPdfExport(const QString& projectName, const QString& nestingName, const Tqn::SketchList& sawLayouts,
        const std::vector<NamedPicture>& pictures, const QStringList& companyLines, const QPixmap& logo,
        const Tqn::PdfTemplate& tmpl, const QString& outputFile, QObject* parent = nullptr);
    ~NestingPdfExport() override;

    // Prints every section. title is the text of title items; entryLabel labels the third row
    // of information blocks, whose value is the name of the page's picture or saw layout.
    // False, with errorString "Cannot write file '<path>'.", when the file cannot be written;
    // with nothing to print it succeeds and writes nothing.
    bool exportPdf(const QString& title, const QString& entryLabel);
    // The publisher's name for the same call.
    bool generate(const QString& title, const QString& entryLabel) { return exportPdf(title, entryLabel); }
    const QString& errorString() const { return m_error; }

    // The profiles a layout's edges carry, once each (by library identity), with the colour
    // of the first edge that carries it, sorted by name without regard to letter case.
    static std::vector<ProfileLegendEntry> collectProfiles(const Tqn::Sketch& sawLayout);
    // The box fitted into the area, y up: the smaller of the two scales (box sides taken as at
    // least 1), the box's centre on the area's centre.
    static Tqn::Transformation2D fitTransform(const Tqn::BoundingBox2D& box, const QRect& area);

private:
    struct Page;
    void drawPageItems(QPainter& painter, const Page& page);
    void drawInfo(QPainter& painter, const Tqn::PdfItem& item, const Page& page);
    void drawTitle(QPainter& painter, const Tqn::PdfItem& item, const QString& title);
    void drawSawLayout(QPainter& painter, const Tqn::PdfItem& item, const Page& page);
    void drawProfileLegend(QPainter& painter, QRect& area, const std::vector<ProfileLegendEntry>& entries,
        int32_t legendAlign, int32_t lineWidth);
    void drawPicture(QPainter& painter, const Tqn::PdfItem& item, const NestingPicture& picture);
    // The names the drawing has no room for, and per piece (its name, then its lengths) the
    // lengths, as listed under it; empty for none.
    static QString leftTextsList(const QStringList& names, const std::vector<std::pair<QString, QStringList>>& lengths);
    // "Saw Layout - " and the layout's name, for a page whose caller gave no title.
    static QString sawLayoutHeading(const Page& page);

    QString m_projectName;
    QString m_nestingName;
    const Tqn::SketchList& m_sawLayouts;
    const std::vector<NamedPicture>& m_pictures;
    QStringList m_companyLines;
    const QPixmap& m_logo;
    const Tqn::PdfTemplate& m_template;
    QString m_outputFile;
    Tqn::TemplatePages m_pages;
    QString m_error;
};

} // namespace NestingModule
