#pragma once
// Bringing a slab photograph in: a path field with a browse button that reads the picture,
// keeps its bytes and removes its lens distortion (the camera setup's lens, or one the user
// chooses in the lens dialog); and that dialog, which previews the original beside the
// corrected picture.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include "workshop/library/EditorForms.h"
#include "workshop/slabs/creator/LensCorrection.h"
#include "workshop/slabs/creator/LoadedImage.h"

class QLineEdit;
class QPushButton;
struct lfCamera;

namespace SlabInventoryModule {

// "50.00 mm".
QString formatFocalLength(double millimetres);
// The picture suffixes a photograph may have, in the order the file dialog lists them.
const QStringList& photographSuffixes();

class BrowseImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit BrowseImageWidget(QWidget* parent = nullptr);
    ~BrowseImageWidget() override;

    const LoadedImage& loadedImage() const { return m_loaded; }
    // The bytes of the file while they still describe the picture shown (no lens correction).
    QByteArray originalData() const;
    QLineEdit* pathEdit() const { return m_pathEdit; }
    QPushButton* browseButton() const { return m_browseButton; }

    // Present: applied to every photograph without asking; a change drops the photograph.
    void setSetupLensCorrection(const LensCorrection* correction);
    const std::optional<LensCorrection>& setupLensCorrection() const { return m_setupLens; }

    // Tests answer the file dialog through this.
    void setFileChooser(LibraryModule::forms::FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The fewest pixels a picture taken here has on its shorter side (0: any size).
    void setMinimumPictureSide(int pixels) { m_minimumSide = pixels; }

signals:
    void fileChanged();

public slots:
    void correctImage();
    void onPathEditTextEdited(const QString& text);
    void onBrowseButtonClicked();

private:
    QLineEdit* m_pathEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    LoadedImage m_loaded;
    std::optional<LensCorrection> m_setupLens;
    LibraryModule::forms::FileChooser m_chooseFile;
    int m_minimumSide = LoadedImage::kMinimumPhotographSide;
};

class CorrectImageDialog : public QDialog {
    Q_OBJECT
public:
    CorrectImageDialog(const ExifInfo& exif, const QImage& image, QWidget* parent = nullptr);
    ~CorrectImageDialog() override;

    // Empty after "Use original" and while no lens is chosen.
    LensCorrection lensCorrection() const;
    const QImage& correctedImage() const { return m_corrected; }
    float focalLength() const { return m_focalLength; }

    struct Form;
    const Form& form() const { return *m_form; }

public slots:
    void onIgnoreCheckBoxToggled(bool checked);
    void resetModelsList(int maker);
    void onSelectedLensChanged();
    void updateFocalLengthLabel(int hundredths);
    void onFocalLengthSliderMoved();
    void on_skipButton_clicked();

private:
    void updateCorrectedImage();
    float clampedFocalLength() const;

    ExifInfo m_exif;
    QImage m_original;
    QImage m_corrected;
    float m_focalLength = 0.0f;
    std::unique_ptr<Form> m_form;
};

} // namespace SlabInventoryModule
