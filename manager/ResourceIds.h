#pragma once

namespace kanvo {

// The identifiers of the program's resources and of the Client Manager dialog's controls, as
// the dialog template, the message map and the event player know them.

/// The Client Manager dialog template.
constexpr int IDD_RUNKANVO_DIALOG = 102;
/// The program icon.
constexpr int IDR_MAINFRAME = 132;

constexpr int IDC_APPLY = 1002;       ///< Apply button (the default button)
constexpr int IDC_REQUEST = 1003;     ///< request edit box
constexpr int IDC_RESULT = 1004;      ///< Result list
constexpr int IDC_SUBPICTURES = 1005; ///< Subpictures list (sorted)
constexpr int IDC_SHOW = 1006;        ///< Show button
constexpr int IDC_DELETE = 1007;      ///< Delete button
constexpr int IDC_APPLICATION = 1008; ///< application box
constexpr int IDC_LOADIMAGES = 1009;  ///< "Load images..." button
constexpr int IDC_CLEAR = 1010;       ///< Clear button
constexpr int IDC_HELPBUTTON = 1012;  ///< Help button
constexpr int IDC_RESPONSEQ = 1013;   ///< Response Q list
constexpr int IDC_AVAILABLE = 1014;   ///< "Show available" box

} // namespace kanvo
