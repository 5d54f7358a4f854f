#pragma once

#include "platform/framework/WinTypes.h"

#include <string>
#include <vector>

namespace kanvo {

/// The kind of a control in a dialog template.
enum class ControlKind { Static, Button, GroupBox, Edit, ListBox, ComboBox };

/// One control of a dialog template; position and size in dialog units.
struct DialogItem {
  ControlKind kind;
  int id; ///< -1 for a label without an id
  std::string caption;
  int x, y, cx, cy;
  DWORD style = 0; ///< SS_, BS_, ES_, LBS_, CBS_ and WS_ styles that matter
};

/// A dialog template held as data: what the framework builds the dialog's window from.
struct DialogTemplate {
  int id;
  std::string caption;
  std::string fontName;
  int fontPointSize;
  int cx, cy; ///< size in dialog units
  DWORD style;
  DWORD exStyle;
  std::vector<DialogItem> items;
  /// Initialisation data: strings added to a combo box, by control id, in order.
  std::vector<std::pair<int, std::vector<std::string>>> initData;
  /// What each control is for, by control id, for a screen reader: the program's own texts,
  /// shown in the user's language (looked up in the catalogue under textContext; mark each with
  /// KANVO_TRANSLATE_NOOP so that the catalogue gets it).
  std::vector<std::pair<int, const char*>> descriptions;
  const char* textContext = "";
};

/// Marks \p text as one of the program's texts of \p context for the catalogues, unchanged.
#define KANVO_TRANSLATE_NOOP(context, text) text

/// A 32 x 32 icon of 16 colours held as data: the palette and one palette index a pixel.
struct IconImage {
  int id;
  unsigned int palette[16];     ///< 0xRRGGBB
  unsigned char pixels[32][32]; ///< palette indices, row 0 on top
  unsigned char mask[32][32];   ///< 1 where the pixel is transparent
};

} // namespace kanvo
