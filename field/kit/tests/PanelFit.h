#pragma once
// What a templater sees wrong on an on-screen keyboard or keypad: the panel beyond the screen (or
// beyond the program's window, which is the device's screen), a key beyond the panel or under
// another key, a key without a label (pressable or not), a label its key cuts.

#include "kit/tests/TextFit.h"

#include <QtCore/QRect>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

namespace KitTest {

namespace panel_fit {

inline std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

} // namespace panel_fit

// The faults of a shown panel inside the area (global coordinates), one line each; none when
// every key lies whole inside it, apart from the others, with a label it shows whole.
inline std::vector<std::string> panelFaults(const QWidget& panel, const QRect& area)
{
    std::vector<std::string> faults;
    const QRect own = panel.frameGeometry();
    if (!area.contains(own))
        faults.push_back("the panel at " + panel_fit::text(own) + " leaves " + panel_fit::text(area));
    std::vector<std::pair<const QPushButton*, QRect>> keys;
    for (const QPushButton* key : panel.findChildren<QPushButton*>()) {
        if (!key->isVisibleTo(&panel))
            continue;
        const QRect at(key->mapToGlobal(QPoint(0, 0)), key->size());
        const std::string name = key->objectName().toStdString();
        if (!area.contains(at) || !QRect(panel.mapToGlobal(QPoint(0, 0)), panel.size()).contains(at))
            faults.push_back(name + " at " + panel_fit::text(at) + " lies beyond the panel or the screen");
        // The space bar is blank on every keyboard; any other key shows what it is, also one that
        // is greyed (a blank key that does nothing is a key to a templater all the same).
        if (key->text().isEmpty() && key->icon().isNull() && name != "spaceButton")
            faults.push_back(name + " has no label");
        for (const auto& [other, place] : keys) {
            if (place.intersects(at))
                faults.push_back(name + " at " + panel_fit::text(at) + " lies over " + other->objectName().toStdString()
                    + " at " + panel_fit::text(place));
        }
        keys.emplace_back(key, at);
    }
    for (const CutText& cut : cutTexts(panel))
        faults.push_back(cut.widget + " cuts \"" + cut.text + "\": " + std::to_string(cut.needed) + " px in "
            + std::to_string(cut.room) + " px");
    return faults;
}

inline std::string describe(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults)
        out += f + "\n";
    return out;
}

} // namespace KitTest
