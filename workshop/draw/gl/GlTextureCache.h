#pragma once
// Material textures of the 3D views: one repeating OpenGL texture per material library id,
// made on first use from the material's library image and kept until the view clears the
// cache. Every call needs the view's context current; clear and the destructor make it so.

#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <functional>
#include <map>

namespace Tqn {
class PropertyDatabase;
struct Material;
} // namespace Tqn

class QOpenGLWidget;

namespace DrawingModule {

struct GlTexture {
    unsigned int id = 0; // a GL texture name; 0 = none
    QTransform transform; // world coordinates (drawing units) to texture coordinates
};

// The image as a repeating 2D texture; scale is world units per image pixel. An image above
// maxSize pixels on a side is scaled down, the repeat length kept.
GlTexture createGlTexture(const QImage& image, double scale, int maxSize);
// The largest texture side the current context takes (0 without a context).
int maxGlTextureSize();

class GlTextureCache {
public:
    using DatabaseFunction = std::function<Tqn::PropertyDatabase*()>;

    // view: whose context owns the textures; database: the library the images come from.
    GlTextureCache(QOpenGLWidget* view, DatabaseFunction database);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GlTexture texture(const Tqn::Material& material);
    void clear();
    size_t size() const { return m_textures.size(); }

private:
    QOpenGLWidget* m_view;
    DatabaseFunction m_database;
    std::map<QByteArray, GlTexture> m_textures;
};

} // namespace DrawingModule
