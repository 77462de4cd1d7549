#include "workshop/nest/OverlapMessage.h"

#include <QtCore/QCoreApplication>

#include "workshop/nesting/model/Nesting.h"

namespace NestingModule {

QString overlapMessage(const Tqn::Nesting& nesting, const QString& piecesOverlap)
{
    if (!nesting.hasOverlaps())
        return {};
    // The frame's context: the previews show the frame's words for the same causes.
    const Tqn::Nesting::OverlapCauses causes = nesting.overlapCauses();
    if (!causes.pieces && causes.workingArea)
        return QCoreApplication::translate(
            "NestingModule::NestingFrame", "A piece lies outside the slab's working area.");
    if (!causes.pieces && causes.defect)
        return QCoreApplication::translate("NestingModule::NestingFrame", "A piece lies on a defect of the slab.");
    return piecesOverlap;
}

} // namespace NestingModule
