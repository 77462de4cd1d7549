#include "projects/InfoConfigParts.h"

#include "core/DeviceFolders.h"
#include "drawing/MeasurementSettings.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "library/Library.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>

#include <functional>
#include <memory>

namespace FieldProjects {

namespace {
namespace info_config_parts {

const QLatin1StringView kTemplateSuffix(".tqad");
const QLatin1StringView kPdfTemplateSuffix(".pdfTmpl");

// The texts are the information settings page's: the page and the hand-over share them.
QString tr(const char* text)
{
    return QCoreApplication::translate("InfoSettingsWidget", text);
}

QString text(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

QString fileIn(const QString& folder, const QString& name, QLatin1StringView suffix)
{
    if (!Tqn::isValidFileName(name))
        return {};
    return QDir(folder).absoluteFilePath(name + suffix);
}

// One part written over its final file. With a page the user is asked before an existing file
// is replaced (No keeps it, which counts as done) and told what failed; without one nothing is
// asked or shown. The file is written beside and renamed over, so a failed write leaves the
// stored file as it was.
struct PartStore {
    QWidget* page = nullptr;
    QString title;
    // Empty: a failed write is not reported.
    QString failure;
    QString question;
    QString kind;
};

bool fail(const PartStore& part, const QString& text, const QString& title = {})
{
    if (part.page && !text.isEmpty())
        Kit::MsgBox::critical(part.page, title.isEmpty() ? part.title : title, text, Kit::MsgBox::Ok);
    return false;
}

bool storePart(const PartStore& part, const QString& path, const std::function<bool(const QString&)>& write)
{
    if (path.isEmpty())
        return fail(part, part.failure);
    const QFileInfo target(path);
    if (part.page && target.exists()
        && Kit::MsgBox::warning(part.page, part.title, part.question, Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return true;
    // A file its owner may not write stays, as it would when it could not be removed.
    const QString protection = Kit::FileOperations::checkWritable(target);
    if (!protection.isEmpty()) {
        return fail(part, tr("Cannot remove the current %1.\nReason:").arg(part.kind) + QLatin1Char(' ') + protection,
            tr("Import Failed"));
    }
    if (target.isDir() || !write(path))
        return fail(part, part.failure);
    return true;
}

PartStore templateStore(QWidget* page, const QString& name, bool project)
{
    const QString which = project ? tr("Project") : tr("Measurement");
    PartStore part;
    part.page = page;
    part.title = tr("Import Template");
    part.failure = tr("Could not import the %1 Template.").arg(which);
    part.question = tr("A %1 Template with the name\n\"%2\" already exists.\nReplace it?").arg(which, name);
    part.kind = tr("%1 Template").arg(which);
    return part;
}

// A part the configuration carries takes the fixed name; one it only names (or neither names nor
// carries) is left unnamed, so that the configuration never points at a name from the peer nor
// at a file an earlier hand-over left there.
void useExternalNames(Tqn::InfoConfig& config)
{
    config.setProjectTemplateName(config.projectTemplate() ? kExternalProjectTemplateName : nullptr);
    config.setMeasurementTemplateName(config.measurementTemplate() ? kExternalMeasurementTemplateName : nullptr);
    config.setPdfTemplateName(config.pdfTemplate() ? kExternalPdfTemplateName : nullptr);
    config.setLogoName(config.logo() && config.logo()->size() > 0 ? kExternalLogoName : nullptr);
}

} // namespace info_config_parts
} // namespace

namespace icp = info_config_parts;

QString templateFilePath(const QString& name)
{
    return icp::fileIn(FieldCore::attrDefDir(), name, icp::kTemplateSuffix);
}

QString pdfTemplateFilePath(const QString& name)
{
    return icp::fileIn(FieldCore::pdfDefDir(), name, icp::kPdfTemplateSuffix);
}

QByteArray encodedPicture(const QImage& image, const QString& name)
{
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

QString logoFilePath(const QString& name)
{
    return icp::fileIn(FieldCore::imagesDir(), name, QLatin1StringView());
}

bool storeEmbeddedTemplate(QWidget* page, const TqnSD::MsrAttrDefList* definitions, const QString& name, bool project)
{
    const icp::PartStore part = icp::templateStore(page, name, project);
    if (!definitions || name.isEmpty())
        return icp::fail(part, part.failure);
    return icp::storePart(part, templateFilePath(name),
        [definitions](const QString& path) { return TqnSD::MsrAttrDefList::save(*definitions, path); });
}

bool storeEmbeddedPdfTemplate(QWidget* page, const Tqn::PdfTemplate* pdfTemplate, const QString& name)
{
    icp::PartStore part;
    part.page = page;
    part.title = icp::tr("Import Template");
    part.failure = icp::tr("Could not import the Pdf Template.");
    part.question = icp::tr("A Pdf Template with the name\n\"%2\" already exists.\nReplace it?").arg(name);
    part.kind = icp::tr("Pdf Template");
    if (!pdfTemplate || name.isEmpty())
        return icp::fail(part, part.failure);
    return icp::storePart(
        part, pdfTemplateFilePath(name), [pdfTemplate](const QString& path) { return pdfTemplate->storeFile(path); });
}

bool storeEmbeddedLogo(QWidget* page, const Tqn::LogoData* logo, const QString& name)
{
    icp::PartStore part;
    part.page = page;
    part.title = icp::tr("Import Logo");
    part.failure = icp::tr("Could not import the Logo.");
    part.question = icp::tr("A Logo with the name\n\"%2\" already exists.\nReplace it?").arg(name);
    part.kind = icp::tr("Logo");
    if (!logo || logo->size() <= 0 || name.isEmpty())
        return icp::fail(part, part.failure);
    const QString path = logoFilePath(name);
    if (path.isEmpty())
        return icp::fail(part, part.failure);
    const QImage image = Tqn::Library::decodePicture(logo->bytes());
    if (image.isNull())
        return icp::fail(part, part.failure);
    const QByteArray encoded = encodedPicture(image, name);
    if (encoded.isEmpty())
        return icp::fail(part, part.failure);
    // A failed save of the decoded picture is not reported, as with any picture written.
    part.failure.clear();
    return icp::storePart(
        part, path, [&encoded](const QString& target) { return Tqn::writeWholeFile(target, encoded, nullptr); });
}

bool storeEmbeddedParts(QWidget* page, const Tqn::InfoConfig& config)
{
    // Without a page the configuration is the workshop's, whose parts not carried are left
    // unnamed: such a part has nothing to store, and stopping there would leave the parts after
    // it named in the configuration but never written (an earlier workshop's file answering).
    const auto unnamed = [page](const QString& name) { return page == nullptr && name.isEmpty(); };
    const QString projectName = icp::text(config.projectTemplateName());
    if (!unnamed(projectName) && !storeEmbeddedTemplate(page, config.projectTemplate(), projectName, true))
        return false;
    const QString measurementName = icp::text(config.measurementTemplateName());
    if (!unnamed(measurementName) && !storeEmbeddedTemplate(page, config.measurementTemplate(), measurementName, false))
        return false;
    const QString pdfName = icp::text(config.pdfTemplateName());
    if (!unnamed(pdfName) && !storeEmbeddedPdfTemplate(page, config.pdfTemplate(), pdfName))
        return false;
    const QString logoName = icp::text(config.logoName());
    return logoName.isEmpty() || storeEmbeddedLogo(page, config.logo(), logoName);
}

ExternalInfoConfigResult storeExternalInfoConfig(const QByteArray& bytes)
{
    ExternalInfoConfigResult result;
    if (bytes.isEmpty() || bytes.size() > Tqn::InfoConfig::kMaxFileBytes)
        return result;
    const std::unique_ptr<Tqn::InfoConfig> config(Tqn::InfoConfig::fromBytes(bytes));
    if (!config)
        return result;
    icp::useExternalNames(*config);
    config->setName(QString::fromLatin1(FieldDrawing::kExternalInfoConfig));
    const QString path = QDir(FieldCore::configDir())
                             .absoluteFilePath(QString::fromLatin1(FieldDrawing::kExternalInfoConfig)
                                 + QLatin1StringView(FieldDrawing::kInfoConfigSuffix));
    result.state = ExternalInfoConfig::NotStored;
    if (QFileInfo(path).isDir() || !config->storeFile(path))
        return result;
    result.state = ExternalInfoConfig::Stored;
    result.partsStored = storeInfoConfigParts(*config);
    return result;
}

} // namespace FieldProjects
