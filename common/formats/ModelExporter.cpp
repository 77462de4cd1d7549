/*
 * Turns measurements and sketches into files on disk, with a shared way of reporting failures. The
 * DXF exports open a FileHandler, let a writer fill its output and end in commit() or discard();
 * the XML and text exports build their whole content in memory and hand it to saveText(). When an
 * export fails, it records the reason in m_failure and then asks the reporter, whose answer
 * becomes the return value. A result of true therefore does not prove that a file was written. A
 * caller that needs to know must call takeFailure() after each export, because a later failure
 * overwrites an earlier one.
 */
#include "formats/ModelExporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <utility>

#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/SketchXml.h"

#include "formats/CamDxfConfiguration.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"
#include "formats/IntermacDxfWriter.h"
#include "formats/MsrDxfExport.h"
#include "formats/MsrInfoXml.h"
#include "formats/MsrSketchDxfExport.h"
#include "formats/SketchExporter.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSketch.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"

namespace Tqn {

namespace {

// ModelExporter is not a QObject, so the translation context is named by hand. Callers insert
// their values with arg() after the lookup, because the lookup key has to be the constant source
// text.
QString tr(const char* text)
{
    return QCoreApplication::translate("ModelExporter", text);
}

// Reads up to the terminating zero. A null pointer gives an empty string, which reportFailure()
// then leaves out of its message.
QString exporterText16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

ModelExporter::FileHandler::FileHandler(const QString& path)
{
    if (path.isEmpty())
        return;
    // Held in a local until it is known to be open, so a non-null m_output means that the file was
    // opened. On failure the error text is copied before the object goes out of scope. With an
    // empty path both members stay empty, and the failure is reported without a reason.
    auto output = std::make_unique<DxfFileOutput>(path);
    if (output->isOpen())
        m_output = std::move(output);
    else
        m_error = output->errorString();
}

ModelExporter::FileHandler::~FileHandler()
{
    discard();
}

DxfFileOutput* ModelExporter::FileHandler::output() const
{
    return m_output.get();
}

bool ModelExporter::FileHandler::commit(bool writerOk)
{
    if (!m_output)
        return false;
    // A writer may already have closed the output, and then its own verdict decides. Otherwise the
    // output is closed here, and both the close and the writer must have succeeded.
    const bool ok = m_output->isOpen() ? m_output->close() && writerOk : writerOk;
    if (!ok)
        m_error = m_output->errorString();
    // The error text is taken before this, because the output object is gone afterwards. With
    // m_output null the discard() in the destructor has nothing left to do, and a second commit()
    // answers false.
    m_output.reset();
    return ok;
}

// Also runs from the destructor, which covers early returns and exceptions that leave an export
// before commit(). Calling it again, or when no file was opened, does nothing.
void ModelExporter::FileHandler::discard()
{
    if (m_output)
        m_output->discard();
    m_output.reset();
}

ModelExporter::ModelExporter(ModelExportReporter* reporter, bool europeanDates, const MsrDxfExportOptions& dxfOptions,
    const SketchExportEnvironment& environment)
    : m_reporter(reporter)
    , m_europeanDates(europeanDates)
    , m_dxfOptions(dxfOptions)
    , m_env(environment)
{
}

bool ModelExporter::report(const QString& title, const QString& text)
{
    return m_reporter != nullptr && m_reporter->report(title, text);
}

std::optional<ModelExporter::ExportFailure> ModelExporter::takeFailure()
{
    // The exchange empties the member. A plain move out of the optional would leave it holding a
    // moved-from value, and the next call would answer with a failure that was already taken.
    return std::exchange(m_failure, std::nullopt);
}

bool ModelExporter::fail(ExportFailure::Why why, const QString& detail, const QString& title, const QString& text)
{
    // The reason is stored before the reporter runs, so it is in place whatever the reporter
    // answers. reportFailure() stores nothing itself, so its callers in this class set m_failure
    // first.
    m_failure = ExportFailure { why, detail };
    return report(title, text);
}

bool ModelExporter::reportFailure(const QString& kind, const QString& sketchName, const QString& projectName,
    const QString& fileName, const QString& why)
{
    // Each name is inserted into its own fragment, which is then appended. A "%1" that happens to
    // be part of a project or file name is therefore not taken for a placeholder by a later arg().
    QString text = tr("Cannot generate %1 file for:").arg(kind);
    if (!projectName.isEmpty())
        text += tr("\nProject: %1").arg(projectName);
    if (!fileName.isEmpty())
        text += tr("\nFile: %1").arg(fileName);
    if (!sketchName.isEmpty())
        text += tr("\nSketch: %1").arg(sketchName);
    // The file system's words say what to do: a full disk, a folder of that name in the way.
    if (!why.isEmpty())
        text = textUnder(text, why, ReasonGap::BlankLine);
    return report(tr("Cannot generate %1 file").arg(kind), text);
}

bool ModelExporter::failWriting(const QString& kind, const QString& sketchName, const QString& projectName,
    const QString& fileName, const QString& why)
{
    m_failure = ExportFailure { ExportFailure::Why::CannotWrite, why };
    return reportFailure(kind, sketchName, projectName, fileName, why);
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
        return failWriting(kind, sketchName, projectName, fileName, file.errorString());
    SketchExporter exporter(&sketch, options, m_env);
    const SketchExporter::Result result = exporter.write(file.output());
    if (result == SketchExporter::Result::NothingToDraw) {
        // The output is already open at this point. Committing it would put a file without content
        // over the one from an earlier run, so it is dropped and the call still counts as a
        // success.
        file.discard();
        return true;
    }
    if (result == SketchExporter::Result::OpenContour) {
        // Discarded before the reporter is asked, so the unfinished output is not held while the
        // reporter answers. The failure branches after a write follow the same order.
        file.discard();
        return fail(ExportFailure::Why::OpenShapes, {}, tr("Cannot generate %1 file").arg(kind),
            tr("Cannot generate %1 file.").arg(kind) + QLatin1Char('\n') + tr("The sketch contains open shapes."));
    }
    if (!file.commit(exporter.outputOk()))
        return failWriting(kind, sketchName, projectName, fileName, file.errorString());
    return true;
}

// The number checks come first because they can name the limit that was missed. A number that
// passes them, such as one without a value and without a minimum, falls through to the general
// message at the end.
QString ModelExporter::invalidPropertyText(const camdxf::AbstractProperty& property)
{
    const QString name = QString::fromStdString(property.name);
    if (const auto* number = dynamic_cast<const camdxf::NumberProperty*>(&property)) {
        using N = camdxf::NumberProperty;
        const bool valueSet = N::isSet(number->value);
        // Twelve significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3 and not as
        // 0.30000000000000004.
        const auto text = [](double v) { return QString::number(v, 'g', 12); };
        // The limits themselves are allowed. With a minimum of 5, a value of 5 passes and a value
        // of 3 gives the text "The value 3 ... lies below its minimum 5". The arg() overload with
        // several strings replaces them in one pass, so a "%3" inside the property name stays as
        // it is.
        if (valueSet && N::isSet(number->min) && number->min > number->value)
            return tr("The value %1 of the machine property '%2' lies below its minimum %3.")
                .arg(text(number->value), name, text(number->min));
        if (valueSet && N::isSet(number->max) && number->value > number->max)
            return tr("The value %1 of the machine property '%2' lies above its maximum %3.")
                .arg(text(number->value), name, text(number->max));
        if (!valueSet && N::isSet(number->min))
            return tr("The machine property '%1' has no value; it needs one of at least %2.")
                .arg(name, text(number->min));
    }
    if (dynamic_cast<const camdxf::TextListProperty*>(&property) != nullptr)
        return tr("The machine property '%1' is mandatory and has no item chosen.").arg(name);
    return tr("The machine property '%1' is mandatory and has no value.").arg(name);
}

bool ModelExporter::writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration,
    const QString& path, const QString& sketchName, const QString& projectName, const QString& fileName)
{
    return writeSketchDxf(sketch, configuration, {}, path, sketchName, projectName, fileName);
}

bool ModelExporter::writeSketchDxf(const Sketch& sketch, const camdxf::Configuration& configuration,
    const std::vector<IntermacDxfWriter::ContourLayer>& contourLayers, const QString& path, const QString& sketchName,
    const QString& projectName, const QString& fileName)
{
    const QString title = tr("Cannot generate Intermac DXF file");
    FileHandler file(path);
    if (!file.output())
        return fail(ExportFailure::Why::CannotWrite, file.errorString(), title,
            textUnder(tr("Cannot create the file."), file.errorString(), ReasonGap::BlankLine));
    IntermacDxfWriter writer(sketch, configuration, m_dxfOptions.sketch, m_env);
    // The layers must be set before write(), which is where the contours are drawn. An empty list
    // comes from the overload without layers.
    writer.setContourLayers(contourLayers);
    const IntermacDxfWriter::Result result = writer.write(file.output());
    // A configuration the machine would refuse writes nothing: the file of an earlier run stays.
    if (result == IntermacDxfWriter::Result::InvalidProperty) {
        file.discard();
        // invalidProperty() is dereferenced only under this result. The name and the message are
        // both taken while the writer is still alive.
        const QString property = QString::fromStdString(writer.invalidProperty()->name);
        return fail(
            ExportFailure::Why::InvalidProperty, property, title, invalidPropertyText(*writer.invalidProperty()));
    }
    if (result == IntermacDxfWriter::Result::NoMacro) {
        file.discard();
        const QString profile = QString::fromStdString(writer.missingProfile());
        return fail(ExportFailure::Why::NoMacro, profile, title, tr("No macro defined for profile '%1'.").arg(profile));
    }
    if (result == IntermacDxfWriter::Result::NothingToDraw) {
        file.discard();
        return true;
    }
    if (!file.commit(writer.outputOk()))
        return failWriting(QStringLiteral("Intermac DXF"), sketchName, projectName, fileName, file.errorString());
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
    }
    catch (const std::exception&) {
        // An exception and an empty result are treated alike: the cleared text leads into the
        // CannotMake branch below. Only exceptions derived from std::exception are caught.
        text.clear();
    }
    // An empty path has to be caught before absoluteFilePath() is used. It is recorded as
    // CannotMake, so CannotWrite from this method means that saving itself failed.
    if (text.empty() || file.filePath().isEmpty()) {
        m_failure = ExportFailure { ExportFailure::Why::CannotMake, {} };
        return reportFailure(kind, sketchName, projectName, fileName);
    }
    if (const Result<void> saved = saveText(file.absoluteFilePath(), text); !saved)
        return failWriting(kind, sketchName, projectName, fileName, saved.message());
    return true;
}

