#pragma once
// Gives contour elements a countertop edge profile from the library: the profile is chosen once
// on activation (and again with the prompt's "Profile" button), then the selection and every pick
// of the stacked selection command is added to it, one undo step per change.
//
// The command keeps the chosen item's library identity and its record, never a pointer into the
// measurement's profile list: an undo or a delete that drops empty profiles frees such entries.
// At each use the list's profile of that identity is found, or made again from the record.

#include <QtCore/QMetaObject>

#include <functional>
#include <optional>

#include "commands/SelectionCommand.h"
#include "measurement/MsrPick.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Profile.h"
#include "sketch/ProfileStyle.h"

class QWidget;

namespace TqnSD {
class MsrCtProfile;
}

namespace FieldCommands {

class CommandCtProfile : public SelectionCommand {
    Q_OBJECT
    // Read by the window, which ends the command again when the choice was cancelled.
    Q_PROPERTY(bool cancelled READ cancelled)
public:
    // Shows the library's profiles and returns the chosen identity (all zero: none).
    using Chooser = std::function<Tqn::LibraryId(QWidget* parent)>;

    explicit CommandCtProfile(CmdStack* stack);

    void paint(QPainter*) override { }
    bool ownsPrompt() const override { return true; }
    bool recordsPicks() const override { return false; }

    // The library's own dialog unless replaced (tests, a window without a library).
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    bool cancelled() const { return m_noProfile; }
    // The chosen item; nothing before a choice.
    const std::optional<Tqn::Profile>& chosen() const { return m_record; }

    // Lets the templater choose a profile; false when cancelled (the choice before stays).
    // NullPointerException "CommandCtProfile::selectProfile" without a view or measurement.
    bool selectProfile();
    // Adds the picked element, contour, layer or everything to the chosen profile; true when an
    // element was added. NullPointerException "CommandCtProfile::setProfile" for a pick of
    // another measurement or without a choice, WrongTypeException for another kind.
    bool setProfile(const TqnSD::MsrPickContResult& pick);
    // The measurement's profile of the chosen item, made from the record when it has none.
    TqnSD::MsrCtProfile* profileInModel();

public slots:
    void selectNewProfile();

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    bool addWhole(TqnSD::MsrCtProfile& profile, int32_t layer, int32_t poly);

    Chooser m_chooser;
    bool m_noProfile = false;
    std::optional<Tqn::Profile> m_record;
    uint32_t m_colour = 0;
    Tqn::ProfileStyle m_style;
    QMetaObject::Connection m_buttonConnection;
};

} // namespace FieldCommands
