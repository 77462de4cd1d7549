/*
 * Adds contour elements to a countertop profile of the measurement, with the profile chosen
 * through m_chooser. selectProfile fills m_record, m_colour and m_style together, and
 * profileInModel turns them back into a list entry whenever setProfile needs one. Activation runs
 * the choice, applies it to the current selection inside one undo step and ends in onResume, which
 * sets the prompt and connects the button. Later picks enter through onPick, each in its own step.
 * A choice has to exist before setProfile runs, since it throws without m_record.
 */
#include "commands/CommandCtProfile.h"

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "drawing/SelectionModel.h"
#include "library/Library.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

namespace FieldCommands {

CommandCtProfile::CommandCtProfile(CmdStack* stack)
    : SelectionCommand(stack, nullptr)
    , m_chooser([](QWidget* parent) { return FieldDrawing::SelectLibraryItemDialog::selectProfile(parent); })
{
}

bool CommandCtProfile::selectProfile()
{
    if (!view() || !model())
        throw Ulv::NullPointerException("CommandCtProfile::selectProfile");
    // An empty chooser yields the default identity and so takes the same path as a cancelled
    // dialog: false, with the earlier record, colour and style untouched.
    const Tqn::LibraryId id = m_chooser ? m_chooser(view()) : Tqn::LibraryId {};
    if (id == Tqn::LibraryId {})
        return false;
    // A profile the measurement has already gives the name and style; else the library's record.
    const TqnSD::MsrCtProfileList& list = model()->getCtProfileList();
    // The list is searched before the library is opened, so a profile already in use can be chosen
    // again even when no library opens.
    for (int32_t k = 0; k < list.count(); ++k) {
        const TqnSD::MsrCtProfile& p = list.get(k);
        if (p.shape() && p.shape()->id == id) {
            m_record = *p.shape();
            m_colour = p.color();
            m_style.lineWidth = p.lineWidth();
            m_style.dashPattern = p.dashPattern();
            return true;
        }
    }
    std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (!library)
        return false;
    QColor colour(Qt::black);
    Tqn::ProfileStyle style;
    style.lineWidth = Tqn::ProfileStyle::kDefaultLineWidth;
    Tqn::Profile record = library->itemRecord(id, &colour, &style);
    // The identity is what later uses find the profile by, whatever the record held.
    record.id = id;
    // The three members change together, after the last call that reads the library, so an
    // exception from itemRecord leaves the previous choice whole.
    m_record = std::move(record);
    // rgb() carries alpha in the top byte and the mask drops it: opaque red 0xFFFF0000 is kept as
    // 0x00FF0000.
    m_colour = static_cast<uint32_t>(colour.rgb()) & 0x00FFFFFFu;
    m_style = style;
    return true;
}

TqnSD::MsrCtProfile* CommandCtProfile::profileInModel()
{
    TqnSD::MsrDataModel* m = model();
    if (!m || !m_record)
        return nullptr;
    TqnSD::MsrCtProfileList& list = m->getCtProfileList();
    // Matching goes by library identity and not by name, so repeated picks with the same choice
    // share one entry.
    for (int32_t k = 0; k < list.count(); ++k)
        if (list.get(k).shape() && list.get(k).shape()->id == m_record->id)
            return &list.get(k);
    auto made = std::make_unique<TqnSD::MsrCtProfile>(&list, &*m_record);
    TqnSD::MsrCtProfile* profile = made.get();
    // release hands the entry over to the list, so the raw pointer has to be taken first for the
    // setters below.
    list.append(made.release());
    profile->setLineWidth(m_style.lineWidth);
    profile->setColor(m_colour);
    profile->setDashPattern(m_style.dashPattern);
    list.markModified();
    return profile;
}

// The layer index has to be valid on entry. Elements that addElement turns down do not stop the
// loop; one that is taken is enough for true.
bool CommandCtProfile::addWhole(TqnSD::MsrCtProfile& profile, int32_t layer, int32_t poly)
{
    TqnSD::MsrPoly* p = model()->layers()[layer].polyAt(poly);
    if (!p || !p->contour())
        return false;
    bool added = false;
    for (auto it = p->contour()->begin(); !it.atEnd(); it.next())
        if (*it && profile.addElement(layer, poly, **it))
            added = true;
    return added;
}

bool CommandCtProfile::setProfile(const TqnSD::MsrPickContResult& pick)
{
    TqnSD::MsrDataModel* m = model();
    // Indices mean something only within the measurement they were picked in, so a pick of another
    // model is refused before they are used.
    if (!m || pick.model() != m || !m_record)
        throw Ulv::NullPointerException("CommandCtProfile::setProfile");
    if (pick.layerIndex() < 0 || pick.polyIndex() < 0)
        return false;
    const int32_t kind = pick.kind();
    if (kind < TqnSD::MsrAbstractPickResult::ElementKind || kind > TqnSD::MsrAbstractPickResult::ModelKind)
        throw Ulv::WrongTypeException("CommandCtProfile::setProfile");
    // Fetched only after the checks above, so a pick they refuse leaves no empty profile in the
    // list.
    TqnSD::MsrCtProfile* profile = profileInModel();
    if (!profile)
        throw Ulv::NullPointerException("CommandCtProfile::setProfile");
    switch (kind) {
    case TqnSD::MsrAbstractPickResult::ElementKind: {
        if (!pick.getPoly() || !pick.hasFreshElement() || !pick.element())
            throw Ulv::NullPointerException("CommandCtProfile::setProfile");
        return profile->addElement(pick.layerIndex(), pick.polyIndex(), *pick.element());
    }
    case TqnSD::MsrAbstractPickResult::PolyKind:
        if (!pick.getPoly())
            throw Ulv::NullPointerException("CommandCtProfile::setProfile");
        return addWhole(*profile, pick.layerIndex(), pick.polyIndex());
    case TqnSD::MsrAbstractPickResult::LayerKind: {
        TqnSD::MsrLayer* layer = pick.getLayer();
        if (!layer)
            throw Ulv::NullPointerException("CommandCtProfile::setProfile");
        bool added = false;
        // addWhole stands on the left so that it runs for every contour; with added first, the ||
        // would skip the rest after one success.
        for (int32_t j = 0; j < layer->count(); ++j)
            added = addWhole(*profile, pick.layerIndex(), j) || added;
        return added;
    }
    default: {
        bool added = false;
        for (int32_t i = 0; i < m->layers().count(); ++i)
            for (int32_t j = 0; j < m->layers()[i].count(); ++j)
                added = addWhole(*profile, i, j) || added;
        return added;
    }
    }
}

void CommandCtProfile::onActivate()
{
    m_noProfile = false;
    m_record.reset();
    if (!view() || !model()) {
        finish();
        return;
    }
    // A cancelled choice only sets the flag. onResume is not reached, so neither the prompt nor
    // the button is set up.
    if (!selectProfile()) {
        m_noProfile = true;
        return;
    }
    if (!view()->options().displayCtProfiles) {
        view()->setDisplayCtProfiles(true);
        view()->update();
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    // A selection of dimensions alone also enters here: picks stays empty, the step reports no
    // change, and the selection is still cleared.
    if (selection && (selection->contCount() > 0 || selection->dimCount() > 0)) {
        std::vector<TqnSD::MsrPickContResult> picks;
        for (int32_t i = 0; i < selection->contCount(); ++i)
            picks.push_back(selection->getCont(i));
        TqnSD::MsrDataModel* m = model();
        (void)m->undoStack().runStep(*m, -1, TqnSD::MsrUndo::LayersChanged, [&] {
            bool changed = false;
            for (const TqnSD::MsrPickContResult& pick : picks)
                changed = setProfile(pick) || changed;
            return changed;
        });
        clearSelection();
        refresh();
    }
    onResume();
}

void CommandCtProfile::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    if (pick.kind() < TqnSD::MsrAbstractPickResult::ElementKind || pick.kind() > TqnSD::MsrAbstractPickResult::ModelKind
        || !model())
        return;
    const auto* cont = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick);
    if (!cont)
        return;
    TqnSD::MsrDataModel* m = model();
    (void)m->undoStack().runStep(*m, -1, TqnSD::MsrUndo::LayersChanged, [&] { return setProfile(*cont); });
    refresh();
}

