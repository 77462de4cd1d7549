/*
 * Compares line styles and turns them into archived XML bytes and back. Both conversions catch
 * standard exceptions and answer with a fallback: empty bytes when writing, the default style when
 * reading. Since empty bytes read as the default style, a failed write that is stored also comes
 * back as that style.
 */
#include "sketch/ProfileStyle.h"

#include <cmath>
#include <exception>
#include <string>

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/CurveListXml.h"

namespace Tqn {

namespace {

constexpr double kDashTolerance = 1e-12;
constexpr const char* kRootName = "profileStyle";

} // namespace

bool ProfileStyle::operator==(const ProfileStyle& other) const
{
    if (lineWidth != other.lineWidth || dashPattern.size() != other.dashPattern.size())
        return false;
    for (size_t i = 0; i < dashPattern.size(); ++i) {
        // The negated comparison makes a NaN difference count as unequal, which a plain "not less
        // than" test would let pass.
        if (!(std::fabs(dashPattern[i] - other.dashPattern[i]) < kDashTolerance))
            return false;
    }
    return true;
}

QByteArray profileStyleToBytes(const ProfileStyle& style)
{
    try {
        XmlArchive archive;
        XmlDocument& doc = archive.document();
        XmlNode* root = xmlAppendChild(doc, &doc, kRootName);
        xmlWriteInt(doc, xmlAppendChild(doc, root, "lineWidth"), style.lineWidth);
        xmlWriteDoubleList(doc, xmlAppendChild(doc, root, "dashPattern"), style.dashPattern);
        return archive.toByteArray();
    }
    catch (const std::exception&) {
        return {};
    }
}

ProfileStyle profileStyleFromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    try {
        XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        const XmlNode* root = archive.document().first_node();
        if (root == nullptr)
            return {};
        xmlCheckVersion(root);
        ProfileStyle style;
        style.lineWidth = xmlReadInt(xmlChild(root, "lineWidth"));
        xmlReadDoubleList(xmlChild(root, "dashPattern"), style.dashPattern);
        // The checks run on the complete style, and a single bad value discards all of it: a good
        // width with the dashes 2 and 0 still gives the default width and a solid line.
        if (style.lineWidth < 1 || style.lineWidth > ProfileStyle::kMaxLineWidth)
            return {};
        for (double d : style.dashPattern) {
            if (!std::isfinite(d) || !(d > 0.0))
                return {};
        }
        return style;
    }
    catch (const std::exception&) {
        return {};
    }
}

} // namespace Tqn
