#pragma once
// The read-only overview of a measurement on the information screen: project, name, dates and
// the materials, cutouts and profiles its sketches use, each row with a button to the item's
// details. The rows refer to the sketches' items; the owner clears and refreshes the overview
// whenever the measurement changes, so that no row outlives its item.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace TqnSD {
class MsrDataModel;
}
namespace Tqn {
struct CutoutInfo;
struct Material;
struct Profile;
} // namespace Tqn

namespace Field {

class DrawingInfoRowWdg : public QWidget {
    Q_OBJECT
public:
    DrawingInfoRowWdg(QWidget* parent, const Tqn::Profile& profile);
    DrawingInfoRowWdg(QWidget* parent, const Tqn::CutoutInfo& cutout);
    DrawingInfoRowWdg(QWidget* parent, const Tqn::Material& material);

    QLabel* nameLabel = nullptr;
    QPushButton* detailsButton = nullptr;

public slots:
    void onDetailsButtonClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi(const std::string& name);

    const Tqn::Profile* m_profile = nullptr;
    const Tqn::CutoutInfo* m_cutout = nullptr;
    const Tqn::Material* m_material = nullptr;
};

class DrawingInfoFrame : public QWidget {
    Q_OBJECT
public:
    explicit DrawingInfoFrame(QWidget* parent = nullptr);
    ~DrawingInfoFrame() override;

    // None allowed; the owner then clears and refreshes.
    void setModel(const TqnSD::MsrDataModel* model) { m_model = model; }
    void setEuropeanDates(bool on) { m_europeanDates = on; }
    void clear();
    void refresh();

    // The form ("DrawingInfoFrameClass").
    QGridLayout* gridLayout = nullptr;
    QLabel* projectLabel = nullptr;
    QLabel* projectEdit = nullptr;
    QLabel* msrLabel = nullptr;
    QLabel* measurementEdit = nullptr;
    QLabel* createDateLabel = nullptr;
    QLabel* createDateEdit = nullptr;
    QLabel* modifiedDateLabel = nullptr;
    QLabel* modifiedDateEdit = nullptr;
    QFrame* line = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QLabel* materialsLabel = nullptr;
    QVBoxLayout* materialLayout = nullptr;
    QLabel* cutoutsLabel = nullptr;
    QVBoxLayout* cutoutLayout = nullptr;
    QLabel* profilesLabel = nullptr;
    QVBoxLayout* profileLayout = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    QString dateText(int64_t seconds) const;

    const TqnSD::MsrDataModel* m_model = nullptr;
    bool m_europeanDates = true;
};

} // namespace Field
