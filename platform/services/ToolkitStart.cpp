#include "platform/services/ToolkitStart.h"

#include "platform/widgets/ProgramStyle.h"
#include "translations/ProgramLanguage.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <QStyleFactory>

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

namespace {

// The folders the toolkit looks for platform plugins in.
QStringList platformFolders() {
  QStringList folders;
  const QByteArray own = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own.isEmpty()) folders << QString::fromLocal8Bit(own);
  for (const QString& path : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':'))
    if (!path.isEmpty()) folders << path + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  return folders;
}

// The platform names the plugins of those folders declare, as their metadata gives them.
QStringList platformNames() {
  QStringList names;
  for (const QString& folder : platformFolders()) {
    for (const QString& file : QDir(folder).entryList({"*.so"}, QDir::Files)) {
      const QJsonObject meta =
          QPluginLoader(folder + "/" + file).metaData().value("MetaData").toObject();
      for (const QJsonValue key : meta.value("Keys").toArray())
        if (!names.contains(key.toString(), Qt::CaseInsensitive)) names << key.toString();
    }
  }
  return names;
}

} // namespace

std::string ToolkitStart::whyNoPlatform(const std::string& name) {
  const QString wanted = QString::fromStdString(name).section(':', 0, 0);
  const QStringList names = platformNames();
  if (names.contains(wanted, Qt::CaseInsensitive)) return {};
  return "no platform '" + wanted.toStdString() +
         "' to show the windows on (the toolkit has: " + names.join(", ").toStdString() + ")";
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
  // The style the toolkit chose (or was told to use), which reads no image file at start and
  // so loads no image-format plugin.
  QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
  // The windows speak the user's language; the texts the system fixes stay as they are.
  ProgramLanguage::install();
  // The program's number texts are written and read in the "C" form whatever the locale is.
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

} // namespace kanvo
