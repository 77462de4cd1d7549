#pragma once
// Slab pictures: the ".img" files of the slab folder and the photographs the slab creator
// reads, decoded by one function, so that a photograph the creator took always reads back.
// The picture's header gives its size before anything is decoded; a picture larger than a
// slab picture may be is refused with the reason.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>

#include "basegui/ImageLimits.h"

class QIODevice;

namespace SlabInventoryModule {

// A slab picture decoded at four bytes a pixel may take the whole of the program's limit:
// slab photographs are the largest pictures it reads.
inline constexpr int64_t kSlabPictureByteLimit = Tqn::kImageAllocationLimitBytes;

// A decoded slab picture, or why there is none.
struct SlabPicture {
    // Null when there is none.
    QImage image;
    // For the user, when the picture was refused for its size; empty when it decoded or the
    // bytes hold no picture at all.
    QString refusal;
};

[[nodiscard]] SlabPicture decodeSlabPicture(QIODevice& device);
[[nodiscard]] SlabPicture decodeSlabPicture(const QByteArray& bytes);
[[nodiscard]] SlabPicture readSlabPictureFile(const QString& path);

} // namespace SlabInventoryModule
