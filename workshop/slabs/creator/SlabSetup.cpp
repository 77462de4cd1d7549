/*
 * Converts camera setups to XML and back, and moves the resulting bytes in and out of QSettings.
 * Reading is strict: fixed-length lists go through readFixedList and numbers through readFinite,
 * and a failure leaves as an XmlReadError, which parseSlabSetups lets readXmlResult turn into a
 * Result and readSlabSetups reduces to an empty list. The older settings forms bypass the XML and
 * become setups in oldSetup, which drops a candidate that checkCorners refuses. Writer and readers
 * share the child names and the order of the nine matrix cells, so a change on one side needs the
 * same change on the other.
 */
#include "workshop/slabs/creator/SlabSetup.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "workshop/nesting/model/XmlFailure.h"
#include "workshop/slabs/SlabKeys.h"

#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cmath>

namespace SlabInventoryModule {

namespace Keys = Workshop::Keys;

namespace {

// The square of 0.001 mm, compared with a squared distance so that no root is needed: corners
// 0.001 mm apart or closer count as one.
constexpr double kSameCornerSquared = 1e-6;
constexpr double kMinCornerGap = 1.0;

std::string countText(size_t count)
{
    return std::to_string(count) + " elem tags";
}

// The "size" attribute must name exactly the count the element stands for.
void requireSize(const Tqn::XmlNode* node, uint64_t count)
{
    const Tqn::XmlAttribute* size = Tqn::xmlAttribute(node, "size");
    if (Tqn::xmlReadUInt64(size) != count)
        throw Tqn::XmlReadError::at(node, Tqn::XmlReadError::BadAttributeText, std::to_string(count), "@size");
}

// The first `count` "elem" children in document order, each read by readItem; fewer is an
// error naming the count, more are left unread.
template <class ReadItem> void readFixedList(const Tqn::XmlNode* node, size_t count, ReadItem readItem)
{
    Tqn::xmlCheckVersion(node);
    requireSize(node, count);
    size_t read = 0;
    for (const Tqn::XmlNode* c = node->first_node(); c != nullptr && read < count; c = c->next_sibling()) {
        // Siblings of another name are passed over without using up an index, so readItem sees 0
        // to count - 1 without gaps.
        if (Tqn::xmlHasName(c, "elem"))
            readItem(c, read++);
    }
    if (read < count)
        throw Tqn::XmlReadError::at(node, Tqn::XmlReadError::MissingElement, countText(count), "elem");
}

// Corners, matrix cells and the focal length come through here, so no infinity or NaN gets into a
// setup read from XML.
double readFinite(const Tqn::XmlNode* node)
{
    const double value = Tqn::readXmlDouble(node);
    if (!std::isfinite(value))
        throw Tqn::XmlReadError::at(node, Tqn::XmlReadError::BadElementText, Tqn::kXmlDoublePattern);
    return value;
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void writeUtf8(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    Tqn::xmlWriteString(doc, node, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

LensCorrection readLensCorrection(const Tqn::XmlNode* node, const Tqn::XmlNode* perspective)
{
    LensCorrection lens;
    std::array<double, 9> m {};
    readFixedList(perspective, m.size(), [&m](const Tqn::XmlNode* elem, size_t i) { m[i] = readFinite(elem); });
    // Row by row from m11 to m33, the order in which writeSlabSetup lays the cells out; m[6] and
    // m[7] are the horizontal and vertical shift.
    lens.perspectiveTransform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    lens.lensName = fromUtf8(Tqn::xmlReadChildString(node, "lensName"));
    const Tqn::XmlNode* xml = Tqn::xmlChild(node, "lensXml");
    std::string xmlText;
    Tqn::xmlReadString(xml, xmlText);
    if (xmlText.size() > static_cast<size_t>(kMaxLensXmlBytes))
        throw Tqn::XmlReadError::at(
            xml, Tqn::XmlReadError::BadElementText, "at most " + std::to_string(kMaxLensXmlBytes) + " bytes");
    lens.lensXml = QByteArray(xmlText.data(), static_cast<qsizetype>(xmlText.size()));
    const Tqn::XmlNode* focal = Tqn::xmlChild(node, "focalLength");
    // Stored as float: a double beyond the float range would become infinity there.
    lens.focalLength = static_cast<float>(readFinite(focal));
    if (!std::isfinite(lens.focalLength))
        throw Tqn::XmlReadError::at(focal, Tqn::XmlReadError::BadElementText, Tqn::kXmlDoublePattern);
    return lens;
}

// The value is a flat list x0, y0, x1, y1 and so on, in the corner order of SetupCorners. It has
// no place for a lens, so lensCorrection stays absent.
std::optional<SlabSetup> oldSetup(QString name, const QVariant& value)
{
    SlabSetup setup;
    setup.name = std::move(name);
    const QVariantList list = value.toList();
    // Any other length leaves the four corners at (0, 0), which checkCorners below refuses as
    // coinciding, so a short or foreign value ends as nullopt without a branch of its own.
    if (list.size() == 8) {
        for (int i = 0; i < 4; ++i) {
            // A text that is no number counts as 0, as the older program read it; "nan" and
            // "inf" read as numbers and are refused.
            const double x = list[2 * i].toDouble();
            const double y = list[2 * i + 1].toDouble();
            if (!std::isfinite(x) || !std::isfinite(y))
                return std::nullopt;
            setup.corners[static_cast<size_t>(i)] = QPointF(x, y);
        }
    }
    if (!SlabSetup::checkCorners(setup.corners).isEmpty())
        return std::nullopt;
    return setup;
}

QString setupsGroup()
{
    return QString::fromLatin1(Keys::Slabs::kSelectSlabSetupPage);
}

} // namespace

QString LensCorrection::description() const
{
    return lensName + QStringLiteral(" @ ") + QLocale::c().toString(double(focalLength), 'f', 2) + QLatin1Char(' ')
        + tr("mm", "abbreviation for millimeters");
}

// Expects finite coordinates: comparisons with NaN are false, so a NaN would meet no refusal here.
// oldSetup tests for that before calling.
QString SlabSetup::checkCorners(const SetupCorners& c)
{
    for (size_t a = 0; a < c.size(); ++a) {
        for (size_t b = a + 1; b < c.size(); ++b) {
            const QPointF d = c[a] - c[b];
            if (d.x() * d.x() + d.y() * d.y() <= kSameCornerSquared)
                return tr("All corner points must be unique.");
        }
    }
    // Each side must run in its direction by at least 1 mm, and exactly 1 passes. (0, 100), (200,
    // 100), (200, 0), (0, 0) is accepted; with the first two swapped, 200 + 1 > 0 refuses it.
    // Opposite sides are not compared, so a skewed shape is allowed.
    if (c[0].x() + kMinCornerGap > c[1].x() || c[3].x() + kMinCornerGap > c[2].x()
        || c[2].y() + kMinCornerGap > c[1].y() || c[3].y() + kMinCornerGap > c[0].y())
        return tr("Incorrect order of corner points.");
    return {};
}

void writeSlabSetup(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const SlabSetup& setup)
{
    writeUtf8(doc, Tqn::xmlAppendChild(doc, node, "name"), setup.name);
    Tqn::xmlWriteList(doc, Tqn::xmlAppendChild(doc, node, "corners"), setup.corners,
        [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const QPointF& p) {
            Tqn::xmlWriteDouble(d, Tqn::xmlAppendChild(d, elem, "x"), p.x());
            Tqn::xmlWriteDouble(d, Tqn::xmlAppendChild(d, elem, "y"), p.y());
        });
    // Without a correction none of its four children is written, and the missing
    // perspectiveTransform is what tells readSlabSetup so.
    if (!setup.lensCorrection)
        return;
    const LensCorrection& lens = *setup.lensCorrection;
    writeUtf8(doc, Tqn::xmlAppendChild(doc, node, "lensName"), lens.lensName);
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "lensXml"),
        std::string_view(lens.lensXml.constData(), static_cast<size_t>(lens.lensXml.size())));
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, node, "focalLength"), double(lens.focalLength));
    const QTransform& t = lens.perspectiveTransform;
    const std::array<double, 9> m { t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33() };
    Tqn::xmlWriteList(doc, Tqn::xmlAppendChild(doc, node, "perspectiveTransform"), m,
        [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, double v) { Tqn::xmlWriteDouble(d, elem, v); });
}