Result<void> ModelExporter::saveText(const QString& path, const std::string& bytes)
{
    if (path.isEmpty())
        return Failure(QStringLiteral("No file name."));
    QString why;
    // The length is passed explicitly, so the bytes are stored as they are, and a zero byte inside
    // them would not cut the content short.
    if (!writeWholeFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &why))
        return Failure(why, path);
    return {};
}

bool ModelExporter::reportModelFailure(const QString& kind, const TqnSD::MsrDataModel& model, const QString& why)
{
    // There is no sketch to name, so that line of the message is left out. The measurement's name
    // appears on the "File:" line.
    return reportFailure(kind, {}, exporterText16(model.project()), exporterText16(model.name()), why);
}

bool ModelExporter::writeMeasurementDxf(const TqnSD::MsrDataModel& model, const QString& path)
{
    const QString kind = QStringLiteral("DXF");
    FileHandler file(path);
    if (!file.output()) {
        m_failure = ExportFailure { ExportFailure::Why::CannotWrite, file.errorString() };
        return reportModelFailure(kind, model, file.errorString());
    }
    // The exporter lives outside the try block because its point count and its output verdict are
    // read after write() has returned.
    MsrDxfExport exporter(model, m_dxfOptions, m_env);
    MsrDxfExport::Result result = MsrDxfExport::Result::NoRawData;
    try {
        result = exporter.write(file.output());
    }
    catch (const std::exception&) {
        // A damaged measurement (an empty slot, a bad index) stops this file only.
        file.discard();
        m_failure = ExportFailure { ExportFailure::Why::CannotMake, {} };
        return reportModelFailure(kind, model, {});
    }
    if (result == MsrDxfExport::Result::NoRawData) {
        file.discard();
        return fail(ExportFailure::Why::NoRawData, {}, tr("Unable to generate DXF file"),
            tr("The measurement does not contain raw data."));
    }
    if (result == MsrDxfExport::Result::NoContour) {
        // A door measured half-way holds its points, only not yet the contour they make.
        file.discard();
        // The point count goes both into the message and into the failure's detail, so a caller
        // can show it again after takeFailure().
        const QString points = QString::number(exporter.measuredPoints());
        return fail(ExportFailure::Why::NoContour, points, tr("Unable to generate DXF file"),
            tr("No contour is made of the measurement's points yet (points measured: %1).").arg(points));
    }
    if (!file.commit(exporter.outputOk())) {
        m_failure = ExportFailure { ExportFailure::Why::CannotWrite, file.errorString() };
        return reportModelFailure(kind, model, file.errorString());
    }
    return true;
}

