#include "workshop/shell/SelectLanguageDialog.h"

#include "workshop/core/settings/HostSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtGui/QPixmap>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Workshop {

namespace {

constexpr int kManyButtons = 7;

int roundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

SelectLanguageDialog::SelectLanguageDialog(const QDir& translationFolder)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SelectLanguageDialog"));
    setWindowTitle(QCoreApplication::applicationName());
    auto* layout = new QHBoxLayout(this);
    auto* buttons = new QWidget(this);
    auto* buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buttons);

    auto addButton = [&](const QString& text, const QString& language) {
        auto* button = new QCommandLinkButton(text, buttons);
        buttonLayout->addWidget(button);
        connect(button, &QCommandLinkButton::clicked, this, [this, language] { onButtonClicked(language); });
        ++m_buttonCount;
    };
    addButton(QStringLiteral("Start the Dravik Corvane in English"), QString());
    const QFileInfoList files = translationFolder.entryInfoList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        QTranslator translator;
        if (!translator.load(file.absoluteFilePath()))
            continue;
        //: IMPORTANT: replace '<language>' with the translated language!
        //: e.g. 'Start the Dravik Corvane in English'.
        const QString text = translator.translate("SetLanguage", "Start the Dravik Corvane in <language>");
        addButton(text.isEmpty() ? file.completeBaseName() : text, file.completeBaseName());
    }
    buttonLayout->addStretch();

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imageLabel"));
    const QPixmap splash(QStringLiteral(":/images/splashscreen.png"));
    const int factor = m_buttonCount > kManyButtons ? 3 : 2;
    const QSize size(roundHalfUp(roundHalfUp(splash.width() / 5.0) * factor),
        roundHalfUp(roundHalfUp(splash.height() / 5.0) * factor));
    m_image->setFixedSize(size);
    if (!splash.isNull())
        m_image->setPixmap(splash.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(m_image);
    adjustSize();
}

void SelectLanguageDialog::onButtonClicked(const QString& language)
{
    m_selected = language;
    accept();
}

QString chooseStartLanguage(QWidget* parent)
{
    Q_UNUSED(parent);
    SelectLanguageDialog dialog { QDir(translationFolder()) };
    if (dialog.buttonCount() < 2)
        return {};
    dialog.exec();
    return dialog.selectedLanguage();
}

} // namespace Workshop
