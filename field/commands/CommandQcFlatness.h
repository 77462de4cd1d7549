#pragma once
// The flatness check: raw points selected over it (the point selection runs above this base
// command) are measured against their layers' planes; "View" opens FlatnessCheckDlg with every
// point's deviation, their maximum, average and standard deviation, and an export of the
// deviations as a tab-separated text file. Nothing in the measurement changes.

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "base/Result.h"
#include "commands/Command.h"
#include "kit/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldDrawing {
class DrawingFrame;
class SelectionModel;
} // namespace FieldDrawing

namespace FieldCommands {

struct FlatnessStatistics {
    double average = 0.0;
    // The population standard deviation, never negative.
    double stdDev = 0.0;
    // The height of largest magnitude with its sign; the first of equal magnitudes.
    double maximum = 0.0;
};

// Nothing for no heights. Two passes over the differences from the first height: the mean, then
// the squared deviations from it, so that equal heights give exactly 0 and rounding never makes
// the variance negative.
std::optional<FlatnessStatistics> flatnessStatistics(std::span<const double> heights);
// Each selected raw point's height over its layer's plane (mm), in selection order.
std::vector<double> selectedPointHeights(const FieldDrawing::SelectionModel& selection);
// A height, average or maximum in the unit as the dialog and the export write it (fixed
// decimals, "."); a value that rounds to zero reads 0, never with a minus.
QString flatnessLengthText(double mm, int32_t unit);
// The export's lines: the number from 1, a tab, the height in the unit (fixed decimals, "."),
// CR LF; no header.
QByteArray flatnessExportText(std::span<const double> heights, int32_t unit);
// Writes the export beside the target and renames it over it: a failed write, flush or rename
// leaves the old file as it was. Fails with the file's own reason.
Tqn::Result<void> writeFlatnessExport(const QString& path, std::span<const double> heights, int32_t unit);

class FlatnessCheckDlg : public Kit::Dialog {
    Q_OBJECT
public:
    FlatnessCheckDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent = nullptr);
    ~FlatnessCheckDlg() override;

    // Not owned.
    void setSelection(FieldDrawing::SelectionModel* selection) { m_selection = selection; }
    // The dialog's result; 0 when it was not shown (no selection, fewer than three points).
    int exec() override;

    void fillTable(std::span<const double> heights);

    FieldDrawing::DrawingFrame* drwFrame = nullptr;
    QLabel* unitsLabel = nullptr;
    QTableWidget* devTable = nullptr;
    QPushButton* exportButton = nullptr;
    QLabel* stdDevLabel = nullptr;
    QLineEdit* stdDevEdit = nullptr;
    QLabel* avgLabel = nullptr;
    QLineEdit* avgEdit = nullptr;
    QLabel* maxLabel = nullptr;
    QLineEdit* maxEdit = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void on_exportButton_clicked();
    void on_closeButton_clicked() { accept(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    Tqn::Ipc::ServiceProxies* m_services;
    FieldDrawing::SelectionModel* m_selection = nullptr;
};

class CommandQcFlatness : public BgCommand {
    Q_OBJECT
public:
    CommandQcFlatness(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void activate() override;
    void suspend() override;
    void resume() override;
    void deactivate() override;
    bool ownsPrompt() const override { return true; }
    bool recordsPicks() const override { return true; }

public slots:
    void processPick(const TqnSD::MsrAbstractPickResult* pick) override;
    void showDialog();

private:
    void updatePrompt();
    void connectButton();
    int32_t selectedCount() const;

    Tqn::Ipc::ServiceProxies* m_services;
    FieldDrawing::DrawingFrame* m_view = nullptr;
    bool m_savedRawData = false;
    QMetaObject::Connection m_connection;
};

} // namespace FieldCommands
