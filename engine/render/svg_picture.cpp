/*
 * Rasterises SVG text with librsvg into a cairo surface, then repacks the pixels into the byte
 * order SpritePicture uses. The cairo and GLib objects are released by hand, so a new exit path
 * has to free whatever exists at that point. Failure gives a null picture, and the reason is
 * written only if the caller passed `error`.
 */
#include "engine/render/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace eng {

std::shared_ptr<const SpritePicture> RenderSvg(const std::string& svg, int width, int height,
                                               std::string* error) {
  // Checked before anything is allocated; the largest picture takes 8192 x 8192 x 4 bytes, or 256
  // MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "the sprite's size cannot hold a picture";
    return nullptr;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    if (error) *error = gerror ? gerror->message : "not an SVG drawing";
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  std::shared_ptr<SpritePicture> picture;
  if (drawn) {
    // Cairo may hold pending drawing, so the flush must come before the pixels are read directly.
    cairo_surface_flush(surface);
    picture = std::make_shared<SpritePicture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Cairo's ARGB32 is premultiplied, one native-endian word a pixel.
    for (int y = 0; y < height; ++y) {
      // Rows are found by cairo's stride, which may exceed width * 4, while the output rows are
      // packed tight.
      const unsigned char* row = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
      uint8_t* out = &picture->pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
      for (int x = 0; x < width; ++x) {
        uint32_t argb;
        std::memcpy(&argb, row + x * 4, 4);
        // Shifting the whole word works on either endianness: 0x80402010 becomes the bytes 0x40,
        // 0x20, 0x10, 0x80.
        out[x * 4 + 0] = static_cast<uint8_t>(argb >> 16);
        out[x * 4 + 1] = static_cast<uint8_t>(argb >> 8);
        out[x * 4 + 2] = static_cast<uint8_t>(argb);
        out[x * 4 + 3] = static_cast<uint8_t>(argb >> 24);
      }
    }
  } else if (error) {
    *error = gerror ? gerror->message : "the drawing cannot be rendered";
  }
  // The message has been copied into `error` by now, so the GError can go.
  if (gerror) g_error_free(gerror);
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace eng
