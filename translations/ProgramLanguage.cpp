/*
 * Loads the toolkit's and the program's translations for a locale and keeps them in one static
 * pair, so that a later call can take them out again. Installing starts by uninstalling, so
 * repeated calls do not stack translators.
 */
#include "translations/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace kanvo {

namespace {

// Where the catalogues compiled into the program are.
const QString programCatalogues = QStringLiteral(":/translations");

struct Installed {
  std::unique_ptr<QTranslator> program, toolkit;
};

Installed& installed() {
  static Installed catalogues;
  return catalogues;
}

std::unique_ptr<QTranslator> loaded(const QLocale& locale, const QString& name,
                                    const QString& folder) {
  auto catalogue = std::make_unique<QTranslator>();
  if (!catalogue->load(locale, name, QStringLiteral("_"), folder)) return nullptr;
  // The application does not take ownership, so the caller must keep the returned pointer alive.
  QCoreApplication::installTranslator(catalogue.get());
  return catalogue;
}

} // namespace

bool ProgramLanguage::install(const QLocale& locale) {
  uninstall();
  Installed& now = installed();
  // Qt searches the translator installed last first, so the program's texts win over the
  // toolkit's.
  now.toolkit =
      loaded(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  now.program = loaded(locale, QStringLiteral("kanvo"), programCatalogues);
  return now.program != nullptr;
}

void ProgramLanguage::uninstall() {
  Installed& now = installed();
  for (std::unique_ptr<QTranslator>* catalogue : {&now.program, &now.toolkit}) {
    if (*catalogue) QCoreApplication::removeTranslator(catalogue->get());
    catalogue->reset();
  }
}

QStringList ProgramLanguage::languages() {
  QStringList found;
  // From "kanvo_de.qm", 11 characters, this skips 6 and takes 11 - 6 - 3 = 2, giving "de".
  for (const QString& file :
       QDir(programCatalogues).entryList({QStringLiteral("kanvo_*.qm")}, QDir::Files, QDir::Name))
    found << file.mid(6, file.size() - 6 - 3);
  return found;
}

} // namespace kanvo
