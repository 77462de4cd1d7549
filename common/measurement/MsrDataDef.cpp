/*
 * Fills the type sets that tie each persistent class of the measurement model to the name it is
 * registered under. The base constructor enters the calibration classes and the derived
 * constructor then adds the measurement classes, so a full set holds both groups in that order.
 * The static functions do the same work on a set passed in, and each adds only its own group.
 * Measurement classes can be held back by name, and the full registration is the same run with
 * nothing held back.
 */
#include "measurement/MsrDataDef.h"

#include <string_view>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/PGeometry.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrDimParam.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "measurement/MsrSummary.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

MsrBaseDataDef::MsrBaseDataDef(uint32_t firstId, uint32_t secondId)
    : Ulv::PersistentTypeDef(firstId, secondId)
{
    // Every class of the measurement sets owns through owning references or claims.
    setOwnershipDeclared(true);
    // The name resolves to this class's own static function, even while a MsrDataDef is being
    // built. The function of the same name there runs later, from that class's constructor body,
    // so neither group is entered twice.
    registerTypes(*this);
}

void MsrBaseDataDef::registerTypes(Ulv::PersistentTypeDef& set)
{
    // The registered name is given apart from the C++ type: the vectors and transforms belong to
    // another namespace yet carry the same prefix, and renaming a class in code leaves its
    // registered name as it was.
    set.addType<MsrObject>("dravik.tracelon8.MsrObject");
    set.addType<MsrPen>("dravik.tracelon8.MsrPen");
    set.addType<MsrPenList>("dravik.tracelon8.MsrPenList");
    set.addType<MsrCalib>("dravik.tracelon8.MsrCalib");
    set.addType<Ulv::PVec2>("dravik.tracelon8.PVec2");
    set.addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
    set.addType<Ulv::PTrf2>("dravik.tracelon8.PTrf2");
    set.addType<Ulv::PTrf3>("dravik.tracelon8.PTrf3");
}

MsrDataDef::MsrDataDef(uint32_t firstId, uint32_t secondId)
    : MsrBaseDataDef(firstId, secondId)
{
    // The base constructor has finished by now, so declared ownership is on and the calibration
    // classes are already in the set.
    registerTypes(*this);
}

// The classes in the order of the measurement format's type table; classes
// that join the model later take their place in this order.
namespace {

// Registers unless the test of a single class's absence left the name out.
struct Registrar {
    // Both members refer to storage of the caller. The list does not own its names either, so a
    // Registrar must not outlive the call it was made in.
    Ulv::PersistentTypeDef& set;
    std::initializer_list<std::string_view> omitted;

    bool omits(std::string_view name) const
    {
        // Names are compared by their full text. Omitting "dravik.tracelon8.MsrDim" leaves out
        // that one class and keeps "dravik.tracelon8.MsrDimLinear". With an empty list the loop
        // never runs and nothing is omitted.
        for (std::string_view o : omitted) {
            if (o == name)
                return true;
        }
        return false;
    }
    template <class T> void type(const char* name) const
    {
        // An omitted class is passed over without leaving a gap entry; the classes after it keep
        // their order relative to each other.
        if (!omits(name))
            set.addType<T>(name);
    }
    template <class T> void abstract(const char* name) const
    {
        if (!omits(name))
            set.addAbstractType<T>(name);
    }
};

} // namespace

void MsrDataDef::registerTypes(Ulv::PersistentTypeDef& set)
{
    // The full set goes through the same sequence as a reduced one, so a class added below reaches
    // both.
    registerTypesExcept(set, {});
}

