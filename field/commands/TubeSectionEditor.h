#pragma once
// What the tube commands need of the running tube measuring state, which lives in the modes
// library above this one: the state implements it and the window hands it to the commands. The
// commands keep a guarded pointer to its object (editorObject): measuring may end while a command
// or one of its undo records still exists, and then neither calls it again.

#include <cstdint>

class QObject;
class QString;
class QWidget;

namespace FieldCommands {

class TubeSectionEditor {
public:
    // The state as a QObject, so that its end can be seen.
    virtual QObject* editorObject() = 0;
    // The measured tube's sections and start point cleared, layers without points removed, the
    // others named by their 1-based position and stripped of their contours.
    virtual void startOrdering() = 0;
    // The layer of that index becomes the next part of the tube; false when it cannot be used
    // (then nothing changed).
    virtual bool assignNextSection(int32_t layerIndex) = 0;
    // Removes the layer and its part of the tube; false when there was no such layer (then
    // nothing changed).
    virtual bool deleteSectionLayer(int32_t layerIndex) = 0;
    // Whether the layer's name gives it a part of the tube ("Tube start point", "Straight 2", ...).
    virtual bool isTubeLayerName(const QString& name) const = 0;
    // The state's prompt, into its panel when that is shown.
    virtual void updateTubePrompt() = 0;
    // The state's measuring panel, which the commands hide while they run; may be null.
    virtual QWidget* measuringPanel() const = 0;

protected:
    ~TubeSectionEditor() = default;
};

} // namespace FieldCommands
