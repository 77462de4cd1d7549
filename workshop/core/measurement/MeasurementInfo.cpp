/*
 * Carries field values between the workshop's properties and a measurement's attribute lists, and
 * builds the config and preview that go with them. Going out, Tqn::toMsrAttrList turns properties
 * into named texts through handOverText and then sets flags on the definitions; coming back,
 * toProperties matches attributes to fields by display name and reads those through
 * handedOverValue. createInfoConfig joins field definitions, a template and the company logo. The
 * template comes from a shared loader behind a mutex, which setPublishTemplateLoader must have set
 * beforehand. makePreview stands apart and only reads the model.
 */
#include "workshop/core/measurement/MeasurementInfo.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "base/text/NumberText.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "measurement/MsrToSketch.h"
#include "paint/QtSketchPaintTarget.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/SketchPainter.h"
#include "sketch/Transformation.h"
#include "workshop/core/company/CompanyInfo.h"

namespace Workshop {

namespace {

// The pointer leads into the string's own buffer, so it holds only while that string lives
// unchanged; a temporary lasts until the end of the full expression around the call.
const char16_t* wide(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

QString fromWide(const char16_t* text)
{
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

// The text of value i of the list, by its definition's kind.
QString attributeValueText(const TqnSD::MsrAttrList& list, int32_t index, int32_t kind)
{
    switch (kind) {
    case TqnSD::MsrAttrDef::Integer:
        return QString::number(list.getInt(index));
    case TqnSD::MsrAttrDef::Double: {
        // Eighteen significant digits are more than the 17 a double needs to read back unchanged,
        // and trailing zeros are dropped: 0.5 gives "0.5", 0.1 gives "0.100000000000000006". Sign,
        // digits, point and exponent fit well within 64 characters.
        char buffer[64];
        const auto end
            = std::to_chars(buffer, buffer + sizeof buffer, list.getDouble(index), std::chars_format::general, 18);
        return QString::fromLatin1(buffer, end.ptr - buffer);
    }
    case TqnSD::MsrAttrDef::String:
    case TqnSD::MsrAttrDef::Remark:
        return fromWide(list.getString(index));
    case TqnSD::MsrAttrDef::Custom: {
        const TqnSD::MsrAttrCustom* custom = list.getCustom(index);
        return custom == nullptr ? QString() : fromWide(custom->value());
    }
    // An attribute of a kind not listed above comes out as an empty text.
    default:
        return QString();
    }
}

// A text definition of the field: the form both the field templates and the
// attribute lists made of properties take.
TqnSD::MsrAttrDefString textDefinition(const Tqn::PropertyInfo& field)
{
    const QString name = fieldDisplayName(field);
    // A definition needs a name: a field without one keeps its place under a blank.
    TqnSD::MsrAttrDefString def(name.isEmpty() ? u" " : wide(name), !field.isEditable);
    def.emptyOk = !field.isMandatory;
    def.multipleLine = false;
    def.defaultIdx = -1;
    return def;
}

// Numbers in the units and decimals the user sees would come back scaled or rounded: the texts
// handed to the field application hold them as stored (millimetres, full precision).
bool isHandedOverAsStored(int32_t type)
{
    // handOverText and handedOverValue both ask this list, so a type is written and read by the
    // same rule. Were they to disagree, a stored number would be parsed in the user's units, or a
    // formatted one as a plain double.
    switch (type) {
    case Tqn::PropertyType::Number:
    case Tqn::PropertyType::Price:
    case Tqn::PropertyType::PricePerLength:
    case Tqn::PropertyType::PricePerArea:
    case Tqn::PropertyType::Length:
    case Tqn::PropertyType::Area:
    case Tqn::PropertyType::Angle:
    case Tqn::PropertyType::LargeLength:
    case Tqn::PropertyType::LargeArea:
    case Tqn::PropertyType::Resolution:
        return true;
    default:
        return false;
    }
}

// Integers widen to double, so that both numeric kinds share one text form. Any other kind has no
// number, and handOverText then gives an empty text.
std::optional<double> numberOf(const Tqn::Value& value)
{
    switch (value.kind()) {
    case Tqn::Value::Decimal:
        return value.toDecimal();
    case Tqn::Value::Integer:
        return static_cast<double>(value.toInteger());
    default:
        return std::nullopt;
    }
}

} // namespace

QString handOverText(int32_t type, const Tqn::Value& value, const Tqn::ValueFormatter& formatter)
{
    if (!isHandedOverAsStored(type))
        return Tqn::formatValueText(type, value, false, formatter);
    const std::optional<double> number = numberOf(value);
    if (!number)
        return QString();
    // The shortest text that reads back as the same double, without the user's locale.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return QString::fromLatin1(buffer, end.ptr - buffer);
}

Tqn::Value handedOverValue(const QString& text, int32_t type, const Tqn::ValueFormatter& formatter)
{
    if (!isHandedOverAsStored(type))
        return Tqn::parseNumber(text.toStdString(), type, formatter);
    // Where no number is found the result is a default-constructed Value rather than 0, so an
    // unreadable text cannot pass for a real measure of zero.
    const std::optional<double> number = Tqn::parseDouble(text.toStdString());
    return number ? Tqn::Value::fromDecimal(*number) : Tqn::Value();
}

namespace {

// The mutex guards the loader beside it: hold it for each read or write of that member.
struct LoaderSlot {
    QMutex mutex;
    PublishTemplateLoader loader;
};

LoaderSlot& loaderSlot()
{
    // Built on first use, which the language makes thread-safe, so it is ready however early a
    // caller comes.
    static LoaderSlot slot;
    return slot;
}

// Draws the sketch's lines onto the image: the model's default colour black,
// any other value taken as 0xRRGGBB.
// The margin of a measurement's drawing inside its preview, in pixels.
constexpr int kPreviewMargin = 5;

// Stops at the first pixel that is not pure white. makePreview uses it to tell a drawn sketch from
// a blank canvas, so the canvas has to be filled white beforehand.
bool hasInk(const QImage& image)
{
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != white)
                return true;
        }
    }
    return false;
}

// Turns the line calls of a sketch into strokes on the image. The QPainter stays active for the
// object's whole life, so the image must outlive it.
class Painter final : public TqnSD::MsrSketchPainter {
public:
    explicit Painter(QImage& image)
        : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t width) override
    {
        // The top byte is masked off: 0x12FF0000 paints as 0xFF0000, pure red.
        const QColor c = static_cast<uint32_t>(colour) == TqnSD::MsrSketchElem::kNoColour
            ? QColor(Qt::black)
            : QColor::fromRgb(static_cast<QRgb>(colour) & 0xFFFFFFu);
        m_painter.setPen(QPen(c, width));
        m_painter.drawLine(x1, y1, x2, y2);
    }

private:
    QPainter m_painter;
};

} // namespace

