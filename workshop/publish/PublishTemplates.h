#pragma once
// The report templates of a publish run: where the built-in ones lie, which measurement
// template the publish settings choose, and the loading by kind that the publisher and the
// host's report configuration share.

#include <cstdint>
#include <memory>

#include <QtCore/QString>

namespace Tqn {
class PdfTemplate;
}

namespace ExplorerModule {

// Kinds of loadPublishTemplates.
enum PublishTemplateKind : int32_t {
    MeasurementTemplateKind = 0,
    OpeningTemplateKind = 1,
    NestingTemplateKind = 2,
    QuoteTemplateKind = 3,
};

inline constexpr char kPdfTemplateFolderName[] = "Pdf Templates";
inline constexpr char kPdfTemplateSuffix[] = ".pdfTmpl";

// "Pdf Templates" beside the program, or the folder set for tests.
QString pdfTemplateFolder();
// Replaces the folder for the whole process; empty goes back to the one beside the program.
void setPdfTemplateFolder(const QString& folder);

// "InfoLeft", "InfoRight", "InfoTop" or "InfoBottom" from "InfoPlacement", then "OverviewPage"
// or "AllPages" from "InfoRecurrence" ("Explorer"/"MeasurementPdfSettings").
QString measurementTemplateVariant();

// The named built-in template ("<name>.pdfTmpl" in pdfTemplateFolder), or null.
std::unique_ptr<Tqn::PdfTemplate> loadNamedPdfTemplate(const QString& name);

// The template of a kind as the settings choose it, or null when none could be loaded (a
// damaged file included) or the kind is unknown.
std::unique_ptr<Tqn::PdfTemplate> loadPublishTemplates(int32_t kind);

// Hands loadPublishTemplates to the host's report configuration.
void installPublishTemplateLoader();

} // namespace ExplorerModule
