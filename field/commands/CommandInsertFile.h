#pragma once
// Brings the contours of another drawing (a measurement or a DXF file) into the open
// measurement: the dialog gives them relative to two reference points of the file; the templater
// picks a location and a direction point on the measured contours, fine-tunes with move and
// rotate steps in the insert-file panel, and applies: a new layer at the end, in the plane of the
// picked geometry, as one undo step.

#include <QtCore/QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commands/DrawingCommand.h"
#include "measurement/MsrLayer.h"

namespace FieldCore {
class InsertFilePanel;
}

namespace FieldCommands {

// What the dialog hands over once accepted.
struct InsertedFile {
    QString baseName;
    std::vector<std::unique_ptr<Ulv::Contour>> contours;
};
// Runs the file choice over the view; nothing when it is given up.
using InsertFileSource = std::function<std::optional<InsertedFile>(QWidget* view)>;

class CommandInsertFile : public DrawingCommand {
    Q_OBJECT
public:
    enum Step : int32_t { ChoosingFile = 0, ReferencePoints = 1, Moving = 2, Rotating = 3 };

    CommandInsertFile(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandInsertFile() override;

    // Without a panel the command finds it in the view's window by its name "insertFilePanel".
    void setPanel(FieldCore::InsertFilePanel* panel);
    void setSource(InsertFileSource source) { m_source = std::move(source); }

    void paint(QPainter* painter) override;

    Step step() const { return m_step; }
    const TqnSD::MsrLayer& pendingLayer() const { return *m_pending; }
    bool hasLocation() const { return m_location.isValid(); }
    bool hasDirection() const { return m_direction.isValid(); }

public slots:
    void onContinueButton_clicked();
    void onApplyButton_clicked();
    void onMoveButton_clicked();
    void onRotateButton_clicked();
    void onRotateCwButton_clicked();
    void onRotateCcwButton_clicked();
    void onMoveLeftButton_clicked();
    void onMoveRightButton_clicked();
    void onMoveUpButton_clicked();
    void onMoveDownButton_clicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    FieldCore::InsertFilePanel* insertPanel();
    void connectPanel(bool on);
    void refreshPanel();
    void hidePanel();
    void move(double dx, double dy);
    void turn(double degrees);
    void place();

    Step m_step = ChoosingFile;
    FieldCore::InsertFilePanel* m_panel = nullptr;
    std::unique_ptr<TqnSD::MsrLayer> m_pending = std::make_unique<TqnSD::MsrLayer>();
    TqnSD::MsrPickContResult m_location;
    TqnSD::MsrPickContResult m_direction;
    InsertFileSource m_source;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace FieldCommands