QString fieldDisplayName(const Tqn::PropertyInfo& field)
{
    // The name field is known by its id and shown in the user's language, whatever name is stored
    // with it.
    if (field.fieldId == kNameFieldId)
        return QCoreApplication::translate("ExplorerModule", "Name");
    return QString::fromStdString(field.name);
}

std::vector<Tqn::Property> toProperties(
    const std::vector<Tqn::PropertyInfo>& definitions, const TqnSD::MsrAttrList* attributes)
{
    std::vector<Tqn::Property> properties;
    for (const Tqn::PropertyInfo& field : definitions) {
        if (!field.isEditable || field.fieldId == kNameFieldId)
            continue;
        Tqn::Property property;
        // Only the PropertyInfo part is copied, so the value keeps its default until an attribute
        // fills it.
        static_cast<Tqn::PropertyInfo&>(property) = field;
        properties.push_back(std::move(property));
    }
    if (attributes == nullptr)
        return properties;

    // Fixed before the loop appends properties of its own: matching looks at the first fieldCount
    // entries, which fieldNames runs parallel to, so an appended one is never taken for a field.
    const size_t fieldCount = properties.size();
    std::vector<QString> fieldNames;
    for (size_t i = 0; i < fieldCount; ++i)
        fieldNames.push_back(fieldDisplayName(properties[i]));
    const QString nameCaption = QCoreApplication::translate("Workshop::toProperties", "Name");
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    const TqnSD::MsrAttrDefList& defs = attributes->definitions();
    std::vector<QString> handled;
    std::optional<Tqn::Property> heldRemark;
    int32_t nextOwnId = -1;
    for (int32_t i = 0; i < defs.count(); ++i) {
        const TqnSD::MsrAttrDef& def = defs[i];
        const QString name = fromWide(def.name());
        // Hidden attributes and the name are left out before counting, so they do not shift the
        // k-th match below.
        if (!def.isVisible() || name.compare(nameCaption, Qt::CaseInsensitive) == 0)
            continue;
        handled.push_back(name);
        // The name was just added, so k starts at 1. With two fields "Edge" and three attributes
        // of that name, k runs 1, 2, 3: the first two fill the fields in order, the third finds
        // none and becomes a property of its own.
        const std::ptrdiff_t k = std::count(handled.begin(), handled.end(), name);
        const QString text = attributeValueText(*attributes, i, def.typeId());
        // The k-th field of this name takes the k-th attribute of it.
        std::ptrdiff_t seen = 0;
        // Points into the vector, whose elements may move when it grows; it is used before
        // anything is appended.
        Tqn::Property* target = nullptr;
        for (size_t f = 0; f < fieldCount && target == nullptr; ++f) {
            if (fieldNames[f] == name && ++seen == k)
                target = &properties[f];
        }
        if (target != nullptr) {
            target->value = handedOverValue(text, target->type, formatter);
            continue;
        }
        Tqn::Property own;
        own.name = name.toStdString();
        // Own properties count down from -1, so their ids differ from each other.
        own.fieldId = nextOwnId--;
        own.type = Tqn::PropertyType::Text;
        own.isMandatory = false;
        own.isEditable = true;
        own.isVisible = true;
        own.value = Tqn::makeTextValue(text);
        // The remark waits until the loop is done, so that it ends up last wherever it stood in
        // the list.
        if (def.typeId() == TqnSD::MsrAttrDef::Remark)
            heldRemark = std::move(own);
        else
            properties.push_back(std::move(own));
    }
    if (heldRemark)
        properties.push_back(std::move(*heldRemark));
    return properties;
}

