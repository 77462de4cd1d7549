/*
 * Lets a header mention the report types by pointer or reference without pulling in their
 * definitions; code that creates, copies or calls one still includes the defining header.
 */
#pragma once
// Forward declarations of the report library's types.

namespace Tqn {
class AbstractPdfDataItem;
class DoorFieldMerger;
class InfoConfig;
class InfoDef;
class LogoData;
class PdfBorder;
class PdfDoor;
class PdfExplodedView;
class PdfInfo;
class PdfItem;
class PdfLogo;
class PdfOverview;
class PdfPage;
class PdfQuoteTable;
class PdfReportPicture;
class PdfReportText;
class PdfSignature;
class PdfSketch;
class PdfTable;
class PdfTemplate;
class PdfTemplateDataDef;
class PdfTemplateXml;
class PdfTitle;
class ReportDoor;
struct ReportModel;
struct ReportSketchEntry;
} // namespace Tqn
