#include "workshop/core/files/PublishIds.h"

#include "base/files/FileTypes.h"

#include <QtCore/QCoreApplication>

#include <array>
#include <mutex>

namespace Workshop {

namespace {

#define TQN_PUBLISH_LABEL(text) QT_TRANSLATE_NOOP("PublishDialog", text)

constexpr std::array kPublishOutputs {
    PublishOutput { "MSR", {}, TQN_PUBLISH_LABEL("Publish Measurement") },
    PublishOutput { "MSR/TQNP", Tqn::Suffix::Project, TQN_PUBLISH_LABEL("Create Tracelon Project File") },
    PublishOutput { "MSR/TQN8", Tqn::Suffix::Measurement, TQN_PUBLISH_LABEL("Create Tracelon Measurement File") },
    PublishOutput { "MSR/DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File") },
    PublishOutput { "OPENING", {}, TQN_PUBLISH_LABEL("Publish Opening") },
    PublishOutput { "OPENING/DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File") },
    PublishOutput { "DRAWING", {}, TQN_PUBLISH_LABEL("Publish Drawing") },
    PublishOutput { "DRAWING/DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per Drawing") },
    PublishOutput { "DRAWING/DXF-DONATONI", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF File per Drawing for Donatoni machines") },
    PublishOutput {
        "DRAWING/CAM-DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per Drawing for Intermac machines") },
    PublishOutput { "SKETCH", {}, TQN_PUBLISH_LABEL("Publish Production pieces") },
    PublishOutput { "SKETCH/DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per piece") },
    PublishOutput {
        "SKETCH/DXF-EXPLODED_VIEW", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File of the Overview") },
    PublishOutput {
        "SKETCH/DXF-DONATONI", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per piece for Donatoni machines") },
    PublishOutput { "SKETCH/DXF-DONATONI-EXPLODED_VIEW", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF File of the Overview for Donatoni machines") },
    PublishOutput {
        "SKETCH/DXF-MORVEK", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per piece for Morvek machines") },
    PublishOutput { "SKETCH/DXF-MORVEK-EXPLODED_VIEW", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF File of the Overview for Morvek machines") },
    PublishOutput {
        "SKETCH/CAM-DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File per piece for Intermac machines") },
    PublishOutput { "SKETCH/CAM-DXF-EXPLODED_VIEW", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF File of the Overview for Intermac machines") },
    PublishOutput { "SKETCH/3D-DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create 3D DXF File") },
    PublishOutput { "SKETCH/XML", Tqn::Suffix::Xml, TQN_PUBLISH_LABEL("Create XML File per piece") },
    PublishOutput {
        "SKETCH/XML-EXPLODED_VIEW", Tqn::Suffix::Xml, TQN_PUBLISH_LABEL("Create XML File of the Overview") },
    PublishOutput { "REPORT", {}, TQN_PUBLISH_LABEL("Publish Report") },
    PublishOutput { "REPORT/PDF", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create Measurement Report") },
    PublishOutput { "REPORT/TXT-REMARKS", Tqn::Suffix::Text, TQN_PUBLISH_LABEL("Create Measurement Remarks") },
    PublishOutput { "REPORT/XML-INFO", Tqn::Suffix::Xml, TQN_PUBLISH_LABEL("Create Measurement Info") },
    PublishOutput { "REPORT/PDF-OPENING", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create Opening Report") },
    PublishOutput { "REPORT/PDF-DRAWING", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create Drawing Report") },
    PublishOutput { "DVNX", {}, TQN_PUBLISH_LABEL("Publish Nesting") },
    PublishOutput { "DVNX/DXF", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File") },
    PublishOutput { "DVNX/DXF-SAW_LAYOUT", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF of Saw Layout") },
    PublishOutput { "DVNX/DXF-DONATONI-SAW_LAYOUT", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF of Saw Layout for Donatoni machines") },
    PublishOutput { "DVNX/DXF-MORVEK", Tqn::Suffix::Dxf, TQN_PUBLISH_LABEL("Create DXF File for Morvek machines") },
    PublishOutput { "DVNX/DXF-MORVEK-SAW_LAYOUT", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF of Saw Layout for Morvek machines") },
    PublishOutput { "DVNX/CAM-DXF-SAW_LAYOUT", Tqn::Suffix::Dxf,
        TQN_PUBLISH_LABEL("Create DXF of Saw Layout for Intermac machines") },
    PublishOutput { "DVNX/PDF-SLAB", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create PDF of Slab") },
    PublishOutput { "DVNX/PDF-PREVIEW", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create PDF of Design Preview") },
    PublishOutput { "DVNX/PDF-SAW_LAYOUT", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create PDF of Saw Layout") },
    PublishOutput { "DVQ", {}, TQN_PUBLISH_LABEL("Publish Quotation") },
    PublishOutput { "DVQ/PDF", Tqn::Suffix::Pdf, TQN_PUBLISH_LABEL("Create PDF File") },
    PublishOutput { "DVQ/XML", Tqn::Suffix::Xml, TQN_PUBLISH_LABEL("Create XML File") },
    PublishOutput { kImagePublishId, {}, TQN_PUBLISH_LABEL("Publish Image") },
};

#undef TQN_PUBLISH_LABEL

struct PublishableImages {
    std::mutex mutex;
    QStringList suffixes;
};

PublishableImages& publishableImages()
{
    static PublishableImages images;
    return images;
}

} // namespace

std::span<const PublishOutput> publishOutputs()
{
    return kPublishOutputs;
}

const PublishOutput* findPublishOutput(QStringView id)
{
    for (const PublishOutput& output : kPublishOutputs) {
        if (id == QLatin1String(output.id))
            return &output;
    }
    return nullptr;
}

QStringView publishGroupOf(QStringView id)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    return slash < 0 ? id : id.left(slash);
}

const QStringList& explorerImageSuffixes()
{
    static const QStringList suffixes { QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png") };
    return suffixes;
}

const QStringList& slabImageSuffixes()
{
    static const QStringList suffixes { QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".jpg"),
        QStringLiteral(".jpeg"), QStringLiteral(".png") };
    return suffixes;
}

QStringList publishableImageSuffixes()
{
    PublishableImages& images = publishableImages();
    std::lock_guard lock(images.mutex);
    return images.suffixes;
}

void setPublishableImageSuffixes(const QStringList& suffixes)
{
    PublishableImages& images = publishableImages();
    std::lock_guard lock(images.mutex);
    images.suffixes = suffixes;
}

} // namespace Workshop
