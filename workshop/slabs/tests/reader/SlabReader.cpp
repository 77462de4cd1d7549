// Another workstation that reads one slab straight from its slab file in a shared folder, for
// the tests of slabs made on this one. Arguments: the folder, a cache path and the slab's
// file number. One line per part on stdout:
//
//   name <text>
//   contour <xmin> <ymin> <xmax> <ymax>        (the boxes: 0 0 0 0 when empty)
//   working <xmin> <ymin> <xmax> <ymax>
//   field <id> <number>                       (Length, Width and Area)
//   defect <xmin> <ymin> <xmax> <ymax>        (one line each)
//   reference <x> <y>                         (one line each)
//   image <number> <m11> <m12> <m21> <m22> <dx> <dy> <repeat>
//   outline <xmin> <ymin> <xmax> <ymax>       (of the picture)
//   status <available> <reserved> <sold>
//   picture <width> <height>                  (0 0 without one)
// or "error <text>". It starts as the workshop program does, so its pictures decode under the
// program's limit and nothing decoded before.

#include "basegui/ImageLimits.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QCoreApplication>

#include <iomanip>
#include <iostream>
#include <string>

using namespace SlabInventoryModule;

namespace {

void printBox(const char* key, const Tqn::SlabContour& contour)
{
    const Tqn::BoundingBox2D& b = contour.boundingBox();
    std::cout << key;
    if (contour.isEmpty())
        std::cout << " 0 0 0 0\n";
    else
        std::cout << ' ' << b.xmin << ' ' << b.ymin << ' ' << b.xmax << ' ' << b.ymax << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    Tqn::setImageAllocationLimit();
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::cout << "error arguments\n";
        return 2;
    }
    std::cout << std::setprecision(10);
    try {
        SlabDatabase database(QString::fromLocal8Bit(argv[2]), QDir(QString::fromLocal8Bit(argv[1])));
        database.checkGuid();
        const Tqn::LibraryId id = slabId(database.guid().value_or(std::array<uint8_t, 16> {}), std::stoi(argv[3]));
        SlabDatabase::SlabFileResult read = database.readSlabFile(id, std::nullopt);
        if (!read.entry) {
            std::cout << "error unreadable\n";
            return 1;
        }
        const SlabFileContent& content = read.entry->content;
        const Tqn::Slab& slab = content.slab;
        std::cout << "name " << slab.name << '\n';
        printBox("contour", slab.contour);
        printBox("working", slab.workingArea);
        for (const Tqn::Property& property : slab.properties)
            if (property.fieldId >= Tqn::SlabField::kLength && property.fieldId <= Tqn::SlabField::kArea)
                std::cout << "field " << property.fieldId << ' ' << property.value.toDecimal() << '\n';
        for (const Tqn::SlabContour& defect : slab.defects)
            printBox("defect", defect);
        for (const Tqn::Point2D& p : slab.referencePoints)
            std::cout << "reference " << p.x << ' ' << p.y << '\n';
        const QTransform& t = slab.image.transformation;
        std::cout << "image " << content.imageNumber << ' ' << t.m11() << ' ' << t.m12() << ' ' << t.m21() << ' '
                  << t.m22() << ' ' << t.dx() << ' ' << t.dy() << ' ' << (slab.image.isRepeating ? 1 : 0) << '\n';
        printBox("outline", slab.image.contour);
        std::cout << "status " << content.status.available << ' ' << content.status.reserved << ' '
                  << content.status.sold << '\n';
        const std::shared_ptr<QImage> picture
            = content.imageNumber > 0 ? database.readImageFile(content.imageNumber) : nullptr;
        const bool shown = picture && !picture->isNull();
        std::cout << "picture " << (shown ? picture->width() : 0) << ' ' << (shown ? picture->height() : 0) << '\n';
    }
    catch (const std::exception& e) {
        std::cout << "error " << e.what() << '\n';
        return 1;
    }
    return 0;
}
