// Measurement-model streams (calibrations, attribute-definition files, link
// lists, point lists) come from files and peers: any bytes must load or fail
// cleanly, and whatever loads must copy, compare and store again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "base/persistence/Document.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/fuzz/FuzzTypes.h"

namespace {

// The dynamic type of the main object picks one branch, and the first cast that succeeds wins. A
// null pointer or a type without a branch fails every cast and falls through with nothing done.
void exercise(Ulv::MainPersistable* main)
{
    using namespace TqnSD;
    if (auto* calib = dynamic_cast<MsrCalib*>(main)) {
        const MsrCalib copy(*calib);
        (void)copy.isEqual(*calib);
        (void)calib->hasDefaultGravity();
        // The array length must agree with the count of 6 passed to gravityTransform below.
        const double readings[6] = { 0.5, 0.6, 0.7, 0.4, 0.3, 0.2 };
        (void)calib->gravityTransform(readings, 6);
        (void)calib->toBytes();
    }
    else if (auto* list = dynamic_cast<MsrAttrList*>(main)) {
        const MsrAttrList copy(*list);
        (void)copy.compare(*list);
        for (int32_t i = 0; i < list->count(); ++i) {
            try {
                // The getter has to fit the type of the definition at the same index. Types
                // without a case of their own take the default branch, which writes a text instead
                // of reading a value.
                switch (list->definitions()[i].typeId()) {
                case MsrAttrDef::Integer:
                    (void)list->getInt(i);
                    break;
                case MsrAttrDef::Double:
                    (void)list->getDouble(i);
                    break;
                case MsrAttrDef::Custom:
                    (void)list->getCustom(i);
                    break;
                default:
                    list->set(i, u"x");
                    break;
                }
            }
            catch (const std::exception&) {
            }
        }
    }
    else if (auto* defs = dynamic_cast<MsrAttrDefList*>(main)) {
        const MsrAttrDefList copy(*defs);
        (void)copy.compare(*defs);
        const MsrAttrList values(*defs);
        (void)values.count();
    }
    else if (auto* links = dynamic_cast<MsrCtLinkList*>(main)) {
        for (int32_t i = 0; i < links->count(); ++i) {
            if (const MsrCtLinkObject* link = links->get(i)) {
                (void)link->price();
                // clone hands over a new object, and the unique_ptr deletes it at the end of this
                // block.
                std::unique_ptr<MsrCtLinkObject> clone(link->clone());
            }
        }
    }
    else if (auto* holder = dynamic_cast<MsrFuzz::Holder*>(main)) {
        if (MsrPointList* points = holder->points()) {
            const MsrPointList copy(*points);
            // reverse and transform change the loaded list in place, after the copy was taken. The
            // centroid and the construction points below are therefore asked of the changed
            // points.
            points->reverse();
            points->transform(Ulv::Trf3(0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3));
            (void)points->centroid();
            for (int32_t i = 0; i < points->count(); ++i) {
                // A point that throws gives up its remaining construction points, and the loop
                // goes on with the next point.
                try {
                    const MsrPoint& p = (*points)[i];
                    for (int32_t k = 0; k < p.constructionCount(); ++k)
                        (void)p.constructionPoint(k);
                }
                catch (const std::exception&) {
                }
            }
        }
        if (MsrPenList* pens = holder->pens()) {
            MsrPenList copy(*pens);
            // Assigning to a list that is already filled also runs the replacement of old content,
            // which copy construction alone would not reach.
            copy.assign(*pens);
            (void)copy.isEqual(*pens);
        }
        if (MsrInfo* info = holder->info())
            const MsrInfo copy(*info);
        if (MsrOutputTable* table = holder->table())
            const MsrOutputTable copy(*table);
        if (MsrCtProfile* profile = holder->profile()) {
            // The exception is swallowed here so that the copy and the length are still tried on
            // the profile in whatever state restoreXml left it.
            try {
                profile->restoreXml();
            }
            catch (const std::exception&) {
            }
            const MsrCtProfile copy(*profile);
            (void)profile->length();
        }
        for (MsrSketchElem* elem : holder->elements()) {
            if (elem == nullptr)
                continue;
            struct NoPainter : MsrSketchPainter {
                void drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { }
            } painter;
            const Ulv::Trf2 view(2, 0, 10, 0, 2, -10);
            std::unique_ptr<MsrSketchElem> copy(elem->clone());
            // The inner loop visits the whole list again, elem included, so each ordered pair is
            // tried. Three non-null elements give 3 * 3 = 9 calls, and each element then meets its
            // own clone once more. The work grows with the square of the element count.
            for (MsrSketchElem* other : holder->elements()) {
                if (other)
                    (void)elem->intersectionCount(view, *other, Ulv::Trf2());
            }
            (void)elem->intersectionCount(view, *copy, Ulv::Trf2());
            (void)elem->distanceTo(1.0, 2.0);
            (void)elem->boundingBox(view);
            elem->paint(painter, view);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        MsrFuzz::Types types;
        const auto loaded = Ulv::loadMain<Ulv::MainPersistable>(types, bytes);
        if (loaded)
            exercise(loaded.object.get());
    }
    catch (const std::exception&) {
    }
    // The second try is separate so that the same bytes also reach the calibration reader when the
    // load above threw or gave another type.
    try {
        std::unique_ptr<TqnSD::MsrCalib> calib(TqnSD::MsrCalib::fromBytes(bytes));
    }
    catch (const std::exception&) {
    }
    return 0;
}