std::unique_ptr<TqnSD::MsrAttrDefList> fieldDefsToAttrDefs(const std::vector<Tqn::PropertyInfo>& definitions)
{
    auto list = std::make_unique<TqnSD::MsrAttrDefList>();
    for (const Tqn::PropertyInfo& field : definitions) {
        // The same test as in toProperties: the name and read-only fields stay out of both.
        if (field.isEditable && field.fieldId != kNameFieldId)
            (void)list->append(textDefinition(field));
    }
    return list;
}

void setPublishTemplateLoader(PublishTemplateLoader loader)
{
    LoaderSlot& slot = loaderSlot();
    QMutexLocker lock(&slot.mutex);
    slot.loader = std::move(loader);
}

std::unique_ptr<Tqn::PdfTemplate> loadPublishTemplates(int32_t kind)
{
    // The loader is copied under the lock and called after its release: a slow one does not block
    // other callers, and one that sets a new loader does not deadlock on the mutex, which is not
    // recursive.
    PublishTemplateLoader loader;
    {
        LoaderSlot& slot = loaderSlot();
        QMutexLocker lock(&slot.mutex);
        loader = slot.loader;
    }
    // Without a loader the result is null, which createInfoConfig takes as no template.
    return loader ? loader(kind) : nullptr;
}

