#include "formats/ModelExporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSaveFile>

#include "base/XmlArchive.h"
#include "base/XmlHelpers.h"
#include "sketch/SketchXml.h"

#include "formats/DxfOutput.h"
#include "formats/IntermacDxfWriter.h"

namespace Tqn {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ModelExporter", text); }

}  // namespace

ModelExporter::FileHandler::FileHandler(const QString& path)
{
    if (path.isEmpty())
        return;
    auto output = std::make_unique<DxfFileOutput>(path);
    if (output->isOpen())
        m_output = std::move(output);
}

ModelExporter::FileHandler::~FileHandler() { discard(); }

DxfFileOutput* ModelExporter::FileHandler::output() const { return m_output.get(); }

bool ModelExporter::FileHandler::commit(bool writerOk)
{
    if (!m_output)
        return false;
    const bool ok = m_output->isOpen() ? m_output->close() && writerOk : writerOk;
    m_output.reset();
    return ok;
}

void ModelExporter::FileHandler::discard()
{
    if (m_output)
        m_output->discard();
    m_output.reset();
}

ModelExporter::ModelExporter(ModelExportReporter* reporter, bool europeanDates, const MsrDxfExportOptions& dxfOptions,
                             const SketchExportEnvironment& environment)
    : m_reporter(reporter), m_europeanDates(europeanDates), m_dxfOptions(dxfOptions), m_env(environment)
{
}

bool ModelExporter::report(const QString& title, const QString& text)
{
    return m_reporter != nullptr && m_reporter->report(title, text);
}

bool ModelExporter::reportFailure(const QString& kind, const QString& sketchName, const QString& projectName,
                                  const QString& fileName)
{
    QString text = tr("Cannot generate %1 file for:").arg(kind);
    if (!projectName.isEmpty())
        text += tr("\nProject: %1").arg(projectName);
    if (!fileName.isEmpty())
        text += tr("\nFile: %1").arg(fileName);
    if (!sketchName.isEmpty())
        text += tr("\nSketch: %1").arg(sketchName);
    return report(tr("Cannot generate %1 file").arg(kind), text);
}

bool ModelExporter::writeSketchFile(const Sketch& sketch, const QString& path, const QString& sketchName,
                                    const QString& projectName, const QString& fileName)
{
    return writeSketchFile(sketch, m_dxfOptions.sketch, path, sketchName, projectName, fileName);
}

bool ModelExporter::writeSketchFile(const Sketch& sketch, const SketchDxfExportOptions& options, const QString& path,
                                    const QString& sketchName, const QString& projectName, const QString& fileName)
{
    const QString kind = QStringLiteral("DXF");
    FileHandler file(path);
    if (!file.output())
        return reportFailure(kind, sketchName, projectName, fileName);
    SketchExporter exporter(&sketch, options, m_env);
    const int result = exporter.write(file.output());
    if (result == SketchExporter::NothingToDraw) {
        file.discard();
        return true;
    }
    if (result == SketchExporter::OpenContour) {
        file.discard();
        return report(tr("Cannot generate %1 file").arg(kind),
                      tr("Cannot generate %1 file.").arg(kind) + QLatin1Char('\n') +
                          tr("The sketch contains open shapes."));
    }
    if (!file.commit(exporter.outputOk()))
        return reportFailure(kind, sketchName, projectName, fileName);
    return true;
}

bool ModelExporter::writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration,
                                   const QString& path, const QString& sketchName, const QString& projectName,
                                   const QString& fileName)
{
    const QString title = tr("Cannot generate Intermac DXF file");
    FileHandler file(path);
    if (!file.output())
        return report(title, tr("Cannot create the file."));
    IntermacDxfWriter writer(sketch, configuration, m_dxfOptions.sketch, m_env);
    const int result = writer.write(file.output());
    if (result == IntermacDxfWriter::NoMacro) {
        file.discard();
        return report(title, tr("No macro defined for profile '%1'.")
                                 .arg(QString::fromStdString(writer.missingProfile())));
    }
    if (result == IntermacDxfWriter::NothingToDraw) {
        file.discard();
        return true;
    }
    if (!file.commit(writer.outputOk()))
        return reportFailure(QStringLiteral("Intermac DXF"), sketchName, projectName, fileName);
    return true;
}

std::string ModelExporter::sketchXmlText(const Sketch& sketch)
{
    XmlArchive archive;
    XmlDocument& doc = archive.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "sketchExport");
    xmlAddAttribute(doc, root, "version", "1");
    xmlWriteSketchWithPools(doc, root, sketch);
    return archive.print(false);
}

bool ModelExporter::writeSketchXml(const Sketch& sketch, const QFileInfo& file, const QString& sketchName,
                                   const QString& projectName, const QString& fileName)
{
    const QString kind = QStringLiteral("XML");
    std::string text;
    try {
        text = sketchXmlText(sketch);
    } catch (const std::exception&) {
        text.clear();
    }
    if (text.empty() || file.filePath().isEmpty())
        return reportFailure(kind, sketchName, projectName, fileName);
    QSaveFile out(file.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        out.cancelWriting();
        return reportFailure(kind, sketchName, projectName, fileName);
    }
    if (!out.commit())
        return reportFailure(kind, sketchName, projectName, fileName);
    return true;
}

}  // namespace Tqn
