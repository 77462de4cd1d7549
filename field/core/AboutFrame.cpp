/*
 * Builds the about page, fills its lines and runs the hidden way to its Exit button. The form
 * creates the widgets with template texts, and the frame then writes the real values over them.
 * Version and serial number are kept as members, because a change of language puts the templates
 * back and the lines must be built again. A completed gesture turns the next OK into the step that
 * shows Exit; any other OK leads to the start page. Exit first lets listeners save and then posts
 * the program's quit event.
 */
#include "core/AboutFrame.h"

#include "core/FieldWindow.h"
#include "core/PageId.h"
#include "kit/LogoGesture.h"
#include "kit/TracelonApp.h"
#include "library/FieldKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace FieldCore {

namespace {

// Used as the object name of a frame that has none; it equals the translation context below.
constexpr char kContext[] = "AboutFrameClass";

// A text without a translation comes back unchanged, so the page is readable in any case.
// Translations have to keep the %1 and %2 marks, which are filled in afterwards.
QString aboutText(const char* text)
{
    return QCoreApplication::translate("AboutFrameClass", text);
}

// Equal minimum and maximum heights fix the button at 48 pixels, while its width may grow from 100
// for a longer translation.
QPushButton* pageButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(100, 48);
    button->setMaximumHeight(48);
    return button;
}

} // namespace

// Widgets are created and named first, then given their texts, and the slots are connected last,
// since that step finds the buttons by name.
void AboutFrameForm::setupUi(QWidget* frame)
{
    if (frame->objectName().isEmpty())
        frame->setObjectName(QString::fromLatin1(kContext));
    frame->resize(743, 575);
    vboxLayout = new QVBoxLayout(frame);
    vboxLayout->setSpacing(8);
    vboxLayout->setContentsMargins(8, 8, 8, 8);
    tracelonGroup = new QGroupBox(frame);
    tracelonGroup->setObjectName(QStringLiteral("tracelonGroup"));
    auto* inner = new QVBoxLayout(tracelonGroup);
    inner->setObjectName(QStringLiteral("vboxLayout1"));
    inner->setSpacing(10);
    inner->setContentsMargins(20, 20, 20, 20);

    auto* logoRow = new QHBoxLayout;
    logoRow->setObjectName(QStringLiteral("hboxLayout"));
    logoRow->setSpacing(6);
    logoRow->setContentsMargins(0, 0, 0, 0);
    logoRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    logoLabel = new QLabel(tracelonGroup);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/Logo.png")));
    logoRow->addWidget(logoLabel);
    logoRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(logoRow);

    // Makes a named label inside the group box but leaves adding it to a layout to the caller,
    // because the address line goes into the button row and not into the column.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(tracelonGroup);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    ipLabel = label("ipLabel");
    ipLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    inner->addWidget(ipLabel);
    serialNrLabel = label("serialNrLabel");
    inner->addWidget(serialNrLabel);
    inner->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));
    versionLabel = label("versionLabel");
    inner->addWidget(versionLabel);
    inner->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    copyrightLabel = label("copyrightLabel");
    cityLabel = label("cityLabel");
    phoneLabel = label("phoneLabel");
    emailLabel = label("emailLabel");
    for (QLabel* l : { copyrightLabel, cityLabel, phoneLabel, emailLabel })
        inner->addWidget(l);
    inner->addItem(new QSpacerItem(640, 21, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("hboxLayout1"));
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    urlLabel = label("urlLabel");
    // The line stays tappable when the device sets no address.
    urlLabel->setMinimumSize(160, 32);
    buttonRow->addWidget(urlLabel);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    exitButton = pageButton(tracelonGroup, "exitButton");
    okButton = pageButton(tracelonGroup, "okButton");
    buttonRow->addWidget(exitButton);
    buttonRow->addWidget(okButton);
    inner->addLayout(buttonRow);
    vboxLayout->addWidget(tracelonGroup);

    retranslateUi(frame);
    // Connects each on_<object name>_<signal> slot to the child of that name. The names "okButton"
    // and "exitButton" therefore have to match the slots on_okButton_clicked and
    // on_exitButton_clicked; a mismatch still compiles, but the button would do nothing.
    QMetaObject::connectSlotsByName(frame);
}

