#pragma once
// The panel of the measurement DXF export's options: what is written (contours, raw lines, extra
// points and symbols), in which entity form, and the advanced details of the file. The transfer
// settings page holds it, fills it from the options record, asks it whether it differs and lets
// it write the record back before storing it.

#include <QtWidgets/QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace Kit {
class LineEdit;
}

namespace Tqn {
struct MsrDxfExportOptions;
}

namespace Field {

class ModelDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit ModelDxfSettingsWidget(QWidget* parent = nullptr);
    ~ModelDxfSettingsWidget() override;

    // Fills the widgets from the record; without levelSymbolAllowed the level symbol is hidden
    // and unchecked. The advanced options are hidden after every load.
    void load(const Tqn::MsrDxfExportOptions& options, bool levelSymbolAllowed);
    // Writes the widgets into the record (the sketch options and the rest stay); always true.
    bool save(Tqn::MsrDxfExportOptions& options) const;
    bool isModified(const Tqn::MsrDxfExportOptions& options) const;

    // The form ("ModelDxfSettingsWidgetClass").
    QGridLayout* outerLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* outputHeaderLabel = nullptr;
    QLabel* outputMsrLabel = nullptr;
    QCheckBox* contourCheck = nullptr;
    QCheckBox* originalCheck = nullptr;
    QCheckBox* iptPointsCheck = nullptr;
    QCheckBox* samplingPointsCheck = nullptr;
    QLabel* outputExtraLabel = nullptr;
    QCheckBox* machineOrgCheck = nullptr;
    QCheckBox* zLinesCheck = nullptr;
    QCheckBox* levelSymbolCheck = nullptr;
    QCheckBox* leapPointsCheck = nullptr;
    QFrame* line_7 = nullptr;
    QLabel* formatHeaderLabel = nullptr;
    QRadioButton* linesRadio = nullptr;
    QRadioButton* poly2DRadio = nullptr;
    QRadioButton* poly3DRadio = nullptr;
    QWidget* advancedWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QFrame* line_9 = nullptr;
    QLabel* typeHeaderLabel = nullptr;
    QRadioButton* standardRadio = nullptr;
    QRadioButton* simplifiedRadio = nullptr;
    QFrame* line_6 = nullptr;
    QLabel* formatHeaderLabel_2 = nullptr;
    QCheckBox* revExtDirCheck = nullptr;
    QLabel* decimalsLabel = nullptr;
    Kit::LineEdit* decimalsEdit = nullptr;
    QLabel* lineEndLabel = nullptr;
    QRadioButton* newLineLfRadio = nullptr;
    QRadioButton* newLineCrLfRadio = nullptr;
    QFrame* line_10 = nullptr;
    QLabel* groupHeaderLabel = nullptr;
    QLabel* groupAlignLabel = nullptr;
    QRadioButton* groupAlignLeftRadio = nullptr;
    QRadioButton* groupAlignRightRadio = nullptr;
    QLabel* lineIndentLabel = nullptr;
    Kit::LineEdit* lineIndentEdit = nullptr;
    QFrame* line_11 = nullptr;
    QPushButton* showAdvancedButton = nullptr;

    QButtonGroup* formatGroup = nullptr;
    QButtonGroup* lineEndGroup = nullptr;
    QButtonGroup* typeGroup = nullptr;
    QButtonGroup* alignGroup = nullptr;

signals:
    void modified();

public slots:
    void on_contourCheck_stateChanged(int state);
    void on_originalCheck_stateChanged(int state);
    void on_decimalsEdit_editingFinished();
    void on_groupAlignLeftRadio_toggled(bool checked);
    void on_showAdvancedButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateAdvancedButton();
};

} // namespace Field