bool ModelExporter::writeInfoXml(
    const TqnSD::MsrDataModel& model, const QString& path, const TqnSD::MsrAttrList* projectAttributes)
{
    const QString kind = QStringLiteral("XML");
    std::string text;
    try {
        text = msrInfoXmlText(model, m_europeanDates, projectAttributes);
    }
    catch (const std::exception&) {
        // Clearing the text sends an exception down the same path as an empty document, so nothing
        // is saved over an existing file.
        text.clear();
    }
    if (text.empty()) {
        m_failure = ExportFailure { ExportFailure::Why::CannotMake, {} };
        return reportModelFailure(kind, model, {});
    }
    // The file's own words name it: the report names the measurement, not the file it lacks.
    if (const Result<void> saved = saveText(path, text); !saved) {
        m_failure = ExportFailure { ExportFailure::Why::CannotWrite, saved.message() };
        return reportModelFailure(kind, model, saved.message());
    }
    return true;
}

// The two kinds of "nothing" differ. Without an attribute list the answer is nullopt and
// writeRemarksTxt() saves no file; with a list that holds no remark the answer is an empty string,
// which is still passed on to be saved.
std::optional<std::string> ModelExporter::remarksText(const TqnSD::MsrDataModel& model)
{
    const TqnSD::MsrAttrList* list = model.attrList();
    if (!list)
        return std::nullopt;
    std::string out;
    for (int32_t i = 0; i < list->count(); ++i) {
        // The definitions and the values share one index, so definition i describes value i.
        if (list->definitions()[i].typeId() != TqnSD::MsrAttrDef::Remark || !list->isSet(i))
            continue;
        QString value = exporterText16(list->getString(i));
        if (value.isEmpty())
            continue;
        // All line breaks are first reduced to LF and only then widened. "a\r\nb\rc" becomes
        // "a\nb\nc" and then "a\r\nb\r\nc". Widening directly would turn an existing CR LF into CR
        // CR LF.
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        value.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        out += value.toStdString();
        out += "\r\n";
    }
    return out;
}

