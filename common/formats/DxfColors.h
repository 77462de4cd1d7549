#pragma once
// The DXF colour-index palette and the layer-name rule shared by every DXF export.

#include <cstdint>

#include <QtCore/QString>

namespace Tqn {

// The nearest entry 1..255 of the standard colour-index palette (squared RGB
// distance, first entry on ties). Black gives 7, which programs show in the
// foreground colour: black on white paper.
int rgbToAci(int red, int green, int blue);

// The nearest colour index of a colour stored as 0x00RRGGBB.
inline int rgbToAci(uint32_t colour)
{
    return rgbToAci(int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF));
}

// The colour of an index as 0xFFRRGGBB (the QRgb layout). Index 7 gives black,
// the foreground on paper; 0, 256 and anything outside 1..255 give black too.
uint32_t aciToRgb(int aci);

// The palette entry itself (0xRRGGBB) for 0..255, 7 being white; -1 outside.
int32_t aciPaletteEntry(int aci);

// A valid layer name: every character other than a-z, A-Z, 0-9, "$", "_" and
// "-" becomes "_".
QString dxfLayerName(const QString& name);

} // namespace Tqn
