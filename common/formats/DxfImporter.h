#pragma once
// Turns a DXF file into layers of curve chains: the model-space lines, arcs,
// circles and polylines, mapped into the drawing plane and joined per layer
// where their ends meet. The units question of a file that names no units is
// answered by the caller (a dialog in the programs, a constant in tests).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "formats/DxfBlockExpander.h"
#include "sketch/CompositeCurve2D.h"

namespace Tqn {

class Sketch;

class DxfImporter {
public:
    struct Layer {
        std::string name; // UTF-8
        uint32_t colour = 0; // 0xAARRGGBB; black means "no display information"
        std::vector<CompositeCurve2D> contours;
    };

    // Ends closer than this (squared, in millimetres) are one joint.
    static constexpr double kJoinToleranceSquared = 1e-6;
    // What the units function answers when the user refused the question.
    static constexpr double kUnitsRefused = -1.0;

    // units returns the millimetres per drawing unit; it is called at most
    // once per file, only when the file names no units. A negative answer
    // (kUnitsRefused) stops the import as cancelled; a missing function, or
    // another answer that is not a positive finite number, counts as millimetres.
    explicit DxfImporter(std::function<double()> units = {});
    // The same, the function receiving the question to put to the user.
    explicit DxfImporter(std::function<double(const QString& question)> units);

    // The question asked when a file names no units.
    static QString unitsQuestion();
    ~DxfImporter();
    DxfImporter(const DxfImporter&) = delete;
    DxfImporter& operator=(const DxfImporter&) = delete;

    // False on any read or parse failure (the layers are then empty); never throws.
    [[nodiscard]] bool loadData(const QByteArray& bytes);
    [[nodiscard]] bool loadFile(const QString& path);

    // Layers in file order: the layer table's order, then the order of first use.
    const std::vector<Layer>& layers() const { return m_layers; }
    // Hands the layers over; the importer is empty afterwards.
    std::vector<Layer> takeLayers();

    // What the last load met and left out: the reader's message, warnings and
    // the entity types it does not import, with their counts.
    const QString& errorString() const { return m_error; }
    int64_t warningCount() const { return m_warnings; }
    // Besides the types, the block references that could not be drawn, by reason.
    const std::vector<std::pair<std::string, int64_t>>& skippedEntities() const { return m_skipped; }
    // The first few warnings' texts, each naming its line.
    const std::vector<std::string>& warningTexts() const { return m_warningTexts; }
    // Whether the last load stopped because it was cancelled (the units question refused).
    bool cancelled() const { return m_cancelled; }
    // Arcs that reached the drawing plane as ellipses (a tilted plane, a block scaled
    // unevenly), brought in as arcs within kDxfCurveTolerance.
    int64_t flattenedCurves() const { return m_flattened; }
    // Entities block references may draw in one file (DxfBlockExpander's budget).
    void setBlockBudget(int64_t entities) { m_blockBudget = entities; }

    // One sketch contour per chain, named after its layer, every curve with the
    // layer's colour.
    Sketch toSketch() const;

private:
    class Builder;
    bool load(class AsciiReader& source);

    std::function<double()> m_units;
    std::vector<Layer> m_layers;
    QString m_error;
    int64_t m_warnings = 0;
    std::vector<std::string> m_warningTexts;
    int64_t m_flattened = 0;
    int64_t m_blockBudget = DxfBlockExpander::kDefaultBudget;
    bool m_cancelled = false;
    std::vector<std::pair<std::string, int64_t>> m_skipped;
};

} // namespace Tqn