bool ModelExporter::writeRemarksTxt(const TqnSD::MsrDataModel& model, const QString& path)
{
    const QString kind = QStringLiteral("TXT");
    std::optional<std::string> text;
    try {
        text = remarksText(model);
    }
    catch (const std::exception&) {
        m_failure = ExportFailure { ExportFailure::Why::CannotMake, {} };
        return reportModelFailure(kind, model, {});
    }
    if (!text)
        return true;
    if (const Result<void> saved = saveText(path, *text); !saved) {
        m_failure = ExportFailure { ExportFailure::Why::CannotWrite, saved.message() };
        return reportModelFailure(kind, model, saved.message());
    }
    return true;
}

bool ModelExporter::writeMsrSketchDxf(
    const TqnSD::MsrSketch& sketch, const QString& path, const QString& projectName, const QString& fileName)
{
    // Unlike the measurement export, this method catches nothing. An exception passes to the
    // caller, and the handler's destructor discards the output on the way.
    FileHandler file(path);
    if (!file.output())
        return failWriting(
            QStringLiteral("DXF"), exporterText16(sketch.objectName()), projectName, fileName, file.errorString());
    bool ok = false;
    {
        DxfWriter3D writer(file.output(), m_env.unitMm ? 1 : 2, m_dxfOptions.lineIndent, m_dxfOptions.groupCodeWidth,
            m_dxfOptions.decimals, m_dxfOptions.crlf);
        writer.fullForm = !m_dxfOptions.experimental;
        writer.reverseExtrusion = m_dxfOptions.reverseExtrusion;
        prepareMsrSketchDxf(writer, sketch, m_env.unitMm ? 1.0 : 25.4);
        writeMsrSketchEntities(sketch, writer);
        // The writer is finished and destroyed before the commit, so it no longer refers to the
        // output when the handler releases it.
        ok = writer.end();
    }
    // Nothing written leaves the file empty, which still counts as written.
    if (!file.commit(ok))
        return failWriting(
            QStringLiteral("DXF"), exporterText16(sketch.objectName()), projectName, fileName, file.errorString());
    return true;
}

