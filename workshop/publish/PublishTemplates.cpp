/*
 * Finds the PDF templates of a publish run and loads them by kind. loadPublishTemplates turns a
 * kind into a template name, or for quotes into a path from the settings where the user chose one,
 * and loadNamedPdfTemplate looks a name up in the template folder. That folder is held in one
 * process-wide slot behind a mutex, and an empty slot means the folder beside the program. Callers
 * have to test the result for null.
 */
#include "workshop/publish/PublishTemplates.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/quote/model/QuoteModelKeys.h"

namespace ExplorerModule {

namespace {

struct FolderSlot {
    QMutex mutex;
    QString folder;
};

FolderSlot& folderSlot()
{
    // Built on first use, so a folder can be set before other code here has run.
    static FolderSlot slot;
    return slot;
}

} // namespace

QString pdfTemplateFolder()
{
    {
        FolderSlot& slot = folderSlot();
        // The lock also covers the copy made by the return below, so a setPdfTemplateFolder on
        // another thread cannot change the string while it is read.
        QMutexLocker lock(&slot.mutex);
        if (!slot.folder.isEmpty())
            return slot.folder;
    }
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(kPdfTemplateFolderName));
}

void setPdfTemplateFolder(const QString& folder)
{
    FolderSlot& slot = folderSlot();
    QMutexLocker lock(&slot.mutex);
    slot.folder = folder;
}

QString measurementTemplateVariant()
{
    Workshop::HostSettings settings;
    settings.beginGroup(QStringLiteral("Explorer"));
    settings.beginGroup(QStringLiteral("MeasurementPdfSettings"));
    const QString placement = settings.value(QStringLiteral("InfoPlacement")).toString();
    const QString recurrence = settings.value(QStringLiteral("InfoRecurrence")).toString();
    // Unset or unknown values end in the else cases: nothing stored gives "InfoBottomAllPages",
    // while "left" with "overview" gives "InfoLeftOverviewPage". The comparison minds case, so
    // "Left" counts as unknown.
    QString variant;
    if (placement == QLatin1String("left"))
        variant = QStringLiteral("InfoLeft");
    else if (placement == QLatin1String("right"))
        variant = QStringLiteral("InfoRight");
    else if (placement == QLatin1String("top"))
        variant = QStringLiteral("InfoTop");
    else
        variant = QStringLiteral("InfoBottom");
    variant += recurrence == QLatin1String("overview") ? QStringLiteral("OverviewPage") : QStringLiteral("AllPages");
    return variant;
}

std::unique_ptr<Tqn::PdfTemplate> loadNamedPdfTemplate(const QString& name)
{
    // The name is ours, never the user's; still, one that would leave the folder loads nothing.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == u".."
        || name == u".")
        return {};
    const QDir folder(pdfTemplateFolder());
    return Tqn::loadPdfTemplateFile(QFileInfo(folder.absoluteFilePath(name + QLatin1String(kPdfTemplateSuffix))));
}

std::unique_ptr<Tqn::PdfTemplate> loadPublishTemplates(int32_t kind)
{
    switch (kind) {
    case MeasurementTemplateKind:
        return loadNamedPdfTemplate(QStringLiteral("MeasurementTemplate") + measurementTemplateVariant());
    case OpeningTemplateKind:
        return loadNamedPdfTemplate(QStringLiteral("OpeningTemplate"));
    case NestingTemplateKind:
        return loadNamedPdfTemplate(QStringLiteral("NestingTemplate"));
    case QuoteTemplateKind: {
        Workshop::HostSettings settings;
        settings.beginGroup(QString::fromLatin1(Workshop::Keys::Quote::kGroupQuote));
        // A template chosen by the user replaces the built-in one entirely: with the switch on and
        // an empty path the result is null, not the built-in template.
        if (settings.value(QString::fromLatin1(Workshop::Keys::Quote::kUsePdfTemplate), false).toBool()) {
            const QString path
                = settings.value(QString::fromLatin1(Workshop::Keys::Quote::kPdfTemplatePath)).toString();
            if (path.isEmpty())
                return {};
            return Tqn::loadPdfTemplateFile(QFileInfo(path));
        }
        return loadNamedPdfTemplate(QStringLiteral("QuoteTemplate"));
    }
    default:
        return {};
    }
}

void installPublishTemplateLoader()
{
    Workshop::setPublishTemplateLoader([](int32_t kind) { return loadPublishTemplates(kind); });
}

} // namespace ExplorerModule
