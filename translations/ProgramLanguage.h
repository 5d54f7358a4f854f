#pragma once

#include <QLocale>
#include <QStringList>

namespace kanvo {

// ProgramLanguage puts the program's windows into the user's language: for a locale it loads
// the program's catalogue (built into the program) and the toolkit's own (the standard
// buttons and dialogs, from the toolkit's translations folder) and installs both on the
// application, replacing any it installed before. Only texts the program itself shows go
// through the catalogues; the dialog template's captions and labels, the quoted messages, the
// applications' texts and every log file's lines are in none, so they read the same in every
// language. It formats nothing itself: numbers in windows follow QLocale's default.
class ProgramLanguage {
public:
  /// Installs the catalogues for \p locale; true when the program has one of its own for it
  /// (English, the language of the code, needs none).
  static bool install(const QLocale& locale = QLocale::system());
  /// Takes the catalogues out again: the program speaks the language of its code.
  static void uninstall();
  /// The languages the program has catalogues for, as "de".
  [[nodiscard]] static QStringList languages();
};

} // namespace kanvo
