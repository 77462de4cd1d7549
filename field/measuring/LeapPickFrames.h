#pragma once
// The leap pages on points of the measurement: the four reference points were measured as points
// of the measurement (before the move, or after it), and are picked in a drawing of the page's own
// instead of being measured again. The picks take the place of the measured points: the same
// checks, name question and stored leap definition, or the same connection.

#include "measuring/ConnectLeapFrame.h"
#include "measuring/NewLeapFrame.h"

namespace FieldMeasuring {

class NewLeapPickFrame : public NewLeapFrame {
    Q_OBJECT
public:
    explicit NewLeapPickFrame(QWidget* parent = nullptr);
    ~NewLeapPickFrame() override;

    // The page opens on model, shown in its drawing, with the proposed name and no points; it
    // returns to window's page history when it closes. False without a model.
    bool start(TqnSD::MsrDataModel* model, FieldCore::FieldWindow* window);
};

class ConnectLeapPickFrame : public ConnectLeapFrame {
    Q_OBJECT
public:
    explicit ConnectLeapPickFrame(QWidget* parent = nullptr);
    ~ConnectLeapPickFrame() override;

    // As NewLeapPickFrame::start, to connect to the leap at leapIndex, whose points the drawing
    // numbers; IndexOutOfBoundsException "MsrDataModel::getLeapDef" outside the model's leaps.
    bool start(TqnSD::MsrDataModel* model, int leapIndex, FieldCore::FieldWindow* window);

protected:
    // Taken in the arm's coordinates of the set-up it was measured from, as the connection takes
    // measured points.
    Ulv::Vec3 mapPickedPoint(const Ulv::Vec3& point) const override;
};

} // namespace FieldMeasuring
