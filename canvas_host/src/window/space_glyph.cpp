// The space glyph of a face's display lists. Wine records the lists of a
// glyph without pixels with no advance, so text drawn through them loses its
// spaces; Windows advances by the glyph's cell width, and the check below then
// finds nothing to change.
#include <GL/gl.h>

#include "window/canvas_fonts.h"

namespace orvo {
namespace {

GLfloat raster_x() {
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0];
}

}  // namespace

void restore_space_advance(HDC dc, std::uint32_t space_list) {
    INT advance = 0;
    if (GetCharWidth32A(dc, ' ', ' ', &advance) == 0 || advance <= 0) {
        return;
    }
    // Making the lists may leave an error of its own behind; clear it, so
    // that no later caller takes it for one of its calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The fresh context's identity matrices put (0, 0) inside the viewport,
    // so the position is valid and only the list itself can fail to move it.
    glRasterPos2f(0.0F, 0.0F);
    const GLfloat before = raster_x();
    glCallList(space_list);
    if (raster_x() != before) {
        return;
    }
    // One clear pixel that moves on by the advance: an empty bitmap cannot
    // be compiled into a list there either.
    static constexpr GLubyte clear_pixel[4] = {};
    glNewList(space_list, GL_COMPILE);
    glBitmap(1, 1, 0.0F, 0.0F, static_cast<GLfloat>(advance), 0.0F, clear_pixel);
    glEndList();
}

}  // namespace orvo