// A name in the list that no test below asks for has no effect and raises no error. That holds for
// "dravik.tracelon8.MsrTubeModelPersistable", which is added inside a group tested under another
// name.
void MsrDataDef::registerTypesExcept(Ulv::PersistentTypeDef& set, std::initializer_list<std::string_view> omitted)
{
    const Registrar r { set, omitted };
    r.type<MsrPoint>("dravik.tracelon8.MsrPoint");
    r.type<MsrPointList>("dravik.tracelon8.MsrPointList");
    r.type<MsrPoly>("dravik.tracelon8.MsrPoly");
    r.type<MsrLayer>("dravik.tracelon8.MsrLayer");
    r.type<MsrLayerList>("dravik.tracelon8.MsrLayerList");
    if (!r.omits("dravik.tracelon8.MsrLeapDef"))
        registerLeapTypes(set);
    r.type<MsrInfo>("dravik.tracelon8.MsrInfo");
    r.type<MsrDataModel>("dravik.tracelon8.MsrDataModel");
    r.type<MsrDataModelSummary>("dravik.tracelon8.MsrDataModelSummary");
    r.type<MsrCtInfo>("dravik.tracelon8.MsrCtInfo");
    r.type<MsrDataProject>("dravik.tracelon8.MsrDataProject");
    r.type<MsrDataProjectSummary>("dravik.tracelon8.MsrDataProjectSummary");
    r.abstract<MsrDim>("dravik.tracelon8.MsrDim");
    r.type<MsrDimLinear>("dravik.tracelon8.MsrDimLinear");
    r.type<MsrDimAngle>("dravik.tracelon8.MsrDimAngle");
    r.type<MsrDimRadius>("dravik.tracelon8.MsrDimRadius");
    r.type<MsrDimParam>("dravik.tracelon8.MsrDimParam");
    r.type<MsrDimList>("dravik.tracelon8.MsrDimList");
    // Here the registered name differs from the class name by its ending. A caller who wants the
    // class left out must give the registered form, with "Abstract" at the end.
    r.abstract<MsrSketchElem>("dravik.tracelon8.MsrSketchElemAbstract");
    r.type<MsrSketchLine>("dravik.tracelon8.MsrSketchLine");
    r.type<MsrSketchArc>("dravik.tracelon8.MsrSketchArc");
    r.type<MsrSketchCircle>("dravik.tracelon8.MsrSketchCircle");
    r.type<MsrSketchGroup>("dravik.tracelon8.MsrSketchGroup");
    r.type<MsrSketch>("dravik.tracelon8.MsrSketch");
    r.type<MsrSketchList>("dravik.tracelon8.MsrSketchList");
    r.type<MsrCtProfileElem>("dravik.tracelon8.MsrCtProfileElem");
    r.type<MsrCtProfile>("dravik.tracelon8.MsrCtProfile");
    r.type<MsrCtProfileList>("dravik.tracelon8.MsrCtProfileList");
    r.abstract<MsrCtLinkObject>("dravik.tracelon8.MsrCtLinkObjectAbstract");
    r.type<MsrCtLinkProfile>("dravik.tracelon8.MsrCtLinkProfile");
    r.type<MsrCtLinkMaterial>("dravik.tracelon8.MsrCtLinkMaterial");
    r.type<MsrCtLinkCutout>("dravik.tracelon8.MsrCtLinkCutout");
    r.type<MsrCtLinkUser>("dravik.tracelon8.MsrCtLinkUser");
    r.type<MsrCtLinkList>("dravik.tracelon8.MsrCtLinkList");
    r.type<MsrOutputTable>("dravik.tracelon8.MsrOutputTable");
    r.type<MsrOutputTableList>("dravik.tracelon8.MsrOutputTableList");
    // The group is added straight to the set, past the Registrar, so this single test decides for
    // all four classes.
    if (!r.omits("dravik.tracelon8.MsrTubeCheckData")) {
        set.addType<MsrTubeModelPersistable>("dravik.tracelon8.MsrTubeModelPersistable");
        set.addType<MsrTubeCheckTolerancePersistable>("dravik.tracelon8.MsrTubeCheckTolerancePersistable");
        set.addType<MsrTubeCheckDataPersistable>("dravik.tracelon8.MsrTubeCheckDataPersistable");
        set.addType<MsrTubeCheckData>("dravik.tracelon8.MsrTubeCheckData");
    }
    r.type<MsrSignature>("dravik.tracelon8.MsrSignature");
    r.abstract<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    r.type<MsrAttrDefInteger>("dravik.tracelon8.MsrAttrDefInteger");
    r.type<MsrAttrDefDouble>("dravik.tracelon8.MsrAttrDefDouble");
    r.type<MsrAttrDefString>("dravik.tracelon8.MsrAttrDefString");
    r.type<MsrAttrDefRemark>("dravik.tracelon8.MsrAttrDefRemark");
    r.type<MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    r.type<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    r.type<MsrAttrCustom>("dravik.tracelon8.MsrAttrCustom");
    r.type<MsrAttrCustomAttr>("dravik.tracelon8.MsrAttrCustomAttr");
    r.type<MsrAttrList>("dravik.tracelon8.MsrAttrList");
    r.type<Ulv::Contour>("dravik.traceloncalc.Quorl_Contour");
    // The contour's elements register themselves, and no omitted name reaches them: a set without
    // the contour class still receives them.
    Ulv::Elem::registerTypes(set);
}

} // namespace TqnSD
