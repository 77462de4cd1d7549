#pragma once
// The "Profiles" page of the sketch information: one row per display record with a profile,
// with the profile's icon, its stored prices and the summed length of the lines and arcs that
// carry it. A row can ask its page's owner to select those lines and arcs.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "sketch/SketchContour.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace DrawingModule {

struct ProfileUsage {
    // Never empty; its profile is set.
    Tqn::SketchContour::DisplayInfoPtr displayInfo;
    // Millimetres.
    double length = 0.0;
};

using SelectProfileFunction = std::function<void(const Tqn::Profile*)>;

class ProfileItemInfoWidget : public QWidget {
    Q_OBJECT
public:
    // The select function belongs to the page and outlives the row; null or empty hides the
    // select button.
    ProfileItemInfoWidget(Tqn::SketchContour::DisplayInfo displayInfo, double length,
        const SelectProfileFunction* select, bool showShape, QWidget* parent = nullptr);
    ~ProfileItemInfoWidget() override;

    void setLength(double length);

    const Tqn::Profile* profile() const { return m_profile.get(); }
    QLabel* imageLabel() const { return m_imageLabel; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    QPushButton* infoButton() const { return m_infoButton; }
    QPushButton* selectProfileButton() const { return m_selectButton; }

public slots:
    void on_infoButton_clicked();
    void on_selectProfileButton_clicked();

private:
    Tqn::ProfilePtr m_profile;
    const SelectProfileFunction* m_select;
    QLabel* m_imageLabel = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QPushButton* m_infoButton = nullptr;
    QPushButton* m_selectButton = nullptr;
};

class ProfileInfoWidget : public QWidget {
public:
    explicit ProfileInfoWidget(SelectProfileFunction select, QWidget* parent = nullptr);
    ~ProfileInfoWidget() override;

    // Brings the rows in line with the list, which is left empty.
    void setProfiles(std::vector<ProfileUsage>& profiles);

    QListWidget* listWidget() const { return m_list; }
    const std::vector<ProfileUsage>& rows() const { return m_rows; }
    ProfileItemInfoWidget* row(int index) const;
    // The number of rows, as the tree pages before it counted them.
    int topLevelItemCount() const { return static_cast<int>(m_rows.size()); }

    // Set when the library's profiles have no style: rows made afterwards show the
    // cross-section instead of a line in the profile's colour and style.
    bool showProfileShapes = false;

private:
    QListWidget* m_list;
    std::vector<ProfileUsage> m_rows;
    SelectProfileFunction m_select;
};

} // namespace DrawingModule
