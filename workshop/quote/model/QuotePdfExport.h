#pragma once
// A quote printed into a PDF file through a report template: the template's general items
// (border, logo, information blocks, title) on every page, and on its quote page the quote
// table, continued on further pages with its header repeated, then the terms, payment
// conditions and signature lines, which go on line by line over further pages when they are
// taller than their item. Blocks whose content is taller than the template made them grow and
// push what lies below them down. The pages themselves (scale, margins, item rectangles,
// borders, item titles, logo) are the report library's page mechanism that the nesting
// export shares.
//
// The file is written beside its final name and renamed over it once whole: an export that
// cannot write leaves nothing at the path (and an older file as it was).

#include <cstdint>
#include <utility>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include "report/TemplatePages.h"
#include "report/TextTable.h"
#include "report/forward.h"
#include "sketch/Property.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/quote/model/QuoteData.h"

class QPaintDevice;
class QPainter;
class QPdfWriter;

namespace QuoteModule {

class PriceSource;

class QuotePdfExport : public QObject {
    Q_OBJECT
public:
    // Nothing but the properties and the name is copied: the template, quote, customer,
    // company, logo and price source must outlive the export. prices gives the table its
    // library view and the pictures of materials, slabs and profiles (null: none).
    QuotePdfExport(QObject* parent, const Tqn::PdfTemplate& tmpl, const QuoteData& quote,
        const Workshop::CompanyInfo& customer, std::vector<Tqn::Property> properties, const QString& name,
        const Workshop::CompanyInfo& company, const QPixmap& logo, const QString& outputFile,
        PriceSource* prices = nullptr);
    ~QuotePdfExport() override;

    // Paints the whole document. False when the template has no quote page (nothing is
    // written) or the file cannot be written (errorString "Cannot write file '<path>'.").
    bool exportPdf();
    const QString& errorString() const { return m_error; }

    // The page mechanism, for callers and tests: the scaled copy of the template and an
    // item's rectangle, throwing Ulv::NullPointerException without a device.
    Tqn::PdfTemplate createTemplate(const QPainter& painter) const;
    const Tqn::TemplatePages& pages() const { return m_pages; }

private:
    void drawPageItems(QPainter& painter, const Tqn::PdfPage& page);
    void drawTitle(QPainter& painter, const Tqn::PdfItem& item);
    void drawInfo(QPainter& painter, const Tqn::PdfItem& item);
    // The rows of an information block's text and the column that stretches.
    std::pair<Tqn::TextTable, int> infoRows(const QPainter& painter, int32_t fields) const;
    // Draws the pictures (when paint is set) as far as they fit into the item, and gives the
    // height that all of them take from the item's top, its title included.
    int drawItemPictures(QPainter& painter, const Tqn::PdfItem& item, bool paint);
    // The height an information block's content takes from its top, its title included.
    int contentHeight(QPainter& painter, const Tqn::PdfItem& item);
    // The picture of a material or slab item; null for other items and without one.
    QImage itemPicture(const QuoteItem& item) const;
    // Whether a block of pictures has anything to show: a picture or a profile.
    bool hasItemPictures() const;
    // A block of pictures with nothing to show takes no room on the scaled template: it is
    // left out, and the items below it within its columns move up by the room from its top to
    // the first of them; those that reach lowest keep their bottom (the table and the
    // conditions at the foot of the page stay there) and grow by it.
    void closeEmptyPictureBlocks(Tqn::PdfTemplate& scaled, const QPaintDevice& device) const;
    // An information block whose content is taller than the block grows by the difference, and
    // the items below it within its columns move down by as much; those that reach lowest keep
    // their bottom and shrink, to no less than half the height the template gave them. Items
    // held at the page's foot stay, and a block grows to no more than the room above them (or
    // the page's margin). What is still too tall is left out as whole rows, never drawn over
    // what lies below the block.
    void growFullBlocks(Tqn::PdfTemplate& scaled, QPainter& painter);
    // Gives the y where the table ends.
    int drawQuoteTable(QPainter& painter, const Tqn::PdfPage& page, const Tqn::PdfItem& item);
    void drawConditions(QPainter& painter, const Tqn::PdfPage& page, const Tqn::PdfItem& item, int tableEnd);
    bool newPage(QPainter& painter, const Tqn::PdfPage& page);

    const Tqn::PdfTemplate& m_template;
    const QuoteData& m_quote;
    const Workshop::CompanyInfo& m_customer;
    std::vector<Tqn::Property> m_properties;
    QString m_name;
    const Workshop::CompanyInfo& m_company;
    const QPixmap& m_logo;
    QString m_outputFile;
    PriceSource* m_prices;
    Tqn::TemplatePages m_pages;
    QPdfWriter* m_writer = nullptr; // while exportPdf runs
    QString m_error;
};

} // namespace QuoteModule
