#pragma once

#include "platform/framework/WinTypes.h"

namespace kanvo {

/// Shows \p text in a modal message box captioned with the application's title; returns the
/// button that closed it (IDOK for an OK box).
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

/// The application's title, the caption of every message box.
[[nodiscard]] LPCTSTR AfxGetAppName();
/// Sets the application's title; the application object does this when it is made.
void AfxSetAppName(LPCTSTR name);

} // namespace kanvo
