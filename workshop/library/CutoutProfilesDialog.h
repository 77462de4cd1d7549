#pragma once
// Which edge profile, colour and line style each contour of a cutout's shape carries, and
// where the shape's origin lies. The dialog changes the caller's sketch in place and ends
// when its window is closed: Accepted only when the user answered Yes to saving a change.

#include "sketch/Point.h"
#include "sketch/ProfileStyle.h"

#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QCloseEvent;
class QLabel;
class QToolButton;

namespace Tqn {
struct LibraryId;
struct Profile;
class Sketch;
class Shapes2DWidget;
class Shapes2DZoomWidget;
} // namespace Tqn

namespace LibraryModule {

class LibraryDatabase;

// The button that picks a profile, made by whoever knows how to offer the library's profiles
// (the Draw module): a child of parent offering the profiles of database (the dialog's, may be
// null), preset to the remembered profile, calling selected with every profile the user picks
// (number 0: none).
using ProfileSelected = std::function<void(const Tqn::Profile&, const QColor&, const Tqn::ProfileStyle&)>;
using ProfileButtonFactory = std::function<QToolButton*(
    QWidget* parent, LibraryDatabase* database, const Tqn::LibraryId& preset, ProfileSelected selected)>;

class CutoutProfilesDialog : public QDialog {
    Q_OBJECT
public:
    // Without a factory the profile button offers nothing (profiles come only through
    // onProfileSelected).
    CutoutProfilesDialog(
        Tqn::Sketch& sketch, LibraryDatabase* database, QWidget* parent, const ProfileButtonFactory& makeButton = {});
    ~CutoutProfilesDialog() override;

    bool isModified() const { return m_modified; }
    Tqn::Shapes2DWidget* view() const;
    QToolButton* profileButton() const;
    QToolButton* originButton() const;
    QLabel* messageLabel() const;

public slots:
    void onProfileSelected(const Tqn::Profile& profile, const QColor& color, const Tqn::ProfileStyle& style);
    void on_originButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void moveOrigin(Tqn::Point2D point);

    struct Form;
    std::unique_ptr<Form> m_form;
    Tqn::Sketch* m_sketch;
    bool m_modified = false;
};

// Decodes the contour list bytes (unreadable ones as an empty sketch), runs the dialog modally
// and, only when it is accepted, replaces the bytes with the edited contours.
bool editCutoutProfiles(
    QByteArray& shape, LibraryDatabase* database, QWidget* parent, const ProfileButtonFactory& makeButton = {});

} // namespace LibraryModule
