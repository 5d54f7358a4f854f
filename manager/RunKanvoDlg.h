#pragma once

#include "core/List.h"
#include "core/String.h"
#include "platform/framework/CDialog.h"

#include <string>
#include <vector>

namespace kanvo {
class CListBox;
} // namespace kanvo
class KVIfc;

// CRunKanvoDlg is the Client Manager dialog: a modeless window beside the engine's canvas in
// which the user picks the current application, types and applies requests, sees what the
// last dispatch pass saw (responses, requests, results), shows and deletes sub-pictures, loads
// images, browses the catalogue of the script language and opens help. It reaches the
// administrator only through theAdmin, and not at all once the administrator is gone; it
// never owns or destroys the engine. The kit's ApplAdmin.h names it in the global namespace,
// so, unlike the rest of the program, it lives there (and the program does not export it).
class CRunKanvoDlg : public kanvo::CDialog {
public:
  /// A dialog for \p engine (not owned), from template 102, with the program icon.
  explicit CRunKanvoDlg(KVIfc* engine, kanvo::CWnd* parent = nullptr);
  ~CRunKanvoDlg() override;

  /// Shows the three queue logs of the last pass; rewrites the edit box unless an Apply asked
  /// to keep it for this one pass.
  void refreshQueues(const List<String> (&logs)[3]);
  /// Refills the Subpictures list from the engine and disables Show and Delete.
  void refreshSubpictures();
  /// Queues \p text as one request, has the engine answer it and forgets the shown category.
  void applyRequest(const char* text);
  /// Puts the keyboard focus into the edit box with its whole text selected.
  void focusRequestText();
  /// Enables or disables Delete and Show together.
  void enableSubpicButtons(bool enable);
  /// Lists the registered applications in the application box again (after a reload of
  /// modules) and selects the current one's entry.
  void showApplications();

  /// Where a minimized window draws its icon: centred in \p client, halves truncated.
  [[nodiscard]] static kanvo::POINT minimizedIconOrigin(const kanvo::RECT& client, int iconWidth,
                                                        int iconHeight);

  /// Sets up the controls: icons, placement, sub-pictures, the application box, focus.
  kanvo::BOOL OnInitDialog() override;

  kanvo::CString m_requestText;
  kanvo::CString m_selectedSubpic;
  kanvo::CString m_selectedResult;
  int m_applIndex;
  kanvo::HICON m_hIcon;
  KVIfc* m_engine;
  int m_category;
  bool m_rewriteRequests;

protected:
  void DoDataExchange(kanvo::CDataExchange* pDX) override;
  /// Close, Escape and the close box: stops the manager and hides the window.
  void OnCancel() override;

  /// Draws the icon when minimized, else paints as the framework does.
  void OnPaint();
  /// The icon shown while the minimized window is dragged.
  kanvo::HCURSOR OnQueryDragIcon();
  /// Apply or Enter: sends the whole edit text and ";" as one request.
  void OnApply();
  /// Empties the edit box; nothing goes to the engine.
  void OnClear();
  /// Makes the chosen entry of the application box current ("none": no application).
  void OnSelchangeApplication();
  /// Shows the chosen catalogue category in the Result list (or its help page).
  void OnSelchangeAvailable();
  /// Opens the help page of the word that the selected Result line begins with.
  void OnSelchangeResult();
  /// Enables Show and Delete when a sub-picture is selected.
  void OnSelchangeSubpictures();
  /// Show or a double-click: prints the selected sub-picture.
  void OnShowSubpicture();
  /// Delete: erases the selected sub-picture, never "root".
  void OnDeleteSubpicture();
  /// Lets the user choose bitmap files and hands them to the engine.
  void OnLoadImages();
  /// Opens the client manager's own help.
  void OnHelpButton();

  DECLARE_MESSAGE_MAP()

  /// The list box \p id of this dialog.
  [[nodiscard]] kanvo::CListBox* listBox(int id) const;
  /// Selects the current application's entry in the application box ("none" for none).
  void showCurrentApplication();
  /// "none" and then every registered application, in the application box.
  void fillApplicationBox();
  /// Adds every result line the engine holds to \p box, up to the first empty one.
  void addResultLines(kanvo::CListBox* box) const;
};

namespace kanvo {

/// Logs that the manager stopped and tells the administrator that no dialog is open.
void managerStopped();
/// Sends each of \p requests as they stand to \p engine and has it respond: the Apply of the
/// Client Manager, for the dialog and for whoever applies requests the same way.
void applyRequests(KVIfc* engine, const std::vector<std::string>& requests);

} // namespace kanvo
