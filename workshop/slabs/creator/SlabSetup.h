#pragma once
// How slabs are photographed in the shop: the four corner marks of a camera setup in slab
// millimetres and, for a fixed camera, the lens and the perspective found when it was
// calibrated; their XML form and the list of them kept in the settings, with the two older
// settings forms that are still read.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <array>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "base/xml/XmlRapid.h"

class QSettings;
struct lfLens;

namespace SlabInventoryModule {

struct LensCorrection {
    Q_DECLARE_TR_FUNCTIONS(SlabInventoryModule::LensCorrection)
public:
    QString lensName;
    // The lens in the lens database's XML form, UTF-8.
    QByteArray lensXml;
    float focalLength = 0.0f;
    QTransform perspectiveTransform;

    // "<lens> @ 4.10 mm".
    QString description() const;

    // The lens is written out whole, so that the correction never depends on the shared
    // database again (it may change between program versions).
    static LensCorrection fromLens(const lfLens* lens, float focalLength);
    // Only the stored lens XML and focal length count; XML that yields no lens, or a lens
    // that cannot be computed, gives the photograph uncorrected.
    QImage apply(const QImage& image) const;
    // Name, lens XML and focal length (within 0.001); the perspective is not compared.
    bool sameLens(const LensCorrection& other) const;
};

// Top left, top right, bottom right, bottom left; y upwards.
using SetupCorners = std::array<QPointF, 4>;

struct SlabSetup {
    Q_DECLARE_TR_FUNCTIONS(SlabInventoryModule::SlabSetup)
public:
    QString name;
    SetupCorners corners;
    // Absent when the marks are picked on every photograph.
    std::optional<LensCorrection> lensCorrection;

    // Empty when the corners are usable, else the message to show: uniqueness is judged
    // before order, so two coinciding corners never read as a mere ordering fault.
    static QString checkCorners(const SetupCorners& corners);
};

// A settings file is the user's to edit: a lens description above this is taken for damage.
inline constexpr qsizetype kMaxLensXmlBytes = 1024 * 1024;

// The children of one setup (name, corners and, with a lens correction, its four fields).
void writeSlabSetup(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const SlabSetup& setup);
// Throws Tqn::XmlReadError naming the node that broke; a corner, focal length or perspective
// that is no finite number, or an oversized lens description, is such an error as well.
SlabSetup readSlabSetup(const Tqn::XmlNode* node);

// The archived document of a list ("setups", one "elem" per setup) and back.
QByteArray printSlabSetups(const std::vector<SlabSetup>& setups);
Tqn::Result<std::vector<SlabSetup>> parseSlabSetups(const QByteArray& archived);

// The settings passed in are opened on the group "Slab Creator". Storing failures are not
// reported: the list in memory stays what it is.
void writeSlabSetups(QSettings& settings, const std::vector<SlabSetup>& setups);
// Any fault gives an empty list.
std::vector<SlabSetup> readSlabSetups(QSettings& settings);
// The older forms: a group of named corner lists, else one unnamed corner list; candidates
// whose corners fail the check are dropped.
std::vector<SlabSetup> readOldSlabSetups(QSettings& settings);

} // namespace SlabInventoryModule
