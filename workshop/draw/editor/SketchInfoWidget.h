#pragma once
// The tabbed summary below the editor's layer tree: material areas, cutout counts, profile
// lengths and custom items of the shown drawing, each on its own page. The summaries are
// plain functions, so that the pages only show them.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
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

namespace DrawingModule {

struct SketchAreaEntry {
    const Tqn::Sketch* sketch = nullptr;
    double area = 0.0;
    double boundingArea = 0.0;
};

struct MaterialSum {
    const Tqn::Material* material = nullptr;
    double area = 0.0;
    double boundingArea = 0.0;
};
struct CutoutCount {
    const Tqn::CutoutInfo* cutout = nullptr;
    int count = 0;
};
struct ProfileLength {
    Tqn::SketchContour::DisplayInfoPtr displayInfo;
    double length = 0.0;
};

// Per material object (sketches without one form one group), in order of first use.
std::vector<MaterialSum> materialSums(const std::vector<SketchAreaEntry>& entries);
// Per library cutout (its 20 identity bytes), in order of first use.
std::vector<CutoutCount> cutoutCounts(const std::vector<SketchAreaEntry>& entries);
// Per display record with a profile, the summed length of its curves (contours and cutout
// contours), in order of first use.
std::vector<ProfileLength> profileLengths(const std::vector<SketchAreaEntry>& entries);

class SketchInfoWidget : public QWidget {
    Q_OBJECT
public:
    using ProfileCallback = std::function<void(const Tqn::Profile*)>;

    explicit SketchInfoWidget(QWidget* parent = nullptr);
    ~SketchInfoWidget() override;

    // Appends the pages asked for, in this order; whether at least one tab exists.
    bool addPages(bool material, bool cutouts, bool profiles, bool miscellaneous, ProfileCallback profileCallback);
    void setSketches(const std::vector<SketchAreaEntry>& entries);
    void setSketch(const Tqn::Sketch& sketch, double area, double boundingArea);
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

private:
    void addPage(const QString& title, QWidget* page);

    QTabBar* m_tabBar;
    QStackedWidget* m_stack;
    MaterialInfoWidget* m_material = nullptr;
    CutoutInfoWidget* m_cutouts = nullptr;
    ProfileInfoWidget* m_profiles = nullptr;
    MiscellaneousInfoWidget* m_miscellaneous = nullptr;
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
