/*
 * Wraps an edit body in an undo step and settles how the step ends. run and runRange differ only
 * in the step they open; both hand the body to finish, which commits on Done and reverts on any
 * other result or exception. The body gets the transaction itself, so it can call touch after it
 * has changed a contour. The test hook is kept per thread and runs under the same catch blocks as
 * the body.
 */
#include "measurement/MsrEditTransaction.h"

#include <QtCore/QDebug>
#include <cstring>
#include <utility>

#include "base/Exceptions.h"
#include "base/geometry/ElemGeometry.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {
namespace msr_edit_transaction {

std::function<void()>& faultHook()
{
    // Thread-local, so a hook fires only for edits that finish on the thread that set it.
    thread_local std::function<void()> hook;
    return hook;
}

bool isContourPanic(const Ulv::IllegalStateException& e)
{
    // The same exception type also carries other texts, such as that of imperfectTrimPoints, so
    // the text decides.
    return std::strcmp(e.what(), "Cont_Panic") == 0;
}

} // namespace msr_edit_transaction
} // namespace

using namespace msr_edit_transaction;

void MsrEditTransaction::setFaultHookForTests(std::function<void()> hook)
{
    faultHook() = std::move(hook);
}

EditResult MsrEditTransaction::run(int32_t layer, int32_t mode, const Body& body)
{
    m_model.undoStack().beginStep(m_model, layer, mode);
    return finish(body);
}

EditResult MsrEditTransaction::runRange(int32_t firstLayer, int32_t lastLayer, const Body& body)
{
    m_model.undoStack().beginRangeStep(m_model, firstLayer, lastLayer);
    return finish(body);
}

EditResult MsrEditTransaction::finish(const Body& body)
{
    MsrUndoStack& undo = m_model.undoStack();
    EditResult result = EditResult::NoResult;
    try {
        result = body(*this);
        // A body that ended with anything but Done never reaches the hook. An exception from the
        // hook takes the same revert path as one from the body.
        if (result == EditResult::Done && faultHook())
            faultHook()();
    }
    catch (const Ulv::IllegalStateException& e) {
        undo.revertStep();
        if (!isContourPanic(e))
            throw;
        qWarning("MsrEditTransaction: contour panic %d, the edit was undone", Ulv::lastContPanicCode());
        return EditResult::KernelFault;
    }
    catch (...) {
        undo.revertStep();
        throw;
    }
    if (result != EditResult::Done) {
        // A refusal found in the middle may follow changes: the step puts them back.
        undo.revertStep();
        return result;
    }
    undo.commitStep();
    m_model.markChanged();
    return EditResult::Done;
}

void MsrEditTransaction::touch(int32_t layer, int32_t poly, bool contourModified)
{
    MsrLayerList& layers = m_model.layers();
    if (layer < 0 || layer >= layers.count())
        return;
    MsrPoly* p = layers[layer].polyAt(poly);
    if (p == nullptr)
        return;
    if (contourModified)
        p->setContourModified(true);
    p->markContourEdited();
    // Two separate try blocks, so a missing dimension list does not keep the profiles from being
    // updated.
    try {
        m_model.getDimList().removeInvalid(layer, poly);
    }
    catch (const Ulv::NullPointerException&) {
        // A model without a dimension list has nothing to update.
    }
    try {
        m_model.getCtProfileList().updatePoly(layer, poly);
    }
    catch (const Ulv::NullPointerException&) {
        // Nor without a profile list.
    }
}

bool MsrEditTransaction::refusesElementPick(const MsrPickContResult& pick)
{
    if (!pick.isValid())
        return true;
    const Ulv::Elem* e = pick.element();
    const MsrLayer* layer = pick.getLayer();
    const MsrPoly* poly = pick.getPoly();
    // The negated comparison also refuses a length that is not a number, which a plain less-than
    // would let through.
    return e == nullptr || layer == nullptr || poly == nullptr || poly->contour() == nullptr
        || !(e->planLength() >= kMinPlanLength) || layer->planeMode() == PlaneNone;
}

} // namespace TqnSD
