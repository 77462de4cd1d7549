#pragma once
// How a cutting operation is shown wherever one is listed (its display name and the picture of
// its tool), and the converter through which the cutting-area editor's layer tree shows and
// edits the operation of each line or arc: every operation is represented by one display
// record of its own, handed out once and compared by identity.

#include <map>
#include <optional>

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "sketch/CuttingTool.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/panels/LayerTreeModel.h"
#include "workshop/nesting/model/forward.h"

namespace NestingModule {

class CuttingOperationsCache;

namespace CuttingGui {
// "(none)" for an operation without tool, the name of a library operation, "*" and the name
// of one the nesting made itself; empty for no operation.
QString operationName(const Tqn::CuttingOperation& operation);
QString operationName(const Tqn::CuttingOperationPtr& operation);
// The picture of the tool's kind, made once per kind.
QPixmap toolPixmap(const Tqn::CuttingTool& tool);
} // namespace CuttingGui

class CuttingOperationConverter : public DrawingModule::DisplayInfoConverter {
public:
    // The cache is borrowed and must outlive the converter; the default operation is that of
    // the curves without a display record.
    CuttingOperationConverter(const CuttingOperationsCache* cache, Tqn::CuttingOperationPtr defaultOperation);

    const Tqn::CuttingOperationPtr& defaultOperation() const { return m_default; }

    // The record that stands for the operation, made on first request; none for none.
    Tqn::SketchContour::DisplayInfoPtr displayInfo(const Tqn::CuttingOperationPtr& operation);
    // The operation a record stands for: the default one for no record, and the no-tool
    // operation for a record this converter did not hand out (a curve drawn afresh).
    Tqn::CuttingOperationPtr cuttingOperation(const Tqn::SketchContour::DisplayInfoPtr& info) const;
    // The same, but none for no record.
    Tqn::CuttingOperationPtr mappedOperation(const Tqn::SketchContour::DisplayInfoPtr& info) const;

    bool hasDecoration() const override { return true; }
    QString columnTitle() const override;
    QString displayText(const Tqn::SketchContour::DisplayInfoPtr& info) const override;
    QPixmap decoration(const Tqn::SketchContour::DisplayInfoPtr& info) const override;
    // The operation's 20-byte id.
    QVariant editValue(const Tqn::SketchContour::DisplayInfoPtr& info) const override;
    // Bytes of another length than 20 name the all-zero id, the no-tool operation's; an id
    // the list lacks gives no record (no operation).
    std::optional<Tqn::SketchContour::DisplayInfoPtr> displayInfo(const QVariant& value) override;

private:
    Tqn::CuttingOperationPtr noToolOperation() const;

    const CuttingOperationsCache* m_cache;
    Tqn::CuttingOperationPtr m_default;
    std::map<const Tqn::SketchContour::DisplayInfo*, Tqn::CuttingOperationPtr> m_operations;
    std::map<const Tqn::CuttingOperation*, Tqn::SketchContour::DisplayInfoPtr> m_infos;
};

} // namespace NestingModule
