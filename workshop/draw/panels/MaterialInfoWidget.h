#pragma once
// The "Material" page of the sketch information: one row per material of the shown sketches
// with the prices stored with the material and the summed areas. The rows show values; the
// owner sums the areas, and a change of material travels up as a request.

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/Profile.h"

class QLabel;
class QShowEvent;
class QListWidget;
class QPushButton;

namespace DrawingModule {

// The areas of sketches added up, as the Material tab and View pieces show them: a sketch
// without a closed outline has no shape area, so it is named instead of counted as 0.
struct ShapeAreaSum {
    // Square millimetres: the shape area over the sketches with a closed outline, the
    // bounding-box area over all.
    double area = 0.0;
    double boundingArea = 0.0;
    // How many sketches with a closed outline the shape area sums.
    int withOutline = 0;
    // The names of the others, in order; empty names kept.
    std::vector<std::string> withoutOutline = {};

    // One sketch: its shape area (nothing without a closed outline) and bounding-box area.
    void add(std::optional<double> shapeArea, double sketchBoundingArea, const std::string& name);
    bool isEmpty() const { return withOutline == 0 && withoutOutline.empty(); }
};

struct MaterialUsage {
    // Empty for the sketches without material.
    std::shared_ptr<const Tqn::Material> material;
    // Over the sketches of this material.
    ShapeAreaSum areas = {};
};

// Where the library's record of the material now differs from what a drawing keeps of it (its
// name, its unit and area prices), or that the library has no such record: one line each,
// none while they agree or without a library.
QStringList libraryChanges(const Tqn::Material& kept);

// What the pages show in place of the shape area of sketches that have no closed outline,
// naming them (empty names are left out).
QString noClosedOutlineText(const std::vector<std::string>& names);
// The shape area of the sum, the suffix after it, while a sketch of it has a closed outline
// (or it holds no sketch), and below it the sketches without one named (noClosedOutlineText).
QString shapeAreaText(const ShapeAreaSum& sum, const QString& suffix = QString());

class MaterialItemInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit MaterialItemInfoWidget(std::shared_ptr<const Tqn::Material> material, QWidget* parent = nullptr);
    ~MaterialItemInfoWidget() override;

    // The areas and which sketches have no closed outline.
    void setArea(const ShapeAreaSum& areas);

    const Tqn::Material* material() const { return m_material.get(); }
    QLabel* areaLabel() const { return m_areaLabel; }
    // The lines of libraryChanges, hidden while there are none.
    QLabel* libraryChangedLabel() const { return m_libraryLabel; }
    void updateLibraryMark();
    QPushButton* infoButton() const { return m_infoButton; }
    QPushButton* changeMaterialButton() const { return m_changeButton; }

signals:
    void changeMaterial(const Tqn::Material* material);

public slots:
    void on_infoButton_clicked();
    void on_changeMaterialButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<const Tqn::Material> m_material;
    QLabel* m_areaLabel = nullptr;
    QLabel* m_libraryLabel = nullptr;
    QPushButton* m_infoButton = nullptr;
    QPushButton* m_changeButton = nullptr;
};

class MaterialInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit MaterialInfoWidget(QWidget* parent = nullptr);
    ~MaterialInfoWidget() override;

    // Brings the rows in line with the list, which is left empty.
    void setMaterials(std::vector<MaterialUsage>& materials);

    QListWidget* listWidget() const { return m_list; }
    const std::vector<MaterialUsage>& rows() const { return m_rows; }
    MaterialItemInfoWidget* row(int index) const;
    // The number of rows, as the tree pages before it counted them.
    int topLevelItemCount() const { return static_cast<int>(m_rows.size()); }

signals:
    void changeMaterial(const Tqn::Material* material);

private:
    QListWidget* m_list;
    std::vector<MaterialUsage> m_rows;
};

} // namespace DrawingModule
