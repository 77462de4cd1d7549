/*
 * Builds the project in memory with plain setters, without reading a file. sampleProject creates
 * each opening, lets fillCommon set what the kinds share and, for one single and one double door,
 * fillDoor set the door fields, then adds the values of the kind and appends it. The number given
 * to fillCommon selects an odd or an even variant, so that opposite cases occur in one project.
 * The Fill value is passed down unchanged and adds or alters only a few fields. Two openings are
 * appended just as constructed, which keeps the default values in the sample too.
 */
#pragma once
// A door project with an opening of every kind, shared by the opening tests and
// the field audit: the usual sample, or one with every stored field set (the
// audit must see each field written and read).

#include <memory>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"
#include "measurement/doors/Opening.h"

namespace DoorSamples {

using namespace TqnSD;

// Usual leaves some members as constructed, among them the door tolerance, the panel suggestion
// and the smallest blank of the single door. EveryField sets these as well and uses larger numbers
// for state and hinge count.
enum class Fill { Usual, EveryField };

// Odd n gives a named opening that has failed, even n one with an empty name that has not. The
// date also moves with n, so openings filled with different numbers can be told apart.
inline void fillCommon(Opening& o, int n, Fill fill)
{
    o.setName(n % 2 ? u"Front door" : u"");
    o.setTemplateName(u"Tpl");
    // The full form also sets the state bits above the low byte.
    o.setState(fill == Fill::EveryField ? 3 + 200 * (n % 2) : 3);
    o.setFailed(n % 2 == 1);
    o.setNcExported(true);
    o.model().setName(u"Measurement");
    o.setForcedOpeningPntReq(n);
    o.setForcedLockPntReq(-1);
    o.setForcedHingePntReq(2);
    o.setMsrCorner(0);
    o.setMsrFrameCheck(1);
    o.setFrameCheckTolerance(2.5);
    o.appendFrameCheckPoint(Ulv::Vec3(1, 2, 3));
    o.appendFrameCheckPoint(Ulv::Vec3(-4, 5.5, 6e3));
    o.setStyle(u"Shaker");
    o.setThickness(u"1 3/8");
    // A null text, in contrast to the empty name of the even openings, so the sample holds null,
    // empty and filled texts side by side.
    o.setRemark(nullptr);
    o.setPosition(0);
    o.setUserPosition(2);
    o.setMsrDateTime(1700000000LL + n);
    o.setStoredPlaneTrf(true);
    o.placement().side = 2;
    o.placement().widthOffset = 1.5;
    o.placement().heightOffset = -0.5;
    // Of the numbers used below, 0, 4 and 6 get a production and 1, 5 and 7 do not, so both a
    // present and an absent production are stored.
    if (n % 2 == 0) {
        o.setProduction(new OpeningProduction);
        o.production()->active()->name = DoorText(u"Leaf");
        o.production()->active()->cycliTypes().append(u"Drill");
        if (fill == Fill::EveryField)
            o.production()->passive()->machineConfig = DoorText();
    }
    o.setTrfPointsOnLoad(false);
}

inline void fillDoor(BaseDoor& d, Fill fill)
{
    d.setOpeningTol(1.0);
    d.setOpeningBottomTol(2.0);
    d.setOpeningTopTol(1.0);
    if (fill == Fill::EveryField)
        d.setDoorTol(0.5);
    d.setDoorTopTol(0.75);
    d.setOpeningApproved(true);
    d.setReveal(3.0);
    d.setTopReveal(4.0);
    d.setFloorReveal(5.0);
    d.setFloorOffset(-6.0);
    d.setFloorRef(u"FFL");
    d.setFloorAlignment(1);
    d.setSwing(1);
    d.setHanding(0);
    // Hinges, locks and panel exist in a newly made door and are only filled here, whereas the
    // blank panel and its suggestion have to be created and handed over.
    d.hinges()->msr = 1;
    // 200 lies above 127, so a count that is stored in one byte and read back as signed would show
    // up as a wrong number.
    d.hinges()->qty = fill == Fill::EveryField ? 200 : 3;
    d.hinges()->backset = DoorText(u"2 3/8");
    d.locks()->qty = 1;
    d.locks()->type3 = DoorText(u"Dead");
    d.panel()->present = 1;
    d.panel()->height = 400;
    d.setBlankPanel(new LibDefBlankDoor(u"Panel", 800, 400));
    if (fill == Fill::EveryField)
        d.setPanelSuggestion(new LibDefBlankDoor(u"PS", 801, 401));
}

inline std::unique_ptr<Project> sampleProject(Fill fill = Fill::Usual)
{
    auto project = std::make_unique<Project>();
    project->setName(u"Job 9");
    project->setAuthor(u"Ann");
    project->setDateTime(u"2026-12-16 10:00");
    project->setRemark(nullptr);
    project->setLibVersion(u"2.3");

    auto* single = new OpeningInterior;
    fillCommon(*single, 0, fill);
    fillDoor(*single, fill);
    single->setHingeSide(0);
    single->setDoorApproved(true);
    single->leaf(true).blank.reset(new LibDefBlankDoor(u"B30", 762, 2032));
    // A single door uses leaf(true) alone. In the usual sample its smallest blank stays null, so a
    // leaf with an absent record is covered as well.
    if (fill == Fill::EveryField)
        single->leaf(true).blankMin.reset(new LibDefBlankDoor(u"B29", 761, 2031));
    single->leaf(true).blankSuggestion.reset(new LibDefBlankDoor(u"S", 760, 2030));
    single->leaf(true).deviation.reset(new DoorDeviation);
    single->leaf(true).deviation->left = 1.25;
    project->appendOpening(single);

    auto* dbl = new OpeningExteriorDbl;
    fillCommon(*dbl, 1, fill);
    fillDoor(*dbl, fill);
    dbl->setActiveSide(1);
    dbl->setDoubleType(0);
    dbl->setDoubleSwing(1);
    dbl->setSplit(455);
    dbl->setSplitHeight(2000);
    dbl->setAstragal(12);
    // The double-door edits put the door back to state 0 and unexported.
    dbl->setState(fill == Fill::EveryField ? 203 : 3);
    dbl->setNcExported(true);
    dbl->setActiveDoorApproved(true);
    dbl->leaf(true).blankMin.reset(new LibDefBlankDoor(u"AM", 400, 2000));
    // The second leaf gets a blank whose name is null, and its smallest blank is not set, while
    // the first leaf has just the smallest one.
    dbl->leaf(false).blank.reset(new LibDefBlankDoor(nullptr, 410, 2001));
    dbl->leaf(false).deviation.reset(new DoorDeviation);
    project->appendOpening(dbl);

    // Neither of these two goes through fillCommon or fillDoor.
    project->appendOpening(new OpeningExterior);
    project->appendOpening(new OpeningInteriorDbl);

    auto* prehung = new OpeningPrehung;
    fillCommon(*prehung, 4, fill);
    prehung->setWidth(900);
    prehung->setHeight(2100);
    prehung->setJambSize(u"4 9/16");
    prehung->setHanding(1);
    project->appendOpening(prehung);

    auto* bifold = new OpeningBifold;
    fillCommon(*bifold, 5, fill);
    bifold->setDeductionWidth(10);
    bifold->setDeductionHeight(20);
    bifold->setTypeOfTrack(u"Top");
    bifold->setDoorQty(4);
    bifold->setHanding(0);
    project->appendOpening(bifold);

    auto* bypass = new OpeningBypass;
    fillCommon(*bypass, 6, fill);
    bypass->setDeductionHeight(30);
    bypass->setTypeOfTrack(u"");
    bypass->setTypeOfPull(u"Cup");
    bypass->setDoorQty(2);
    project->appendOpening(bypass);

    auto* free = new OpeningFreeForm;
    fillCommon(*free, 7, fill);
    project->appendOpening(free);
    return project;
}

} // namespace DoorSamples
