/*
 * Keeps a path field and a browse button in step. A text change, typed or picked, reaches
 * onPathEditTextChanged, which judges the file and emits fileChanged. The button's loop opens the
 * file dialog, hands the pick to offerFile and repeats until the validator accepts it or the user
 * cancels. Typed text is tested for existence and suffix alone; the validator sees just what goes
 * through offerFile.
 */
#include "workshop/core/frame/BrowseExternalFileWidget.h"

#include "workshop/core/settings/Keys.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace Workshop {

BrowseExternalFileWidget::BrowseExternalFileWidget(QWidget* parent)
    : QWidget(parent)
    , m_title(tr("Select file"))
    , m_validator([](const QString&) { return QString(); })
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_button = new QPushButton(QStringLiteral("..."), this);
    m_button->setFixedWidth(40);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    connect(m_edit, &QLineEdit::textChanged, this, &BrowseExternalFileWidget::onPathEditTextChanged);
    connect(m_button, &QPushButton::clicked, this, &BrowseExternalFileWidget::onBrowseButtonClicked);
}

void BrowseExternalFileWidget::loadSettings(const QSettings& settings)
{
    m_lastPath = settings.value(Keys::kLastBrowsedFolder).toString();
}

QString BrowseExternalFileWidget::path() const
{
    return QDir::fromNativeSeparators(m_edit->text());
}

void BrowseExternalFileWidget::onPathEditTextChanged()
{
    // A change from one invalid text to another stays silent, so half-typed paths do not flood
    // listeners. Losing a valid file emits one empty path.
    const bool wasValid = m_valid;
    const QString text = path();
    bool valid = QFileInfo(text).isFile();
    if (valid && !m_types.isEmpty()) {
        valid = std::any_of(m_types.begin(), m_types.end(),
            [&](const FileType& type) { return text.endsWith(type.first, Qt::CaseInsensitive); });
    }
    m_valid = valid;
    if (valid) {
        m_lastPath = text;
        emit fileChanged(text);
    }
    else if (wasValid) {
        emit fileChanged(QString());
    }
}

QString BrowseExternalFileWidget::filter() const
{
    if (m_types.isEmpty())
        return QStringLiteral("*.*");
    QStringList entries;
    // With (".bmp", "Bitmap") and (".png", "PNG") the result is "All supported files ( *.bmp
    // *.png);;Bitmap (*.bmp);;PNG (*.png)". A single type needs no combined entry.
    if (m_types.size() >= 2) {
        QString all = tr("All supported files") + QStringLiteral(" (");
        for (const FileType& type : m_types)
            all += QStringLiteral(" *") + type.first;
        entries << all + QStringLiteral(")");
    }
    for (const FileType& type : m_types)
        entries << type.second + QStringLiteral(" (*") + type.first + QStringLiteral(")");
    return entries.join(QStringLiteral(";;"));
}

QString BrowseExternalFileWidget::startLocation() const
{
    const QString location = m_edit->text().isEmpty() ? m_lastPath : path();
    // A typed path that does not exist leads to the home folder, not to the remembered path.
    if (location.isEmpty() || !QFileInfo::exists(location))
        return QDir::homePath();
    return location;
}

QString BrowseExternalFileWidget::offerFile(const QString& file)
{
    const QString refusal = m_validator(file);
    // Setting the text runs onPathEditTextChanged through the signal; a refused file leaves the
    // field untouched.
    if (refusal.isEmpty())
        m_edit->setText(QDir::toNativeSeparators(file));
    return refusal;
}

void BrowseExternalFileWidget::onBrowseButtonClicked()
{
    // The dialogs need a visible parent, so the nearest visible ancestor is taken; none leaves
    // null, a dialog without parent.
    QWidget* parent = this;
    while (parent && !parent->isVisible())
        parent = parent->parentWidget();
    QString start = startLocation();
    for (;;) {
        const QString file = QFileDialog::getOpenFileName(parent, m_title, start, filter());
        if (file.isEmpty())
            return;
        const QString refusal = offerFile(file);
        if (refusal.isEmpty())
            return;
        QMessageBox::critical(
            parent, m_title, QDir::toNativeSeparators(file) + QLatin1Char('\n') + refusal, QMessageBox::Ok);
        // The next round opens at the refused file.
        start = file;
    }
}

} // namespace Workshop
