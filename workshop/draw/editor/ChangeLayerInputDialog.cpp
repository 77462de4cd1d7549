/*
 * Builds the dialog in code, fills an editable combo box with the distinct contour names of a
 * sketch and turns the answer back into a layer name. The first entry stands for contours without
 * a name, and layerName maps its text to an empty string. The sketch is read only during
 * construction and is not kept.
 */
#include "workshop/draw/editor/ChangeLayerInputDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <set>
#include <string>

#include "sketch/Sketch.h"

namespace DrawingModule {

namespace {

// Translates at run time, in the same context that QT_TRANSLATE_NOOP names at the calls. The macro
// only marks the literal for extraction, so the two contexts must stay equal for a translation to
// be found.
QString changeLayerText(const char* text)
{
    return QCoreApplication::translate("ChangeLayerInputDialog", text);
}

// The layer tree's own text for contours without a name.
QString noNameText()
{
    return QCoreApplication::translate("DrawingModule::LayerTreeModel", "(no name)");
}

} // namespace

// CustomizeWindowHint drops the default window decorations, which leaves just the title and the
// close button named here. The widgets are children of the dialog and are deleted with it.
ChangeLayerInputDialog::ChangeLayerInputDialog(const Tqn::Sketch& sketch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ChangeLayerInputDialog"));
    setWindowTitle(changeLayerText(QT_TRANSLATE_NOOP("ChangeLayerInputDialog", "Change Layer")));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto* top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_label = new QLabel(changeLayerText(QT_TRANSLATE_NOOP("ChangeLayerInputDialog", "Layer:")), this);
    m_label->setObjectName(QStringLiteral("layersLabel"));
    top->addWidget(m_label);
    m_layers = new QComboBox(this);
    m_layers->setObjectName(QStringLiteral("layersComboBox"));
    m_layers->setEditable(true);
    m_layers->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_label->setBuddy(m_layers);
    top->addWidget(m_layers);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    bottom->setContentsMargins(0, 6, 0, 0);
    bottom->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(changeLayerText(QT_TRANSLATE_NOOP("ChangeLayerInputDialog", "OK")), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);
    bottom->addWidget(m_ok);
    m_cancel = new QPushButton(changeLayerText(QT_TRANSLATE_NOOP("ChangeLayerInputDialog", "Cancel")), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // An auto-default button becomes the default while it has the focus. With that off here, OK
    // remains the default button.
    m_cancel->setAutoDefault(false);
    bottom->addWidget(m_cancel);
    column->addLayout(bottom);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Plain byte order of the names: upper case before lower case, duplicates once.
    std::set<std::string> names;
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        if (!contour->name().empty())
            names.insert(contour->name());
    }
    m_layers->addItem(noNameText());
    for (const std::string& name : names)
        m_layers->addItem(QString::fromStdString(name));
    // The first item added to an empty combo box becomes current and would fill the edit field.
    // Clearing it starts the user with a blank field, which reads as no layer if accepted
    // untouched.
    m_layers->clearEditText();
    setFixedSize(250, 76);
}

QString ChangeLayerInputDialog::layerName() const
{
    // Blanks go before the comparison, so "  Walls " gives "Walls" and a padded "(no name)" still
    // counts as no layer, whether picked or typed.
    const QString name = m_layers->currentText().trimmed();
    return name == noNameText() ? QString() : name;
}

} // namespace DrawingModule
