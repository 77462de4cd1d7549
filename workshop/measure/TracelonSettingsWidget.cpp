/*
 * Builds a settings page with a configuration list and two folder fields, and moves their values
 * between the widgets and the stored settings. load() fills the widgets, the browse buttons change
 * only the shown text through choose(), and nothing is stored until save() runs. Paths are shown
 * with the platform's separators and stored with forward slashes, so both directions must convert.
 */
#include "workshop/measure/TracelonSettingsWidget.h"

#include "workshop/measure/MeasureNames.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace TracelonModule {

TracelonSettingsWidget::TracelonSettingsWidget(const QMap<QString, int>& configurations, QWidget* parent)
    : Workshop::AbstractSettingsPage(parent)
{
    setObjectName(QStringLiteral("TracelonSettingsWidgetClass"));
    auto* grid = new QGridLayout(this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("tracelonConfigCombo"));
    // QMap iterates in key order, so the list is sorted by name and a row's position says nothing
    // about its number. With {"A": 7, "B": 3}, a stored 3 is found at index 1.
    for (auto it = configurations.cbegin(); it != configurations.cend(); ++it)
        m_combo->addItem(it.key(), it.value());
    m_projectPath = new QLineEdit(this);
    m_projectPath->setObjectName(QStringLiteral("projectPathEdit"));
    m_projectPath->setReadOnly(true);
    m_projectButton = new QPushButton(QStringLiteral("..."), this);
    m_projectButton->setObjectName(QStringLiteral("projectPathButton"));
    m_usbPath = new QLineEdit(this);
    m_usbPath->setObjectName(QStringLiteral("usbPathEdit"));
    m_usbPath->setReadOnly(true);
    m_usbButton = new QPushButton(QStringLiteral("..."), this);
    m_usbButton->setObjectName(QStringLiteral("usbPathButton"));

    grid->addWidget(new QLabel(tr("Tracelon configuration:"), this), 0, 0);
    grid->addWidget(m_combo, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Project folder:"), this), 1, 0);
    grid->addWidget(m_projectPath, 1, 1);
    grid->addWidget(m_projectButton, 1, 2);
    grid->addWidget(new QLabel(tr("USB folder:"), this), 2, 0);
    grid->addWidget(m_usbPath, 2, 1);
    grid->addWidget(m_usbButton, 2, 2);
    // The empty row below the fields takes the spare height, which keeps them together at the top.
    grid->setRowStretch(3, 1);

    m_chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    // These slot names also fit Qt's connectSlotsByName() pattern; calling that as well would open
    // the dialog twice per click.
    connect(m_projectButton, &QPushButton::clicked, this, &TracelonSettingsWidget::on_projectPathButton_clicked);
    connect(m_usbButton, &QPushButton::clicked, this, &TracelonSettingsWidget::on_usbPathButton_clicked);
}

void TracelonSettingsWidget::load()
{
    const int index = m_combo->findData(storedConfiguration());
    // findData() gives -1 for a stored number that no entry carries; the first entry is then
    // selected.
    m_combo->setCurrentIndex(index < 0 ? 0 : index);
    m_projectPath->setText(QDir::toNativeSeparators(hostProjectDir()));
    m_usbPath->setText(QDir::toNativeSeparators(hostFlashDiskDir()));
}

void TracelonSettingsWidget::save()
{
    storeConfiguration(m_combo->currentData().toInt());
    const QString project = QDir::fromNativeSeparators(m_projectPath->text().trimmed());
    // An empty field would leave the device host without a project folder: the stored one stays.
    if (!project.isEmpty())
        setHostProjectDir(project);
    // Unlike the project folder, an empty USB folder is passed on and replaces the stored one.
    setHostFlashDiskDir(QDir::fromNativeSeparators(m_usbPath->text().trimmed()));
}

void TracelonSettingsWidget::choose(QLineEdit* edit, const QString& title)
{
    // The dialog starts at the folder now shown, and a cancelled choice comes back empty and
    // leaves the field as it was.
    const QString chosen = m_chooseFolder(this, title, edit->text().trimmed());
    if (!chosen.isEmpty())
        edit->setText(QDir::toNativeSeparators(chosen));
}

void TracelonSettingsWidget::on_projectPathButton_clicked()
{
    choose(m_projectPath, tr("Select Project Folder"));
}

void TracelonSettingsWidget::on_usbPathButton_clicked()
{
    choose(m_usbPath, tr("Select USB Folder"));
}

} // namespace TracelonModule
