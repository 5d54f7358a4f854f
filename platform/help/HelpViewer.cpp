#include "platform/help/HelpViewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer() : pageView(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpViewer"));
  resize(460, 380);
  pageView->setOpenLinks(false);
  pageView->setObjectName(QStringLiteral("helpPage"));
  auto* contents = new QPushButton(QStringLiteral("Contents"), this);
  auto* back = new QPushButton(QStringLiteral("Back"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(pageView);

  connect(contents, &QPushButton::clicked, this, [this] {
    if (navigate) navigate("");
  });
  connect(back, &QPushButton::clicked, pageView, &QTextBrowser::backward);
  connect(pageView, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == QStringLiteral("page") && navigate) navigate(url.path().toStdString());
  });
}

void HelpViewer::showPage(const std::string& title, const std::string& html) {
  setWindowTitle(QString::fromStdString(title));
  pageView->setHtml(QString::fromStdString(html));
  show();
  raise();
  activateWindow();
}
