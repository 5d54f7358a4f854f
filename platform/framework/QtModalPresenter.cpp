/*
 * Turns the framework's message box and file dialog requests into modal Qt dialogs and translates
 * the answers back. Each call builds its dialog from the flags and strings given, blocks in exec,
 * and reports the outcome as a button id or a list of paths. No state is kept between calls, and
 * both dialogs take the active window as parent.
 */
#include "platform/framework/QtModalPresenter.h"
#include "platform/widgets/ToolkitText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace kanvo {

namespace {

QMessageBox::Icon iconFor(UINT type) {
  // The mask keeps the icon bits and drops the button bits: 0x31 gives 0x30, a warning, whose low
  // digit showMessage reads separately.
  switch (type & 0xF0) {
  case MB_ICONSTOP: return QMessageBox::Critical;
  case MB_ICONQUESTION: return QMessageBox::Question;
  case MB_ICONEXCLAMATION: return QMessageBox::Warning;
  case MB_ICONINFORMATION: return QMessageBox::Information;
  default: return QMessageBox::NoIcon;
  }
}

// Empty parts between bars are kept, since nameFilters relies on position to pair them; text after
// the last bar counts only when not empty. "Text|*.txt||" gives "Text", "*.txt" and "".
std::vector<std::string> splitAtBars(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    if (c != '|') {
      part.push_back(c);
      continue;
    }
    parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

} // namespace

std::string QtModalPresenter::nameFilters(const std::string& filter) {
  const std::vector<std::string> parts = splitAtBars(filter);
  std::string result;
  // Parts are taken in twos, description then pattern, and a last part without a partner is
  // ignored.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string& description = parts[i];
    std::string patterns = parts[i + 1];
    if (description.empty() && patterns.empty()) break; // the closing "||"
    for (char& c : patterns)
      if (c == ';') c = ' ';
    // A description that already shows its patterns in brackets is taken as it stands.
    const std::string shown = "(" + patterns + ")";
    // The length test comes first because the unsigned subtraction would wrap for a description
    // shorter than the bracketed patterns.
    const bool showsPatterns =
        description.size() >= shown.size() &&
        description.compare(description.size() - shown.size(), shown.size(), shown) == 0;
    if (!result.empty()) result += ";;";
    result += showsPatterns ? description : description + " " + shown;
  }
  return result;
}

int QtModalPresenter::showMessage(const char* text, UINT type, const char* caption) {
  const bool mayCancel = (type & 0x0F) == MB_OKCANCEL;
  QMessageBox box(iconFor(type), ToolkitText::shown(caption), ToolkitText::shown(text),
                  mayCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                  QApplication::activeWindow());
  // With OK as the sole button, Escape also counts as OK, so IDCANCEL can come only from a box
  // that offers Cancel.
  return box.exec() == QMessageBox::Cancel ? IDCANCEL : IDOK;
}

bool QtModalPresenter::chooseFiles(const FileDialogSetup& setup, std::vector<std::string>& chosen) {
  QFileDialog dialog(QApplication::activeWindow(),
                     setup.open ? QCoreApplication::translate("QtModalPresenter", "Open")
                                : QCoreApplication::translate("QtModalPresenter", "Save As"),
                     setup.folder.empty() ? QDir::currentPath()
                                          : QString::fromStdString(setup.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(setup.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (!setup.open)
    dialog.setFileMode(QFileDialog::AnyFile);
  else if ((setup.flags & OFN_ALLOWMULTISELECT) != 0)
    dialog.setFileMode(QFileDialog::ExistingFiles);
  else
    dialog.setFileMode((setup.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
  // Qt asks before overwriting by default, so the question is switched off when the flag is
  // absent.
  if (!setup.open && (setup.flags & OFN_OVERWRITEPROMPT) == 0)
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const std::string filters = nameFilters(setup.filter);
  // Splitting an empty string would still yield one empty filter, hence the test.
  if (!filters.empty()) dialog.setNameFilters(QString::fromStdString(filters).split(";;"));
  QString suffix = QString::fromStdString(setup.defaultExtension);
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // A wildcard name only narrows the list, which the filter already does.
  const QString initial = QString::fromStdString(setup.initialName);
  if (!initial.isEmpty() && !initial.contains('*') && !initial.contains('?'))
    dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Cleared only after acceptance, so a cancelled dialog leaves the caller's list untouched.
  chosen.clear();
  for (const QString& path : dialog.selectedFiles())
    chosen.push_back(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString());
  return !chosen.empty();
}

} // namespace kanvo
