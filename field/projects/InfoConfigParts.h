#pragma once
// The parts an information configuration carries with it (project and measurement templates,
// report template, logo) stored into the device's settings folders ("attrDef", "pdfDef",
// "images"), and a configuration the workshop program hands over, kept under fixed names.
//
// Every file is replaced as a whole (written beside and renamed over), so a failure leaves the
// stored file as it was. Names come from a configuration, that is from outside: one that is no
// plain file name (a path, "..", a separator) is refused, never written.
//
// With a page the information settings page asks before an existing file is replaced and tells
// about failures in message boxes over it; without one, existing files are replaced silently and
// nothing is shown.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QImage;
class QWidget;

namespace Tqn {
class InfoConfig;
class LogoData;
class PdfTemplate;
} // namespace Tqn

namespace TqnSD {
class MsrAttrDefList;
}

namespace FieldProjects {

// The names of a configuration handed over by the workshop program and of its parts.
inline constexpr char16_t kExternalProjectTemplateName[] = u"ExternalPrjInfoTemplate";
inline constexpr char16_t kExternalMeasurementTemplateName[] = u"ExternalMsrInfoTemplate";
inline constexpr char16_t kExternalPdfTemplateName[] = u"ExternalPdfTemplate";
inline constexpr char16_t kExternalLogoName[] = u"ExternalPdfLogo.png";

// name + ".tqad" in "attrDef", name + ".pdfTmpl" in "pdfDef", name in "images"; empty for a name
// that is no plain file name.
QString templateFilePath(const QString& name);
QString pdfTemplateFilePath(const QString& name);
QString logoFilePath(const QString& name);
// The picture in the format of the name's extension; empty for a format no writer knows.
QByteArray encodedPicture(const QImage& image, const QString& name);

// One part under its name; true when it is stored, or when the page's user keeps the stored file
// of that name. No definitions, template or logo data, or an empty or unusable name: false.
bool storeEmbeddedTemplate(QWidget* page, const TqnSD::MsrAttrDefList* definitions, const QString& name, bool project);
bool storeEmbeddedPdfTemplate(QWidget* page, const Tqn::PdfTemplate* pdfTemplate, const QString& name);
// The picture is decoded (within a bounded allocation) and written in the format of the name's
// extension, so that only a real picture of a known kind lands in "images".
bool storeEmbeddedLogo(QWidget* page, const Tqn::LogoData* logo, const QString& name);

// The project template, the measurement template, the report template and, when the
// configuration names one, the logo, in this order; the first failure ends with false. Without
// a page a part the configuration leaves unnamed is passed over.
bool storeEmbeddedParts(QWidget* page, const Tqn::InfoConfig& config);
// The same without a page: existing files replaced, nothing asked or shown.
inline bool storeInfoConfigParts(const Tqn::InfoConfig& config)
{
    return storeEmbeddedParts(nullptr, config);
}

// What became of a configuration the workshop program handed over.
enum class ExternalInfoConfig {
    // The bytes are no configuration: nothing changed.
    Unreadable,
    // It reads, but its file could not be written: no part was stored.
    NotStored,
    // Its file is written; partsStored says whether every part it names is stored too.
    Stored,
};
struct ExternalInfoConfigResult {
    ExternalInfoConfig state = ExternalInfoConfig::Unreadable;
    bool partsStored = false;
};

// Reads the hand-over bytes as a configuration, names each part it carries by the fixed names
// above (and leaves any other unnamed), writes it (parts included) as "ExternalInfoConfig.iconf" in the "config" folder
// and, once that succeeded, stores its parts without a page. No name from the bytes is ever used for a file.
ExternalInfoConfigResult storeExternalInfoConfig(const QByteArray& bytes);

} // namespace FieldProjects
