#pragma once
// The material field of other modules' forms: the current library's materials by name in
// an editable combo box with a browse button, still taking free text; a plain line edit
// when the library has no materials. The form is fixed when the widget is made.

#include "sketch/LibraryItemId.h"

#include <memory>

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace LibraryModule {

class SelectMaterialWidget : public QWidget {
    Q_OBJECT
public:
    explicit SelectMaterialWidget(QWidget* parent = nullptr);
    ~SelectMaterialWidget() override;

    // The chosen material, or the null id for free text.
    Tqn::LibraryId current() const;
    QString currentText() const;
    bool hasLibrary() const;

    // For tests and callers that look closer; null in the other form.
    QComboBox* comboBox() const;
    QLineEdit* lineEdit() const;
    QToolButton* browseButton() const;

signals:
    void currentChanged();
    void valueEdited();

public slots:
    void setCurrent(const Tqn::LibraryId& id);
    void setCurrent(const QString& text);
    void select();
    void onBrowseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace LibraryModule
