#pragma once
// The insert-file command's dialog: the templater chooses a measurement or a DXF file, sees its
// contours in a preview of its own and picks two reference points on it, the first for the
// location and the second for the direction. The dialog runs its own command stack over its own
// preview measurement, so picking, panning and zooming never touch the open measurement.

#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "commands/CmdStack.h"
#include "kit/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}
namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

class CommandPan;
class CommandZoom;
class CommandSelectPoints;
class CommandWindow;

struct InsertFileDialogForm {
    QLabel* fileLabel = nullptr;
    QLineEdit* fileEdit = nullptr;
    QPushButton* fileBrowseButton = nullptr;
    QLabel* promptLabel = nullptr;
    QToolButton* panButton = nullptr;
    QToolButton* zoomButton = nullptr;
    QToolButton* zoomFitButton = nullptr;
    FieldDrawing::DrawingFrame* drawingFrame = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

class InsertFileDialog : public Kit::Dialog {
    Q_OBJECT
public:
    InsertFileDialog(QWidget* parent, Tqn::Ipc::ServiceProxies* services, CommandWindow* window);
    ~InsertFileDialog() override;

    // Runs the file choice first; rejected without showing when it is given up.
    int exec() override;

    // The complete base name of the chosen file (kitchen/plan.old.dxf gives plan.old).
    QString fileBaseName() const;
    // The preview's contours with the first reference point at the origin and the second on
    // the positive x axis; empty without two points.
    std::vector<std::unique_ptr<Ulv::Contour>> referencedContours() const;

    InsertFileDialogForm& form() { return *m_form; }
    TqnSD::MsrDataModel& preview() { return *m_preview; }
    const std::vector<Ulv::Vec3>& points() const;

public slots:
    // The browser until a usable file is loaded (true) or the browser is cancelled (false).
    bool on_fileBrowseButton_clicked();
    void on_panButton_clicked();
    void on_zoomButton_clicked();
    void on_zoomFitButton_clicked();
    void on_okButton_clicked();

private:
    void message(const QString& title, const QString& text);

    std::unique_ptr<InsertFileDialogForm> m_form;
    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<TqnSD::MsrDataModel> m_preview;
    std::unique_ptr<CmdStack> m_stack;
    std::unique_ptr<CommandSelectPoints> m_select;
    std::unique_ptr<CommandPan> m_pan;
    std::unique_ptr<CommandZoom> m_zoom;
};

} // namespace FieldCommands
