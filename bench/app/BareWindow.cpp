// The bare side of the start bench: a Qt widgets program linking Qt Widgets alone that shows what the
// app's empty workspace shows, in plain widgets: a main window of the workspace's size on this screen
// (the screen's free area less 48, at most 1400 x 900) with the same menu bar, the sidebar's and the
// home page's texts (the same faces: the emoji too) and its two buttons. "--plain": a window of
// 880 x 600 with one label, the baseline used before. It prints "drawn" once it has put its first
// frame on screen, found as ours finds it (app/FirstFrame, built in: it needs Qt alone), and runs
// until it is ended.
#include "app/FirstFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

namespace {

QWidget *workspace() {
  auto *page = new QWidget;
  auto *row = new QHBoxLayout(page);
  auto *side = new QVBoxLayout;
  side->addWidget(new QLineEdit);
  for (const char *text : {"Home", "Projects  0", "Idea Inbox", "Notifications"}) side->addWidget(new QLabel(QString::fromUtf8(text)));
  side->addStretch();
  side->addWidget(new QLabel(QStringLiteral("S  start-bench-07c0b5ae4ff9")));
  row->addLayout(side, 1);
  auto *home = new QVBoxLayout;
  auto *greeting = new QLabel(QString::fromUtf8("Good morning \xF0\x9F\x91\x8B"));
  QFont large = greeting->font();
  large.setPointSize(large.pointSize() + 6);
  large.setBold(true);
  greeting->setFont(large);
  home->addWidget(greeting);
  home->addWidget(new QLabel(QString::fromUtf8("Tuesday, Dec 29  \xE2\x80\xA2  0 active projects")));
  home->addStretch();
  home->addWidget(new QLabel(QStringLiteral("No projects yet")), 0, Qt::AlignHCenter);
  home->addWidget(new QLabel(QStringLiteral("Create your first project and start breaking down shots.")), 0, Qt::AlignHCenter);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(new QPushButton(QStringLiteral("+ New project")));
  buttons->addWidget(new QPushButton(QStringLiteral("Go to library")));
  buttons->addStretch();
  home->addLayout(buttons);
  home->addStretch();
  row->addLayout(home, 4);
  return page;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const bool plain = argc > 1 && QByteArray(argv[1]) == "--plain";
  QMainWindow window;
  if (plain) {
    window.setCentralWidget(new QLabel(QStringLiteral("Quorvane")));
    window.resize(880, 600);
  } else {
    for (const char *menu : {"Quorvane", "File", "Project", "View", "Help"}) window.menuBar()->addMenu(QString::fromLatin1(menu));
    window.setCentralWidget(workspace());
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    window.resize(qMin(free.width() - 48, 1400), qMin(free.height() - 48, 900));
  }
  afterFirstFrame(&window, [] {
    std::printf("drawn\n");
    std::fflush(stdout);
  });
  window.show();
  return app.exec();
}
