#pragma once

#include "platform/framework/DialogTemplate.h"
#include "platform/framework/WinTypes.h"

#include <QIcon>
#include <QImage>

namespace kanvo {

// IconHandle is what an HICON stands for: one icon resource made into a picture, made once per
// resource and kept for the whole run, so that the same resource always gives the same handle.
// It converts the 16-colour image with its mask into a picture with transparency; it does not
// paint.
class IconHandle {
public:
  /// The handle of \p image (null for a null image).
  [[nodiscard]] static HICON of(const IconImage* image);
  /// The icon behind \p handle, or null for a handle this framework did not give out.
  [[nodiscard]] static const IconHandle* from(HICON handle);
  /// The picture of \p image: 32 x 32, transparent where the mask says so.
  [[nodiscard]] static QImage picture(const IconImage& image);

  const IconImage* image;
  QImage pixels;

  /// The toolkit's icon (made on first use: it needs the running application).
  [[nodiscard]] QIcon icon() const;

private:
  explicit IconHandle(const IconImage* source);
  mutable QIcon cached;
};

} // namespace kanvo
