/*
 * Finds the direction of each gravity sensor channel from three surfaces, each measured with four
 * points and one set of sensor readings. remoteButtonPressed starts takePoint, which stores a
 * point and, after every fourth, reads the sensors and checks the plane; a failure drops those
 * four points. pointCount is the shared state that selects the storage slot, the picture and the
 * moment Ok is enabled. Ok fits the planes again and solves one small equation system per channel.
 * Lengths and offsets are taken over from the calibration, so the data of CalibGravOrient must be
 * there first.
 */
#include "manager/calibration/CalibGravPlane.h"

#include "base/linalg/Matrix.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Manager {

namespace {

QString planeText(const char* text)
{
    return QCoreApplication::translate("CalibGravPlaneClass", text);
}

// Below this share of the largest singular value the points span no plane.
constexpr double kFlatness = 1e-6;

double length(const Ulv::Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

// Expects four points. The best plane runs through their centroid, and its normal is the direction
// in which they spread least, found by singular value decomposition. ok is set to true only at the
// end, once every test has passed.
PlaneFit fitPlane(const Ulv::Vec3* points)
{
    PlaneFit fit;
    Ulv::Vec3 c(0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        c.x += points[k].x;
        c.y += points[k].y;
        c.z += points[k].z;
    }
    c = Ulv::Vec3(c.x * 0.25, c.y * 0.25, c.z * 0.25);
    fit.centroid = c;
    Ulv::Matrix a(4, 3);
    for (int k = 0; k < 4; ++k) {
        // Taking the centroid off leaves only the shape of the group. Otherwise its distance from
        // the origin would enter the singular values and tilt the normal.
        a(k, 0) = points[k].x - c.x;
        a(k, 1) = points[k].y - c.y;
        a(k, 2) = points[k].z - c.z;
    }
    Ulv::Matrix v(3, 3);
    Ulv::Matrix x;
    int32_t rank = 3;
    int32_t iterations = 0;
    // Called without a right-hand side, for the decomposition alone. Afterwards the diagonal of a
    // is read as the singular values and the rows of v as the directions that belong to them.
    if (!Ulv::Matrix::solveLs(a, 4, 3, v, nullptr, 0, x, 0.0, rank, iterations))
        return fit;
    // The diagonal can carry a sign, so sizes are compared. The smallest is searched for by index
    // because the order is not relied on, and the index is needed to pick the row of v.
    double s[3] = { std::fabs(a(0, 0)), std::fabs(a(1, 1)), std::fabs(a(2, 2)) };
    int smallest = 0;
    for (int k = 1; k < 3; ++k) {
        if (s[k] < s[smallest])
            smallest = k;
    }
    // Points on one line or at one place leave two singular values at 0: every direction
    // across the line would pass as the normal.
    double sorted[3] = { s[0], s[1], s[2] };
    std::sort(sorted, sorted + 3);
    // One value near 0 is what a good plane looks like, so only the middle one is tested: 10, 5
    // and 0 pass, 10, 0.000001 and 0 do not. The negated form also refuses a NaN in either tested
    // value.
    if (!(sorted[2] > 0) || !(sorted[1] >= kFlatness * sorted[2]))
        return fit;
    // The sense of the normal has no meaning yet; on_okButton_clicked turns it to a fixed side.
    const double sign = a(smallest, smallest) < 0 ? -1.0 : 1.0;
    fit.normal = Ulv::Vec3(v(smallest, 0) * sign, v(smallest, 1) * sign, v(smallest, 2) * sign);
    for (int k = 0; k < 4; ++k) {
        // The projection of a point's offset from the centroid onto the unit normal is its
        // distance from the plane.
        const double d = std::fabs((points[k].x - c.x) * fit.normal.x + (points[k].y - c.y) * fit.normal.y
            + (points[k].z - c.z) * fit.normal.z);
        fit.largestDistance = std::max(fit.largestDistance, d);
    }
    fit.ok = true;
    return fit;
}

CalibGravPlane::CalibGravPlane(QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrCalib& calib)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_calib(calib)
{
    setupUi();
    connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
        &CalibGravPlane::remoteButtonPressed);
    updateDisplay();
}

CalibGravPlane::~CalibGravPlane() = default;

void CalibGravPlane::setupUi()
{
    setObjectName(QStringLiteral("CalibGravPlaneClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(444, 366);
    auto* outer = new QVBoxLayout(this);
    planeDefGroup = new QGroupBox(planeText("Plane Definition"), this);
    planeDefGroup->setObjectName(QStringLiteral("planeDefGroup"));
    outer->addWidget(planeDefGroup);
    auto* inner = new QVBoxLayout(planeDefGroup);
    imageLabel = new QLabel(planeDefGroup);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setFrameShape(QFrame::Box);
    imageLabel->setAlignment(Qt::AlignCenter);
    promptLabel = new QLabel(planeDefGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    inner->addWidget(imageLabel, 1);
    inner->addWidget(promptLabel);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    okButton = new QPushButton(planeText("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(planeText("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumSize(100, 48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

int CalibGravPlane::exec()
{
    // Has to be accepted before any point can be measured; otherwise the result is 0 and this
    // dialog never appears. Its parent is this dialog's parent, as this one is not on screen yet.
    Kit::IndexDlg index(parentWidget(), m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() != QDialog::Accepted)
        return 0;
    return QDialog::exec() == QDialog::Accepted ? 1 : 0;
}

void CalibGravPlane::updateDisplay()
{
    okButton->setEnabled(pointCount >= kPoints);
    // Each group of four points has its own picture. With 7 points taken the second one is still
    // shown and the prompt asks for point 8; the eighth point brings up the third.
    const int picture = pointCount < 4 ? 1 : (pointCount < 8 ? 2 : 3);
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/images/GravPlane%1.png").arg(picture)));
    if (pointCount < kPoints)
        promptLabel->setText(planeText("Measure plane point %1/12.").arg(pointCount + 1));
    else
        promptLabel->setText(planeText("Press Ok to store the calibration data."));
}

void CalibGravPlane::remoteButtonPressed(int button, bool longPress)
{
    if (longPress || button == 0)
        return;
    if (button == 1) {
        // While a message box of the checks in takePoint is open, a press still arrives here.
        // Taking a point then would change pointCount under the running check, so it is refused
        // with a beep. The upper limit keeps takePoint inside its array.
        if (busy || pointCount >= kPoints) {
            m_services->sound->errorBeep(false);
            return;
        }
        takePoint();
        return;
    }
    if (button == 2) {
        if (busy) {
            m_services->sound->errorBeep(false);
            return;
        }
        if (pointCount == 0)
            return;
        m_services->sound->confirmBeep(false);
        // Only the count goes down; the old value is overwritten by the next point. Stepping back
        // from 4 to 3 makes the next point a fourth one again, so the sensors are read and the
        // plane is checked anew.
        --pointCount;
        updateDisplay();
        return;
    }
    m_services->sound->errorBeep(false);
}

void CalibGravPlane::takePoint()
{
    m_services->sound->confirmBeep(false);
    Ulv::Vec3 point;
    // On failure pointCount is unchanged, and the next press measures the same point again.
    if (!m_services->encoders->getPoint(point)) {
        m_services->sound->errorBeep(false);
        Kit::MsgBox::critical(
            this, planeText("Encoder Error"), planeText("Cannot read the encoder position."), Kit::MsgBox::Ok);
        return;
    }
    planePoints[size_t(pointCount)] = Ulv::Vec3(point.x, point.y, point.z);
    ++pointCount;
    // Message boxes below run their own loops, in which further presses arrive.
    busy = true;
    // Counts of 4, 8 and 12 complete a group and give poses 0, 1 and 2, whose points start at 0, 4
    // and 8.
    if (pointCount % 4 == 0) {
        const int pose = pointCount / 4 - 1;
        const int first = pose * 4;
        // A failed sensor reading skips the plane check. Either failure sets the count back to the
        // start of this group, from 8 to 4 for example, and the groups before it are kept.
        if (!readSensors(pose) || !checkPlane(first))
            pointCount = first;
    }
    busy = false;
    updateDisplay();
}

bool CalibGravPlane::readSensors(int pose)
{
    if (pose >= 3)
        return false;
    const Tqn::Ipc::GravityValues values = m_services->encoders->readGravity();
    // Anything but six values counts as a failed reading, and the stored readings of this pose are
    // not touched.
    if (values.count != 6) {
        m_services->sound->errorBeep(false);
        Kit::MsgBox::critical(
            this, planeText("Hardware Error"), planeText("Cannot read the gravity sensors."), Kit::MsgBox::Ok);
        return false;
    }
    std::copy(values.values, values.values + 6, sensorReadings[size_t(pose)].begin());
    return true;
}

bool CalibGravPlane::checkPlane(int first)
{
    const PlaneFit fit = fitPlane(&planePoints[size_t(first)]);
    if (!fit.ok) {
        m_services->sound->errorBeep(false);
        Kit::MsgBox::critical(
            this, planeText("Invalid Plane"), planeText("The last 4 points do not define a plane."), Kit::MsgBox::Ok);
        return false;
    }
    // The fit spreads an error over all four points: one corner of a large square raised by 4 mm
    // leaves each corner about 1 mm off the plane.
    if (fit.largestDistance > 1.0) {
        m_services->sound->errorBeep(false);
        // Unlike points that span no plane, an uneven group may be kept if the operator says so.
        // Any answer but Yes returns false, and takePoint drops the four points.
        return Kit::MsgBox::critical(this, planeText("Inaccurate Plane"),
                   planeText("The last 4 points deviate > 1 mm from a plane.\nThe maximum devation is: %1\nContinue "
                             "anyway?")
                       .arg(QString::number(fit.largestDistance, 'f', 1)),
                   Kit::MsgBox::Yes, Kit::MsgBox::No)
            == Kit::MsgBox::Yes;
    }
    return true;
}

void CalibGravPlane::on_okButton_clicked()
{
    if (pointCount < kPoints)
        return;
    Ulv::Vec3 normals[3];
    for (int pose = 0; pose < 3; ++pose) {
        const PlaneFit fit = fitPlane(&planePoints[size_t(pose * 4)]);
        normals[pose] = fit.ok ? fit.normal : Ulv::Vec3(0, 0, 0);
    }
    // Fixed senses: the first surface faces up, the second along +x, the third along -y.
    if (normals[0].z < 0)
        normals[0] = Ulv::Vec3(-normals[0].x, -normals[0].y, -normals[0].z);
    // A fit may return either sense of a normal. One left pointing the other way would reverse its
    // side of the equations below while the sensor reading kept its sign.
    if (normals[1].x < 0)
        normals[1] = Ulv::Vec3(-normals[1].x, -normals[1].y, -normals[1].z);
    if (normals[2].y > 0)
        normals[2] = Ulv::Vec3(-normals[2].x, -normals[2].y, -normals[2].z);

    double offsets[6];
    Ulv::Vec3 vectors[6];
    for (int i = 0; i < 6; ++i) {
        // Built anew for each channel because solveLs works in the matrix it is given, as fitPlane
        // shows by reading its results from there.
        Ulv::Matrix m(3, 3);
        Ulv::Vector b(3);
        for (int pose = 0; pose < 3; ++pose) {
            m(pose, 0) = normals[pose].x;
            m(pose, 1) = normals[pose].y;
            m(pose, 2) = normals[pose].z;
            // Each pose gives one equation: normal times direction equals reading. With normals
            // (0, 0, 1), (1, 0, 0) and (0, -1, 0) and readings 0.1, 0.9 and -0.2 the direction is
            // (0.9, 0.2, 0.1).
            b[pose] = sensorReadings[size_t(pose)][size_t(i)];
        }
        Ulv::Matrix v;
        Ulv::Vector d(3);
        int32_t rank = 0;
        int32_t iterations = 0;
        const bool solved = Ulv::Matrix::solveLs(m, 3, 3, v, b, d, 1e-10, rank, iterations);
        Ulv::Vec3 direction(d[0], d[1], d[2]);
        const double n = length(direction);
        double scale = 0;
        double offset = 0;
        try {
            // The length of the stored vector is the channel's scale. This step replaces only the
            // direction, so scale and offset are fetched to be written back.
            scale = length(m_calib.getGravity(i));
            offset = m_calib.getGravityOffset(i);
        }
        catch (const std::exception&) {
            // Without the first phase's data there is no scale to keep.
            scale = 0;
        }
        // The negated comparison catches a NaN as well as a zero length, and isfinite catches
        // infinity. The results so far are in local arrays, so returning here leaves the
        // calibration as it was.
        if (!solved || !(n > 0) || !std::isfinite(n)) {
            Kit::MsgBox::critical(this, planeText("Calibration Failed"),
                planeText("The direction of sensor channel %1 cannot be computed.\nNothing was stored.").arg(i + 1),
                Kit::MsgBox::Ok);
            return;
        }
        // Dividing by n removes the solved length before the kept scale is applied: (0, 3, 4) with
        // scale 0.0025 becomes (0, 0.0015, 0.002).
        vectors[i] = Ulv::Vec3(direction.x / n * scale, direction.y / n * scale, direction.z / n * scale);
        offsets[i] = offset;
    }
    // The six channels are handed over together, after the last one has been solved.
    m_calib.setGravity(offsets, vectors);
    accept();
}

void CalibGravPlane::on_cancelButton_clicked()
{
    reject();
}

} // namespace Manager
