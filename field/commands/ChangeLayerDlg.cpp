/*
 * Builds a frameless dialog whose combo box offers the names of a layer-property list, each with a
 * colour swatch, and whose edit field holds the name that Apply uses. Picking an entry only copies
 * its name into the field; the model changes only in the Apply handler. The list is not kept: the
 * stored loader runs once to fill the combo box and again on Apply if a colour is wanted. The
 * colour choice lives in QSettings, so it outlasts the dialog.
 */
#include "commands/ChangeLayerDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <string>

#include "commands/DialogButtons.h"
#include "commands/PromptState.h"
#include "core/DeviceFolders.h"
#include "core/LayerPropertyList.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

namespace {
namespace change_layer_dlg {

constexpr char kChangeLayerColor[] = "ChangeLayerColor";

bool changeColorSetting()
{
    // With no stored value yet, the colour change counts as wanted.
    return QSettings().value(QLatin1String(kChangeLayerColor), true).toBool();
}

QString layerName(const TqnSD::MsrLayer& layer)
{
    // A layer without a name reads as an empty string, so callers need no null check.
    const char16_t* name = layer.objectName();
    return name ? QString::fromUtf16(name) : QString();
}

} // namespace change_layer_dlg
} // namespace

using namespace change_layer_dlg;

ChangeLayerDlg::ChangeLayerDlg(TqnSD::MsrDataModel* model, TqnSD::MsrLayer* layer, QWidget* parent, ListLoader loader)
    : Kit::Dialog(parent)
    , m_model(model)
    , m_layer(layer)
    , m_loader(std::move(loader))
{
    // The header's default argument is an empty std::function, and calling one throws, so the
    // fallback must be in place before the list is loaded below.
    if (!m_loader)
        m_loader = [] { return FieldCore::loadLayerPropertyList(QString()); };
    setObjectName(QStringLiteral("ChangeLayerDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(315, 247);
    auto* column = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* inner = new QVBoxLayout(groupBox);
    layerCombo = new QComboBox(groupBox);
    layerCombo->setObjectName(QStringLiteral("layerCombo"));
    layerCombo->setMinimumHeight(36);
    // Touch use: rows a finger can hit.
    layerCombo->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 36px; }"));
    // The item height set in the style sheet takes effect only with an explicit list view, not
    // with the combo box's default popup.
    layerCombo->setView(new QListView(layerCombo));
    layerEdit = new Kit::LineEdit(groupBox);
    layerEdit->setObjectName(QStringLiteral("layerEdit"));
    layerEdit->m_inputKind = kInputText;
    changeColorcheck = new QCheckBox(groupBox);
    changeColorcheck->setObjectName(QStringLiteral("changeColorcheck"));
    inner->addWidget(layerCombo);
    inner->addWidget(layerEdit);
    inner->addWidget(changeColorcheck);
    column->addWidget(groupBox, 1);
    addDialogButtons(this, column, "applyButton", applyButton, cancelButton);
    applyButton->setDefault(true);
    retranslateUi();

    const QString current = m_layer ? layerName(*m_layer).trimmed() : QString();
    layerEdit->setText(current);
    int32_t found = -1;
    if (const std::unique_ptr<FieldCore::LayerPropertyList> list = m_loader()) {
        for (int32_t i = 0; i < list->count(); ++i) {
            const FieldCore::LayerProperty& entry = (*list)[i];
            const QString name = entry.name() ? QString::fromUtf16(entry.name()) : QString();
            QPixmap swatch(20, 20);
            // This overload ignores the alpha byte, so a colour of 0x00FF0000 still gives a solid
            // red swatch.
            swatch.fill(QColor::fromRgb(QRgb(uint32_t(entry.color()))));
            layerCombo->addItem(QIcon(swatch), name);
            // The comparison is exact, case included, and the first of several equal names wins.
            if (found < 0 && name == current)
                found = i;
        }
    }
    // A combo box selects its first item by itself when filled; setting -1 clears that, so a layer
    // whose name is not listed shows no entry instead of a wrong one.
    layerCombo->setCurrentIndex(found);
    changeColorcheck->setEnabled(found >= 0);
    changeColorcheck->setChecked(found >= 0 && changeColorSetting());

    // Both activated and clicked fire on user action only. Setting the index or the check mark
    // from code therefore neither overwrites the typed name nor stores a new colour setting.
    connect(layerCombo, &QComboBox::activated, this, &ChangeLayerDlg::on_layerCombo_activated);
    connect(changeColorcheck, &QCheckBox::clicked, this, &ChangeLayerDlg::on_changeColorcheck_clicked);
    connect(applyButton, &QPushButton::clicked, this, &ChangeLayerDlg::on_applyButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ChangeLayerDlg::~ChangeLayerDlg() = default;

void ChangeLayerDlg::retranslateUi()
{
    groupBox->setTitle(QCoreApplication::translate("ChangeLayerDlgClass", "Layer Name"));
    changeColorcheck->setText(QCoreApplication::translate("ChangeLayerDlgClass", "Change color too"));
    applyButton->setText(QCoreApplication::translate("ChangeLayerDlgClass", "Apply"));
    cancelButton->setText(QCoreApplication::translate("ChangeLayerDlgClass", "Cancel"));
}

void ChangeLayerDlg::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void ChangeLayerDlg::on_layerCombo_activated(int index)
{
    if (index < 0)
        return;
    // An entry with a blank name leaves the field's text as it was.
    const QString name = layerCombo->itemText(index).trimmed();
    if (!name.isEmpty())
        layerEdit->setText(name);
    // The box may have been cleared because the layer's old name was not listed, so the stored
    // choice is read again.
    changeColorcheck->setChecked(changeColorSetting());
    changeColorcheck->setEnabled(true);
}

void ChangeLayerDlg::on_changeColorcheck_clicked(bool checked)
{
    QSettings().setValue(QLatin1String(kChangeLayerColor), checked);
}

void ChangeLayerDlg::on_applyButton_clicked()
{
    const QString name = layerEdit->text().trimmed();
    // With no name, or nothing to rename, the dialog closes as accepted and changes nothing, so an
    // accepted result does not prove a rename.
    if (name.isEmpty() || !m_model || !m_layer) {
        accept();
        return;
    }
    TqnSD::MsrLayerList& layers = m_model->layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        TqnSD::MsrLayer& other = layers[i];
        // The layer itself is skipped by address; otherwise applying its unchanged name would
        // raise the warning.
        if (&other == m_layer || layerName(other) != name)
            continue;
        // Any answer but Yes leaves the dialog open with the typed name, before the model is
        // touched.
        if (Kit::MsgBox::warning(this, tr("Name Exists"),
                tr("A layer with that name already exists.\nContinue anyway?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
            return;
    }
    const std::u16string text = name.toStdU16String();
    if (changeColorcheck->isEnabled() && changeColorcheck->isChecked()) {
        if (const std::unique_ptr<FieldCore::LayerPropertyList> list = m_loader()) {
            const int32_t index = list->indexOf(text.c_str());
            // The name may have been edited after the pick. If "Wall" is picked and changed to
            // "Wall 2", the box stays checked, but an unlisted name has no colour and falls
            // through to the plain rename.
            if (index >= 0) {
                m_model->setLayerNameAndColor(*m_layer, text.c_str(), uint32_t((*list)[index].color()));
                accept();
                return;
            }
        }
    }
    m_model->renameLayer(*m_layer, text.c_str());
    accept();
}

} // namespace FieldCommands
