#pragma once
// The Draw module's attribute column of the layer tree: each element's edge profile, edited
// through the library's profiles by their 20-byte ids. Elements that get the same profile share
// one display record of the editor's pool, and a profile the document already uses keeps the
// colour and style it has there.

#include "workshop/draw/panels/LayerTreeModel.h"

namespace DrawingModule {

class DisplayInfoRegistry;

class ProfileConverter : public DisplayInfoConverter {
public:
    // The pool is the editor's (not owned).
    explicit ProfileConverter(DisplayInfoRegistry* registry)
        : m_registry(registry)
    {
    }

    QString columnTitle() const override;
    QString displayText(const Tqn::SketchContour::DisplayInfoPtr& info) const override;
    QVariant editValue(const Tqn::SketchContour::DisplayInfoPtr& info) const override;
    // Empty bytes: no profile. Another length than 20 bytes, the null id, an id the library
    // lacks and no library at all give nothing (the edit is refused).
    std::optional<Tqn::SketchContour::DisplayInfoPtr> displayInfo(const QVariant& value) override;

private:
    DisplayInfoRegistry* m_registry;
};

} // namespace DrawingModule