// Puts back the templates, some with a bare %1, so a caller must write the version, serial and
// address lines again. The maker's lines are not touched, as they come from settings and have no
// translation.
void AboutFrameForm::retranslateUi(QWidget*)
{
    tracelonGroup->setTitle(aboutText("Tracelon"));
    ipLabel->setText(aboutText("Ip Address: %1"));
    serialNrLabel->setText(aboutText("SerialNr: %1"));
    versionLabel->setText(aboutText("Tracelon %1"));
    exitButton->setText(aboutText("Exit"));
    okButton->setText(aboutText("Ok"));
}

AboutFrame::AboutFrame(QWidget* parent)
    : QWidget(parent)
{
    // Must come first: everything below uses the widgets it creates.
    m_ui.setupUi(this);
    m_ui.exitButton->hide();
    m_ui.versionLabel->setText(QStringLiteral("Tracelon %1"));
    showMakerLines();
    // The frame is its parent and deletes it.
    m_gesture = new Kit::LogoGesture(this);
    m_gesture->watch(m_ui.logoLabel, m_ui.urlLabel,
        { m_ui.ipLabel, m_ui.serialNrLabel, m_ui.versionLabel, m_ui.copyrightLabel, m_ui.cityLabel, m_ui.phoneLabel,
            m_ui.emailLabel });
}

int AboutFrame::tapCount() const
{
    return m_gesture->pressCount();
}

bool AboutFrame::unlocked() const
{
    return m_gesture->isComplete();
}

AboutFrame::~AboutFrame() = default;

// The text is kept besides being shown, so that changeEvent() can rebuild the line in another
// language.
void AboutFrame::setVersion(const QString& version)
{
    m_version = version;
    showVersionLine();
}

void AboutFrame::setSerialNr(const QString& serialNr)
{
    m_serialNr = serialNr;
    showSerialLine();
}

void AboutFrame::refreshIpAddress()
{
    m_ui.ipLabel->setText(aboutText("IP Address = %1").arg(aboutText("No Host")));
}

// Both steps are needed: with the gesture left complete, the next OK would bring the button
// straight back.
void AboutFrame::lock()
{
    m_gesture->reset();
    m_ui.exitButton->hide();
}

void AboutFrame::showVersionLine()
{
    // baseName() stops at the first dot, so an executable "field.x.exe" is shown as "field".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    // Both values go in with one arg() call, so a percent mark in the program's name is not taken
    // for a place to fill.
    m_ui.versionLabel->setText(aboutText("%1 Version: %2").arg(program, m_version));
}

void AboutFrame::showSerialLine()
{
    m_ui.serialNrLabel->setText(aboutText("Serial Nr: %1").arg(m_serialNr));
}

// A key that is not set gives an empty text, and its label stays blank.
void AboutFrame::showMakerLines()
{
    const QSettings settings;
    const auto line = [&settings](QLabel* label, const char* key) {
        label->setText(settings.value(QString::fromLatin1(key)).toString());
    };
    line(m_ui.copyrightLabel, Field::Keys::kAboutCopyright);
    line(m_ui.cityLabel, Field::Keys::kAboutCity);
    line(m_ui.phoneLabel, Field::Keys::kAboutPhone);
    line(m_ui.emailLabel, Field::Keys::kAboutEmail);
    line(m_ui.urlLabel, Field::Keys::kAboutUrl);
}

void AboutFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The templates have to come first, since they overwrite the lines that the next three
        // calls fill in.
        m_ui.retranslateUi(this);
        showVersionLine();
        showSerialLine();
        refreshIpAddress();
    }
    QWidget::changeEvent(event);
}

void AboutFrame::on_okButton_clicked()
{
    // After a completed gesture this press only shows Exit and stays on the page. The reset makes
    // the following OK leave it as usual; Exit stays visible until lock() is called.
    if (m_gesture->isComplete()) {
        m_ui.exitButton->show();
        m_gesture->reset();
        return;
    }
    // Without a main window around the frame, OK does nothing.
    if (FieldWindow* window = mainWindowOf(this))
        window->showPage(kSplashPage, true);
}

void AboutFrame::on_exitButton_clicked()
{
    // Emitted before the quit event is posted, so directly connected receivers have finished
    // saving by then. The posted event belongs to Qt's queue and is handled only when control is
    // back in the event loop.
    emit saveIfModified();
    QCoreApplication::postEvent(
        QCoreApplication::instance(), new QEvent(static_cast<QEvent::Type>(Kit::TracelonApplication::kQuitEventType)));
}

} // namespace FieldCore
