/*
 * Measures how well a gravity calibration levels points, by the scatter of their heights. Each
 * capture reads the encoder position and the raw gravity values, turns the point by the transform
 * the calibration gives for those values and appends it to checkPoints. updateDisplay() derives
 * the screen from the number of points: a prompt below twelve, the statistics page at twelve. The
 * on-screen button and the remote control share capture(), and restart() empties the list for a
 * new run. setupUi() has to run first, as the other methods use its widgets without checking them.
 */
#include "manager/calibration/CalibInclinoCheckDialog.h"

#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Manager {

namespace {

// The context is a fixed name, the same one setupUi() sets as object name. The tr() of the class
// would search under the class's own name and miss texts filed here.
QString checkText(const char* text)
{
    return QCoreApplication::translate("CalibInclinoCheckClass", text);
}

void showBox(QWidget* parent, const char* title, const char* text)
{
    Kit::MsgBox::customButtons(parent, checkText(title), checkText(text), QString(), QString(), QString(), -1);
}

} // namespace

CalibInclinoCheckDialog::CalibInclinoCheckDialog(
    QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_calib(calib)
{
    setupUi();
    // Connected from construction on, so a remote press reaches the slot even while the dialog is
    // not shown, for instance during the index search in exec().
    connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
        &CalibInclinoCheckDialog::remoteButtonPressed);
    unitsLabel->setText(unitsLabel->text().arg(Tqn::currentUnitName()));
    // setItem() drops an item whose row does not exist, so the rows are made before
    // showStatistics() can fill them. clearContents() later empties the cells but keeps the rows.
    deviationsTable->setRowCount(kPoints);
    restart();
}

CalibInclinoCheckDialog::~CalibInclinoCheckDialog() = default;

