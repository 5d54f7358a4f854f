#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>

#include <optional>

namespace kanvo {

// DeferredIcon is a style's standard icon made when it is first looked at: it is sized, drawn
// or asked for a pixmap. Until then it holds only which icon of which style it is, so a widget
// that keeps an icon it may never show (a bar's extension button) costs nothing at start.
// Once made it answers every question as the style's own icon does. It says it is not null
// without making itself: it stands only for icons the style has. It does not follow a change
// of style after it is made.
class DeferredIcon : public QIconEngine {
public:
  DeferredIcon(const QStyle* style, QStyle::StandardPixmap which);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QString iconName() override;
  bool isNull() override { return false; }
  [[nodiscard]] QString key() const override { return QStringLiteral("DeferredIcon"); }
  [[nodiscard]] QIconEngine* clone() const override;

  /// True once the style's icon has been made.
  [[nodiscard]] bool made() const { return icon.has_value(); }

private:
  /// The style's icon, made on the first call that needs it.
  QIcon& real();

  QPointer<const QStyle> style;
  QStyle::StandardPixmap which;
  std::optional<QIcon> icon;
};

} // namespace kanvo