std::unique_ptr<Tqn::InfoConfig> createInfoConfig(const std::vector<Tqn::PropertyInfo>& projectDefinitions,
    const std::vector<Tqn::PropertyInfo>& measurementDefinitions, const QString& companyFolder)
{
    auto config = std::make_unique<Tqn::InfoConfig>();
    config->setProjectTemplate(*fieldDefsToAttrDefs(projectDefinitions));
    config->setProjectTemplateName(wide(QCoreApplication::translate("Workshop::createInfoConfig", "Project Fields")));
    config->setMeasurementTemplate(*fieldDefsToAttrDefs(measurementDefinitions));
    config->setMeasurementTemplateName(
        wide(QCoreApplication::translate("Workshop::createInfoConfig", "Measurement Fields")));
    if (const std::unique_ptr<Tqn::PdfTemplate> report = loadPublishTemplates(0)) {
        config->setPdfTemplate(*report);
        config->setPdfTemplateName(
            wide(QCoreApplication::translate("Workshop::createInfoConfig", "Standard Template")));
    }
    const LoadedCompanyInfo company = loadCompanyInfo(companyFolder);
    if (!company.logo.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The logo is encoded anew as PNG whatever format its file has. A failed or empty encoding
        // sets neither logo nor logo name.
        if (company.logo.save(&buffer, "PNG") && !png.isEmpty()) {
            config->setLogo(Tqn::LogoData(png.constData(), static_cast<int32_t>(png.size()), u"PNG"));
            // Only the last suffix is replaced, to agree with the PNG bytes: "shop.v2.jpg" becomes
            // "shop.v2.png".
            const QString name = QFileInfo(QString::fromStdString(company.info.logoFileName)).completeBaseName();
            config->setLogoName(wide(name + QStringLiteral(".png")));
        }
    }
    return config;
}

QImage makePreview(const TqnSD::MsrDataModel& model)
{
    const TqnSD::BinaryPayload& stored = model.preview();
    // A stored picture is returned at its own size, which need not be kPreviewSize. One that does
    // not decode falls through to the drawing.
    if (!stored.data.empty() && !stored.format.empty()) {
        QImage image;
        if (image.loadFromData(stored.data.data(), static_cast<int>(stored.data.size()), stored.format.c_str()))
            return image;
    }
    QImage image(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TqnSD::MsrSketch* sketch = model.getSketchList().measurementSketch();
    // The block ends this painter before hasInk reads the pixels and before the second painter
    // opens: an image takes one active painter at a time.
    if (sketch != nullptr) {
        Painter painter(image);
        sketch->paint(painter, sketch->fitTransformation(kPreviewSize, kPreviewSize), true);
    }
    if (hasInk(image))
        return image;
    // A measurement saved without a picture or sketch of its own shows its drawing: the contours
    // of its layers, as a drawing made of it starts.
    const Tqn::Sketch drawing = Tqn::layersDrawing(model);
    // The box is measured in the drawing's own coordinates, since the fit to the view is computed
    // from it. An empty box leaves nothing to scale, so the white image is returned.
    const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(drawing, Tqn::Transformation2D::identity());
    if (r.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target,
        Tqn::fitToViewTransformation(
            kPreviewSize, kPreviewSize, Tqn::BoundingBox2D { r.x1, r.y1, r.x2, r.y2 }, kPreviewMargin),
        1.0);
    sketchPainter.paintSketch(drawing);
    return image;
}

} // namespace Workshop

namespace Tqn {

std::unique_ptr<TqnSD::MsrAttrList> toMsrAttrList(const std::vector<Tqn::Property>& properties)
{
    const ValueFormatter formatter = ValueFormatter::current();
    // Filled in property order, one entry for each property; the flags below rely on entry i of
    // the list belonging to property i.
    TypedAttrValues values;
    for (const Property& property : properties) {
        // A definition needs a name: a field without one keeps its place under a blank.
        const QString name = Workshop::fieldDisplayName(property);
        values.emplace_back(name.isEmpty() ? QStringLiteral(" ") : name,
            Workshop::handOverText(property.type, property.value, formatter));
    }
    // The report's list has the names and texts; the fields' flags and the
    // version the field application expects are set on its definitions.
    std::unique_ptr<TqnSD::MsrAttrList> list(toMsrAttrList(values));
    TqnSD::MsrAttrDefList& defs = list->definitions();
    defs.setVersion(u"1.1");
    for (int32_t i = 0; i < defs.count(); ++i) {
        // The cast is unchecked: it relies on a list made from texts holding string definitions.
        auto& def = static_cast<TqnSD::MsrAttrDefString&>(defs[i]);
        def.setImmutable(!properties[static_cast<size_t>(i)].isEditable);
        def.emptyOk = !properties[static_cast<size_t>(i)].isMandatory;
    }
    return list;
}

} // namespace Tqn