void CalibInclinoCheckDialog::setupUi()
{
    setObjectName(QStringLiteral("CalibInclinoCheckClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(476, 521);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* group = new QGroupBox(checkText("Inclinometer check"), this);
    group->setObjectName(QStringLiteral("planeDefGroup"));
    outer->addWidget(group);
    auto* inner = new QVBoxLayout(group);
    stackedWidget = new QStackedWidget(group);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    inner->addWidget(stackedWidget);

    auto* capturePage = new QWidget();
    capturePage->setObjectName(QStringLiteral("page"));
    auto* cl = new QVBoxLayout(capturePage);
    imageLabel = new QLabel(capturePage);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setFrameShape(QFrame::Box);
    imageLabel->setAlignment(Qt::AlignCenter);
    promptLabel = new QLabel(capturePage);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    cl->addWidget(imageLabel, 1);
    cl->addWidget(promptLabel);
    stackedWidget->addWidget(capturePage);

    auto* resultsPage = new QWidget();
    resultsPage->setObjectName(QStringLiteral("page_2"));
    auto* rl = new QGridLayout(resultsPage);
    rl->addWidget(new QLabel(checkText("Statistics"), resultsPage), 0, 0, 1, 2);
    rl->addWidget(new QLabel(checkText("Maximum:"), resultsPage), 1, 0);
    maxDevLineEdit = new QLineEdit(resultsPage);
    maxDevLineEdit->setObjectName(QStringLiteral("maxDevLineEdit"));
    maxDevLineEdit->setMaximumWidth(100);
    rl->addWidget(maxDevLineEdit, 1, 1);
    rl->addWidget(new QLabel(QCoreApplication::translate("CalibInclinoCheckClass", "Std. dev:", "Standard deviation"),
                      resultsPage),
        2, 0);
    stdDevLineEdit = new QLineEdit(resultsPage);
    stdDevLineEdit->setObjectName(QStringLiteral("stdDevLineEdit"));
    stdDevLineEdit->setMaximumWidth(100);
    rl->addWidget(stdDevLineEdit, 2, 1);
    unitsLabel = new QLabel(checkText("Values given  in %1"), resultsPage);
    unitsLabel->setObjectName(QStringLiteral("unitsLabel"));
    rl->addWidget(unitsLabel, 3, 0, 1, 2);
    rl->addWidget(new QLabel(checkText("Values"), resultsPage), 4, 0, 1, 2);
    deviationsTable = new QTableWidget(0, 1, resultsPage);
    deviationsTable->setObjectName(QStringLiteral("deviationsTable"));
    deviationsTable->setHorizontalHeaderItem(0, new QTableWidgetItem(checkText("Deviation")));
    deviationsTable->horizontalHeader()->hide();
    deviationsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    deviationsTable->setSelectionMode(QAbstractItemView::NoSelection);
    deviationsTable->horizontalHeader()->setDefaultSectionSize(100);
    deviationsTable->horizontalHeader()->setMinimumSectionSize(100);
    deviationsTable->horizontalHeader()->setStretchLastSection(true);
    rl->addWidget(deviationsTable, 5, 0, 1, 2);
    stackedWidget->addWidget(resultsPage);
    stackedWidget->setCurrentIndex(1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    captureButton = new QPushButton(checkText("Capture"), this);
    captureButton->setObjectName(QStringLiteral("captureButton"));
    closeButton = new QPushButton(checkText("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Without auto-default, Enter in the dialog does not press one of these buttons by accident.
    for (QPushButton* b : { captureButton, closeButton }) {
        b->setMinimumSize(100, 48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Finds the on_..._clicked slots through the object names, so it has to follow the creation
    // and naming of the buttons. Renaming a button without its slot silently cuts the connection.
    QMetaObject::connectSlotsByName(this);
}

int CalibInclinoCheckDialog::exec()
{
    Kit::IndexDlg index(parentWidget(), m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() != QDialog::Accepted)
        return 0;
    // Drops the points of an earlier run and any that remote presses added during the search, so
    // all twelve are taken after it.
    restart();
    return Kit::Dialog::exec();
}

void CalibInclinoCheckDialog::restart()
{
    showingResults = false;
    stackedWidget->setCurrentIndex(0);
    captureButton->setText(checkText("Capture"));
    // The list must be empty before updateDisplay() runs: with twelve points still in it, the
    // dialog would switch straight back to the results.
    checkPoints.clear();
    updateDisplay();
    deviationsTable->clearContents();
}

void CalibInclinoCheckDialog::updateDisplay()
{
    const int n = int(checkPoints.size());
    // Four pictures take turns: 0 points taken shows InclinoCheck1, 3 shows InclinoCheck4, and 4
    // starts again with InclinoCheck1.
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/images/InclinoCheck%1.png").arg(n % 4 + 1)));
    if (n >= kPoints) {
        stackedWidget->setCurrentIndex(1);
        captureButton->setText(checkText("Back"));
        showingResults = true;
        showStatistics();
        return;
    }
    promptLabel->setText(checkText("Measure plane point %1/12.").arg(n + 1));
}

// Appends a point only after both reads succeeded, so a failed read leaves the count as it was and
// the same point can be tried again. Position and gravity come from two calls in a row; the arm
// has to rest meanwhile for both to describe one pose.
void CalibInclinoCheckDialog::capture()
{
    // Remote button 1 gets here on the results page and is refused, whereas the on-screen button
    // calls restart() there.
    if (int(checkPoints.size()) >= kPoints) {
        m_services->sound->errorBeep(false);
        updateDisplay();
        return;
    }
    const Tqn::Ipc::CurrentPoint point = m_services->encoders->getCurrentPoint();
    if (!point.valid) {
        m_services->sound->errorBeep(false);
        showBox(this, "Encoder Error", "Cannot read the encoder position.");
        return;
    }
    const Tqn::Ipc::GravityValues raw = m_services->encoders->readGravityRaw();
    if (raw.count == 0) {
        m_services->sound->errorBeep(false);
        showBox(this, "Hardware Error", "Cannot read the gravity sensors.");
        return;
    }
    // Computed anew from the gravity values of this capture, so each point is levelled for the
    // tilt at its own moment.
    const Ulv::Trf3 levelling = m_calib.gravityTransform(raw.values, TqnSD::MsrCalib::GravityChannels);
    Ulv::Vec3 levelled(point.x, point.y, point.z);
    levelling.apply(levelled);
    checkPoints.push_back(levelled);
    m_services->sound->confirmBeep(false);
    updateDisplay();
}

void CalibInclinoCheckDialog::showStatistics()
{
    const int n = int(checkPoints.size());
    double mean = 0;
    for (const Ulv::Vec3& p : checkPoints)
        mean += p.z;
    mean /= n;
    double largest = 0;
    double squares = 0;
    for (const Ulv::Vec3& p : checkPoints) {
        const double d = p.z - mean;
        largest = std::max(largest, std::fabs(d));
        squares += d * d;
    }
    // Divides by n - 1 because the mean was estimated from the same points.
    stdDevLineEdit->setText(Tqn::formatLength(std::sqrt(squares / (n - 1))));
    maxDevLineEdit->setText(Tqn::formatLength(largest));
    deviationsTable->clearContents();
    for (int k = 0; k < n; ++k) {
        auto* item = new QTableWidgetItem(Tqn::formatLength(checkPoints[size_t(k)].z - mean));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item, and clearContents() deletes it before the next
        // filling.
        deviationsTable->setItem(k, 0, item);
    }
}

void CalibInclinoCheckDialog::on_captureButton_clicked()
{
    if (showingResults)
        restart();
    else
        capture();
}

// Long presses and button 0 are passed over without a sound; an unassigned button gives the error
// beep. Button 2 takes back the last point: with five points taken it leaves four, and the prompt
// asks for point 5/12 again.
void CalibInclinoCheckDialog::remoteButtonPressed(int button, bool longPress)
{
    if (longPress || button == 0)
        return;
    if (button == 1) {
        capture();
    }
    else if (button == 2) {
        if (checkPoints.empty())
            return;
        m_services->sound->confirmBeep(false);
        checkPoints.pop_back();
        updateDisplay();
    }
    else {
        m_services->sound->errorBeep(false);
    }
}

// There is nothing to store, so closing always ends as a rejection, the same result exec() gives
// after an uncompleted index search.
void CalibInclinoCheckDialog::on_closeButton_clicked()
{
    reject();
}

} // namespace Manager
