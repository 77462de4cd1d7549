#pragma once
// The pages of the publish settings dialog. A page only moves values between an options
// record and its controls; the dialog reads and writes the settings, so a page keeps nothing
// between two openings.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include "formats/MsrDxfExportOptions.h"
#include "formats/SketchDxfOptions.h"
#include "workshop/nesting/export/NestingDxfExportOptions.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

namespace ExplorerModule {

// Where the project and file details sit on the pages of a measurement or drawing report.
class MeasurementPdfSettingsWidget : public QWidget {
public:
    explicit MeasurementPdfSettingsWidget(QWidget* parent = nullptr);
    // From and to the group "MeasurementPdfSettings", opened by the caller.
    void load(const QSettings& settings);
    void store(QSettings& settings) const;

private:
    QRadioButton* m_top;
    QRadioButton* m_left;
    QRadioButton* m_right;
    QRadioButton* m_bottom;
    QRadioButton* m_overview;
    QRadioButton* m_allPages;
};

// The decimals of a DXF page as typed: not a number gives 8, then 0 to 16.
int normalizedDecimals(const QString& text);

// The measurement DXF export options.
class ModelDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit ModelDxfSettingsWidget(QWidget* parent = nullptr);
    void setOptions(const Tqn::MsrDxfExportOptions& options);
    // Writes the controls into the record; its sketch part is left alone.
    void options(Tqn::MsrDxfExportOptions& options) const;

public slots:
    void on_contourCheck_stateChanged(int state);
    void on_originalCheck_stateChanged(int state);
    void on_decimalsEdit_editingFinished();
    void on_groupAlignLeftRadio_toggled(bool checked);
    void on_showAdvancedButton_clicked();

private:
    QCheckBox* check(const char* name, const QString& text);
    QRadioButton* radio(const char* name, const QString& text);

    QWidget* m_contents = nullptr;
    QCheckBox *m_contour, *m_original, *m_ipt, *m_sampling, *m_machineOrigin, *m_zLines, *m_levelSymbol, *m_leapPoints,
        *m_revExtDir;
    QRadioButton *m_lines, *m_poly2D, *m_poly3D, *m_standard, *m_simplified, *m_lf, *m_crlf, *m_alignLeft,
        *m_alignRight;
    QLineEdit *m_decimals, *m_lineIndent;
    QLabel* m_lineIndentLabel;
    QWidget* m_advanced;
    QPushButton* m_showAdvanced;
};

// The sketch DXF export options; shown once for publishing and once for Morvek machines.
class SketchDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SketchDxfSettingsWidget(QWidget* parent = nullptr);
    void setOptions(
        const Tqn::SketchDxfExportOptions& options, bool allowPolylines, bool showLayers, bool showGroupAlignment);
    // The options last handed in, with every edited field taken from the controls.
    Tqn::SketchDxfExportOptions options() const;

public slots:
    void on_decimalsEdit_editingFinished();
    void on_groupAlignLeftRadio_toggled(bool checked);
    void on_showAdvancedButton_clicked();

private:
    Tqn::SketchDxfExportOptions m_options;
    QCheckBox *m_contour, *m_dimensions, *m_text, *m_drawings, *m_forceLayer, *m_revExtDir;
    QRadioButton *m_lines, *m_polylines, *m_standard, *m_simplified, *m_lf, *m_crlf, *m_alignLeft, *m_alignRight;
    QLineEdit *m_forceLayerName, *m_decimals, *m_textSize, *m_lineIndent;
    QLabel *m_textSizeUnit, *m_groupAlignLabel, *m_lineIndentLabel;
    QWidget *m_layers, *m_advanced;
    QPushButton* m_showAdvanced;
};

// The nesting DXF export options; shown once for publishing and once for Morvek machines.
class NestingDxfSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit NestingDxfSettingsWidget(QWidget* parent = nullptr);
    void setOptions(const NestingModule::NestingDxfExportOptions& options);
    NestingModule::NestingDxfExportOptions options() const;

private:
    NestingModule::NestingDxfExportOptions m_options;
    QCheckBox *m_slab, *m_defects, *m_workingArea, *m_referencePoints, *m_cutCenterLines;
    QRadioButton *m_slabPerFile, *m_oneFile, *m_preserveLayers, *m_layerPerItem, *m_forceOneLayer;
    QLineEdit* m_layerName;
};

} // namespace ExplorerModule
