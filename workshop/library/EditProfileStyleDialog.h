#pragma once
// The dialog in which a custom profile style is made: a width from 1 to 9 and a dash
// pattern typed as text, with a live preview line. It works on a copy of the style.

#include "sketch/ProfileStyle.h"

#include <memory>

#include <QtWidgets/QDialog>

namespace LibraryModule {

class EditProfileStyleDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditProfileStyleDialog(const Tqn::ProfileStyle& style, QWidget* parent = nullptr);
    ~EditProfileStyleDialog() override;

    const Tqn::ProfileStyle& style() const;

public slots:
    void on_lineWidthSpinBox_valueChanged(int value);
    // Whether the pattern text is valid; an invalid text leaves a solid line.
    bool on_dashPatternEdit_editingFinished();
    void on_okButton_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace LibraryModule
