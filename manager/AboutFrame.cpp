/*
 * Builds the About page and fills in its texts. The constructor runs setupUi() first, because the
 * gesture, the button connection and applyBranding() all use the widgets it creates.
 * retranslateUi() sets the fixed captions and applyBranding() the texts that depend on the
 * supplier, so a language change runs both. Press counting belongs to the gesture object, to which
 * pressCount(), dealerCalibrationRequested() and clearGesture() forward.
 */
#include "manager/AboutFrame.h"

#include "kit/LogoGesture.h"
#include "manager/DefaultSettings.h"
#include "manager/ManagerIdentity.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

// The context is given by hand, so the strings are looked up under "AboutFrameClass" and not under
// the context tr() would take from the class. A text without a translation there is shown as
// written in the source.
QString aboutText(const char* text)
{
    return QCoreApplication::translate("AboutFrameClass", text);
}

// The contact lines of a supplier: the maker's company name, mail and web addresses, and only
// the name for any other supplier.
struct SupplierLines {
    QString company;
    QString city;
    QString phone;
    QString email;
    QString url;
};

// The name is compared as a whole, case included. City and phone come back empty in both cases,
// and applyBranding() still writes them, which clears those labels.
SupplierLines supplierLines(const QString& supplier)
{
    if (supplier == QLatin1String(Identity::kDefaultSupplier)) {
        return { QStringLiteral("Dravik Measuring Systems"), QString(), QString(),
            QStringLiteral("service@dravik.example"), QStringLiteral("www.dravik.example") };
    }
    return { supplier, QString(), QString(), QString(), QString() };
}

} // namespace

void AboutFrameForm::setupUi(QWidget* frame)
{
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("AboutFrameClass"));
    vboxLayout = new QVBoxLayout(frame);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setContentsMargins(8, 8, 8, 8);
    tracelonGroup = new QGroupBox(frame);
    tracelonGroup->setObjectName(QStringLiteral("tracelonGroup"));
    auto* inner = new QVBoxLayout(tracelonGroup);
    inner->setObjectName(QStringLiteral("vboxLayout1"));
    inner->setSpacing(6);
    inner->setContentsMargins(16, 12, 16, 12);

    // Reads tracelonGroup at each call, so the group must exist before the first label is made.
    // The group becomes the label's parent and owns it.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(tracelonGroup);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* logoRow = new QHBoxLayout;
    logoRow->setObjectName(QStringLiteral("logoRow"));
    logoRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    logoLabel = label("logoLabel");
    logoRow->addWidget(logoLabel);
    logoRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(logoRow);

    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(12);
    serialLabel = label("serialLabel");
    serialValLabel = label("serialValLabel");
    ipLabel = label("ipLabel");
    ipValLabel = label("ipValLabel");
    versionTitleLabel = label("versionTitleLabel");
    versionLabel = label("versionLabel");
    supervisorTitleLabel = label("supervisorTitleLabel");
    supervisorVersionLabel = label("supervisorVersionLabel");
    // The order here is the order on the page: serial number in row 0, IP address in 1, manager
    // version in 2, supervisor version in 3.
    const std::pair<QLabel*, QLabel*> rows[] = { { serialLabel, serialValLabel }, { ipLabel, ipValLabel },
        { versionTitleLabel, versionLabel }, { supervisorTitleLabel, supervisorVersionLabel } };
    int row = 0;
    for (const auto& [title, value] : rows) {
        gridLayout->addWidget(title, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
    }
    // Column 1 takes the spare width, which keeps the values next to their titles.
    gridLayout->setColumnStretch(1, 1);
    inner->addLayout(gridLayout);
    // Takes the spare height and so pushes the contact lines and the buttons to the bottom.
    inner->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Expanding));

    copyrightLabel = label("copyrightLabel");
    cityLabel = label("cityLabel");
    phoneLabel = label("phoneLabel");
    emailLabel = label("emailLabel");
    for (QLabel* l : { copyrightLabel, cityLabel, phoneLabel, emailLabel })
        inner->addWidget(l);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("buttonRow"));
    urlLabel = label("urlLabel");
    // The line stays pressable when a supplier gives no address.
    urlLabel->setMinimumSize(160, 32);
    buttonRow->addWidget(urlLabel);
    buttonRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(tracelonGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(100, 48);
    buttonRow->addWidget(okButton);
    inner->addLayout(buttonRow);
    vboxLayout->addWidget(tracelonGroup);
    // Has to come last: it writes to the group, the labels and the button without null tests.
    retranslateUi(frame);
}

void AboutFrameForm::retranslateUi(QWidget*)
{
    tracelonGroup->setTitle(aboutText("About"));
    serialLabel->setText(aboutText("Serial Nr:"));
    ipLabel->setText(aboutText("IP Address:"));
    supervisorTitleLabel->setText(aboutText("Supervisor Version:"));
    okButton->setText(aboutText("Ok"));
}

AboutFrame::AboutFrame(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    m_gesture = new Kit::LogoGesture(this);
    m_gesture->watch(m_ui.logoLabel, m_ui.urlLabel,
        { m_ui.serialLabel, m_ui.serialValLabel, m_ui.ipLabel, m_ui.ipValLabel, m_ui.versionTitleLabel,
            m_ui.versionLabel, m_ui.supervisorTitleLabel, m_ui.supervisorVersionLabel, m_ui.copyrightLabel,
            m_ui.cityLabel, m_ui.phoneLabel, m_ui.emailLabel, m_ui.tracelonGroup });
    connect(m_ui.okButton, &QPushButton::clicked, this, &AboutFrame::okClicked);
    applyBranding();
    // The IP row stays hidden until refresh() has put a text in its value label.
    m_ui.ipLabel->hide();
    m_ui.ipValLabel->hide();
}

// Can run repeatedly, because each text starts again from the translated pattern with its %1 still
// in place. For a supplier "X" the untranslated title becomes "X Manager Version:" and the logo is
// read from ":images/XLogo.png". If that image does not exist, the pixmap is null and the logo
// label shows nothing.
void AboutFrame::applyBranding()
{
    const QString supplier = softwareSupplier();
    m_ui.versionTitleLabel->setText(aboutText("%1 Manager Version:").arg(supplier));
    const SupplierLines lines = supplierLines(supplier);
    m_ui.copyrightLabel->setText(aboutText("Copyright (c) %1. All rights reserved.").arg(lines.company));
    m_ui.cityLabel->setText(lines.city);
    m_ui.phoneLabel->setText(lines.phone);
    m_ui.emailLabel->setText(lines.email);
    m_ui.urlLabel->setText(lines.url);
    m_ui.logoLabel->setPixmap(QPixmap(QStringLiteral(":images/%1Logo.png").arg(supplier)));
}

void AboutFrame::refresh()
{
    m_ui.ipValLabel->setText(aboutText("No Host"));
    // Visibility follows the text in the value label, and title and value are switched together so
    // that neither stands alone.
    const bool shown = !m_ui.ipValLabel->text().isEmpty();
    m_ui.ipLabel->setVisible(shown);
    m_ui.ipValLabel->setVisible(shown);
}

int AboutFrame::pressCount() const
{
    return m_gesture->pressCount();
}

bool AboutFrame::dealerCalibrationRequested() const
{
    return m_gesture->isComplete();
}

void AboutFrame::clearGesture()
{
    m_gesture->reset();
}

void AboutFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        applyBranding();
    }
    QWidget::changeEvent(event);
}

} // namespace Manager
