#pragma once
// The tabbed summary below the editor's layer tree: material areas, cutout counts, profile
// lengths and custom items of the shown drawing, each on its own page. The summaries are
// plain functions, so that the pages only show them.
//
// The net area of a large drawing takes long (every contour against every other), and the
// editor names a new sketch after each change and each open: setSketchLater fills the pages
// once after the event that named it, only while they are shown, and asks for the areas only
// while the material page is the current one.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sketch/CustomItem.h"
#include "sketch/Sketch.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/panels/ItemInfoWidgets.h"
#include "workshop/draw/panels/MaterialInfoWidget.h"
#include "workshop/draw/panels/MiscellaneousInfoWidget.h"
#include "workshop/draw/panels/ProfileInfoWidget.h"

class QStackedWidget;
class QTabBar;
class QComboBox;
class QPushButton;
class QShowEvent;
class QTimer;

namespace DrawingModule {

struct SketchAreaEntry {
    const Tqn::Sketch* sketch = nullptr;
    // The shape area; nothing when the sketch has no closed outline (or nobody measured it).
    std::optional<double> area = std::nullopt;
    double boundingArea = 0.0;
    // What the pages call the sketch (a piece's name), or nothing.
    std::string name = {};
};

struct CutoutCount {
    const Tqn::CutoutInfo* cutout = nullptr;
    int count = 0;
};
struct ProfileLength {
    Tqn::SketchContour::DisplayInfoPtr displayInfo;
    double length = 0.0;
};

// The shape area of a sketch: the stone its closed outline holds, the openings of its library
// cutouts taken away, by the one rule every module measures a piece by (sketch/ClosedOutline.h:
// runs joined where their ends meet, holes away; open lines beside count nothing). Nothing when
// the sketch has no closed outline, which the page says in words.
std::optional<double> shapeArea(const Tqn::Sketch& sketch);
// Per material object (sketches without one form one group), in order of first use.
std::vector<MaterialUsage> materialSums(const std::vector<SketchAreaEntry>& entries);
// Per library cutout (its 20 identity bytes), in order of first use.
std::vector<CutoutCount> cutoutCounts(const std::vector<SketchAreaEntry>& entries);
// Per display record with a profile, the summed length of its curves (contours and cutout
// contours), in order of first use.
std::vector<ProfileLength> profileLengths(const std::vector<SketchAreaEntry>& entries);

class SketchInfoWidget : public QWidget {
    Q_OBJECT
public:
    using ProfileCallback = std::function<void(const Tqn::Profile*)>;
    // The shape area (nothing without a closed outline) and the bounding-rectangle area.
    using AreaFunction = std::function<std::pair<std::optional<double>, double>(const Tqn::Sketch& sketch)>;

    explicit SketchInfoWidget(QWidget* parent = nullptr);
    ~SketchInfoWidget() override;

    // Appends the pages asked for, in this order; whether at least one tab exists.
    bool addPages(bool material, bool cutouts, bool profiles, bool miscellaneous, ProfileCallback profileCallback);
    // Fill the pages at once (and drop what setSketchLater left pending).
    void setSketches(const std::vector<SketchAreaEntry>& entries);
    void setSketch(const Tqn::Sketch& sketch, std::optional<double> area, double boundingArea);
    // The sketch the pages are to show, held until they show it; null empties them at once.
    // Calls in a row fill the pages once, after the current event.
    void setSketchLater(std::shared_ptr<const Tqn::Sketch> sketch, AreaFunction areas);
    // Fills what is pending and shown now: the material page only while it is current.
    void updatePendingPages();
    // Whether a page still waits for the sketch of setSketchLater.
    bool hasPendingPages() const { return m_pendingSketch != nullptr; }
    void setCustomItems(std::vector<DrawingData::CustomItemPtr> items);

    QTabBar* tabBar() const { return m_tabBar; }
    QStackedWidget* stackedWidget() const { return m_stack; }
    MaterialInfoWidget* materialPage() const { return m_material; }
    CutoutInfoWidget* cutoutsPage() const { return m_cutouts; }
    ProfileInfoWidget* profilesPage() const { return m_profiles; }
    MiscellaneousInfoWidget* miscellaneousPage() const { return m_miscellaneous; }

signals:
    void changeMaterial(const Tqn::Material* material);
    void addCustomItem(const Tqn::CustomItem& item);
    void removeCustomItem(const Tqn::CustomItem& item);
    void changeCustomItemQuantity(const Tqn::CustomItem& item, int quantity);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addPage(const QString& title, QWidget* page);
    void fillPages(const std::vector<SketchAreaEntry>& entries, bool material, bool lists);

    QTabBar* m_tabBar;
    QStackedWidget* m_stack;
    MaterialInfoWidget* m_material = nullptr;
    CutoutInfoWidget* m_cutouts = nullptr;
    ProfileInfoWidget* m_profiles = nullptr;
    MiscellaneousInfoWidget* m_miscellaneous = nullptr;
    QTimer* m_pendingTimer;
    std::shared_ptr<const Tqn::Sketch> m_pendingSketch;
    AreaFunction m_pendingAreas;
    bool m_materialPending = false;
    bool m_listsPending = false;
};

// A combo box of a document's drawings by name (the first of names equal but for case),
// with a small button "Use current drawing".
class SelectDrawingWidget : public QWidget {
    Q_OBJECT
public:
    SelectDrawingWidget();
    ~SelectDrawingWidget() override;

    void setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings);
    // The drawing index of the current item, -1 when none.
    int selectedDrawing() const;
    QComboBox* comboBox() const { return m_combo; }
    QPushButton* button() const { return m_button; }

signals:
    void changeToCurrentDrawing();
    void selectedDrawingChanged(int index);

public slots:
    void onComboActivated(int row);

private:
    QComboBox* m_combo;
    QPushButton* m_button;
};

} // namespace DrawingModule