// Only the finiteness of the corner numbers is judged here, not their order or distance;
// checkCorners is a separate call.
SlabSetup readSlabSetup(const Tqn::XmlNode* node)
{
    SlabSetup setup;
    readFixedList(Tqn::xmlChild(node, "corners"), setup.corners.size(), [&setup](const Tqn::XmlNode* elem, size_t i) {
        const double x = readFinite(Tqn::xmlChild(elem, "x"));
        const double y = readFinite(Tqn::xmlChild(elem, "y"));
        setup.corners[i] = QPointF(x, y);
    });
    setup.name = fromUtf8(Tqn::xmlReadChildString(node, "name"));
    if (const Tqn::XmlNode* perspective = Tqn::xmlFindChild(node, "perspectiveTransform"))
        setup.lensCorrection = readLensCorrection(node, perspective);
    return setup;
}

QByteArray printSlabSetups(const std::vector<SlabSetup>& setups)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    Tqn::xmlWriteList(doc, Tqn::xmlAppendChild(doc, &doc, "setups"), setups, writeSlabSetup);
    return archive.toByteArray();
}

Tqn::Result<std::vector<SlabSetup>> parseSlabSetups(const QByteArray& archived)
{
    // Nothing in the lambda catches, so a fault thrown out of one setup abandons the whole list
    // instead of returning the setups read before it.
    return Tqn::readXmlResult([&archived] {
        Tqn::XmlArchive archive(archived.toStdString());
        const Tqn::XmlNode* list = Tqn::xmlChild(&archive.document(), "setups");
        std::vector<SlabSetup> setups;
        Tqn::xmlReadList(list, setups, readSlabSetup);
        return setups;
    });
}

