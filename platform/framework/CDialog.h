#pragma once

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <vector>

namespace kanvo {

class DialogWindow;
struct DialogTemplate;

// CDialog is a dialog window built from a dialog template held as data (Resources): every
// control of the template, at its position converted from dialog units with the template
// font's base units, reachable by its id (its toolkit object name is the id in decimal; the
// dialog window's is "dialog" followed by the template id). Events reach the message map of
// the derived class; Enter presses the default button, Escape, the close box and the button
// with id IDCANCEL (2) give the cancel command. It runs modeless (Create) or modal (DoModal).
class CDialog : public CWnd {
public:
  /// A dialog of template \p templateId; the window is made by Create or DoModal.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  /// Creates the modeless window from the template, then runs OnInitDialog; false on failure.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  /// Runs the dialog modally; returns the code given to EndDialog.
  [[nodiscard]] int DoModal();
  /// Ends a modal dialog with \p result; hides a modeless one.
  void EndDialog(int result);

  /// Exchanges the fields with the controls: from them (\p saveAndValidate true) or to them.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  /// Converts \p rect from dialog units into pixels of this dialog's font; unchanged while the
  /// dialog has no template.
  void MapDialogRect(RECT* rect) const;

  /// Fills combo boxes from the template's initialisation data, then UpdateData(FALSE).
  virtual BOOL OnInitDialog();

  [[nodiscard]] const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
  [[nodiscard]] static const AFX_MSGMAP* GetThisMessageMap();

protected:
  /// Couples the fields with the controls; the base class couples nothing.
  virtual void DoDataExchange(CDataExchange* pDX);
  /// Enter and the default button: UpdateData then EndDialog(IDOK).
  virtual void OnOK();
  /// The cancel command: EndDialog(IDCANCEL).
  virtual void OnCancel();

  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

private:
  /// Builds the window and its controls from template \p templateId; false when it is missing
  /// or no toolkit application runs.
  bool buildWindow(UINT templateId, CWnd* parent);
  /// Gives the focus to the first control that takes it, as the framework does after
  /// OnInitDialog returns TRUE.
  void focusFirstControl();
  /// Removes the window and the control wrappers.
  void destroyWindow();
  [[nodiscard]] DialogWindow* window() const;

  UINT m_templateId;
  const DialogTemplate* m_template = nullptr;
  std::vector<std::unique_ptr<CWnd>> m_controls;
  bool m_modal = false;
  bool m_ended = false;
  int m_result = IDCANCEL;
};

} // namespace kanvo
