/*
 * Turns library images into repeating OpenGL textures and keeps them by material id. A request
 * that finds no texture fetches the image and its scale from the database, asks the context for
 * its size limit and uploads the picture, scaled down if need be. The result carries both the
 * texture name and the transform that lays the picture out in world units. Failures leave an entry
 * with id 0, which is why later requests try again. Clearing deletes the names in the view's
 * context, and the destructor goes the same way.
 */
#include "workshop/draw/gl/GlTextureCache.h"

#include <GL/gl.h>

#include <QtGui/QOpenGLContext>
#include <QtOpenGLWidgets/QOpenGLWidget>

#include <algorithm>
#include <cmath>

#include "sketch/Profile.h"
#include "widgets/db/PropertyDatabase.h"

namespace DrawingModule {

int maxGlTextureSize()
{
    // glGetIntegerv needs a current context. The 0 returned without one makes createGlTexture skip
    // its size check.
    if (!QOpenGLContext::currentContext())
        return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return static_cast<int>(size);
}

GlTexture createGlTexture(const QImage& source, double scale, int maxSize)
{
    GlTexture texture;
    if (source.isNull() || !(scale > 0.0) || !std::isfinite(scale))
        return texture;
    QImage image = source;
    // A picture above the driver's limit would upload nothing: it is scaled down, each pixel
    // then standing for more of the world.
    if (maxSize > 0 && (image.width() > maxSize || image.height() > maxSize)) {
        // The smaller ratio makes both sides fit. An image of 8192 x 2048 with maxSize 4096 gets
        // factor 0.5 and becomes 4096 x 1024; a scale of 0.001 becomes 0.002, so one repeat still
        // spans 8.192 units.
        const double factor = std::min(double(maxSize) / image.width(), double(maxSize) / image.height());
        // A very thin picture could round down to 0 pixels on its short side, hence the minimum of
        // 1.
        const QSize size(std::max(1, int(image.width() * factor)), std::max(1, int(image.height() * factor)));
        scale *= double(source.width()) / size.width();
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return texture;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL rows run bottom up: the RGBA bytes of the flipped image.
    const QImage gl = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    // Four bytes per pixel keep each row on GL's default 4-byte unpack alignment, so no row
    // padding has to be set.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gl.width(), gl.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, gl.constBits());
    texture.id = name;
    // Uses the size and scale after any reduction. With 500 pixels at 0.002 the picture is 1.0
    // unit wide, so x = 2.5 maps to 2.5 and lands in the middle of the third repeat.
    texture.transform = QTransform::fromScale(1.0 / (image.width() * scale), 1.0 / (image.height() * scale));
    return texture;
}

GlTextureCache::GlTextureCache(QOpenGLWidget* view, DatabaseFunction database)
    : m_view(view)
    , m_database(std::move(database))
{
}

GlTextureCache::~GlTextureCache()
{
    clear();
}

GlTexture GlTextureCache::texture(const Tqn::Material& material)
{
    // Creates an empty entry for an unknown id, so size() also counts materials that have no
    // texture. The reference stays valid because map nodes do not move.
    GlTexture& entry = m_textures[material.id.toByteArray()];
    if (entry.id != 0 || material.imageId == 0)
        return entry;
    Tqn::PropertyDatabase* database = m_database ? m_database() : nullptr;
    if (!database)
        return entry;
    const QImage image = database->image(material.imageId);
    if (image.isNull())
        return entry; // tried again at the next request
    double scale = database->imageScale(material.imageId);
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = 1.0;
    entry = createGlTexture(image, scale, maxGlTextureSize());
    return entry;
}

void GlTextureCache::clear()
{
    if (m_textures.empty())
        return;
    // Texture names belong to the view's context: delete them with it current, or they stay
    // allocated in it (or, worse, another context's names go).
    const bool switchContext = m_view && m_view->context() && QOpenGLContext::currentContext() != m_view->context();
    if (switchContext)
        m_view->makeCurrent();
    if (QOpenGLContext::currentContext()) {
        for (const auto& [key, texture] : m_textures) {
            if (texture.id != 0) {
                const GLuint name = texture.id;
                glDeleteTextures(1, &name);
            }
        }
    }
    if (switchContext)
        m_view->doneCurrent();
    m_textures.clear();
}

} // namespace DrawingModule