void CommandCtProfile::updatePrompt()
{
    // With no panel, or one of another type, the message is still set and only the button part is
    // left out.
    PromptPanel* p = dynamic_cast<PromptPanel*>(stack()->promptPanel());
    if (p)
        p->setCmdMode(false, true);
    const QString name = m_record ? QString::fromStdString(m_record->name) : tr("Unknown");
    setPromptMessage(tr("Select an element to add the \"%1\" profile.").arg(name));
    if (!p)
        return;
    p->form().pushButton->setText(tr("Profile"));
    p->form().pushButton->show();
}

// A cancelled choice here leaves m_noProfile and the record alone, so further picks go on with the
// earlier profile.
void CommandCtProfile::selectNewProfile()
{
    guarded([&] {
        if (view() && model() && selectProfile())
            updatePrompt();
    });
}

void CommandCtProfile::onSuspend()
{
    if (m_buttonConnection)
        disconnect(m_buttonConnection);
    m_buttonConnection = {};
}

void CommandCtProfile::onResume()
{
    updatePrompt();
    PromptPanel* p = dynamic_cast<PromptPanel*>(stack()->promptPanel());
    // The handle prevents a second connection when onResume runs twice without a suspend in
    // between; two would open the chooser twice for one click.
    if (p && !m_buttonConnection)
        m_buttonConnection = connect(p, &PromptPanel::buttonClicked, this, &CommandCtProfile::selectNewProfile);
}

void CommandCtProfile::onDeactivate()
{
    // Deactivation needs the same disconnect, or a later click on the panel's button would still
    // reach this command.
    onSuspend();
}

} // namespace FieldCommands