Sketch ModelExporter::buildExplodedView(const SketchList& entries, uint32_t mark)
{
    return explodedViewSketch(entries, mark);
}

void ModelExporter::writeMsrSketchEntities(const TqnSD::MsrSketch& sketch, DxfWriter3D& writer) const
{
    // The qualification is needed: the member of the same name hides the free function, which
    // takes its arguments in the other order. The factor is millimetres per output unit, so 25.4
    // stands for inches.
    Tqn::writeMsrSketchEntities(writer, sketch, m_env.unitMm ? 1.0 : 25.4);
}

Sketch ModelExporter::explodedViewSketch(const SketchList& entries, uint32_t mark)
{
    Sketch out;
    for (const SketchList::Element& e : entries.elements) {
        // Every bit of mark has to be present. With flags 5 a mark of 4 is accepted and a mark of
        // 6 is not, because 5 & 6 gives 4. A mark of 0 accepts every entry that has a sketch.
        if ((e.flags & mark) != mark || !e.sketch)
            continue;
        const Transformation2D& t = e.transformation;
        for (const SketchContourPtr& c : e.sketch->contours) {
            // A new contour is made for each entry, so the source sketch stays unchanged, and a
            // sketch used by two entries appears twice, once at each placement.
            if (c)
                out.contours.push_back(std::make_shared<SketchContour>(c->transformed(t)));
        }
        for (const CutoutPtr& k : e.sketch->cutouts) {
            if (!k)
                continue;
            auto moved = std::make_shared<Cutout>(*k);
            // The cutout's own placement applies first and the entry's second. Swapping the
            // factors would turn or shift the cutout in the wrong frame as soon as either of them
            // rotates.
            moved->transformation = t * k->transformation;
            out.cutouts.push_back(std::move(moved));
        }
    }
    return out;
}

} // namespace Tqn
