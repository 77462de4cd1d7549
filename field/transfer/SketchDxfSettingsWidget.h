#pragma once
// The editor of one set of sketch DXF options: what the sketch DXF holds, lines and arcs or
// polylines, the layer naming, the DXF dialect and how the group codes are laid out. It keeps no
// options of its own: its owner fills it from a record, asks whether it differs from one and lets
// it write into one. Three choices (forced layer name, polylines, group-code alignment) can be
// withheld by the owner, for machine variants that need a fixed form.

#include <QtWidgets/QWidget>

#include "formats/SketchDxfOptions.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace Kit {
class LineEdit;
}

namespace FieldTransfer {

class SketchDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SketchDxfSettingsWidget(QWidget* parent = nullptr);
    ~SketchDxfSettingsWidget() override;

    void setOptions(const Tqn::SketchDxfExportOptions& options, bool forcedLayerOffered, bool polylinesOffered,
        bool alignmentOffered);
    // Writes the widgets into the record; never refuses, unreadable entries take their fallbacks.
    bool getOptions(Tqn::SketchDxfExportOptions& options) const;
    // True when getOptions would write something other than the record holds.
    bool differsFrom(const Tqn::SketchDxfExportOptions& options) const;

    // The form ("SketchDxfSettingsWidgetClass").
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollContents = nullptr;
    QLabel* outputHeaderLabel = nullptr;
    QLabel* outputSketchLabel = nullptr;
    QCheckBox* contourCheck = nullptr;
    QLabel* outputExtraLabel = nullptr;
    QCheckBox* dimensionsCheck = nullptr;
    QCheckBox* textCheck = nullptr;
    QCheckBox* drawingsCheck = nullptr;
    QLabel* formatHeaderLabel = nullptr;
    QRadioButton* linesAndArcsRadio = nullptr;
    QRadioButton* polylinesRadio = nullptr;
    QWidget* advancedWidget = nullptr;
    QWidget* layersWidget = nullptr;
    QLabel* layersHeaderLabel = nullptr;
    QCheckBox* forceLayerNameCheck = nullptr;
    Kit::LineEdit* forceLayerNameEdit = nullptr;
    QLabel* typeHeaderLabel = nullptr;
    QRadioButton* standardRadio = nullptr;
    QRadioButton* simplifiedRadio = nullptr;
    QLabel* advFormatHeaderLabel = nullptr;
    QCheckBox* revExtDirCheck = nullptr;
    QLabel* decimalsLabel = nullptr;
    Kit::LineEdit* decimalsEdit = nullptr;
    QLabel* textSizeLabel = nullptr;
    Kit::LineEdit* textSizeEdit = nullptr;
    QLabel* textSizeUnitLabel = nullptr;
    QLabel* newLinesLabel = nullptr;
    QRadioButton* newLineLfRadio = nullptr;
    QRadioButton* newLineCrLfRadio = nullptr;
    QLabel* groupHeaderLabel = nullptr;
    QLabel* groupAlignLabel = nullptr;
    QRadioButton* groupAlignLeftRadio = nullptr;
    QRadioButton* groupAlignRightRadio = nullptr;
    QLabel* lineIndentLabel = nullptr;
    Kit::LineEdit* lineIndentEdit = nullptr;
    QPushButton* showAdvancedButton = nullptr;

signals:
    // Every change the user makes.
    void modified();

public slots:
    void on_decimalsEdit_editingFinished();
    void on_showAdvancedButton_clicked();
    void on_groupAlignLeftRadio_toggled(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateAdvancedButtonText();
    void updateLineIndentLabel();
    QString formattedTextSize(double mm) const;

    bool m_filled = false;
    QButtonGroup* m_formatGroup = nullptr;
    QButtonGroup* m_newLineGroup = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_alignGroup = nullptr;
};

} // namespace FieldTransfer