void writeSlabSetups(QSettings& settings, const std::vector<SlabSetup>& setups)
{
    try {
        // Printed before the group is opened: if printing throws, settings is still in the group
        // the caller had it in.
        const QByteArray bytes = printSlabSetups(setups);
        settings.beginGroup(setupsGroup());
        settings.setValue(QString::fromLatin1(Keys::Slabs::kSetups), bytes);
        settings.endGroup();
    }
    catch (const std::exception&) {
        // The list in memory stays; the next change of a setup tries again.
    }
}

std::vector<SlabSetup> readSlabSetups(QSettings& settings)
{
    settings.beginGroup(setupsGroup());
    const QVariant value = settings.value(QString::fromLatin1(Keys::Slabs::kSetups));
    settings.endGroup();
    // The older forms keep a group of that name: a group is no value.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return {};
    return parseSlabSetups(value.toByteArray()).valueOr({});
}

std::vector<SlabSetup> readOldSlabSetups(QSettings& settings)
{
    std::vector<SlabSetup> setups;
    settings.beginGroup(setupsGroup());
    settings.beginGroup(QString::fromLatin1(Keys::Slabs::kSetups));
    for (const QString& key : settings.childKeys()) {
        if (std::optional<SlabSetup> setup = oldSetup(key, settings.value(key)))
            setups.push_back(std::move(*setup));
    }
    settings.endGroup();
    // Also reached when named setups exist but each was refused, not just when their group is
    // missing.
    if (setups.empty()) {
        // Read after the inner endGroup, because the single list lies beside the group of named
        // setups and not inside it.
        const QVariant points = settings.value(QString::fromLatin1(Keys::Slabs::kSetupPoints));
        if (points.isValid()) {
            const QString name = QCoreApplication::translate("SlabInventoryModule::SelectSlabSetupPage", "Setup 1");
            if (std::optional<SlabSetup> setup = oldSetup(name, points))
                setups.push_back(std::move(*setup));
        }
    }
    settings.endGroup();
    return setups;
}

} // namespace SlabInventoryModule
