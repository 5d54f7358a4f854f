#include "platform/framework/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

std::string WindowText::toFramework(const QString& text) {
  QString converted = text;
  converted.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
  converted.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return converted.toStdString();
}

QString WindowText::fromFramework(const std::string& text) {
  QString converted = QString::fromStdString(text);
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return converted;
}

int WindowText::toolkitPosition(const QString& text, int index) {
  if (index < 0) return static_cast<int>(text.size());
  int framework = 0;
  int position = 0;
  while (position < text.size() && framework < index) {
    framework += text.at(position) == QLatin1Char('\n') ? 2 : 1;
    ++position;
  }
  return position;
}

std::string WindowText::get(const QWidget* widget) {
  if (widget == nullptr) return {};
  if (widget->isWindow()) return widget->windowTitle().toStdString();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
    return toFramework(edit->toPlainText());
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->text().toStdString();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget))
    return group->title().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget))
    return combo->currentText().toStdString();
  return {};
}

void WindowText::set(QWidget* widget, const std::string& text) {
  if (widget == nullptr) return;
  const QString value = QString::fromStdString(text);
  if (widget->isWindow()) {
    widget->setWindowTitle(value);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    edit->setPlainText(fromFramework(text));
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(fromFramework(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(value);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(value);
  }
}
