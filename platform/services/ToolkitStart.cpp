#include "platform/services/ToolkitStart.h"

#include "translations/ProgramLanguage.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

namespace kanvo {

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The toolkit keeps a reference to the count and the vector of its arguments.
struct KeptArguments {
  std::vector<std::string> words;
  std::vector<char*> pointers;
  int count = 0;
};

KeptArguments& keptArguments() {
  static KeptArguments kept;
  return kept;
}

} // namespace

bool ToolkitStart::choosePlatform(bool platformNamed, bool playing,
                                  std::vector<std::string>& toolkitArguments) {
  if (platformNamed || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
    return true;
  if (!playing) return false;
  toolkitArguments.insert(toolkitArguments.end(), {"-platform", "offscreen"});
  return true;
}

QApplication* ToolkitStart::start(const std::string& programName,
                                  const std::vector<std::string>& toolkitArguments) {
  KeptArguments& kept = keptArguments();
  kept.words.clear();
  kept.words.push_back(programName);
  kept.words.insert(kept.words.end(), toolkitArguments.begin(), toolkitArguments.end());
  kept.pointers.clear();
  for (std::string& word : kept.words) kept.pointers.push_back(word.data());
  kept.pointers.push_back(nullptr);
  kept.count = static_cast<int>(kept.words.size());
  auto* application = new QApplication(kept.count, kept.pointers.data());
  // The windows speak the user's language; the texts the system fixes stay as they are.
  ProgramLanguage::install();
  // The program's number texts are written and read in the "C" form whatever the locale is.
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

} // namespace kanvo
