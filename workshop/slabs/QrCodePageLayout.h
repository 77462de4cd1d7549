#pragma once
// How QR labels ("stickers") sit on a printed page, the user's named set of such layouts and
// its stored form (an archived XML document in the settings). The sticker arithmetic lives
// here once, so the edit dialog refuses exactly the layouts the print job could not place.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/xml/XmlRapid.h"

namespace SlabInventoryModule {

// Paper codes as the settings store them (Qt's old printer page-size numbers).
namespace QrPaper {
inline constexpr int32_t kA4 = 0;
inline constexpr int32_t kLetter = 2;
inline constexpr int32_t kCustom = 30;
} // namespace QrPaper

// Left, top, right, bottom, in millimetres.
struct QrCodeMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const QrCodeMargins&) const = default;
};

// Corner of the code in its sticker.
namespace QrPosition {
inline constexpr int32_t kTopLeft = 0;
inline constexpr int32_t kTopRight = 1;
inline constexpr int32_t kBottomLeft = 2;
inline constexpr int32_t kBottomRight = 3;
} // namespace QrPosition

// Every length in millimetres.
struct QrCodePageLayout {
    int32_t paperSize = QrPaper::kA4;
    double customPaperWidth = 0;
    double customPaperHeight = 0;
    int32_t orientation = 0; // 0 portrait, 1 landscape
    QrCodeMargins paperMargins { 25.4, 25.4, 25.4, 25.4 };
    int32_t nRows = 1;
    int32_t nColumns = 1;
    double rowSpacing = 0;
    double columnSpacing = 0;
    QrCodeMargins stickerMargins;
    int32_t qrCodePosition = QrPosition::kTopLeft;
    double qrCodeWidth = 50; // the quiet zone included
    std::string fontName = "Times New Roman";
    double fontSize = 12; // points
    std::vector<int32_t> fieldIds;
    bool mustPrintFieldHeaders = true;

    bool operator==(const QrCodePageLayout&) const = default;
};

// The record a layout made by the user starts from: the Name field only.
QrCodePageLayout newQrCodePageLayout();

// Grid sizes the dialogs offer and a stored layout may hold.
inline constexpr int32_t kMaxStickerGrid = 99;

// Layout names compare without regard to case: "Labels" and "LABELS" are one name.
struct LayoutNameLess {
    bool operator()(const QString& a, const QString& b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};
using QrCodePageLayoutMap = std::map<QString, QrCodePageLayout, LayoutNameLess>;

// Portrait width and height of a paper code; 0, 0 for a code without a size.
std::array<double, 2> qrPaperSize(int32_t paperCode, double customWidth, double customHeight);

// The page of a layout as printed: landscape swaps the sides.
std::array<double, 2> qrPageSize(const QrCodePageLayout& layout);

// Where the sticker arithmetic of a layout fails, in the order it is checked.
enum class QrFit {
    Fits,
    PageMarginsTooWide,
    PageMarginsTooHigh,
    ColumnSpacingTooWide,
    RowSpacingTooHigh,
    StickerMarginsTooWide,
    StickerMarginsTooHigh,
    CodeTooLarge,
};

struct QrStickerGeometry {
    QrFit fit = QrFit::Fits;
    double usableWidth = 0; // the page inside its margins
    double usableHeight = 0;
    double stickerWidth = 0; // one grid cell
    double stickerHeight = 0;
    double contentWidth = 0; // the cell inside the sticker margins
    double contentHeight = 0;
};

// The stickers of a layout on its page; the code must fit the smaller content side (equal
// passes). Counts below 1 and lengths that are not finite never fit.
[[nodiscard]] QrStickerGeometry qrStickerGeometry(const QrCodePageLayout& layout);

// ---- the stored form; readers throw Tqn::XmlReadError naming the node that broke

void writeQrCodeMargins(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodeMargins& margins);
QrCodeMargins readQrCodeMargins(const Tqn::XmlNode* node);
void writeQrCodePageLayout(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodePageLayout& layout);
QrCodePageLayout readQrCodePageLayout(const Tqn::XmlNode* node);
void writeQrCodePageLayoutMap(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodePageLayoutMap& layouts);
// Empties the set first; on a failure the layouts read before it stay in the set.
void readQrCodePageLayoutMap(const Tqn::XmlNode* node, QrCodePageLayoutMap& layouts);

// The settings value: an archived document with the element "pageLayouts".
QByteArray storedQrCodePageLayouts(const QrCodePageLayoutMap& layouts);
// Never throws: a value that does not read gives the layouts read before the damage.
QrCodePageLayoutMap readStoredQrCodePageLayouts(const QByteArray& stored);

} // namespace SlabInventoryModule
